// Device reports (frame type '2'): the dispatch, the data-access report as far as it serves the
// configuration connections, the helpdesk reports, the key check and the GSM provider report.
#include "link/Cfgdatenfkt.h"

#include "link/CommandCatalogue.h"
#include "link/Formusb.h"
#include "rtl/ByteCursor.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

/// A report's payload copied into a zeroed buffer: bytes the device did not send read 0.
struct Payload {
    std::array<std::uint8_t, 512> bytes{};
    std::size_t len = 0;
    // Longer reports are cut to 512 bytes. The highest fixed offset used here is 211 plus 20
    // characters, so every field read below lies inside the buffer.
    Payload(const std::uint8_t* p, std::size_t n) : len(std::min(n, bytes.size())) {
        if (p) std::memcpy(bytes.data(), p, len);
    }
    // The cursor covers the whole buffer and not just `len`, so a field the device cut off reads
    // as zeros instead of running past the report.
    std::uint32_t U32(std::size_t at) const { return Reader().U32At(at); }
    /// The zero-terminated text at `at`, at most `max` characters.
    std::string Text(std::size_t at, std::size_t max) const { return Reader().TextAt(at, max); }

private:
    ::bytes::TByteCursor Reader() const { return ::bytes::TByteCursor(std::span<const std::uint8_t>(bytes)); }
};

} // namespace

// Routes by the command byte alone and hands on the raw payload, so each handler checks the length
// for itself. An unknown command is logged and dropped, and the connection stays up.
void Cfg_Daten_Fkt::HandleBlockMsg(std::uint8_t cmd, const std::uint8_t* payload, std::uint16_t len) {
    switch (cmd) {
    case 'f':
        HandleDataAccess(payload, len);
        break;
    case 'n':
        HandleRemoteBlock(payload, len);
        break;
    case 'q':
        HandleHelpdesk(payload, len);
        break;
    case 's':
        HandleKeyResp(payload, len);
        break;
    case 't':
        HandleProviderResp(payload, len);
        break;
    case 'u':
        host_.WriteLog("<-- BMLD_HELPDESK_END");
        ReportError();
        InfoBox(Texts[MsgHlpDskRemote]);
        EndConnection(1);
        break;
    default:
        host_.WriteLog("default: Zweig kein gültiges Kommando" + std::to_string(cmd));
        break;
    }
}

// Byte 1 selects the function. A report too short to hold it reads 0 there and falls through to
// the default branch without effect.
void Cfg_Daten_Fkt::HandleDataAccess(const std::uint8_t* payload, std::uint16_t len) {
    const Payload p(payload, len);
    switch (p.bytes[1]) {
    case 1:
        host_.WriteLog("<-- BMLD_DATA_ACCESS DMLD_VFCT_SIZE");
        HandleSizeReport(p.U32(2), p.U32(6));
        break;
    case 2: {
        // Only the data bytes the frame holds are taken, whatever the count byte claims.
        const std::size_t n = std::min<std::size_t>(p.bytes[6], p.len > 7 ? p.len - 7 : 0);
        // The offset sits in bytes 2 to 5, the count in byte 6 and the data from byte 7. A count
        // of 200 in a payload of 57 bytes therefore passes on only 50 bytes.
        HandleReadBlock(p.U32(2), p.bytes.data() + 7, n);
        break;
    }
    case 3:
        host_.WriteLog("<-- BMLD_DATA_ACCESS DMLD_VFCT_CFGRES");
        // A report without byte 2 reads 0 here and so counts as a refusal by the device.
        HandleCfgResult(p.bytes[2] != 0);
        break;
    default:
        break;
    }
}

void Cfg_Daten_Fkt::HandleSizeReport(std::uint32_t size, std::uint32_t total) {
    // The total is noted in every mode, before the switch, as long as the host has announcement
    // tables.
    if (devlink::AnnouncementTables* tables = host_.Announcements()) tables->deviceDataTotal = total;
    switch (ConnMode) {
    case CFG_EMPF:
        // HandleReadBlock later spans ImageBuf by this size alone, so the limit here also keeps
        // its checksum and store step inside the buffer.
        if (size > kImageBufSize) {
            // An image larger than the buffer cannot be assembled: refused before any block.
            host_.WriteLog("Gesamte Konfigurationsgröße zu groß:" + std::to_string(size));
            ReportError();
            InfoBox(Texts[MsgKonfError]);
            EndConnection();
            return;
        }
        // While receiving, this holds the full image size and HandleReadBlock does not count it
        // down. In the sending modes AdvanceOnAck treats a value above 0 as data still to be
        // written.
        FwRemaining = static_cast<std::int32_t>(size);
        // Must be cleared for each new transfer, because HandleReadBlock ignores blocks while it
        // is set.
        imageComplete_ = false;
        host_.ProgressMax(size);
        host_.WriteLog("Gesamte Konfigurationsgröße:" + std::to_string(size));
        SendDataFct(1, 6, 0, size);
        break;
    case CFG_SENDEN:
        SendDataFct(1, 5, 0, total);
        break;
    case VOICE_SENDEN:
    case VOICE_EMPF:
        VoiceSizeReport();
        break;
    case JEZ_PRG_UPLOAD:
    case JEQ_PRG_UPLOAD:
    case JUQ_PRG_UPLOAD:
        ModuleUploadStart();
        break;
    default:
        break;
    }
}

