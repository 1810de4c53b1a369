// The records the common block names for what the device reports on its own: system messages,
// routine calls and fault calls per channel, the single detector, the system extension, the
// IP receiver's event groups and the central-server words.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"
#include "rtl/NumText.h"

#include <cstring>
#include <string>

namespace legacy {

namespace {

// Each size reaches to the end of the last field read. In an event block the twelve slots start at
// byte 44 and end at 56; in a schedule they take 12 to 23, in a fault block 72 to 83.
constexpr std::uint32_t kEventBlockSize = 56;
constexpr std::uint32_t kScheduleBlockSize = 24;
constexpr std::uint32_t kFaultBlockSize = 84;
// Marks a call window without a start time; ConvertStoerruf turns it into 99 for hour and minute.
constexpr std::uint32_t kNoWindowStart = 0xFFFFFFFFu;

// The event settings a system-message record names; the three channel areas share their field
// names, only the S1-device word differs (`s1Dev`).
template <class TArea> void EventBlock(const bytes::TByteCursor& e, TArea& a, std::uint32_t& s1Dev) {
    // The index in Ein is not the bit number: Ein[2] comes from the second byte, and Ein[6] from
    // the top bit of the first.
    a.Ein[0] = Bit(e.U8At(0), 0);
    a.Ein[1] = Bit(e.U8At(0), 1);
    a.Ein[2] = Bit(e.U8At(1), 0);
    a.Ein[3] = Bit(e.U8At(0), 2);
    a.Ein[4] = Bit(e.U8At(0), 3);
    a.Ein[5] = Bit(e.U8At(0), 4);
    a.Ein[7] = Bit(e.U8At(0), 5);
    a.Ein[8] = Bit(e.U8At(0), 6);
    a.Ein[6] = Bit(e.U8At(0), 7);
    // Handed back to the caller because the areas keep it in different places: NSL in EinS1Dev,
    // SMS and Voice in Ein[9].
    s1Dev = Bit(e.U8At(1), 2);
    // Delay turns seconds into whole minutes and drops the rest: 90 gives 1, 120 gives 2. A word
    // of 0x8005 gives 5. Zeit[2] lies behind the others, at byte 24.
    a.Zeit[0] = Delay(e.U16At(12));
    a.Zeit[1] = Delay(e.U16At(14));
    a.Zeit[3] = Delay(e.U16At(16));
    a.Zeit[4] = Delay(e.U16At(18));
    a.Zeit[5] = Delay(e.U16At(20));
    a.Zeit[6] = Delay(e.U16At(22));
    a.Zeit[2] = Delay(e.U16At(24));
    a.ZeitS1Dev = Delay(e.U16At(28));
    a.AlleZiele = Bit(e.U8At(40), 1);
    Slots12(e, 44, a.Ziel);
}

// The schedule of a routine record; the three channel areas share their field names.
template <class TArea> void ScheduleBlock(const bytes::TByteCursor& s, TArea& a) {
    // Hour and minute are stored one higher so that 0 can mean not set: 6 becomes 7, and 255
    // becomes 0.
    a.AuslStd = Slot(s.U8At(6));
    a.AuslMin = Slot(s.U8At(7));
    // One count of minutes is split into days, hours and minutes: 1530 gives 1 day, 1 hour and 30
    // minutes.
    const std::uint32_t minutes = s.U32At(8);
    a.IntervTage = minutes / 1440u;
    a.IntervStd = (minutes % 1440u) / 60u;
    a.IntervMin = minutes % 60u;
    a.Eine = Bit(s.U8At(0), 1);
    a.Gma = Bit(s.U8At(0), 2);
    a.RRuf = Bit(s.U8At(0), 3);
    a.Abs = Bit(s.U8At(0), 6);
    a.Vorl = s.U16At(4);
    a.Altern = Bit(s.U8At(0), 7);
    a.PQuitt = Bit(s.U8At(0), 4);
    a.BerNr = s.U8At(2);
    // No weekday bit means every day.
    for (int d = 0; d < 7; ++d)
        a.WTag[d] = s.U8At(3) == 0 ? 1u : Bit(s.U8At(3), d);
    Slots12(s, 12, a.Ziel);
}

} // namespace

// Reads the text mode from the record, not from the image, so ConvertCommon must have stored
// D.Geraet.TextMode before the first call.
void TLegacyConvert::TwiceText(std::uint16_t ref, char* dst, std::size_t cap) const {
    Img.Text(TTextBase::TB1, ref, dst, cap, D.Geraet.TextMode == 1);
}

void TLegacyConvert::AnsageOf(std::uint8_t n, char* dst, std::size_t cap) const {
    AnsageName(G.LegacyAnsageNames, n, dst, cap);
}

// Goes two steps: the reference leads to a byte, and that byte is the number whose name AnsageOf
// looks up. If the byte cannot be read, dst keeps its content.
void TLegacyConvert::AnsageField(std::uint16_t ref, char* dst, std::size_t cap) const {
    const bytes::TByteCursor n = Img.Record(ref, 1);
    if (n) AnsageOf(n.U8At(0), dst, cap);
}

// One record with its acknowledge bit on is enough to switch all destinations on. Records without
// the bit do not switch them off again, so the order of the records does not matter.
void TLegacyConvert::NslAckFlag() const {
    for (TCfgZielNsl& z : D.ZielNsl)
        z.ParalleleUebertr = 1;
}

// Takes line numbers and codes from the record itself, and the events, delays and destinations
// from the block it names at byte 0. Without the record nothing changes; without the block only
// the first part is taken.
void TLegacyConvert::ConvertSysMeldNsl(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 31);
    if (!r) return;
    TCfgSysMeldNsl& m = D.SysMeldNsl[n];
    m.ResetArt = Bit(r.U8At(2), 0);
    m.Blocksts = Bit(r.U8At(2), 1);
    // The line numbers of the events, in the order the record keeps them.
    constexpr int kLiNr[9][2] = {{4, 0}, {5, 1}, {12, 2}, {6, 3}, {7, 4}, {8, 5}, {11, 6}, {9, 7}, {10, 8}};
    for (const auto& f : kLiNr)
        m.LiNr[f[1]] = r.U8At(f[0]);
    if (Ctx.IsEspa) m.LiNr[9] = r.U8At(13);
    // Pairs of byte offset and index in Kwz. The bytes are not in index order: byte 29 belongs to
    // Kwz[2] and byte 28 to Kwz[9].
    constexpr int kKwz[10][2] = {{20, 0}, {21, 1}, {22, 3}, {23, 4}, {24, 5},
                                 {28, 9}, {25, 6}, {26, 7}, {27, 8}, {29, 2}};
    for (const auto& f : kKwz)
        m.Kwz[f[1]] = r.U8At(f[0]);
    if (Ctx.IsEspa) m.Kwz[10] = r.U8At(30);
    if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlockSize)) {
        std::uint32_t s1Dev = 0;
        EventBlock(e, m, s1Dev);
        m.EinS1Dev = s1Dev;
        if (Bit(e.U8At(40), 6)) NslAckFlag();
    }
    // 6.80 switches the extended system messages off for a record with the fifth event on.
    if (gen_ == TGeneration::V680 && m.Ein[5] != 0) G.ClearSysMeldExtFlag();
}

