#pragma once
// The conversion center's window: the device table "ConvCfg.dbf" in a grid that the operator
// searches, sorts and edits, the customer data scan that adds rows for the configuration
// files without one, and the CSV import and export. It stays on top of the main window, whose
// toolbar it reduces while it exists. It runs connections to the devices of its rows, one at
// a time, on a document of its own per device: the operator's action on one row (receive,
// send, firmware update, or the main window's helpdesk view and terminal on the device), or in
// read mode the receive of every selected row in turn, each row's results written into the
// table.
#include "convcenter/DeviceTable.h"
#include "convcenter/DeviceTableStore.h"
#include "convcenter/RunLedger.h"
#include "rtl/SystemError.h"
#include "ui/cfgimage/DataCheckHost.h"
#include "ui/helpdesk/HlpDskCommand.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/ConnectionWindow.h"
#include "vcl/Form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Cfg_Daten_Fkt;
class Global_Fkt;
class TCfgDocument;
class TConvCenterHost;
class TConvEngineHost;
class TTimer;
class TData_Check;
class TEngineRelay;
class TImageList;
class TListBox;
class TDBGrid;
class TColumn;
class TEdit;
class TButton;
class TLabel;
class TPanel;
class TGroupBox;
class TRichEdit;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
class TAdvSmoothPanel;
class TAdvOfficeCheckBox;
class TAdvOfficeRadioButton;
class TImage;
class TDeviceGridData;
namespace convcenter {
class TCsvImporter;
class TWriteBehind;
}

