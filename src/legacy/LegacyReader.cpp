#include "legacy/LegacyReader.h"

#include "legacy/LegacyConvert.h"
#include "legacy/LegacyImage.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "cfgimage/ImageReset.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace legacy {

namespace {

constexpr const char* kMissing = "**";
constexpr std::uint16_t kOldestVersion = 0x318;
constexpr std::uint16_t kNewestVersion = 0x757;
constexpr std::uint32_t kVersionAt = 14;
constexpr std::uint32_t kDevTypAt = kCommonAt + 1;
constexpr std::uint32_t kDevSubTypAt = kCommonAt + 16;
constexpr int kDevTypNoBlocks = 13;
constexpr int kDevTypUnknown = 18;

std::string Hex(unsigned v, int minDigits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", minDigits, v);
    return buf;
}

// 0x758 -> "7.58".
std::string VersionText(std::uint16_t version) {
    const std::string h = Hex(version, 3);
    return h.substr(0, h.size() - 2) + "." + h.substr(h.size() - 2);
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

// The bytes a full read needs under the stored length: the header, the common block and, for
// device types with path blocks, those blocks and the dynamic area's opening words.
std::uint32_t MinimumLength(int devTyp) {
    if (devTyp >= 0 && devTyp < kDevTypNoBlocks) return DynHeaderAt(devTyp) + 4;
    return kPathBlocksAt;
}

} // namespace

std::uint16_t CalcChecksum(const std::uint8_t* buf, std::uint32_t len) {
    std::uint16_t sum = 0;
    for (std::uint32_t i = 0; i < len; ++i)
        sum = static_cast<std::uint16_t>(sum + buf[i]);
    return sum;
}

std::uint32_t ImageSizeOf(TGeneration g) {
    if (g == TGeneration::V330) return 34992u;
    if (g == TGeneration::V328) return 34860u;
    if (g == TGeneration::V291) return 34772u;
    return IsOld(g) ? 35000u : TLegacyReader::ImageSize;
}

void ResetRecord(Global_Fkt& g, int devTyp) {
    cfgimage::ResetRecordForImage(g, g.Doc.CfgData, g.Doc.CfgKunde, devTyp);
}

TLegacyReader::TLegacyReader(TGeneration gen, TCfgDocument& doc, TProgramContext& ctx)
    : gen_(gen), own_(std::make_unique<Global_Fkt>(doc, ctx)), g_(*own_),
      previous_(std::make_unique_for_overwrite<TCfgCopy>()) {
    ReadTexts();
}

TLegacyReader::TLegacyReader(TGeneration gen, Global_Fkt& g)
    : gen_(gen), g_(g), previous_(std::make_unique_for_overwrite<TCfgCopy>()) {
    ReadTexts();
}

TLegacyReader::~TLegacyReader() = default;

void TLegacyReader::ReadTexts() {
    const std::string file = g_.Ctx.LanguageFileName();
    auto read = [&](const char* section, const std::string& key) {
        if (file.empty()) return std::string(kMissing);
        return rtl::TIniFile(file).ReadString(section, key, kMissing);
    };
    pwdOhne_ = read("Passwort", "PwdOhne");
    for (int i = 0; i < 5; ++i)
        cfgTypNames_[i] = read("CFGTyp", "CFGTyp" + std::to_string(i));
}

TImageResult TLegacyReader::ReadCfgFile(const std::string& fileName, int versionOnly) {
    const std::string name = fileName.empty() ? g_.Ctx.UserPath + "Konfig.bin" : fileName;
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(name, bytes)) return Refused(TImageCode::NoFile, "MsgNoFile");
    return ReadCfgBuffer(bytes.data(), bytes.size(), versionOnly);
}

TImageResult TLegacyReader::ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly) {
    // A zeroed buffer of the image size: a file ends before the name table's end, whose
    // missing names read as empty; everything behind the image size is not read.
    const std::uint32_t imageSize = ImageSizeOf(gen_);
    std::vector<std::uint8_t> buf(imageSize, 0);
    const auto held = static_cast<std::uint32_t>(std::min<std::size_t>(size, imageSize));
    if (data != nullptr && held != 0) std::memcpy(buf.data(), data, held);
    const bytes::TByteCursor file(buf.data(), buf.size());
    if (IsOld(gen_)) return ReadOldImage(file, held, versionOnly);
    return ReadImage(file, held, versionOnly);
}

TImageResult TLegacyReader::CheckCfgTyp(std::uint16_t version) const {
    const std::uint32_t typ = g_.Doc.CfgKunde.SoFunktion;
    const bool so = g_.Ctx.SoAktiv != 0;
    const bool alarmBox = g_.Ctx.AlarmBox != 0;
    if (version > 0x550 && typ == 4) return Refused(TImageCode::Kind, "MsgCfgError", {cfgTypNames_[3]});
    // 6.80 tells a special-function file outside that mode that the switch is off; 7.00 that
    // the file does not fit.
    if (!so && typ == 1)
        return Refused(TImageCode::Kind, gen_ == TGeneration::V680 ? "MsgCfgSoFktError" : "MsgCfgError",
                       {cfgTypNames_[1]});
    if (so && typ != 1) return Refused(TImageCode::Kind, "MsgCfgError", {cfgTypNames_[1]});
    if (!alarmBox && typ == 8)
        return Refused(TImageCode::AlarmBoxKind, "MsgCfgSoFktError", {cfgTypNames_[4]});
    if (alarmBox && typ != 8)
        return Refused(TImageCode::AlarmBoxKind, "MsgCfgSoFktError1", {cfgTypNames_[4]});
    return {};
}

