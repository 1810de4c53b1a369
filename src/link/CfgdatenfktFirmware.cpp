// Firmware in boot mode: the file against the device's board, the boot kernel's 4 KB chunks in
// acknowledged blocks (750, 250 or, in remote block mode, 83 bytes, never across a chunk), the
// kernel's frames, the boot-banner scan; and the start of an extension-module upload.
#include "link/Cfgdatenfkt.h"

#include "link/CommandCatalogue.h"
#include "rtl/ByteCursor.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <cstring>

namespace {

// Carries a firmware file into the device's boot kernel and prepares the upload of an extension
// module. SendEnterBootMode opens and checks the file; after that the kernel's chunk requests
// arrive in HandleBootMsg, ServeChunkRequest sends the first block of a chunk, and FirmwareAck
// sends the following ones, one per acknowledgement. FwBlockMore says whether the current chunk is
// unfinished. FwRemaining holds the bytes left, then 0 when all are sent and -1 once the exit
// command is out. ModuleUploadStart takes another path: it rewrites part of the file's header and
// hands the blocks to SendDataFct.
constexpr std::uint32_t kChunk = 4096;

// Only the first occurrence is replaced; a text without the placeholder comes back unchanged.
std::string ReplaceFirst(std::string text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The minor number is shown with at least two digits: 3 and 7 give "3.07", 3 and 12 give "3.12".
std::string ModuleVersionText(std::uint32_t major, std::uint32_t minor) {
    return std::to_string(major) + (minor < 10 ? ".0" : ".") + std::to_string(minor);
}

} // namespace

// Boot mode is entered only after the file is open and, unless NoCheck is set, its board fits.
// Every refusal ends the connection and returns before the command is sent.
void Cfg_Daten_Fkt::SendEnterBootMode(std::uint8_t type, std::uint8_t cmd) {
    host_.WriteLog("Open FW-File");
    OpenSendFile(FileName, Texts[MsgKonfBinError], Texts[MsgPrgUpStart]);
    // Starts as zeros, so with a missing or short file the board byte read below is 0 rather than
    // undefined.
    std::array<std::uint8_t, 72> header{};
    if (!FwFile) {
        host_.AddVerbInfo(host_.PendingFileError());
    } else {
        const std::size_t got = std::fread(header.data(), 1, header.size(), FwFile);
        const int level = host_.TraceLevel();
        if (level == 2 || level == 9)
            host_.WriteLog("Buffer:" + std::string(reinterpret_cast<const char*>(header.data()), got));
        // The header is part of the image, so reading has to start again at the first byte.
        std::fseek(FwFile, 0, SEEK_SET);
    }
    if (!host_.NoCheck()) {
        const std::uint8_t fileBoard = header[34];
        // On a mismatch CheckBoardMatch has already shown the message and ended the connection.
        if (!CheckBoardMatch(BoardType, fileBoard)) return;
        if (!devlink::IsKnownBoard(fileBoard)) {
            ReportError();
            // A message box's sentence ends with its full stop, after whatever was put into it.
            const std::string text = ReplaceFirst(Texts[MsgBgTypError], "%1", "") + ".";
            if (FwFile) {
                host_.AddVerbInfo(text);
                InfoBox(text);
            }
            host_.WriteLog(text);
            EndConnection();
            return;
        }
    }
    if (!FwFile) {
        // Boot mode without a file to send would leave the device waiting in its kernel.
        ReportError();
        InfoBox(host_.PendingFileError());
        EndConnection();
        return;
    }
    // The kernel gets a longer interval, 20000, to answer the command; ServeChunkRequest lowers it
    // to 6000 when it serves a request.
    SetInterval(TimerCfgData, 20000);
    const int level = host_.TraceLevel();
    if (level == 2 || level == 9) host_.WriteLog("Cmd_Enter: SendCmd");
    SendCmd(type, cmd, 0);
}

// Returns true if the file may be sent. With BoardIndex 1 the file must be for kBoardZoq whatever
// the device reports; with 0 it must match the device's board; other indexes are not compared. On
// a mismatch it informs the user and ends the connection itself, so the caller only has to return.
bool Cfg_Daten_Fkt::CheckBoardMatch(std::uint8_t devBoard, std::uint8_t fileBoard) {
    const std::uint8_t expected = BoardIndex == 1 ? devlink::kBoardZoq : devBoard;
    // A BoardType of 0 gives nothing to compare with, so the file is accepted.
    if (BoardType == 0) return true;
    const bool mismatch =
        (BoardIndex == 0 && expected != fileBoard) || (BoardIndex == 1 && fileBoard != devlink::kBoardZoq);
    if (!mismatch) return true;
    ReportError();
    const std::string text = ReplaceFirst(Texts[MsgBgTypError], "%1", "(" + BoardName(fileBoard) + ")") +
                             " (" + BoardName(BoardType) + ").";
    host_.AddVerbInfo(text);
    InfoBox(text);
    EndConnection(95);
    return false;
}

void Cfg_Daten_Fkt::SendPutData(std::uint8_t type, std::uint8_t cmd) {
    std::uint32_t size = 250;
    // Remote block mode overrides the 750-byte protocol and also clears its flag, so the small
    // blocks win even if the kernel offered the larger ones.
    if (RemoteBlockMode) {
        BlockProto750 = 0;
        host_.ProgressVisible(true);
        size = 83;
        host_.WriteLog("--> Bll_Proto_250");
    } else if (BlockProto750) {
        size = 750;
        host_.WriteLog("--> Bll_Proto_750");
    } else {
        host_.WriteLog("--> Bll_Proto_250");
    }
    // The block is cut at the chunk's end. With 750 bytes, five blocks make 3750 and the sixth
    // carries 346 to reach 4096; with 250, sixteen make 4000 and the last has 96. The inner min
    // keeps the unsigned subtraction from wrapping if the offset is past the chunk.
    std::uint32_t n = std::min(size, kChunk - std::min(FwBlockOffset, kChunk));
    if (!FwFile) return;
    n = static_cast<std::uint32_t>(std::fread(PayloadBuf.data(), 1, n, FwFile));
    FwRemaining -= static_cast<std::int32_t>(n);
    FwBlockOffset += n;
    host_.ShowRemaining(FwRemaining);
    host_.ProgressStep(n);
    host_.WriteLog("Prg Block gesendet:" + std::to_string(FwBlockOffset));
    host_.WriteLog("Noch zu Senden:" + std::to_string(FwRemaining));
    // The chunk is complete or the file is used up. With FwBlockMore at 0 the next acknowledgement
    // sends no further block, and the longer interval covers the wait for the kernel.
    if (FwBlockOffset >= kChunk || FwRemaining <= 0) {
        host_.WriteLog("4KB gesendet warte");
        FwBlockMore = 0;
        SetInterval(TimerCfgData, 20000);
    } else {
        FwBlockMore = 1;
    }
    SendCmd(type, cmd, static_cast<std::uint16_t>(n));
}

void Cfg_Daten_Fkt::SendExitBootMode(std::uint8_t type, std::uint8_t cmd) {
    host_.ProgressPosition(0);
    SetInterval(TimerCfgData, 6000);
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    // -1 marks the exit command as sent; FirmwareAck takes the next acknowledgement in this state
    // as the end of the upload.
    FwRemaining = -1;
    SendCmd(type, cmd, 0);
}

void Cfg_Daten_Fkt::ServeChunkRequest() {
    // While blocks of the current chunk are still due, a new request must not restart it, since
    // resetting FwBlockOffset would shift the chunk borders.
    if (FwBlockMore) {
        host_.WriteLog("<-- CMD_GET_4KB zu viel Ignorieren");
        return;
    }
    host_.WriteLog("<-- CMD_GET_4KB");
    if (FwRemaining > 0) {
        // The offset counts within one chunk only, so each chunk starts at 0; the position in the
        // file goes on by itself.
        FwBlockOffset = 0;
        SetInterval(TimerCfgData, 6000);
        host_.WriteLog("--> CMD_PUT_DATA");
        SendPutData('0', '"');
    } else {
        host_.WriteLog("--> CMD_EXIT_BM");
        SendExitBootMode('0', '#');
    }
}

void Cfg_Daten_Fkt::HandleBootMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) {
    switch (cmd) {
    case '!':
        // In remote block mode the request is only noted. ExpectedAnswer takes its code, 0x21
        // being '!', and FirmwareAck serves it with the next acknowledgement.
        if (RemoteBlockMode) {
            host_.WriteLog("CMD_GET_4KB gespeichert");
            ExpectedAnswer = 0x21;
            EvalAck = 1;
        } else {
            ServeChunkRequest();
        }
        break;
    case '$': {
        // An abort without payload gets -1, which lies outside the 15 kernel texts and so leads to
        // the general one.
        const int code = len > 0 ? payload[0] : -1;
        // A result without a text of its own shows the general kernel error.
        const std::string kernelText = code >= 0 && code < 15 ? KernelTexts[code] : KernelTexts[11];
        if (code >= 0 && code < 15) {
            host_.AddVerbInfo(kernelText);
            host_.WriteLog(kernelText);
        }
        host_.WriteLog("<-- CMD_ABORT");
        LastErrText = PwdTexts[MsgAbbruch];
        host_.AddVerbInfo(Texts[MsgDeviceError] + " --> " + LastErrText);
        ReportError();
        InfoBox(kernelText);
        PostAbort(0);
        break;
    }
    case '%':
        ProtokollDone = 1;
        // Bit 0x20 of the first byte switches to 750-byte blocks; without it the flag keeps its
        // value.
        if (len > 0 && (payload[0] & 0x20)) BlockProto750 = 1;
        host_.WriteLog("<-- CMD_PROTOKOLL");
        break;
    case 0x27:
        host_.WriteLog("<-- STAT_REQ_DSIZE");
        break;
    default:
        host_.WriteLog("default: Zweig kein gültiges Kommando" + std::to_string(cmd));
        break;
    }
}

