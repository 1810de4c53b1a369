// Generations 3.28 and 2.91: the records the common block references (voice parameters,
// system messages, routines, the fault call, the destinations, the modules with their lines
// and ports).
#include "legacy/DynaSpFktV314.h"
#include "legacy/Legacy328Convert.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <cstring>
#include <string>

namespace legacy {

namespace {

// Offset in the common block of sixteen 20-byte module entries. Entry 3 starts at 244 + 60 = 304,
// and its list reference is the word at 306.
constexpr std::uint32_t kModuleTable328 = 244;
// Words in the common block, indexed by byte 12 of a call row. Index 5 reads the word at 890. The
// last index that still fits the 1,348 bytes is 233.
constexpr std::uint32_t kSlotNameTable328 = 880;
// Port numbers come from a byte, so 152 to 255 can occur in a file and must be turned away before
// D.Port is indexed.
constexpr int kPorts328 = 152;
constexpr int kVirtLines328 = 32;
// Start value of a time window that is not set. It must be tested before the division into hours
// and minutes.
constexpr std::uint32_t kNoWindowStart328 = 0xFFFFFFFFu;
/// The connection rows an NSL destination keeps (+1417 .. +1548).
constexpr int kCallRows328 = 4;

/// The event block's targets in one kind of system-message record.
struct TEventTargets328 {
    // Byte offsets in the target record: f takes seven single bits, m five times in minutes, b one
    // more bit, and d is the first of six consecutive destination words.
    std::size_t f[7], m[5], b, d;
};
constexpr TEventTargets328 kEventNsl328{{0, 4, 12, 16, 20, 28, 32}, {112, 116, 124, 128, 132}, 156, 168};
constexpr TEventTargets328 kEventOther328{{0, 4, 12, 16, 20, 28, 32}, {104, 108, 116, 120, 124}, 140, 144};

/// The timing block's targets A1 .. A9, A11, A12 in one kind of routine record.
struct TTimingTargets328 {
    // The array has no place for A10, so index 8 is A9 (the first of six destination words), index
    // 9 is A11 and index 10 is A12.
    std::size_t a[11];
};
constexpr TTimingTargets328 kTimingNsl328{{64, 72, 60, 68, 76, 24, 52, 56, 120, 20, 108}};
// The SMS and voice offsets are not multiples of four because a text of 35 or 54 bytes stands in
// front of the numeric fields.
constexpr TTimingTargets328 kTimingSms328{{71, 79, 67, 75, 83, 39, 59, 63, 119, 35, 115}};
constexpr TTimingTargets328 kTimingVoice328{{90, 98, 86, 94, 102, 58, 78, 82, 138, 54, 134}};

// Cuts the text to cap - 1 characters and fills the rest with zeros, so the field is terminated
// and keeps no remains of a longer earlier text.
void CopyTo328(const char* text, char* dst, std::size_t cap) {
    // With cap 0, cap - 1 would wrap to a huge length.
    if (cap == 0) return;
    const std::size_t n = strnlen(text, cap - 1);
    std::memcpy(dst, text, n);
    std::memset(dst + n, 0, cap - n);
}

/// The customer text's ninth number: receiving centres acknowledge with their own codes.
bool CustomerAck(const TCfgKunde& k) {
    return RecordWord(k.Reserved2) != 0;
}

// Turns a zero-based number into a one-based one, with 0 for none: 0 gives 1, 254 gives 255, and
// 255 gives 0.
std::uint32_t PlusOne328(std::uint8_t v) {
    return v == 255 ? 0u : v + 1u;
}

/// SMS and voice routing: b0 and b1 of the first byte give 1, 2 or 3; neither leaves the field.
template <class TArea> void Channels328(TArea& area, std::uint8_t b) {
    const std::uint32_t v = Bit(b, 0) | (Bit(b, 1) << 1);
    if (v != 0) PutAt(area, 0, v);
}

} // namespace

// Takes the 16-byte voice parameter record into the general system settings. A missing record
// leaves the settings as they are.
void TLegacyConvert328::ConvertVoiceParams(std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 16);
    if (!r) return;
    TCfgSysAllg& s = D.SysAllg;
    PutAt(s, 150, r.U8At(0));
    PutAt(s, 154, r.U8At(1));
    PutAt(s, 158, r.U8At(2));
    PutAt(s, 146, r.U8At(3) - 1u);
    PutAt(s, 162, r.U8At(8));
    // Bytes 9 and 10 go to their targets crosswise: byte 10 to 170, byte 9 to 166.
    PutAt(s, 170, r.U8At(10));
    PutAt(s, 166, r.U8At(9));
    PutAt(s, 174, r.U8At(11));
    // The combination 5, 10, 10 triggers the defaults update. The call stands after the three
    // values are stored and before word 178, so the file's own value for 178 is the one that
    // remains.
    if (r.U8At(8) == 5 && r.U8At(10) == 10 && r.U8At(9) == 10) G.UpdateSysAllgDefaults();
    PutAt(s, 178, r.U32At(12));
}

