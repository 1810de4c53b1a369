// The system-message, routine-call and second-path fault records of the generations 4.30 and
// 4.25. Their tables name the record fields by byte offset; the three channels share one event
// and one schedule block form at channel-dependent places.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

// Converts the message, routine and second-path fault records into `D`. Each message or routine
// call handles one index `k` on three channels: a table position in `at` leads to a 16-bit
// reference, that to a record, and the record's first word to a shared event or schedule block. A
// reference that yields no record leaves its target fields as they were. `version_`, `gen_` and
// the device type must be set beforehand, because they decide which fields are read. The routine
// path also sets a bit in `K.OptFlags`.
constexpr std::uint32_t kEventBlock4 = 56;
constexpr std::uint32_t kScheduleBlock4 = 24;
constexpr std::uint32_t kFaultBlock = 72;
constexpr std::uint32_t kNoWindowStart4 = 0xFFFFFFFFu;

// Where an event block's fields go in the channel's area.
struct TEventPlaces {
    // Byte offsets from the start of the area. `times` is a base to which the five time offsets
    // are added, and `slots` is the first of twelve words four bytes apart.
    std::size_t times, time22, alle, slots;
};
// The twelve slots run from 168 to 215 here, and from 144 to 191 in the message areas, so moving a
// base shifts a whole run.
constexpr TEventPlaces kNslEvents{112, 136, 156, 168};
constexpr TEventPlaces kMsgEvents{104, 128, 140, 144};

template <class TArea>
void EventBlock(const bytes::TByteCursor& e, TArea& a, const TEventPlaces& at, bool newer) {
    // Indexed by bit number: bit 2 lands at offset 12, bit 4 at 20. Offset 8 gets nothing, and 24
    // is filled from bit 7 only for newer versions.
    constexpr int kFlags[7] = {0, 4, 12, 16, 20, 28, 32};
    for (int bit = 0; bit < 7; ++bit)
        PutAt(a, kFlags[bit], Bit(e.U8At(0), bit));
    if (newer) PutAt(a, 24, Bit(e.U8At(0), 7));
    // Times without a high-bit rule: seconds as whole minutes.
    constexpr std::size_t kTimes[5] = {0, 4, 12, 16, 20};
    // The division drops the rest, so 119 seconds become 1 minute. For NSL the source words 12 to
    // 20 go to 112, 116, 124, 128 and 132.
    for (int i = 0; i < 5; ++i)
        PutAt(a, at.times + kTimes[i], e.U16At(12 + 2 * i) / 60u);
    if (newer) PutAt(a, at.time22, e.U16At(22) / 60u);
    PutAt(a, at.alle, Bit(e.U8At(40), 1));
    // Bytes 44 to 55 are the end of the block, which is why the callers must request all 56 bytes.
    for (int i = 0; i < 12; ++i)
        PutAt(a, at.slots + 4 * static_cast<std::size_t>(i), Slot(e.U8At(44 + i)));
}

// Schedule block places per channel: NSL, SMS, voice.
struct TSchedulePlaces {
    std::size_t days, hourSlot, hours, minuteSlot, minutes, eine, gma, rruf, abs, vorl, altern, slots;
};
// Rows are picked by channel number and the values follow the member order of the struct. SMS and
// voice offsets are not multiples of four, so these places cannot be treated as aligned words.
constexpr TSchedulePlaces kSchedule[3] = {{60, 64, 68, 72, 76, 24, 52, 56, 20, 108, 36, 120},
                                          {67, 71, 75, 79, 83, 39, 59, 63, 35, 115, 43, 119},
                                          {86, 90, 94, 98, 102, 58, 78, 82, 54, 134, 62, 138}};

} // namespace