TImageResult TLegacyReader::ReadImage(const bytes::TByteCursor& file, std::uint32_t held, int versionOnly) {
    // The stored length must cover the header with its version, and the file must hold every
    // byte it covers: a file cut short is refused, not read as zeros.
    const std::uint32_t length = held >= 4 ? file.U16At(2) : 0;
    if (length > held) return Refused(TImageCode::Damaged, "MsgCsCfgError");
    const auto summed = length > 2 ? file.SubAt(2, length - 2).View() : std::span<const std::uint8_t>{};
    const std::uint16_t sum = CalcChecksum(summed.data(), static_cast<std::uint32_t>(summed.size()));
    if (sum != file.U16At(0)) return Refused(TImageCode::Damaged, "MsgCsCfgError");
    // A version word the checksum does not cover counts as 0: an empty file reads as version
    // 0, which the version-only caller takes as a failed open and the gate below refuses.
    const std::uint16_t version = length >= kVersionAt + 2 ? file.U16At(kVersionAt) : 0;
    if (versionOnly != 0) {
        g_.Ctx.WriteLog("Cfg erstellt mit Orvell Version: " + Hex(version, 2));
        return Done(version);
    }

    // Checks before anything is changed.
    const int devTyp = file.U8At(kDevTypAt);
    if (version < kOldestVersion || (devTyp == 2 && file.U8At(kDevSubTypAt) == 0))
        return Refused(TImageCode::Unusable, "MsgCfgError");
    if (version > kNewestVersion) return Refused(TImageCode::TooNew, "MsgOrvlError", {VersionText(version)});
    if (length < MinimumLength(devTyp)) return Refused(TImageCode::Damaged, "MsgCsCfgError");

    TCfgDocument& doc = g_.Doc;
    // The previous configuration, brought back byte for byte when the file is refused.
    TCfgCopy& previous = *previous_;
    record::TakeSnapshot(doc.CfgData, doc.CfgKunde, previous);
    auto previousNames = std::make_unique<TLegacyAnsageNames>(doc.LegacyAnsageNames);
    auto fail = [&](TImageResult refusal, bool rebuildTree) {
        record::RestoreSnapshot(previous, doc.CfgData, doc.CfgKunde);
        doc.LegacyAnsageNames = *previousNames;
        doc.CfgFromDevice = 0;
        refusal.RebuildTree = rebuildTree;
        return refusal;
    };

    // A fresh record with its defaults; what the image does not hold keeps them.
    ResetRecord(g_, devTyp);
    TCfgData& d = doc.CfgData;

    const TLegacyImage image(file, length, DynHeaderAt(devTyp));
    TLegacyConvert convert(g_, image, gen_, pwdOhne_);
    convert.ConvertAreas(devTyp);
    if (gen_ == TGeneration::V680) g_.SetSchnittstOfModul();

    if (image.Damaged()) return fail(Refused(TImageCode::Damaged, "MsgCsCfgError"), false);
    // A slot of an unknown module type was told during the conversion; the checks after it
    // still run and may tell more, and the read fails in the end.
    auto failAfterSlots = [&](TImageResult refusal, bool rebuildTree) {
        refusal.InvalidSlots = convert.InvalidSlots;
        return fail(std::move(refusal), rebuildTree);
    };
    if (devTyp >= kDevTypUnknown)
        return failAfterSlots(Refused(TImageCode::UnknownType, "MsgUnKnownTypError"), false);
    // The customer name becomes the file name of the configuration: a name that would lead
    // into another folder is refused before it can name a file.
    TCfgKunde& k = doc.CfgKunde;
    if (!Dyna_Speicher_Fkt::IsSafeFileName(std::string(k.KndName, strnlen(k.KndName, sizeof k.KndName))))
        return failAfterSlots(Refused(TImageCode::BadName, "MsgCfgBadName"), false);

    // Hardware this program does not support.
    if (k.DevKind != 4) {
        std::string word;
        for (const auto& m : d.Modul) {
            if (m.Typ == 3) word = "JUV";
            if (m.Typ == 11 || m.Typ == 12) word = "JOQ";
            if (!word.empty()) break;
        }
        if (d.SchnittstAllg.LiBuendel != 0) word = "Virt. Dev.";
        if (word.empty()) {
            k.OptFlags |= kCfgOptOptions;
            k.OptWartHlpdsk = 1;
        }
        if (g_.Ctx.NoCheck) word.clear();
        // 6.80 makes a checked device without such hardware one of kind 4.
        if (gen_ == TGeneration::V680 && word.empty() && k.DevKind != 2) k.DevKind = 4;
        if (!word.empty())
            return failAfterSlots(Refused(TImageCode::Hardware, "MsgCfgBgJQWError", {word}), false);
    }
    if (gen_ == TGeneration::V680)
        for (const auto& m : d.Modul)
            if (m.Typ == 14 || m.Typ == 5) g_.FixLinieSchwellwerte();
    if (TImageResult typ = CheckCfgTyp(version); !typ.Ok()) return failAfterSlots(std::move(typ), true);
    if (convert.LoadFailed) return failAfterSlots(Refused(TImageCode::InvalidExtType, ""), true);
    return Done(1);
}

} // namespace legacy
