// The engine object: construction, the link object of its link type, the language texts,
// the owner messages that end a connection and the small services the handlers share.
#include "link/Cfgdatenfkt.h"

#include "crypto/Kzvaesfkt.h"
#include "crypto/SecureWipe.h"
#include "link/CommandCatalogue.h"
#include "link/Formrudoport.h"
#include "link/Formtcpport.h"
#include "link/Formusb.h"
#include "link/Seriellport.h"
#include "link/ServerMessage.h"
#include "rtl/Clock.h"
#include "rtl/Dialogs.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"

#include <utility>

namespace {

// The order is the index into Texts, so a key must keep its place. The assertion below catches a
// missing or extra entry but not two that were swapped.
constexpr const char* kTextKeys[] = {"MsgKeineKonfig",
                                     "MsgNackError",
                                     "MsgKonfBinError",
                                     "MsgKonfigOK",
                                     "MsgKonfKomplett",
                                     "MsgKonfGesendet",
                                     "MsgPrgUpGesendet",
                                     "MsgPruefeVoiceSp",
                                     "MsgPrgUpStart",
                                     "MsgKonfStart",
                                     "MsgKonfError",
                                     "MsgVoiceUpStart",
                                     "MsgVoiceGesendet",
                                     "MsgDeviceError",
                                     "MsgBgTypError",
                                     "MsgVoiceDownStart",
                                     "MsgAnsSpError",
                                     "MsgHelpDskError",
                                     "MsgVersion",
                                     "MsgKeyTest",
                                     "MsgKeyOk",
                                     "MsgKeyLoad",
                                     "MsgKeyStore",
                                     "MsgKeyNotStore",
                                     "MsgKeyNotPossible",
                                     "MsgKeyNotPossibleLoad",
                                     "MsgKeyUnknown",
                                     "MsgKeyWrong",
                                     "MsgCallback",
                                     "MsgCallBackIdentError",
                                     "MsgBSI_Yuq_Error",
                                     "MsgLWMinVers",
                                     "MsgVoOverGSMError",
                                     "MsgErwBgError",
                                     "MsgABIError",
                                     "MsgOnlyOneContr",
                                     "MsgLwCfgError",
                                     "MsgLoadProv",
                                     "MsgProvLoaded",
                                     "MsgKndTypError",
                                     "MsgNoCfg",
                                     "MsgProvNotLoaded",
                                     "MsgStructError",
                                     "MsgPrjktTypError",
                                     "MsgOnlyBootKernel",
                                     "MsgAbortUser",
                                     "VersSysMin",
                                     "MsgKey_Yuq_Error",
                                     "MsgHlpDskRemote",
                                     "MsgNoAZN",
                                     "MsgNoTandrix",
                                     "MsgNoKeySend",
                                     "MsgNoGSMDevice",
                                     "MsgSerienNo",
                                     "MsgKeineCfg",
                                     "MsgJQLVoOverGSMError",
                                     "MsgNotAllFunction",
                                     "MsgJQL_Lan1_Error",
                                     "MsgJQL_Lan2_Error",
                                     "MsgJQLNoABI",
                                     "MsgHAQVoOverGSMError",
                                     "MsgGSMModulError",
                                     "MsgYUF1Error",
                                     "MsgYUF2Error",
                                     "MsgKZVKennError",
                                     "MsgKZVVersionError",
                                     "MsgJEZVersionChange",
                                     "MsgJEZ_LW_Error",
                                     "MsgBgFRAMError",
                                     "MsgJQW_IDSN_Error",
                                     "MsgJQW_PSTN_Error",
                                     "MsgJQW_GSM_Error",
                                     "MsgJQW_Error",
                                     "MsgJIZ_LW_Error",
                                     "MsgJQWNoX1",
                                     "MsgJQWNoX2",
                                     "MsgJEQ_LW_Error",
                                     "MsgJUQ_LW_Error",
                                     "MsgJEQaufJEQEm",
                                     "MsgJEQEmaufJEQ",
                                     "MsgCFGDelete",
                                     "MsgErstAuslDel",
                                     "MsgUpdateStarten",
                                     "MsgUpdateStep1",
                                     "MsgUpdateStep2",
                                     "MsgUpdateStep3",
                                     "MsgUpdateNotwendig",
                                     "MsgWerksEinstellung",
                                     "MsgApplError",
                                     "MsgKeinVerbZOQ"};
static_assert(std::size(kTextKeys) == Cfg_Daten_Fkt::kTextCount);

// Indexed in the same way as kTextKeys, through PwdTexts; the constructor already reads the entry
// MsgUnb from it.
constexpr const char* kPwdKeys[] = {"MsgUnb",         "MsgPwd",        "MsgHlpDskCheck", "MsgHlpDskSInfo",
                                    "MsgHlpDskPwd",   "MsgKey",        "MsgAbbruch",     "MsgDelWarteSchl",
                                    "MsgWartungPwd",  "MsgRenServPwd", "MsgResetPwd",    "MsgHlpDskWart",
                                    "MsgInbetriebPwd"};
static_assert(std::size(kPwdKeys) == Cfg_Daten_Fkt::kPwdTextCount);

// The constructor copies as many entries as this table has, so KernelTexts must hold at least that
// many.
constexpr const char* kKernelKeys[] = {
    "KE_LW_UPDATE_OK",         "KE_LW_OLD_SW",     "KE_LW_ABORT",       "KE_LW_BLOCK_LEN_ERROR",
    "KE_LW_QEV_HDR_LEN_ERROR", "KE_LW_NO_QEV_HDR", "KE_LW_WRONG_VERS2", "KE_LW_LENGTH_ERROR",
    "KE_LW_HDR_ERROR",         "KE_LW_IS_ERROR",   "KE_LW_CRC_ERROR",   "KE_LW_ERROR",
    "KE_LW_TIMEOUT",           "KE_LW_TO_BIG",     "KE_LW_BLOCK_NAK"};

// The values are milliseconds: 18 seconds for types 0 and 4, two minutes for type 1, and 6 seconds
// for the others.
unsigned CfgDataInterval(int linkType) {
    switch (linkType) {
    case 0:
    case 4:
        return 18000;
    case 1:
        return 120000;
    default:
        return 6000;
    }
}

} // namespace

