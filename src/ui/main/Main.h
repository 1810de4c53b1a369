#pragma once
// The main window: it owns the configuration document and the program context, the service
// object bound to them and the program's one exit routine, and hands the document and the
// context to the pages and dialogs it opens.
#include "core/CfgDocument.h"
#include "core/CfgView.h"
#include "core/ProgramContext.h"
#include "ui/cfgimage/DataCheckHost.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"
#include "ui/main/AutoHlpDskParams.h"
#include "ui/transfer/TransferHost.h"
#include "vcl/DesktopWindows.h"
#include "vcl/Form.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Global_Fkt;
namespace cfgimage {
struct TLostValue;
}
class Cfg_Daten_Fkt;
class TFrame_HlpDsk;
class TData_Check;
class TCfgPage;
class TAdvSmoothPanel;
class TAdvReflectionImage;
class TAdvFormStyler;
class TAdvGlowButton;
class TImage;
class TTreeView;
class TStatusBar;
class TPanel;
class TGroupBox;
class TLabel;
class TButton;
class TProgressBar;
class TMainMenu;
class TMenuItem;
class TTimer;
class TTreeNode;
class TFormDatTransfer;
class TFormTerm;
class TMainEngineHost;
class TMainHelpdeskHost;
class TMainTransferHost;
struct TConnectionState;
class TFormConversion_Center;
class TConvCenterHost;
class TConnectionDisplay;
enum class TMenuId : std::uint8_t;
struct TMainMenuCommands;
namespace linemess {
class TMeasurement;
}
namespace devlink {
class EngineHost;
}

/// What the program's entry hands to the main form. Tests choose the program folder; the
/// program leaves it empty and the executable's folder is taken.
struct TMainFormStart {
    /// The text after the program name.
    std::string CommandLine;
    /// Folder of the program file in file-system form; empty: rtl::ProgramFolder().
    std::string ProgramFolder;
};

