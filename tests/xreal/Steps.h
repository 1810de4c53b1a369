#pragma once
// Steps the scenarios share: the main window up, a new configuration, a page chosen in the
// tree, a window of Qt's own with the keys.
#include "RealWindow.h"

#include <string>

class QDialog;
class QWidget;
class TComboBox;
class TFormDatTransfer;
class TFrame_HlpDsk;
class TEdit;
class TControl;
class TPageControl;
class TRadioButton;
class TTabSheet;

namespace xreal {

/// The box or dialog of Qt's own that runs (our modal forms are no QDialog), or nullptr.
QDialog* QtDialog();

class Steps : public RealWindow {
protected:
    /// The main window is up, the user has left the start's helpdesk run for the configuration
    /// editor, the window has the keys and the start's timer is off: from then on nothing but
    /// the user wakes the program.
    void WaitForMainWindow(User& u);
    /// The start's helpdesk view shows with its transfer dialog, waiting for a USB device;
    /// nullptr (with the failure noted) when it does not come.
    TFrame_HlpDsk* WaitForTheStartsHelpdesk(User& u);
    /// The user leaves the start's helpdesk run: the transfer dialog's cancel, then the view's
    /// abort; the configuration editor is back.
    void LeaveTheStartsHelpdesk(User& u);
    /// The user leaves a helpdesk run whose transfer dialog shows: the dialog's cancel, then
    /// the view's abort; the configuration editor is back.
    void LeaveTheHelpdesk(User& u, TFormDatTransfer* d, TFrame_HlpDsk* v);
    /// New, then OK: a fresh configuration of the first device type, its tree shown.
    void NewConfiguration(User& u);
    /// Picks the tree node with this text with a click.
    void ChooseNode(User& u, const std::string& text);
    /// The form runs modally, shows and has the keys.
    bool WaitForModal(User& u, const std::function<TCustomForm*()>& which, const std::string& what);
    /// The form shows and its window has the keys: the window manager has placed it, so that a
    /// click goes where the user sees the control.
    bool WaitForWindow(User& u, const TCustomForm& form, const std::string& what);
    /// Qt's own box or dialog of that class runs, shows and has the keys; returns its X window.
    XWindow WaitForQtDialog(User& u, const std::string& what, const char* qtClass = "QDialog");
    /// Nothing modal is left; the main window has the keys and takes input again, and
    /// `focus` (when given) has the keyboard focus.
    void ExpectBackAtTheMainWindow(User& u, const TControl* focus, int line = __builtin_LINE());
    /// The program, not only the X server, has the window of `which` active: the server hands
    /// the focus over before the program has seen it, and a key sent in between goes to the
    /// window the program still thinks has the focus.
    static bool WaitUntilTheProgramSeesActive(User& u, const std::function<QWidget*()>& which,
                                              const std::string& what);
    /// Clicks a button of the running message box.
    void AnswerBox(User& u, int standardButton);
    /// The file dialog runs: `name` (a name, or a path) typed over its name field, then its
    /// accept button clicked; true once the dialog has gone.
    bool AnswerFileDialog(User& u, const std::string& name);
    /// Clicks the button with this caption (accelerator marks aside) in Qt's running dialog.
    void ClickDialogButton(User& u, const std::string& caption);
    /// Opens a menu of the main window's menu bar with a click on its title.
    void OpenMenu(User& u, const std::string& menu);
    /// Chooses an item of a menu of the main window's menu bar, as the user does with the mouse.
    void ChooseMenu(User& u, const std::string& menu, const std::string& item);
    /// Clicks into a field and waits until it has the keys.
    static bool ClickInto(User& u, const TControl& field);
    /// Clicks into an edit and types `text` (lowercase letters, digits and periods) once it has
    /// the keys; true when the edit then shows the text.
    static bool TypeInto(User& u, TEdit& edit, const std::string& text);
    /// Clicks a check box's square or a radio button's circle, where a user aims: the middle of a
    /// control wider than its caption takes no click.
    static void ClickIndicator(User& u, const TControl& box);
    /// Clicks the radio button once on its circle, as a user does (the caption is shorter than
    /// the button), and waits until it is checked.
    static void ChooseRadio(User& u, TRadioButton& r, const std::string& what);
    /// Clicks into the field and waits until it has the keys (a window manager hands them over
    /// a moment later).
    static void ClickInto(User& u, TControl& field, const std::string& what);
    /// Clicks the tab of a page control's sheet and waits until the sheet shows.
    void ClickTab(User& u, TPageControl& tabs, TTabSheet& sheet);
    /// Clicks into an edit and types its new text over the old one.
    void Retype(User& u, TEdit& edit, const std::string& text);
    /// Opens a drop-down's list with a click and clicks its item `index`; true once the list
    /// has closed on that item.
    static bool ChooseItem(User& u, TComboBox& box, int index);
    /// Opens a drop-down with a click and moves `down` entries on with the arrow key.
    void Pick(User& u, TComboBox& box, int down);
    /// Clicks a radio button once on its circle (its caption is shorter than the button) and
    /// waits until it is checked. True once it is.
    static bool ChooseRadio(User& u, TRadioButton& r);
    /// The installer's settings file shows the language item, and the program folder holds the
    /// German language file; before StartProgram.
    void OfferTheGermanLanguage();
    /// Extras, Language..., the German file chosen in the file dialog; true once the menus are
    /// German, and then the main window has the keys again.
    bool SwitchToGerman(User& u, int line = __builtin_LINE());
    /// Sets the printer so that the print dialog starts from a PDF file (report.pdf in the
    /// test's folder), whose name the user may choose; its path. On the UI thread.
    std::string PrintIntoAFile();
};

} // namespace xreal