// Loads all texts, stores the parameters, announces the connection and only then creates the link,
// because CreateLink reads LinkType, ModuleKey, OwnerWnd and the timers from the fields. The
// decoder receives a reference to an engine that is not finished yet, so its constructor must not
// rely on fields set in this body.
Cfg_Daten_Fkt::Cfg_Daten_Fkt(TButton* startButton, HWND ownerWnd, int linkType, std::string address,
                             std::string fileName, int connMode, std::string password, TTimer* timerCfgData,
                             TTimer* timerCtrl, TTimer* timerUserRequest, int boardIndex,
                             std::string moduleKey, std::string serverId, devlink::EngineHost& host)
    : host_(host), decoder_(*this) {
    // The texts are copied once here. A language change during the connection does not reach this
    // engine.
    for (int i = 0; i < kTextCount; ++i)
        Texts[i] = host_.Text(devlink::kTextSection, kTextKeys[i]);
    for (std::size_t i = 0; i < std::size(devlink::kBoardTextKeys); ++i)
        BoardNames[i] = host_.Text("Baugruppe", devlink::kBoardTextKeys[i]);
    for (std::size_t i = 0; i < std::size(kKernelKeys); ++i)
        KernelTexts[i] = host_.Text("MsgKernel", kKernelKeys[i]);
    KernelTxt1 = host_.Text("MsgKernel", "KE_LW_TXT1");
    KernelTxt2 = host_.Text("MsgKernel", "KE_LW_TXT2");
    for (int i = 0; i < kPwdTextCount; ++i)
        PwdTexts[i] = host_.Text(devlink::kTextSection, kPwdKeys[i]);
    for (int i = 0; i < 6; ++i)
        StatTexts[i] = host_.Text("HlpDsk", "Stat" + std::to_string(i));

    StartButton = startButton;
    OwnerWnd = ownerWnd;
    ConnMode = static_cast<std::uint32_t>(connMode);
    LinkType = static_cast<std::uint32_t>(linkType);
    FileName = std::move(fileName);
    TimerCfgData = timerCfgData;
    TimerCtrl = timerCtrl;
    TimerUserRequest = timerUserRequest;
    Password = std::move(password);
    BoardIndex = boardIndex;
    ModuleKey = std::move(moduleKey);
    ServerId = std::move(serverId);
    // Has to follow the loop that fills PwdTexts, or the default error text would be empty.
    LastErrText = PwdTexts[MsgUnb];

    // Cleared first because CreateLink sets it again for link types 2 and 4. The other way round,
    // the flag would be lost.
    host_.SetHelpdeskLocalLink(false);
    if (devlink::AnnouncementTables* tables = host_.Announcements()) tables->ClearDevice();

    // The host must know which engine is meant before the owner window handles the message, since
    // the message carries no reference to it.
    SetCurConn();
    static const char kStatus[] = "Verbindungsaufbau......";
    // The length is passed without the terminating zero, here 23 for an array of 24. SendMessage
    // returns only after the window has handled the text.
    rtl::SendMessage(OwnerWnd, WM_LINK_STATUS, sizeof kStatus - 1, reinterpret_cast<LPARAM>(kStatus));

    CreateLink(address);
    InitServerCipher();
    // CreateLink has set the interval by now for the link types it knows. Type 5 does not get this
    // timer started here.
    if (LinkType != 5) StartTimer(TimerCfgData);
}

