#pragma once
// The transfer dialog: the user picks a way (serial, USB, dial-up, TCP, central server) and an
// action (send, receive, update, terminal, helpdesk, keys, history, delete), fills in what the
// way needs and starts one connection, which the protocol engine runs. The dialog is the
// engine's owner window: it takes the link messages, lends the engine three timers, supervises
// the connection with its own and deletes the engine after the end from a short timer. It works
// on the document it is handed and reaches its owner only through its TTransferHost.
#include "ui/transfer/ConnectionWindow.h"
#include "ui/transfer/TransferHost.h"
#include "vcl/Form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class Cfg_Daten_Fkt;
class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;
class TMaskEdit;
class TPanel;
class TRadioButton;
class TRichEdit;
class TTimer;
struct TTransferAction;
enum class TActionFor;

class TFormDatTransfer : public TForm, public TConnectionWindow {
public:
    /// `startMode` as decimal text: 0 general start with sending locked, 6 helpdesk, 12 and 16
    /// key transfer, 19 provider query, 28 and 29 module measurement, else a general start.
    /// `args` names the document, context, service object, connection state and host; all
    /// of them outlive the dialog. The dialog becomes the state's connection window.
    TFormDatTransfer(TComponent* owner, const TTransferArgs& args, const std::string& startMode);
    /// Ends a running connection and tells the host (TTransferHost::DialogGone).
    ~TFormDatTransfer() override;
    const char* ClassName() const override { return "TFormDatTransfer"; }

    /// The message map: the link messages go to their handlers.
    void Dispatch(TMessage& message) override;

    /// Greys the send action for a configuration the plausibility check found errors in, and
    /// says so in the connection box.
    void LockSendForCheckErrors();

    /// A connection was handed to an engine and has not been taken down.
    bool ConnectionRunning() const { return CfgClass != nullptr || CfgClassActive != 0; }

    // ---- The connection window (what the engine host passes on) ------------------------------
    /// One line in the connection log view.
    void AddInfoLine(const std::string& text) override;
    void RestartAnswerTimer() override;
    void RestartServerKeepAlive() override;
    void SetServerKeepAliveInterval(int seconds) override;
    void ServerRegistered() override;
    void ServerDeviceConnected() override;
    void ServerDisconnectReason(int reason) override;

    // ---- Start (DatTransferStart.cpp) --------------------------------------------------------
    void ButtonDatTransOKClick(TObject* Sender);
    /// The dialog waits for the user's Start on the way chosen in it: what the start clears
    /// first (an engine left from the session that ended) goes now.
    void AwaitStart();
    /// The connection the selected action asks for (DatTransferAction.cpp); false when it
    /// stopped: its message was shown, a choice was cancelled or a key routine refused.
    bool ChooseAction(TActionFor caller, TTransferAction& action);

    // ---- Link events and the end of a connection (DatTransferEvents.cpp) ------------------
    void CmGetData(std::size_t count, const std::uint8_t* bytes, bool inner);
    void CmConnected();
    void CmLinkError(int reason);
    void CmAbbruchDat(int reason);
    void CallBackMessage();
    void CmCfgReceived();
    /// Bytes of the external software the TCP link took: forwarded to the central server as
    /// data while a central-server connection runs, else dropped.
    void CmExtSwData(std::size_t count, const std::uint8_t* bytes);
    void ResetAfterSession(int reason);
    /// After a session that wanted the login, the kept user name stands selected in its field,
    /// so what the user types replaces it.
    void FocusKeptUser();
    /// Shown again (or still shown behind other windows): in front, with the keys, at the
    /// field the next connection wants first.
    void ShowInFront();
    /// The end of the configuration read that opens a helpdesk session.
    void ContinueHelpdeskSession();
    /// The dialog's action choice shown again (a helpdesk session's view is not shown).
    void ShowActionChoice();
    void AbortSession(int mode);
    void StopConnTimers();
    void DestroyClassTimer(TObject* Sender);
    void ButtonVerbTrennenClick(TObject* Sender);
    void ButtonDatTransAbbClick(TObject* Sender);
    void ButtonBackgroundClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    /// After a provider query: the provider list goes to the open GSM or UMTS path page and
    /// the dialog closes.
    void ButtonDatUebernClick(TObject* Sender);