void TLegacyConvert::ConvertSysMeldSms(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 22);
    if (!r) return;
    TCfgSysMeldSms& m = D.SysMeldSms[n];
    // Pairs of the byte offset of a text reference and the index in Txt. Bytes 18 and 20 hold the
    // texts 8 and 9, although byte 16 belongs to text 5.
    constexpr int kText[10][2] = {{2, 0},  {4, 1},  {18, 8}, {6, 2},  {8, 3},
                                  {10, 4}, {16, 5}, {12, 6}, {14, 7}, {20, 9}};
    for (const auto& f : kText)
        TwiceText(r.U16At(f[0]), m.Txt[f[1]], sizeof m.Txt[f[1]]);
    if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlockSize)) {
        std::uint32_t s1Dev = 0;
        EventBlock(e, m, s1Dev);
        m.Ein[9] = s1Dev;
        if (Bit(e.U8At(40), 6)) NslAckFlag();
    }
    // Unlike the NSL conversion, this applies to both generations and passes on the channel entry
    // n.
    if (m.Ein[5] != 0) G.ClearSysMeldExtFlagSms(n, m.Ein[5], {});
}

void TLegacyConvert::ConvertSysMeldVoice(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 20);
    if (!r) return;
    TCfgSysMeldVoice& m = D.SysMeldVoice[n];
    // Pairs of the byte offset of an announcement reference and the index in Ansage; the last
    // reference ends at byte 20, the size asked for above.
    constexpr int kName[9][2] = {{2, 0}, {4, 1}, {18, 2}, {6, 3}, {8, 4}, {10, 5}, {16, 6}, {12, 7}, {14, 8}};
    for (const auto& f : kName)
        AnsageField(r.U16At(f[0]), m.Ansage[f[1]], sizeof m.Ansage[f[1]]);
    if (const bytes::TByteCursor e = Img.Record(r.U16At(0), kEventBlockSize)) {
        std::uint32_t s1Dev = 0;
        EventBlock(e, m, s1Dev);
        m.Ein[9] = s1Dev;
        if (Bit(e.U8At(40), 6)) NslAckFlag();
    }
    if (m.Ein[5] != 0) G.ClearSysMeldExtFlagVoice(n, m.Ein[5], {});
}