// Silences the engine first, then takes down the link and releases what is left. The ports are
// owned here and deleted; the timers are only stopped, because they were passed in.
Cfg_Daten_Fkt::~Cfg_Daten_Fkt() {
    host_.WriteLog("Cfg_Daten_Fkt schließen Handel:" + std::to_string(LinkType));
    // Cleared together with the timers before any port goes, so that nothing waits for an answer
    // while the link is being taken down.
    ExpectedAnswer = 0;
    KeepAliveState = 0;
    StopTimer(TimerCfgData);
    StopTimer(TimerCtrl);
    if (SerialPort) {
        SerialPort->Close();
        delete SerialPort;
        SerialPort = nullptr;
    }
    if (RudoPort) {
        // A call that stands, or is being placed, is hung up even when the engine never took
        // the link as up: a line left open costs the customer.
        if (Connected)
            Disconnect();
        else if (RudoPort->CallActive())
            HangUp();
        delete RudoPort;
        RudoPort = nullptr;
    }
    if (UsbPort) {
        // Runs before the delete because the disconnect still needs the port object. Unlike the
        // dial-up branch, it does not ask whether the link was up.
        Disconnect();
        delete UsbPort;
        UsbPort = nullptr;
    }
    if (TcpPort) {
        delete TcpPort;
        TcpPort = nullptr;
        host_.WriteLog("TCP Port (Klasse) löschen");
    }
    // The test is needed, as fclose must not be given a null pointer.
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    ServerCipher.reset();
    // Overwritten explicitly because freeing the object would leave the bytes in memory.
    crypto::SecureWipe(Challenge, sizeof Challenge);
}

// Sets the timers and flags for the link type and creates at most one port object. An unknown type
// ends with a message and leaves linkMade_ untouched.
void Cfg_Daten_Fkt::CreateLink(const std::string& address) {
    external_ = host_.ExternalLinkFor(static_cast<int>(LinkType));
    if (LinkType > 5) {
        rtl::ShowMessage(host_.Text(devlink::kTextSection, "MsgNoWay"));
        return;
    }
    SetInterval(TimerCfgData, CfgDataInterval(static_cast<int>(LinkType)));
    // The same two minutes as CfgDataInterval gives for type 1, and as the callback timer of the
    // port gets further down.
    if (LinkType == 1) SetInterval(TimerUserRequest, 120000);
    if (LinkType == 2 || LinkType == 4) host_.SetHelpdeskLocalLink(true);
    linkMade_ = true;
    // When the host supplies the link, no port is created. Intervals, the helpdesk flag and
    // linkMade_ are already set, so they apply to such a link too.
    if (external_) return;
    switch (LinkType) {
    case 2:
        SerialPort = new SeriellPort(OwnerWnd, address, false, host_);
        break;
    case 3:
    case 5:
        TcpPort = new TFormTCPPort(this, address, ModuleKey, OwnerWnd, host_);
        // Types 3 and 5 share the TCP class and differ in this switch. It is set after the port's
        // constructor has returned, so that constructor cannot depend on it.
        TcpPort->ServerFraming = LinkType == 5;
        break;
    case 4:
        UsbPort = new TFormUSB(OwnerWnd, address, host_);
        break;
    case 0:
    case 1:
        RudoPort = new TFormRudoPort(this, TFormRudoPort::kDataPort, address, OwnerWnd, host_);
        if (LinkType == 1) RudoPort->TimerCallBack.SetInterval(120000);
        break;
    default:
        break;
    }
}

