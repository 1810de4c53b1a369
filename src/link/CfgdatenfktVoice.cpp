// Announcements: the headers and blocks sent in VOICE_SENDEN, the device's announcement
// directory as read, the comparison with the local files and the fetch in VOICE_EMPF.
#include "link/Cfgdatenfkt.h"

#include "link/CommandCatalogue.h"
#include "rtl/ByteCursor.h"
#include "rtl/Files.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// The tag stands in the last two bytes of a directory record, at 62 in the 64-byte form and at 34
// in the 36-byte form. VoiceReadBlock takes a record without it as the end of the directory.
constexpr std::uint16_t kTag64 = 0x0248;
constexpr std::uint16_t kTag36 = 0x2312;

// Where the bytes of a data write stand in its payload.
constexpr std::size_t kVoiceDataAt = 7;

// A data write of `count` bytes into the announcement memory at `address`, the rest of the
// area zero; the bytes go from kVoiceDataAt of the writer it gives.
bytes::TByteWriter VoiceWrite(std::span<std::uint8_t> payload, std::uint32_t address, std::uint8_t count) {
    bytes::TByteWriter w(payload);
    // The whole area is sent each time, so it is cleared first; otherwise bytes of an earlier
    // command would go out behind the data.
    w.FillAt(0, 0, devlink::kDataFctAreaSize);
    w.Put8At(0, devlink::kDataTypeVoice);
    w.Put8At(1, devlink::DKMD_DAFCT_WRITE);
    w.Put32At(2, address);
    w.Put8At(6, count);
    return w;
}

} // namespace

namespace devlink {

/// An announcement name from the device becomes part of a file name only when it cannot leave
/// the announcement folder or name a device: no separators, drive colons, parent steps or
/// control characters.
bool SafeAnnouncementName(const std::string& name) {
    // A lone dot needs its own test, since the search finds only two in a row. That search also
    // refuses names such as "a..b", while "v1.2" passes.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7F) return false;
    return true;
}

} // namespace devlink

// Writes the 64-byte header with 0xFFFF where the tag belongs. SendVoiceHeaderEnd puts the tag in
// later, so an announcement whose transfer breaks off has no valid header. A missing table or an
// index out of range sends nothing.
void Cfg_Daten_Fkt::SendVoiceHeader(std::uint32_t index) {
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables || index >= tables->local.size()) return;
    devlink::LocalAnnouncement& e = tables->local[index];
    bytes::TByteWriter h = VoiceWrite(PayloadBuf, e.start, 64);
    h.Put32At(kVoiceDataAt + 0, e.end);
    h.Put32At(kVoiceDataAt + 4, e.size);
    // Numbers count from 1 on the device, while the index counts from 0.
    h.Put16At(kVoiceDataAt + 8, index + 1);
    // At most 49 bytes fill 10 to 58, so byte 59 stays zero and ends even the longest name ahead
    // of the checksum at 60.
    h.CopyAt(kVoiceDataAt + 10, e.name.data(), std::min<std::size_t>(e.name.size(), 49));
    // Only the low 16 bits fit the field: 0x12345 is stored as 0x2345.
    h.Put16At(kVoiceDataAt + 60, e.checksum & 0xFFFF);
    h.Put16At(kVoiceDataAt + 62, 0xFFFF);
    e.headerWritten = true;
    if (ConnMode == VOICE_SENDEN) sendUnder_ = SendUnder::Voice;
    ExpectedAnswer = 68;
    host_.WriteLog("--> Ansagen Header schreiben");
    SendCmd('2', 'D', static_cast<std::uint16_t>(devlink::kDataFctAreaSize));
}

void Cfg_Daten_Fkt::SendVoiceHeaderEnd(std::uint32_t index) {
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables || index >= tables->local.size()) return;
    devlink::LocalAnnouncement& e = tables->local[index];
    // Overwrites only the two tag bytes: for a header at 0x1000 the write goes to 0x103E.
    VoiceWrite(PayloadBuf, e.start + 62, 2).Put16At(kVoiceDataAt, kTag64);
    e.headerComplete = true;
    // Closing the file here is what makes NextAnnouncement open the next one, which it does only
    // when FwFile is null.
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    host_.WriteLog("--> Ansagen Header schreiben");
    SendCmd('2', 'D', static_cast<std::uint16_t>(devlink::kDataFctAreaSize));
}

// Takes one step per call, because each step sends one command. The first call after an
// announcement's data completes its header; the next sends the header of the following one, or
// finishes when there is none. With two announcements the order is end of 0, header of 1, end of
// 1, then the closing SendDataFct.
void Cfg_Daten_Fkt::NextAnnouncement() {
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables) {
        SendDataFct(2, 3);
        return;
    }
    devlink::LocalAnnouncement& cur =
        tables->local[std::min<std::size_t>(AnnIndex, tables->local.size() - 1)];
    if (!cur.headerComplete) {
        SendVoiceHeaderEnd(AnnIndex);
        return;
    }
    if (AnnIndex + 1 < tables->localCount) {
        // The next data continue where the finished announcement ends; `cur` still refers to that
        // one after AnnIndex moves on.
        FwBlockOffset = cur.end;
        ++AnnIndex;
        const devlink::LocalAnnouncement& next = tables->local[AnnIndex];
        if (!FwFile)
            OpenSendFile(host_.AnsagePath() + next.name + ".pcm", Texts[MsgKonfBinError],
                         Texts[MsgVoiceUpStart] + " " + next.name);
        SendVoiceHeader(AnnIndex);
        return;
    }
    sendUnder_ = SendUnder::None;
    host_.AddVerbInfo(Texts[MsgVoiceGesendet]);
    SendDataFct(2, 3);
}

