// The request senders: each fills PayloadBuf as the command's payload layout says and sends it,
// setting ExpectedAnswer to the step it waits for.
#include "link/Cfgdatenfkt.h"

#include "link/CommandCatalogue.h"
#include "rtl/ByteCursor.h"
#include "rtl/Dialogs.h"
#include "rtl/SystemError.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Builds the payloads of the requests to the device and passes them to SendCmd. SendDataFct,
// SendHdReq, SendKeyReq and SendHelpCall share one pattern: set ExpectedAnswer, clear their area
// of PayloadBuf, fill in the fields, send. The acknowledgement handlers later read ExpectedAnswer
// to choose the next step. OpenSendFile prepares the file that SendDataFct reads block by block,
// with FwFile, FwRemaining and FwBlockOffset as shared state. If opening fails, the error text is
// parked with the host until CheckPendingError shows it and ends the connection.
int Number(const std::string& s) {
    // strtol reads leading digits and gives 0 when there are none, so "12a" becomes 12 and an
    // empty text 0. Most callers then keep only the low byte: 300 goes out as 44.
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

} // namespace

// What a and b mean depends on fct: two 32-bit values for delete and function 6, and for a write a
// is a distance to skip before the block. The other functions ignore them. A function without a
// case of its own is sent as the two bytes type and code.
void Cfg_Daten_Fkt::SendDataFct(std::uint32_t dataType, std::uint32_t fct, std::uint32_t a, std::uint32_t b) {
    ExpectedAnswer = fct;
    // PayloadBuf is shared by all senders; without clearing, bytes of an earlier command would go
    // out in fields not set here.
    std::fill_n(PayloadBuf.begin(), devlink::kDataFctAreaSize, 0);
    std::uint8_t* p = PayloadBuf.data();
    bytes::TByteWriter words(PayloadBuf);
    p[0] = static_cast<std::uint8_t>(dataType);
    p[1] = static_cast<std::uint8_t>(fct);
    const std::string type = std::to_string(dataType);
    std::uint16_t len = 2;
    switch (fct) {
    case devlink::DKMD_DAFCT_WR_REQ:
        host_.WriteLog("--> DKMD_DAFCT_WR_REQ  Typ:" + type);
        break;
    case devlink::DKMD_DAFCT_RD_REQ:
        host_.WriteLog("--> DKMD_DAFCT_RD_REQ  Typ:" + type);
        break;
    case devlink::DKMD_DAFCT_STOP:
        host_.WriteLog("--> DKMD_DAFCT_STOP  Typ:" + type);
        // The mark is 1 only when an automatic update is running and has not reached its final
        // step; in all other cases it is 0.
        p[2] = host_.AutoUpdateActive() && host_.AutoUpdateBeforeFinalStep() ? 1 : 0;
        len = 3;
        break;
    case devlink::DKMD_DAFCT_GETSIZE:
        host_.WriteLog("--> DKMD_DAFCT_GETSIZE  Typ:" + type);
        break;
    case devlink::DKMD_DAFCT_DELETE:
    case 6:
        // Function 6 has the same layout as delete but keeps the timer as it is. The length is 2
        // code bytes plus two 32-bit values, 10 in all.
        if (fct == devlink::DKMD_DAFCT_DELETE) {
            host_.WriteLog("--> DKMD_DAFCT_DELETE  Typ:" + type);
            SetInterval(TimerCfgData, 30000);
        }
        words.Put32At(2, a);
        words.Put32At(6, b);
        len = 10;
        break;
    case devlink::DKMD_DAFCT_WRITE: {
        FwBlockOffset += a;
        // A block holds at most 240 bytes, so its count fits into one byte. With 500 bytes
        // remaining the blocks are 240, 240 and 20. A negative FwRemaining also selects 240, and
        // fread then limits the count to what the file still has.
        std::size_t n = FwRemaining >= 0 && FwRemaining <= 240 ? static_cast<std::size_t>(FwRemaining) : 240;
        if (FwFile) n = std::fread(p + devlink::kDataFctDataAt, 1, n, FwFile);
        FwRemaining -= static_cast<std::int32_t>(n);
        // The offset sent is that of the block's first byte, so it must be written before n is
        // added. The log line below shows the offset after the block.
        words.Put32At(devlink::kDataFctOffsetAt, FwBlockOffset);
        p[devlink::kDataFctCountAt] = static_cast<std::uint8_t>(n);
        FwBlockOffset += static_cast<std::uint32_t>(n);
        host_.WriteLog("Offset:" + std::to_string(FwBlockOffset));
        host_.ProgressStep(static_cast<std::uint32_t>(n));
        host_.WriteLog("--> DKMD_DAFCT_WRITE  DataSize:" + std::to_string(FwRemaining));
        // The whole area is sent even for a short last block; the count byte says how much of it
        // is data and the rest stays zero.
        len = static_cast<std::uint16_t>(devlink::kDataFctAreaSize);
        break;
    }
    default:
        break;
    }
    SendCmd('2', 'D', len);
}

