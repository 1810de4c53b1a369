// Line, virtual-line and port records: the line's own fields, its security function with the
// ports it uses, its routing per channel, and the port with its function.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

// Line and port numbers are tested against these two bounds before they index D.Linie and D.Port.
constexpr int kLineCount = 256;
constexpr int kPortCount = 152;

// A set bit n of the word marks area n of the line or port.
void AreaBits(std::uint16_t word, void* areas) {
    // The target must hold 16 values of four bytes. For the word 0x0005 the values at offsets 0
    // and 8 become 1; those of clear bits are not written, so areas set before stay set.
    auto* out = static_cast<std::uint8_t*>(areas);
    const std::uint32_t one = 1;
    for (int n = 0; n < 16; ++n)
        if ((word >> n) & 1u) std::memcpy(out + 4 * n, &one, sizeof one);
}

} // namespace

// Marks the port a line uses and notes the line's function and the port's role in it. If several
// lines name one port, the last one converted determines both values.
void TLegacyConvert::PortLink(std::uint8_t slotByte, std::uint8_t pos, std::uint32_t use,
                              std::uint32_t function) {
    // Bit 3 says whether the reference is valid; without it the slot and position are not looked
    // at.
    if (Bit(slotByte, 3) == 0) return;
    // The high four bits choose the slot's first port: slot byte 0x28 with position 3 gives
    // SlotPortBase[2] + 3. The sum is tested, since the position is a free byte.
    const std::uint32_t p = SlotPortBase[Bits(slotByte, 4, 4)] + pos;
    if (p >= kPortCount) {
        // The older generations' references are refused when they leave the ports.
        if (IsOldGen()) Img.MarkDamaged();
        return;
    }
    D.Port[p].Belegt = 1;
    D.Port[p].LiFkt = use;
    D.Port[p].LiRolle = function;
}

// Returns the number of the line filled, or -1 if the record is empty or the number is out of
// range. Mode 0 expects the longer record, whose last three words refer to the routing; other
// modes read 12 bytes and leave the routing alone.
int TLegacyConvert::ConvertLine(std::uint16_t ref, int line, int mode) {
    const bytes::TByteCursor r = Img.Record(ref, mode == 0 ? 26 : 12);
    if (!r) return -1;
    // 255 asks for the number stored in the record. A stored byte always lies below 256, so the
    // range test concerns the number the caller passes.
    const int n = line == 255 ? r.U8At(0) : line;
    if (n < 0 || n >= kLineCount) {
        if (IsOldGen()) Img.MarkDamaged();
        return -1;
    }
    TCfgLinie& li = D.Linie[n];
    li.LiNr = r.U8At(0);
    li.VirtLiNr = Slot(r.U8At(1));
    li.LiVerz = r.U16At(2);
    // The line text fills its field without a terminator.
    char text[sizeof li.Txt + 1];
    std::memcpy(text, li.Txt, sizeof li.Txt);
    text[sizeof li.Txt] = 0;
    Img.Text(TTextBase::TB1, r.U16At(4), text, sizeof text);
    std::memcpy(li.Txt, text, sizeof li.Txt);
    li.RTyp = Bits(r.U8At(6), 0, 4);
    li.Bereich = Bits(r.U8At(6), 4, 4);
    li.Abschaltbar = Bit(r.U8At(7), 0);
    li.ScharfFreigabe = Bit(r.U8At(7), 1);
    // For the older generations these two bits are not read and the fields keep their values.
    if (!IsOldGen()) {
        li.Negiert = Bit(r.U8At(7), 2);
        li.Sirene = Bit(r.U8At(7), 3);
    }
    // Must be set before the next call, which chooses the layout of the function record by it.
    li.LiFkt = r.U8At(9);
    ConvertLineFunction(n, r.U16At(10));
    // Comes after LiNr was set, because the routing may replace that number with its own.
    if (mode == 0) ConvertLineRouting(n, r.U16At(20), r.U16At(22), r.U16At(24));
    return n;
}