// `at` holds the NSL, SMS and voice table positions in that order. With a table at 1120, `k` = 3
// reads the reference at 1126; a `k` of 4 would already read the next table at 1128.
void TLegacyConvert::ConvertSysMeld4(int k, const std::uint32_t (&at)[3]) {
    // Strictly greater: version 0x425 itself still counts as old, so bit 7 and the time at 22 are
    // not taken from it.
    const bool newer = version_ > 0x425;
    if (const bytes::TByteCursor r = Img.Record(Img.C16(at[0] + 2 * static_cast<std::uint32_t>(k)), 12)) {
        TCfgSysMeldNsl& m = D.SysMeldNsl[k];
        PutAt(m, 36, Bit(r.U8At(2), 0));
        PutAt(m, 220, r.U8At(4));
        PutAt(m, 224, r.U8At(5));
        PutAt(m, 232, r.U8At(6));
        PutAt(m, 236, r.U8At(7));
        PutAt(m, 240, r.U8At(8));
        if (Is430()) PutAt(m, 244, r.U8At(11));
        PutAt(m, 248, r.U8At(9));
        PutAt(m, 252, r.U8At(10));
        if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlock4))
            EventBlock(e, m, kNslEvents, newer);
    }
    // Text slots in the order the record keeps their offsets.
    constexpr int kSlots[8][2] = {{2, 0}, {4, 1}, {6, 2}, {8, 3}, {10, 4}, {16, 5}, {12, 6}, {14, 7}};
    // Before 4.30 the SMS and voice records end in front of the sixth text slot's offset.
    const std::uint32_t msgSize = Is430() ? 18 : 16;
    // The size asked for matches the loop below: the text offset at 16 needs 18 bytes, so it is
    // skipped when only 16 were requested.
    if (const bytes::TByteCursor r =
            Img.Record(Img.C16(at[1] + 2 * static_cast<std::uint32_t>(k)), msgSize)) {
        TCfgSysMeldSms& m = D.SysMeldSms[k];
        for (const auto& f : kSlots)
            if (Is430() || f[0] != 16)
                Img.Text(TTextBase::TB1, r.U16At(f[0]), m.Txt[f[1]], sizeof m.Txt[f[1]]);
        if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlock4))
            EventBlock(e, m, kMsgEvents, newer);
        // Stands outside the event block check, so it also runs on the value `m` already held when
        // that block is absent.
        if (m.Ein[5] != 0) G.ClearSysMeldExtFlagSms(k, m.Ein[5], {});
    }
    if (const bytes::TByteCursor r =
            Img.Record(Img.C16(at[2] + 2 * static_cast<std::uint32_t>(k)), msgSize)) {
        TCfgSysMeldVoice& m = D.SysMeldVoice[k];
        // The names of slots 0 and 1, then from slot 3 on (slot 2 is not in this layout).
        constexpr std::size_t kName[8] = {196, 246, 346, 396, 446, 496, 546, 596};
        // `i` picks both the source offset and the name place: `i` = 6 reads the reference at 12
        // and fills the name at 546.
        for (int i = 0; i < 8; ++i)
            if (Is430() || kSlots[i][0] != 16)
                AnsageField(r.U16At(kSlots[i][0]), TextAt(m, kName[i]), CapAt(m, kName[i], 50));
        if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlock4))
            EventBlock(e, m, kMsgEvents, newer);
        if (m.Ein[5] != 0) G.ClearSysMeldExtFlagVoice(k, m.Ein[5], {});
    }
}