// The meaning of a, b and the texts changes with req. The length comes from the request catalogue,
// or is 1 for a code it does not list, so a field written beyond that length would not be sent.
// New fields therefore need a matching catalogue entry.
void Cfg_Daten_Fkt::SendHdReq(std::uint8_t req, std::uint8_t a, std::uint16_t b, const std::string& s1,
                              const std::string& s2, const std::string& s3, const std::string& s4,
                              const std::string& /*s5*/) {
    ExpectedAnswer = req;
    std::fill_n(PayloadBuf.begin(), devlink::kHdReqAreaSize, 0);
    std::uint8_t* p = PayloadBuf.data();
    bytes::TByteWriter words(PayloadBuf);
    p[0] = req;
    const devlink::HdRequest* info =
        devlink::FindValue(std::span<const devlink::HdRequest>(devlink::kHdRequests), req);
    std::uint16_t len = info ? info->length : 1;
    const std::string code = std::to_string(req);
    switch (req) {
    case 0:
        host_.WriteLog("--> HDREQ_CHECK_RECHT  Typ:" + code);
        break;
    case 1:
        // Byte 2 stays zero here; the 16-bit value starts at byte 3.
        p[1] = a;
        words.Put16At(3, b);
        host_.WriteLog("--> HDREQ_HISTORY  Typ:" + code);
        break;
    case devlink::HDREQ_PWD_FCT: {
        host_.WriteLog("--> HDREQ_PWD_FCT  Typ:" + code);
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(b);
        // A longer text is cut at kPwdFctTextMax so that it cannot run into the fields behind it;
        // a shorter one is padded by the zeros of the cleared area.
        const std::size_t n = std::min(s1.size(), devlink::kPwdFctTextMax);
        std::memcpy(p + devlink::kPwdFctTextAt, s1.data(), n);
        // Tells the device whether the firmware version is at least 450.
        p[devlink::kPwdFctVersionFlagAt] = FwVersion >= 450 ? 1 : 0;
        p[devlink::kPwdFctSubAt] = static_cast<std::uint8_t>(b);
        std::uint8_t* args = p + devlink::kPwdFctArgsAt;
        // From here a chooses the error text kept in LastErrText and, together with b, the layout
        // of the argument bytes. Combinations without a branch leave the arguments zero.
        switch (a) {
        case 1:
            LastErrText = PwdTexts[MsgResetPwd];
            break;
        case 2:
            LastErrText = PwdTexts[MsgDelWarteSchl];
            break;
        case 3:
            LastErrText = PwdTexts[b == 0 ? MsgHlpDskWart : MsgWartungPwd];
            break;
        case 4:
            LastErrText = PwdTexts[MsgWartungPwd];
            break;
        case 5:
            LastErrText = PwdTexts[MsgInbetriebPwd];
            if (b == 16) {
                host_.WriteLog("--> INBCHK_VB_ZIEL");
                args[0] = static_cast<std::uint8_t>(Number(s2));
                args[1] = static_cast<std::uint8_t>(Number(s3));
            } else if (b == 17) {
                host_.WriteLog("--> INBCHK_EVT");
                args[0] = static_cast<std::uint8_t>(Number(s2));
                args[1] = static_cast<std::uint8_t>(Number(s3));
                args[2] = static_cast<std::uint8_t>(Number(s4));
            } else if (b == 19) {
                const devlink::HelpdeskView* view = host_.Helpdesk();
                // Without a helpdesk view a default selection is used, so the request is still
                // built and sent.
                const devlink::FlexEventSelection f =
                    view ? view->FlexEvent() : devlink::FlexEventSelection{};
                const auto& w = f.words;
                host_.WriteLog(w[0] == 1   ? "--> INBCHK_EVT_FLEX Line"
                               : w[0] == 2 ? "--> INBCHK_EVT_FLEX Routine"
                                           : "--> INBCHK_EVT_FLEX System");
                host_.WriteLog("--> INBCHK_EVT_FLEX");
                args[0] = static_cast<std::uint8_t>(w[0]);
                args[1] = static_cast<std::uint8_t>(w[1]);
                args[2] = static_cast<std::uint8_t>(w[2]);
                // A receiving centre's call-number slot counts from 1 on the page, from 0 here.
                args[3] = static_cast<std::uint8_t>(w[1] == 0 ? w[3] - 1 : 0);
                // Line events use argument bytes 12, 13, 16 and 17, the others 14 and 15. The
                // masks keep a value within its bits, and a set lowest bit in the word becomes
                // 0x80 in the byte.
                if (w[0] == 1) {
                    args[12] = static_cast<std::uint8_t>(w[4]);
                    args[13] = static_cast<std::uint8_t>(w[5]);
                    args[16] = static_cast<std::uint8_t>(w[7] & 0x3F);
                    args[17] = (w[9] & 1) != 0 ? 0x80 : 0;
                } else {
                    args[14] = static_cast<std::uint8_t>(w[5] & 0x0F);
                    args[15] = (w[7] & 1) != 0 ? 0x80 : 0;
                }
            } else if (s1 == "2" || s1 == "3" || s1 == "4" || s1 == "5") {
                host_.WriteLog("--> INBEVT_WEG1,INBEVT_WEG2,INBEVT_NETZ,INBEVT_BATT");
                args[0] = static_cast<std::uint8_t>(Number(s1));
                args[1] = static_cast<std::uint8_t>(Number(s3));
            }
            break;
        case 6:
            // The key change carries only its first-use mark in byte 2.
            p[devlink::kPwdFctSubAt] = 0;
            break;
        case 7:
            LastErrText = PwdTexts[MsgWartungPwd];
            if (b == 21) {
                host_.WriteLog("--> SYSCHK_IP_PING_ADR");
                // sscanf stops at the first part that does not match, and the parts not read keep
                // their 0: "10.1" gives 10, 1, 0, 0.
                int part[4] = {};
                std::sscanf(s2.c_str(), "%d.%d.%d.%d", &part[0], &part[1], &part[2], &part[3]);
                for (int i = 0; i < 4; ++i)
                    args[i] = static_cast<std::uint8_t>(part[i]);
                // Put16At counts from the start of PayloadBuf, not from args, hence the added
                // kPwdFctArgsAt. The value fills argument bytes 4 and 5, between the address in 0
                // to 3 and the byte at 6.
                words.Put16At(devlink::kPwdFctArgsAt + 4, static_cast<std::uint32_t>(Number(s3)));
                args[6] = static_cast<std::uint8_t>(Number(s4));
            } else if (b == 26) {
                host_.WriteLog("--> SYSCHK_IP_PING_ZIEL");
                args[0] = static_cast<std::uint8_t>(Number(s2));
                args[1] = static_cast<std::uint8_t>(Number(s3));
            }
            break;
        case 8:
            LastErrText = PwdTexts[MsgRenServPwd];
            args[0] = static_cast<std::uint8_t>(Number(s2));
            break;
        case 9:
        case 10:
            LastErrText = PwdTexts[MsgRenServPwd];
            break;
        default:
            break;
        }
        // This function waits for step 27 instead of the request code, so the value set at the top
        // is replaced before sending.
        if (a == 4) ExpectedAnswer = 27;
        break;
    }
    case 3:
        host_.WriteLog("--> HDREQ_SYSTEM_INFO  Typ:" + code);
        break;
    // This request goes out without payload, whatever the catalogue says.
    case 4:
        len = 0;
        break;
    case 5:
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(Number(s1));
        // A stop with the abort mark ends the session: the device's ACK brings the logout.
        if (b != 0) FwRemaining = -1;
        host_.WriteLog("--> HDREQ_STATUS_INFO  Typ:" + code);
        break;
    case 6:
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(b);
        words.Put16At(3, static_cast<std::uint32_t>(Number(s1)));
        host_.WriteLog("--> HDREQ_SIMULATION  Typ:" + code);
        break;
    case 7:
        p[1] = a;
        host_.WriteLog("--> HDREQ_CONSOLE  Typ:" + code);
        break;
    case 8:
        p[1] = a;
        host_.WriteLog("--> HDREQ_ZIELE  Typ:" + code);
        break;
    case 9:
        // The module number belongs in byte 2, not in byte 1 as in the neighbouring requests; byte
        // 1 stays zero.
        p[2] = a;
        words.Put16At(3, static_cast<std::uint32_t>(Number(s1)));
        host_.WriteLog("--> HDREQ_DEBUG  Typ:" + code + "/ Modul:" + std::to_string(a) + "/ Maske:" + s1);
        break;
    case 10:
        p[1] = a;
        host_.WriteLog("--> HDREQ_PPP_DISC  Typ:" + code + "  Weg:" + std::to_string(a));
        break;
    case 11:
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(b);
        host_.WriteLog("--> HDREQ_VPN  Typ:" + code);
        break;
    case 12:
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(b);
        host_.WriteLog("--> HDREQ_JEZ_MESS  Typ:" + code);
        break;
    case 13:
        p[1] = a;
        p[2] = static_cast<std::uint8_t>(b);
        host_.WriteLog("--> HDREQ_REMOTE  Sts:" + std::to_string(a));
        break;
    default:
        break;
    }
    SendCmd('2', 'Q', len);
}

