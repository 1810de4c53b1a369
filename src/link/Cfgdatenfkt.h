#pragma once
// One connection to one device: the protocol engine. It owns the link object of its link type,
// frames every command, keeps it for resending, parses the device's bytes (FrameDecoder),
// acknowledges them and steps the connection mode on each answer. It reports to its owner
// window only through the link messages (WM_LINK_*), sent synchronously; the owner deletes it
// later from a timer, never from inside one of its calls. Message boxes, sleeps and the clock
// go through the platform layer, the main window's state through its EngineHost.
#include "link/CfgdatenfktHost.h"
#include "link/FrameCodec.h"
#include "link/FrameDecoder.h"
#include "link/SecretMask.h"
#include "rtl/WinTypes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

class SeriellPort;
class TFormTCPPort;
class TFormUSB;
class TTimer;
class TButton;

namespace crypto {
class KZVAES_Fkt;
}
namespace devlink::server {
class ServerFrameReader;
}

namespace devlink {
/// An announcement name from the device may become part of a file name: no separators, drive
/// colons, parent steps or control characters.
bool SafeAnnouncementName(const std::string& name);
} // namespace devlink

/// The dial-program link object (made by its own part; the engine holds only the pointer).
class TFormRudoPort;

class Cfg_Daten_Fkt : private devlink::FrameSink {
public:
    // Connection modes.
    enum : std::uint32_t {
        CFG_EMPF = 0,
        CFG_SENDEN = 1,
        PRG_UPLOAD = 2,
        TERMINAL = 3,
        VOICE_SENDEN = 4,
        VOICE_EMPF = 5,
        HELPDESK = 6,
        HISTORY_AUSGABE = 8,
        KEY_CHECK = 12,
        WEITERLEITEN = 15,
        KEY_PROVIDER = 16,
        GSM_PROVIDER = 19,
        HISTORY_HD = 24,
        HISTORY = 25,
        JEZ_PRG_UPLOAD = 27,
        JEZ_MESS_RUHE = 28,
        JEZ_MESS_ALARM = 29,
        JEQ_PRG_UPLOAD = 30,
        JUQ_PRG_UPLOAD = 31,
        CFG_DELETE = 32,
        KZV_GMA = 33,
        PRG_UPLOAD_REMOTE = 34,
        TERMINAL_REMOTE = 35,
    };

    /// Bytes of a received configuration image.
    static constexpr std::size_t kImageBufSize = 35476;
    /// Resends after a NAK or an unanswered command, and of the user request on a modem link.
    static constexpr int kRetries = 3;
    static constexpr int kUserRequestRetriesModem = 10;

    Cfg_Daten_Fkt(TButton* startButton, HWND ownerWnd, int linkType, std::string address,
                  std::string fileName, int connMode, std::string password, TTimer* timerCfgData,
                  TTimer* timerCtrl, TTimer* timerUserRequest, int boardIndex, std::string moduleKey,
                  std::string serverId, devlink::EngineHost& host);
    ~Cfg_Daten_Fkt() override;
    Cfg_Daten_Fkt(const Cfg_Daten_Fkt&) = delete;
    Cfg_Daten_Fkt& operator=(const Cfg_Daten_Fkt&) = delete;

    // ---- Receiving ----------------------------------------------------------------------------
    /// The owner's WM_LINK_DATA / WM_LINK_INNERDATA handler: one received chunk.
    void Feed(std::span<const std::uint8_t> bytes);
    /// One received byte (see FrameDecoder::ReceiveByte).
    bool ReceiveByte(std::uint8_t b);

    // ---- Sending, acknowledgement and retries -----------------------------------------------
    void SendCmd(std::uint8_t type, std::uint8_t cmd, std::uint16_t len, bool noWrap = false,
                 int reserved = 0);
    void WriteBytes(const std::uint8_t* p, std::size_t n);
    void SendAckNak(std::uint8_t c) override;
    void HandleAckNak(std::uint8_t c) override;
    void SendKeepAlive();
    void SendLogoutAbort();
    void SendProtokollReq();
    void Connect();
    void Disconnect();
    void SendTermChar(std::uint8_t c);
    void SendTermString(const std::string& s);
    /// A console login ("L", the password, CR, ...): the password's bytes stay out of the
    /// trace. The device's console takes its password only so, in clear on the link.
    void SendTermLogin(const std::string& s);