class TFormConversion_Center : public TForm,
                               public TConnectionWindow,
                               public THlpDskServiceCenter,
                               private TDataCheckHost {
public:
    /// Builds the window, opens (creates, upgrades) the device table and reduces the main
    /// window's toolbar. `programPath` and the host's user folder decide the base folder.
    TFormConversion_Center(TComponent* owner, TConvCenterHost& host);
    ~TFormConversion_Center() override;
    const char* ClassName() const override { return "TFormConversion_Center"; }

    // ---- The table ------------------------------------------------------------------------
    convcenter::TDeviceTable& Table() { return table_; }
    const convcenter::TDeviceTableStore& Store() const { return *store_; }
    /// How the table opened; Refused and WriteFailed leave it read-only.
    convcenter::TTableOpen TableOpenResult() const { return openResult_; }
    /// The record the grid stands on; -1 when there is none.
    int CurrentRecord() const;
    /// Moves the grid to a record; false when the view does not show it.
    bool GotoRecord(int record);
    /// Writes one field of a record as the operator's edit does: the duplicate rule (way and
    /// number, outside read mode, while the main window's pages are ready and the table is not
    /// filtered) refuses with "MsgRecordError"; then the whole table is written. False when
    /// refused or not written; the row keeps its stored text then.
    bool PostField(int record, int field, const std::string& cp1252);
    /// The user's edit of a field: the row keeps its place in the grid until the user leaves
    /// it, then goes where its values sort it.
    bool EditField(int record, int field, const std::string& cp1252);
    /// The edited row goes to its place; the grid stays on the row it stood on. False when no
    /// row was held.
    bool ReleaseEditedRow();
    /// Other rows with the current row's way and number (0: unique).
    int FindDuplicateNumber() const;
    /// Moves to the first row (in the active order) whose fields begin with the non-empty
    /// values; the current row stays when none does.
    void LocateRecord(const std::string& field1, const std::string& field2, const std::string& field3,
                      const std::string& value1, const std::string& value2, const std::string& value3);
    /// The grid and its data set show the table anew (after a change of rows or order).
    void RefreshGrid();

    // ---- Handlers -------------------------------------------------------------------------
    void DBGrid1TitleClick(TColumn* Column);
    void DBGrid1CellClick(TColumn* Column);
    void DBGrid1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void DBGrid1KeyPress(TObject* Sender, char& Key);
    void DBGrid1ColExit(TObject* Sender);
    /// The edit rules of a column (99: the column argument's own index).
    void SetColumnEditMode(TColumn* column, int index);
    /// The way items that fit the device type; the JQTyp of an empty row shows the four dial ways.
    void SetWegMenuItems();
    void WegItemClick(TObject* Sender);
    void Datei1Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void DBNavigatorClick(int button);
    void ButtonDatenScanClick(TObject* Sender);
    void DatenScan();
    void ButtonLoadFileClick(TObject* Sender);
    void ButtonExpFileClick(TObject* Sender);
    /// An import or export is under way (the window hidden, the main window counting lines).
    bool FileWorkRunning() const { return fileWork_; }
    void ButtonDelInfoClick(TObject* Sender);
    /// A new line takes the focus to the box, so that it shows its newest lines.
    void RichEditVerbInfosChange(TObject* Sender);
    /// Places the cover panel below the grid's last row (`extraRows` counts a row being added)
    /// and the read-mode box below the grid.
    void LayoutGrid(int extraRows);
    void ButtonHintergrundClick(TObject* Sender);
    void ButtonBeendenClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);

    /// A line in the connection log of the window.
    void AddInfoLine(const std::string& text) override;

    // ---- The link messages and the connection's state (ConvCenterLink.cpp) ----------------
    void Dispatch(TMessage& message) override;
    void CmGetData(bool server, std::size_t count, const std::uint8_t* bytes);
    void StopTimer();
    /// 0 no device connection, 1 a device connection is active: the grid narrowed to the
    /// row (outside read mode), the controls and the status line.
    void SetState(int sts);
    void OnLinkConnected(bool server);
    void OnLinkError(int reason);
    void OnLinkStatus(std::size_t count, const std::uint8_t* text);
    void CallBackMessage(int way);
    void TimerCfgDataTimer(TObject* Sender);
    void TimerKeepAliveTimer(TObject* Sender);
    void TimerCtrlTimer(TObject* Sender);
    void TimerUserRequestTimer(TObject* Sender);
    void TimerAufbauTimer(TObject* Sender);
    void TimerDisconnetTimer(TObject* Sender);
    void TimerStoppImportTimer(TObject* Sender);
    /// The keep-alive timer of a quiet connection of the window, on or off (command 9; the
    /// front end marks the connection's state).
    void KeepAliveCommand(bool on) override;
    // The command front end on the window's connection (the main window's windows are the
    // ones its commands show and close).
    Cfg_Daten_Fkt* CommandEngine() const override;
    bool TransferActionChosen() const override;
    void HlpDskCommand(int cmd, std::uint8_t a = 0, std::uint8_t b = 0, const std::string& s1 = {},
                       const std::string& s2 = {}, const std::string& s3 = {}, const std::string& s4 = {});
    // The connection window (what the engine host passes on).
    void RestartAnswerTimer() override;
    void RestartServerKeepAlive() override;
    void SetServerKeepAliveInterval(int seconds) override;
    void ServerRegistered() override;
    void ServerDeviceConnected() override;
    void ServerDisconnectReason(int reason) override;

    // ---- The batch run (ConvCenterRun.cpp) -------------------------------------------------
    void ButtonAnwahlClick(TObject* Sender);
    void ButtonTrennenClick(TObject* Sender);
    /// The end of a device connection: the view state reset, the device's link ended.
    void CloseConnection();
    /// The read-mode step over the selected rows: `selIndex` is the next one to take.
    void StartNextDevice(int selIndex);
    /// Sets up the connection to the row's device on the way of WayIdx.
    void StartVerb();
    /// WM_LINK_ABORT: the decision point after every connection.
    void CmAbbruch(int reason);

    // ---- The action after the connect (ConvCenterAction.cpp) --------------------------------
    void StartAktion();
    /// The helpdesk action on the connected device: the view in place of the pages, connected,
    /// and the device's system information asked for (on the server way after its connect).
    void StartHelpdesk(Cfg_Daten_Fkt* engine, bool server);
    bool RunDataCheck();
    bool CheckSendAddresses();
    bool CheckDeviceIdent();
    /// Which modems the provider query asks (255: none) for the device's configuration.
    int GsmQueryKind() const;
    /// Fills the row of the running connection from the device's configuration and, with a
    /// connection up, from the device's login answer (source 1 received, 2 link error).
    void WriteRowResults(const std::string& fileName, int source);

    // ---- Record selection, read mode and the update file (ConvCenterSelect.cpp) -------------
    /// The grid's current row changed: its configuration opens in the main window.
    void DataSource1DataChange();
    /// Opens the current row's configuration in the main window (after the save question);
    /// CurrentFile names the row whose configuration the main window then shows.
    void Open_Cfg();
    /// The action choices of the current row: a row without a customer file is only received.
    void UpdateActionChoices();
    void ChBoxReadModusClick(TObject* Sender);
    void ButtonUpdateClick(TObject* Sender);
    /// Applies the update file named in a row to a document; false when nothing was applied
    /// (no file named, a name that is no plain file name, a file that does not read).
    bool ApplyUpdateFile(TCfgDocument& doc, const std::string& name);
    /// An Update field that names a file (the popup's "None" is three blanks).
    static bool UpdateNamed(const std::string& name);

    // ---- The central server (ConvCenterServer.cpp) -----------------------------------------
    /// Registers with the central server; false (told) when an input is refused.
    bool ButtonKZVConnectClick(TObject* Sender);
    void ButtonKZVDisconnectClick(TObject* Sender);
    void SetKZV_Objkt(bool registered);
    void OnServerDeviceDisconnected();
    void TimerKZVKeepAliveTimer(TObject* Sender);
    void LoadServerAddressList();
    void StoreServerAddress();
    void AuswListeClick(TObject* Sender);
    /// 1 looks the module key of password, address and port up in the user-data file; 0
    /// stores the current entry there.
    void UserDataFile(int mode);
    std::string ServerAddressListFile() const;

    // ---- What the engines and the boxes of an unattended run report -------------------------
    void RelayMessage(TEngineRelay& relay, TMessage& message);
    /// A box that an unattended run did not show: the row's log line and the program log.
    void UnattendedBox(const std::string& text);

    // ---- The batch run's members -----------------------------------------------------------
    Cfg_Daten_Fkt* CfgDaten_ISDN1 = nullptr;
    Cfg_Daten_Fkt* CfgDaten_KZV = nullptr;
    /// 0 none, 1 the row is served directly, 2 through the central server.
    std::uint32_t RemoteWay = 0;
    /// 0 the first way is tried, 1 the second, -1 the row's link is up.
    int WayIdx = 0;
    /// 5 receive, 4 send, 2 firmware update, 6 helpdesk, 3 terminal.
    std::uint32_t VerbAktion = 0;
    bool VerbAufbau = false;
    bool SetStateBusy = false;
    bool BootScanArmed = false;
    bool ReadAttempt = false;
    int ReadErrors = 0;
    /// Rows of the selection skipped for having no number: only when all were, the run says so.
    int NoNumberRows = 0;
    /// The records selected when the read-mode run started, in the grid's order.
    std::vector<int> SelRecords;
    int SelCount = 0;
    int SelIndex = 0;
    int GsmStep = 0;
    int LinkType = 0;
    std::string VerbAdresse;
    std::string FwFile;
    std::string PwdScrambled;
    std::string RudoHost;
    bool PostAbort = false;
    bool KzvManualConnect = false;
    std::uint32_t DisconnectTicks = 0;
    /// The record of the row whose connection runs; -1 while none.
    int RunRecord = -1;
    /// The Dateiname of the record whose configuration was opened last.
    std::string CurrentFile;
    /// Why the running row's attempt failed, for its line in the connection log.
    std::string RowProblem;
    std::string MsgKZVRegOk, MsgKZVAbbruch, MsgKZVDevConn, MsgKVZ_PWD_ERROR;
    /// Set when a dialog reports that it closed.
    std::uint8_t DialogClosed = 0;

    /// The document the connections work on: the configuration of the running row's device.
    TCfgDocument& Device() { return *device_; }
    Global_Fkt& DeviceGf() { return *deviceGf_; }
    TConnectionState& Conn() { return conn_; }
    TConvCenterHost& Host() { return host_; }
    TProgramContext& Context();
    /// The progress of the run as the operator reads it: the row, its step, the rows left.
    std::string ProgressText() const { return progress_; }
    // ---- Members of the window -------------------------------------------------------------
    std::string BasePath;
    std::string RudoAutoStart;
    /// The column whose edit rules were applied last.
    int CurColumn = 0;
    bool InBackground = false;
    /// The read mode of the batch run (its tick box is the batch run's).
    bool ReadMode() const;
    /// The names of the update files offered, at most ten.
    std::vector<std::string> UpdateFiles;
    std::string MsgTxt[20];
    std::string MsgVerbTxt[30];
    std::string KzvDevTrennTxt[10];

    // ---- Controls ------------------------------------------------------------------------
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* DBNavigator = nullptr;
    TButton* NavButton[8] = {};
    TEdit* EditSurch = nullptr;
    TSpeedButton* Image1 = nullptr;
    TAdvOfficeCheckBox* ChBoxReadModus = nullptr;
    TAdvOfficeCheckBox* ChBoxProvAbfrage = nullptr;
    TButton* ButtonDatenScan = nullptr;
    TButton* ButtonUpdate = nullptr;
    TButton* ButtonLoadFile = nullptr;
    TButton* ButtonExpFile = nullptr;
    TGroupBox* GroupBoxAktion = nullptr;
    TAdvOfficeRadioButton* RadioButtonEmpf = nullptr;
    TAdvOfficeRadioButton* RadioButtonHelpdesk = nullptr;
    TAdvOfficeRadioButton* RadioButtonUpdate = nullptr;
    TAdvOfficeRadioButton* RadioButtonSenden = nullptr;
    TAdvOfficeRadioButton* RadioButtonTerminal = nullptr;
    TButton* ButtonAnwahl = nullptr;
    TButton* ButtonTrennen = nullptr;
    TLabel* LabelVerbInfos = nullptr;
    TRichEdit* RichEditVerbInfos = nullptr;
    TButton* ButtonDelInfo = nullptr;
    TLabel* LabelPwd = nullptr;
    TEdit* DBEditPwd = nullptr;
    TLabel* LabelUser = nullptr;
    TEdit* DBEditUser = nullptr;
    TButton* ButtonHintergrund = nullptr;
    TButton* ButtonBeenden = nullptr;
    TLabel* LabelKZVSts = nullptr;
    TImage* ImageLedKzv = nullptr;
    TLabel* LabelKZVPwd = nullptr;
    TEdit* EditKZVPwd = nullptr;
    TLabel* LabelKZVAdr = nullptr;
    TEdit* EditKZVAdr = nullptr;
    TLabel* LabelKZVPort = nullptr;
    TEdit* EditKZVPort = nullptr;
    TLabel* LabelKZVKey = nullptr;
    TEdit* EditKZVKey = nullptr;
    TButton* ButtonKZVConnect = nullptr;
    TButton* ButtonKZVDisconnect = nullptr;
    TPopupMenu* PopupMenuWeg = nullptr;
    TMenuItem* WegItem[5] = {}; ///< GSM1, ISDN1, IP1, PSTN1, KZV1
    TPopupMenu* PopupMenuUpdate = nullptr;
    TMenuItem* None = nullptr;
    TMenuItem* Datei[10] = {}; ///< Datei1 to Datei10
    TLabel* LabelRunState = nullptr;
    TListBox* AuswListe = nullptr;
    TImageList* ImageList = nullptr;
    TTimer* TimerCfgData = nullptr;
    TTimer* TimerKeepAlive = nullptr;
    TTimer* TimerCtrl = nullptr;
    TTimer* TimerUserRequest = nullptr;
    TTimer* TimerDisconnet = nullptr;
    TTimer* TimerStoppImport = nullptr;
    TTimer* TimerAufbau = nullptr;
    TTimer* TimerKZVKeepAlive = nullptr;

