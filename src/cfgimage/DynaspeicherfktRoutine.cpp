// Routine-call lists: per channel and record a channel entry that points to a routine core
// entry with the trigger time, interval, weekdays and destinations.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/ProgramContext.h"
#include "core/fields/RoutineNsl.h"
#include "core/fields/RoutineVoice.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

using namespace image_bytes;

namespace {

// The plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Flags, area, weekdays and times take bytes 0 to 11 and the twelve destinations bytes 12 to 23.
// The rest stays zero.
constexpr int kCoreSize = 40;
constexpr int kNslEntrySize = 28;
constexpr int kEntrySize = 20;

bool ValidIndex(int i) {
    return i >= 0 && i < 4;
}

// The channels' records are different types with the same field names, so a template copies them
// into one common form. The parse methods also start from this copy, so that an entry without a
// core leaves the record's values as they were.
template <class R> Dyna_Speicher_Fkt::TRoutineCore CoreOf(const R& r) {
    Dyna_Speicher_Fkt::TRoutineCore c{};
    c.Abs = r.Abs;
    c.Eine = r.Eine;
    c.Altern = r.Altern;
    c.PQuitt = r.PQuitt;
    c.BerNr = r.BerNr;
    c.Gma = r.Gma;
    c.RRuf = r.RRuf;
    c.IntervTage = r.IntervTage;
    c.AuslStd = r.AuslStd;
    c.IntervStd = r.IntervStd;
    c.AuslMin = r.AuslMin;
    c.IntervMin = r.IntervMin;
    for (int d = 0; d < 7; ++d)
        c.WTag[d] = r.WTag[d];
    c.Vorl = r.Vorl;
    for (int k = 0; k < 12; ++k)
        c.Ziel[k] = r.Ziel[k];
    return c;
}

// Counterpart of CoreOf. A field added to one must be added to the other, or it is lost on the way
// from the image to the record.
template <class R> void CoreTo(const Dyna_Speicher_Fkt::TRoutineCore& c, R& r) {
    r.Abs = c.Abs;
    r.Eine = c.Eine;
    r.Altern = c.Altern;
    r.PQuitt = c.PQuitt;
    r.BerNr = c.BerNr;
    r.Gma = c.Gma;
    r.RRuf = c.RRuf;
    r.IntervTage = c.IntervTage;
    r.AuslStd = c.AuslStd;
    r.IntervStd = c.IntervStd;
    r.AuslMin = c.AuslMin;
    r.IntervMin = c.IntervMin;
    for (int d = 0; d < 7; ++d)
        r.WTag[d] = c.WTag[d];
    r.Vorl = c.Vorl;
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = c.Ziel[k];
}

} // namespace

