#pragma once
// What the transfer dialog and its side windows (terminal, remote debug, program settings,
// settings-key editor) need of the window that owns them: the main window today, the
// conversion center for the connections it runs. They reach their owner only through this
// interface and through the document, context and connection state handed to them in
// TTransferArgs; they never see the owner's class.
#include <cstdint>
#include <string>

class Global_Fkt;
class TCfgDocument;
class TFormDatTransfer;
struct TConnectionState;
class TProgramContext;
namespace devlink {
class EngineHost;
}

/// The key sources of the transfer dialog's key actions.
enum class TKeySource {
    KeyFile,   ///< a key file and its passphrase
    SmartCard, ///< the key smart card and its PIN
    Manual160, ///< a 160-bit key typed in (40 hexadecimal digits)
    ManualAes, ///< an AES key typed in (32 hexadecimal digits)
};

class TTransferHost {
public:
    virtual ~TTransferHost() = default;
    // ---- The connections -------------------------------------------------------------------
    /// What the protocol engine of the owner's connections asks of the program.
    virtual devlink::EngineHost& EngineHost() = 0;
    /// The owner's command front end on the running connection (terminal keys, history,
    /// keep-alive, the terminal's end; the numbers of the helpdesk commands).
    virtual void Command(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) = 0;
    /// Starts the dial program when this program has not (the dial-up ways' start), or closes
    /// the one it started.
    virtual void StartStopDialProgram() = 0;
    /// Closes the dial program this program started; never starts one.
    virtual void CloseDialProgram() = 0;

    // ---- The owner window ------------------------------------------------------------------
    /// The transfer dialog is being deleted (by whoever deletes it): the host forgets it.
    virtual void DialogGone(TFormDatTransfer& dialog) = 0;
    /// The owner is usable again, unless TConnectionState::KeepOwnerDisabled holds it.
    virtual void EnableOwner() = 0;
    /// The owner's help topic while a window of the transfer is active; 1 when it goes.
    virtual void SetHelpContext(int context) = 0;
    /// F1 in a window of the transfer: the manual.
    virtual void ShowHelp() = 0;
    /// The owner's transfer panel (data panel and progress bar) shown or hidden.
    virtual void ShowTransferPanel(bool show) = 0;
    /// The owner's transfer progress back at 0.
    virtual void ResetProgress() = 0;
    /// The transfer panel is shown (the terminal's end then tells the device).
    virtual bool TransferPanelShown() const = 0;
    /// The owner's action text at the start of a connection.
    virtual void ShowActionText(const std::string& text) = 0;
    /// The owner's status line shows the central-server connection (empty: none).
    virtual void ShowServerStatus(const std::string& text) = 0;
    /// The terminal window hides the transfer dialog while it shows (false) and shows it again
    /// (true); a dialog of a locked connection stays hidden.
    virtual void ShowTransferDialog(bool visible) = 0;
    /// A module measurement started from the line page runs: its silence is no fault.
    virtual bool MeasurementRunning() const = 0;
    /// A helpdesk session goes on after the device's configuration was received: the owner
    /// shows its helpdesk view in place of the configuration pages, with the switch to the
    /// (device's) configuration when it has a name.
    virtual void ShowHelpdeskSession() = 0;
    /// The helpdesk action of a dialog that was not opened for it: the owner enters its helpdesk
    /// view (the open page stored, the configuration saved if the user wants); false when a
    /// step stopped.
    virtual bool EnterHelpdesk() = 0;
    /// The owner's data panel as a helpdesk session shows it.
    virtual void ShowHelpdeskDataPanel() = 0;
    /// The owner's helpdesk view exists and shows.
    virtual bool HelpdeskViewShown() const = 0;
    /// A helpdesk session's connection was reset: the view shows no session; with the dialog
    /// hidden the view takes input again with its reconnect caption, its commands off, and a
    /// maintenance test the end cut off is told with `testCutText`.
    virtual void HelpdeskSessionReset(bool dialogHidden, const std::string& testCutText) = 0;
    /// A helpdesk session's connection is gone: the maintenance test page closes; with the
    /// dialog hidden the view takes input again without its commands.
    virtual void HelpdeskConnectionGone(bool dialogHidden) = 0;
    /// The user ends a helpdesk session from the dialog (mode 0) or the dialog closes (mode 1)
    /// while the view shows: the view's disconnect and leave buttons as the end allows.
    virtual void HelpdeskSessionAborted(int mode, bool dialogVisible, bool withEngine) = 0;
    /// The device of a helpdesk session fell silent and its engine is gone: the view takes
    /// input again and, while it shows, tells it with `text` as a line of its own; false when
    /// no view shows.
    virtual bool HelpdeskDeviceSilent(const std::string& text) = 0;
    /// No acknowledgement for a minute in a helpdesk session: the view's commands go off and
    /// its disconnect button ends the session.
    virtual void DisconnectHelpdeskView() = 0;
    /// The dialog closes while the view is hidden: the view is left as its own button leaves it.
    virtual void LeaveHiddenHelpdesk() = 0;
    /// The dialog of a helpdesk session closes: the device's configuration, locked while the
    /// session showed it, is the user's to edit.
    virtual void UnlockHelpdeskConfiguration() = 0;
    /// The owner's buttons and menus that work on the configuration, on or off.
    virtual void EnableMainControls(bool enable) = 0;
    /// The terminal window shows: a helpdesk view pauses (its traffic, its input) meanwhile.
    virtual void TerminalShown() = 0;
    /// The terminal window has gone: true when a helpdesk view takes the connection back (its
    /// status stream restarts); false leaves the connection to the terminal's end.
    virtual bool TerminalGone() = 0;
    /// Device text while the terminal is silent or hidden: the helpdesk view shows it; false
    /// when there is no view to show it.
    virtual bool ShowHelpdeskText(const std::string& text) = 0;
    /// Device text came while the terminal is hidden: true when a helpdesk view will show it
    /// (its timer asks for the kept text shortly); false when there is no view.
    virtual bool HoldHelpdeskText() = 0;