    // ---- Supervision timers (DatTransferTimers.cpp) ----------------------------------------
    void TimerCfgDataTimer(TObject* Sender);
    void TimerCtrlTimer(TObject* Sender);
    void TimerUserRequestTimer(TObject* Sender);
    void TimerKeepAliveTimer(TObject* Sender);
    void TimerConnectTimer(TObject* Sender);

    // ---- Central-server way (DatTransferServer.cpp) ----------------------------------------
    /// The device controls after the registration (true) or without one.
    void ShowServerState(bool registered);
    /// The dialog's connected look (the way panel gives place to the way and state text).
    void ShowConnectState(bool connected);
    void ButtonDevConnectClick(TObject* Sender);
    void ButtonDevDisconnectClick(TObject* Sender);
    void OnServerDeviceConnected();
    void OnServerDeviceDisconnected();
    void EditKZV_IDChange(TObject* Sender);
    void TimerKZVKeepAliveTimer(TObject* Sender);
    /// What the main window's server callbacks show here, then the handlers above.
    /// The forwarding action: the device password is not asked while it is checked.
    void RadioButtonKZVGMAClick(TObject* Sender);
    TLabel* LabelKZVInfo = nullptr;

    // ---- Layout per way and action, filters (DatTransferLayout.cpp) -----------------------
    void UpdateWegControls();
    void SetWayTexts();
    void SelectStoredWeg();
    /// 1 reads [System] Dat_Bearbeiter into EditUser; 0 stores a non-empty EditUser there.
    void ExchangeEditorName(int dir);
    void EditRufNrKeyPress(TObject* Sender, char& Key);
    void EditDigitsKeyPress(TObject* Sender, char& Key);
    void EditKeyKeyPress(TObject* Sender, char& Key);
    /// The password field takes every key but ";".
    void EditPasswKeyPress(TObject* Sender, char& Key);
    /// The stay-in-front box: the form style, and [System] DatTransVordergrund for the next
    /// dialog.
    void CheckBox1Click(TObject* Sender);
    void EditIp5Change(TObject* Sender);
    void EditKeyChange(TObject* Sender);
    void CoboBoxHistChange(TObject* Sender);

    // ---- Call-number and address history (DatTransferHistory.cpp) -------------------------
    /// Fills AuswListe for the checked way and takes an entry into the number and port fields.
    void LoadNumberHistory();
    /// The number or address of the connection being started goes first into its way's list.
    void StoreNumberHistory();
    /// The selected list entry into the fields (Sender null: called by the program).
    void AuswListeClick(TObject* Sender);
    void EditRufNrClick(TObject* Sender);
    /// A double click in the address or port field closes the history list.
    void EditRufNrDblClick(TObject* Sender);
    /// The history files of the dial-up ways and of the TCP and central-server ways.
    std::string DialHistoryFile() const;
    std::string TcpHistoryFile() const;

    // ---- Serial port choice and port names (DatTransferPorts.cpp) -------------------------
    /// Every entry of ComboBoxSerielle with the user's name for its port; then entry selIndex.
    void ShowComPortNames(int selIndex);
    /// The chosen port's name (never its bracketed name) into [COM] ComPort.
    void ComboBoxSerielleChange(TObject* Sender);
    /// Edits the chosen port's name through the settings-key editor, then shows it.
    void ButtonEditIniClick(TObject* Sender);
    /// The ports of [COM] ComAnz and Com<n> the system list lacks, and [COM] ComPort selected.
    void AddConfiguredPorts();

    // ---- Automatic update (DatTransferAutoUpdate.cpp) ---------------------------------------
    /// One tick of the update's step machine: the common part, then the current step.
    void TimerAutoUpdateTimer(TObject* Sender);
    /// The firmware file for the device into the main window's update file; the next step.
    void ChooseFirmwareFile();
    /// The configuration kept at step 1 back into the working record and the image file.
    void RestoreCustomerCfg();
    /// Starts the automatic update at step 3 (firmware first), 2 (the customer's
    /// configuration first) or 1 (the device's configuration first).
    void BeginAutoUpdate(bool openCustomer);
    /// 0 waiting, 1 fetch, 2 customer's configuration back, 3 firmware, 4 send, 5 and 8
    /// ready, 6 error, 7 aborted by the user.
    std::uint32_t AutoUpdateStep = 0;
    std::string TxtUpdateStep[3];
    std::string TxtAutoUpdate;

