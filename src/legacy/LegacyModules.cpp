// The module slots: the numbering of lines and ports over the slots, and per module type the
// lists of line and port records with what the type adds (bit patterns, panel words, the line
// groups of the JOQ modules).
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgKunde.h"
#include "record/CfgRecord.h"

#include <cstring>
#include <string>

namespace legacy {

namespace {

// Turns the sixteen module slots of an image into module, line and port entries of the record. A
// slot entry in the common block refers to a module record, whose lists refer in turn to line and
// port records; ConvertLine and ConvertPort turn these into entries, and the code here adds slot,
// type and position to them. The numbering pass has to come first, as it fills the slot bases, and
// SerialParams must be settled before a line gets its index. ConvertModules4 does the same work
// for another layout of the slot table.
constexpr std::uint32_t kSlotTable = 296;
constexpr std::uint32_t kSlotEntry = 20;
constexpr std::uint32_t kHighestType = 16;

// Lines and ports per module type; the second line function counts type 2 with 16 lines and
// 10 ports.
constexpr std::uint32_t kLines[2][19] = {{0, 8, 15, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0},
                                         {0, 8, 16, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0}};
constexpr std::uint32_t kPorts[2][19] = {{0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0},
                                         {0, 2, 10, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0}};
// The line function of a JOQ group mode when the mode does not give it itself.
constexpr std::uint32_t kGroupDefault[11] = {0, 1, 0, 4, 5, 0, 1, 1, 1, 3, 4};

// The offsets and the size count bytes from the start of the module record, while lines and ports
// count 16-bit references. Type 1 shows the pattern: 8 lines fill bytes 0 to 15, 2 ports fill 16
// to 19, so the size is 20.
struct TTypeLayout {
    std::uint32_t lineAt, lines, portAt, ports, size;
};

// Where a module record of the type keeps its line and port lists, and how long it is.
TTypeLayout Layout(std::uint32_t typ, bool v700) {
    switch (typ) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
        return {0, 8, 16, 2, 20};
    case 2:
        return {0, 16, 32, 10, 52};
    case 6:
        return {0, 16, 32, 10, 54};
    case 3:
        return {0, 2, 4, 3, 10};
    case 5:
    case 14:
        return {0, 2, 4, 4, 20};
    case 7:
        return {0, 16, 0, 0, 33};
    case 9:
        return {0, 32, 64, 16, v700 ? 99u : 97u};
    case 10:
        // In 7.00 the 128 ports end at byte 767, the panel word follows at 768 and the status bits
        // at 772, which makes 773 bytes. Otherwise the 120 ports end at 719 and the status bits
        // lie at 722.
        return v700 ? TTypeLayout{0, 255, 512, 128, 773} : TTypeLayout{0, 240, 480, 120, 723};
    case 11:
    case 12:
        // The lists begin at 20 because the front of the record holds the group modes (bytes 0 to
        // 2), functions (3 to 5) and thresholds (6 to 8) that ConvertModules reads.
        return {20, 9, 38, 3, 44};
    case 13:
        return {0, 0, 0, 8, 16};
    default:
        return {0, 0, 0, 0, 0};
    }
}

} // namespace