    // ---- The document ----------------------------------------------------------------------
    /// Stores the open pages into the record; false when a page refused its values (it told
    /// the user why).
    virtual bool StorePages() = 0;
    /// The record was replaced underneath the pages (the customer's configuration back after
    /// an automatic update): pages, tree and caption show it, nothing marked modified.
    virtual void ReloadPages() = 0;
    /// Writes the document's image for sending ("Konfig.bin" of the user folder); false after
    /// the user was told why not.
    virtual bool WriteSendImage() = 0;
    /// Opens the configuration the connection received (TConnectionState::ResultWord) as the
    /// document: mode 0 after a receive (saved under a name the user confirms), 1 in the
    /// helpdesk (unmodified), 2 without announcements (modified, not saved). False when it
    /// does not read (the previous configuration stays).
    virtual bool OpenReceivedCfg(int mode) = 0;
    /// The GSM (false) or UMTS (true) path page of the document is open.
    virtual bool PathPageOpen(bool umts) const = 0;
    /// A provider query's list goes to the open GSM path page, else to the open UMTS path
    /// page; false when neither is open.
    virtual bool TakeOverProviders() = 0;
    /// Loads a key for a key action into the owner's key records; false when a step stopped
    /// (a page refused its values, the user cancelled, the file or card failed).
    virtual bool LoadKey(TKeySource source) = 0;
};

/// What a window of the transfer library is handed: the document it works on, the program
/// context, the service object bound to both, the connection state of the owner and the owner
/// as its host.
struct TTransferArgs {
    TCfgDocument* Doc = nullptr;
    TProgramContext* Ctx = nullptr;
    Global_Fkt* Gf = nullptr;
    TConnectionState* Conn = nullptr;
    TTransferHost* Host = nullptr;
};