void TLegacyConvert::ConvertRoutineNsl(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 14);
    if (!r) return;
    TCfgRoutineNsl& a = D.RoutineNsl[n];
    a.LiNr = r.U8At(4);
    // The code is taken only while Ctx.SoAktiv is on; otherwise a.Kwz keeps its value.
    if (Ctx.SoAktiv) a.Kwz = r.U8At(5);
    a.Time2TrblWay2 = r.U8At(13);
    if (const bytes::TByteCursor s = Img.Record(r.U16At(0), kScheduleBlockSize)) {
        ScheduleBlock(s, a);
        // In a schedule the acknowledge bit is bit 3 of byte 1, in an event block bit 6 of byte
        // 40.
        if (Bit(s.U8At(1), 3)) NslAckFlag();
    }
}

void TLegacyConvert::ConvertRoutineSms(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 4);
    if (!r) return;
    TCfgRoutineSms& a = D.RoutineSms[n];
    TwiceText(r.U16At(2), a.Txt, sizeof a.Txt);
    if (const bytes::TByteCursor s = Img.Record(r.U16At(0), kScheduleBlockSize)) {
        ScheduleBlock(s, a);
        if (Bit(s.U8At(1), 3)) NslAckFlag();
    }
}

void TLegacyConvert::ConvertRoutineVoice(int n, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 4);
    if (!r) return;
    TCfgRoutineVoice& a = D.RoutineVoice[n];
    AnsageField(r.U16At(2), a.Ansage, sizeof a.Ansage);
    if (const bytes::TByteCursor s = Img.Record(r.U16At(0), kScheduleBlockSize)) {
        ScheduleBlock(s, a);
        if (Bit(s.U8At(1), 3)) NslAckFlag();
    }
}

void TLegacyConvert::ConvertStoerruf(int n, std::uint16_t ref, bool secondPath) {
    const bytes::TByteCursor r = Img.Record(ref, 6);
    if (!r) return;
    // The second-path record exists once, so n counts only for the other four.
    TCfgStoerruf& s = secondPath ? D.Stoerruf2Weg : D.Stoerruf[n];
    s.LineNo = r.U8At(4);
    if (Ctx.SoAktiv) s.CodeWord = r.U8At(5);
    const bytes::TByteCursor f = Img.Record(r.U16At(0), kFaultBlockSize);
    // The line number and code word above are kept even when the record names no readable fault
    // block.
    if (!f) return;
    s.Eine = Bit(f.U8At(0), 0);
    s.DelayMin = f.U16At(4);
    s.DelayMax = f.U16At(6);
    s.ImageBit1 = Bit(f.U8At(0), 1);
    s.DelayInMinutes = Bit(f.U8At(0), 4);
    s.ImageBit6 = Bit(f.U8At(0), 6);
    // Both generations keep the KOZD destination in byte 3 and the acknowledgement in bit 2, as
    // the current image and the second-path record do: read four bytes lower in a 7.00 KOZD
    // record they would make the flag a destination and the destination a two-letter code.
    if (!secondPath) s.KozdZiel = f.U8At(3) + 1u;
    s.Acknowledge = Bit(f.U8At(0), 2);
    if (secondPath && Bit(f.U8At(1), 0)) NslAckFlag();
    for (int k = 0; k < 4; ++k) {
        TCfgStoerrufWindow& w = s.Window[k];
        // The four windows take twelve bytes each from byte 8 on, so the last starts at 44 and
        // ends at 56.
        const bytes::TByteCursor p = f.From(8 + 12 * k);
        const std::uint32_t start = p.U32At(0);
        // The start is in seconds of the day: 27000 gives 7 hours and 30 minutes. The two
        // intervals are seconds as well and are cut to whole minutes.
        w.Hour = start == kNoWindowStart ? 99u : start / 3600u;
        w.Minute = start == kNoWindowStart ? 99u : (start % 3600u) / 60u;
        w.IntvMin = p.U32At(4) / 60u;
        w.IntvMax = p.U32At(8) / 60u;
    }
    Slots12(f, 72, s.Ziel);
}