// LiBuendel, OptLiFkt and GrpTyp are read here and must be in place before the call: they choose
// the line mode, the row of the count tables and the handling of the panel modules.
void TLegacyConvert::ConvertModules() {
    const bool v700 = gen_ == TGeneration::V700;
    const int lineMode = D.SchnittstAllg.LiBuendel != 0 ? 1 : 0;
    const int alt = K.OptLiFkt != 0 ? 1 : 0;
    auto entry = [&](int i) {
        return Img.At(kCommonAt + kSlotTable + kSlotEntry * static_cast<std::uint32_t>(i), kSlotEntry);
    };
    // The width of the type field depends on the file version. For the byte 0x19, versions from
    // 0x650 on take the upper six bits and get type 6, older ones take the upper four and get type
    // 1. Bit 0 is the switched-off flag in both.
    auto typeOf = [&](int i) {
        const std::uint8_t b = entry(i).U8At(1);
        return version_ >= 0x650 ? Bits(b, 2, 6) : Bits(b, 4, 4);
    };

    // Numbering: each slot with a record starts behind the one before it.
    bool first = true;
    std::uint32_t prevLine = 0, prevPort = 0, prevType = 0;
    for (int i = 0; i < 16; ++i) {
        if (entry(i).U16At(2) == 0) continue;
        if (!first) {
            SlotLineBase[i] = prevLine + (prevType <= 18 ? kLines[alt][prevType] : 0);
            SlotPortBase[i] = prevPort + (prevType <= 18 ? kPorts[alt][prevType] : 0);
        }
        first = false;
        prevLine = SlotLineBase[i];
        prevPort = SlotPortBase[i];
        prevType = typeOf(i);
    }

    // 7.00 keeps the two module words in the panel modules' records.
    if (v700)
        for (int i = 0; i < 16; ++i) {
            // This pass has to run before the offset below is chosen, since it overwrites two of
            // the SerialParams that decide it. A panel record that cannot be read leaves its word
            // as it was.
            const std::uint16_t ref = entry(i).U16At(2);
            if (ref == 0) continue;
            D.Modul[i].Nummer = entry(i).U8At(0);
            D.Modul[i].Typ = typeOf(i);
            if (typeOf(i) == 9) {
                if (const bytes::TByteCursor r = Img.Record(ref, Layout(9, true).size))
                    SerialParams[1] = r.U8At(96);
            } else if (typeOf(i) == 10 && D.Geraet.GrpTyp != 2) {
                if (const bytes::TByteCursor r = Img.Record(ref, Layout(10, true).size))
                    SerialParams[0] = r.U8At(768);
            }
        }

    // Lines of the first interface module follow the lines the interface itself brings.
    std::uint32_t ifOffset = 0;
    // The value chosen here stands unless one of the module words below matches and replaces it.
    // The first word is tested before the second, so a match there wins. The result shifts the
    // lines of type 1 modules.
    switch (SerialParams[2]) {
    case 1:
        ifOffset = 8;
        break;
    case 2:
        ifOffset = 16;
        break;
    case 3:
        ifOffset = 64;
        break;
    default:
        break;
    }
    const std::uint32_t word1 = SerialParams[0], word2 = SerialParams[1];
    if (v700) {
        if (word1 == 21)
            ifOffset = 16;
        else if (word1 == 22 || word1 == 23)
            ifOffset = 32;
        else if (word2 == 41)
            ifOffset = 8;
        else if (word2 == 42)
            ifOffset = 32;
    } else {
        if (word1 == 1)
            ifOffset = 16;
        else if (word1 == 2 || word1 == 3)
            ifOffset = 32;
        else if (word2 == 1)
            ifOffset = 8;
        else if (word2 == 2)
            ifOffset = 32;
    }

    for (int i = 0; i < 16; ++i) {
        const bytes::TByteCursor e = entry(i);
        const std::uint16_t ref = e.U16At(2);
        if (ref == 0) continue;
        const std::uint32_t typ = typeOf(i);
        TCfgModul& m = D.Modul[i];
        m.Nummer = e.U8At(0);
        m.Abgeschaltet = Bit(e.U8At(1), 0);
        m.Typ = typ;
        // The number, type and switched-off flag are already stored at this point, but no lists
        // are read, as there is no layout for such a type. LoadFailed makes the reader refuse the
        // file later, and InvalidSlots goes along with the refusal.
        if (typ > kHighestType) {
            // Told once per slot; the read fails after all slots were read.
            LoadFailed = true;
            ++InvalidSlots;
            continue;
        }
        const TTypeLayout lay = Layout(typ, v700);
        // Types 1 to 16 all have a layout, so this drops type 0, which has nothing to read.
        if (lay.size == 0) continue;
        const bytes::TByteCursor t = Img.Record(ref, lay.size);
        if (!t) continue;
        const bool panelGroup = v700 && D.Geraet.GrpTyp == 2;
        const bool ownNumbers = panelGroup && (typ == 1 || typ == 10);
        const bool wide = typ == 7 || typ == 9 || typ == 10;
        // The panel modules number their lines in parts of 16 (and ports of 8) from the slot.
        const bool parts = typ == 9 || (typ == 10 && !panelGroup);

        // The JOQ modules' three group bytes; a line sees what the lines before it made of them.
        std::uint8_t group[3] = {t.U8At(0), t.U8At(1), t.U8At(2)};
        for (std::uint32_t j = 0; j < lay.lines; ++j) {
            const std::uint16_t lineRef = t.U16At(lay.lineAt + 2 * j);
            if (lineRef == 0) continue;
            // The panel modules count from slot 1 in steps of 16: slot 3, entry 5 gives 32 + 5 =
            // 37. Slot 0 gives negative numbers for its first 16 entries. The other types count
            // from the slot base, and type 1 adds the interface offset on top.
            int index = 0;
            if (ownNumbers)
                index = 255;
            else if (wide)
                index = 16 * (i - 1) + static_cast<int>(j);
            else if (typ == 1)
                index = static_cast<int>(SlotLineBase[i] + ifOffset + j);
            else
                index = static_cast<int>(SlotLineBase[i] + j);
            // An index outside 0 to 255 drops that line alone and the loop goes on. From here on
            // the returned n picks the line entry, not the index, which matters where 255 was
            // passed instead of a computed number.
            const int n = index < 0 || index > 255 ? -1 : ConvertLine(lineRef, index, lineMode);
            if (n < 0) continue;
            TCfgLinie& li = D.Linie[n];
            li.ModulIdx = parts                     ? static_cast<std::uint32_t>(n) / 16u + 1u
                          : panelGroup && typ == 10 ? static_cast<std::uint32_t>(i) + 1u
                                                    : static_cast<std::uint32_t>(i);
            li.ModulArt = typ;
            li.ModulAdr = j;
            if (ownNumbers) li.GmaLiNr = j + 1;
            if (panelGroup && typ == 10) li.RTyp = static_cast<std::uint32_t>(i) + 19u;
            if ((typ == 2 || typ == 6) && j == 15) m.SuML = 1;
            if ((typ == 5 || typ == 14) && j == 0) {
                li.ModulFkt = t.U8At(12);
                li.WertAlarm = t.U8At(13);
                li.WertRuhe = t.U8At(14);
                // Bit 4 takes precedence over bit 1 when both are set.
                li.Widerstand = Bit(t.U8At(15), 4) ? 16u : Bit(t.U8At(15), 1) ? 3u : 0u;
                if (Bit(t.U8At(15), 2)) li.Puls = 1;
                if (Bit(t.U8At(15), 3)) li.Pol = 1;
                if (li.ModulFkt == 1) li.Option1 = Bit(t.U8At(15), 5);
            }
            // The rewritten modes stay in group for the later lines of this module. With modes 2,
            // 0, 0 the first converted line turns the 2 into 1 and gets Pulse and LtgCheck; the
            // next line finds 1, so it gets LtgCheck from the test below but no Pulse from here.
            if (typ == 11 || typ == 12) {
                for (std::uint8_t& g : group)
                    if (g == 2) {
                        g = 1;
                        li.Pulse = 1;
                        li.LtgCheck = 1;
                    }
                for (std::uint8_t& g : group)
                    if (g == 5) {
                        g = 1;
                        li.Pulse = 0;
                        li.LtgCheck = 0;
                    }
                if (group[0] == 1 || group[1] == 1 || group[2] == 1) li.LtgCheck = 1;
                // Modes above 10 lie outside the table and give 0. Mode 1 takes its function from
                // the record instead, and 2 and 5 have become 1 by now, so none of the three is
                // looked up.
                auto fallback = [&](std::uint8_t mode) { return mode <= 10 ? kGroupDefault[mode] : 0u; };
                std::uint32_t g = j / 3;
                if (typ == 11 && g == 0) {
                    if (group[0] == 1) g = 0;
                    if (group[1] == 1) g = 1;
                    if (group[2] == 1) g = 2;
                }
                li.ModulGruppe = g;
                // Only the first line of each group, 0, 3 and 6, carries a function; the others
                // keep 0.
                std::uint32_t fkt = 0;
                if (j == 0) {
                    if (group[0] == 1)
                        fkt = t.U8At(3);
                    else if (typ == 11 && group[1] == 1)
                        fkt = t.U8At(4);
                    else if (typ == 11 && group[2] == 1)
                        fkt = t.U8At(5);
                    else
                        fkt = fallback(group[0]);
                } else if (j == 3) {
                    fkt = group[1] == 1 ? t.U8At(4) : fallback(group[1]);
                } else if (j == 6) {
                    fkt = group[2] == 1 ? t.U8At(5) : fallback(group[2]);
                }
                li.ModulFkt = fkt;
                places::LinieJoqSchwelle(li, t.U8At(6 + g));
            }
        }

        for (std::uint32_t k = 0; k < lay.ports; ++k) {
            const std::uint16_t portRef = t.U16At(lay.portAt + 2 * k);
            if (portRef == 0) continue;
            // ConvertPort runs before the position is checked, so a port whose position falls
            // outside the range below is still converted and merely gets no slot words.
            const int p = ConvertPort(portRef);
            if (p < 0) continue;
            // The panel modules place their ports' slot words by position, not by the port's own
            // number; a port of a panel module carries the part of the module its position lies
            // in, as its lines do.
            int at = p;
            // Slot 2, entry 3 gives 8 + 3 = 11. Slot 6 with entry 112 gives 152 and is skipped by
            // the range check.
            if (typ == 10 && !panelGroup) at = 8 * (i - 1) + static_cast<int>(k);
            if (at < 0 || at > 151) continue;
            TCfgPort& port = D.Port[at];
            // Eight ports make one part: entry 11 of slot 2 belongs to module 2 + 11 / 8 = 3.
            port.Modul = parts                     ? static_cast<std::uint32_t>(i) + k / 8u
                         : panelGroup && typ == 10 ? static_cast<std::uint32_t>(i) + 1u
                                                   : static_cast<std::uint32_t>(i);
            port.ModulTyp = typ;
            port.ModulPos = k;
            if (ownNumbers) port.GmaLiNr = k + 1;
            if (panelGroup && typ == 10) port.Ausl = static_cast<std::uint32_t>(i) + 19u;
            if ((typ == 5 || typ == 14) && k == 0) {
                D.Port[p].Modus = t.U8At(16);
                D.Port[p].Zeit2 = t.U16At(18);
            }
        }

        // The ports of type 6 end at byte 51, and the reference to the bit patterns follows them.
        // This is why its record is two bytes longer than that of type 2.
        if (typ == 6) ConvertBitMuster(i, t.U16At(52));
        if (typ == 7) D.SchnittstAllg.FernzuFreigabeAbi = Bit(t.U8At(32), 0);
        // In 7.00 byte 96 holds the panel word fetched above, so the flag sits two bytes further
        // on.
        if (typ == 9) D.Geraet.FernzuFreigabe = Bit(t.U8At(v700 ? 98 : 96), 0);
        // Status words are set to 1 for set bits and left alone for clear ones. In a panel group
        // slot 3 with bit 2 writes word 2 of record 2; otherwise record 0 is used, provided the
        // first module word is not 0.
        if (typ == 10) {
            const std::uint8_t bits = t.U8At(v700 ? 772 : 722);
            if (panelGroup) {
                // Only slots 1 to 4 have status words of their own.
                if (i >= 1 && i <= 4)
                    for (int j = 0; j < 7; ++j)
                        if (Bit(bits, j)) places::GmaStatusWord(D, i - 1, j);
            } else if (SerialParams[0] != 0) {
                for (int j = 0; j < 7; ++j)
                    if (Bit(bits, j)) places::GmaStatusWord(D, 0, j);
            }
        }
    }
}