// Converts system message n in its NSL, SMS and voice forms. The three reference tables lie eight
// bytes apart, which is room for four words, so n runs from 0 to 3. The forms are independent: a
// missing record skips that form and leaves the others alone.
void TLegacyConvert328::ConvertSysMeld(int n) {
    const auto idx = static_cast<std::uint32_t>(n);
    // The three record kinds open with a reference to an event block of the same layout. Only the
    // target offsets differ, so they are passed in as a table. Without a block the event fields
    // keep their values.
    auto event = [&](const bytes::TByteCursor& rec, auto& area, const TEventTargets328& t) {
        const bytes::TByteCursor e = Rec(rec.U16At(0), 36);
        if (!e) return;
        for (int i = 0; i < 7; ++i)
            PutAt(area, t.f[i], Bit(e.U8At(0), i));
        // The stored words are divided by 60 and the remainder is dropped: 150 becomes 2.
        for (std::size_t i = 0; i < 5; ++i)
            PutAt(area, t.m[i], e.U16At(4 + 2 * i) / 60u);
        PutAt(area, t.b, Bit(e.U8At(28), 1));
        // The six slot bytes 30 to 35 end exactly at the block's 36 bytes.
        Slots6(e, 30, area, t.d);
    };
    if (const bytes::TByteCursor r = Rec(Img.C16(1072 + 2 * idx), 11)) {
        TCfgSysMeldNsl& m = D.SysMeldNsl[n];
        PutAt(m, 36, Bit(r.U8At(2), 0));
        // The targets are not evenly spaced: the words at 228 and 244 are passed over, so the
        // offsets cannot be computed from i.
        constexpr std::size_t kTo[7] = {220, 224, 232, 236, 240, 248, 252};
        for (std::size_t i = 0; i < 7; ++i)
            PutAt(m, kTo[i], r.U8At(4 + i));
        event(r, m, kEventNsl328);
    }
    if (const bytes::TByteCursor r = Rec(Img.C16(1080 + 2 * idx), 22)) {
        TCfgSysMeldSms& m = D.SysMeldSms[n];
        // Texts of 31 bytes in a row, except that the place at 351 is skipped between the fifth
        // and the sixth.
        constexpr std::size_t kTo[7] = {196, 227, 258, 289, 320, 382, 413};
        for (std::size_t i = 0; i < 7; ++i)
            Txt(TTextBase::TB1, r.U16At(2 + 2 * i), m, kTo[i], 31);
        event(r, m, kEventOther328);
        // Called after the texts and the event block are in the record, and only for a word other
        // than 0.
        if (r.U16At(20) != 0) G.ClearSysMeldExtFlagSms(n, r.U16At(20), {});
    }
    if (const bytes::TByteCursor r = Rec(Img.C16(1088 + 2 * idx), 22)) {
        TCfgSysMeldVoice& m = D.SysMeldVoice[n];
        // Fields of 50 bytes, with the places at 296 and 496 passed over.
        constexpr std::size_t kTo[7] = {196, 246, 346, 396, 446, 546, 596};
        for (std::size_t i = 0; i < 7; ++i)
            AnsageRef(r.U16At(2 + 2 * i), TextAt(m, kTo[i]), CapAt(m, kTo[i], 50));
        event(r, m, kEventOther328);
        if (r.U16At(20) != 0) G.ClearSysMeldExtFlagVoice(n, r.U16At(20), {});
    }
}