    /// What the owner's answer-supervision tick did.
    enum class TimeoutStep { Resent, NotRepeated, Exhausted, Idle };
    /// The engine's part of the owner's TimerCfgData tick: while retries last, resend the kept
    /// frame (on TCP and the central server only count down); Exhausted: no retry is left and
    /// the owner ends the connection. Idle: not connected.
    TimeoutStep AnswerTimeout();
    /// The whole image of this connection arrived with a right sum and was stored, and only the
    /// device's acknowledgement of the stop request is missing.
    bool ReceivedImageUnconfirmed() const {
        return ConnMode == CFG_EMPF && imageComplete_ && ExpectedAnswer == 3;
    }

    // ---- Central server (link type 5) ---------------------------------------------------------
    /// Builds the message KZVState selects and writes it; for a data message the payload is the
    /// first `len` bytes of FrameBuf (a longer one goes out in several messages).
    void ServerSend(int len);
    /// One byte from the server. False after an error exit (and for every byte after it), and
    /// for a message type that is not handled.
    bool ServerReceiveByte(std::uint8_t b);
    /// The owner's WM_LINK_DATA handler on the server way: every byte to ServerReceiveByte.
    void ServerFeed(std::span<const std::uint8_t> bytes);
    /// Bytes the external software sent over the TCP link's own socket, passed on to the server
    /// as data messages (KZVState 3); any length, the caller's buffer need not outlive the call.
    void ServerForward(std::span<const std::uint8_t> bytes);
    /// The registration answer into payload bytes 0-23 of `frame` (a payload of 24 bytes or more).
    void BuildRegistAnswer(std::uint8_t* frame);
    /// The cipher for a set module key; false (and no cipher) when the key is not 32
    /// hexadecimal digits.
    bool InitServerCipher();
    /// The owner's start of the server way once the TCP link is up: the receiver, SeqStep and
    /// SeqNo back to 0, then ServerSend(0) (the start message with KZVState 1).
    void ServerStart();
    /// Before the next device behind the server: the frame receiver and the session's
    /// counters and switches back to their start (the server registration stays).
    void ResetDeviceSession();
    /// Bytes of the server message being received, and its N once its head is in (else 0).
    std::size_t ServerRxIndex() const;
    std::size_t ServerFrameLen() const;

    // ---- Senders ----------------------------------------------------------------------------
    void SendDataFct(std::uint32_t dataType, std::uint32_t fct, std::uint32_t a = 0, std::uint32_t b = 0);
    void SendHdReq(std::uint8_t req, std::uint8_t a, std::uint16_t b, const std::string& s1 = {},
                   const std::string& s2 = {}, const std::string& s3 = {}, const std::string& s4 = {},
                   const std::string& s5 = {});
    void SendKeyReq(std::uint8_t fct, std::uint8_t kind);
    void SendHelpCall(std::uint8_t a, std::uint8_t b, const std::string& number);
    void SendSoftwareReq();
    /// BCTRL_UHR with the computer's clock (the main form's clock command).
    void SendClock();
    void SendVoiceHeader(std::uint32_t index);
    void SendVoiceHeaderEnd(std::uint32_t index);
    void OpenSendFile(const std::string& path, const std::string& failText, const std::string& infoText);
    bool CheckVoiceFiles();
    bool CheckPendingError();
    std::string BoardName(std::uint8_t code) const;

    // ---- Firmware loader ----------------------------------------------------------------------
    void SendEnterBootMode(std::uint8_t type, std::uint8_t cmd);
    void SendPutData(std::uint8_t type, std::uint8_t cmd);
    void SendExitBootMode(std::uint8_t type, std::uint8_t cmd);
    bool CheckBoardMatch(std::uint8_t devBoard, std::uint8_t fileBoard);
    void ScanBootBanner(std::uint8_t b, int count);
    static bool Contains(const std::string& s, const std::string& part);