// The order of the tests matters: an unfinished chunk comes first, then the exit command, then the
// end of the upload, and only after these a chunk request noted in remote mode.
void Cfg_Daten_Fkt::FirmwareAck() {
    host_.WriteLog("<-- PRG_UPLOAD");
    if (FwBlockMore) {
        host_.WriteLog("--> CMD_PUT_DATA");
        SendPutData('0', '"');
    } else if (FwRemaining == 0) {
        host_.WriteLog("--> CMD_EXIT_BM");
        SendExitBootMode('0', '#');
    } else if (FwRemaining == -1) {
        if (RemoteBlockMode) SendHdReq(13, 0, 1);
        // Leaves the -1 state, so that a further acknowledgement does not run the ending a second
        // time.
        FwRemaining = 1;
        host_.AddVerbInfo(Texts[MsgPrgUpGesendet]);
        Pause(500);
        host_.WriteLog("Programm Download beendet");
        ReportError();
        EndConnection();
        host_.SetAutoUpdateStep(host_.AutoUpdateContinuesWithCfg() ? 4 : 5);
    } else if (ExpectedAnswer == 0x21) {
        host_.WriteLog("Ack weiter mit CMD_GET_4KB");
        // Cleared before serving, so that one noted request starts only one chunk.
        ExpectedAnswer = 0;
        ServeChunkRequest();
    }
}