class TMainForm : public TForm,
                  private TCfgDocumentListener,
                  private TCfgView,
                  private TPageHost,
                  private TDataCheckHost {
    // First of all members: the names below refer into them.
    std::unique_ptr<TCfgDocument> doc_ = std::make_unique<TCfgDocument>();
    std::unique_ptr<TProgramContext> ctx_ = std::make_unique<TProgramContext>();

public:
    explicit TMainForm(TComponent* owner, const TMainFormStart& start = {});
    ~TMainForm() override;

    /// The open configuration and the program context this window owns and hands on.
    TCfgDocument& Doc() { return *doc_; }
    const TCfgDocument& Doc() const { return *doc_; }
    TProgramContext& Ctx() { return *ctx_; }
    const TProgramContext& Ctx() const { return *ctx_; }
    /// The state of this window's device connections (the transfer dialog's and the engine's).
    TConnectionState& Connection() { return *conn_; }
    const TConnectionState& Connection() const { return *conn_; }
    /// What the transfer dialog and its side windows get: this window's document, context,
    /// service object and connection state, and the window as their host.
    TTransferArgs TransferArgs();

    // ---- Program log (the context's, TProgramLog) ----------------------------------------
    /// Appends one line (the text up to its first line break) to the program log; nothing
    /// while TraceLevel is 0. Safe from any thread.
    void WriteLog(const std::string& text);
    /// Collects printable bytes into a dump line of the log (mode: 0 add, 1..254 add and
    /// write, 255 clear).
    void LogAsciiByte(std::uint8_t b, int mode, const std::string& header);
    /// Collects bytes as hex fields into the dump line shared with LogAsciiByte.
    void LogHexByte(std::uint8_t b, int mode, const std::string& header);
    /// A second hex dump with its own line; modes 2..254 write without adding the byte.
    void LogHexByteAlt(std::uint8_t b, int mode, const std::string& header);
    /// Appends device text to the terminal log, whatever the trace level.
    void WriteTermLog(const std::string& text);
    /// Texts that never reach the log as they stand (passwords, keys and PINs of the
    /// command line): every occurrence in a log line is masked.
    void AddLogSecret(const std::string& secret);
    /// Closes both log files (exit routine, destructor).
    void CloseLogFiles();

    // ---- Activation, texts, message formats ---------------------------------------------
    /// First activation and language switch: settings, then the program-wide texts.
    void FormActivate(TObject* Sender);
    /// Loads the standard message formats and the format symbols.
    void LoadTxtFormate();

    // ---- Exit and the unattended run -----------------------------------------------------
    /// The one way the program ends: the exit button, the exit menu item, closing the main
    /// window, the unattended run, a wrong language file, forbidden special functions.
    void BitBtnBeendenClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void TimerAutoHlpDskTimer(TObject* Sender);
    /// Leaving the helpdesk view of a run no command line started: its connection ends and
    /// the program goes on as the configuration editor.
    void EndHelpdeskRun();
    /// The transfer dialog's connection of the helpdesk run goes (steps 5 and the end above).
    void DeleteHelpdeskEngine();
    /// The command-line fields into the transfer dialog: way, password, number, port, user,
    /// key, server id, device password; the helpdesk action.
    void CopyCmdLineToDatTransfer();
    /// Starts the transfer dialog's automatic update at step 3 (firmware first), 2 (the
    /// customer's configuration first) or 1 (the device's configuration first).
    void BeginAutoUpdate(bool openCustomer);
    /// The automatic update's next step, when the transfer dialog exists.
    void SetAutoUpdateStep(int step);
    /// Set by the exit routine when the process is to end; the entry then returns ExitCode (0).
    bool Exited = false;
    int ExitCode = 0;

    // ---- Record and page operations the shell needs ---------------------------------------
    /// Copies the open page and the line page into the record (the text is not used).
    void StoreFrames(const std::string& unused = {});
    /// Snapshot and delete the pages; all keeps the line page when false. Always true.
    bool CloseFrames(bool all);
    /// Asks to save a modified configuration; true: the caller may go on (kind 0 all callers,
    /// 1 locking, 2 the extended configuration dialog, another kind asks nothing).
    bool QuerySaveCfg(int kind);
    /// The same question for the conversion center: 2 go on, 5 cancelled, 6 error pending.
    int QuerySaveCfgResult();

    // ---- Page tree and page switching -----------------------------------------------------
    /// Binds the tree, menu and resize events; BuildTreeView calls it, so it runs before the
    /// first tree exists. Calling it again does nothing.
    void InitPageSwitching();
    void TreeViewChanging(TObject* Sender, TTreeNode* Node, bool& AllowChange);
    void TreeViewChange(TObject* Sender, TTreeNode* Node);
    void TreeViewMouseEnter(TObject* Sender);
    void TreeViewExit(TObject* Sender);
    /// First placement of a new page, and placement of the helpdesk view.
    void PlaceFrame(TFrame* page);
    /// The status bar below the tree, or below the helpdesk view while it shows and reaches
    /// lower; the main panel grows to hold it, so that the window scrolls to it.
    void PlaceStatusBar();
    /// Refills the open page and the line page after the record was replaced.
    void LoadFrames();
    void ShowActiveFrame(bool show);
    void EnableAllFrames(bool enable);
    /// The open page: the first existing one in page order of those the page table does not
    /// keep across nodes.
    TCfgPage* OpenPage() const;
    /// The existing pages the page table keeps across nodes (the line page), in slot order.
    std::vector<TCfgPage*> KeptPages() const;
    /// The existing page of the slot the page table gives the role; null when it does not exist.
    TCfgPage* PageOfRole(TPageRole role) const;
    void FormCanResize(int newWidth, int newHeight);
    void TimerResizeTimer(TObject* Sender);
    void AdjustScrollBars();
    /// Set by a tree change request until it is carried out or refused.
    std::uint32_t TreeChanging = 0;
    /// The size the last resize request asked for, and the scroll ranges and scroll bars of
    /// the window as the resize rule sets them.
    struct TResizeState {
        std::uint32_t ReqWidth = 0;
        std::uint32_t ReqHeight = 0;
        int HorzScrollRange = 0;
        int VertScrollRange = 0;
        bool HorzScrollVisible = false;
        bool VertScrollVisible = false;
    };
    TResizeState Resize;
    TTimer* TimerResize = nullptr;
    /// When set (and CfgImageWriter is not), Save writes through it in place of
    /// Global_Fkt::WriteCfgImage; true when the file was written (page tests).
    std::function<bool()> CfgFileWriter;
    void RestoreCfgSnapshot();
    void EnableCfgMenus(bool cfgOpen);
    /// Main buttons and top menus on or off around device connections.
    void EnableMainControls(bool enable) override;
    /// The lock panel, the lock menus and status panel 1 after the view-only flag.
    void ShowViewOnlyState(std::uint32_t viewOnly) override;
    void UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate) override;
    /// Closes every page, resets the caption, disables the configuration menus, hides the tree.
    void CloseCfgView() override;
    /// After the image reader refused a file while the tree is shown: the tree rebuilt when
    /// the refusal asks for it, the start picture hidden and the first nodes selected again.
    void AfterRefusedRead(bool rebuildTree);
    /// The configuration just opened shows: caption, menus, lock state, page tree and first page.
    void ShowOpenedCfg();
    /// Steps that follow a configuration coming into the record (opened or received): the
    /// tree rebuilt with its first page open; the snapshot taken and Back off.
    void ShowOpenedTree();
    void TakeOpenedSnapshot();

    // ---- File commands: new, open, save, close, lock (MainFile*.cpp) -----------------------
    /// Binds the main buttons (the menu's items run their rows' commands) and the player
    /// buttons. Calling it again does nothing.
    void BindFileCommands();
    void AdvSmoothButtonNeuClick(TObject* Sender);
    void AdvSmoothButtonOpenClick(TObject* Sender);
    /// Reads a configuration image into the working record: 0 read, 2 not read (the record and
    /// the pages are then as they were before the call). `oldest` tells whether the image is
    /// of the oldest generation, which counts as modified.
    int OpenCfg(std::span<const std::uint8_t> image, bool* oldest = nullptr);
    /// The same on the bytes of a file.
    int OpenCfg(const std::string& file, bool* oldest = nullptr);
    /// A name of more than 70 characters becomes its first 69 and "~", after a message.
    std::string ShortenFileName(const std::string& name) const;
    /// Enable words of the receiving centres of files up to format 0x430.
    void FixOldNslDestinations();
    void UpdateCaption();
    /// The KYZ type label: shown while an open configuration's panel group speaks the KYZ
    /// panel protocol, with the type its path choice names.
    void ShowKyzTyp();
    /// DataPath + "History\" + name + "." + extension + ".~" + the next free number; the
    /// History folder is created when missing.
    std::string NextHistoryFileName();
    /// Lists the user's values since the last open or save that the file will not keep, and
    /// asks whether to save anyway; true when there are none or the user said Yes.
    bool ConfirmLostValues();
    /// One such value as the list shows it: where, the field's label, a text's value.
    std::string LostValueText(const cfgimage::TLostValue& value) const;
    /// The list's own name of a field no page labels ("Area.Field" in its section); empty when
    /// it has none, as the program fills such a field itself.
    std::string UnlabelledName(const cfgimage::TLostValue& value) const;
    void AdvSmoothButtonSaveClick(TObject* Sender);
    void AdvSmoothButtonBackClick(TObject* Sender);
    void ButtonPlayClick(TObject* Sender);
    void ButtonStoppClick(TObject* Sender);
    /// Whether a configuration name may name a file as it stands: no folder, drive or
    /// wildcard character, no control character, not "." or "..". An empty name passes.
    static bool IsSafeCfgName(const std::string& name);
    /// When set, takes the write of Save in place of Global_Fkt::WriteCfgImage (tests): caller
    /// code and file name; true when written, with the history copy in service-centre mode.
    std::function<bool(int callerCode, const std::string& fileName)> CfgImageWriter;
    /// Writes the document's image to `file` ("Konfig.bin" of the user folder when empty), through
    /// CfgImageWriter when set; false after the writer's message.
    bool WriteCfgImage(const std::string& file);
    /// Converts an announcement between its WAV and .pcm files (voice::ConvertVoiceFile on this
    /// window's document); the context's converter calls the same routine.
    bool ConvertVoiceFile(const std::string& name, int toWav, int pstn, int caller);
    /// The menu test of a sound file in the ISDN (0) or PSTN (1) form.
    void CheckWavFile(int pstn);
    /// Set once BindFileCommands has run.
    std::uint8_t FileCommandsBound = 0;
    void HlpDskCommand(int cmd, std::uint8_t a = 0, std::uint8_t b = 0, const std::string& s1 = {},
                       const std::string& s2 = {}, const std::string& s3 = {}, const std::string& s4 = {},
                       const std::string& s5 = {}) override;
    /// The connection the command front end acts on: the transfer dialog's, unless one of the
    /// conversion center's engines is ActiveCfgDaten; null when there is none.
    Cfg_Daten_Fkt* ActiveConnection() const;
    /// The connection an output switch, the clock and a line or area command go over: with the
    /// conversion center its engine whose device is connected (none when neither is), else the
    /// transfer dialog's.
    Cfg_Daten_Fkt* SwitchConnection() const;
    /// The state of the window that runs the connection of ActiveConnection(): its local link
    /// and way, as the helpdesk view asks them.
    const TConnectionState& ActiveConnectionState() const;
    /// The conversion center's engine that carries its device connection, set by the
    /// conversion center (null while none does). The front end compares it with the conversion
    /// center's engines and never reads through it.
    Cfg_Daten_Fkt* ActiveCfgDaten = nullptr;
    /// The connection's news in the terminal and in the helpdesk view, each while it shows.
    void ShowConnectionNews(const std::string& text);
    /// Starts the dial program when none runs (and marks it as started by this program);
    /// closes the one running when the mark is clear. Only the instance this program started
    /// is known: it is found by its process id.
    void StartStopDialProgram();
    /// What every caller that wants the dial program closed does: when this program started
    /// it, the mark is cleared and that instance closed. Never starts one.
    void CloseDialProgram();
    /// Starts the dial program in place of `dialprogram::StartProcess` and returns its process
    /// id, or -1; tests set it to see what would start.
    std::function<int(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workingDir, bool shown)>
        DialProgramStarter;
    /// The dial program's window among the desktop's (logs when the desktop lists none).
    std::optional<TDesktopWindow> FindDialProgramWindow();
    /// The instance this program started runs (an ended one is forgotten).
    bool OwnDialProgramRunning();
    /// The process id of the dial program this program started; 0 when none.
    int DialProgramPid = 0;
    /// Kind 0 switches output `port` on (off 0) or off; kind 2 sets the device clock from
    /// "hh:mm:ss dd.mm.yyyy". Sent only over a connection that is logged in; other kinds and
    /// no connection send nothing.
    void SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) override;
    /// A line (kind 0) blocked or released (value 1 or 0), or an area (kind 1) armed or
    /// disarmed, through the device password prompt; nothing without a connected device.
    void SendHlpDskBlock(int number, int value, int kind);
    void FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp) override;

    // ---- The outer menus: language, documents, update, outside programs, tools, about
    // (MainOuterMenus.cpp, MainTools.cpp) ---------------------------------------------------
    /// Opens a document with the desktop's viewer; a missing file is told, with `hint` (what
    /// the user can do) below, and nothing starts.
    void OpenDocument(const std::string& path, const std::string& hint = {});
    /// Starts an outside program (a path from the settings, never through a shell); tests
    /// set it to see what would start. Returns whether it started.
    std::function<bool(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workingDir)>
        ProgramStarter;
    /// Opens a document or address with the desktop's handler; tests set it.
    std::function<bool(const std::string& path)> DocumentOpener;
    /// What the service-centre commands ask of the windows that belong to other parts.
    enum class ServiceCenterWindows {
        CloseEditorWindows,   ///< terminal, transfer dialog and helpdesk view go
        ShowConversionCenter, ///< created when missing, shown, out of the background; a terminal made
        CloseServiceWindows,  ///< conversion center, terminal and helpdesk view go
    };
    std::function<void(ServiceCenterWindows)> OnServiceCenterWindows;
    /// The program's own answer to OnServiceCenterWindows (MainConvCenter.cpp): the terminal
    /// goes out of sight and the transfer dialog goes; the conversion center is made, shown
    /// and deleted.
    void ServiceCenterWindowsOpen(ServiceCenterWindows which);
    /// Makes the conversion center's host and binds OnServiceCenterWindows to the above.
    void BindConversionCenter();
    /// The conversion center; null while the service-centre mode is off.
    TFormConversion_Center* ConvCenter = nullptr;
    /// The toolbar column and the file menus while the conversion center is open (1): New,
    /// Save, Back, the extended options and Exit only; 0 brings every button back to its
    /// place and hides the transfer panel.
    void SetMainToolbar(int ccMode);
    /// The line parameter dialog, modal.
    std::function<void()> OnOpenLineParameters;

    // ---- Key commands (MainKeyMenus.cpp) --------------------------------------------------
    /// Opens the transfer dialog in a key action (12 key file, smart card or 160-bit key; 16
    /// AES key), its send action enabled only when `sendAllowed` (the plausibility check of
    /// the command found no errors); set by the transfer dialog's side.
    std::function<void(int action, bool sendAllowed)> OnKeyTransferReady;

    // ---- Data transfer (MainDatTransfer.cpp) ----------------------------------------------
    /// Stores the open page, runs the plausibility check (DataCheck, created on first use)
    /// and either shows its findings or opens the transfer dialog; Ignore re-enters it with a
    /// null Sender.
    void AdvSmoothButtonDatTransClick(TObject* Sender);
    /// Opens the transfer dialog: action "1" with sending allowed, "0" after ignored errors;
    /// set by the transfer dialog's side (while unset nothing opens).
    std::function<void(const std::string& action)> OnOpenTransferDialog;
    /// What the plausibility check dialog checks and goes on with: this window.
    TDataCheckHost& DataCheckHost() { return *this; }
    // ---- The helpdesk view (MainHlpDsk.cpp) ---------------------------------------------------
    /// The helpdesk button (a null Sender: the transfer dialog's and the conversion center's
    /// call): the user's configuration is kept aside and the helpdesk view entered.
    void AdvSmoothButtonHlpDskClick(TObject* Sender);
    /// Enters the helpdesk view: made when there is none, placed, its LEDs reset, the helpdesk
    /// tree emptied and the transfer dialog prepared for the helpdesk action.
    void OpenHlpDsk();
    /// Takes over the transfer dialog's running central-server connection for the helpdesk
    /// (1), the data transfer (0) or a key send (2 key file, 3 Chiasmus, 4 AES, 5 smart card);
    /// true when it did (the caller then does nothing more).
    bool ReuseServerSession(int mode);
    /// Switches between the helpdesk view and the (device's, locked) configuration view.
    void ButtonChKndHlpDskClick(TObject* Sender);
    /// A helpdesk tree node selected (also after each device-state report, without a node):
    /// the view shows its page and enables its buttons.
    void TreeViewHlpdskChange(TObject* Sender, TTreeNode* Node);
    /// The helpdesk tree stays where it is while the maintenance test page runs a test.
    void TreeViewHlpdskChanging(TObject* Sender, TTreeNode* Node, bool& AllowChange);
    /// Leaves the helpdesk view (mode 1; other modes do nothing): the status stream stops, the
    /// view hides and the configuration view comes back.
    void CloseHlpDskView(int mode);
    /// A helpdesk session goes on after the configuration read: the view in place of the
    /// pages, and the switch to the device's configuration when it has a name.
    void ShowHelpdeskSession();
    /// Deletes the left helpdesk view once no message of it is open.
    void TimerCloseHlpDskTimer(TObject* Sender);

    // ---- Device connections (MainConnection.cpp) --------------------------------------------
    /// What the protocol engine and its links ask of the program.
    devlink::EngineHost& LinkHost();
    /// Where every device connection shows itself in this window, the conversion center's too.
    TConnectionDisplay& ConnectionDisplay();
    /// Creates the transfer dialog on first use with the start mode and shows it; a dialog
    /// that exists is reused while a connection runs, else made anew for the mode.
    void OpenDatTransfer(const std::string& startMode);
    /// The common end of the key commands: the dialog in key action 12 or 16, sending
    /// disabled when the command's check found errors.
    void OpenKeyTransfer(int action, bool sendAllowed);
    /// The terminal window hides the dialog while it shows (false) and shows it again (true);
    /// during a locked connection it stays hidden.
    void ShowDatTransfer(bool visible);
    /// The level measurement of the kept line page (null without one): the measurement
    /// connection's acknowledgement and report go to it.
    linemess::TMeasurement* LineMeasurement() const;
    /// The module slot a measurement request names: the one the line page asked for, else the
    /// line page's.
    int MeasurementModule() const;
    /// Opens the configuration a connection received (the image the connection state keeps,
    /// which "Konfig.bin" of the user folder holds too, when its ResultWord says one came in) as
    /// the open one: mode 0 after a
    /// receive, which then saves it; 1 in the helpdesk, unmodified; 2 without announcements,
    /// modified and not saved. False (after the reader's message, the previous configuration
    /// back) when it does not read; true also when nothing was received.
    bool OpenReceivedCfg(int mode);
    /// The transfer dialog; null while there is none.
    TFormDatTransfer* FormDatTransfer = nullptr;
    /// The one terminal window, made when first wanted and kept for the program's life.
    TFormTerm& Terminal();
    TFormTerm* FormTerm = nullptr;
    /// A character the device sent outside frames, for the terminal window.
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count);
    /// The terminal window's buffered characters into its text area and the terminal log.
    void ShowTermText();

    /// The language file and the settings file of this run.
    std::string LanguageFileName() const;
    std::string SettingsFileName() const;

    // ---- Program state --------------------------------------------------------------------
    /// The entry of the context's MsgAllg that the language key names; "**" for a key the table lacks.
    std::string MsgAllgText(std::string_view key) const;
    std::string HlpDskCustomerName;
    std::uint32_t DialogResult = 0;
    /// The open configuration came from a device and has not been saved since: its first save
    /// asks for the file, so that it never replaces a file of the same name unasked.
    std::uint8_t ReceivedCfgUnsaved = 0;
    Global_Fkt* GlobalFkt = nullptr;
    Global_Fkt* StartGlobalFkt = nullptr;
    std::uint32_t AnzSend = 0;
    std::uint8_t DialProgramStarted = 0;
    /// 1 while the mouse pointer is over the Back button: leaving checks stay quiet then.
    std::uint8_t BackHover = 0;
    std::uint8_t TermTextMode = 0;
    std::uint8_t HasIpPath = 0;
    std::uint8_t ActivateDone = 0;
    std::uint8_t MeasurementOpen = 0;
    /// The customer name as the user types it into a configuration without a name: the title
    /// shows it until the configuration is saved under it. Empty when none was typed.
    std::string TypedCustomerName;
    /// Set by the helpdesk view while its message window is open; the window clears it.
    std::uint32_t ErrorMsgOpen = 0;
    std::string LangCopyName;
    std::uint32_t WinVersion6 = 0;
    std::uint32_t TreeViewHeight = 630;
    /// The width beside the page tree that the widest page takes (the system page with its
    /// announcement lists): the window is made wide enough for it, as far as the screen allows,
    /// and keeps that size from page to page.
    static constexpr int kWidestPageWidth = 1140;
    std::uint32_t KeyXferState[5] = {};

    // Settings of the first activation.

    // Texts of the panel extensions.

    /// The text after the command line's fields (the application's hint text in the original).
    std::string CmdLineRest;
    /// The command line gave the nine fields of the unattended run.
    bool CmdLineFields = false;
    std::uint32_t AutoHlpDskStep = 1;
    TAutoHlpDskParams AutoHlpDskParams;

    // Dump-line buffers of the log and their fill counts.

    // Windows of other parts that the main form knows; null while they do not exist.
    TFrame_HlpDsk* HlpDskFrame = nullptr;
    TData_Check* DataCheck = nullptr;
    /// One slot per page class (TPageSlot), null while its page does not exist.
    std::vector<TCfgPage*> PageFrame = std::vector<TCfgPage*>(pages::SlotCount());
    /// What a page of this window gets: the document, the context, the service object and
    /// the window as its host.
    TPageArgs PageArgs();

    // ---- The record blocks of the document ------------------------------------------------

    // ---- Controls of the main window ------------------------------------------------------
    TMainMenu* MainMenu = nullptr;
    /// The item of a row of the menu table (MainMenuTable.h); null before the menu exists.
    TMenuItem* MenuItem(TMenuId id) const;
    /// Runs the command of a row as its item's click does, but whether or not the item is
    /// enabled (the other controls and the code that share a menu command).
    void RunMenuCommand(TMenuId id, TObject* Sender = nullptr);
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TAdvSmoothPanel* AdvSmoothPanelMain = nullptr;
    TAdvReflectionImage* AdvReflectionImage1 = nullptr;
    TImage* ImageMain = nullptr;
    TTreeView* TreeView = nullptr;
    TTreeView* TreeViewHlpdsk = nullptr;
    TStatusBar* StatusBar = nullptr;
    TAdvGlowButton* AdvSmoothButtonNeu = nullptr;
    TAdvGlowButton* AdvSmoothButtonOpen = nullptr;
    TAdvGlowButton* AdvSmoothButtonHlpDsk = nullptr;
    TAdvGlowButton* AdvSmoothButtonSave = nullptr;
    TAdvGlowButton* AdvSmoothButtonBack = nullptr;
    TAdvGlowButton* AdvSmoothButtonDatTrans = nullptr;
    TAdvGlowButton* AdvSmoothButtonE_Cfg = nullptr;
    TAdvGlowButton* BitBtnBeenden = nullptr;
    TButton* ButtonChKndHlpDsk = nullptr;
    TPanel* PanelKndgesperrt = nullptr;
    TLabel* LabelKyzTyp = nullptr;
    TPanel* Panelgesperrt = nullptr;
    TPanel* PanelDaten = nullptr;
    TLabel* LabelAktionText = nullptr;
    /// The traffic indicator of a helpdesk session, in the data panel.
    TImage* ImageTrf1 = nullptr;
    TImage* ImageTrf2 = nullptr;
    TProgressBar* ProgressBarAktion = nullptr;
    TLabel* LabelDataSize = nullptr;
    TGroupBox* PVoiceRec = nullptr;
    TLabel* LabelPlayVoice = nullptr;
    TLabel* LabelAns = nullptr;
    TButton* ButtonPlay = nullptr;
    TButton* ButtonStopp = nullptr;
    TTimer* TimerAutoHlpDsk = nullptr;
    TTimer* TimerCloseHlpDsk = nullptr;