    // ---- Frame handlers -----------------------------------------------------------------------
    void HandleBootMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) override;
    void HandleCtrlMsg(const std::uint8_t* data, std::uint16_t len) override;
    void HandleBlockMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) override;

    // ---- Identification fields (from the user string) ------------------------------------------
    std::string DevSerial;
    std::string DevTypeText;
    std::uint32_t IdentWord = 0;
    std::uint8_t IdentVariant = 0;
    std::uint8_t IdentByte33 = 0;
    std::uint8_t InBootKernel = 0;
    std::uint8_t BoardType = 0;
    std::int8_t DevType = 0;
    std::int8_t SlotTypes[4] = {};
    std::uint32_t FwMajor = 0;
    std::uint32_t FwMinor = 0;
    std::uint32_t FwVersion = 0;
    std::uint32_t CfgFormatVersion = 0;
    std::uint32_t CfgFormatHigh = 0;
    std::uint32_t CfgFormatLow = 0;
    std::uint32_t FeatureFlags = 0;
    std::uint32_t FeatureFlags2 = 0;
    std::uint32_t NoCfg = 0;

    // ---- Connection state (names of the protocol description) -------------------------------
    std::uint8_t StoredCmdType = 0;
    std::uint8_t StoredCmd = 0;
    std::uint32_t StoredCmdAnswer = 0;
    std::uint8_t HistoryReqCode = 0;
    std::uint8_t HistoryReqA = 0;
    std::uint32_t HistoryReqB = 0;
    SeriellPort* SerialPort = nullptr;
    TFormRudoPort* RudoPort = nullptr;
    TFormTCPPort* TcpPort = nullptr;
    TFormUSB* UsbPort = nullptr;
    std::FILE* FwFile = nullptr;
    TTimer* TimerCfgData = nullptr;
    TTimer* TimerCtrl = nullptr;
    TTimer* TimerUserRequest = nullptr;
    /// Sized for the largest frame sent, wrapped for remote block mode (every byte escaped,
    /// twice): no frame is ever cut.
    std::array<std::uint8_t, devlink::kFrameBufSize> KeptFrame{};
    std::array<std::uint8_t, devlink::kFrameBufSize> PayloadBuf{};
    std::array<std::uint8_t, devlink::kFrameBufSize> FrameBuf{};
    std::uint8_t BlockProto750 = 0;
    std::uint8_t ProtokollDone = 0;
    std::array<std::uint8_t, kImageBufSize> ImageBuf{};
    std::string ModuleKey;
    std::uint32_t KeptLen = 0;
    std::int32_t RetryCount = kRetries;
    std::uint8_t FwBlockMore = 0;
    std::int32_t FwRemaining = 1;
    std::uint32_t FwBlockOffset = 0;
    std::uint32_t BannerLen = 0;
    std::uint32_t BannerCount = 0;
    std::uint32_t ConnMode = 0;
    std::uint32_t LinkType = 0;
    std::uint32_t AnnIndex = 0;
    std::string Password;
    std::uint8_t SoftwareReqSent = 0;
    std::uint8_t Connected = 0;
    std::uint8_t ServerDevConnected = 0;
    std::uint32_t TxBlockMode = 0;
    std::uint32_t AnswerPending = 0;
    std::uint32_t KeepAliveState = 0;
    std::uint32_t ExpectedAnswer = 0;
    std::uint32_t VoiceDirState = 0;
    std::string CallbackSerial;
    std::uint8_t IsCallback = 0;
    std::string FileName;
    std::uint8_t OhneAnsagen = 0;
    std::uint8_t Closing = 0;
    std::uint8_t RemoteBlockMode = 0;
    std::uint8_t RemoteReqToggle = 0;
    std::uint8_t WrapAckNak = 0;
    std::uint8_t EvalAck = 0;
    std::string Texts[100];
    std::uint8_t UserAbort = 0;
    /// The text, once, that a configuration or announcement send which began was cut off before
    /// the device took it (empty otherwise): what the device kept, for the end of the session.
    std::string TakeCutOffText();
    /// Set by the owner while the bytes it feeds count as terminal output: a byte outside the
    /// frames then goes to the host's terminal (also when it was queued behind a handler).
    std::uint8_t TermToHost = 0;
    std::int32_t BoardIndex = 0;
    std::string ServerId;
    std::string StatTexts[6];
    std::uint32_t ProviderPathIsGsm = 0;
    std::uint32_t LoneAck = 0;
    std::uint32_t ModuleInfoA[4] = {};
    std::uint32_t ModuleInfoB[4] = {};
    TButton* StartButton = nullptr;
    HWND OwnerWnd = 0;
    std::string BoardNames[15];
    std::string KernelTexts[15];
    std::string PwdTexts[15];
    std::string LastErrText;
    std::string KernelTxt1;
    std::string KernelTxt2;
    /// The key records of the last key request, taken from the host's when it was built.
    std::array<std::uint8_t, 24> KeyRecord40{};
    std::array<std::uint8_t, 18> KeyRecord32{};

    // Central-server framing state.
    std::unique_ptr<crypto::KZVAES_Fkt> ServerCipher;
    /// Sequence number of the last message sent and the step added for each message.
    std::uint32_t SeqNo = 0;
    std::uint32_t SeqStep = 0;
    /// 8 + P of the message last built.
    std::uint32_t ServerBodyLen = 0;
    /// The challenge of the last KZVB_TK_MPASS (never logged).
    std::uint32_t Challenge[6] = {};
    /// The device id for KZVB_KT_CONN and KZVB_KT_CONGMA: up to 12 characters.
    std::string ServerDevId;

    /// Resends of NAKed frames on the central-server way, where a resend renews the retries:
    /// counted here so that a device that NAKs every frame cannot hold the link for ever.
    int ServerNakResends = 0;

    // Indexes of Texts by their language keys.
    enum Text : int {
        MsgKeineKonfig,
        MsgNackError,
        MsgKonfBinError,
        MsgKonfigOK,
        MsgKonfKomplett,
        MsgKonfGesendet,
        MsgPrgUpGesendet,
        MsgPruefeVoiceSp,
        MsgPrgUpStart,
        MsgKonfStart,
        MsgKonfError,
        MsgVoiceUpStart,
        MsgVoiceGesendet,
        MsgDeviceError,
        MsgBgTypError,
        MsgVoiceDownStart,
        MsgAnsSpError,
        MsgHelpDskError,
        MsgVersion,
        MsgKeyTest,
        MsgKeyOk,
        MsgKeyLoad,
        MsgKeyStore,
        MsgKeyNotStore,
        MsgKeyNotPossible,
        MsgKeyNotPossibleLoad,
        MsgKeyUnknown,
        MsgKeyWrong,
        MsgCallback,
        MsgCallBackIdentError,
        MsgBSI_Yuq_Error,
        MsgLWMinVers,
        MsgVoOverGSMError,
        MsgErwBgError,
        MsgABIError,
        MsgOnlyOneContr,
        MsgLwCfgError,
        MsgLoadProv,
        MsgProvLoaded,
        MsgKndTypError,
        MsgNoCfg,
        MsgProvNotLoaded,
        MsgStructError,
        MsgPrjktTypError,
        MsgOnlyBootKernel,
        MsgAbortUser,
        VersSysMin,
        MsgKey_Yuq_Error,
        MsgHlpDskRemote,
        MsgNoAZN,
        MsgNoTandrix,
        MsgNoKeySend,
        MsgNoGSMDevice,
        MsgSerienNo,
        MsgKeineCfg,
        MsgJQLVoOverGSMError,
        MsgNotAllFunction,
        MsgJQL_Lan1_Error,
        MsgJQL_Lan2_Error,
        MsgJQLNoABI,
        MsgHAQVoOverGSMError,
        MsgGSMModulError,
        MsgYUF1Error,
        MsgYUF2Error,
        MsgKZVKennError,
        MsgKZVVersionError,
        MsgJEZVersionChange,
        MsgJEZ_LW_Error,
        MsgBgFRAMError,
        MsgJQW_IDSN_Error,
        MsgJQW_PSTN_Error,
        MsgJQW_GSM_Error,
        MsgJQW_Error,
        MsgJIZ_LW_Error,
        MsgJQWNoX1,
        MsgJQWNoX2,
        MsgJEQ_LW_Error,
        MsgJUQ_LW_Error,
        MsgJEQaufJEQEm,
        MsgJEQEmaufJEQ,
        MsgCFGDelete,
        MsgErstAuslDel,
        MsgUpdateStarten,
        MsgUpdateStep1,
        MsgUpdateStep2,
        MsgUpdateStep3,
        MsgUpdateNotwendig,
        MsgWerksEinstellung,
        MsgApplError,
        MsgKeinVerbZOQ,
        kTextCount
    };
    enum PwdText : int {
        MsgUnb,
        MsgPwd,
        MsgHlpDskCheck,
        MsgHlpDskSInfo,
        MsgHlpDskPwd,
        MsgKey,
        MsgAbbruch,
        MsgDelWarteSchl,
        MsgWartungPwd,
        MsgRenServPwd,
        MsgResetPwd,
        MsgHlpDskWart,
        MsgInbetriebPwd,
        kPwdTextCount
    };

    devlink::EngineHost& Host() { return host_; }
    const devlink::FrameDecoder& Decoder() const { return decoder_; }