// Collects the device's text output from the first carriage return on and judges it once count
// bytes have come in. The bytes before the carriage return are counted but not stored.
void Cfg_Daten_Fkt::ScanBootBanner(std::uint8_t b, int count) {
    if (BannerLen < 256) {
        ++BannerCount;
        if (b == 0x0D) bannerStarted_ = true;
        if (bannerStarted_) {
            bannerBuf_.push_back(static_cast<char>(b));
            ++BannerLen;
        }
    }
    if (BannerCount < static_cast<std::uint32_t>(count)) return;
    // Comparison ends at the first zero byte; without one, find returns npos and substr keeps the
    // whole text.
    const std::string text = bannerBuf_.substr(0, bannerBuf_.find('\0'));
    // These names are tested first and lead straight into boot mode, even if one of the names
    // below also occurs. Those below send a command to the device instead, and unknown text is
    // dropped so that a new round can begin after the 'l'.
    if (Contains(text, "BKern") || Contains(text, "Ap")) {
        BannerCount = 0;
        host_.WriteLog("--> CMD_ENTER_BM");
        SendEnterBootMode('0', 0x20);
    } else if (Contains(text, "JQ") || Contains(text, "Komb") || Contains(text, "KIJ") ||
               Contains(text, "NUQ") || Contains(text, "Yol")) {
        SendCmd('1', 'A', 0);
    } else {
        bannerBuf_.clear();
        BannerLen = 0;
        BannerCount = 0;
        SendTermChar('l');
    }
}

// ---- Extension-module firmware upload ------------------------------------------------------

