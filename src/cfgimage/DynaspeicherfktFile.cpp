// The image file: its container, the writer and the reader with their refusals.
#include "app/Main.h"
#include "app/MainTextKeys.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "vcl/Image.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace image_bytes;

namespace {

constexpr std::uint32_t kCommonAt = 4;
constexpr std::uint32_t kPathBlocksAt = 2060;
constexpr std::uint16_t kOldestVersion = 0x318;
constexpr int kDevTypUnknown = 18;
constexpr int kDevTypNoBlocks = 13;

// The path blocks of a device type, in their order in the file.
enum BlockId { Isdn, Pstn, X31, Ip, Umts, Gsm, Gprs, BlockCount };

bool HasBlock(int devTyp, BlockId b) {
    switch (b) {
    case Isdn:
        return devTyp == 0 || devTyp == 1 || devTyp == 2 || devTyp == 8;
    case Pstn:
        return devTyp == 4 || devTyp == 5 || devTyp == 6;
    case X31:
        return devTyp == 0;
    case Ip:
        return devTyp == 2 || devTyp == 3 || devTyp == 5 || devTyp == 7 || devTyp == 9;
    case Umts:
        return devTyp == 11 || devTyp == 12;
    case Gsm:
        return devTyp == 1 || devTyp == 3 || devTyp == 4 || devTyp == 10 || devTyp == 11;
    case Gprs:
        return devTyp == 7 || devTyp == 8 || devTyp == 12;
    default:
        return false;
    }
}

std::string Hex(unsigned v, int minDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", minDigits, v);
    return buf;
}

// 0x758 -> "7.58".
std::string VersionText(std::uint16_t version) {
    std::string h = Hex(version, 3);
    return h.substr(0, h.size() - 2) + "." + h.substr(h.size() - 2);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string KonfigName() {
    const std::string folder = MainForm != nullptr ? MainForm->UserPath : std::string();
    return folder + "Konfig.bin";
}

void Log(const std::string& line) {
    if (MainForm != nullptr) MainForm->WriteLog(line);
}

std::string MainMessage(const char* key) {
    if (MainForm == nullptr) return "**";
    for (std::size_t i = 0; i < std::size(mainform_keys::kMsgAllg); ++i)
        if (std::strcmp(mainform_keys::kMsgAllg[i], key) == 0) return MainForm->MsgAllg[i];
    return "**";
}

} // namespace

bool Dyna_Speicher_Fkt::IsSafeFileName(const std::string& name) {
    if (name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20;
    });
}

std::vector<std::uint8_t> Dyna_Speicher_Fkt::AssembleImage(bool withNames) const {
    if (Overflow || DynaFill > DynaSize) return {};
    const int devTyp = static_cast<int>(Common[7]);
    const std::uint8_t* blocks[BlockCount] = {IsdnBlock, PstnBlock, X31Block, IpBlock,
                                              UmtsBlock, GsmBlock,  GprsBlock};
    const std::uint32_t sizes[BlockCount] = {sizeof IsdnBlock, sizeof PstnBlock, sizeof X31Block,
                                             sizeof IpBlock,   sizeof UmtsBlock, sizeof GsmBlock,
                                             sizeof GprsBlock};
    std::vector<std::uint8_t> out(kCommonAt, 0);
    out.insert(out.end(), Common, Common + sizeof Common);
    for (int b = 0; b < BlockCount; ++b)
        if (HasBlock(devTyp, static_cast<BlockId>(b))) out.insert(out.end(), blocks[b], blocks[b] + sizes[b]);
    out.insert(out.end(), 4, 0); // the two opening words
    out.insert(out.end(), DynaSpeicher, DynaSpeicher + DynaFill);
    const auto length = static_cast<std::uint16_t>(out.size());
    Put16(out.data() + 2, length);
    Put16(out.data(), CalcChecksum(out.data(), length));
    out.insert(out.end(), 2, 0);
    if (withNames && MainForm != nullptr && MainForm->GlobalFkt != nullptr) {
        const auto& dir = MainForm->GlobalFkt->AnsageDir;
        int taken = 0;
        for (; taken < AnsageNameMax && dir.Entry[taken].Name[0] != 0; ++taken) {
            std::uint8_t entry[AnsageNameSize] = {};
            std::memcpy(entry, dir.Entry[taken].Name, strnlen(dir.Entry[taken].Name, AnsageNameSize - 1));
            out.insert(out.end(), entry, entry + AnsageNameSize);
        }
        if (taken > 0) out.insert(out.end(), AnsageNameSize, 0);
    }
    return out;
}