void TLegacyConvert::ConvertVirtLine(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 18);
    if (!r) return;
    TCfgVirtLinie& v = D.VirtLinie[k];
    v.Bereich = Bits(r.U8At(2), 0, 4);
    Img.Text(TTextBase::TB1, r.U16At(0), v.Txt, sizeof v.Txt);
    // Here k is also the row in the routing tables that ConvertLineRouting fills for lines.
    ConvertLineRouting(k, r.U16At(12), r.U16At(14), r.U16At(16));
}

// Reads the record behind ref in the layout that LiFkt selects. An empty record, or a function
// without a case, leaves the line's function fields as they were.
void TLegacyConvert::ConvertLineFunction(int line, std::uint16_t ref) {
    TCfgLinie& li = D.Linie[line];
    // A port reference: slot and valid bit in one byte, the port's position in the next, and a
    // time; `group` is the line's port entry it fills.
    auto reference = [&](int group, const bytes::TByteCursor& at, std::uint16_t time, std::uint32_t divisor,
                         std::uint32_t use, std::uint32_t function) {
        // The line's own entry is filled even if the valid bit is clear; only PortLink makes the
        // port depend on it.
        TCfgLinieSecPort& s = li.SecPort[group];
        s.ModulSlot = Bits(at.U8At(0), 4, 4);
        s.ModulAusgang = at.U8At(1);
        s.Belegt = Bit(at.U8At(0), 3);
        // 4.25 keeps the time as it is.
        s.Zeit = gen_ == TGeneration::V425 ? time : time / divisor;
        PortLink(at.U8At(0), at.U8At(1), use, function);
    };
    switch (li.LiFkt) {
    case 1:
        if (const bytes::TByteCursor f = Img.Record(ref, 10)) {
            reference(0, f, f.U16At(4), 10, 1, 3);
            li.Freigabe = f.U16At(8);
        }
        break;
    case 2:
        if (const bytes::TByteCursor f = Img.Record(ref, 18)) {
            reference(0, f, f.U16At(4), 10, 2, 7);
            // The second reference goes to entry 2; entry 1 is not touched by this function.
            reference(2, f.From(12), f.U16At(16), 10, 2, 8);
            AreaBits(f.U16At(8), li.SecBereich);
        }
        break;
    case 3:
    case 5: {
        // A chain of up to three parts, each naming the next.
        const bool slow = li.LiFkt == 5;
        // Function 5 shares the chain with function 3 but divides its times by 600, and its first
        // part has one more byte for DisKamera.
        const std::uint32_t divisor = slow ? 600 : 10;
        const std::uint32_t use = slow ? 5 : 3, function = slow ? 5 : 4;
        const bytes::TByteCursor f = Img.Record(ref, slow ? 9 : 8);
        if (!f) break;
        if (slow) li.DisKamera = Bit(f.U8At(8), 0);
        reference(0, f, f.U16At(4), divisor, use, function);
        // Word 6 of each part refers to the next. A 0 there gives an empty record and ends the
        // chain, so the remaining entries keep their values.
        const bytes::TByteCursor g = Img.Record(f.U16At(6), 8);
        if (!g) break;
        reference(1, g, g.U16At(4), divisor, use, function);
        if (const bytes::TByteCursor h = Img.Record(g.U16At(6), 8))
            reference(2, h, h.U16At(4), divisor, use, function);
        break;
    }
    case 4:
        if (const bytes::TByteCursor f = Img.Record(ref, 26)) {
            // The order in the record differs from that of the entries: offset 12 fills entry 0,
            // offset 4 entry 1 and offset 20 entry 2. Each time stands 4 bytes behind the start of
            // its reference.
            reference(0, f.From(12), f.U16At(16), 10, 4, 1);
            li.Flag = Bit(f.U8At(2), 1);
            reference(1, f.From(4), f.U16At(8), 10, 4, 2);
            reference(2, f.From(20), f.U16At(24), 10, 4, 8);
            AreaBits(f.U16At(0), li.SecBereich);
        }
        break;
    case 7:
        if (const bytes::TByteCursor f = Img.Record(ref, 2)) li.SaboRueck = f.U16At(0);
        break;
    case 11:
        // The older generations leave before the record is fetched, so a reference here cannot
        // mark their image damaged.
        if (IsOldGen()) break;
        if (const bytes::TByteCursor f = Img.Record(ref, 1)) li.Vpn = f.U8At(0);
        break;
    default:
        break;
    }
}

