// Fault-call entries: the path-2 fault call and the KOZD fault calls, each a 28-byte entry
// behind its 100-byte core with the delay range, four time windows and the destinations.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/ProgramContext.h"
#include "core/fields/Stoerruf.h"
#include "core/fields/Stoerruf2Weg.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

using namespace image_bytes;

namespace {

constexpr int kStoerrufEntrySize = 28;
// The four windows take bytes 8 to 55 and the twelve destinations bytes 72 to 83.
constexpr int kStoerrufCoreSize = 100;
// Marks a window without a start time. A time of day in seconds is at most 23 * 3600 + 59 * 60 =
// 86340, so it cannot be mistaken for this value.
constexpr std::uint32_t kNoStart = 0xFFFFFFFFu;

// The plain fields lie at their catalogue places; both fault-call areas have the same blocks,
// from the table they share.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;
namespace alarmBlock = fields::Stoerruf::image;

// Both areas share their block tables, but the area passed must still match the record that is
// read or written.
TAreaId AreaOf(bool path2) {
    return path2 ? TAreaId::Stoerruf2Weg : TAreaId::Stoerruf;
}

/// The core of a fault-call record: path2 for the path-2 fault call, else a KOZD fault call.
void FillCore(const Dyna_Speicher_Fkt& img, bytes::TByteWriter& e, const TCfgStoerruf& r, bool path2) {
    const std::uint32_t opt = img.Doc.CfgKunde.OptFlags;
    // Bit 3 tells the path-2 call from a KOZD call, and bit 6 is written for path 2 alone. A
    // path-2 call with Eine and DelayInMinutes and neither primary option gives 1 + 8 + 16 = 25.
    e.Put8At(0,
             static_cast<std::uint8_t>((r.Eine ? 1 : 0) | (path2 ? 8 : 0) | (r.DelayInMinutes ? 16 : 0) |
                                       ((opt & kCfgOptPrimAlter) ? 32 : 0) | (path2 && r.ImageBit6 ? 64 : 0) |
                                       ((opt & kCfgOptPrimFirst) ? 128 : 0)));
    e.Put8At(1, img.AnyZielNslFlag() ? 1 : 0);
    // The path-2 call has no KOZD destination, so its byte is 0 and ReadCore does not read it.
    e.Put8At(3, path2 ? 0 : SlotByte(r.KozdZiel));
    WriteImageBlock(AreaOf(path2), alarmBlock::Core, r, e);
    for (int k = 0; k < 4; ++k) {
        const TCfgStoerrufWindow& w = r.Window[k];
        // Window k starts at 8 + 12 * k. The last one covers bytes 44 to 55 and so ends before the
        // destinations.
        bytes::TByteWriter p = e.SubAt(8 + 12 * k, 12);
        // Hour and minute must both be 99 to mean "no start". Otherwise the start is in seconds
        // since midnight: 6:30 gives 21600 + 1800 = 23400.
        p.Put32At(0, w.Hour == 99 && w.Minute == 99 ? kNoStart : w.Hour * 3600 + w.Minute * 60);
        // The limits are minutes in the document and seconds in the image, so 5 is written as 300.
        p.Put32At(4, w.IntvMin * 60);
        p.Put32At(8, w.IntvMax * 60);
    }
    for (int k = 0; k < 12; ++k)
        e.Put8At(72 + k, SlotByte(r.Ziel[k]));
}

// Decides whether a record gets into the image at all: without a destination the core builders
// return 0, and then no entry is written.
bool AnySlot(const TCfgStoerruf& r) {
    for (int k = 0; k < 12; ++k)
        if (r.Ziel[k] != 0) return true;
    return false;
}

void FillEntry(const Dyna_Speicher_Fkt& img, bytes::TByteWriter& e, const TCfgStoerruf& r, std::uint16_t core,
               bool path2) {
    const bool sia = img.TwoLetterCodes();
    e.Put16At(0, core);
    e.Put16At(2, r.CodeWord);
    WriteImageBlock(AreaOf(path2), alarmBlock::Entry, r, e);
    // Must follow the entry block so that the low byte of the code word stands in byte 5. With
    // two-letter codes the Sia block is written instead.
    if (!sia && img.Ctx.SoAktiv) e.Put8At(5, static_cast<std::uint8_t>(r.CodeWord));
    if (sia) WriteImageBlock(AreaOf(path2), alarmBlock::Sia, r, e);
}

// Makes the same choice as FillEntry from the current settings, so an entry reads back correctly
// only under the settings it was built with.
void ReadEntry(const Dyna_Speicher_Fkt& img, const bytes::TByteCursor& e, TCfgStoerruf& r, bool path2) {
    ReadImageBlock(AreaOf(path2), alarmBlock::Entry, e, r);
    if (img.TwoLetterCodes())
        ReadImageBlock(AreaOf(path2), alarmBlock::Sia, e, r);
    else if (img.Ctx.SoAktiv)
        r.CodeWord = e.U8At(5);
}

void ReadCore(const Dyna_Speicher_Fkt& img, const bytes::TByteCursor& e, TCfgStoerruf& r, bool path2) {
    r.Eine = e.U8At(0) & 1;
    r.Acknowledge = (e.U8At(0) >> 2) & 1;
    r.DelayInMinutes = (e.U8At(0) >> 4) & 1;
    if (path2) {
        r.ImageBit6 = (e.U8At(0) >> 6) & 1;
        // The flag is shared by all destinations. A set bit switches it on, and a clear bit leaves
        // it as it is.
        if (e.U8At(1) & 1) img.SetAllZielNslFlag(true);
    } else {
        r.KozdZiel = SlotValue(e.U8At(3));
    }
    ReadImageBlock(AreaOf(path2), alarmBlock::Core, e, r);
    for (int k = 0; k < 4; ++k) {
        TCfgStoerrufWindow& w = r.Window[k];
        const bytes::TByteCursor p = e.SubAt(8 + 12 * k, 12);
        const std::uint32_t t = p.U32At(0);
        // The marker has to be tested before the division, which would turn it into a meaningless
        // hour. For 23400 the other branch gives hour 6 and 1800 / 60 = minute 30.
        if (t == kNoStart) {
            w.Hour = 99;
            w.Minute = 99;
        } else {
            w.Hour = t / 3600;
            w.Minute = (t - w.Hour * 3600) / 60;
        }
        w.IntvMin = p.U32At(4) / 60;
        w.IntvMax = p.U32At(8) / 60;
    }
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = SlotValue(e.U8At(72 + k));
}

} // namespace

