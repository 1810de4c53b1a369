// The read procedure of the generations before 6.80. Their files carry no checksum, so a
// damaged file can only be caught by the bounds of what it holds: the file must hold its frame
// up to the length word and every announcement name it holds in part, and every offset the
// conversion follows is checked by the image view. A refused file leaves the open configuration
// as it was.
#include "legacy/Legacy328Convert.h"
#include "legacy/LegacyAt.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyImage.h"
#include "legacy/LegacyReader.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace legacy {

namespace {

constexpr std::uint16_t kOldestVersionOld = 0x318;
constexpr std::uint16_t kNewestVersionOld = 0x757;
constexpr std::uint32_t kVersionAtOld = 14;
constexpr std::uint32_t kDevTypAtOld = kCommonAt + 1;
constexpr std::uint32_t kDevSubTypAtOld = kCommonAt + 16;
constexpr int kNamesOld = 256;

TImageResult RefusedOld(TImageCode code, const char* key, std::vector<std::string> args = {}) {
    TImageResult r;
    r.Code = code;
    r.MsgKey = key;
    r.Args = std::move(args);
    return r;
}

TImageResult DoneOld(int value) {
    TImageResult r;
    r.Value = value;
    return r;
}

// The old programs wrote the version as its hexadecimal digits, without a point: 0x758 -> "758".
std::string HexDigitsOld(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", v);
    return buf;
}

// Bytes per announcement name: 21 before 0x405, 50 from then on; 3.30 always 50, 3.28 and 2.91
// always 21.
std::uint32_t NameEntryOld(TGeneration gen, std::uint16_t version) {
    if (Is3x(gen)) return 21u;
    return gen == TGeneration::V330 || version >= 0x405 ? 50u : 21u;
}

// A program writes every name of the table whole, so a file whose last bytes are the start of
// a name without its zero was cut short. (Where the bytes the generation reads end inside a
// name, the file goes on: the name table leaves that name empty.)
bool EndsInsideAName(const bytes::TByteCursor& file, std::uint32_t held, std::uint32_t namesAt,
                     std::uint32_t entry) {
    if (held <= namesAt || held - namesAt >= std::uint64_t{kNamesOld} * entry) return false;
    const std::uint32_t into = (held - namesAt) % entry;
    return into != 0 && file.ZeroAt(held - into, into) == bytes::TByteCursor::npos;
}

} // namespace