// Converts routine n in its NSL, SMS and voice forms, from three tables of four references each.
// As with the system messages, a shared 16-byte block is spread over the record by a table of
// offsets.
void TLegacyConvert328::ConvertRoutines(int n) {
    const auto idx = static_cast<std::uint32_t>(n);
    // Files up to 0x325 had no weekday switch (A11) nor its word (A12).
    const bool late = !g291_ && version_ > 0x325;
    auto timing = [&](const bytes::TByteCursor& rec, auto& area, const TTimingTargets328& t) {
        const bytes::TByteCursor b = Rec(rec.U16At(0), 16);
        if (!b) return;
        PutAt(area, t.a[0], PlusOne328(b.U8At(2)));
        PutAt(area, t.a[1], PlusOne328(b.U8At(3)));
        // One count of minutes is split into days, hours and minutes: 3125 gives 2 days, 4 hours
        // and 5 minutes.
        const std::uint32_t minutes = b.U32At(4);
        PutAt(area, t.a[2], minutes / 1440u);
        PutAt(area, t.a[3], (minutes % 1440u) / 60u);
        PutAt(area, t.a[4], minutes % 60u);
        PutAt(area, t.a[5], Bit(b.U8At(0), 1));
        PutAt(area, t.a[6], Bit(b.U8At(0), 2));
        PutAt(area, t.a[7], Bit(b.U8At(0), 3));
        // For 2.91 these two targets are not written at all, while an early 3.28 file sets them to
        // 0.
        if (!g291_) {
            PutAt(area, t.a[9], late ? Bit(b.U8At(0), 6) : 0u);
            PutAt(area, t.a[10], late ? b.U16At(14) : 0u);
            if (b.U16At(14) != 0) K.OptFlags |= 2u;
        }
        // Slot bytes 8 to 13 lie between the minute count and the word at 14.
        Slots6(b, 8, area, t.a[8]);
    };
    if (const bytes::TByteCursor r = Rec(Img.C16(1152 + 2 * idx), 5)) {
        TCfgRoutineNsl& m = D.RoutineNsl[n];
        PutAt(m, 0, r.U8At(4));
        if (!g291_) PutAt(m, 8, r.U16At(2));
        timing(r, m, kTimingNsl328);
    }
    if (const bytes::TByteCursor r = Rec(Img.C16(1160 + 2 * idx), 4)) {
        TCfgRoutineSms& m = D.RoutineSms[n];
        Txt(TTextBase::TB1, r.U16At(2), m, 0, 35);
        timing(r, m, kTimingSms328);
    }
    if (const bytes::TByteCursor r = Rec(Img.C16(1168 + 2 * idx), 4)) {
        TCfgRoutineVoice& m = D.RoutineVoice[n];
        AnsageRef(r.U16At(2), TextAt(m, 0), CapAt(m, 0, 54));
        timing(r, m, kTimingVoice328);
    }
}

