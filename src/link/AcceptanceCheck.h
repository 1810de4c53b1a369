#pragma once
// Whether an open connection may go on with the device that just sent its user string: the
// device against the connection mode, the open configuration, the firmware file of an update
// and the program's version thresholds. The functions decide and say what to do, in order;
// the engine carries the steps out (link messages, views, boxes, questions, timers).
#include "link/DeviceIdentity.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devlink {

/// Connection modes the check tells apart.
namespace accept_mode {
inline constexpr int CfgEmpf = 0;
inline constexpr int CfgSenden = 1;
inline constexpr int PrgUpload = 2;
inline constexpr int Terminal = 3;
inline constexpr int VoiceSenden = 4;
inline constexpr int VoiceEmpf = 5;
inline constexpr int Helpdesk = 6;
inline constexpr int HistoryAusgabe = 8;
inline constexpr int KeyCheck = 12;
inline constexpr int KeyProvider = 16;
inline constexpr int History = 25;
inline constexpr int PrgUploadRemote = 34;
} // namespace accept_mode

/// Link types the automatic-update offer depends on.
inline constexpr int kLinkTypeUsb = 4;
inline constexpr int kLinkTypeCentralServer = 5;

/// A text of the language file by section and key ("**" when missing).
using TextLookup = std::function<std::string(std::string_view section, std::string_view key)>;
/// Global_Fkt::FormatDevTypText: a device text with its family code turned into the prefix.
using DevTextFormatter = std::function<std::string(const std::string&)>;

/// What the check reads besides the identity record.
struct AcceptanceInput {
    int mode = accept_mode::CfgEmpf;
    int linkType = 0;
    // Main window switches.
    bool noCheck = false; ///< started with "NOCHECK"
    bool serviceCenterMode = false;
    bool callbackPending = false;
    bool autoUpdateActive = false;
    bool soAktiv = false; ///< [Sonderfunktion] SoAktiv
    // Set while the configuration image was built.
    bool usesVoiceOverGsm = false;
    bool usesLan1 = false;
    bool usesLan2 = false;
    // The open configuration.
    int cfgDevType = 0;                 ///< CfgData.Geraet.DevTyp
    int cfgIpType = 0;                  ///< the u32 after DevTyp
    int devKind = 0;                    ///< CfgKunde option word DevKind: the board it was made for
    bool hasAbiPort = false;            ///< an interface port with function 8
    bool gsmPathInUse = false;          ///< WegGSM in use
    bool isdnOrX31PathActive = false;   ///< JQW: the ISDN or X.31 path is active
    bool pstnPathActive = false;        ///< JQW
    bool port4Present = false;          ///< JQW: interface-port record 4 (first byte not 0)
    bool port5Present = false;          ///< JQW: interface-port record 5
    bool ipFirstInterfaceUsed = false;  ///< JQW: one of WegIP's two first-interface fields not 0
    bool ipSecondInterfaceUsed = false; ///< JQW: WegIP's second-interface field not 0
    // The connection.
    std::string callbackSerial; ///< the serial of the first call (CallbackSerial)
    int boardIndex = 0;         ///< update target: 0 the device, 1 the external unit
};

/// One thing the engine does, in list order.
struct AcceptStep {
    enum Kind {
        LinkError,        ///< send WM_LINK_ERROR (0)
        LinkAbort,        ///< send WM_LINK_ABORT (`value`: the reason, 0 unless said)
        Show,             ///< TMainForm::AddVerbInfo(text)
        Box,              ///< message box with text
        Log,              ///< a line of the program log
        Warning,          ///< message box with text; TimerCfgData and TimerCtrl stopped meanwhile
        ScramblePassword, ///< pass the engine's Password through Global_Fkt::ScrambleText
        SetMinFwVersion,  ///< TMainForm::MinFwVersion = value
        StoreAutoUpdate,  ///< AutoUpdateBoard/-Version/-OpenCustomer from the identity
        AskAutoUpdate,    ///< question (Yes/No) text; Yes: BeginAutoUpdate(NoCfg). Then false.
        FirmwareFile,     ///< run the firmware-file check here; stop with false when it fails
    } kind;
    std::string text;
    int value = 0;
    bool operator==(const AcceptStep&) const = default;
};

/// How the check ended.
enum class AcceptVerdict {
    Accept,      ///< go on with the login
    Refuse,      ///< refused at once with `text`: link error, shown, box, abort
    RefuseNoted, ///< a noted refusal with `text`: link error, box, abort
    UpdateOffer, ///< ended after the automatic-update question
};

struct AcceptanceResult {
    AcceptVerdict verdict = AcceptVerdict::Accept;
    std::string text;              ///< the refusal text
    std::vector<AcceptStep> steps; ///< what to do, in order (the refusal's own steps included)
    /// The answer, once every step ran and a FirmwareFile step passed.
    bool Accepted() const { return verdict == AcceptVerdict::Accept; }
};

/// The check for every device but the JQW board (Cfg_Daten_Fkt::CheckIdentity).
AcceptanceResult CheckIdentity(const DeviceIdentity& id, const AcceptanceInput& in, const TextLookup& text);

/// The check for devices with BoardType 0xB6 (Cfg_Daten_Fkt::CheckIdentityJqw). In the
/// firmware modes its steps hold one FirmwareFile step for CheckJqwFirmwareFile.
AcceptanceResult CheckIdentityJqw(const DeviceIdentity& id, const AcceptanceInput& in,
                                  const TextLookup& text);

/// The header of a firmware file the firmware-file checks read.
inline constexpr std::size_t kFirmwareHeaderSize = 100;
using FirmwareHeader = std::array<std::uint8_t, kFirmwareHeaderSize>;

/// Reads the first 100 bytes of a firmware file (bytes past its end read 0); nothing when the
/// file cannot be opened, with the system's reason in `error`.
std::optional<FirmwareHeader> ReadFirmwareHeader(const std::string& fileName, int* error = nullptr);

/// The firmware-file check: what to do with a header that was read.
struct FirmwareFileDecision {
    std::uint8_t fileBoard = 0;    ///< header byte 34 (for the loader's board check)
    bool boardCheck = false;       ///< the engine runs CheckBoardMatch(BoardType, fileBoard) first
    std::string problem;           ///< a refusal text; reported after the question is skipped
    bool framError = false;        ///< the F-RAM rule refused (its log, box and abort follow)
    bool stopCfgDataTimer = false; ///< TimerCtrl always stops; TimerCfgData too when set
    bool ask = false;              ///< ask `question` (Yes/No); not Yes ends with false
    std::string question;
    int abortReasonOnNo = 0;       ///< WM_LINK_ABORT reason after a No
    bool scramblePassword = false; ///< after the timers restart (NAQ/RAQ)
};

/// The firmware-file step of CheckIdentity (board check by the loader, F-RAM, question).
FirmwareFileDecision DecideFirmwareFile(const DeviceIdentity& id, const FirmwareHeader& header,
                                        const AcceptanceInput& in, const TextLookup& text,
                                        const DevTextFormatter& format);
/// Cfg_Daten_Fkt::CheckJqwFirmwareFile: the board rule by update target, F-RAM, question.
FirmwareFileDecision DecideJqwFirmwareFile(const DeviceIdentity& id, const FirmwareHeader& header,
                                           const AcceptanceInput& in, const TextLookup& text,
                                           const DevTextFormatter& format);

/// The log line of an F-RAM refusal.
inline constexpr std::string_view kFramErrorLog = "F-Ram Error, FW unterstützt dieses nicht";

} // namespace devlink