    // ---- The address and user-data file (DatTransferUsrFile.cpp) ----------------------------
    /// 1 looks the module key of password, address and port up in the address file; 0 stores
    /// the current combination there (on the central-server way with a key) and rewrites it.
    void ReadWriteUsrFile(int read);
    /// The central-server device id: emptied while a start is possible on that way, else the
    /// first id of the configuration's central-server destinations, then the one last typed.
    void PresetServerDeviceId();
    /// Leaving the address or port field on the central-server way looks the key up.
    void UsrFileFieldExit(TObject* Sender);
    /// The entries of the address file as the last read found them.
    std::array<std::string, 10> UsrEntry;
    /// The text the user last typed into EditKZV_ID.
    std::string LastTypedKZVId;

    // ---- State ------------------------------------------------------------------------------
    std::string TxtAbortUser, TxtDisconnect, TxtNoAktion, TxtPwdCheckError, TxtKeyCodeError;
    std::uint32_t HistTypCode[12] = {};
    std::string MsgTxt[30];
    Cfg_Daten_Fkt* CfgClass = nullptr;
    std::uint8_t CfgClassActive = 0;
    std::string RudoAutoStart;
    std::uint8_t ResetDone = 0;
    /// The end of the session put the keys into the user name field for the next login, which
    /// showed this name.
    bool LoginOffered = false;
    std::string OfferedUser;
    std::int32_t StartMode = 0;
    std::uint32_t ClosingByButton = 0;
    std::int32_t RudoPausePSTN = 2000;
    std::uint8_t SendLocked = 0;
    std::uint8_t AbortTextShown = 0;

    // ---- Controls ---------------------------------------------------------------------------
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TPanel* PanelWay = nullptr;
    TGroupBox* GroupBoxWeg = nullptr;
    TRadioButton* RadioButtonSeriell = nullptr;
    TRadioButton* RadioButtonUSB = nullptr;
    TRadioButton* RadioButtonISDNISDN = nullptr;
    TRadioButton* RadioButtonISDNGSM = nullptr;
    TRadioButton* RadioButtonModPSTN = nullptr;
    TRadioButton* RadioButtonModGSM = nullptr;
    TRadioButton* RadioButtonTCP = nullptr;
    TRadioButton* RadioButtonKZV = nullptr;
    TComboBox* ComboBoxSerielle = nullptr;
    TButton* ButtonEditIni = nullptr;
    TLabel* LabelRufNr = nullptr;
    TMaskEdit* EditRufNr = nullptr;
    /// The history of the number field, shown under it.
    TListBox* AuswListe = nullptr;
    TLabel* LabelPort = nullptr;
    TEdit* EditIp5 = nullptr;
    TLabel* LabelUser = nullptr;
    TEdit* EditUser = nullptr;
    TLabel* LabelPassw = nullptr;
    TEdit* EditPassw = nullptr;
    TLabel* LabelKey = nullptr;
    TEdit* EditKey = nullptr;
    TLabel* LabelDev_ID = nullptr;
    TEdit* EditKZV_ID = nullptr;
    TLabel* LabelDevPwd = nullptr;
    TEdit* EditDevPwd = nullptr;

