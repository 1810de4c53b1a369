#pragma once
// What the helpdesk view, its check pages, its maintenance test page and its dialogs need of
// the window that owns them: the document and the program context, the command front end on
// the running connection, the log, the helpdesk tree the view fills, and the owner window's
// parts the view takes over while it shows (the main picture, the transfer panel, the status
// bar, the switch to the configuration). The helpdesk library reaches its owner only through
// this interface; it never sees the owner's class.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Global_Fkt;
class TButton;
class TCfgDocument;
class TFormTerm;
class TImage;
class TLabel;
class TPanel;
class TProgramContext;
class TProgressBar;
class TTreeView;
class TWinControl;
class TFrame_HlpDsk;
struct TConnectionState;
struct TTransferArgs;

/// The owner's transfer panel as the view shows its session in it; each part may be missing.
struct THelpdeskPanel {
    TPanel* Data = nullptr;
    /// The traffic lamp the view blinks, and its second picture.
    TImage* Traffic = nullptr;
    TImage* Traffic2 = nullptr;
    TProgressBar* Progress = nullptr;
    TLabel* ActionText = nullptr;
};

class THelpdeskHost {
public:
    virtual ~THelpdeskHost() = default;

    // ---- The document and the program ------------------------------------------------------
    virtual TCfgDocument& Doc() = 0;
    virtual TProgramContext& Ctx() = 0;
    /// The service object bound to the document; null while there is none.
    virtual Global_Fkt* Gf() const = 0;
    /// A line of the program's log (written only while tracing is on).
    virtual void WriteLog(const std::string& text) = 0;
    /// A text of the language file's general messages.
    virtual std::string MsgText(std::string_view key) const = 0;
    /// The program settings file (the signal display's limits and colours).
    virtual std::string SettingsFileName() const = 0;

    // ---- The command front end on the running connection -----------------------------------
    virtual void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                               const std::string& s2, const std::string& s3, const std::string& s4,
                               const std::string& s5) = 0;
    /// The same with the trailing arguments the command does not use left empty.
    void Command(int cmd, std::uint8_t a = 0, std::uint8_t b = 0, const std::string& s1 = {},
                 const std::string& s2 = {}, const std::string& s3 = {}, const std::string& s4 = {},
                 const std::string& s5 = {}) {
        HlpDskCommand(cmd, a, b, s1, s2, s3, s4, s5);
    }
    /// Blocks (value 0) or unblocks a line (kind 0) or an area (kind 1).
    virtual void SendHlpDskBlock(int number, int value, int kind) = 0;
    /// Switches a port (kind 0) or sets the device clock (kind 1, with its date and time).
    virtual void SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) = 0;
    /// The state of the connection the commands go on.
    virtual const TConnectionState& Connection() const = 0;
    /// A device is connected through the owner's transfer dialog.
    virtual bool DeviceConnected() const = 0;
    /// What a transfer window the view opens (the remote debug) is handed.
    virtual TTransferArgs TransferArgs() = 0;
    /// The terminal window (made when missing), and whether it shows.
    virtual TFormTerm& Terminal() = 0;
    virtual bool TerminalShown() const = 0;
    /// A character for the terminal or the view; (0, 1, 2) hands over the terminal's kept text.
    virtual void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) = 0;
    /// The owner's word for a modal dialog's result (5: cancelled).
    virtual std::uint32_t& DialogResultWord() = 0;

    // ---- The trees -------------------------------------------------------------------------
    /// The helpdesk tree the view fills and follows; null while the owner has none.
    virtual TTreeView* HelpdeskTree() const = 0;
    /// The owner's page tree (hidden while the view shows).
    virtual TTreeView* PageTree() = 0;
    /// The height both trees have outside the helpdesk.
    virtual int TreeHeight() const = 0;
    /// The helpdesk tree's selection was set by the view: the page of the node shows.
    virtual void HelpdeskTreeChanged() = 0;

    // ---- The owner window ------------------------------------------------------------------
    /// The window the view is placed in (its colour, its width, its input).
    virtual TWinControl& Window() = 0;
    virtual TImage* MainPicture() = 0;
    /// The switch between the device's and the user's configuration.
    virtual TButton* SwitchButton() = 0;
    virtual THelpdeskPanel TransferPanel() = 0;
    virtual void SetHelpContext(int context) = 0;
    /// The status bar below the view while it shows, back under the tree when it does not.
    virtual void PlaceStatusBar() = 0;
    /// The owner's mark of an open message window, which holds its timers' questions back.
    virtual std::uint32_t& MessageOpen() = 0;
    /// The view is being deleted (by whoever deletes it): the host forgets it.
    virtual void ViewGone(TFrame_HlpDsk& view) = 0;

    // ---- Entering and leaving --------------------------------------------------------------
    /// The view's leave button while the conversion center runs the connection: the host
    /// closes the view its own way; false when the view leaves as usual.
    virtual bool LeaveForServiceCenter() = 0;
    /// A command line started the run (its end closes the program).
    virtual bool CommandLineRun() const = 0;
    /// The helpdesk entered again for a reconnect.
    virtual void OpenHelpdesk() = 0;
    /// The unattended run goes on at that step.
    virtual void ContinueAutoRun(int step) = 0;
    /// The configuration the document holds again shows: its pages, its tree, its snapshot.
    virtual void ShowDocumentAgain() = 0;
    /// No configuration to come back to: the owner closes the document.
    virtual void CloseDocument() = 0;
    /// The owner's buttons and menus that work on the configuration, on or off.
    virtual void EnableMainControls(bool enable) = 0;
    /// The owner's open page shows again (or hides).
    virtual void ShowActiveFrame(bool show) = 0;
    /// The view is deleted once its messages are closed.
    virtual void ScheduleViewClose() = 0;
    /// The helpdesk run the start began is over: the user is back at the editor.
    virtual void EndHelpdeskRun() = 0;
};