bool Dyna_Speicher_Fkt::WriteCfgFile(const std::string& fileName) {
    const std::string konfig = KonfigName();
    const std::string name = fileName.empty() ? konfig : fileName;
    if (Overflow) {
        rtl::ShowMessage(MsgCfgTooLarge);
        return false;
    }
    Log("Size Common:" + std::to_string(sizeof Common));
    Log("Size Common.S1:40");
    Log("OffsetOff Common.Pwd:790");
    const int devTyp = static_cast<int>(Common[7]);
    std::uint32_t at = kPathBlocksAt;
    const std::uint32_t sizes[BlockCount] = {sizeof IsdnBlock, sizeof PstnBlock, sizeof X31Block,
                                             sizeof IpBlock,   sizeof UmtsBlock, sizeof GsmBlock,
                                             sizeof GprsBlock};
    for (int b = 0; b < BlockCount; ++b) {
        if (!HasBlock(devTyp, static_cast<BlockId>(b))) continue;
        if (b == Ip) Log("Offset TCP/IP:" + std::to_string(at));
        if (b == Gsm) Log("Offset GSM:" + std::to_string(at));
        at += sizes[b];
    }
    const std::vector<std::uint8_t> image = AssembleImage(name != konfig);
    if (image.empty() || !rtl::WriteFileAtomic(name, image)) {
        rtl::ShowMessage(MsgNoFile);
        return false;
    }
    return true;
}

int Dyna_Speicher_Fkt::ReadCfgFile(const std::string& fileName, int versionOnly) {
    InvalidExtType = 0;
    const std::string name = fileName.empty() ? KonfigName() : fileName;
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(name, bytes)) {
        rtl::ShowMessage(MsgNoFile);
        return 0;
    }
    return ReadCfgBuffer(bytes.data(), bytes.size(), versionOnly);
}

int Dyna_Speicher_Fkt::ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly) {
    InvalidExtType = 0;
    Damaged = false;
    // A zeroed buffer of the reader's size: bytes behind the file read as 0 (an image without
    // a name table gives empty names).
    std::vector<std::uint8_t> buf(ReadBufSize, 0);
    const auto held = static_cast<std::uint32_t>(std::min<std::size_t>(size, ReadBufSize));
    if (data != nullptr && held != 0) std::memcpy(buf.data(), data, held);
    const int result = ReadImage(buf.data(), held, versionOnly);
    ReadCommon = nullptr;
    ReadDynHeader = nullptr;
    ReadDyn = nullptr;
    ReadDynSize = 0;
    return result;
}

bool Dyna_Speicher_Fkt::CheckHardware(std::string* text) const {
    if (MainForm->NoCheck) return true;
    const TCfgData& d = MainForm->CfgData;
    const std::uint32_t kind = MainForm->CfgKunde.DevKind;
    std::string name, second;
    if (kind != 4) {
        for (const auto& m : d.Modul) {
            const std::uint32_t typ = m.Typ;
            if (typ == 3) name = "JUV";
            if (typ == 11 || typ == 12) name = "JOQ";
            if (typ == 3 || typ == 11 || typ == 12 || typ == 6 || typ == 2) break;
        }
        if (d.SchnittstAllg.LiBuendel != 0) name = "Virt. Dev.";
    }
    if (kind == 5) name = "(KAQ)", second = " ";
    if (kind == 7) name = "(JQL4)", second = " ";
    if (name.empty()) return true;
    if (!second.empty())
        *text = ReplaceAll(ReplaceAll(MsgCfgBgError, "%1", name), "%2", second);
    else
        *text = MsgCfgBgJQWError + ": " + name;
    return false;
}

