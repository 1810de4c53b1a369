// System-message lists: per channel and record a channel entry that points to a shared
// event entry, with the NSL code entry, the texts and the announcement entries.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/ProgramContext.h"
#include "core/fields/SysMeldNsl.h"
#include "core/fields/SysMeldVoice.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

using namespace image_bytes;

namespace {

// The plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Carries the system messages of the four channels between the configuration records and the
// image, in both directions. Building goes bottom up: the event entry is appended first, then
// codes, texts or announcements, and last the channel entry that holds their offsets. Parsing
// starts at the channel entry and follows those offsets down. TCore is the common form in between,
// which lets four different record types share one event entry layout. Offset 0 stands for an
// absent entry: builders return it and parsers accept it as success.
constexpr int kSysMeldCoreSize = 76;
constexpr int kSysMeldNslEntrySize = 56;
// The ten code pairs fill the first 40 bytes; the rest of the entry stays zero.
constexpr int kCodeEntrySize = 80;
constexpr int kTextEntrySize = 36;

// Device order of the ten events.
constexpr int kEventOrder[10] = {0, 1, 3, 4, 5, 7, 8, 6, 2, 9};
// Order of the eight time words in the event entry.
constexpr int kTimeOrder[8] = {0, 1, 3, 4, 5, 6, 2, 7};
// Code slots of the eleven bytes of the NSL entry and of the ten pairs of the code entry.
constexpr int kCodeByteSlots[11] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 2, 10};
// Slot 7 has no pair in the code entry, although the eleven single bytes above include it.
constexpr int kCodePairSlots[10] = {0, 1, 3, 4, 5, 6, 8, 9, 2, 10};
// Text slots in append order and in the order of the entry's offsets.
constexpr int kTextAppendOrder[10] = {0, 1, 8, 2, 3, 4, 5, 6, 7, 9};
// Position and slot differ here from the append order: the offset of text 5 stands at position 7,
// that of text 8 at position 8, though text 8 is appended third.
constexpr int kTextEntryOrder[10] = {0, 1, 2, 3, 4, 6, 7, 5, 8, 9};

/// What the event entry carries of a record of any channel.
struct TCore {
    // Indexed in record order, not in device order; kEventOrder translates when the entry is
    // written or read.
    std::uint32_t Evt[10];
    // One word per S1DevMod element; the builder turns just the value 1 into a mask bit.
    std::uint32_t Sum[16];
    // Words 0 to 6 are the record's Zeit, word 7 is its separate ZeitS1Dev.
    std::uint32_t Zeit[8];
    std::uint32_t Aktiv;
    // Filled for channel 0 from PQuitt; in the other channels it stays 0.
    std::uint32_t OptC;
    std::uint32_t Ziel[12];
};

// A template because the four record types are unrelated but name these members alike. Events are
// left to LoadCore, since the NSL record keeps its tenth event in a member of its own.
template <class R> void LoadCommon(const R& r, TCore& c) {
    for (int j = 0; j < 16; ++j)
        c.Sum[j] = r.S1DevMod[j];
    for (int z = 0; z < 7; ++z)
        c.Zeit[z] = r.Zeit[z];
    c.Zeit[7] = r.ZeitS1Dev;
    c.Aktiv = r.AlleZiele;
    for (int k = 0; k < 12; ++k)
        c.Ziel[k] = r.Ziel[k];
}

template <class R> void StoreCommon(const TCore& c, R& r) {
    // A zero leaves the record's word as it is. The mask in the image cannot tell 0 from a value
    // other than 1, because the builder drops both, so a clear bit is no proof that the word was
    // 0.
    for (int j = 0; j < 16; ++j)
        if (c.Sum[j]) r.S1DevMod[j] = 1;
    for (int z = 0; z < 7; ++z)
        r.Zeit[z] = c.Zeit[z];
    r.ZeitS1Dev = c.Zeit[7];
    r.AlleZiele = c.Aktiv;
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = c.Ziel[k];
}