void TLegacyConvert::ConvertRoutines4(int k, const std::uint32_t (&at)[3]) {
    // Shared by the three channels; `channel` selects the row of target offsets. Without a block
    // the area keeps its schedule fields, although the caller has already written the channel's
    // own.
    auto schedule = [&](auto& area, int channel, std::uint16_t ref) {
        const bytes::TByteCursor s = Img.Record(ref, kScheduleBlock4);
        if (!s) return;
        const TSchedulePlaces& to = kSchedule[channel];
        PutAt(area, to.hourSlot, Slot(s.U8At(6)));
        PutAt(area, to.minuteSlot, Slot(s.U8At(7)));
        // One count of minutes is split three ways: 1530 gives 1 day, 1 hour and 30 minutes.
        const std::uint32_t minutes = s.U32At(8);
        PutAt(area, to.days, minutes / 1440u);
        PutAt(area, to.hours, (minutes % 1440u) / 60u);
        PutAt(area, to.minutes, minutes % 60u);
        PutAt(area, to.eine, Bit(s.U8At(0), 1));
        PutAt(area, to.gma, Bit(s.U8At(0), 2));
        PutAt(area, to.rruf, Bit(s.U8At(0), 3));
        PutAt(area, to.abs, Bit(s.U8At(0), 6));
        const std::uint16_t vorl = s.U16At(4);
        PutAt(area, to.vorl, vorl);
        // The flag is only ever added here, so a single nonzero value in one channel is enough to
        // set it.
        if (vorl != 0) K.OptFlags |= 2u;
        // 3.30 has no alternating flag.
        if (gen_ != TGeneration::V330 && (D.Geraet.DevTyp == 1 || D.Geraet.DevTyp == 4))
            PutAt(area, to.altern, Bit(s.U8At(0), 7));
        for (int i = 0; i < 12; ++i)
            PutAt(area, to.slots + 4 * static_cast<std::size_t>(i), Slot(s.U8At(12 + i)));
    };
    const auto n = static_cast<std::uint32_t>(k);
    if (const bytes::TByteCursor r = Img.Record(Img.C16(at[0] + 2 * n), 5)) {
        TCfgRoutineNsl& a = D.RoutineNsl[k];
        PutAt(a, 0, r.U8At(4));
        PutAt(a, 8, r.U16At(2));
        schedule(a, 0, r.U16At(0));
    }
    if (const bytes::TByteCursor r = Img.Record(Img.C16(at[1] + 2 * n), 4)) {
        TCfgRoutineSms& a = D.RoutineSms[k];
        Img.Text(TTextBase::TB1, r.U16At(2), a.Txt, sizeof a.Txt);
        schedule(a, 1, r.U16At(0));
    }
    if (const bytes::TByteCursor r = Img.Record(Img.C16(at[2] + 2 * n), 4)) {
        TCfgRoutineVoice& a = D.RoutineVoice[k];
        AnsageField(r.U16At(2), a.Ansage, sizeof a.Ansage);
        schedule(a, 2, r.U16At(0));
    }
}

void TLegacyConvert::ConvertStoerruf2Weg4(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 5);
    if (!r) return;
    TCfgStoerruf2Weg& s = D.Stoerruf2Weg;
    PutAt(s, 0, r.U8At(4));
    PutAt(s, 36, r.U16At(2));
    const bytes::TByteCursor f = Img.Record(r.U16At(0), kFaultBlock);
    if (!f) return;
    PutAt(s, 4, Bit(f.U8At(0), 0));
    PutAt(s, 16, Bit(f.U8At(0), 1));
    PutAt(s, 24, Bit(f.U8At(0), 4));
    PutAt(s, 20, f.U16At(2));
    PutAt(s, 28, f.U16At(36));
    // Start and length lie in pairs from 4 to 35, the third value from 56 to 71, which uses the
    // block up to its 72nd byte. Targets advance by 16 and end just before the slots at 120.
    for (std::size_t w = 0; w < 4; ++w) {
        const std::uint32_t start = f.U32At(4 + 8 * w);
        // The marker must be caught before dividing, or it would give a huge hour. A start of
        // 30600 seconds becomes 8 hours and 30 minutes.
        PutAt(s, 56 + 16 * w, start == kNoWindowStart4 ? 99u : start / 3600u);
        PutAt(s, 60 + 16 * w, start == kNoWindowStart4 ? 99u : (start % 3600u) / 60u);
        PutAt(s, 64 + 16 * w, f.U32At(8 + 8 * w) / 60u);
        PutAt(s, 68 + 16 * w, f.U32At(56 + 4 * w) / 60u);
    }
    for (int i = 0; i < 12; ++i)
        PutAt(s, 120 + 4 * static_cast<std::size_t>(i), Slot(f.U8At(44 + i)));
}

} // namespace legacy