// The three references are independent: an empty one leaves its channel's row unchanged and the
// others are still converted.
void TLegacyConvert::ConvertLineRouting(int line, std::uint16_t nsl, std::uint16_t sms, std::uint16_t voice) {
    // Both alarm bits make the trigger 3, one of them 1 or 2; neither leaves it.
    auto trigger = [](std::uint8_t b, std::uint32_t& ausl) {
        if (Bit(b, 0) && Bit(b, 1))
            ausl = 3;
        else if (Bit(b, 0))
            ausl = 1;
        else if (Bit(b, 1))
            ausl = 2;
    };
    if (const bytes::TByteCursor n = Img.Record(nsl, 20)) {
        TCfgLinieNsl& r = D.LinieNsl[line];
        r.Zusatz = n.U16At(4);
        // One stored byte supplies both Code and CodeRuhe.
        r.Code = n.U8At(0);
        r.CodeRuhe = n.U8At(0);
        r.Aktiv = Bit(n.U8At(1), 2);
        r.NslOne = Bit(n.U8At(1), 3);
        r.Nak = Bit(n.U8At(1), 4);
        r.AlertInd = Bit(n.U8At(1), 6);
        // Except in V330 this replaces the number ConvertLine took from the line record.
        if (gen_ != TGeneration::V330) D.Linie[line].LiNr = n.U8At(6);
        if (Bit(n.U8At(2), 1) && !IsOldGen()) NslAckFlag();
        Slots12(n, 8, r.Ziel);
    }
    if (const bytes::TByteCursor s = Img.Record(sms, 20)) {
        TCfgLinieSms& r = D.LinieSms[line];
        // The lambda needs a plain 32-bit variable to write to. It starts with the present value,
        // so that value survives when neither alarm bit is set.
        std::uint32_t ausl = r.Ausl;
        trigger(s.U8At(0), ausl);
        r.Ausl = ausl;
        r.Aktiv = Bit(s.U8At(0), 2);
        r.Nak = Bit(s.U8At(0), 3);
        Slots12(s, 8, r.Ziel);
        TwiceText(s.U16At(4), r.Txt, sizeof r.Txt);
    }
    if (const bytes::TByteCursor v = Img.Record(voice, 20)) {
        TCfgLinieVoice& r = D.LinieVoice[line];
        std::uint32_t ausl = r.Ausl;
        trigger(v.U8At(0), ausl);
        r.Ausl = ausl;
        // The bits are laid out differently from the SMS record: Nak is bit 4 here and bit 3
        // there.
        r.One = Bit(v.U8At(0), 3);
        r.Nak = Bit(v.U8At(0), 4);
        r.Aktiv = Bit(v.U8At(0), 2);
        Slots12(v, 8, r.Ziel);
        AnsageField(v.U16At(4), r.Ansage, sizeof r.Ansage);
    }
}