void TLegacyConvert::ConvertEinzelMelder(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 16);
    if (!r) return;
    TCfgEinzelMelder& e = D.EinzelMelder;
    e.NslOne = Bit(r.U8At(0), 1);
    e.TrfErr = Bit(r.U8At(0), 3);
    e.Nak = Bit(r.U8At(0), 2);
    if (Bit(r.U8At(0), 6)) NslAckFlag();
    Slots12(r, 4, e.Ziel);
}

void TLegacyConvert::ConvertSysErw(std::uint16_t ref) {
    const bool v700 = gen_ == TGeneration::V700;
    // 7.00 needs one byte more for the ESPA type read at the end; asking 6.80 for it could turn
    // down a record that is complete.
    const bytes::TByteCursor r = Img.Record(ref, v700 ? 7 : 6);
    if (!r) return;
    TCfgSysErw& e = D.SysErw;
    const std::string nr = rtl::UShortToStr(r.U16At(0));
    // Clearing the field first supplies the ending zero, since the copy below brings only the
    // digits, at most five for a u16.
    std::memset(places::EspaText(e), 0, places::kEspaTextCap);
    std::memcpy(places::EspaText(e), nr.data(), nr.size());
    places::EspaWort1(e, r.U16At(2));
    places::EspaWort2(e, r.U8At(4));
    // These four flags are only switched on; a bit that is 0 leaves the value in the record.
    if (Bit(r.U8At(5), 0)) e.KOZDVerb = 1;
    if (Bit(r.U8At(5), 1)) e.SVCVerb = 1;
    if (Bit(r.U8At(5), 2)) e.BusPoll = 1;
    if (Bit(r.U8At(5), 3)) e.JQPoll = 1;
    // 7.00 adds the ESPA type.
    if (v700) e.EspaTyp = r.U8At(6);
}

void TLegacyConvert::ConvertIpReceiverEvt(std::uint16_t ref) {
    // All four groups of 40 bytes are asked for at once, so a table that cannot be read whole
    // changes nothing.
    const bytes::TByteCursor r = Img.Record(ref, 4 * 40);
    if (!r) return;
    for (int g = 0; g < 4; ++g) {
        const bytes::TByteCursor e = r.From(40 * g);
        TCfgIpReceiverEvt& v = D.IpReceiverEvt[g];
        TwiceText(e.U16At(0), v.Name, sizeof v.Name);
        v.Opt2 = Bit(e.U8At(8), 0);
        v.Opt1 = Bit(e.U8At(8), 1);
        // One bit per state, and a 0 bit leaves its State entry alone: a word of 5 sets State[0]
        // and State[2].
        const std::uint32_t states = e.U32At(4);
        for (int j = 0; j < 32; ++j)
            if ((states >> j) & 1u) v.State[j] = 1;
        Slots12(e, 12, v.Ziel);
    }
}

void TLegacyConvert::ConvertCentralServerWords(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 4);
    if (!r) return;
    // The two words are single values for the device and go into entry 0 only.
    D.CentralServerZiel[0].ReRouteTime = r.U16At(0);
    D.CentralServerZiel[0].ValidTime = r.U16At(2);
}

void TLegacyConvert::ConvertVirtLinien(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 2 * 32);
    if (!r) return;
    for (int k = 0; k < 32; ++k) {
        const std::uint16_t line = r.U16At(2 * k);
        if (line == 0) continue;
        ConvertVirtLine(k, line);
        D.VirtLinie[k].InUse = 1;
    }
}

} // namespace legacy