// Copies each block to its offset and finishes as soon as one block reaches the announced size.
// With a size of 1000, a block at 900 with 50 bytes ends at 950 and waits for more, while one at
// 960 with 40 bytes completes the image. Gaps are not tracked; the checksum decides whether the
// result is whole.
void Cfg_Daten_Fkt::HandleReadBlock(std::uint32_t offset, const std::uint8_t* data, std::size_t n) {
    if (ConnMode == VOICE_SENDEN || ConnMode == VOICE_EMPF) {
        VoiceReadBlock(offset, data, n);
        return;
    }
    if (ConnMode != CFG_EMPF) return;
    host_.WriteLog("<-- BMLD_DATA_ACCESS DMLD_VFCT_READ");
    if (imageComplete_) return; // a repeat after the image was stored
    // The offset is tested first so that the subtraction cannot go below zero. Comparing against
    // the remaining room also avoids forming `offset + n`, which could wrap where size_t has 32
    // bits.
    if (offset > kImageBufSize || n > kImageBufSize - offset) {
        host_.WriteLog("Block außerhalb des Konfigurationspuffers, Offset:" + std::to_string(offset));
        ReportError();
        InfoBox(Texts[MsgKonfError]);
        EndConnection();
        return;
    }
    std::memcpy(ImageBuf.data() + offset, data, n);
    host_.ProgressPosition(offset);
    // FwRemaining is signed and also serves as a marker with the value -1 in the helpdesk mode.
    // Without the lower limit a negative value would turn into a huge unsigned size.
    const auto size = static_cast<std::uint32_t>(std::max(FwRemaining, 0));
    if (offset + n < size) return;

    const std::span<const std::uint8_t> image(ImageBuf.data(), size);
    // The sum is read from the first two bytes, so an image of 0 or 1 bytes counts as wrong before
    // U16At is reached.
    const bool sumRight = size >= 2 && devlink::CheckImageSum(image, bytes::TByteCursor(image).U16At(0));
    if (!sumRight) {
        ReportError();
        InfoBox(NoCfg ? Texts[MsgKeineCfg] : Texts[MsgKonfError]);
        EndConnection();
        return;
    }
    devlink::HelpdeskView* view = host_.Helpdesk();
    if (!view || !view->Visible()) host_.AddVerbInfo(Texts[MsgKonfKomplett]);
    // The image is stored before the closing function 3 goes out, so a failed store ends the
    // connection without that function being sent.
    if (!host_.StoreReceivedImage(image)) {
        ReportError();
        InfoBox(Texts[MsgKonfBinError]);
        EndConnection();
        return;
    }
    // Set before the send below, so that a block repeated from now on is not stored a second time.
    imageComplete_ = true;
    host_.SetResultWord(1);
    SendDataFct(1, 3, 0, 0);
}

// Clearing `sendUnder_` first makes a later TakeCutOffText return an empty text, so the transfer
// is not also reported as incomplete. A refusal ends the connection here; an accepted
// configuration leaves it open and moves the automatic update on to its next step.
void Cfg_Daten_Fkt::HandleCfgResult(bool accepted) {
    // The device has decided: whatever it says below is the whole story of the send.
    sendUnder_ = SendUnder::None;
    ReportError(98);
    if (!accepted) {
        host_.AddVerbInfo(Texts[MsgKonfError]);
        InfoBox(Texts[MsgKonfError]);
        host_.SetAutoUpdateStep(6);
        Pause(3000);
        EndConnection();
        return;
    }
    if (LinkType == 4 && UsbPort) UsbPort->Unregistered = true;
    Pause(3000);
    host_.AddVerbInfo(Texts[MsgKonfigOK]);
    if (host_.ServiceCenterMode()) host_.HideDataPanel();
    // Only the first eight characters are compared, and substr also copes with a shorter serial.
    // The customer file is rewritten only when they differ from the number held by the host.
    const std::string serial = host_.DeviceSerial().substr(0, 8);
    if (serial != host_.CfgSerialNumber()) {
        host_.SetCfgSerialNumber(serial);
        host_.StoreCustomerFileAfterSerialChange();
    }
    host_.SetAutoUpdateStep(host_.AutoUpdateDevRead() ? 8 : 3);
}