bool Dyna_Speicher_Fkt::CheckCfgKind(std::uint16_t version, std::string* text) const {
    const std::uint32_t kind = MainForm->CfgKunde.SoFunktion;
    const bool so = MainForm->SoAktiv != 0;
    const bool alarmBox = MainForm->AlarmBox != 0;
    if (version > 0x550 && kind == 4)
        *text = MsgCfgError + " --> " + CfgTypName[so ? 1 : 0];
    else if (!so && kind == 1)
        *text = MsgCfgSoFktError + " --> " + CfgTypName[1];
    else if (so && kind != 1)
        *text = MsgCfgError + " --> " + CfgTypName[1];
    else if (!alarmBox && kind == 8)
        *text = MsgCfgSoFktError + " " + CfgTypName[4];
    else if (alarmBox && kind != 8)
        *text = ReplaceAll(MsgCfgSoFktError1, "%1", CfgTypName[4]);
    else
        return true;
    return false;
}

int Dyna_Speicher_Fkt::ReadImage(const std::uint8_t* buf, std::uint32_t held, int versionOnly) {
    // The stored length is checked against the bytes held before it bounds the sum: an image
    // holds at least its header and common block, and never more than was read.
    const std::uint32_t length = held >= 4 ? Get16(buf + 2) : 0;
    if (length < kPathBlocksAt || length > held) {
        rtl::ShowMessage(MsgCsCfgError);
        return 0;
    }
    const std::uint16_t stored = Get16(buf);
    if (CalcChecksum(buf + 2, length - 2) != stored) {
        rtl::ShowMessage(MsgCsCfgError);
        return 0;
    }
    const std::uint16_t version = Get16(buf + 14);
    if (versionOnly != 0) {
        Log("Cfg erstellt mit Orvell Version: " + Hex(version, 2));
        return version;
    }
    if (MainForm == nullptr || MainForm->GlobalFkt == nullptr) return 0;
    Global_Fkt& g = *MainForm->GlobalFkt;

    // Checks before anything is changed.
    const int devTyp = buf[11];
    if (version < kOldestVersion || (devTyp == 2 && buf[16] == 0)) {
        rtl::ShowMessage(MsgCfgError);
        return 0;
    }
    if (version > FormatVersion) {
        const std::string text = MsgOrvlError + VersionText(version);
        if (MainForm->ReadModus)
            Log(text);
        else
            rtl::ShowMessage(text);
        return 0;
    }
    const std::uint32_t dynStart = DynStart(devTyp);
    if (devTyp < kDevTypNoBlocks && length < dynStart) {
        rtl::ShowMessage(MsgCsCfgError);
        return 0;
    }

    // The previous configuration, brought back byte for byte when the file is refused.
    auto previous = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(MainForm->CfgData, MainForm->CfgKunde, *previous);
    auto previousNames = std::make_unique<Global_Fkt::TLegacyAnsageNames>(g.LegacyAnsageNames);
    auto fail = [&](bool rebuildTree) {
        record::ClearWorkingBlocks(MainForm->CfgData, MainForm->CfgKunde);
        record::RestoreSnapshot(*previous, MainForm->CfgData, MainForm->CfgKunde);
        g.LegacyAnsageNames = *previousNames;
        TTreeView* tree = MainForm->TreeView;
        if (tree != nullptr && tree->Visible()) {
            if (rebuildTree) g.BuildTreeView();
            if (MainForm->ImageMain != nullptr) MainForm->ImageMain->Hide();
            if (tree->Items().Count() > 0) tree->SetSelected(tree->Items().Item(0));
            if (tree->Items().Count() > 1) tree->SetSelected(tree->Items().Item(1));
        }
        MainForm->CfgFromDevice = 0;
        return 0;
    };

    // A fresh record with its defaults.
    TCfgData& d = MainForm->CfgData;
    record::ClearWorkingBlocks(d, MainForm->CfgKunde);
    Global_Fkt::ResetLinien();
    Global_Fkt::ResetLinienFrom(0, 0);
    Global_Fkt::SetSysAllgDefaults();
    Global_Fkt::SetSysMeldDefaults(5);
    Global_Fkt::SetZielDefaults();
    Global_Fkt::SetCentralServerZielDefaults(devTyp);
    d.WegIP.LanPppZiel = 255;
    g.ReadAnsagenIni();
    {
        std::string first, second;
        g.GetWegTypNames(&first, &second);
        g.SetStatusTxtDefaults(first, second);
    }
    g.CopyMsgFormatTables();
    for (auto& p : d.PppZiel)
        p.IdelTime = 30;
    d.WegIP.PingRetries = 3;
    d.WegIP.PingRetryDelay = 60;
    Global_Fkt::SetRoutineNslDefaults();
    record::FillStaticRoutes(d);

    if (devTyp >= kDevTypUnknown) {
        rtl::ShowMessage(MainMessage("MsgUnKnownTypError"));
        return fail(false);
    }
    if (devTyp < kDevTypNoBlocks) {
        CopyAnsageNames(buf, length + 2u);
        std::memcpy(DynHeader, buf + dynStart - 4, sizeof DynHeader);
        ReadCommon = buf + kCommonAt;
        ReadDynHeader = DynHeader;
        ReadDyn = buf + dynStart;
        ReadDynSize = length - dynStart;
        ParseCommon(ReadCommon, ReadDynHeader, ReadDyn);

        // Each reader gets the common block, its own block, the opening words and D.
        const std::uint8_t* blockAt[BlockCount] = {};
        std::uint32_t at = kPathBlocksAt;
        const std::uint32_t sizes[BlockCount] = {sizeof IsdnBlock, sizeof PstnBlock, sizeof X31Block,
                                                 sizeof IpBlock,   sizeof UmtsBlock, sizeof GsmBlock,
                                                 sizeof GprsBlock};
        for (int b = 0; b < BlockCount; ++b)
            if (HasBlock(devTyp, static_cast<BlockId>(b))) {
                blockAt[b] = buf + at;
                at += sizes[b];
            }
        // The first-path reader, then the second-path reader, then the IP block (which lies in
        // front of a GSM or GPRS block on types 3 and 7 but is read after it).
        const TCfgKunde& kunde = MainForm->CfgKunde;
        bool ok = true;
        if (blockAt[Isdn] != nullptr) ok = ok && ParseIsdnBlock(blockAt[Isdn]);
        if (blockAt[Pstn] != nullptr) ok = ok && ParsePstnBlock(blockAt[Pstn]);
        if (blockAt[Umts] != nullptr) ok = ok && ParseUmtsBlock(blockAt[Umts]);
        if (blockAt[X31] != nullptr) ok = ok && ParseX31Block(blockAt[X31]);
        if (blockAt[Gsm] != nullptr) ok = ok && ParseGsmBlock(blockAt[Gsm], version);
        if (blockAt[Gprs] != nullptr) ok = ok && ParseGprsBlock(blockAt[Gprs]);
        if (blockAt[Ip] != nullptr) ok = ok && ParseIpBlock(blockAt[Ip], version, kunde);
        if (!ok) Damaged = true;
        if (!Damaged && !ParseModules(ReadCommon, ReadDynHeader, ReadDyn)) {
            // An unknown extension type has been reported by the module reader itself.
            if (InvalidExtType != 0) return fail(true);
            Damaged = true;
        }
    }

    if (Damaged) {
        rtl::ShowMessage(MsgCsCfgError);
        return fail(false);
    }
    // The customer name becomes the file name of the configuration: a name that would lead
    // into another folder is refused here, before it can name a file.
    if (!IsSafeFileName(
            std::string(MainForm->CfgKunde.KndName,
                        strnlen(MainForm->CfgKunde.KndName, sizeof MainForm->CfgKunde.KndName)))) {
        rtl::ShowMessage(MsgCfgBadName);
        return fail(false);
    }
    std::string text;
    if (!CheckHardware(&text)) {
        rtl::ShowMessage(text);
        return fail(false);
    }
    if (!CheckCfgKind(version, &text)) {
        rtl::ShowMessage(text);
        return fail(true);
    }
    if (InvalidExtType != 0) return fail(true);
    return 1;
}

void Dyna_Speicher_Fkt::CopyAnsageNames(const std::uint8_t* buf, std::uint32_t at) {
    // The service object takes the table over (and keeps the names a device reported). The
    // table may run past the bytes read: the copy it is given ends in zeros there.
    std::vector<char> table(static_cast<std::size_t>(AnsageNameMax) * AnsageNameSize, 0);
    if (at < ReadBufSize)
        std::memcpy(table.data(), buf + at, std::min<std::size_t>(table.size(), ReadBufSize - at));
    MainForm->GlobalFkt->CopyAnsageNames50(table.data());
}