// Returns the offset of the appended core, or 0 without appending anything if all twelve
// destinations are empty. The callers take 0 as "no entry for this record".
std::uint16_t Dyna_Speicher_Fkt::BuildRoutineCore(const TRoutineCore& c, bool nsl) {
    bool anySlot = false;
    for (int k = 0; k < 12; ++k)
        anySlot = anySlot || c.Ziel[k] != 0;
    if (!anySlot) return 0;
    const TCfgKunde& kd = Doc.CfgKunde;
    // PQuitt reaches the image only if the device subtype is 3 and the customer option is set.
    // Otherwise bit 4 stays clear and the flag reads back as 0.
    const bool bank = Doc.CfgData.Geraet.DevSubTyp == 3 && (kd.OptFlags & kCfgOptQIJBBank) != 0;
    std::uint8_t eBytes[kCoreSize] = {};
    bytes::TByteWriter e(eBytes);
    // Bits 0 and 5 are set in every core. With Eine and Abs also set the byte is 1 + 2 + 32 + 64 =
    // 99.
    e.Put8At(0, static_cast<std::uint8_t>(1 | (c.Eine ? 2 : 0) | (c.Gma ? 4 : 0) | (c.RRuf ? 8 : 0) |
                                          (bank && c.PQuitt ? 16 : 0) | 32 | (c.Abs ? 64 : 0) |
                                          (c.Altern ? 128 : 0)));
    std::uint8_t b1 = 0;
    // The two primary-path options go into cores of the NSL channel alone. The other channels pass
    // false and leave these bits clear.
    if (nsl) {
        if (kd.OptFlags & kCfgOptPrimAlter) b1 |= 2;
        if (kd.OptFlags & kCfgOptPrimFirst) b1 |= 4;
    }
    if (AnyZielNslFlag()) b1 |= 8;
    e.Put8At(1, b1);
    e.Put8At(2, static_cast<std::uint8_t>(c.BerNr));
    // Each day adds its bit to the byte written so far, so days 0 and 4 give 1 + 16 = 17.
    for (int d = 0; d < 7; ++d)
        if (c.WTag[d]) e.Put8At(3, static_cast<std::uint8_t>(e.U8At(3) | (1u << d)));
    e.Put16At(4, c.Vorl);
    // The record counts from 1 and uses 0 for "not set", while the image counts from 0 and uses
    // 255 for that. A value of 8 is written as 7, and ParseRoutineCore adds the 1 again.
    e.Put8At(6, c.AuslStd == 0 ? 255 : static_cast<std::uint8_t>(c.AuslStd - 1));
    e.Put8At(7, c.AuslMin == 0 ? 255 : static_cast<std::uint8_t>(c.AuslMin - 1));
    // The interval is one number of minutes: 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 =
    // 1590.
    e.Put32At(8, c.IntervTage * 1440 + c.IntervStd * 60 + c.IntervMin);
    for (int k = 0; k < 12; ++k)
        e.Put8At(12 + k, SlotByte(c.Ziel[k]));
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// An offset of 0 counts as success and leaves c untouched. False is returned only if the 40 bytes
// cannot be read at the offset.
bool Dyna_Speicher_Fkt::ParseRoutineCore(std::uint16_t offset, TRoutineCore& c) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kCoreSize);
    if (!e) return false;
    c.AuslStd = e.U8At(6) == 255 ? 0 : e.U8At(6) + 1u;
    c.AuslMin = e.U8At(7) == 255 ? 0 : e.U8At(7) + 1u;
    const std::uint32_t v = e.U32At(8);
    // 1590 gives 1 day, then 150 / 60 = 2 hours, and 1590 % 60 = 30 minutes. The split is
    // normalised, so an interval entered as 25 hours comes back as 1 day and 1 hour.
    c.IntervTage = v / 1440;
    c.IntervStd = (v - c.IntervTage * 1440) / 60;
    c.IntervMin = v % 60;
    c.Eine = (e.U8At(0) >> 1) & 1;
    c.Gma = (e.U8At(0) >> 2) & 1;
    c.RRuf = (e.U8At(0) >> 3) & 1;
    c.PQuitt = (e.U8At(0) >> 4) & 1;
    c.Abs = (e.U8At(0) >> 6) & 1;
    c.Altern = (e.U8At(0) >> 7) & 1;
    c.Vorl = e.U16At(4);
    c.BerNr = e.U8At(2);
    // The flag applies to all destinations together, so a set bit in one core switches it on and a
    // clear bit does not switch it off.
    if (e.U8At(1) & 8) SetAllZielNslFlag(true);
    // A weekday byte of 0 is read as all seven days.
    for (int d = 0; d < 7; ++d)
        c.WTag[d] = e.U8At(3) == 0 ? 1u : (e.U8At(3) >> d) & 1u;
    for (int k = 0; k < 12; ++k)
        c.Ziel[k] = SlotValue(e.U8At(12 + k));
    return true;
}