// Kind 0 sends KeyRecord40, any other kind KeyRecord32. Both records are fetched again for each
// request. The key handler sends (1, 0) to check and (2, 1) to save, and takes an ExpectedAnswer
// of 2 as the save being acknowledged.
void Cfg_Daten_Fkt::SendKeyReq(std::uint8_t fct, std::uint8_t kind) {
    ExpectedAnswer = fct;
    std::fill_n(PayloadBuf.begin(), devlink::kKeyReqSize, 0);
    PayloadBuf[0] = fct;
    PayloadBuf[1] = kind;
    // The key of the main window's key command, as it stands when the request goes.
    host_.KeyRecords(KeyRecord40, KeyRecord32);
    if (kind == 0)
        std::copy(KeyRecord40.begin(), KeyRecord40.end(), PayloadBuf.begin() + devlink::kKeyReqKeyAt);
    else
        std::copy(KeyRecord32.begin(), KeyRecord32.end(), PayloadBuf.begin() + devlink::kKeyReqKeyAt);
    host_.WriteLog("--> BKMD_KEY_REQ");
    SendCmd('2', 'S', static_cast<std::uint16_t>(devlink::kKeyReqSize));
}

// The number is cut at kHelpCallNumberMax; a shorter one is followed by zeros.
void Cfg_Daten_Fkt::SendHelpCall(std::uint8_t a, std::uint8_t b, const std::string& number) {
    ExpectedAnswer = 15;
    std::fill_n(PayloadBuf.begin(), devlink::kHelpCallSize, 0);
    PayloadBuf[0] = a;
    PayloadBuf[1] = b;
    std::memcpy(PayloadBuf.data() + devlink::kHelpCallNumberAt, number.data(),
                std::min(number.size(), devlink::kHelpCallNumberMax));
    host_.WriteLog("--> BKMD_HELPCALL");
    SendCmd('2', 'O', static_cast<std::uint16_t>(devlink::kHelpCallSize));
}