// Neither the index nor the channel is checked here; the default branch takes whatever is not 0, 1
// or 2 as e-mail. Callers must have limited i to 0..3 and channel to 0..3 beforehand.
TCore LoadCore(const Dyna_Speicher_Fkt& img, int channel, int i) {
    TCfgData& d = img.Doc.CfgData;
    TCore c{};
    switch (channel) {
    case 0: {
        const TCfgSysMeldNsl& r = d.SysMeldNsl[i];
        // The NSL record has nine events in Ein and the tenth in EinS1Dev; both land in the one
        // array of ten so that the entry code need not know the difference.
        for (int k = 0; k < 9; ++k)
            c.Evt[k] = r.Ein[k];
        c.Evt[9] = r.EinS1Dev;
        c.OptC = r.PQuitt;
        LoadCommon(r, c);
        break;
    }
    case 1:
        for (int k = 0; k < 10; ++k)
            c.Evt[k] = d.SysMeldSms[i].Ein[k];
        LoadCommon(d.SysMeldSms[i], c);
        break;
    case 2:
        for (int k = 0; k < 10; ++k)
            c.Evt[k] = d.SysMeldVoice[i].Ein[k];
        LoadCommon(d.SysMeldVoice[i], c);
        // The device takes the voice channel's enable from its acknowledge mask.
        c.Aktiv = d.SysMeldVoice[i].QuittMask != 0 ? 1 : 0;
        break;
    default:
        for (int k = 0; k < 10; ++k)
            c.Evt[k] = d.SysMeldEMail[i].Ein[k];
        LoadCommon(d.SysMeldEMail[i], c);
        break;
    }
    return c;
}

// Counterpart of LoadCore with the same unchecked index and channel. The configuration is written
// although img is const, because Doc is reached through it as a modifiable object.
void StoreCore(const Dyna_Speicher_Fkt& img, int channel, int i, const TCore& c) {
    TCfgData& d = img.Doc.CfgData;
    switch (channel) {
    case 0: {
        TCfgSysMeldNsl& r = d.SysMeldNsl[i];
        for (int k = 0; k < 9; ++k)
            r.Ein[k] = c.Evt[k];
        r.EinS1Dev = c.Evt[9];
        r.PQuitt = c.OptC;
        StoreCommon(c, r);
        break;
    }
    case 1:
        for (int k = 0; k < 10; ++k)
            d.SysMeldSms[i].Ein[k] = c.Evt[k];
        StoreCommon(c, d.SysMeldSms[i]);
        break;
    // For voice the enable goes to AlleZiele through StoreCommon, as in the other channels;
    // QuittMask, from which LoadCore derived it, is not touched here.
    case 2:
        for (int k = 0; k < 10; ++k)
            d.SysMeldVoice[i].Ein[k] = c.Evt[k];
        StoreCommon(c, d.SysMeldVoice[i]);
        break;
    default:
        for (int k = 0; k < 10; ++k)
            d.SysMeldEMail[i].Ein[k] = c.Evt[k];
        StoreCommon(c, d.SysMeldEMail[i]);
        break;
    }
}

/// The stored word of time z for value v; z0 and z1 of 0 take the device type's default.
std::uint16_t EncodeTime(int z, std::uint32_t v, std::uint32_t devTyp) {
    // An unset time 0 or 1 must not always go out as 0. Device type 3 gets 20 for both, type 6
    // gets 20 for time 0 and 0 for time 1. The default does not come back as a setting: DecodeTime
    // divides 20 by 60 and gives 0 again.
    if ((z == 0 || z == 1) && v == 0) {
        switch (devTyp) {
        case 0:
        case 1:
        case 2:
        case 8:
            return z == 0 ? 0 : 20;
        case 3:
        case 4:
        case 5:
        case 7:
        case 11:
        case 12:
            return 20;
        case 6:
        case 9:
        case 10:
            return z == 0 ? 20 : 0;
        default:
            return 0;
        }
    }
    // Values up to 540 are stored times 60, which ends at 32400 and so stays below 32768. Larger
    // ones are stored unscaled with the top bit set: 541 becomes 33309. The value must stay below
    // 32768, or the sum no longer fits the 16-bit word.
    return static_cast<std::uint16_t>(v <= 540 ? v * 60 : v + 32768);
}