// ---- Helpdesk reports ------------------------------------------------------------------------

void Cfg_Daten_Fkt::HandleHelpdesk(const std::uint8_t* payload, std::uint16_t len) {
    host_.WriteLog("<-- BMLD_HELPDESK");
    SetInterval(TimerCfgData, 10000);
    // The subcommand is read from byte 0 below, so an empty report stops here, after it has
    // already set the timer interval.
    if (!payload || len == 0) return;
    const std::uint8_t sub = payload[0];
    devlink::HelpdeskView* view = host_.Helpdesk();
    if (sub == 11) {
        // A report without the second byte counts as inactive.
        HandleRemoteActive(len > 1 && payload[1] != 0);
        return;
    }
    // The line page's level measurement runs without the helpdesk view.
    if (sub == 10) {
        host_.WriteLog("<-- HD_JEZ_MESS_RES");
        ReportError();
        host_.StoreMeasurementResult(payload, len);
        return;
    }
    if (!view) return;
    static constexpr const char* kNames[] = {"<-- HD_SYSTEM_INFO",   nullptr,
                                             "<-- HD_STATUS_SYSTEM", "<-- HD_STATUS_GER",
                                             "<-- HD_KONFIG_IO",     "<-- HD_KONFIG_ZIELE",
                                             "<-- HD_SYSCHK_RESP",   "<-- HD_INBCHK_RESP",
                                             "<-- HD_KONFIG_IO_BER", "<-- HD_STATUS_IPDEV",
                                             "<-- HD_JEZ_MESS_RES"};
    // The bound must be tested before the table is indexed. Subcommand 1 has no name and is
    // dropped here just like the numbers beyond the table.
    if (sub >= std::size(kNames) || !kNames[sub]) return;
    host_.WriteLog(kNames[sub]);
    switch (sub) {
    case 0: {
        // The first report carries the module-off bits at 93-94: one too short for them is
        // damaged and refused as a refused connection, so that no view is half filled.
        constexpr std::uint16_t kSystemInfoSize = 95;
        const bool whole = len >= kSystemInfoSize;
        if (!whole) host_.WriteLog("<-- HD_SYSTEM_INFO refused: " + std::to_string(len) + " bytes");
        // Bit 0 of byte 1 grants the session. `whole` is tested first, so byte 1 is not read from
        // a report that is too short.
        const bool granted = whole && (payload[1] & 1) != 0;
        // A device type of 18 or above is turned away even when the device granted the session;
        // only the message differs.
        if (!granted || DevType >= 18) {
            ReportError();
            InfoBox(granted ? host_.HighTypeCodeText() : Texts[MsgHelpDskError]);
            view->EnableCommandButtons(false);
            view->ShowReconnectCaption();
            EndConnection();
            return;
        }
        view->ShowSystemInfo(payload, len, DevType, DevTypeText, std::to_string(FwVersion), IdentByte33);
        view->ApplyCfgOptions();
        view->LoadLinePortNames();
        host_.WriteLog("--> HD_TEXT;HDREQ_STATUS_INFO;Start = 1,Abbruch = 0, AlertTrace = 1");
        SendHdReq(5, 1, 0, "1");
        host_.HlpDskCommand(9, 1, 0);
        break;
    }
    case 4:
        // The threshold is set before the report is shown. With a FwVersion of 760 a report of at
        // most 73 bytes sets it to 761.
        if (len <= 73) view->SetVersionThreshold(static_cast<int>(FwVersion) + 1);
        view->ShowReport(sub, payload, len);
        break;
    default:
        view->ShowReport(sub, payload, len);
        break;
    }
}

// ---- Key check and provider list -----------------------------------------------------------