// True means that nothing has to be transferred. In VOICE_SENDEN it only compares. In VOICE_EMPF
// it also marks the entries to fetch, closes FwFile and resets AnnIndex and FwRemaining, so it
// must not run during a fetch.
bool Cfg_Daten_Fkt::CheckVoiceFiles() {
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables) return true;
    if (ConnMode == VOICE_SENDEN) {
        if (tables->localCount == 0) return tables->device[0].name.empty();
        for (std::uint32_t i = 0; i < tables->localCount && i < tables->local.size(); ++i) {
            const auto& l = tables->local[i];
            const auto& d = tables->device[i];
            if (l.name != d.name || l.size != d.size || l.number != d.number) return false;
        }
        return true;
    }
    if (ConnMode != VOICE_EMPF) return true;
    bool same = true;
    // The first empty name ends the list.
    for (std::size_t i = 0; i < 100 && !tables->device[i].name.empty(); ++i) {
        devlink::DeviceAnnouncement& d = tables->device[i];
        if (!devlink::SafeAnnouncementName(d.name)) {
            host_.WriteLog("Ansage-Name abgelehnt:" + std::to_string(i));
            // A refused name is passed over without making the result false, so it alone never
            // starts a fetch.
            d.fetch = false;
            continue;
        }
        const std::string base = host_.AnsagePath() + d.name;
        if (rtl::FileExists(base + ".WAV")) {
            const bool converted = host_.ConvertVoiceFile(d.name, false);
            OpenSendFile(base + ".PCM", Texts[MsgKonfBinError], "");
            // The local WAV is turned into PCM because the sizes can be compared only in that
            // form. A failed conversion or a file that does not open counts as different.
            if (!converted || !FwFile || static_cast<std::uint32_t>(FwRemaining) != d.size) d.fetch = true;
            if (FwFile) std::fclose(FwFile);
            FwFile = nullptr;
        } else {
            d.fetch = true;
        }
        if (d.fetch) same = false;
    }
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    FwRemaining = -1;
    AnnIndex = 0;
    return same;
}

void Cfg_Daten_Fkt::VoiceSizeReport() {
    devlink::AnnouncementTables* tables = host_.Announcements();
    const std::uint32_t deviceTotal = tables ? tables->deviceDataTotal : 0;
    const std::uint32_t localTotal = tables ? tables->localTotal : 0;
    // Equal totals are enough. With 1000 on the device and 1200 locally the connection ends, while
    // without tables both are 0 and reading starts.
    if (deviceTotal < localTotal) {
        host_.WriteLog("VoiceTotal:" + std::to_string(deviceTotal));
        host_.WriteLog("CfgTotal:" + std::to_string(localTotal));
        host_.AddVerbInfo(Texts[MsgAnsSpError]);
        ReportError();
        InfoBox(Texts[MsgAnsSpError]);
        EndConnection();
        return;
    }
    // Both are reset before the first request, because its answer goes to VoiceReadBlock, which
    // stores the record at AnnIndex. The record size must follow the same version limit as there.
    AnnIndex = 0;
    VoiceDirState = 0;
    SendDataFct(2, 6, 0, FwVersion >= 424 ? 64 : 36);
}