// Each entry takes two bytes of the record: entry 2 reads bytes 4 and 5 and fills characters 10 to
// 14 of the area. Without a readable record the slot's patterns stay as they are.
void TLegacyConvert::ConvertBitMuster(int slot, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 66);
    if (!r) return;
    // 33 entries of five characters, the whole area.
    static_assert(sizeof(TCfgBitMuster) == 33 * 5);
    auto* out = reinterpret_cast<char*>(&D.BitMuster[slot]);
    for (int e = 0; e < 33; ++e) {
        const std::string text =
            Global_Fkt::IntToHex2(r.U8At(2 * e)) + Global_Fkt::IntToHex2(r.U8At(2 * e + 1));
        // Clearing all five characters first leaves a closing zero behind the at most four that
        // are copied.
        std::memset(out + 5 * e, 0, 5);
        std::memcpy(out + 5 * e, text.data(), text.size() < 4 ? text.size() : 4);
    }
}

} // namespace legacy

namespace legacy {

// The type is taken from the upper four bits at every version, and a line number out of range ends
// the conversion instead of being skipped.
void TLegacyConvert::ConvertModules4() {
    constexpr std::uint32_t kSlotTable4 = 288;
    const int lineMode = D.SchnittstAllg.LiBuendel != 0 ? 1 : 0;
    const int alt = K.OptLiFkt != 0 ? 1 : 0;
    auto entry = [&](int i) {
        return Img.At(kCommonAt + kSlotTable4 + kSlotEntry * static_cast<std::uint32_t>(i), kSlotEntry);
    };
    // The bases run on through every slot; an empty slot adds nothing.
    std::uint32_t line = 0, port = 0;
    for (int i = 0; i < 16; ++i) {
        // Both bases are written for empty slots too, so an empty slot holds the base that the
        // next used one starts with.
        SlotLineBase[i] = line;
        SlotPortBase[i] = port;
        if (entry(i).U16At(2) == 0) continue;
        // Four bits give at most 15, which stays inside the 19 columns of the count tables without
        // a check.
        const std::uint32_t typ = Bits(entry(i).U8At(1), 4, 4);
        line += kLines[alt][typ];
        port += kPorts[alt][typ];
    }
    static constexpr std::uint32_t kIfOffset[4] = {0, 8, 16, 64};
    const std::uint32_t ifOffset = SerialParams[2] < 4 ? kIfOffset[SerialParams[2]] : 0u;

    for (int i = 0; i < 16; ++i) {
        const bytes::TByteCursor e = entry(i);
        const std::uint16_t ref = e.U16At(2);
        if (ref == 0) continue;
        const std::uint32_t typ = Bits(e.U8At(1), 4, 4);
        TCfgModul& m = D.Modul[i];
        m.Nummer = e.U8At(0);
        m.Typ = typ;
        m.Abgeschaltet = Bit(e.U8At(1), 0);
        TTypeLayout lay{};
        // Layout cannot be used here, because type 5 has another shape in this table: 255 lines up
        // to byte 509 and 128 ports from 510 to 765.
        switch (typ) {
        case 1:
        case 4:
        case 8:
            lay = {0, 8, 16, 2, 20};
            break;
        case 2:
            lay = {0, 16, 32, 10, 52};
            break;
        case 3:
            lay = {0, 2, 4, 3, 10};
            break;
        case 5:
            lay = {0, 255, 510, 128, 766};
            break;
        case 7:
            lay = {0, 16, 0, 0, 33};
            break;
        default:
            // Types this generation does not know are skipped.
            continue;
        }
        const bytes::TByteCursor t = Img.Record(ref, lay.size);
        if (!t) continue;
        for (std::uint32_t j = 0; j < lay.lines; ++j) {
            const std::uint16_t lineRef = t.U16At(lay.lineAt + 2 * j);
            if (lineRef == 0) continue;
            // The arithmetic is unsigned. Type 7 in slot 2, entry 3 gives 32 + 3 - 16 = 19, while
            // in slot 0 it wraps to a huge number, which the check below catches as well.
            const std::uint32_t index = typ == 7   ? 16u * static_cast<std::uint32_t>(i) + j - 16u
                                        : typ == 1 ? SlotLineBase[i] + ifOffset + j
                                                   : SlotLineBase[i] + j;
            // A line the record has no place for: the file does not fit its own modules.
            if (index > 255) {
                // Returning at once leaves the remaining slots unread; what was converted before
                // stays in the record until the caller acts on the mark.
                Img.MarkDamaged();
                return;
            }
            const int n = ConvertLine(lineRef, static_cast<int>(index), lineMode);
            if (n < 0) continue;
            TCfgLinie& li = D.Linie[n];
            li.ModulIdx = static_cast<std::uint32_t>(i);
            li.ModulArt = typ;
            li.ModulAdr = j;
            if (typ == 2 && j == 15) m.SuML = 1;
        }
        for (std::uint32_t k = 0; k < lay.ports; ++k) {
            const std::uint16_t portRef = t.U16At(lay.portAt + 2 * k);
            if (portRef == 0) continue;
            const int p = ConvertPort(portRef);
            if (p < 0) continue;
            TCfgPort& pt = D.Port[p];
            pt.Modul = static_cast<std::uint32_t>(i);
            pt.ModulTyp = typ;
            pt.ModulPos = k;
        }
        if (typ == 7) D.SchnittstAllg.FernzuFreigabeAbi = Bit(t.U8At(32), 0);
    }
}

} // namespace legacy