// Converts the fault call in two stages: a 6-byte head with the path number and time, then the
// 74-byte block it refers to. If the block is missing, the values from the head stay converted.
void TLegacyConvert328::ConvertFaultCall(std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 6);
    if (!r) return;
    TCfgStoerruf& s = D.Stoerruf2Weg;
    // 2.91 keeps no path number and time in the record; the routine record 0 converted before
    // keeps what its file gave it.
    if (!g291_) {
        PutAt(s, 0, r.U8At(4));
        PutAt(s, 36, r.U16At(2));
    }
    const bytes::TByteCursor b = Rec(r.U16At(0), 74);
    if (!b) return;
    PutAt(s, 4, Bit(b.U8At(0), 0));
    PutAt(s, 20, b.U16At(2));
    PutAt(s, 28, 0);
    if (!g291_) PutAt(s, 16, Bit(b.U8At(0), 1));
    // Four windows of 16 bytes fill bytes 4 to 67, and the six slot bytes follow at 68. Of each
    // window only the first two long words are read.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::uint32_t from = b.U32At(4 + 16 * k);
        // Only 3.28 knows the unset mark, which is shown as 99 hours and 99 minutes. A normal
        // start is in seconds: 30600 gives 8 and 30.
        const bool none = !g291_ && from == kNoWindowStart328;
        PutAt(s, 56 + 16 * k, none ? 99u : from / 3600u);
        PutAt(s, 60 + 16 * k, none ? 99u : (from % 3600u) / 60u);
        // This value stays in whole minutes and is not split into hours: 5400 gives 90.
        PutAt(s, 64 + 16 * k, b.U32At(8 + 16 * k) / 60u);
        PutAt(s, 68 + 16 * k, 0);
    }
    Slots6(b, 68, s, 120);
}