// ExpectedAnswer stays unchanged, so the caller has to remember that this request is under way;
// PRG_UPLOAD does so with SoftwareReqSent. The buffer needs no clearing, as both bytes sent are
// set here.
void Cfg_Daten_Fkt::SendSoftwareReq() {
    host_.WriteLog("--> BCTRL_SOFTWARE");
    PayloadBuf[0] = 15;
    PayloadBuf[1] = 0;
    SendCmd('1', 'C', 2);
}

// Sends the local time as six bytes from year to second. tm_year counts from 1900, so 2025 is 125
// and goes out as 25; tm_mon counts from 0, hence the 1 added. Setting ExpectedAnswer is left to
// the caller.
void Cfg_Daten_Fkt::SendClock() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    PayloadBuf[0] = static_cast<std::uint8_t>(t.tm_year % 100);
    PayloadBuf[1] = static_cast<std::uint8_t>(t.tm_mon + 1);
    PayloadBuf[2] = static_cast<std::uint8_t>(t.tm_mday);
    PayloadBuf[3] = static_cast<std::uint8_t>(t.tm_hour);
    PayloadBuf[4] = static_cast<std::uint8_t>(t.tm_min);
    PayloadBuf[5] = static_cast<std::uint8_t>(t.tm_sec);
    SendCmd('1', 'D', 6);
}