private:
    // The plausibility check of a send checks the running row's device document.
    Global_Fkt* ConfigurationToCheck() override;
    const TProgramContext& CheckContext() override;
    void StorePagesForCheck() override;
    void TransferDespiteFindings() override;
    void ShowCheckHelp() override;

    void CreateControls();
    void CreateTimers();
    /// The running row's record; -1 when it is gone.
    int RunRow() const;
    const convcenter::TDeviceRow& RunRowFields() const;
    /// Writes fields of the running row, and the table to disk (behind the run in read mode).
    void StoreRunRow(const convcenter::TDeviceRow& row);
    /// The writer of the files behind the run, made on first use.
    convcenter::TWriteBehind& Writer();
    /// The table's file (tableImage_) to disk behind the run: only its newest state is written.
    void QueueTableWrite();
    /// Whether files go to disk behind the run: during a read-mode run.
    bool WritesBehind() const;
    /// Waits for the files written behind and takes their results; a table that could not be
    /// written is written once more, and when that fails too the window shows what the file
    /// holds again.
    void FinishWrites();
    /// The results of the files written behind so far: a file that could not be written is
    /// told in its row's line and its row counts as not read.
    void CollectWrites();
    /// A fresh document for the next device.
    void NewDevice();
    /// An engine that reports to a relay window of its own.
    Cfg_Daten_Fkt* MakeEngine(bool server, int linkType, const std::string& address,
                              const std::string& fileName, int mode, const std::string& password,
                              const std::string& moduleKey);
    /// The engine leaves the window at once and is deleted after the call it may be in.
    void DeleteEngine(Cfg_Daten_Fkt*& engine);
    /// Runs `work` on the event loop after the current handler, unless the window went.
    void PostToSelf(std::function<void()> work);
    void EndRun();
    /// The end of a row: read or not, the run goes on (read mode) or the operator's row ends.
    void FinishRow(bool read);
    /// The action of the radio buttons for a new connection; false when a check stopped it.
    bool ChooseAction();
    /// The engine mode the radio buttons choose now (0: none).
    std::uint32_t ChosenAction() const;
    bool PrepareSend();
    bool ChooseFirmware();
    void SendProviderRequest(Cfg_Daten_Fkt& engine, std::uint8_t selector, std::uint8_t force);
    static void CopyConfiguration(const TCfgDocument& from, TCfgDocument& to);
    void ServerLinkLost();
    /// The server's link broke while a device was connected through it: the device's session
    /// ends as if the server had said so, then the registration goes with the link.
    void ServerLinkLostWithDevice();
    /// Reads the user-data file's entries; `fileRead` tells whether there was a file with any.
    bool LoadUsrEntries(bool* fileRead = nullptr);
    /// The received configuration into the device document; false (logged) when it does not read.
    bool OpenReceivedCfg();
    /// The received image's file, written behind a read-mode run (the row opens the bytes the
    /// connection state keeps); false when it could not be written at once.
    bool WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image);
    /// Saves the device document under its customer file; false when it could not.
    bool SaveDevice();
    /// The same behind a read-mode run: the image is built now and written behind.
    bool SaveDeviceBehind(const std::string& file);
    /// Before the run's first save of a row replaces its customer file: a file on disk that
    /// differs from `image` is copied into the history under the next free name; false with
    /// the row's problem set when that copy could not be written (the file is then not replaced).
    bool KeepPreviousFile(const std::string& file, const std::vector<std::uint8_t>& image);
    /// Whether the running row's save makes its history copy: once per row and run.
    bool HistoryCopyDue();
    /// The image of the device's configuration as a save writes it; false with the row's
    /// problem set when it cannot be built.
    bool BuildDeviceImage(std::vector<std::uint8_t>& image);
    /// The received-configuration branch and the provider query of CmAbbruch.
    void ReceivedBranch();
    void LostBranch();
    bool StartProviderQuery(int kind);
    void ProviderAnswer(int kind);
    /// After a row in read mode: the next selected row.
    void NextRowAfter(bool read);
    /// The run's end of a row: the device's link ended and the engine gone.
    void EndRowConnection();
    /// Read mode: the row's connection ends and the next row follows (on the server way once
    /// the server reports the device gone).
    void GoOn(bool read);
    /// One line of the run's log for the running row; with `problem` the reason follows.
    void RowLine(const std::string& text, bool problem);
    /// The same for another record's row (a write behind the run ends after its row).
    void RowLineOf(int record, const std::string& text);
    void ShowProgress(const std::string& step);
    /// Outside read mode a message box; in read mode a line of the log and of the window, so
    /// that an unattended run never stops at a box.
    void Notice(const std::string& text);
    std::string VerbText(int slot) const { return MsgVerbTxt[slot]; }
    void LoadTexts();
    /// The import and export go a number of lines at a time, so that the main window's panel
    /// shows the count while the window is hidden; the table changes once, at the end.
    void ImportSteps(const std::shared_ptr<convcenter::TCsvImporter>& importer);
    void ExportSteps(const std::shared_ptr<std::string>& text, int from);
    void BeginFileWork(const std::string& text);
    void ShowFileProgress(int lines);
    void EndFileWork();
    void ListUpdateFiles();
    void OpenTable();
    void SetupGridColumns();
    void SetTabOrder();
    /// Writes the table; tells the operator when it could not.
    bool SaveTable();
    /// The window's text of section "FormConversionCenter".
    std::string Text(const char* key) const;
    /// The language file's texts are code page 1252 in the table and UTF-8 on the controls.
    bool Confirm(const std::string& text);
    void Tell(const std::string& text);
    /// The language file's lookup for what a system error number means.
    rtl::TextOf SystemTexts() const;
    /// The export file could not be read or written: which, and why (the system error number, 0 for none).
    void ExportFailed(const std::string& path, int error);
    void WriteLog(const std::string& text, bool onlyTrace);

    TConvCenterHost& host_;
    convcenter::TDeviceTable table_;
    std::unique_ptr<convcenter::TDeviceTableStore> store_;
    convcenter::TTableOpen openResult_ = convcenter::TTableOpen::Opened;
    std::unique_ptr<TDeviceGridData> gridData_;
    std::unique_ptr<TCfgDocument> device_;
    std::unique_ptr<Global_Fkt> deviceGf_;
    TConnectionState conn_;
    std::unique_ptr<TConvEngineHost> engineHost_;
    TData_Check* dataCheck_ = nullptr;
    std::string progress_;
    bool stepShown_ = false; // progress_ names a row's step, not a run's summary
    /// Set while the window goes: nothing may start.
    bool closing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<TEngineRelay>> relays_;
    struct TRetired {
        std::unique_ptr<Cfg_Daten_Fkt> Engine;
        std::unique_ptr<TEngineRelay> Relay;
    };
    std::vector<TRetired> retired_;
    bool sendPrepared_ = false;
    bool fileWork_ = false;
    /// Set from the disconnect button until the engines are gone.
    bool disconnecting_ = false;
    bool sendResultPending_ = false;
    std::string pathNames_[2];
    std::array<std::string, 10> usrEntries_;
    bool usrEntriesRead_ = false;
    /// Rows whose files failed behind the run, counted once each as not read.
    std::vector<int> failedBehind_;
    bool tableBehindFailed_ = false;
    bool indexBehindFailed_ = false;
    /// The table's file as it was queued last, and the table's change count it was made at:
    /// a run's next row patches its own record instead of encoding every row again.
    std::string tableImage_;
    std::uint64_t tableImageChanges_ = 0;
    /// The results and history copies of the run's rows, so that none is taken twice.
    convcenter::TRunLedger ledger_;
    /// The history copies handed to the writer during the run.
    std::vector<std::string> historyBehind_;
    /// Last member: it waits for its writes before anything it reports to goes.
    std::unique_ptr<convcenter::TWriteBehind> writer_;
    friend class TConvEngineHost;
};