// Converts a 3.28 NSL destination. Byte 21 gives the protocol, which decides how the bytes from 56
// on are read, and the device type with bit 0 of byte 20 decides what the reference at byte 24
// points to. K and D.Geraet.DevTyp must be filled before.
void TLegacyConvert328::ConvertZielNsl(int k, std::uint16_t ref) {
    if (version_ <= 0x314) {
        // These files keep their destinations in the layout of 3.14.
        DynaSpFktV314().ConvertZielRecord(k, ref, Img, D, K, false);
        return;
    }
    const bytes::TByteCursor r = Rec(ref, 74);
    if (!r) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint32_t protocol = Bits(r.U8At(21), 0, 4);
    const std::uint32_t high = Bits(r.U8At(20), 5, 3);
    const bool b0 = Bit(r.U8At(20), 0) != 0;
    PutAt(z, 1049, b0 ? 1u : 0u);
    PutAt(z, 1065, protocol);
    PutAt(z, 1057, Bit(r.U8At(20), 1));
    PutAt(z, 1061, high);
    PutAt(z, 1397, r.U16At(42));
    const bool ack = CustomerAck(K);
    // The acknowledge codes belong to the system messages, yet they are set here, so they are
    // written only when a destination is converted. Further destinations write the same values
    // again.
    for (TCfgSysMeldNsl& m : D.SysMeldNsl) {
        PutAt(m, 260, ack ? 58u : 52u);
        PutAt(m, 264, ack ? 59u : 52u);
    }
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    if (protocol == 1) {
        PutAt(z, 1109, Bit(r.U8At(58), 0));
        PutAt(z, 1113, Bit(r.U8At(58), 1));
        // The fourth number ends at byte 76, two bytes past the record as first fetched, so the
        // longer record is requested before the numbers are read. A number of 0 leaves its ID
        // unchanged.
        if (const bytes::TByteCursor full = Rec(ref, 76))
            for (int i = 0; i < 4; ++i)
                if (const std::uint32_t bcd = full.U32At(60 + 4 * i); bcd != 0)
                    Global_Fkt::BcdToDigits(bcd, z.ID[i]);
    } else {
        // The other protocols have a single ID, stored as characters in the record itself.
        Img.InlineText(r, 56, z.ID[0], sizeof z.ID[0]);
        PutAt(z, 1365, r.U16At(72));
        const int devTyp = static_cast<int>(D.Geraet.DevTyp);
        bool shortBlock = false, slots = false;
        // Bit 0 has opposite effects: types 2 and 5 use call rows when it is set, type 3 when it
        // is clear. Types 2 and 5 with the bit clear have the short block, and other types have
        // neither.
        if (devTyp == 2 || devTyp == 5) {
            // Protocol 4 becomes 0 only if the upper three bits of byte 20 are 0 too. It
            // overwrites the word stored above.
            if (protocol == 4 && b0 && high == 0) PutAt(z, 1065, 0);
            shortBlock = !b0;
            slots = b0;
        } else if (devTyp == 3) {
            if (protocol == 4 && !b0 && high == 0) PutAt(z, 1065, 0);
            slots = !b0;
        }
        // Here the reference at byte 24 leads to three words and a byte. With call rows the same
        // reference leads to four words, so the two forms must not be mixed.
        if (shortBlock)
            if (const bytes::TByteCursor x = Rec(r.U16At(24), 7)) {
                PutAt(z, 1369, x.U16At(0));
                PutAt(z, 1373, x.U16At(2));
                PutAt(z, 1385, x.U16At(4));
                PutAt(z, 1389, x.U8At(6));
            }
        if (slots) {
            // The eight references fill bytes 26 to 41. A row keeps its position: an empty
            // reference leaves a gap and later rows do not move up.
            for (int row = 0; row < 8; ++row) {
                const bytes::TByteCursor slot = Rec(r.U16At(26 + 2 * row), 13);
                if (!slot) continue;
                // The destination keeps four rows; a fifth would run into the fields behind them.
                if (row >= kCallRows328) {
                    // This return leaves the whole method, so the blocks after the rows and the
                    // four call numbers at the end are not converted.
                    Img.MarkDamaged();
                    return;
                }
                // Index 233 gives 1346 and is the last to pass, while 234 gives 1348 and marks the
                // image damaged.
                const std::uint32_t entry = kSlotNameTable328 + 2u * slot.U8At(12);
                if (entry + 2u > kCommonSize328) {
                    Img.MarkDamaged();
                    return;
                }
                TCfgZielNslAutoS& a = z.AutoS[row];
                // The word leads to a 4-byte record, and that record leads to the text. If the
                // record is missing, the two times below are still taken.
                if (const bytes::TByteCursor named = Rec(Img.C16(entry), 4))
                    Img.Text(TTextBase::TB0, named.U16At(2), a.RufNr, sizeof a.RufNr);
                a.TryTime = slot.U16At(8);
                a.TryDelay = slot.U16At(10);
            }
            if (const bytes::TByteCursor x = Rec(r.U16At(24), 8))
                for (std::size_t i = 0; i < 4; ++i)
                    PutAt(z, 1369 + 4 * i, x.U16At(2 * i));
            if (const bytes::TByteCursor x = Rec(r.U16At(2), 6)) {
                PutAt(z, 1549, x.U16At(0) / 60u);
                PutAt(z, 1553, x.U16At(2));
                PutAt(z, 1557, x.U8At(4));
                PutAt(z, 1561, x.U8At(5));
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        Img.Text(TTextBase::TB0, r.U16At(4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}

// The 2.91 form of the NSL destination. Its record is only guaranteed 58 bytes, there are no call
// rows, and byte 22 can override the protocol word.
void TLegacyConvert328::ConvertZielNsl291(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 58);
    if (!r) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint32_t protocol = Bits(r.U8At(21), 0, 4);
    const bool b0 = Bit(r.U8At(20), 0) != 0;
    PutAt(z, 1049, b0 ? 1u : 0u);
    PutAt(z, 1065, protocol);
    PutAt(z, 1057, Bit(r.U8At(20), 1));
    // With byte 21 giving protocol 1 and byte 22 holding 2, the word ends as 3, while the record
    // is still read in the layout of protocol 1.
    if (r.U8At(22) == 1 || r.U8At(22) == 2) PutAt(z, 1065, 3);
    if (r.U8At(22) == 3) PutAt(z, 1065, 0);
    const bool ack = CustomerAck(K);
    for (TCfgSysMeldNsl& m : D.SysMeldNsl) {
        PutAt(m, 260, ack ? 58u : 52u);
        PutAt(m, 264, ack ? 59u : 52u);
    }
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    // The record's own protocol decides its layout, whatever the word became.
    if (protocol == 1) {
        // The flag byte at 58 lies just behind the 58 bytes fetched above. If the longer record
        // does not fit, flags and IDs are skipped, but the name and the call numbers are still
        // converted.
        if (const bytes::TByteCursor full = Rec(ref, 76)) {
            PutAt(z, 1109, Bit(full.U8At(58), 0));
            PutAt(z, 1113, Bit(full.U8At(58), 1));
            for (int i = 0; i < 4; ++i)
                if (const std::uint32_t bcd = full.U32At(60 + 4 * i); bcd != 0)
                    Global_Fkt::BcdToDigits(bcd, z.ID[i]);
        }
    } else {
        Img.InlineText(r, 56, z.ID[0], sizeof z.ID[0]);
        const int devTyp = static_cast<int>(D.Geraet.DevTyp);
        // The block behind byte 24 has two sizes: 4 bytes with two words, or 9 bytes with four
        // words and a flag byte. Other combinations of device type and bit 0 do not read it.
        const bool two = devTyp == 2 && !b0;
        const bool four = (devTyp == 2 && b0) || (devTyp == 3 && !b0);
        if (two || four)
            if (const bytes::TByteCursor x = Rec(r.U16At(24), two ? 4 : 9)) {
                PutAt(z, 1369, x.U16At(0));
                PutAt(z, 1373, x.U16At(2));
                if (four) {
                    PutAt(z, 1377, x.U16At(4));
                    PutAt(z, 1381, x.U16At(6));
                    PutAt(z, 1393, Bit(x.U8At(8), 0));
                }
            }
    }
    for (int i = 0; i < 4; ++i)
        Img.Text(TTextBase::TB0, r.U16At(4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}

// Converts an SMS destination and adds the service centre's number, which is looked up by the code
// in byte 4. The number rows must therefore be filled before the destinations are converted.
void TLegacyConvert328::ConvertZielSms(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 5);
    if (!r) return;
    TCfgZielSms& z = D.ZielSms[k];
    PutAt(z, 21, r.U8At(4));
    Txt(TTextBase::TB1, r.U16At(0), z, 0, 21);
    Txt(TTextBase::TB0, r.U16At(2), z, 25, 63);
    if (!numbersFilled_) return;
    // The search runs from the last row down, so of several rows with the same code the highest
    // wins. Without a match the server number is left alone.
    for (int n = 7; n >= 0; --n)
        if (numberCode_[n] == r.U8At(4)) {
            CopyTo328(numberScratch_[n], z.ServerRufNr, sizeof z.ServerRufNr);
            break;
        }
}

void TLegacyConvert328::ConvertZielVoice(int k, std::uint16_t ref) {
    // A 2.91 record ends after byte 4, so asking for 12 bytes could reject a good one near the end
    // of the image.
    const bytes::TByteCursor r = Rec(ref, g291_ ? 5 : 12);
    if (!r) return;
    TCfgZielVoice& z = D.ZielVoice[k];
    PutAt(z, 21, Bit(r.U8At(4), 0));
    Txt(TTextBase::TB1, r.U16At(0), z, 0, 21);
    Txt(TTextBase::TB0, r.U16At(2), z, 75, 21);
    if (g291_) return;
    Txt(TTextBase::TB0, r.U16At(6), z, 96, 21);
    PutAt(z, 129, Bit(r.U8At(4), 1));
    PutAt(z, 117, r.U8At(9));
    PutAt(z, 121, r.U16At(10));
    // A stored 0 is replaced by 30.
    PutAt(z, 125, r.U8At(8) == 0 ? 30u : r.U8At(8));
}

// Goes through the sixteen module entries. An entry refers to a list of line references followed
// by port references, and the type sets how many of each there are. Lines and ports are filed
// under the number in their own record, and the module's place is then added to them.
void TLegacyConvert328::ConvertModules() {
    struct TShape {
        std::uint32_t lines, portsAt, ports;
    };
    for (std::uint32_t n = 0; n < 16; ++n) {
        const std::uint32_t at = kModuleTable328 + 20 * n;
        const std::uint16_t ref = Img.C16(at + 2);
        if (ref == 0) continue;
        TCfgModul& m = D.Modul[n];
        // The upper half of the second byte is the type, and its lowest bit is a separate flag.
        const std::uint32_t type = Bits(Img.C(at + 1), 4, 4);
        PutAt(m, 0, Img.C(at));
        PutAt(m, 12, type);
        PutAt(m, 4, Bit(Img.C(at + 1), 0));
        TShape s{0, 0, 0};
        switch (type) {
        case 1:
        case 4:
            s = {8, 16, 2};
            break;
        case 2:
            // The 2.91 list has one line less, so its ports start at 30 instead of 32 and the list
            // is 46 bytes long instead of 48.
            s = g291_ ? TShape{15, 30, 8} : TShape{16, 32, 8};
            break;
        case 3:
            s = {2, 4, 3};
            break;
        case 5:
            s = {255, 510, 128};
            break;
        case 7:
            s = {16, 0, 0};
            break;
        default:
            break;
        }
        // An unknown type keeps the three fields stored above but has no lines or ports.
        if (s.lines == 0) continue;
        // Type 5 needs 510 + 2 * 128 = 766 bytes. Type 7 has no ports and a port offset of 0, so
        // its size comes from the lines alone: 32.
        const std::uint32_t size = s.ports != 0 ? s.portsAt + 2 * s.ports : 2 * s.lines;
        const bytes::TByteCursor list = Rec(ref, size);
        if (!list) continue;
        for (std::uint32_t j = 0; j < s.lines; ++j) {
            const std::uint16_t lineRef = list.U16At(2 * j);
            if (lineRef == 0) continue;
            // The index returned is the line's own number, not j. The position j is kept as the
            // address within the module.
            const int l = ConvertLine(lineRef);
            if (l < 0) continue;
            TCfgLinie& li = D.Linie[l];
            PutAt(li, 88, n);
            PutAt(li, 96, type);
            PutAt(li, 92, j);
        }
        for (std::uint32_t j = 0; j < s.ports; ++j) {
            const std::uint16_t portRef = list.U16At(s.portsAt + 2 * j);
            if (portRef == 0) continue;
            const int p = ConvertPort(portRef);
            if (p < 0) continue;
            TCfgPort& po = D.Port[p];
            PutAt(po, 25, n);
            PutAt(po, 33, type);
            PutAt(po, 29, j);
        }
    }
}

// Fills the line record and then its NSL, SMS and voice routing. The routing may go to a virtual
// line, but the index returned is always that of the real line, because the caller writes the
// module's place there.
int TLegacyConvert328::ConvertLine(std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 22);
    if (!r) return -1;
    // A byte cannot exceed 255, so the number needs no range check, unlike the port number.
    const int l = r.U8At(4);
    TCfgLinie& li = D.Linie[l];
    PutAt(li, 0, Bit(r.U8At(2), 0));
    // 3.28 packs three values into the byte: 0x2D gives 1 for bit 0, 6 for bits 1 to 3 and 2 for
    // the upper half. 2.91 has just one bit here.
    PutAt(li, 8, g291_ ? Bit(r.U8At(2), 1) : Bits(r.U8At(2), 1, 3));
    PutAt(li, 16, r.U8At(4));
    PutAt(li, 20, PlusOne328(r.U8At(5)));
    if (!g291_) PutAt(li, 12, Bits(r.U8At(2), 4, 4));
    PutAt(li, 24, r.U16At(6));
    Txt(TTextBase::TB1, r.U16At(0), li, 28, 60);

    // On a virtual device the line's group is a virtual line, which takes the routing. A line
    // in no group keeps its own routing.
    int routed = l;
    if (D.SchnittstAllg.LiBuendel != 0 && r.U8At(5) != 255) {
        const int g = r.U8At(5);
        // The line itself is already converted and its index is still returned, so it gets its
        // module place but no routing.
        if (g >= kVirtLines328) {
            Img.MarkDamaged();
            return l;
        }
        TCfgVirtLinie& v = D.VirtLinie[g];
        PutAt(v, 0, 1);
        const std::string name = "Virt. Linie" + std::to_string(g + 1);
        CopyTo328(name.c_str(), TextAt(v, 12), CapAt(v, 12, 31));
        // Lines of the same group share one set of routing records, and the line converted last
        // decides their content.
        routed = g;
    }
    if (const bytes::TByteCursor n = Rec(r.U16At(16), 10)) {
        TCfgLinieNsl& a = D.LinieNsl[routed];
        if (!g291_) PutAt(a, 16, n.U16At(2));
        // The same byte feeds two fields.
        PutAt(a, 0, n.U8At(0));
        PutAt(a, 4, n.U8At(0));
        PutAt(a, 24, Bit(n.U8At(1), 2));
        // 2.91 clears this field, whereas words 16, 28 and 36 are left untouched for it.
        PutAt(a, 32, g291_ ? 0u : Bit(n.U8At(1), 3));
        if (!g291_) {
            PutAt(a, 28, Bit(n.U8At(1), 4));
            PutAt(a, 36, Bit(n.U8At(1), 6));
        }
        Slots6(n, 4, a, 48);
    }
    if (const bytes::TByteCursor s = Rec(r.U16At(18), 12)) {
        TCfgLinieSms& a = D.LinieSms[routed];
        // The channel word is left alone when both low bits are clear, so a value already there
        // survives.
        Channels328(a, s.U8At(0));
        PutAt(a, 4, Bit(s.U8At(0), 2));
        if (!g291_) PutAt(a, 8, Bit(s.U8At(0), 3));
        Slots6(s, 4, a, 16);
        Txt(TTextBase::TB1, s.U16At(10), a, 64, 41);
    }
    if (const bytes::TByteCursor v = Rec(r.U16At(20), 12)) {
        TCfgLinieVoice& a = D.LinieVoice[routed];
        Channels328(a, v.U8At(0));
        PutAt(a, 8, Bit(v.U8At(0), 3));
        if (!g291_) PutAt(a, 12, Bit(v.U8At(0), 4));
        PutAt(a, 4, Bit(v.U8At(0), 2));
        Slots6(v, 4, a, 16);
        AnsageRef(v.U16At(10), TextAt(a, 64), CapAt(a, 64, 50));
    }
    return l;
}

// Fills the port record under the number in byte 4. A number of 152 or more marks the image
// damaged, and -1 tells the caller to skip the module fields.
int TLegacyConvert328::ConvertPort(std::uint16_t ref) {
    const bytes::TByteCursor r = Rec(ref, 8);
    if (!r) return -1;
    const int p = r.U8At(4);
    if (p >= kPorts328) {
        Img.MarkDamaged();
        return -1;
    }
    TCfgPort& po = D.Port[p];
    PutAt(po, 0, static_cast<std::uint32_t>(p));
    Txt(TTextBase::TB1, r.U16At(0), po, 4, 21);
    PutAt(po, 69, Bit(r.U8At(2), 0));
    PutAt(po, 73, Bit(r.U8At(2), 1));
    PutAt(po, 81, Bit(r.U8At(2), 2));
    // 2.91 stored the time in units of ten.
    PutAt(po, 85, g291_ ? r.U16At(6) * 10u : r.U16At(6));
    return p;
}

} // namespace legacy