// The core is appended first because the entry stores its offset. A disabled channel, an index
// outside 0 to 3 or a core without destinations gives 0 and no entry.
std::uint16_t Dyna_Speicher_Fkt::BuildRoutineNsl(int i) {
    if (!Doc.CfgKunde.UseNsl || !ValidIndex(i)) return 0;
    const TCfgRoutineNsl& r = Doc.CfgData.RoutineNsl[i];
    const std::uint16_t core = BuildRoutineCore(CoreOf(r), true);
    if (core == 0) return 0;
    const bool sia = Dyna_Speicher_Fkt::TwoLetterCodes();
    std::uint8_t eBytes[kNslEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    e.Put16At(2, r.Kwz);
    WriteImageBlock(TAreaId::RoutineNsl, fields::RoutineNsl::image::Entry, r, e);
    // Written after the entry block so that the low byte of Kwz stands in byte 5. ParseRoutineNsl
    // reads it back under the same condition.
    if (!sia && Ctx.SoAktiv) e.Put8At(5, static_cast<std::uint8_t>(r.Kwz));
    if (sia) WriteImageBlock(TAreaId::RoutineNsl, fields::RoutineNsl::image::Sia, r, e);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

namespace {

// Shared by SMS and e-mail, whose callers pass the same object as img and o.
template <class R>
std::uint16_t BuildTextRoutine(const Dyna_Speicher_Fkt& img, Dyna_Speicher_Fkt& o, const R& r) {
    const std::uint16_t core = o.BuildRoutineCore(CoreOf(r), false);
    // strnlen stops at the field's size, so a text that fills the field without a terminating zero
    // is not read past its end.
    const std::string text(r.Txt, strnlen(r.Txt, sizeof r.Txt));
    // The text is appended before the core is checked, also for a record without destinations.
    // Moving the check up would skip that call and can change the offsets of the blocks that
    // follow.
    const std::uint32_t textOfs =
        img.Doc.CfgData.Geraet.TextMode == 1 ? o.AppendGsmText(text) : o.AppendString(text);
    if (core == 0) return 0;
    std::uint8_t eBytes[kEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    e.Put16At(2, textOfs);
    return static_cast<std::uint16_t>(o.AppendBlock(e));
}

// The text goes straight into the record, but the core fields go through a copy that is written
// back only on success. After a failed core the record has the new text and its old core values.
template <class R> bool ParseTextRoutine(Dyna_Speicher_Fkt& o, std::uint16_t offset, R& r) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = o.DynAt(offset, kEntrySize);
    if (!e || !o.FetchChannelText(r.Txt, sizeof r.Txt, e.U16At(2))) return false;
    Dyna_Speicher_Fkt::TRoutineCore c = CoreOf(r);
    if (!o.ParseRoutineCore(e.U16At(0), c)) return false;
    CoreTo(c, r);
    return true;
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::BuildRoutineSms(int i) {
    if (!Doc.CfgKunde.UseSms || !ValidIndex(i)) return 0;
    return BuildTextRoutine(*this, *this, Doc.CfgData.RoutineSms[i]);
}

std::uint16_t Dyna_Speicher_Fkt::BuildRoutineEMail(int i) {
    if (!Doc.CfgKunde.UseEMail || !ValidIndex(i)) return 0;
    return BuildTextRoutine(*this, *this, Doc.CfgData.RoutineEMail[i]);
}

std::uint16_t Dyna_Speicher_Fkt::BuildRoutineVoice(int i) {
    if (!Doc.CfgKunde.UseVoice || !ValidIndex(i)) return 0;
    const TCfgRoutineVoice& r = Doc.CfgData.RoutineVoice[i];
    // The device takes the voice channel's "one destination" flag from the acknowledge mask.
    TRoutineCore c = CoreOf(r);
    // The record's own Eine is replaced in the copy alone, so the document keeps its value.
    c.Eine = r.QuittMask != 0 ? 1 : 0;
    const std::uint16_t core = BuildRoutineCore(c, false);
    // As with the texts, the announcement is appended even if there is no core.
    const std::uint16_t ans =
        AppendAnsageEntry(std::string(r.Ansage, strnlen(r.Ansage, sizeof r.Ansage)), "");
    if (core == 0) return 0;
    std::uint8_t eBytes[kEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    e.Put16At(2, ans);
    WriteImageBlock(TAreaId::RoutineVoice, fields::RoutineVoice::image::Entry, r, e);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

bool Dyna_Speicher_Fkt::ParseRoutineNsl(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kNslEntrySize);
    if (!e || !ValidIndex(i)) return false;
    TCfgRoutineNsl& r = Doc.CfgData.RoutineNsl[i];
    ReadImageBlock(TAreaId::RoutineNsl, fields::RoutineNsl::image::Entry, e, r);
    // The choice must match BuildRoutineNsl. It depends on the current settings and not on
    // anything stored in the entry, so these have to be in place before parsing.
    if (Dyna_Speicher_Fkt::TwoLetterCodes())
        ReadImageBlock(TAreaId::RoutineNsl, fields::RoutineNsl::image::Sia, e, r);
    else if (Ctx.SoAktiv)
        r.Kwz = e.U8At(5);
    TRoutineCore c = CoreOf(r);
    if (!ParseRoutineCore(e.U16At(0), c)) return false;
    CoreTo(c, r);
    return true;
}

// An offset of 0 means "no entry" and succeeds for any index. The index matters only when there is
// something to read.
bool Dyna_Speicher_Fkt::ParseRoutineSms(int i, std::uint16_t offset) {
    if (offset != 0 && !ValidIndex(i)) return false;
    return offset == 0 || ParseTextRoutine(*this, offset, Doc.CfgData.RoutineSms[i]);
}

bool Dyna_Speicher_Fkt::ParseRoutineEMail(int i, std::uint16_t offset) {
    if (offset != 0 && !ValidIndex(i)) return false;
    return offset == 0 || ParseTextRoutine(*this, offset, Doc.CfgData.RoutineEMail[i]);
}

bool Dyna_Speicher_Fkt::ParseRoutineVoice(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kEntrySize);
    if (!e || !ValidIndex(i)) return false;
    TCfgRoutineVoice& r = Doc.CfgData.RoutineVoice[i];
    const std::uint16_t ans = e.U16At(2);
    // The offset is checked before the name is fetched, because the result of FetchAnsageName is
    // not looked at. An offset of 0 needs no check.
    if (ans != 0 && !DynFits(ans, 1)) return false;
    FetchAnsageName(r.Ansage, 0, ans);
    ReadImageBlock(TAreaId::RoutineVoice, fields::RoutineVoice::image::Entry, e, r);
    // Eine is taken from the core here, so after reading it holds what BuildRoutineVoice derived
    // from the acknowledge mask.
    TRoutineCore c = CoreOf(r);
    if (!ParseRoutineCore(e.U16At(0), c)) return false;
    CoreTo(c, r);
    return true;
}