void Cfg_Daten_Fkt::HandleKeyResp(const std::uint8_t* payload, std::uint16_t len) {
    host_.WriteLog("<-- BMLD_KEY_RESP");
    host_.AddVerbInfo(Texts[MsgKeyTest]);
    // An empty report reads as 0, which matches no result and returns without a question and
    // without ending the connection.
    const std::uint8_t result = len > 0 ? payload[0] : 0;
    std::string question;
    switch (result) {
    case 1:
        host_.WriteLog("<-- KCHK_KEY_VALID");
        host_.AddVerbInfo(Texts[MsgKeyOk]);
        question = Texts[MsgKeyLoad];
        break;
    case 2:
        host_.WriteLog("<-- KCHK_NOT_POSSIBLE");
        host_.AddVerbInfo(Texts[MsgKeyNotPossible]);
        question = Texts[MsgKeyNotPossibleLoad];
        break;
    case 3:
    case 4:
        host_.WriteLog(result == 3 ? "<-- KCHK_KEY_UNKNOWN" : "<-- KCHK_KEY_WRONG");
        host_.AddVerbInfo(Texts[result == 3 ? MsgKeyUnknown : MsgKeyWrong]);
        ReportError();
        EndConnection(1);
        return;
    default:
        return;
    }
    // Only results 1 and 2 get this far, each with its own question. Results 3 and 4 have already
    // ended the connection, so such a key cannot be saved from here.
    if (AskYesNo(question)) {
        ExpectedAnswer = 2;
        host_.WriteLog("--> FCT_SAVE_KEY");
        SendKeyReq(2, 0);
        return;
    }
    host_.AddVerbInfo(Texts[MsgKeyNotStore]);
    ReportError();
    EndConnection(1);
}

// The status is byte 0, eight entries of 22 bytes fill bytes 1 to 176, and the signal fields
// follow from 177. An open page picks the path; without one, the service centre mode uses
// ProviderPathIsGsm. If neither applies, nothing is stored but the status is still reported and
// the connection ended.
void Cfg_Daten_Fkt::HandleProviderResp(const std::uint8_t* payload, std::uint16_t len) {
    host_.WriteLog("<-- BMLD_GSM_PROVIDER_RESP");
    const Payload p(payload, len);
    const bool service = host_.ServiceCenterMode();
    int path = -1; // 1 GSM, 0 UMTS
    if (host_.GsmPageOpen() || (service && ProviderPathIsGsm == 1))
        path = 1;
    else if (host_.UmtsPageOpen() || (service && ProviderPathIsGsm == 0))
        path = 0;

    constexpr std::size_t kEntry = 22, kEntries = 8;
    std::array<std::uint8_t, kEntry * kEntries> table{};
    bool found = false;
    if (path >= 0) {
        const int level1 = p.bytes[177], level2 = p.bytes[178], mode = p.bytes[179];
        std::uint32_t signal = 0, level = 0;
        // From version 760 on the host works out the percentage and `mode` picks which of the two
        // raw values is stored as the level. Older versions deliver both values ready to store.
        if (FwVersion >= 760) {
            signal = host_.SignalLevelToPercent(level1, level2, mode);
            level = static_cast<std::uint32_t>(mode == 1 ? level1 : level2);
        } else {
            signal = static_cast<std::uint32_t>(level1);
            level = static_cast<std::uint32_t>(level2);
        }
        // The record holds 20 characters and a terminator: longer texts are cut.
        const std::string sim = p.Text(181, 20);
        const std::string imsi = p.Text(211, 20);
        for (std::size_t i = 0; i < kEntries; ++i) {
            // Entry 2 starts at 1 + 2 * 22 = 45, with its state in byte 45 and its name in bytes
            // 46 to 61.
            const std::size_t at = 1 + i * kEntry;
            const std::string name = p.Text(at + 1, 16);
            // An empty slot is skipped but keeps its place in the table as zeros, so the entries
            // behind it do not move up.
            if (name.empty()) continue;
            const int state = p.bytes[at];
            const std::string stateText =
                state < 4 ? host_.ProviderStateText(state) : devlink::UnknownName(state);
            host_.AddVerbInfo(name + ":\r  -> " + stateText);
            std::memcpy(table.data() + i * kEntry, p.bytes.data() + at, kEntry);
            table[i * kEntry + 17] = 0; // the name's terminator
            found = true;
        }
        // Called even when no entry had a name, which then passes on a table of zeros.
        host_.StoreProviders(path == 1, table.data(), signal, level, static_cast<std::uint32_t>(mode), sim,
                             imsi);
    }
    if (!service) {
        const std::uint8_t status = p.bytes[0];
        if (status < 6) host_.AddVerbInfo(StatTexts[status]);
        // `found` also stays false when no path was chosen, so the second message is shown in that
        // case too.
        if (status != 0) host_.AddVerbInfo(found ? Texts[MsgProvLoaded] : Texts[MsgProvNotLoaded]);
    }
    ReportError();
    EndConnection(1);
}