void Cfg_Daten_Fkt::Feed(std::span<const std::uint8_t> bytes) {
    decoder_.Feed(bytes);
}

bool Cfg_Daten_Fkt::ReceiveByte(std::uint8_t b) {
    return decoder_.ReceiveByte(b);
}

void Cfg_Daten_Fkt::Log(const std::string& line) {
    host_.WriteLog(line);
}

// ---- Common exits --------------------------------------------------------------------------

void Cfg_Daten_Fkt::SetCurConn() {
    host_.SetCurConn(this);
}

// Naming the current connection comes first here and in the two methods below, because the message
// itself carries only the reason.
void Cfg_Daten_Fkt::ReportError(WPARAM reason) {
    SetCurConn();
    rtl::SendMessage(OwnerWnd, WM_LINK_ERROR, reason, 0);
}

// Sent, not posted: the owner has dealt with the abort by the time this returns.
void Cfg_Daten_Fkt::EndConnection(WPARAM reason) {
    SetCurConn();
    rtl::SendMessage(OwnerWnd, WM_LINK_ABORT, reason, 0);
}

// Posted, so the caller goes on running and the owner gets the message later from its queue. Use
// it where the current handler still has work to finish.
void Cfg_Daten_Fkt::PostAbort(WPARAM reason) {
    SetCurConn();
    rtl::PostMessage(OwnerWnd, WM_LINK_ABORT, reason, 0);
}

// The order matters to the user: the error is reported first, the box then waits for an answer,
// and the connection is ended only after the box is closed.
void Cfg_Daten_Fkt::ErrorExit(const std::string& text, WPARAM abortReason) {
    ReportError();
    InfoBox(text);
    EndConnection(abortReason);
}

void Cfg_Daten_Fkt::InfoBox(const std::string& text) {
    rtl::MsgBox(text, "", rtl::MB_OK);
}

void Cfg_Daten_Fkt::ErrorBox(const std::string& text) {
    rtl::MsgBox(text, "", rtl::MB_OK | rtl::MB_ICONERROR);
}

bool Cfg_Daten_Fkt::AskYesNo(const std::string& text) {
    // Anything but Yes counts as No, including a box that could not be shown.
    return rtl::MsgBox(text, "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) == rtl::IDYES;
}

void Cfg_Daten_Fkt::Pause(std::uint32_t ms) {
    rtl::Sleep(ms);
}

// A null timer is ignored here and in the two methods below, so the engine also works without one.
void Cfg_Daten_Fkt::StartTimer(TTimer* timer) {
    if (timer) timer->SetEnabled(true);
}

void Cfg_Daten_Fkt::StopTimer(TTimer* timer) {
    if (timer) timer->SetEnabled(false);
}

void Cfg_Daten_Fkt::SetInterval(TTimer* timer, unsigned ms) {
    if (timer) timer->SetInterval(ms);
}

// Reads the names cached at construction. BoardTextIndex turns the code into a position, so a raw
// board code must not be used as an index.
std::string Cfg_Daten_Fkt::BoardName(std::uint8_t code) const {
    return BoardNames[devlink::BoardTextIndex(code)];
}

// An empty `part` is found in every string, so the result is then true.
bool Cfg_Daten_Fkt::Contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}
