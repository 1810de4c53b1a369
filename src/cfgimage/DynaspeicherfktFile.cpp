// The image file: its container, the writer and the reader with their refusals.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "cfgimage/ImageReset.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/MainTextKeys.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

using namespace image_bytes;

namespace {

constexpr std::uint32_t kCommonAt = 4;
constexpr std::uint32_t kPathBlocksAt = 2060;
constexpr std::uint32_t kVersionEnd = 16;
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

std::string KonfigName(const TProgramContext& ctx) {
    return ctx.UserPath + "Konfig.bin";
}

TImageResult Refused(TImageCode code, const char* key, std::vector<std::string> args = {}) {
    TImageResult r;
    r.Code = code;
    r.MsgKey = key;
    r.Args = std::move(args);
    return r;
}

TImageResult Done(int value) {
    TImageResult r;
    r.Value = value;
    return r;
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
    bytes::TByteWriter head(out.data(), kCommonAt);
    head.Put16At(2, length);
    head.Put16At(0, CalcChecksum(out.data(), length));
    out.insert(out.end(), 2, 0);
    if (withNames) {
        const auto& dir = Doc.AnsageDir;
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

TImageResult Dyna_Speicher_Fkt::WriteCfgFile(const std::string& fileName) {
    const std::string konfig = KonfigName(Ctx);
    const std::string name = fileName.empty() ? konfig : fileName;
    std::vector<std::uint8_t> image;
    if (TImageResult built = FileImage(name != konfig, image); !built.Ok()) return built;
    if (!rtl::WriteFileAtomic(name, image)) return Refused(TImageCode::NoFile, "MsgNoFile");
    return Done(1);
}

TImageResult Dyna_Speicher_Fkt::FileImage(bool withNames, std::vector<std::uint8_t>& image) const {
    image.clear();
    if (Overflow) return Refused(TImageCode::TooLarge, "MsgCfgTooLarge");
    Ctx.WriteLog("Size Common:" + std::to_string(sizeof Common));
    Ctx.WriteLog("Size Common.S1:40");
    Ctx.WriteLog("OffsetOff Common.Pwd:790");
    const int devTyp = static_cast<int>(Common[7]);
    std::uint32_t at = kPathBlocksAt;
    const std::uint32_t sizes[BlockCount] = {sizeof IsdnBlock, sizeof PstnBlock, sizeof X31Block,
                                             sizeof IpBlock,   sizeof UmtsBlock, sizeof GsmBlock,
                                             sizeof GprsBlock};
    for (int b = 0; b < BlockCount; ++b) {
        if (!HasBlock(devTyp, static_cast<BlockId>(b))) continue;
        if (b == Ip) Ctx.WriteLog("Offset TCP/IP:" + std::to_string(at));
        if (b == Gsm) Ctx.WriteLog("Offset GSM:" + std::to_string(at));
        at += sizes[b];
    }
    image = AssembleImage(withNames);
    if (image.empty()) return Refused(TImageCode::NoFile, "MsgNoFile");
    return Done(1);
}

TImageResult Dyna_Speicher_Fkt::ReadCfgFile(const std::string& fileName, int versionOnly) {
    InvalidExtType = 0;
    const std::string name = fileName.empty() ? KonfigName(Ctx) : fileName;
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(name, bytes)) return Refused(TImageCode::NoFile, "MsgNoFile");
    return ReadCfgBuffer(bytes.data(), bytes.size(), versionOnly);
}

TImageResult Dyna_Speicher_Fkt::ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly) {
    InvalidExtType = 0;
    Damaged = false;
    // A zeroed buffer of the reader's size: bytes behind the file read as 0 (an image without
    // a name table gives empty names).
    std::vector<std::uint8_t> buf(ReadBufSize, 0);
    const auto held = static_cast<std::uint32_t>(std::min<std::size_t>(size, ReadBufSize));
    if (data != nullptr && held != 0) std::memcpy(buf.data(), data, held);
    TImageResult result = ReadImage(bytes::TByteCursor(buf.data(), buf.size()), held, versionOnly);
    DetachRead();
    return result;
}

TImageResult Dyna_Speicher_Fkt::CheckHardware() const {
    if (Ctx.NoCheck) return {};
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t kind = Doc.CfgKunde.DevKind;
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
    if (name.empty()) return {};
    if (!second.empty()) return Refused(TImageCode::Hardware, "MsgCfgBgError", {name, second});
    return Refused(TImageCode::Hardware, "MsgCfgBgJQWError", {name});
}

TImageResult Dyna_Speicher_Fkt::CheckCfgKind(std::uint16_t version) const {
    const std::uint32_t kind = Doc.CfgKunde.SoFunktion;
    const bool so = Ctx.SoAktiv != 0;
    const bool alarmBox = Ctx.AlarmBox != 0;
    if (version > 0x550 && kind == 4)
        return Refused(TImageCode::Kind, "MsgCfgError", {CfgTypName[so ? 1 : 0]});
    if (!so && kind == 1) return Refused(TImageCode::Kind, "MsgCfgSoFktError", {CfgTypName[1]});
    if (so && kind != 1) return Refused(TImageCode::Kind, "MsgCfgError", {CfgTypName[1]});
    if (!alarmBox && kind == 8) return Refused(TImageCode::AlarmBoxKind, "MsgCfgSoFktError", {CfgTypName[4]});
    if (alarmBox && kind != 8) return Refused(TImageCode::AlarmBoxKind, "MsgCfgSoFktError1", {CfgTypName[4]});
    return {};
}

TImageResult Dyna_Speicher_Fkt::ReadImage(const bytes::TByteCursor& file, std::uint32_t held,
                                          int versionOnly) {
    // The stored length is checked against the bytes held before it bounds the sum: it covers
    // at least the header with the version word, and never more than was read. The version
    // read also serves the older generations, whose images are shorter; a full read needs the
    // common block of this format as well.
    const std::uint32_t length = held >= 4 ? file.U16At(2) : 0;
    if (length < kVersionEnd || length > held) return Refused(TImageCode::Damaged, "MsgCsCfgError");
    const std::uint16_t stored = file.U16At(0);
    const std::span<const std::uint8_t> summed = file.SubAt(2, length - 2).View();
    if (CalcChecksum(summed.data(), static_cast<std::uint32_t>(summed.size())) != stored)
        return Refused(TImageCode::Damaged, "MsgCsCfgError");
    const std::uint16_t version = file.U16At(14);
    if (versionOnly != 0) {
        Ctx.WriteLog("Cfg erstellt mit Orvell Version: " + Hex(version, 2));
        return Done(version);
    }

    if (length < kPathBlocksAt) return Refused(TImageCode::Damaged, "MsgCsCfgError");

    // Checks before anything is changed.
    const int devTyp = file.U8At(11);
    if (version < kOldestVersion || (devTyp == 2 && file.U8At(16) == 0))
        return Refused(TImageCode::Unusable, "MsgCfgError");
    if (version > FormatVersion) return Refused(TImageCode::TooNew, "MsgOrvlError", {VersionText(version)});
    const std::uint32_t dynStart = DynStart(devTyp);
    if (devTyp < kDevTypNoBlocks && length < dynStart) return Refused(TImageCode::Damaged, "MsgCsCfgError");

    // The previous configuration, brought back byte for byte when the file is refused. The
    // snapshot overwrites every byte of it: it need not be zeroed first.
    auto previous = std::make_unique_for_overwrite<TCfgCopy>();
    record::TakeSnapshot(Doc.CfgData, Doc.CfgKunde, *previous);
    auto previousNames = std::make_unique<Global_Fkt::TLegacyAnsageNames>(Gf.LegacyAnsageNames);
    // The caller shows the refusal and, where the tree is shown, selects its first nodes
    // again (rebuilding it first when rebuildTree says so).
    auto fail = [&](TImageResult refusal, bool rebuildTree) {
        record::ClearWorkingBlocks(Doc.CfgData, Doc.CfgKunde);
        record::RestoreSnapshot(*previous, Doc.CfgData, Doc.CfgKunde);
        Gf.LegacyAnsageNames = *previousNames;
        Doc.CfgFromDevice = 0;
        refusal.RebuildTree = rebuildTree;
        return refusal;
    };

    // A fresh record with its defaults.
    TCfgData& d = Doc.CfgData;
    cfgimage::ResetRecordForImage(Gf, d, Doc.CfgKunde, devTyp);

    if (devTyp >= kDevTypUnknown) return fail(Refused(TImageCode::UnknownType, "MsgUnKnownTypError"), false);
    if (devTyp < kDevTypNoBlocks) {
        CopyAnsageNames(file, length + 2u);
        DynHeader[0] = file.U16At(dynStart - 4);
        DynHeader[1] = file.U16At(dynStart - 2);
        AttachRead(file.SubAt(kCommonAt, sizeof Common), DynHeader[0], DynHeader[1],
                   file.SubAt(dynStart, length - dynStart));
        ParseCommon();

        // Each reader gets its own block; the common block, the opening words and D it finds
        // in the read state.
        bytes::TByteCursor blockAt[BlockCount];
        std::uint32_t at = kPathBlocksAt;
        const std::uint32_t sizes[BlockCount] = {sizeof IsdnBlock, sizeof PstnBlock, sizeof X31Block,
                                                 sizeof IpBlock,   sizeof UmtsBlock, sizeof GsmBlock,
                                                 sizeof GprsBlock};
        for (int b = 0; b < BlockCount; ++b)
            if (HasBlock(devTyp, static_cast<BlockId>(b))) {
                blockAt[b] = file.SubAt(at, sizes[b]);
                at += sizes[b];
            }
        // The first-path reader, then the second-path reader, then the IP block (which lies in
        // front of a GSM or GPRS block on types 3 and 7 but is read after it).
        const TCfgKunde& kunde = Doc.CfgKunde;
        bool ok = true;
        if (blockAt[Isdn]) ok = ok && ParseIsdnBlock(blockAt[Isdn]);
        if (blockAt[Pstn]) ok = ok && ParsePstnBlock(blockAt[Pstn]);
        if (blockAt[Umts]) ok = ok && ParseUmtsBlock(blockAt[Umts]);
        if (blockAt[X31]) ok = ok && ParseX31Block(blockAt[X31]);
        if (blockAt[Gsm]) ok = ok && ParseGsmBlock(blockAt[Gsm], version);
        if (blockAt[Gprs]) ok = ok && ParseGprsBlock(blockAt[Gprs]);
        if (blockAt[Ip]) ok = ok && ParseIpBlock(blockAt[Ip], version, kunde);
        if (!ok) Damaged = true;
        if (!Damaged && !ParseModules()) {
            if (InvalidExtType != 0) return fail(Refused(TImageCode::InvalidExtType, ""), true);
            Damaged = true;
        }
    }
    // A read that left its block refuses the file as a damaged offset does.
    if (!file.Ok()) Damaged = true;

    if (Damaged) return fail(Refused(TImageCode::Damaged, "MsgCsCfgError"), false);
    // The customer name becomes the file name of the configuration: a name that would lead
    // into another folder is refused here, before it can name a file.
    if (!IsSafeFileName(
            std::string(Doc.CfgKunde.KndName, strnlen(Doc.CfgKunde.KndName, sizeof Doc.CfgKunde.KndName))))
        return fail(Refused(TImageCode::BadName, "MsgCfgBadName"), false);
    if (TImageResult hardware = CheckHardware(); !hardware.Ok()) return fail(std::move(hardware), false);
    if (TImageResult kind = CheckCfgKind(version); !kind.Ok()) return fail(std::move(kind), true);
    if (InvalidExtType != 0) return fail(Refused(TImageCode::InvalidExtType, ""), true);
    return Done(1);
}

void Dyna_Speicher_Fkt::CopyAnsageNames(const bytes::TByteCursor& file, std::uint32_t at) {
    // The service object takes the table over (and keeps the names a device reported). The
    // table may run past the bytes read: the copy it is given ends in zeros there.
    std::vector<char> table(static_cast<std::size_t>(AnsageNameMax) * AnsageNameSize, 0);
    if (at < file.Size())
        file.CopyAt(at, table.data(), std::min<std::size_t>(table.size(), file.Size() - at));
    Gf.CopyAnsageNames50(table.data());
}