TImageResult TLegacyReader::ReadOldImage(const bytes::TByteCursor& file, std::uint32_t held,
                                         int versionOnly) {
    if (held < kVersionAtOld + 2) return RefusedOld(TImageCode::Damaged, "MsgCsCfgError");
    const std::uint16_t version = file.U16At(kVersionAtOld);
    if (versionOnly != 0) return DoneOld(version);

    const int devTyp = file.U8At(kDevTypAtOld);
    const bool formatByte = gen_ != TGeneration::V330 || file.U8At(kCommonAt) == 2;
    const bool gen3 = Is3x(gen_);
    // 3.28 has only the upper limit; 2.91 no gate at all.
    if (!gen3 &&
        (!formatByte || version < kOldestVersionOld || (devTyp == 2 && file.U8At(kDevSubTypAtOld) == 0)))
        return RefusedOld(TImageCode::Unusable, "MsgCfgError");
    if (gen_ != TGeneration::V291 && version > kNewestVersionOld)
        return RefusedOld(TImageCode::TooNew, "MsgOrvlError", {HexDigitsOld(version)});

    // The frame: the length word must lie behind the dynamic area's opening words, and the file
    // must hold every byte up to it, and every name whole. A program writes no more than it has:
    // a device's image ends two bytes behind the length word, a customer file behind the names
    // it uses; the names a file does not hold are empty.
    const std::uint32_t length = file.U16At(2);
    const bool v330 = gen_ == TGeneration::V330;
    const std::uint32_t dynHeader = gen3   ? DynHeaderAt328(gen_ == TGeneration::V291, devTyp)
                                    : v330 ? DynHeaderAt330(devTyp)
                                           : DynHeaderAt4(gen_, devTyp);
    const std::uint32_t framed = dynHeader != 0 ? dynHeader + 4
                                 : gen3         ? kPathBlocksAt328
                                 : v330         ? kPathBlocksAt
                                                : kPathBlocksAt4;
    if (length < framed || length > held ||
        (held < ImageSizeOf(gen_) && EndsInsideAName(file, held, length + 2, NameEntryOld(gen_, version))))
        return RefusedOld(TImageCode::Damaged, "MsgCsCfgError");

    TCfgDocument& doc = g_.Doc;
    TCfgCopy& previous = *previous_;
    record::TakeSnapshot(doc.CfgData, doc.CfgKunde, previous);
    auto previousNames = std::make_unique<TLegacyAnsageNames>(doc.LegacyAnsageNames);
    // The configuration comes back as it was, so its page tree stands as it is: the caller only
    // selects its first nodes again.
    auto fail = [&](TImageResult refusal, bool clearReceived) {
        record::RestoreSnapshot(previous, doc.CfgData, doc.CfgKunde);
        doc.LegacyAnsageNames = *previousNames;
        if (clearReceived) doc.CfgFromDevice = 0;
        return refusal;
    };

    // A fresh record; these generations set fewer defaults than the newer ones.
    TCfgData& d = doc.CfgData;
    record::ClearWorkingBlocks(d, doc.CfgKunde);
    g_.ResetLinien();
    // Every generation before 6.80 starts its lines and ports from the program's defaults, so a
    // line or port the file does not name is not left zeroed.
    g_.ResetLinienFrom(0, 0);
    g_.SetSysAllgDefaults();
    g_.SetSysMeldDefaults(5);
    g_.SetZielDefaults();
    d.WegIP.LanPppZiel = 255;
    g_.ReadAnsagenIni();
    {
        std::string first, second;
        g_.GetWegTypNames(&first, &second);
        g_.SetStatusTxtDefaults(first, second);
    }
    g_.CopyMsgFormatTables();
    for (auto& p : d.PppZiel)
        p.IdelTime = 30;
    d.WegIP.PingRetries = 3;
    d.WegIP.PingRetryDelay = 60;

    const TLegacyImage image(file, length, dynHeader);
    bool structWarning = false;
    if (gen3) {
        TLegacyConvert328 convert(g_, image, gen_ == TGeneration::V291, pwdOhne_);
        convert.ConvertAreas(devTyp);
        structWarning = convert.StructWarning;
    } else {
        TLegacyConvert convert(g_, image, gen_, pwdOhne_);
        if (v330)
            convert.ConvertAreas330(devTyp);
        else
            convert.ConvertAreas4(devTyp);
    }
    g_.SetSchnittstOfModul();

    if (image.Damaged()) return fail(RefusedOld(TImageCode::Damaged, "MsgCsCfgError"), false);
    // 4.30 refuses the device types it has no blocks for; 4.25 opens them with the defaults.
    if (dynHeader == 0 && gen_ == TGeneration::V430)
        return fail(RefusedOld(TImageCode::UnknownType, "MsgUnKnownTypError"), false);
    TCfgKunde& k = doc.CfgKunde;
    // The customer name becomes the file name of the configuration.
    if (!Dyna_Speicher_Fkt::IsSafeFileName(std::string(k.KndName, strnlen(k.KndName, sizeof k.KndName))))
        return fail(RefusedOld(TImageCode::BadName, "MsgCfgBadName"), false);

    // 3.28: the presets of the ports that the LED option word asks for.
    if (gen_ == TGeneration::V328 && (k.OptFlags & 0x8000u) != 0) {
        PutAt(d.SchnittstAllg, 48, 1);
        PutAt(d.PortAllg, 12, 20);
        PutAt(d.PortAllg, 4, 60);
        PutAt(d.PortAllg, 16, 1);
        PutAt(d.PortAllg, 0, 1);
        g_.SetLedPortDefaults(0);
    }

    std::string word;
    for (const auto& m : d.Modul)
        if (m.Typ == 3) {
            word = "JUV";
            break;
        }
    // 4.25, 3.30 and 3.28 refuse the extension-bus word as hardware of their own; 4.30 and 2.91
    // read it.
    if (gen_ != TGeneration::V430 && gen_ != TGeneration::V291 && d.SchnittstAllg.LiBuendel != 0)
        word = "Virt. Dev.";
    if (!word.empty()) return fail(RefusedOld(TImageCode::Hardware, "MsgCfgBgJQWError", {word}), true);
    k.DevKind = 4;

    TImageResult done = DoneOld(1);
    done.StructWarning = structWarning;
    // 2.91 knows no configuration types.
    if (gen_ == TGeneration::V291) return done;
    // The special-function switch admits only its own configuration type.
    const std::uint32_t wanted = g_.Ctx.SoAktiv != 0 ? 1u : 0u;
    if (k.SoFunktion != wanted) return fail(RefusedOld(TImageCode::Kind, "MsgCfgSoFktError"), false);
    return done;
}

} // namespace legacy