    TGroupBox* GroupBoxAktion = nullptr;
    TRadioButton* RadioButtonTerminal = nullptr;
    TRadioButton* RadioButtonSenden = nullptr;
    TRadioButton* RadioButtonEmpf = nullptr;
    TRadioButton* RadioButtonEmpfoAns = nullptr;
    TRadioButton* RadioButtonUpdate = nullptr;
    TRadioButton* RadioButtonHlpDsk = nullptr;
    TRadioButton* RadioButtonBSIKey = nullptr;
    TRadioButton* RadioButtonBSIScKey = nullptr;
    TRadioButton* RadioButtonCHIASMUSKey = nullptr;
    TRadioButton* RadioButtonAESKey = nullptr;
    TRadioButton* RadioButtonHistory = nullptr;
    TRadioButton* RadioButtonCfgDel = nullptr;
    TRadioButton* RadioButtonKZVGMA = nullptr;
    TComboBox* CoBoxBgTerm = nullptr;
    TComboBox* CoBoxBgUpDate = nullptr;
    TComboBox* CoboBoxHist = nullptr;
    TLabel* LabelHistAnz = nullptr;
    TEdit* EditHistAnz = nullptr;
    TEdit* EditOK = nullptr;
    TLabel* LAllgAktionTxt = nullptr;

    TLabel* LabelVerbInfos = nullptr;
    TRichEdit* RichEditVerbInfos = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TButton* ButtonDatTransOK = nullptr;
    TButton* ButtonDatTransAbb = nullptr;
    TButton* ButtonDatUebern = nullptr;
    TButton* ButtonVerbTrennen = nullptr;
    TButton* ButtonDevConnect = nullptr;
    TButton* ButtonDevDisconnect = nullptr;
    TButton* ButtonBackground = nullptr;

    TTimer* TimerCfgData = nullptr;
    TTimer* TimerKeepAlive = nullptr;
    TTimer* TimerCtrl = nullptr;
    TTimer* TimerUserRequest = nullptr;
    TTimer* DestroyClass = nullptr;
    TTimer* TimerConnect = nullptr;
    TTimer* TimerKZVKeepAlive = nullptr;
    TTimer* TimerAutoUpdate = nullptr;

    /// The way radio buttons in the order the last used way is looked up.
    TRadioButton* Ways[8] = {};
    /// The twelve action buttons the layout keeps consistent.
    TRadioButton* Actions[12] = {};

    /// What the dialog was handed.
    TCfgDocument& Doc() const { return *args_.Doc; }
    TProgramContext& Ctx() const { return *args_.Ctx; }
    TConnectionState& Conn() const { return *args_.Conn; }
    TTransferHost& Host() const { return *args_.Host; }

private:
    TTransferArgs args_;
    void CreateControls();
    /// A received configuration that is not opened: the result word cleared and "Konfig.bin"
    /// kept as "Konfig.bak", so that no later connection opens it as its own.
    void DropReceivedCfg();
    /// The whole image of this receive is stored and only the device's word on the end is
    /// missing: it is opened, with that said, rather than dropped.
    bool UnconfirmedReceive() const;
    /// serverStays: only the device behind the central server went, its registration stays.
    void OpenUnconfirmedReceive(bool serverStays);
    /// Trace level 9 writes the dialog's routine traces.
    void Trace(const std::string& text) const;
    /// A central-server text of the dialog's section.
    std::string ServerText(const char* key) const;
    /// The user field into the header's user (20 characters and its zero, whatever was typed).
    void TakeUserName();
    void BindServerControls();
    /// The box for a reason out of range was shown.
    bool unknownReasonShown_ = false;
    void ReadTexts();
    void ReadSettings();
    /// The engine is deleted and the dialog forgets it; a configuration it received is dropped
    /// unless the caller opens it next (keepReceived).
    void DeleteEngine(bool keepReceived = false);
    /// After a received configuration was opened: sending is offered again where it may be.
    void EnableSendAfterReceive();
    /// The dialog's idle state after a start that ended early.
    void ShowIdle();
    bool SerialWay() const;
    bool UsbWay() const;
    bool TcpWay() const;
    bool ServerWay() const;
    bool DialWay() const;
    /// Bytes of this call went to the terminal output (CmGetData).
    bool termWritten_ = false;
    /// UsrEntry holds the file's entries (a read found them or there was no file).
    bool usrEntryRead_ = false;
    /// A damaged address file was told once; it is not told again for every field left.
    bool usrProblemShown_ = false;
    /// The address file's entries into UsrEntry; false, told once, when it cannot be read.
    bool LoadUsrEntries();
};