void Cfg_Daten_Fkt::ModuleUploadStart() {
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    OpenSendFile(FileName, Texts[MsgKonfBinError], "");
    devlink::HelpdeskView* view = host_.Helpdesk();
    // Shared way out of a refused upload, with the same steps back to the helpdesk as
    // BackToHelpdesk. ConnMode changes before the request goes out, so its acknowledgement is
    // handled in HELPDESK mode.
    auto refuse = [this, view] {
        ConnMode = HELPDESK;
        host_.ProgressVisible(false);
        SendHdReq(5, 1, 0, "1");
        host_.HlpDskCommand(9, 1, 0);
        if (view) view->EnableModuleUpload(true);
    };
    if (!FwFile) { // no header can be read from a file that is not open
        InfoBox(host_.PendingFileError());
        refuse();
        return;
    }
    std::array<std::uint8_t, 16> header{};
    const std::size_t got = std::fread(header.data(), 1, header.size(), FwFile);
    // OpenSendFile has put the file size into FwRemaining. It is kept here because FwRemaining
    // gets a new value below.
    const long fileSize = FwRemaining;
    const std::uint8_t code = header[2];
    // A file shorter than its 16-byte header is refused; past this point fileSize is at least 16,
    // so the subtractions below cannot go negative.
    bool refused = got < header.size();
    const std::uint32_t* info = ConnMode == JEZ_PRG_UPLOAD ? ModuleInfoA : ModuleInfoB;
    if (!refused) {
        if (ConnMode == JEZ_PRG_UPLOAD && code != 16) {
            InfoBox(Texts[view && view->UploadServesJiz() ? MsgJIZ_LW_Error : MsgJEZ_LW_Error]);
            refused = true;
        } else if (ConnMode == JEQ_PRG_UPLOAD) {
            // The file must carry code 20 or 21, the device must have reported a module, and both
            // codes must agree. The message for two different codes depends on which of them the
            // file has.
            if (code != 20 && code != 21) {
                InfoBox(Texts[MsgJEQ_LW_Error]);
                refused = true;
            } else if (info[0] == 0) {
                InfoBox(Texts[MsgJEQ_LW_Error]);
                refused = true;
            } else if (info[0] != code) {
                InfoBox(Texts[code == 20 ? MsgJEQaufJEQEm : MsgJEQEmaufJEQ]);
                refused = true;
            }
        } else if (ConnMode == JUQ_PRG_UPLOAD && code != 24) {
            InfoBox(Texts[MsgJUQ_LW_Error]);
            refused = true;
        }
    }
    const bool typeMatches = ConnMode == JEZ_PRG_UPLOAD   ? info[0] == 16
                             : ConnMode == JEQ_PRG_UPLOAD ? (info[0] == 20 || info[0] == 21)
                                                          : info[0] == 24;
    // The installed version is shown only if the reported module is of the kind being loaded;
    // otherwise "---" stands in its place.
    const std::string installed = typeMatches ? ModuleVersionText(info[1], info[3]) : "---";
    const std::string text =
        ReplaceFirst(ReplaceFirst(Texts[MsgJEZVersionChange], "%2", ModuleVersionText(header[0], header[1])),
                     "%1", installed);
    // Both timers are halted while the question is open, and their state is noted so that only
    // those that were running start again.
    const bool cfgOn = TimerCfgData && TimerCfgData->Enabled();
    const bool ctrlOn = TimerCtrl && TimerCtrl->Enabled();
    StopTimer(TimerCfgData);
    StopTimer(TimerCtrl);
    // A file already refused is not asked about.
    if (!refused && !AskYesNo(text)) refused = true;
    if (refused) {
        refuse();
        return;
    }
    if (cfgOn) StartTimer(TimerCfgData);
    if (ctrlOn) StartTimer(TimerCtrl);
    host_.AddVerbInfo(Texts[MsgPrgUpStart]);
    const auto address = static_cast<std::uint8_t>(host_.SelectedHlpDskNumber());
    if (ConnMode == JEQ_PRG_UPLOAD) host_.WriteLog("Adresse JEQ:" + std::to_string(address));
    if (ConnMode == JUQ_PRG_UPLOAD) host_.WriteLog("Adresse JUQ:" + std::to_string(address));
    // The length written to the file leaves out the 16 header bytes, while the upload starts at
    // byte 12 and so includes the last four of them. A file of 20016 bytes gives a length of 20000
    // and 20004 bytes to send.
    const auto payloadLen = static_cast<std::uint32_t>(fileSize - 16);
    std::uint8_t head[4] = {address, 0, 0, 0};
    bytes::TByteWriter(head).Put16At(2, payloadLen);
    FwRemaining = static_cast<std::int32_t>(fileSize - 12);
    // A stream open for reading and writing needs a positioning call between a read and a write,
    // and a flush or positioning call before reading again. The seeks do this and also set the
    // start of the upload to byte 12, where the new four bytes lie.
    std::fseek(FwFile, 12, SEEK_SET);
    std::fwrite(head, 1, sizeof head, FwFile);
    std::fflush(FwFile);
    std::fseek(FwFile, 12, SEEK_SET);
    FwBlockOffset = 0;
    host_.ProgressVisible(true);
    if (view) view->EnableModuleUpload(false);
    // Data type 4, 5 or 6 names the module kind. Function 7 with a skip of 0 sends the first
    // block, starting with the four bytes just written.
    SendDataFct(ConnMode == JEZ_PRG_UPLOAD ? 4 : (ConnMode == JEQ_PRG_UPLOAD ? 5 : 6), 7, 0, 0);
}