// Appends the core alone and returns its offset, or 0 if the record has no destination.
std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf2WegCore() {
    const TCfgStoerruf& r = Doc.CfgData.Stoerruf2Weg;
    if (!AnySlot(r)) return 0;
    std::uint8_t eBytes[kStoerrufCoreSize] = {};
    bytes::TByteWriter e(eBytes);
    FillCore(*this, e, r, true);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// An index outside 0 to 3 also gives 0. BuildStoerruf relies on this and does no index check of
// its own.
std::uint16_t Dyna_Speicher_Fkt::BuildStoerrufCore(int i) {
    if (i < 0 || i >= 4) return 0;
    const TCfgStoerruf& r = Doc.CfgData.Stoerruf[i];
    if (!AnySlot(r)) return 0;
    std::uint8_t eBytes[kStoerrufCoreSize] = {};
    bytes::TByteWriter e(eBytes);
    FillCore(*this, e, r, false);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// There is one path-2 record, so the index is ignored. Unlike the KOZD calls it depends on the NSL
// channel being in use.
std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf2Weg(int /*i*/) {
    if (!Doc.CfgKunde.UseNsl) return 0;
    const std::uint16_t core = BuildStoerruf2WegCore();
    if (core == 0) return 0;
    std::uint8_t eBytes[kStoerrufEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    FillEntry(*this, e, Doc.CfgData.Stoerruf2Weg, core, true);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

std::uint16_t Dyna_Speicher_Fkt::BuildStoerruf(int i) {
    const std::uint16_t core = BuildStoerrufCore(i);
    // This return also covers a bad index, so it must stay ahead of the access to Stoerruf[i]
    // below.
    if (core == 0) return 0;
    std::uint8_t eBytes[kStoerrufEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    FillEntry(*this, e, Doc.CfgData.Stoerruf[i], core, false);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// An offset of 0 succeeds and leaves the record's core values unchanged.
bool Dyna_Speicher_Fkt::ParseStoerruf2WegCore(std::uint16_t coreOffset) {
    if (coreOffset == 0) return true;
    const bytes::TByteCursor e = DynAt(coreOffset, kStoerrufCoreSize);
    if (!e) return false;
    ReadCore(*this, e, Doc.CfgData.Stoerruf2Weg, true);
    return true;
}

// The index is checked before the record is touched, but an offset of 0 succeeds whatever the
// index is.
bool Dyna_Speicher_Fkt::ParseStoerrufCore(std::uint16_t coreOffset, int i) {
    if (coreOffset == 0) return true;
    const bytes::TByteCursor e = DynAt(coreOffset, kStoerrufCoreSize);
    if (!e || i < 0 || i >= 4) return false;
    ReadCore(*this, e, Doc.CfgData.Stoerruf[i], false);
    return true;
}

bool Dyna_Speicher_Fkt::ParseStoerruf2Weg(int /*i*/, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kStoerrufEntrySize);
    if (!e) return false;
    const std::uint16_t core = e.U16At(0);
    // The core's place is checked before ReadEntry changes the record. An entry that points to a
    // core outside the data is refused as a whole and does not leave a half-read record.
    if (core != 0 && !DynFits(core, kStoerrufCoreSize)) return false;
    ReadEntry(*this, e, Doc.CfgData.Stoerruf2Weg, true);
    return ParseStoerruf2WegCore(core);
}

// Reads the entry and then the core it points to. An entry whose core offset is 0 is valid: its
// own fields are taken over and the windows and destinations stay as they were.
bool Dyna_Speicher_Fkt::ParseStoerruf(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kStoerrufEntrySize);
    if (!e || i < 0 || i >= 4) return false;
    const std::uint16_t core = e.U16At(0);
    if (core != 0 && !DynFits(core, kStoerrufCoreSize)) return false;
    ReadEntry(*this, e, Doc.CfgData.Stoerruf[i], false);
    return ParseStoerrufCore(core, i);
}
