#pragma once
// The window that shows a page, as the page sees it: the main window, the page host dialog's
// owner, or the page harness of the tests. The dialogs of the program's window (the password
// and key dialogs) reach it the same way, through the default page args.
#include <cstdint>
#include <string>

class TCfgPage;
class TComponent;
class TWinControl;

class TPageHost {
public:
    /// The help topic while the page exists; 1 when it goes.
    virtual void SetHelpContext(int context) = 0;
    /// The page is being deleted: the host forgets it.
    virtual void PageGone(TCfgPage& page) = 0;
    /// The owner of the dialogs a page opens (the password entry, the host dialog).
    virtual TComponent* DialogOwner() = 0;
    /// The panel that shows the pages' content groups (the main window's main panel); null
    /// where a page keeps its group on itself.
    virtual TWinControl* PagePanel() = 0;
    /// The mouse pointer rests on the window's Back button: the page's leaving checks keep
    /// quiet, so that a message does not stand between the user and the Back click.
    virtual bool PointerOnBack() const = 0;
    /// The window's result word, where a dialog leaves its outcome for whoever asks next (a
    /// password accepted, a dialog or a save cancelled).
    virtual std::uint32_t& DialogResultWord() = 0;
    /// A command to the device over the window's connection (a password function, the end of a
    /// measurement).
    virtual void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                               const std::string& s2, const std::string& s3, const std::string& s4,
                               const std::string& s5) = 0;
    /// F1 in a dialog of the window: the window's manual.
    virtual void FormHelp(std::uint16_t command, std::intptr_t data, bool& callHelp) = 0;
    /// The window's page tree takes the input focus where it can, so that the focused control's
    /// leaving checks run (a kept page's exit checks ask for it).
    virtual void FocusTree() = 0;
    /// The window's save action (store the pages, save the configuration, check it), which a
    /// dialog a page opens runs when it ends with OK (the line parameters).
    virtual void SaveCfg() = 0;
    /// Opens the transfer dialog in its provider query, not modal: the device reports the
    /// mobile networks it finds into the GSM or UMTS path of the record, and the dialog's
    /// take-over shows them on the open path page. False when no query could start (a
    /// connection runs).
    virtual bool OpenProviderQuery() = 0;
    /// The device measures the level of a fire-panel line of the open line page's module
    /// (kind 28 quiescent, 29 alarm): the request goes over the transfer dialog's measurement
    /// connection, or the transfer dialog opens, not modal, with the measurement as its action.
    virtual void StartExtModuleMeasurement(int kind) = 0;
    /// The modal line measurement dialog is open: while it is, the end of a connection leaves
    /// the window disabled and the page tree does not take the focus.
    virtual void SetMeasurementOpen(bool open) = 0;
    /// The user typed the customer name: a window that shows it in its title shows it as
    /// typed, before the page stores it.
    virtual void CustomerNameTyped(const std::string& name) { (void)name; }

protected:
    ~TPageHost() = default;
};
