#pragma once
// The main window: it owns the configuration record, the program state shared by the
// pages, the service object, the log and the program's one exit routine.
#include "app/AutoHlpDskParams.h"
#include "app/PageRegistry.h"
#include "app/StdMsgFormat.h"
#include "record/CfgRecord.h"
#include "vcl/Form.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Global_Fkt;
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

/// What the program's entry hands to the main form. Tests choose the program folder; the
/// program leaves it empty and the executable's folder is taken.
struct TMainFormStart {
    /// The text after the program name.
    std::string CommandLine;
    /// Folder of the program file in file-system form; empty: rtl::ProgramFolder().
    std::string ProgramFolder;
};

/// The key a key command sends; the key words are held masked.
struct TKeyRecord {
    std::uint16_t Word = 0;
    std::uint16_t KeyNo = 0;
    std::uint32_t Key[5] = {};
};

/// State of an automatic update.
struct TAutoUpdateState {
    std::uint8_t Active = 0;
    std::string FileName;
    std::uint32_t Counter[4] = {};
    std::uint32_t FirmwarePending = 0;
};

/// Per module slot: module type, first line, last line, first port, last port (from 1).
struct TModulRange {
    std::uint32_t Typ = 0;
    std::uint32_t FirstLine = 0;
    std::uint32_t LastLine = 0;
    std::uint32_t FirstPort = 0;
    std::uint32_t LastPort = 0;
};

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* owner, const TMainFormStart& start = {});
    ~TMainForm() override;

    // ---- Program log --------------------------------------------------------------------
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
    /// The program log becomes its backup once it is larger than this.
    std::int64_t LogRollOverSize = 3000000;

    // ---- Activation, texts, message formats ---------------------------------------------
    /// First activation and language switch: settings, then the program-wide texts.
    void FormActivate(TObject* Sender);
    /// Loads the standard message formats and the format symbols.
    void LoadTxtFormate();
    /// The bracketed part of a language text.
    static std::string ExtractBracketText(const std::string& text);
    void MenuBearbeitenSmsFormatClick(TObject* Sender);

    // ---- Exit and the unattended run -----------------------------------------------------
    /// The one way the program ends: the exit button, the exit menu item, closing the main
    /// window, the unattended run, a wrong language file, forbidden special functions.
    void BitBtnBeendenClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void MenuDateiBeendenClick(TObject* Sender);
    void TimerAutoHlpDskTimer(TObject* Sender);
    /// Set by the exit routine when the process is to end; the entry then returns ExitCode.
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
    /// Refills the open page and the line page after the record was replaced.
    void LoadFrames();
    void ShowActiveFrame(bool show);
    void EnableAllFrames(bool enable);
    /// The open page: the first existing one in page order, the line page excepted.
    TCfgPage* OpenPage() const;
    TCfgPage* LinePage() const;
    void FormCanResize(int newWidth, int newHeight);
    void TimerResizeTimer(TObject* Sender);
    void AdjustScrollBars();
    /// Set by a tree change request until it is carried out or refused.
    std::uint32_t TreeChanging = 0;
    std::uint32_t ReqWidth = 0;
    std::uint32_t ReqHeight = 0;
    /// Scroll ranges and scroll bars of the window, as the resize rule sets them.
    int HorzScrollRange = 0;
    int VertScrollRange = 0;
    bool HorzScrollVisible = false;
    bool VertScrollVisible = false;
    TTimer* TimerResize = nullptr;
    /// When set (and CfgImageWriter is not), Save writes through it in place of
    /// Global_Fkt::WriteCfgImage; true when the file was written (page tests).
    std::function<bool()> CfgFileWriter;
    /// Raised by the image writer while it writes; read by the device protocol.
    std::uint8_t BoardCheckFlag = 0;
    std::uint8_t IpWanAktiv = 0;
    /// 1 while the image writer found the LAN interface switched on.
    std::uint8_t LanAktiv = 0;
    void MenuDateiCloseClick(TObject* Sender);
    void MenuDateiSaveClick(TObject* Sender);
    void RestoreCfgSnapshot();
    void EnableCfgMenus(bool cfgOpen);

    // ---- File commands: new, open, save, close, lock (MainFile*.cpp) -----------------------
    /// Binds the file menu items, the main buttons of the file commands and the player
    /// buttons. Calling it again does nothing.
    void BindFileCommands();
    void MenuDateiNeuClick(TObject* Sender);
    void AdvSmoothButtonNeuClick(TObject* Sender);
    void MenuDateiOeffnenClick(TObject* Sender);
    void AdvSmoothButtonOpenClick(TObject* Sender);
    /// Reads a configuration file into the working record: 0 read, 2 not read (the record and
    /// the pages are then as they were before the call).
    int OpenCfg(const std::string& file);
    /// A name of more than 70 characters becomes its first 69 and "~", after a message.
    static std::string ShortenFileName(const std::string& name);
    /// Enable words of the receiving centres of files up to format 0x430.
    void FixOldNslDestinations();
    void UpdateCaption();
    /// DataPath + "History\" + name + "." + extension + ".~" + the next free number; the
    /// History folder is created when missing.
    std::string NextHistoryFileName();
    void AdvSmoothButtonSaveClick(TObject* Sender);
    void AdvSmoothButtonBackClick(TObject* Sender);
    void MenuDateiSperrenClick(TObject* Sender);
    void MenuDateiEntSperrenClick(TObject* Sender);
    void ButtonPlayClick(TObject* Sender);
    void ButtonStoppClick(TObject* Sender);
    /// Whether a configuration name may name a file as it stands: no folder, drive or
    /// wildcard character, no control character, not "." or "..". An empty name passes.
    static bool IsSafeCfgName(const std::string& name);
    /// When set, takes every read of OpenCfg in place of the readers: the reader's class name
    /// ("Dyna_Speicher_Fkt", "DynaSpFktV700", ...), the file, verify only; the format version,
    /// 0 when the file cannot be read (tests, and the older generations until they exist).
    std::function<int(const std::string& reader, const std::string& file, int versionOnly)> CfgFileReader;
    /// When set, takes the write of Save in place of Global_Fkt::WriteCfgImage (tests): caller
    /// code and file name; true when written, with the history copy in service-centre mode.
    std::function<bool(int callerCode, const std::string& fileName)> CfgImageWriter;
    /// WAV to PCM for one announcement (name, direction, sample settings, caller code); the
    /// announcement converter installs it. While it is empty nothing is converted and the
    /// announcement directory measures the PCM files already there.
    std::function<bool(const std::string& name, int toWav, int settings, int callerCode)> VoiceFileConverter;
    /// Set once BindFileCommands has run.
    std::uint8_t FileCommandsBound = 0;
    void HlpDskCommand(int cmd, std::uint8_t a = 0, std::uint8_t b = 0, const std::string& s1 = {},
                       const std::string& s2 = {}, const std::string& s3 = {}, const std::string& s4 = {},
                       const std::string& s5 = {});
    void StartStopDialProgram();
    /// Kind 0 switches output `port` on (off 0) or off; kind 2 sets the device clock from
    /// "hh:mm:ss dd.mm.yyyy". Sent only over a connection that is logged in; other kinds and
    /// no connection send nothing.
    void SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime);
    void FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void MenuHilfeHelpClick(TObject* Sender);

    // ---- Key commands (MainKeyMenus.cpp) --------------------------------------------------
    /// Binds the key menu items to their handlers.
    void BindKeyMenus();
    /// Each obtains a key into the key records (KeyXferState tells why it stopped); with a
    /// Sender it then hands the key action to OnKeyTransferReady.
    void MenuExtraBSIDateiClick(TObject* Sender);
    void MenuExtraAESClick(TObject* Sender);
    void MenuExtraBSIClick(TObject* Sender);
    /// The manual key entry of keyMode 16 (AES) or 17 (160-bit key).
    void KeyTransfer(int keyMode, TObject* Sender);
    void MenuExtraBSICardReaderClick(TObject* Sender);
    void MenuExtraKeyGenClick(TObject* Sender);
    /// Opens the transfer dialog in a key action (12 key file, smart card or 160-bit key; 16
    /// AES key), its send action enabled only when `sendAllowed` (the plausibility check of
    /// the command found no errors); set by the transfer dialog's side.
    std::function<void(int action, bool sendAllowed)> OnKeyTransferReady;

    // ---- Data transfer (MainDatTransfer.cpp) ----------------------------------------------
    /// Binds the data-transfer button and menu item to AdvSmoothButtonDatTransClick.
    void BindDatTransfer();
    /// Stores the open page, runs the plausibility check (DataCheck, created on first use)
    /// and either shows its findings or opens the transfer dialog; Ignore re-enters it with a
    /// null Sender.
    void AdvSmoothButtonDatTransClick(TObject* Sender);
    void MenuBearbeitenDatentransferClick(TObject* Sender);
    /// Opens the transfer dialog: action "1" with sending allowed, "0" after ignored errors;
    /// set by the transfer dialog's side (while unset nothing opens).
    std::function<void(const std::string& action)> OnOpenTransferDialog;

    /// The language file and the settings file of this run.
    std::string LanguageFileName() const;
    std::string SettingsFileName() const;

    // ---- Program state --------------------------------------------------------------------
    std::string MsgAllg[175];
    /// The entry of MsgAllg that the language key names; "**" for a key the table lacks.
    std::string MsgAllgText(std::string_view key) const;
    std::string VdsTelimTypText[100];
    std::string VdsTypText[100];
    std::string TelimTypText[100];
    std::string SiaTypText[500];
    std::uint32_t ModulLineCount[19] = {};
    std::uint32_t ModulPortCount[19] = {};
    std::uint32_t ModulLineCountStd[19] = {};
    std::uint32_t ModulPortCountStd[19] = {};
    std::uint32_t ModulLineCountAlt[19] = {};
    std::uint32_t ModulPortCountAlt[19] = {};
    std::string LineRangeText[32];
    std::uint32_t ModulTreeNode[17] = {};
    std::string GsmProviderText[4];
    std::string ProgramTitle;
    std::string KndUnbekanntText;
    std::string HlpDskCustomerName;
    std::string DeviceSerNo;
    std::string UpgradeCode;
    std::uint8_t CfgModified = 0;
    std::uint8_t StoreError = 0;
    std::uint8_t BackEnabled = 0;
    std::uint32_t DialogResult = 0;
    Global_Fkt* GlobalFkt = nullptr;
    Global_Fkt* StartGlobalFkt = nullptr;
    std::FILE* LogFile = nullptr;
    std::FILE* TermLogFile = nullptr;
    int TraceLevel = 1;
    std::uint32_t AnzSend = 0;
    std::uint8_t DialProgramStarted = 0;
    std::string ProgramPath;
    std::string UserPath;
    std::string BasePath;
    std::string DataPath;
    std::string AnsagePath;
    std::uint8_t FramesReady = 0;
    /// 1 while the mouse pointer is over the Back button: leaving checks stay quiet then.
    std::uint8_t BackHover = 0;
    std::uint8_t ConnectLock = 0;
    std::uint8_t TermTextMode = 0;
    std::uint8_t SoAktiv = 0;
    std::uint8_t ServiceCenterMode = 0;
    std::uint8_t HasIpPath = 0;
    std::uint8_t Restoring = 0;
    int HlpDskChk = 1;
    int DateBuild = 0;
    std::uint8_t AutoStore = 1;
    std::uint8_t SkipSaveChecks = 0;
    std::uint8_t SmartCardLeser = 0;
    std::uint8_t AlarmBox = 0;
    /// The conversion center's read mode: the image reader logs a version refusal instead of showing it.
    std::uint8_t ReadModus = 0;
    /// Set while a configuration received from the device is loaded; a failed load clears it.
    std::uint32_t CfgFromDevice = 0;
    std::uint8_t ActivateDone = 0;
    std::uint8_t NoCheck = 0;
    int AlarmBoxPort = 53240;
    int JEZEinMessButtonAktiv = 0;
    int IsEspa = 0;
    int IsBgAuswahl = 0;
    int IsBgOnly = 0;
    int IsQIJ = 0;
    std::uint8_t HostDialogOpen = 0;
    std::uint8_t WriteDirect = 1;
    std::uint8_t AutoTermOff = 0;
    TKeyRecord KeyRecord;
    /// The 128-bit key a key command sends: u16 key number, sixteen masked key bytes.
    std::uint8_t KeyRecord32[18] = {};
    std::string DevTypText[13];
    std::string TypText[13];
    std::string IpTypText[6];
    std::string LockStateText[2];
    std::string KyzTypText[2];
    std::string TreeNodeKey[51];
    std::string TreeNodeText[51];
    Cfg_Daten_Fkt* ActiveCfgDaten = nullptr;
    std::uint8_t MeasurementOpen = 0;
    std::uint32_t Language = 0;
    std::uint32_t AnsageLanguage = 0;
    std::uint32_t AnsageLangPresent[4] = {};
    /// Set by the helpdesk view while its message window is open; the window clears it.
    std::uint32_t ErrorMsgOpen = 0;
    std::string LangCopyName;
    TAutoUpdateState AutoUpdate;
    std::uint32_t StyleIndex = 0;
    std::uint32_t WinVersion6 = 0;
    std::uint32_t TreeViewHeight = 630;
    TModulRange ModulRange[16];
    std::uint32_t ModulFlags[2] = {};
    std::uint32_t VirtLineEntryIndex[4] = {};
    std::uint32_t KeyXferState[5] = {};
    TStdMsgFormat StdMsgFormat;
    char FmtSymbol[7][5] = {};

    // Settings of the first activation.
    int KZVVisible = 0;
    int KZVGMA = 0;
    int DB_All_Blocken = 0;
    std::uint8_t DelKonfig = 0;
    std::uint8_t Sprachumschaltung = 0;
    std::uint8_t Linienbuendelung = 0;
    int IsSia = 0;
    std::uint8_t Change_ZOQ_Ip_Betriebsart = 0;
    int EspaBer1Min = 0x99, EspaBer1Max = 0x99, EspaBer2Min = 0x99, EspaBer2Max = 0x99, EspaBer3Min = 0x99,
        EspaBer3Max = 0x99;
    int JOQSchwellwert1 = 15, JOQSchwellwert2 = 15, JOQSchwellwert3 = 15;
    int BMASchwellwertA = 12, BMASchwellwertR = 0;
    int BMARuheFkt = 0;

    // Texts of the panel extensions.
    std::string HagerBez;
    std::string DaitemBez;
    std::string ExtPanelBez;

    /// The text after the command line's fields (the application's hint text in the original).
    std::string CmdLineRest;
    std::uint32_t AutoHlpDskStep = 1;
    TAutoHlpDskParams AutoHlpDskParams;

    // Dump-line buffers of the log and their fill counts.
    char DumpLine[96] = {};
    char DumpLineAlt[96] = {};
    int DumpCountAscii = 0;
    int DumpCountHex = 0;
    int DumpCountAlt = 0;

    // Windows of other parts that the main form knows; null while they do not exist.
    TFrame_HlpDsk* HlpDskFrame = nullptr;
    TData_Check* DataCheck = nullptr;
    /// One slot per page class (TPageSlot), null while its page does not exist.
    TCfgPage* PageFrame[kPageSlotCount] = {};
    /// The open line page; record defaults that rewrite lines reload it.
    TCfgPage* LinieFrame = nullptr;

    // ---- The six blocks of the record ----------------------------------------------------
    TCfgData CfgData;
    TCfgKunde CfgKunde{};
    TCfgCopy CfgSnapshot{};
    TCfgCopy CfgHlpDskSave{};

    // ---- Controls of the main window ------------------------------------------------------
    TMainMenu* MainMenu = nullptr;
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
    TPanel* Panelgesperrt = nullptr;
    TPanel* PanelDaten = nullptr;
    TLabel* LabelAktionText = nullptr;
    TProgressBar* ProgressBarAktion = nullptr;
    TGroupBox* PVoiceRec = nullptr;
    TLabel* LabelPlayVoice = nullptr;
    TLabel* LabelAns = nullptr;
    TButton* ButtonPlay = nullptr;
    TButton* ButtonStopp = nullptr;
    TTimer* TimerAutoHlpDsk = nullptr;
    TTimer* TimerCloseHlpDsk = nullptr;

    TMenuItem* MenuDatei = nullptr;
    TMenuItem* MenuDateiNeu = nullptr;
    TMenuItem* MenuDateiOeffnen = nullptr;
    TMenuItem* MenuDateiClose = nullptr;
    TMenuItem* MenuDateiSave = nullptr;
    TMenuItem* MenuDateiEinstellungen = nullptr;
    TMenuItem* MenuDateiBeenden = nullptr;
    TMenuItem* MenuDateiSperren = nullptr;
    TMenuItem* MenuDateiEntSperren = nullptr;
    TMenuItem* MenuDateiExportImport = nullptr;
    TMenuItem* MenuBearbeiten = nullptr;
    TMenuItem* MenuBearbeitenDatentransfer = nullptr;
    TMenuItem* MenuBearbeitenWavPcm = nullptr;
    TMenuItem* MenuBearbeiten1WavPcm = nullptr;
    TMenuItem* MenuBearbeitenCSVLaden = nullptr;
    TMenuItem* MenuBearbeitenSmsFormat = nullptr;
    TMenuItem* MenuExtra = nullptr;
    TMenuItem* MenuExtraSprache = nullptr;
    TMenuItem* MenuExtraReport = nullptr;
    TMenuItem* MenuExtraWAVEdit = nullptr;
    TMenuItem* MenuExtraWAVEdit2 = nullptr;
    TMenuItem* MenuExtraModem = nullptr;
    TMenuItem* MenuExtraRudo = nullptr;
    TMenuItem* MenuExtraErwCfg = nullptr;
    TMenuItem* MenuExtraBSICardReader = nullptr;
    TMenuItem* MenuExtraBSIDatei = nullptr;
    TMenuItem* MenuExtraBSI = nullptr;
    TMenuItem* MenuExtraAES = nullptr;
    TMenuItem* MenuExtraPwdChange = nullptr;
    TMenuItem* MenuExtraUpdate = nullptr;
    TMenuItem* MenuExtraLtgPara = nullptr;
    TMenuItem* MenuExtraKeyGen = nullptr;
    TMenuItem* MenuExtraDevChange = nullptr;
    TMenuItem* MenuServiceCenter = nullptr;
    TMenuItem* MenuServiceCenterHilfeholen = nullptr;
    TMenuItem* MenuServiceCenterStrich = nullptr;
    TMenuItem* MenuServiceCenteraktivieren = nullptr;
    TMenuItem* MenuServiceCenterdeaktivieren = nullptr;
    TMenuItem* MenuServiceCenterAutomUpdate = nullptr;
    TMenuItem* MenuServiceCenterFwholen = nullptr;
    TMenuItem* MenuServiceCenterKonfigholen = nullptr;
    TMenuItem* MenuTools = nullptr;
    TMenuItem* MenuHilfe = nullptr;
    TMenuItem* MenuHilfeInfo = nullptr;
    TMenuItem* MenuHilfeHelp = nullptr;
    TMenuItem* MenuHilfeHndB = nullptr;
    TMenuItem* MenuHilfeFAQ = nullptr;
    TMenuItem* MenuHilfeFehler = nullptr;
    TMenuItem* MenuHilfeHistorie = nullptr;
    TMenuItem* MenuHilfeRCenter = nullptr;
    TMenuItem* MenuHilfeMenuHomePage = nullptr;

private:
    /// The form layout: creates and places every control and menu item.
    void CreateControls();
    /// Steps of the constructor.
    void SettleFolders(const TMainFormStart& start);
    void RefreshLanguageFile();
    bool CheckLanguageFile();
    void ScanAnsagen();
    void PlaceControls();
    /// Halves of the activation.
    bool ReadSettings();
    void ReadTexts();
    void ApplySettingsMenus();
    /// Forgets the controls that went with the main panel.
    void ForgetPanelControls();

    /// Writes a collected dump line; the caller holds the log lock.
    /// Writes a collected dump line and clears the buffer; false when the log could not be
    /// opened. The caller holds the log lock.
    bool WriteDumpLine(char* buffer, int& count, const std::string& header, const char* defaultHeader);
    /// Opens the program log for appending; the caller holds the log lock.
    bool OpenLogFile();
    /// Shows the open failure; called without the log lock (the box runs a nested loop).
    void ReportLogOpenError();
    std::string MaskSecrets(std::string text) const;

    std::recursive_mutex logLock_;
    std::vector<std::string> logSecrets_;
};

/// The program-wide main-window pointer.
extern TMainForm* MainForm;