std::uint32_t DecodeTime(std::uint16_t w) {
    // The top bit tells the two forms apart: 32400 gives 540, and 33309 gives 541. The integer
    // division drops a remainder.
    return w < 32768 ? w / 60u : w - 32768u;
}

// Each channel has four records; an index outside 0..3 must be stopped before it reaches the
// record arrays.
bool ValidSysMeldIndex(int i) {
    return i >= 0 && i < 4;
}

} // namespace

// Appends the event entry of one record and returns its offset. A result of 0 makes the calling
// channel builder leave out its channel entry as well.
std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldCore(int channel, int i) {
    if (!ValidSysMeldIndex(i) || channel < 0 || channel > 3) return 0;
    const TCfgData& d = Doc.CfgData;
    const TCfgKunde& kd = Doc.CfgKunde;
    const TCore c = LoadCore(*this, channel, i);
    bool anySlot = false;
    for (int k = 0; k < 12; ++k)
        anySlot = anySlot || c.Ziel[k] != 0;
    // A record in which all twelve destination slots are 0 gets no entry.
    if (!anySlot) return 0;
    // Without S1GerSeparat neither the tenth event nor its mask is written, so both read back as 0
    // even if the record has them set.
    const bool sum = d.SchnittstAllg.S1GerSeparat != 0;
    std::uint8_t eBytes[kSysMeldCoreSize] = {};
    bytes::TByteWriter e(eBytes);
    // Bit j belongs to event kEventOrder[j], not to event j: event 3 sets bit 2, and event 6 sets
    // bit 7.
    for (int j = 0; j < 8; ++j)
        if (c.Evt[kEventOrder[j]]) e.Put8At(0, static_cast<std::uint8_t>(e.U8At(0) | (1u << j)));
    // Events 2 and 9, the last two of the device order, do not fit into byte 0 and take bits 0 and
    // 1 of byte 1.
    e.Put8At(1, static_cast<std::uint8_t>((c.Evt[2] ? 1 : 0) | (sum && c.Evt[9] ? 2 : 0)));
    if (sum && c.Evt[9]) {
        std::uint32_t mask = 0;
        // Compared with 1, not with nonzero: elements 0 and 3 equal to 1 give the mask 0x0009,
        // while a 2 sets no bit.
        for (int j = 0; j < 16; ++j)
            if (c.Sum[j] == 1) mask |= 1u << j;
        e.Put16At(6, mask);
    }
    // The words lie at 12 to 26 in time order: time 3 goes to 16, time 2 to 24. EncodeTime needs
    // the record's time number, not the position, because its defaults hang on times 0 and 1.
    for (int j = 0; j < 8; ++j)
        e.Put16At(12 + 2 * j, EncodeTime(kTimeOrder[j], c.Zeit[kTimeOrder[j]], d.Geraet.DevTyp));
    // Bit 0 is set in every entry; the parser does not look at it.
    std::uint8_t b44 = 1;
    if (c.Aktiv) b44 |= 2;
    if (channel == 0) {
        // The option goes out if the device variant is 3 and the customer option is set too.
        // Otherwise the bit stays clear, and the setting reads back as 0.
        if (c.OptC && d.Geraet.DevSubTyp == 3 && (kd.OptFlags & kCfgOptQIJBBank)) b44 |= 4;
        if (kd.OptFlags & kCfgOptPrimAlter) b44 |= 16;
        if (kd.OptFlags & kCfgOptPrimFirst) b44 |= 32;
    }
    // This flag belongs to the document as a whole and is repeated in the entries of all channels.
    if (AnyZielNslFlag()) b44 |= 64;
    e.Put8At(44, b44);
    for (int k = 0; k < 12; ++k)
        e.Put8At(48 + k, SlotByte(c.Ziel[k]));
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// Each slot takes four bytes, the code first and its KwzRuhe partner two bytes behind. At j = 6
// slot 8 lands at 24 and 26, because slot 7 is passed over; slot 2 follows at 32.
std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldCodes(int i) {
    if (!ValidSysMeldIndex(i)) return 0;
    const TCfgSysMeldNsl& r = Doc.CfgData.SysMeldNsl[i];
    std::uint8_t eBytes[kCodeEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    for (int j = 0; j < 10; ++j) {
        e.Put16At(4 * j, r.Kwz[kCodePairSlots[j]]);
        e.Put16At(4 * j + 2, r.KwzRuhe[kCodePairSlots[j]]);
    }
    return static_cast<std::uint16_t>(AppendBlock(e));
}

std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldNsl(int i) {
    if (!Doc.CfgKunde.UseNsl || !ValidSysMeldIndex(i)) return 0;
    const TCfgSysMeldNsl& r = Doc.CfgData.SysMeldNsl[i];
    const bool sia = Dyna_Speicher_Fkt::TwoLetterCodes();
    // The event entry and the codes are appended before the test for 0 below, so a record without
    // destinations still puts its code entry into the image. Moving the test up would change what
    // the image contains.
    const std::uint16_t core = BuildSysMeldCore(0, i);
    const std::uint16_t codes = sia ? BuildSysMeldCodes(i) : 0;
    if (core == 0) return 0;
    std::uint8_t eBytes[kSysMeldNslEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    e.Put8At(2, static_cast<std::uint8_t>((r.ResetArt ? 1 : 0) | (r.Blocksts ? 2 : 0)));
    // The line numbers follow the device order of the events, one byte each, at 4 to 13.
    for (int j = 0; j < 10; ++j)
        e.Put8At(4 + j, static_cast<std::uint8_t>(r.LiNr[kEventOrder[j]]));
    // With one-byte codes all eleven slots fit into the channel entry at 20 to 30, slot 2 at 29.
    // With two-letter codes these bytes stay zero, and the offset at 38 leads to the code entry
    // instead.
    if (!sia)
        for (int j = 0; j < 11; ++j)
            e.Put8At(20 + j, static_cast<std::uint8_t>(r.Kwz[kCodeByteSlots[j]]));
    e.Put16At(38, codes);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

namespace {

// Serves SMS and e-mail, whose records differ in type but have the same text fields. Both callers
// pass the same object as img and o.
template <class R>
std::uint16_t BuildTextChannel(const Dyna_Speicher_Fkt& img, Dyna_Speicher_Fkt& o, int channel, int i,
                               const R& r) {
    const std::uint16_t core = o.BuildSysMeldCore(channel, i);
    const bool twoForm = img.Doc.CfgData.Geraet.TextMode == 1;
    std::uint32_t ofs[10] = {};
    // Offsets are kept by text slot, so the order in the image and the order in the entry can
    // differ. The texts are appended even if the record has no event entry.
    for (int t : kTextAppendOrder) {
        // The length is bounded by the field, since a text may fill it without a terminating zero.
        const std::string text(r.Txt[t], strnlen(r.Txt[t], sizeof r.Txt[t]));
        ofs[t] = twoForm ? o.AppendGsmText(text) : o.AppendString(text);
    }
    if (core == 0) return 0;
    std::uint8_t eBytes[kTextEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    for (int m = 0; m < 10; ++m)
        e.Put16At(2 + 2 * m, ofs[kTextEntryOrder[m]]);
    return static_cast<std::uint16_t>(o.AppendBlock(e));
}

} // namespace

std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldSms(int i) {
    if (!Doc.CfgKunde.UseSms || !ValidSysMeldIndex(i)) return 0;
    return BuildTextChannel(*this, *this, 1, i, Doc.CfgData.SysMeldSms[i]);
}

std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldEMail(int i) {
    if (!Doc.CfgKunde.UseEMail || !ValidSysMeldIndex(i)) return 0;
    return BuildTextChannel(*this, *this, 3, i, Doc.CfgData.SysMeldEMail[i]);
}

std::uint16_t Dyna_Speicher_Fkt::BuildSysMeldVoice(int i) {
    if (!Doc.CfgKunde.UseVoice || !ValidSysMeldIndex(i)) return 0;
    const TCfgSysMeldVoice& r = Doc.CfgData.SysMeldVoice[i];
    const std::uint16_t core = BuildSysMeldCore(2, i);
    std::uint16_t ans[10] = {};
    for (int m = 0; m < 10; ++m) {
        const int a = kEventOrder[m];
        // Announcements are gathered in device order at once, so ans[m] needs no second
        // translation when the offsets are written below.
        ans[m] = AppendAnsageEntry(std::string(r.Ansage[a], strnlen(r.Ansage[a], sizeof r.Ansage[a])), "");
    }
    if (core == 0) return 0;
    std::uint8_t eBytes[kTextEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put16At(0, core);
    for (int m = 0; m < 10; ++m)
        e.Put16At(2 + 2 * m, ans[m]);
    WriteImageBlock(TAreaId::SysMeldVoice, fields::SysMeldVoice::image::Entry, r, e);
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// Reads the event entry into a TCore and hands it to StoreCore in one go, so a refused offset,
// index or channel leaves the record untouched.
bool Dyna_Speicher_Fkt::ParseSysMeldCore(int channel, int i, std::uint16_t offset) {
    if (offset == 0) return true;
    if (!ValidSysMeldIndex(i) || channel < 0 || channel > 3) return false;
    const bytes::TByteCursor e = DynAt(offset, kSysMeldCoreSize);
    if (!e) return false;
    TCore c = LoadCore(*this, channel, i);
    // Reverses the device order: a byte of 0x84 has bits 2 and 7 set and turns on events 3 and 6.
    for (int j = 0; j < 8; ++j)
        c.Evt[kEventOrder[j]] = (e.U8At(0) >> j) & 1;
    c.Evt[2] = e.U8At(1) & 1;
    c.Evt[9] = (e.U8At(1) >> 1) & 1;
    for (int j = 0; j < 8; ++j)
        c.Zeit[kTimeOrder[j]] = DecodeTime(e.U16At(12 + 2 * j));
    c.Aktiv = (e.U8At(44) >> 1) & 1;
    if (channel == 0) c.OptC = (e.U8At(44) >> 2) & 1;
    // The flag is set but not cleared here. It applies to the whole document, and a clear bit in
    // one entry must not undo what another entry has set.
    if (e.U8At(44) & 64) SetAllZielNslFlag(true);
    for (int k = 0; k < 12; ++k)
        c.Ziel[k] = SlotValue(e.U8At(48 + k));
    const std::uint16_t mask = e.U16At(6);
    for (int j = 0; j < 16; ++j)
        c.Sum[j] = (mask >> j) & 1;
    StoreCore(*this, channel, i, c);
    return true;
}

// Slot 7 has no place in the entry and keeps the value the record already holds.
bool Dyna_Speicher_Fkt::ParseSysMeldCodes(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kCodeEntrySize);
    if (!e || !ValidSysMeldIndex(i)) return false;
    TCfgSysMeldNsl& r = Doc.CfgData.SysMeldNsl[i];
    for (int j = 0; j < 10; ++j) {
        r.Kwz[kCodePairSlots[j]] = e.U16At(4 * j);
        r.KwzRuhe[kCodePairSlots[j]] = e.U16At(4 * j + 2);
    }
    return true;
}

// Follows the offsets of the channel entry, first to the codes, then to the event entry. A failure
// there returns false with the fields read so far already stored.
bool Dyna_Speicher_Fkt::ParseSysMeldNsl(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kSysMeldNslEntrySize);
    if (!e || !ValidSysMeldIndex(i)) return false;
    TCfgSysMeldNsl& r = Doc.CfgData.SysMeldNsl[i];
    r.ResetArt = e.U8At(2) & 1;
    r.Blocksts = (e.U8At(2) >> 1) & 1;
    for (int j = 0; j < 10; ++j)
        r.LiNr[kEventOrder[j]] = e.U8At(4 + j);
    ReadImageBlock(TAreaId::SysMeldNsl, fields::SysMeldNsl::image::Entry, e, r);
    // The same choice as in the builder: TwoLetterCodes must answer as it did when the image was
    // built, or the codes are looked for in the wrong place. In the one-byte form KwzRuhe is not
    // read.
    if (!Dyna_Speicher_Fkt::TwoLetterCodes()) {
        for (int j = 0; j < 11; ++j)
            r.Kwz[kCodeByteSlots[j]] = e.U8At(20 + j);
    } else if (!ParseSysMeldCodes(i, e.U16At(38))) {
        return false;
    }
    return ParseSysMeldCore(0, i, e.U16At(0));
}

bool Dyna_Speicher_Fkt::FetchChannelText(char* dst, std::size_t size, std::uint16_t ofs) const {
    const bool twoForm = Doc.CfgData.Geraet.TextMode == 1;
    // No text: the plain form empties the buffer, the double form leaves its content alone.
    if (ofs == 0) {
        if (!twoForm) dst[0] = 0;
        return true;
    }
    // Text offsets count from the text base, so the base must itself lie within the data before
    // anything is added to it.
    const std::uint32_t word = TextBase();
    if (!ReadDyn || word > ReadDyn.Size()) return false;
    std::uint32_t at = ofs;
    if (twoForm) {
        // Step over the converted form to the text as typed.
        const std::size_t behind = BehindText(word + ofs);
        if (behind == bytes::TByteCursor::npos) return false;
        // BehindText answers with an absolute position, FetchText wants one relative to the base.
        // With base 100 and offset 20, a typed text at 135 gives 35.
        at = static_cast<std::uint32_t>(behind - word);
    }
    return FetchText(dst, size, word, at);
}

namespace {

// The caller must pass as r the record that channel and i name, because ParseSysMeldCore looks it
// up again by these numbers. Texts read before a failing one stay in the record.
template <class R>
bool ParseTextChannel(Dyna_Speicher_Fkt& o, int channel, int i, std::uint16_t offset, R& r) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = o.DynAt(offset, kTextEntrySize);
    if (!e) return false;
    for (int m = 0; m < 10; ++m) {
        const int t = kTextEntryOrder[m];
        if (!o.FetchChannelText(r.Txt[t], sizeof r.Txt[t], e.U16At(2 + 2 * m))) return false;
    }
    return o.ParseSysMeldCore(channel, i, e.U16At(0));
}

} // namespace

bool Dyna_Speicher_Fkt::ParseSysMeldSms(int i, std::uint16_t offset) {
    if (offset != 0 && !ValidSysMeldIndex(i)) return false;
    // The test for 0 comes first so that the record array is not indexed at all for an absent
    // entry, whose i has not been checked.
    return offset == 0 || ParseTextChannel(*this, 1, i, offset, Doc.CfgData.SysMeldSms[i]);
}

bool Dyna_Speicher_Fkt::ParseSysMeldEMail(int i, std::uint16_t offset) {
    if (offset != 0 && !ValidSysMeldIndex(i)) return false;
    return offset == 0 || ParseTextChannel(*this, 3, i, offset, Doc.CfgData.SysMeldEMail[i]);
}

bool Dyna_Speicher_Fkt::ParseSysMeldVoice(int i, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor e = DynAt(offset, kTextEntrySize);
    if (!e || !ValidSysMeldIndex(i)) return false;
    TCfgSysMeldVoice& r = Doc.CfgData.SysMeldVoice[i];
    for (int m = 0; m < 10; ++m) {
        const std::uint16_t a = e.U16At(2 + 2 * m);
        // An event without an announcement keeps the name the record already has.
        if (a == 0) continue;
        if (!DynFits(a, 1)) return false;
        FetchAnsageName(r.Ansage[kEventOrder[m]], 0, a);
    }
    ReadImageBlock(TAreaId::SysMeldVoice, fields::SysMeldVoice::image::Entry, e, r);
    return ParseSysMeldCore(2, i, e.U16At(0));
}