// Success shows only in FwFile: it is null after a failure, and FwRemaining then keeps its old
// value. A file still open is closed first. FwBlockOffset is not reset here; that is up to the
// code that starts the blocks.
void Cfg_Daten_Fkt::OpenSendFile(const std::string& path, const std::string& failText,
                                 const std::string& infoText) {
    if (FwFile) std::fclose(FwFile);
    // "r+b" neither creates nor empties the file but needs write permission. Writing is needed
    // because the module upload changes the header in place.
    FwFile = std::fopen(path.c_str(), "r+b");
    if (!FwFile) {
        // errno is saved at once, because building the text below may make calls that change it.
        const int error = errno;
        const std::string text = rtl::WithSystemError(failText + " :" + path, error,
                                                      [this](std::string_view section, std::string_view key) {
                                                          return host_.Text(section, key);
                                                      });
        host_.SetPendingFileError(text);
        host_.WriteLog(text);
        return;
    }
    std::fseek(FwFile, 0, SEEK_END);
    const long size = std::ftell(FwFile);
    std::fseek(FwFile, 0, SEEK_SET);
    // ftell gives -1 on failure, which counts as an empty file here.
    FwRemaining = static_cast<std::int32_t>(size < 0 ? 0 : size);
    host_.ProgressMax(static_cast<std::uint32_t>(FwRemaining));
    host_.ProgressPosition(0);
    if (!infoText.empty()) host_.AddVerbInfo(infoText);
}

// Returns true when an error was pending. The connection has then been ended, and the caller must
// stop without sending. The stored text is emptied at the end, so the same error is not reported
// again by the next call.
bool Cfg_Daten_Fkt::CheckPendingError() {
    const std::string text = host_.PendingFileError();
    if (text.empty()) return false;
    ReportError();
    host_.AddVerbInfo(Texts[MsgKonfBinError]);
    ErrorBox(text);
    EndConnection();
    host_.SetPendingFileError({});
    return true;
}