// Handles one answer per call according to VoiceDirState: 0 reads the directory record by record,
// 1 decides, 2 stores announcement data. In VOICE_EMPF the record that ends the directory runs
// straight on into the decision within the same call.
void Cfg_Daten_Fkt::VoiceReadBlock(std::uint32_t offset, const std::uint8_t* data, std::size_t n) {
    host_.WriteLog("<-- BMLD_DATA_ACCESS DMLD_VFCT_READ");
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables) return;
    const bool big = FwVersion >= 424;
    const std::size_t recSize = big ? 64 : 36;
    if (VoiceDirState == 0) {
        // A short record reads as zeros behind what came: a record of its whole size.
        std::uint8_t recBytes[64] = {};
        bytes::TByteCursor(data, n).CopyAt(0, recBytes, std::min(n, recSize));
        const bytes::TByteCursor rec(recBytes);
        // Read as signed, so 0xFFFFFFFF becomes -1 and ends the chain.
        const auto next = static_cast<std::int32_t>(rec.U32At(0));
        const std::size_t tagAt = big ? 62 : 34, sumAt = big ? 60 : 32, nameMax = big ? 49 : 21;
        const std::uint16_t tag = rec.U16At(tagAt);
        const bool valid = next >= 0 && tag == (big ? kTag64 : kTag36);
        if (valid && AnnIndex < tables->device.size()) {
            devlink::DeviceAnnouncement& e = tables->device[AnnIndex];
            e = {};
            e.nextHeader = next;
            e.size = rec.U32At(4);
            e.number = rec.U16At(8);
            e.name = rec.TextAt(10, nameMax);
            e.checksum = rec.U16At(sumAt);
            // The data stand right behind their own header, whose address the previous record
            // gives. With 64-byte records the first data start at 64; if the first record points
            // to 5000, the second data start at 5064.
            e.dataOffset = static_cast<std::uint32_t>(
                AnnIndex == 0 ? recSize : tables->device[AnnIndex - 1].nextHeader + recSize);
            ++AnnIndex;
            SendDataFct(2, 6, static_cast<std::uint32_t>(next), static_cast<std::uint32_t>(recSize));
            return;
        }
        if (valid) host_.WriteLog("Ansagen-Verzeichnis voll, Rest nicht gelesen");
        VoiceDirState = 1;
        if (ConnMode == VOICE_SENDEN) {
            AnnIndex = 0;
            // With neither a tag nor a stored entry the device holds nothing to compare, and it
            // matches only when there are no local announcements either.
            const bool decide = tag == kTag64 || !tables->device[0].name.empty();
            const bool same = decide ? CheckVoiceFiles() : tables->localCount == 0;
            if (same)
                SendDataFct(2, 3, 0, 0);
            else
                SendDataFct(2, 5, 0, tables->deviceDataTotal);
            return;
        }
    }
    if (ConnMode != VOICE_EMPF) return;
    if (VoiceDirState == 1) {
        // CheckVoiceFiles stands first so that it runs even when OhneAnsagen then skips the fetch.
        if (CheckVoiceFiles() || OhneAnsagen) {
            SendDataFct(2, 3, 0, 0);
            return;
        }
        VoiceDirState = 2;
        FetchNextAnnouncement();
        return;
    }
    // AnnIndex already points one past the announcement being fetched, hence the -1 below. An
    // announcement of size 0 skips this block and the next one is fetched.
    if (FwRemaining > 0 && AnnIndex > 0) {
        const devlink::DeviceAnnouncement& e = tables->device[AnnIndex - 1];
        const std::string pcm = host_.AnsagePath() + e.name + ".pcm";
        if (!FwFile) {
            rtl::DeleteFile(pcm);
            FwFile = std::fopen(pcm.c_str(), "wb");
            if (!FwFile) {
                ReportError();
                InfoBox(Texts[MsgKonfBinError]);
                EndConnection();
                return;
            }
        }
        if (offset < e.dataOffset) return; // not of this announcement
        // The offset counts in the device's memory and the file position from the start of the
        // data: offset 1088 with data from 64 is position 1024. A block that arrives twice
        // overwrites itself.
        const std::uint32_t at = offset - e.dataOffset;
        std::fseek(FwFile, static_cast<long>(at), SEEK_SET);
        std::fwrite(data, 1, n, FwFile);
        host_.ProgressStep(static_cast<std::uint32_t>(n));
        // FwRemaining holds the full size here and is not counted down. For a size of 3000, a
        // block of 952 at 2048 completes the file.
        if (at + n < static_cast<std::uint32_t>(FwRemaining)) return;
        FwRemaining = 0;
        // Closed before the conversion, so that the buffered bytes are in the file when it is
        // read.
        std::fclose(FwFile);
        FwFile = nullptr;
        host_.WriteLog("Starte Konvertierung PCM-> WAV:" + e.name);
        // A stream that did not become a WAV file stays, so that the announcement is not lost.
        if (host_.ConvertVoiceFile(e.name, true))
            rtl::DeleteFile(pcm);
        else
            host_.WriteLog("Konvertierung PCM-> WAV fehlgeschlagen:" + e.name);
    }
    FetchNextAnnouncement();
}

// Searches from AnnIndex for the next marked entry and requests its data, or finishes when none is
// left. The name is tested again because VoiceReadBlock builds a file path from it.
void Cfg_Daten_Fkt::FetchNextAnnouncement() {
    devlink::AnnouncementTables* tables = host_.Announcements();
    if (!tables) return;
    for (std::size_t i = AnnIndex; i < tables->device.size(); ++i) {
        const devlink::DeviceAnnouncement& e = tables->device[i];
        if (!e.fetch || !devlink::SafeAnnouncementName(e.name)) continue;
        host_.AddVerbInfo(Texts[MsgVoiceDownStart] + e.name);
        FwRemaining = static_cast<std::int32_t>(e.size);
        host_.ProgressMax(e.size);
        host_.ProgressPosition(0);
        // Entry 3 sets 4: the next search starts behind it, and VoiceReadBlock finds the current
        // one at AnnIndex - 1.
        AnnIndex = static_cast<std::uint32_t>(i + 1);
        SendDataFct(2, 6, e.dataOffset, e.size);
        return;
    }
    host_.AddVerbInfo(Texts[MsgVoiceGesendet]);
    SendDataFct(2, 3, 0, 0);
}
