#pragma once
// What the conversion-center window asks of the window that owns it (the main window): its
// configuration and context, its pages, its toolbar, its transfer display and status line, the
// dial program, the end of the service-centre mode, and the helpdesk view, the terminal and the
// windows the command front end acts on for a connection of the conversion center's (the
// commands themselves run in the front end, on the conversion center's connection). The batch
// run's connections work on documents of the conversion center's own; the main window's
// configuration is the one the operator sees, edits and sends.
#include <cstdint>
#include <string>

class Cfg_Daten_Fkt;
class TCfgDocument;
class TConnectionDisplay;
class TConnectionWindow;
class THlpDskWindows;
class TProgramContext;

class TConvCenterHost {
public:
    virtual ~TConvCenterHost() = default;
    /// The configuration the main window shows and the program's context.
    virtual TCfgDocument& Doc() = 0;
    virtual TProgramContext& Ctx() = 0;
    /// Stores the open page into the record.
    virtual void StoreFrames() = 0;
    /// Asks to save a modified configuration (kind 0: Yes, No, Cancel); true: go on.
    virtual bool QuerySaveCfg(int kind) = 0;
    /// The same question: 2 go on, 5 cancelled, 6 a store error is pending.
    virtual int QuerySaveCfgResult() = 0;
    /// Opens a configuration file as the main window's: 0 opened, 2 not.
    virtual int OpenCfg(const std::string& file) = 0;
    /// The configuration OpenCfg just opened is the one the main window shows: its caption,
    /// its menus, its lock state and the page tree with the first page selected.
    virtual void ShowOpenedCfg() = 0;
    /// No configuration is open: the pages, the page tree and the configuration menus go.
    virtual void CloseCfgView() = 0;
    /// The main window's toolbar and menus for the conversion center (1) or without it (0);
    /// 0 also hides the transfer panel.
    virtual void SetMainToolbar(int ccMode) = 0;
    /// The record of Doc() was changed underneath the pages (an update file): the pages, the
    /// page tree and the caption show it as it now stands.
    virtual void ReloadPages() = 0;
    /// Enables or disables the controls of every open editor page.
    virtual void EnableAllFrames(bool enable) = 0;

    // ---- The transfer display and status line ---------------------------------------------
    /// The main window's transfer panel, status line, helpdesk view and terminal, where the
    /// conversion center's connections show themselves as the main window's own do.
    virtual TConnectionDisplay& Display() = 0;
    /// The transfer panel shown for an action (2 firmware update shows the bytes left), its
    /// progress at 0; mode 6 (helpdesk) changes nothing.
    virtual void PrepareProgressPanel(int mode) = 0;
    /// The action text of the transfer panel.
    virtual void ShowActionText(const std::string& text) = 0;
    /// The transfer panel and its progress bar both show: an action of the main window runs.
    virtual bool TransferPanelBusy() const = 0;
    /// The main window's New button (disabled while a device's row is narrowed down).
    virtual void EnableNewButton(bool enable) = 0;

    // ---- The dial program -----------------------------------------------------------------
    /// Starts the dial program when none runs (the dial-up ways' start).
    virtual void StartStopDialProgram() = 0;
    /// Shows the page tree and the open page when the tree is hidden.
    virtual void ShowPageTree() = 0;
    /// The main window's help context once the conversion center is gone.
    virtual void RestoreHelpContext() = 0;
    /// Deletes the main window's plausibility-check window when it has one.
    virtual void DeleteDataCheck() = 0;
    /// The window is being deleted (by whoever deletes it): the host forgets it.
    virtual void WindowGone() = 0;
    /// Clears the store error and switches the service-centre mode off, which deletes the
    /// conversion center (the caller returns at once).
    virtual void EndServiceCenter() = 0;

    // ---- The helpdesk view, the terminal and the command front end -------------------------
    /// The engine of this window that carries the device connection the main window's command
    /// front end acts on; null while none does.
    virtual void SetActiveCfgDaten(Cfg_Daten_Fkt* engine) = 0;
    virtual Cfg_Daten_Fkt* ActiveCfgDaten() const = 0;
    virtual bool HelpdeskViewShown() const = 0;
    /// The helpdesk button's entry before a helpdesk connection is set up: the open page
    /// stored, the configuration kept aside and the view opened. False when the page refused
    /// its values.
    virtual bool EnterHelpdesk() = 0;
    /// The view in place of the pages for the running connection (made when missing), with
    /// the helpdesk tree and the switch to the configuration, in the connected state.
    virtual void ShowHelpdeskSession() = 0;
    /// Leaves the view: its status stream stops and the configuration view comes back.
    virtual void CloseHelpdeskView() = 0;
    /// Deletes the view (once no dialog of it can be running) and gives the main window its
    /// configuration view and controls back.
    virtual void DeleteHelpdeskView() = 0;
    /// The windows the command front end shows, hides and closes for the window's connection:
    /// the host's helpdesk view, terminal, transfer dialog, panel and menus.
    virtual THlpDskWindows& HelpdeskWindows() = 0;
    /// The transfer dialog, which hears the central server's reports too; null while there
    /// is none.
    virtual TConnectionWindow* TransferWindow() = 0;
};