// Returns the port number the record itself carries, or -1 for an empty record or a number of 152
// and above. Only the older generations treat such a number as damage.
int TLegacyConvert::ConvertPort(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 12);
    if (!r) return -1;
    const int p = r.U8At(0);
    if (p >= kPortCount) {
        if (IsOldGen()) Img.MarkDamaged();
        return -1;
    }
    TCfgPort& port = D.Port[p];
    port.PortNr = r.U8At(0);
    Img.Text(TTextBase::TB1, r.U16At(2), port.Bez, sizeof port.Bez);
    port.Bereich = Bits(r.U8At(4), 0, 4);
    port.Invers = Bit(r.U8At(4), 4);
    port.Fkt = r.U8At(9);
    port.Belegt = 1;
    // What this reference points to depends on Fkt, so its length and layout are chosen below.
    const std::uint16_t fref = r.U16At(10);
    // The older generations know only the function records of kinds 0, 3 and 4.
    if (IsOldGen()) {
        if (port.Fkt == 0)
            if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
                port.Nsl = Bit(q.U8At(0), 0);
                port.Dtmf = Bit(q.U8At(0), 1);
                port.HlpDsk = Bit(q.U8At(0), 2);
                port.Zeit1 = q.U32At(4) / 10u;
            }
        if (port.Fkt == 3 || port.Fkt == 4)
            if (const bytes::TByteCursor q = Img.Record(fref, 2)) AreaBits(q.U16At(0), port.Bereiche);
        // Leaves before AlSim and the other kinds, so those fields keep their values for the older
        // generations.
        return p;
    }
    port.AlSim = Bit(r.U8At(4), 5);
    // An empty function record only skips the fields of its kind; the port still counts as
    // converted and its number is returned.
    switch (port.Fkt) {
    case 0:
        if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
            port.Nsl = Bit(q.U8At(0), 0);
            port.Dtmf = Bit(q.U8At(0), 1);
            port.HlpDsk = Bit(q.U8At(0), 2);
            // The stored time is divided by 10 without its remainder: 1205 gives 120.
            port.Zeit1 = q.U32At(4) / 10u;
        }
        break;
    case 3:
    case 4:
        if (const bytes::TByteCursor q = Img.Record(fref, 2)) AreaBits(q.U16At(0), port.Bereiche);
        break;
    case 6:
        // The flags are spread over bytes 0 and 1, and the delays do not follow the order of the
        // flags, so each offset must be matched singly. The word at 26 is the last and sets the
        // length of 28.
        if (const bytes::TByteCursor q = Img.Record(fref, 28)) {
            TCfgSumStoerPort& s = port.SumStoer;
            s.Weg1 = Bit(q.U8At(0), 0);
            s.Weg2 = Bit(q.U8At(0), 1);
            s.Weg1u2 = Bit(q.U8At(0), 6);
            s.Netz = Bit(q.U8At(0), 2);
            s.Batt = Bit(q.U8At(0), 3);
            s.S1 = Bit(q.U8At(0), 4);
            s.Tfr = Bit(q.U8At(0), 5);
            s.Sabo = Bit(q.U8At(0), 7);
            s.S1Dev = Bit(q.U8At(1), 5);
            s.ZielRNrTest = Bit(q.U8At(1), 0);
            s.Lan2 = Bit(q.U8At(1), 1);
            s.Key = Bit(q.U8At(1), 2);
            s.SumRuheLiSt = Bit(q.U8At(1), 7);
            s.KozDAll = Bit(q.U8At(1), 3);
            s.DelayWay1 = q.U16At(4);
            s.DelayWay2 = q.U16At(6);
            s.DelayWay1u2 = q.U16At(14);
            s.DelayNetz = q.U16At(8);
            s.DelayBatt = q.U16At(10);
            s.DelayS1 = q.U16At(12);
            s.DelayS1Dev = q.U16At(26);
            s.DelayZielRNrTest = q.U16At(16);
            s.DelayLan2 = q.U16At(18);
            s.DelayKey = q.U16At(20);
            s.DelayKozDAll = q.U16At(22);
        }
        break;
    case 7:
        if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
            port.Modus = Bits(q.U8At(0), 0, 2);
            port.Zeit1 = q.U32At(4) / 10u;
            // Only Zeit1 is divided by 10; the word at 2 is taken as stored.
            port.Zeit2 = q.U16At(2);
        }
        break;
    case 8:
        if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
            port.Weg = Bit(q.U8At(0), 1);
            // The help desk bit is bit 0 in this kind and in 10, 11 and 14, but bit 2 in kind 0.
            port.HlpDsk = Bit(q.U8At(0), 0);
            port.Zeit1 = q.U32At(4) / 10u;
            port.Verzoegerung = q.U16At(2);
        }
        break;
    case 10:
    case 14:
        if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
            port.HlpDsk = Bit(q.U8At(0), 0);
            port.Zeit1 = q.U32At(4) / 10u;
        }
        break;
    case 11:
        if (const bytes::TByteCursor q = Img.Record(fref, 8)) {
            // The word at 2 is a set of areas in this kind, where kinds 7 and 8 keep a number.
            AreaBits(q.U16At(2), port.Bereiche);
            port.HlpDsk = Bit(q.U8At(0), 0);
            port.Zeit1 = q.U32At(4) / 10u;
        }
        break;
    default:
        break;
    }
    return p;
}

} // namespace legacy