private:
    friend struct TMainMenuCommands;
    /// The items of the menu table's rows, by id.
    std::vector<TMenuItem*> menuItems_;
    /// The form layout: creates and places every control and menu item.
    void CreateControls();
    /// Steps of the constructor.
    void SettleFolders(const TMainFormStart& start);
    void RefreshLanguageFile();
    bool CheckLanguageFile();
    /// Hands the widgetset the language file's texts for Qt's own dialogs and menus.
    void HandToolkitTexts();
    void ScanAnsagen();
    void PlaceControls();
    /// Halves of the activation.
    bool ReadSettings();
    void ReadTexts();
    void ApplySettingsMenus();
    /// Forgets the controls that went with the main panel.
    void ForgetPanelControls();

    // The document's Save and Back states on the two buttons.
    void CfgSaveStateChanged(bool enabled) override;
    void CfgBackStateChanged(bool enabled) override;

    // What the service object has the window show (MainView.cpp).
    bool HasPageTree() const override;
    void BeginPageTree() override;
    void LoadPageTree(const std::string& treeText) override;
    void ReloadLinePage() override;
    void ShowSerialNumber(const std::string& text) override;
    void SetPageTreeFontRed() override;
    std::string SelectedHlpDskText() const override;
    void ShowAnsagePlayer(const std::string& name) override;
    bool AnsagePlayerShown() const override;
    void HideAnsagePlayer() override;

    // The window that shows the pages (MainPages.cpp).
    void SetHelpContext(int context) override { HelpContext = context; }
    void PageGone(TCfgPage& page) override;
    TComponent* DialogOwner() override { return this; }
    bool PointerOnBack() const override { return BackHover != 0; }
    std::uint32_t& DialogResultWord() override { return DialogResult; }
    void FocusTree() override;
    TWinControl* PagePanel() override;
    void SaveCfg() override;
    bool OpenProviderQuery() override;
    void StartExtModuleMeasurement(int kind) override;
    void SetMeasurementOpen(bool open) override { MeasurementOpen = open ? 1 : 0; }
    void CustomerNameTyped(const std::string& name) override;

    // The check dialog's host (MainDatTransfer.cpp).
    Global_Fkt* ConfigurationToCheck() override;
    const TProgramContext& CheckContext() override { return *ctx_; }
    void StorePagesForCheck() override { StoreFrames(""); }
    void TransferDespiteFindings() override { AdvSmoothButtonDatTransClick(nullptr); }
    void ShowCheckHelp() override;
    /// The node selected before the tree was rebuilt, and the heading it stood under.
    std::string treePrevText_;
    int treePrevSection_ = 0;
    std::unique_ptr<TConnectionState> conn_;
    std::unique_ptr<TMainTransferHost> transferHost_;
    std::unique_ptr<TMainEngineHost> engineHost_;
    std::unique_ptr<TMainHelpdeskHost> helpdeskHost_;
    std::unique_ptr<TConvCenterHost> convHost_;
};

/// The program-wide main-window pointer.
extern TMainForm* MainForm;