private:
    void Log(const std::string& line) override;
    void NotTaken(std::uint8_t b, std::size_t index, std::size_t count) override;

    // Common exits.
    void SetCurConn();
    void ReportError(WPARAM reason = 0);
    void EndConnection(WPARAM reason = 0);
    void PostAbort(WPARAM reason);
    void ErrorExit(const std::string& text, WPARAM abortReason = 0);
    void InfoBox(const std::string& text);
    void ErrorBox(const std::string& text);
    bool AskYesNo(const std::string& text);
    void Pause(std::uint32_t ms);
    void StartTimer(TTimer* timer);
    void StopTimer(TTimer* timer);
    void SetInterval(TTimer* timer, unsigned ms);

    void CreateLink(const std::string& address);
    /// The dial program's hang-up: "ATH" on the command socket when its data connection is up,
    /// else the modem escape and "ATH" on the data socket.
    void HangUp();
    void LinkWrite(const std::uint8_t* p, std::size_t n);
    void ResendKept();
    void AdvanceOnAck();
    /// BCTRL_REQUSER, its answer awaited under TimerUserRequest.
    void RequestUserString();
    void NextAnnouncement();
    void ServeChunkRequest();
    void FirmwareAck();

    // Control frames.
    void HandleUserString(const std::uint8_t* data, std::uint16_t len);
    bool RunIdentityCheck();
    void HandleStatAck();
    void StatAckTransfer();
    void StatAckService();
    void SendClockStep();
    void BackToHelpdesk(const char* stopLine);
    void HandleNak(bool pwdVariant);
    void HelpdeskRefusal(bool pwdVariant);
    void KeyRefusal(bool pwdVariant);

    // Reports.
    void HandleDataAccess(const std::uint8_t* payload, std::uint16_t len);
    void HandleSizeReport(std::uint32_t size, std::uint32_t total);
    void HandleReadBlock(std::uint32_t offset, const std::uint8_t* data, std::size_t n);
    void HandleCfgResult(bool accepted);
    void VoiceSizeReport();
    void VoiceReadBlock(std::uint32_t offset, const std::uint8_t* data, std::size_t n);
    void FetchNextAnnouncement();
    void ModuleUploadStart();
    void HandleHelpdesk(const std::uint8_t* payload, std::uint16_t len);
    void HandleRemoteActive(bool up);
    void HandleRemoteBlock(const std::uint8_t* payload, std::uint16_t len);
    void HandleKeyResp(const std::uint8_t* payload, std::uint16_t len);
    void HandleProviderResp(const std::uint8_t* payload, std::uint16_t len);

    void HexTrace(const std::uint8_t* p, std::size_t n);
    /// Whether the trace level dumps the bytes written in hex.
    static bool HexTraced(int level);

    // Central server.
    void ServerWrite(std::uint8_t type, std::span<const std::uint8_t> payload);
    void ServerSendData(std::span<const std::uint8_t> data);
    bool HandleServerMessage(std::uint8_t type, std::span<const std::uint8_t> payload);
    void ServerDeviceData(std::span<const std::uint8_t> payload);
    void ServerFault(const std::string& text);
    /// Sends a lone byte or a frame as central-server data (KZVState 3).
    void ServerSendRaw(const std::uint8_t* p, std::size_t n);

    devlink::EngineHost& host_;
    devlink::ExternalLink* external_ = nullptr;
    devlink::FrameDecoder decoder_;
    devlink::SecretMasker txMasker_;
    std::unique_ptr<devlink::server::ServerFrameReader> serverRx_;
    devlink::SecretMasker serverRxMasker_;
    devlink::EchoMask termEcho_; // the console password's echo in the terminal text
    /// The server link cannot run: the module key or the server key setting is malformed.
    std::string serverKeyProblem_;
    bool serverFailed_ = false;      // an error exit was taken: every further byte is dropped
    bool termOutput_ = false;        // a byte of the current server data message went to the terminal
    std::vector<bool> serverTxMask_; // what the hex trace of the message being written masks
    bool linkMade_ = false;
    bool imageComplete_ = false; // the received image was stored; later blocks are repeats
    // A send's first block went out and its end (the device's verdict, the last announcement)
    // has not come: a session ending now leaves the device with what it had.
    enum class SendUnder { None, Config, Voice } sendUnder_ = SendUnder::None;
    std::string bannerBuf_;
    bool bannerStarted_ = false;
};
