// Extension modules and panel interfaces of the image: the slot table of the common block, the
// line and port tables of each slot and its type record; and the destination lists that follow
// the modules in the writer and precede them in the reader.
#include <cstring>
#include <string>
#include <vector>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/Linie.h"
#include "core/fields/Port.h"
#include "core/fields/SysErw.h"
#include "rtl/Dialogs.h"

using namespace image_bytes;

namespace {

// Slot s starts at byte 48 + 40 * s of the common block, so slot 3 lies at 168 and the sixteen
// entries end at 688. Writer and reader both address entries through these constants.
constexpr std::size_t kModuleSlotTable = 48;
constexpr std::size_t kSlotSize = 40;
constexpr int kSlotCount = 16;
// Highest type number with a row in the per-type tables, which have 19 entries each. A type must
// be tested against this before it indexes one of them.
constexpr std::uint32_t kMaxTyp = 18;
constexpr std::size_t kVersionWord = 10;

// Record sizes in bytes. The writer appends a block of this length and the reader requests the
// same length through DynRecord, so a change affects both directions and images already written.
constexpr std::uint16_t kMaskSize = 76;
constexpr std::uint16_t kMessSize = 18;
constexpr std::uint16_t kAbiSize = 24;
constexpr std::uint16_t kGma3216Size = 22;
constexpr std::uint16_t kGma2465Size = 48;
constexpr std::uint16_t kJoqSize = 18;
constexpr std::uint16_t kFixedSize = 16;
constexpr std::uint16_t kEspaSize = 28;
constexpr std::uint16_t kJulK5Size = 340;

/// Lines and ports per module type, first and second set (the context's tables).
constexpr std::uint32_t kLinienProTyp[2][19] = {
    {0, 8, 15, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0},
    {0, 8, 16, 2, 8, 2, 15, 16, 8, 0, 16, 3, 9, 0, 2, 8, 8, 0, 0}};
// The reader adds these up to find the line and port base of each slot. The second row applies
// when OptLiFkt is set and differs for type 2 alone: 16 lines and 10 ports instead of 15 and 8.
constexpr std::uint32_t kPortsProTyp[2][19] = {{0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0},
                                               {0, 2, 10, 3, 2, 4, 8, 0, 2, 0, 8, 1, 3, 8, 4, 2, 2, 0, 0}};

constexpr const char* kModulTypName[19] = {
    "---",     "JYV",     "JIV",     "JUV", "JIQ", "JEZ", "JAV",    "GMA ABI", "JIQ-EM", "GMA3216",
    "GMA2465", "JOQ-1BM", "JOQ-3BM", "JUQ", "JIZ", "JEQ", "JEQ-EM", "ESPA",    "JUL-K5"};
// The three name tables below are indexed by the file code of the variant, not by the variant
// itself. BuildModulTypeRecord checks the range first and stores an empty name for a code outside
// it.
constexpr const char* kAbiName[4] = {"", "MC1200", "MC1500", "MC1500-15326"};
constexpr const char* kGma3216Name[3] = {"", "TP100", "D24000"};
constexpr const char* kGma2465Name[8] = {"",    "standard", "Securiton", "Securiton",
                                         "KYZ", "CM2031",   "Sintony",   "HeiTel Vid"};

/// The ESPA words of the system extension lie in its reserved bytes, in front of KOZDVerb.
constexpr std::size_t kEspaWort1Ofs = 12;
// Both offsets count from the start of Res000. The assertion stops the build if that reserved area
// shrinks so far that the second four-byte word would run into the fields behind it.
constexpr std::size_t kEspaWort2Ofs = 16;
static_assert(kEspaWort2Ofs + 4 <= sizeof(TCfgSysErw::Res000));

/// The GMA status blocks lie at a stride of 32 bytes from block 0.
constexpr std::size_t kGmaStatusStride = 32;
// A block itself takes 28 bytes, seven 32-bit flags, as the assertion in ParseModules confirms.
// With the stride of 32, four bytes lie between neighbouring blocks, so they cannot be walked as a
// plain array of TCfgGmaStatus.
constexpr int kGmaStatusBlocks = 4;

/// Line and port counts that a slot entry carries, by module type (panel types apart).
constexpr std::uint32_t kSlotLines[19] = {0, 8, 15, 2, 8, 2, 15, 0, 8, 0, 0, 3, 2, 0, 2, 8, 8, 0, 0};
constexpr std::uint32_t kSlotPorts[19] = {0, 2, 8, 3, 2, 4, 8, 0, 2, 0, 0, 1, 1, 8, 4, 2, 2, 0, 0};

// Returns null for a number outside 0 to 3, and callers must test for it. Block 2, for example,
// lies 64 bytes behind the start of GmaStatus.
TCfgGmaStatus* GmaStatusBlock(TCfgData& d, int m) {
    if (m < 0 || m >= kGmaStatusBlocks) return nullptr;
    return reinterpret_cast<TCfgGmaStatus*>(reinterpret_cast<std::uint8_t*>(&d.GmaStatus) +
                                            kGmaStatusStride * m);
}

// Panel types place their lines and ports by the device-wide index instead of by slot and
// position, and their counts come from the variant rather than from the slot tables.
bool IsPanel(std::uint32_t typ) {
    return typ == 7 || typ == 9 || typ == 10;
}

/// Line and port counts of a slot entry.
void SlotCounts(const Dyna_Speicher_Fkt& img, const TCfgModul& m, std::uint32_t& lines,
                std::uint32_t& ports) {
    // The default branch indexes the tables without a check, so the caller must have ruled out
    // types above kMaxTyp. Variants not named in the panel branches leave both counts at zero,
    // which also suppresses the line and port tables.
    const std::uint32_t typ = m.Typ;
    lines = ports = 0;
    switch (typ) {
    case 7:
        // The count for type 7 depends on what Gf reports, not on the variant in this slot. The
        // first match wins: with variants 11 and 13 both present the result is 8.
        lines = img.Gf.HasModulVariant(11)   ? 8
                : img.Gf.HasModulVariant(12) ? 16
                : img.Gf.HasModulVariant(13) ? 64
                                             : 0;
        return;
    case 9:
        if (m.Variante == 41 || m.Variante == 42) {
            lines = m.Variante == 41 ? 8 : 32;
            ports = 4;
        }
        return;
    case 10:
        switch (m.Variante) {
        case 21:
            lines = 16;
            ports = 8;
            break;
        case 22:
        case 23:
            lines = 32;
            ports = 8;
            break;
        case 24:
            lines = 255;
            ports = 32;
            break;
        default:
            break;
        }
        return;
    default:
        lines = kSlotLines[typ];
        ports = kSlotPorts[typ];
        return;
    }
}

// Packs input function, pulse and line check into one code. For functions 1 to 3, Pulse 1 gives 2
// whatever LtgCheck holds; without it, LtgCheck 0 gives 5 and otherwise 1. ParseJoqLine takes the
// codes apart again, so both must change together.
std::uint8_t JoqCode(const TCfgLinie& li) {
    switch (li.ModulFkt) {
    case 1:
    case 2:
    case 3:
        return li.Pulse == 1 ? 2 : li.LtgCheck == 0 ? 5 : 1;
    case 4:
        return 3;
    case 5:
        return 4;
    default:
        return 0;
    }
}

std::uint32_t JoqSchwelle(const Dyna_Speicher_Fkt& img, int k) {
    return static_cast<std::uint32_t>(k == 0   ? img.Ctx.JOQSchwellwert1
                                      : k == 1 ? img.Ctx.JOQSchwellwert2
                                               : img.Ctx.JOQSchwellwert3);
}

/// The JOQ threshold of a line lies in the reserved word after its JOQ input.
void SetJoqSchwelle(TCfgLinie& li, std::uint32_t value) {
    // Copying the bytes avoids assuming that the reserved area is aligned for a 32-bit access. It
    // must hold at least four bytes.
    std::memcpy(li.Res352, &value, sizeof value);
}

} // namespace

// ---- Writer -----------------------------------------------------------------------------------

std::uint16_t Dyna_Speicher_Fkt::BuildMaskFromLines(int slot) {
    // Builds one byte pair per line of the slot from offset 0 on, then the fixed pairs from offset
    // 32. Pairs that are not reached keep the zeros of the buffer.
    const TCfgData& d = Doc.CfgData;
    const TCfgModul& m = d.Modul[slot];
    const TModulRange& range = Doc.ModulRange[slot];
    const bool li16 = m.SuML != 0 && range.Typ == 2;
    std::uint8_t recBytes[kMaskSize] = {};
    bytes::TByteWriter rec(recBytes);
    for (int k = 0; k < 16; ++k) {
        // With SuML set on a type-2 range the sixteenth pair is a fixed value and does not depend
        // on a line, so the line lookup is skipped for it.
        if (k == 15 && li16) {
            rec.Put8At(30, 0xA4);
            rec.Put8At(31, 0x01);
            break;
        }
        // FirstLine counts from 1 and 0 means that the slot has no lines. FirstLine 17 with k = 3
        // gives line index 19.
        const int line = static_cast<int>(range.FirstLine) - 1 + k;
        if (range.FirstLine == 0 || line < 0 || line >= 256) break;
        const TCfgLinie& li = d.Linie[line];
        const bool unused = Gf.IsLinieNslEmpty(line) && d.LinieSms[line].Ausl == 0 &&
                            d.LinieVoice[line].Ausl == 0 && li.VirtLiNr == 0 && li.LiFkt == 0;
        // The first unused line ends the loop rather than being skipped, so a used line behind a
        // gap gets no pair. The fixed sixteenth pair is also reached only if the fifteen lines
        // before it are in use.
        if (unused) break;
        // The low byte becomes 0xE4 for RTyp 0 and 0x64 for other values.
        rec.Put8At(2 * k, static_cast<std::uint8_t>(0x24 + (li.RTyp == 0 ? 0xC0 : 0x40)));
        rec.Put8At(2 * k + 1, 0x01);
    }
    // Nine pairs at offsets 32 to 48 get their low byte here. The ninth, at 48, stays zero when
    // the sixteenth line position is taken by the fixed pair.
    for (int k = 0; k < 9; ++k)
        if (!(k == 8 && li16)) rec.Put8At(32 + 2 * k, 0x40);
    if (m.SuML != 0) {
        rec.Put8At(64, 0x6F);
        rec.Put8At(65, 0x03);
    }
    return static_cast<std::uint16_t>(AppendBlock(rec));
}

std::uint16_t Dyna_Speicher_Fkt::BuildMaskFromBitMuster(int slot) {
    // Views the slot's bit patterns as rows of five characters: four hex digits and a terminator,
    // the form that ParseBitMusterRecord stores.
    const auto* entries = reinterpret_cast<const char(*)[5]>(&Doc.CfgData.BitMuster[slot]);
    std::uint8_t recBytes[kMaskSize] = {};
    bytes::TByteWriter rec(recBytes);
    auto put = [&](int e, std::size_t at) {
        // The length limit keeps a row without a terminator from being read into the next one.
        // Texts of two characters or fewer pass an empty string for the second byte.
        const std::string text(entries[e], strnlen(entries[e], 5));
        rec.Put8At(at, static_cast<std::uint8_t>(Global_Fkt::HexPairToInt(text)));
        rec.Put8At(at + 1, static_cast<std::uint8_t>(
                               Global_Fkt::HexPairToInt(text.size() > 2 ? text.substr(2) : "")));
    };
    for (int e = 0; e < 15; ++e)
        put(e, 2 * e);
    // The offset works out to 2 * e: entry 16 lands at 32, entry 20 at 40 and entry 32 at 64. The
    // ten bytes from 66 on stay zero.
    for (int e = 16; e < 33; ++e)
        put(e, 32 + 2 * (e - 16));
    return static_cast<std::uint16_t>(AppendBlock(rec));
}

std::uint16_t Dyna_Speicher_Fkt::BuildEspaRecord() {
    const TCfgSysErw& e = Doc.CfgData.SysErw;
    std::uint8_t recBytes[kEspaSize] = {};
    bytes::TByteWriter rec(recBytes);
    // The connection flags go with the first ESPA type only.
    fields::WriteImageBlock(fields::TAreaId::SysErw, fields::SysErw::image::Espa, e, rec);
    // This assigns byte 9 outright, so it has to come before the Or8At below, which adds bits 2 to
    // 4 to it.
    if (e.EspaTyp == 0)
        rec.Put8At(9, static_cast<std::uint8_t>(FlagMask(e.KOZDVerb, 0) | FlagMask(e.SVCVerb, 1)));
    rec.Put16At(6, 2);
    rec.Put8At(8, 2);
    // OR keeps the two connection bits. With EspaTyp 0, KOZDVerb and JQPoll set, byte 9 gains 0x01
    // from above and 0x08 here, 0x09 together.
    rec.Or8At(9, static_cast<std::uint8_t>(FlagMask(e.BusPoll, 2) | FlagMask(e.JQPoll, 3) |
                                           FlagMask(e.EspaDelay, 4)));
    return static_cast<std::uint16_t>(AppendBlock(rec));
}

std::uint16_t Dyna_Speicher_Fkt::BuildJulK5Record() {
    const TCfgData& d = Doc.CfgData;
    const bool twice = d.Geraet.TextMode == 1;
    // In text mode 1 a text is stored in converted form followed by the text as typed.
    // ParseJulK5Record steps over the first form under the same condition, so TextMode must be the
    // same when the image is read.
    auto text = [&](const std::string& t) { return twice ? AppendGsmText(t) : AppendString(t); };
    std::uint8_t recBytes[kJulK5Size] = {};
    bytes::TByteWriter rec(recBytes);
    const bool securiFire = d.Geraet.GrpTyp == 3;
    rec.Put8At(1, securiFire ? 1 : 0);
    rec.Put16At(2, AppendString(securiFire ? "SecuriFire" : "Integral"));
    // Four groups of 40 bytes start at 4, 44, 84 and 124 and end at 164, exactly where the table
    // of state texts begins.
    for (int g = 0; g < 4; ++g) {
        const TCfgIpReceiverEvt& evt = d.IpReceiverEvt[g];
        bytes::TByteWriter grp = rec.SubAt(4 + 40 * g, 40);
        grp.Put16At(0, text(std::string(evt.Name, strnlen(evt.Name, sizeof evt.Name))));
        // One bit per state, with array index equal to bit number: State[0] and State[5] set give
        // 0x21.
        std::uint32_t state = 0;
        for (int j = 0; j < 32; ++j)
            if (evt.State[j] != 0) state |= 1u << j;
        grp.Put32At(4, state);
        grp.Put8At(8, static_cast<std::uint8_t>(FlagMask(evt.Opt1, 0) | FlagMask(evt.Opt2, 1)));
        // Destinations count from 1 in the document and from 0 in the image, with 0xFF for none: 3
        // is stored as 2 and 0 as 0xFF.
        for (int k = 0; k < 12; ++k)
            grp.Put8At(12 + k, static_cast<std::uint8_t>(evt.Ziel[k] == 0 ? 0xFF : evt.Ziel[k] - 1));
    }
    const TTextService& lang = Ctx.Texts();
    // Two tables of 32 text offsets follow each other, 164 to 227 for the states and 228 to 291
    // for the types. Each text is appended first because its offset is what the table holds.
    for (int j = 0; j < 32; ++j) {
        rec.Put16At(164 + 2 * j, text(lang.Text("JulK5Evt", "State" + std::to_string(j))));
        rec.Put16At(228 + 2 * j, text(lang.Text("JulK5Evt", "Typ" + std::to_string(j))));
    }
    return static_cast<std::uint16_t>(AppendBlock(rec));
}

// Returns the offset of the type record, or 0 when the slot has none. The value matters beyond the
// record itself: ParseModules gives a line and port base only to slots whose offset is not zero.
std::uint16_t Dyna_Speicher_Fkt::BuildModulTypeRecord(int s) {
    const TCfgData& d = Doc.CfgData;
    const TCfgModul& m = d.Modul[s];
    const std::uint32_t typ = m.Typ;
    const int code = Global_Fkt::ModulVariantToFileCode(static_cast<int>(m.Variante));
    // The buffer has the size of the largest record assembled in this method. Smaller types append
    // just their own length from its start; the mask, ESPA and type-18 records use buffers of
    // their own.
    std::uint8_t recBytes[kGma2465Size] = {};
    bytes::TByteWriter rec(recBytes);
    switch (typ) {
    case 2:
        return BuildMaskFromLines(s);
    case 6:
        return BuildMaskFromBitMuster(s);
    case 5:
    case 14: {
        bytes::TByteWriter mess(recBytes, kMessSize);
        for (int l = 0; l < 256; ++l) {
            const TCfgLinie& li = d.Linie[l];
            // Only the line at position 0 of this slot and type feeds the record, and the search
            // ends at the first match. Without a match the line fields stay zero.
            if (li.ModulIdx != static_cast<std::uint32_t>(s) || li.ModulArt != typ || li.ModulAdr != 0)
                continue;
            fields::WriteImageBlock(fields::TAreaId::Linie, fields::Linie::image::Measuring, li, mess);
            // The alarm values 12 and 24 are stored as 9 and 19, others as 0. This follows the
            // table-driven write so that the converted value is the one that remains.
            mess.Put8At(1, li.WertAlarm == 12 ? 9 : li.WertAlarm == 24 ? 19 : 0);
            // Widerstand shares the byte with the flags. The values the reader restores, 3 and 16,
            // occupy bits 0, 1 and 4 and so do not meet bits 2, 3 and 5. Widerstand 16 with Puls,
            // ModulFkt 1 and Option1 gives 0x10 + 0x04 + 0x20 = 0x34.
            mess.Put8At(3,
                        static_cast<std::uint8_t>(li.Widerstand | FlagMask(li.Puls, 2) | FlagMask(li.Pol, 3) |
                                                  (li.ModulFkt == 1 ? FlagMask(li.Option1, 5) : 0)));
            break;
        }
        // The port at position 0 goes into the same record as the line; both sets of fields share
        // one 18-byte block.
        for (int p = 0; p < 152; ++p) {
            const TCfgPort& port = d.Port[p];
            if (port.Modul != static_cast<std::uint32_t>(s) || port.ModulTyp != typ || port.ModulPos != 0)
                continue;
            fields::WriteImageBlock(fields::TAreaId::Port, fields::Port::image::Measuring, port, mess);
            mess.Put16At(6, port.Zeit2);
            break;
        }
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kMessSize));
    }
    case 7:
        rec.Put8At(1, static_cast<std::uint8_t>(code));
        rec.Put16At(2, AppendString(code >= 0 && code < 4 ? kAbiName[code] : ""));
        rec.Put8At(4, static_cast<std::uint8_t>(FlagMask(d.SchnittstAllg.FernzuFreigabeAbi, 0) |
                                                FlagMask(d.SchnittstAllg.AbiStoeAus, 1)));
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kAbiSize));
    case 9: {
        rec.Put8At(1, static_cast<std::uint8_t>(code));
        rec.Put16At(2, AppendString(code >= 0 && code < 3 ? kGma3216Name[code] : ""));
        rec.Put8At(4, 0);
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kGma3216Size));
    }
    case 10: {
        const std::uint32_t grp = d.Geraet.GrpTyp;
        // A slot whose destination has no name gets no type record. The check stands before the
        // first AppendString, so no text is appended for it, and DirektNr is compared first
        // because it indexes the four destinations.
        if (grp == 2 && (m.DirektNr >= 4 || d.GmaIpZiel[m.DirektNr].Name[0] == 0)) return 0;
        rec.Put8At(1, static_cast<std::uint8_t>(code));
        rec.Put16At(2, AppendString(code >= 0 && code < 8 ? kGma2465Name[code] : ""));
        const std::uint32_t v = m.Variante;
        // Bit 0 is clear for variants 23, 24 and 26, and the field from bit 1 on holds 2 for
        // variant 26 or 1 for group type 4. Variant 21 with group type 4 gives 1 + 2 = 3; variant
        // 26 gives 4, which the reader recognises as the sign that destinations follow.
        rec.Put8At(4, static_cast<std::uint8_t>((v == 23 || v == 24 || v == 26 ? 0 : 1) | ((v == 26    ? 2
                                                                                            : grp == 4 ? 1
                                                                                                       : 0)
                                                                                           << 1)));
        // For a DirektNr of 4 or more there is no block and byte 6 stays zero. The bit order must
        // match the order of the flags in the structure, since the reader sets them by index.
        if (const TCfgGmaStatus* st = GmaStatusBlock(Doc.CfgData, static_cast<int>(m.DirektNr)))
            rec.Put8At(6, static_cast<std::uint8_t>(FlagMask(st->Sum, 0) | FlagMask(st->Nak, 1) |
                                                    FlagMask(st->MeldBuff, 2) | FlagMask(st->WegUnKrit, 3) |
                                                    FlagMask(st->WegKrit, 4) | FlagMask(st->Netz, 5) |
                                                    FlagMask(st->Akku, 6)));
        if (v == 26)
            for (int k = 0; k < 12; ++k) {
                const std::uint32_t z = d.TranspZiele.Ziel[k];
                rec.Put8At(8 + k, static_cast<std::uint8_t>(z == 0 ? 0xFF : z - 1));
            }
        else if (grp == 4)
            rec.Put8At(8, 1);
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kGma2465Size));
    }
    case 11:
    case 12:
        // The loop runs on after a match because several lines of the slot fill different inputs.
        // If two lines name the same input, the one with the higher index determines its bytes.
        for (int l = 0; l < 256; ++l) {
            const TCfgLinie& li = d.Linie[l];
            if (li.ModulIdx != static_cast<std::uint32_t>(s) || li.ModulArt != typ) continue;
            // Type 12 gets its three thresholds from any matching line, even one without a
            // function; the test for function 0 comes afterwards on purpose of this order.
            if (typ == 12)
                for (int k = 0; k < 3; ++k)
                    rec.Put8At(6 + k, static_cast<std::uint8_t>(JoqSchwelle(*this, k)));
            const std::uint32_t in = li.ModulFkt;
            if (in == 0) continue;
            int i;
            // For type 11 a function of 1 to 3 selects the input itself and takes the first
            // threshold. Function 2 gives i = 1: its code goes to byte 1, the function to byte 4
            // and the threshold to byte 7.
            if (typ == 11 && in <= 3) {
                i = static_cast<int>(in) - 1;
                rec.Put8At(6 + i, static_cast<std::uint8_t>(JoqSchwelle(*this, 0)));
            } else {
                i = static_cast<int>(li.ModulGruppe);
                // The group is used as a byte index, so values outside 0 to 2 are dropped; they
                // would otherwise spill into the neighbouring triple.
                if (i < 0 || i > 2) continue;
                if (typ == 11) rec.Put8At(6 + i, static_cast<std::uint8_t>(JoqSchwelle(*this, i)));
            }
            // The record holds three triples: codes in bytes 0 to 2, functions in 3 to 5 and
            // thresholds in 6 to 8, each indexed by input.
            rec.Put8At(i, JoqCode(li));
            rec.Put8At(3 + i, static_cast<std::uint8_t>(in));
        }
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kJoqSize));
    case 13:
        rec.Put8At(3, 1);
        rec.Put8At(4, 0xFF);
        return static_cast<std::uint16_t>(AppendBlock(recBytes, kFixedSize));
    case 17:
        return BuildEspaRecord();
    case 18:
        return BuildJulK5Record();
    default:
        return 0;
    }
}

void Dyna_Speicher_Fkt::BuildModules() {
    TCfgData& d = Doc.CfgData;
    const bool grp2 = d.Geraet.GrpTyp == 2;
    // Declared outside the loop because the value carries over: a slot that sets no group of its
    // own uses the one from the last type-1 or type-10 slot. It takes effect for group type 2.
    std::uint32_t group = 0;
    const bytes::TByteWriter common(Common);
    for (int s = 0; s < kSlotCount; ++s) {
        const TCfgModul& m = d.Modul[s];
        const std::uint32_t typ = m.Typ;
        // An unknown type has no layout in the image; its slot stays empty.
        if (typ == 0 || typ > kMaxTyp) continue;
        bytes::TByteWriter entry = common.SubAt(kModuleSlotTable + kSlotSize * s, kSlotSize);
        // Clears the entry first, so that table offsets not written below read as 0, which the
        // reader takes as no table.
        entry.FillAt(0, 0, kSlotSize);
        std::uint32_t lines = 0, ports = 0;
        SlotCounts(*this, m, lines, ports);
        // For the types listed here bit 0 of byte 4 stays clear whatever Abgeschaltet holds.
        const bool aktivBit = !(typ == 1 || typ == 7 || typ == 9 || typ == 10 || typ == 17 || typ == 18);
        // Bit 0 holds Abgeschaltet and bits 1 to 4 hold Anbindung: both at 1 give 0x03. Values of
        // Anbindung above 15 lose their upper bits.
        entry.Put8At(4, static_cast<std::uint8_t>((aktivBit ? (m.Abgeschaltet & 1) : 0) |
                                                  ((m.Anbindung & 0x0F) << 1)));
        entry.Put16At(12, lines);
        entry.Put16At(14, ports);

        // A sixteenth line in use on a type-2 module switches the slot's last port to the
        // area function of that line's area: in the image only, the record keeps the port as
        // the user set it.
        int forcedPort = -1, forcedArea = -1;
        if (typ == 2) {
            const TModulRange& range = Doc.ModulRange[s];
            const int line = static_cast<int>(range.FirstLine) + 15 - 1;
            if (range.FirstLine != 0 && line < 256 && d.Linie[line].ModulAdr == 15) {
                // The port comes from the range of the module that the line names. The mask keeps
                // the index within the sixteen slots, and LastPort counts from 1, so 0 means no
                // port to switch.
                const TModulRange& own = Doc.ModulRange[d.Linie[line].ModulIdx & 15];
                if (own.LastPort >= 1 && own.LastPort <= 152) {
                    forcedPort = static_cast<int>(own.LastPort) - 1;
                    forcedArea = static_cast<int>(d.Linie[line].Bereich);
                }
            }
        }
        if (typ == 1) group = 1;
        // Must run before the tables are built, since the position rule compares against this
        // group. Slot 2 gets group 21, the same number that ParseModules assigns on reading.
        if (typ == 10 && grp2) group = static_cast<std::uint32_t>(s) + 19;
        entry.Put16At(20, BuildModulTypeRecord(s));

        // Line and port tables: the positions the selection rule names inside the counts.
        std::vector<std::uint16_t> lineTab(lines, 0), portTab(ports, 0);
        bool anyLine = false, anyPort = false;
        // Returns the table position of a line or port, or -1 if it does not belong to this slot.
        // Group type 2 goes by assigned group and the 1-based GmaLiNr: in a type-10 slot 2, a line
        // with RTyp 21 and GmaLiNr 5 gets position 4. Panels use the device-wide index, other
        // types the position within the module.
        auto position = [&](std::uint32_t slotOf, std::uint32_t typOf, std::uint32_t pos, std::uint32_t zuw,
                            std::uint32_t grpPos, std::uint32_t own) -> long {
            if (grp2) {
                if (grpPos == 0) return -1;
                // A type-1 slot has group 1 here and so also accepts entries with assignment 0;
                // other types need an exact match.
                if (typ == 1 ? zuw <= group : zuw == group) return static_cast<long>(grpPos) - 1;
                return -1;
            }
            if (IsPanel(typ)) return typOf == typ ? static_cast<long>(own) : -1;
            return slotOf == static_cast<std::uint32_t>(s) && typOf == typ ? static_cast<long>(pos) : -1;
        };
        for (int l = 0; l < 256 && lines != 0; ++l) {
            const TCfgLinie& li = d.Linie[l];
            const long k = position(li.ModulIdx, li.ModulArt, li.ModulAdr, li.RTyp, li.GmaLiNr,
                                    static_cast<std::uint32_t>(l));
            // Drops both the -1 of a foreign line and positions beyond the slot's count, for which
            // the table has no cell.
            if (k < 0 || k >= static_cast<long>(lines)) continue;
            // The record is written first because the table stores its offset. WriteLineRecord
            // returns that offset as decimal text; std::stoul throws if it holds no number. When
            // two lines claim one position, the later offset replaces the earlier.
            lineTab[static_cast<std::size_t>(k)] =
                static_cast<std::uint16_t>(std::stoul(WriteLineRecord(l, 0)));
            anyLine = anyLine || lineTab[static_cast<std::size_t>(k)] != 0;
        }
        for (int p = 0; p < 152 && ports != 0; ++p) {
            const TCfgPort& port = d.Port[p];
            const long k = position(port.Modul, port.ModulTyp, port.ModulPos, port.Ausl, port.GmaLiNr,
                                    static_cast<std::uint32_t>(p));
            if (k < 0 || k >= static_cast<long>(ports)) continue;
            // An area of -1 leaves the port as configured; the one forced port gets the area found
            // above instead.
            portTab[static_cast<std::size_t>(k)] =
                static_cast<std::uint16_t>(std::stoul(BuildPortRecord(p, p == forcedPort ? forcedArea : -1)));
            anyPort = anyPort || portTab[static_cast<std::size_t>(k)] != 0;
        }
        // Turns the offsets into a block of 16-bit words with one word per position. Unused
        // positions stay 0, so the position of a record remains its index in the table.
        auto appendTable = [&](const std::vector<std::uint16_t>& tab) {
            std::vector<std::uint8_t> raw(tab.size() * 2);
            bytes::TByteWriter words(raw.data(), raw.size());
            for (std::uint16_t o : tab)
                words.Put16(o);
            return AppendBlock(words);
        };
        if (anyLine) entry.Put16At(16, appendTable(lineTab));
        if (anyPort) entry.Put16At(18, appendTable(portTab));

        entry.Put8At(1, static_cast<std::uint8_t>(typ));
        entry.Put16At(6, 10);
        entry.Put16At(2, AppendString(kModulTypName[typ]));
        // Byte 8 has two meanings, chosen by Anbindung: the interface number for 0 and the direct
        // number for 1. The reader must decode Anbindung before it can assign this byte.
        entry.Put8At(8, static_cast<std::uint8_t>(m.Anbindung == 0   ? m.SchnittstNr
                                                  : m.Anbindung == 1 ? m.DirektNr
                                                                     : 0));
    }
    BuildZielLists();
}

void Dyna_Speicher_Fkt::BuildZielLists() {
    BuildZielNslList();
    BuildMeldZiele();
    BuildIpZiele();
}

// ---- Reader -----------------------------------------------------------------------------------

bool Dyna_Speicher_Fkt::ParseZielLists() {
    const bytes::TByteCursor& c = ReadCommon;
    struct List {
        std::size_t at;
        int count;
        bool (Dyna_Speicher_Fkt::*parse)(int, std::uint16_t);
    };
    // Each row gives the byte position of a list of 16-bit offsets in the common block, its length
    // and the parser for one entry. Entry 5 of the list at 1108 has its offset at 1118. An offset
    // of 0 is skipped, and the first entry that fails ends the reading.
    const List lists[] = {
        {1044, 8, &Dyna_Speicher_Fkt::ParseZielNsl},           {1108, 32, &Dyna_Speicher_Fkt::ParseZielSms},
        {1236, 32, &Dyna_Speicher_Fkt::ParseZielVoice},        {1364, 32, &Dyna_Speicher_Fkt::ParseZielEMail},
        {1492, 8, &Dyna_Speicher_Fkt::ParseEMailKonto},        {1620, 8, &Dyna_Speicher_Fkt::ParsePppZiel},
        {1652, 4, &Dyna_Speicher_Fkt::ParseCentralServerZiel}, {1684, 4, &Dyna_Speicher_Fkt::ParseGmaIpZiel}};
    for (const List& l : lists)
        for (int i = 0; i < l.count; ++i)
            if (const std::uint16_t o = c.U16At(l.at + 2 * i); o != 0 && !(this->*l.parse)(i, o))
                return false;
    // This offset stands alone at 1668 and refers to one record, so its parser takes no index and
    // does not fit the table above.
    if (const std::uint16_t o = c.U16At(1668); o != 0 && !ParseIpReceiver(o)) return false;
    return true;
}

void Dyna_Speicher_Fkt::ParseBitMusterRecord(int slot, const bytes::TByteCursor& rec) {
    auto* entries = reinterpret_cast<char(*)[5]>(&Doc.CfgData.BitMuster[slot]);
    auto put = [&](int e, std::size_t at) {
        // Rebuilds the four-digit text from two bytes, 0xA4 and 0x01 giving A401. The copy of five
        // bytes includes the terminator and relies on IntToHex2 returning two digits each time.
        const std::string t = Global_Fkt::IntToHex2(rec.U8At(at)) + Global_Fkt::IntToHex2(rec.U8At(at + 1));
        std::memcpy(entries[e], t.c_str(), 5);
    };
    for (int e = 0; e < 16; ++e)
        put(e, 2 * e);
    for (int e = 16; e < 33; ++e)
        put(e, 32 + 2 * (e - 16));
}

bool Dyna_Speicher_Fkt::ParseEspaRecord(std::uint16_t offset) {
    // An absent record counts as success and leaves the document unchanged; failure is reported
    // just for an offset whose record cannot be fetched.
    if (offset == 0) return true;
    const bytes::TByteCursor rec = DynRecord(offset, kEspaSize);
    if (!rec) return false;
    TCfgSysErw& e = Doc.CfgData.SysErw;
    StoreWord(e.Res000 + kEspaWort1Ofs, rec.U16At(6));
    StoreWord(e.Res000 + kEspaWort2Ofs, rec.U8At(8));
    // Set bits switch flags on, but clear bits do not switch them off. The result therefore
    // depends on the flags being zero before reading starts.
    if (rec.U8At(9) & 0x01) e.KOZDVerb = 1;
    if (rec.U8At(9) & 0x02) e.SVCVerb = 1;
    if (rec.U8At(9) & 0x04) e.BusPoll = 1;
    if (rec.U8At(9) & 0x08) e.JQPoll = 1;
    if (rec.U8At(9) & 0x10) e.EspaDelay = 1;
    fields::ReadImageBlock(fields::TAreaId::SysErw, fields::SysErw::image::Espa, rec, e);
    return true;
}

bool Dyna_Speicher_Fkt::ParseJulK5Record(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor rec = DynRecord(offset, kJulK5Size);
    if (!rec) return false;
    TCfgData& d = Doc.CfgData;
    const bool twice = d.Geraet.TextMode == 1;
    for (int g = 0; g < 4; ++g) {
        const bytes::TByteCursor grp = rec.SubAt(4 + 40 * g, 40);
        TCfgIpReceiverEvt& evt = d.IpReceiverEvt[g];
        std::uint32_t nameOfs = grp.U16At(0);
        if (nameOfs != 0 && twice) {
            // Step over the converted form to the text as typed.
            const std::uint32_t head = TextBase();
            // BehindText works with positions in the dynamic area, while stored offsets count from
            // the text base. With a base of 1000 and offset 200, a converted form ending before
            // position 1212 gives the new offset 212.
            const std::size_t behind = BehindText(head + nameOfs);
            if (behind == bytes::TByteCursor::npos) return false;
            nameOfs = static_cast<std::uint32_t>(behind - head);
            // Must precede the narrowing below, which would otherwise wrap a large offset round to
            // an unrelated text.
            if (nameOfs > 0xFFFF) return false;
        }
        if (!FetchZielText(static_cast<std::uint16_t>(nameOfs), evt.Name, sizeof evt.Name)) return false;
        evt.Opt1 = grp.U8At(8) & 1;
        evt.Opt2 = (grp.U8At(8) >> 1) & 1;
        const std::uint32_t state = grp.U32At(4);
        for (int j = 0; j < 32; ++j)
            if ((state >> j) & 1) evt.State[j] = 1;
        for (int k = 0; k < 12; ++k)
            evt.Ziel[k] = grp.U8At(12 + k) == 0xFF ? 0u : grp.U8At(12 + k) + 1u;
    }
    // Replaces the group type that was set before this slot, including one set by an earlier
    // type-10 slot. Slots read after this one follow the new value.
    d.Geraet.GrpTyp = rec.U8At(1) == 1 ? 3 : 1;
    return true;
}

bool Dyna_Speicher_Fkt::ParseJoqLine(int line, bytes::TByteWriter& rec, std::uint32_t typ, int k) {
    TCfgLinie& li = Doc.CfgData.Linie[line];
    // Taken before the rewriting below, so in this call a code counts only if it was already 1 on
    // entry.
    bool hadOne = false;
    for (int b = 0; b < 3; ++b)
        hadOne = hadOne || rec.U8At(b) == 1;
    for (int b = 0; b < 3; ++b)
        if (rec.U8At(b) == 2) {
            rec.Put8At(b, 1);
            li.Pulse = 1;
            li.LtgCheck = 1;
        }
    for (int b = 0; b < 3; ++b)
        if (rec.U8At(b) == 5) {
            rec.Put8At(b, 1);
            li.Pulse = 0;
            li.LtgCheck = 0;
        }
    if (hadOne) li.LtgCheck = 1;
    // Reverses JoqCode for functions 4 and 5. Code 1 is normally handled before this is called,
    // because the function then comes from bytes 3 to 5.
    auto map = [](std::uint8_t code) -> std::uint32_t {
        switch (code) {
        case 1:
            return 1;
        case 3:
            return 4;
        case 4:
            return 5;
        default:
            return 0;
        }
    };
    if (k <= 2) {
        // Several inputs may hold code 1; the last one wins. If none does, the group keeps its
        // former value, which is why the range is tested before the threshold is read.
        if (typ == 11) {
            for (int b = 0; b < 3; ++b)
                if (rec.U8At(b) == 1) li.ModulGruppe = static_cast<std::uint32_t>(b);
        } else {
            li.ModulGruppe = 0;
        }
        // Positions 0 to 8 fall into three groups of three, and the first of each, 0, 3 and 6,
        // carries the function. The other positions get function 0.
        if (k == 0) {
            if (rec.U8At(0) == 1)
                li.ModulFkt = rec.U8At(3);
            else if (typ == 11 && rec.U8At(1) == 1)
                li.ModulFkt = rec.U8At(4);
            else if (typ == 11 && rec.U8At(2) == 1)
                li.ModulFkt = rec.U8At(5);
            else
                li.ModulFkt = map(rec.U8At(0));
        } else {
            li.ModulFkt = 0;
        }
    } else if (k <= 5) {
        li.ModulGruppe = 1;
        li.ModulFkt = k == 3 ? (rec.U8At(1) == 1 ? rec.U8At(4) : map(rec.U8At(1))) : 0;
    } else {
        li.ModulGruppe = 2;
        li.ModulFkt = k == 6 ? (rec.U8At(2) == 1 ? rec.U8At(5) : map(rec.U8At(2))) : 0;
    }
    // The group selects one of the threshold bytes 6 to 8, so a value left over from elsewhere
    // must not pass.
    if (li.ModulGruppe > 2) return false;
    SetJoqSchwelle(li, rec.U8At(6 + li.ModulGruppe));
    return true;
}

bool Dyna_Speicher_Fkt::ParseModules() {
    if (!ReadCommon || !ReadDyn) return false;
    const bytes::TByteCursor& common = ReadCommon;
    // Reset for each run, because the result at the end depends on it.
    InvalidExtType = 0;
    if (!ParseZielLists()) return false;

    TCfgData& d = Doc.CfgData;
    // OptLiFkt must already be loaded here, since it selects the count tables for the slot bases.
    const int set = Doc.CfgKunde.OptLiFkt != 0 ? 1 : 0;
    const bool oldTypes = common.U16At(kVersionWord) < 0x650;

    // Slot bases: only slots with a type record receive one and advance the next.
    int prev = -1;
    for (int s = 0; s < kSlotCount; ++s) {
        const bytes::TByteCursor entry = common.SubAt(kModuleSlotTable + kSlotSize * s, kSlotSize);
        if (entry.U16At(20) == 0) continue;
        if (prev < 0) {
            ModulLinieBasis[s] = 0;
            ModulPortBasis[s] = 0;
        } else {
            std::uint32_t t = common.U8At(kModuleSlotTable + kSlotSize * prev + 1);
            // Images with a version word below 0x650 hold the type shifted left by two bits here,
            // so a stored 40 stands for type 10. The range test follows the shift, and an unknown
            // type adds nothing to the bases.
            if (oldTypes) t >>= 2;
            if (t > kMaxTyp) t = 0;
            ModulLinieBasis[s] = ModulLinieBasis[prev] + kLinienProTyp[set][t];
            ModulPortBasis[s] = ModulPortBasis[prev] + kPortsProTyp[set][t];
        }
        prev = s;
    }

    const bool extBus = d.SchnittstAllg.LiBuendel != 0;
    // Carries over from line to line and from slot to slot: ReadLineRecord receives the last
    // index, and panel ports derive their module number from it.
    int lastLine = 0;
    for (int s = 0; s < kSlotCount; ++s) {
        const bytes::TByteCursor entry = common.SubAt(kModuleSlotTable + kSlotSize * s, kSlotSize);
        const std::uint32_t typ = entry.U8At(1);
        if (typ == 0) continue;
        if (typ > kMaxTyp) {
            // The file reader reports it once the file is refused.
            InvalidExtType = 1;
            // Reading goes on with the remaining slots, but the method returns false at the end.
            continue;
        }
        TCfgModul& m = d.Modul[s];
        m.Nummer = entry.U16At(6);
        m.Typ = typ;
        m.Abgeschaltet = entry.U8At(4) & 1;
        m.Anbindung = (entry.U8At(4) >> 1) & 0x0F;
        if (m.Anbindung == 0)
            m.SchnittstNr = entry.U8At(8);
        else if (m.Anbindung == 1)
            m.DirektNr = entry.U8At(8);
        const std::uint32_t lines = entry.U16At(12);
        const std::uint32_t ports = entry.U16At(14);
        m.Wert28 = lines;
        m.Wert32 = ports;
        const std::uint16_t typeOfs = entry.U16At(20);

        // A local copy is needed because ParseJoqLine rewrites codes in it. Without a type record
        // it stays zero, and the lines are parsed from those zeros.
        std::uint8_t joq[kJoqSize] = {};
        bytes::TByteWriter joqRec(joq);
        if ((typ == 11 || typ == 12) && typeOfs != 0) {
            const bytes::TByteCursor r = DynRecord(typeOfs, kJoqSize);
            if (!r) return false;
            r.CopyAt(0, joq, sizeof joq);
        }
        bytes::TByteCursor mess;
        // The assignment inside the condition leaves the cursor empty for other types and for a
        // missing record; the later tests of mess depend on that.
        if ((typ == 5 || typ == 14) && typeOfs != 0 && !(mess = DynRecord(typeOfs, kMessSize))) return false;

        if (const std::uint16_t tabOfs = entry.U16At(16); tabOfs != 0 && lines != 0) {
            const bytes::TByteCursor tab = DynRecord(tabOfs, 2 * lines);
            if (!tab) return false;
            const std::uint32_t textWord = TextBase();
            // Checked once before the records are read, as each of them is resolved against this
            // text base.
            if (textWord > ReadDyn.Size()) return false;
            for (std::uint32_t k = 0; k < lines; ++k) {
                const std::uint16_t o = tab.U16At(2 * k);
                if (o == 0) continue;
                const bytes::TByteCursor head = DynAt(o, LineHeadSize(0));
                if (!head) return false;
                const int L = ReadLineRecord(head, textWord, 0, lastLine);
                if (L < 0 || L >= 256) return false;
                lastLine = L;
                (void)extBus;
                TCfgLinie& li = d.Linie[L];
                // With group type 2, slot and table position become the assignment the writer
                // searches by: slot 2, k = 4 gives RTyp 21 and GmaLiNr 5. Type-1 lines keep the
                // RTyp from their record.
                if (d.Geraet.GrpTyp == 2) {
                    if (typ != 1) li.RTyp = static_cast<std::uint32_t>(s) + 19;
                    li.GmaLiNr = k + 1;
                }
                li.ModulIdx =
                    IsPanel(typ) ? static_cast<std::uint32_t>(L) / 16 + 1 : static_cast<std::uint32_t>(s);
                li.ModulArt = typ;
                li.ModulAdr = k;
                // A record at the sixteenth position shows that the extra line exists; the flag is
                // what BuildMaskFromLines later consults.
                if ((typ == 2 || typ == 6) && k == 15) m.SuML = 1;
                if (mess && k == 0) {
                    fields::ReadImageBlock(fields::TAreaId::Linie, fields::Linie::image::Measuring, mess, li);
                    li.WertAlarm = mess.U8At(1) == 19 ? 24u : mess.U8At(1) == 9 ? 12u : mess.U8At(1);
                    // Bit 4 is tested first and gives 16, then bit 1 gives 3. The flag bits of the
                    // same byte are left out of the comparison.
                    li.Widerstand = (mess.U8At(3) & 0x10) ? 16u : (mess.U8At(3) & 0x02) ? 3u : 0u;
                    if (mess.U8At(3) & 0x04) li.Puls = 1;
                    if (mess.U8At(3) & 0x08) li.Pol = 1;
                    // Bit 5 has this meaning for function 1 only, the same condition under which
                    // the writer sets it.
                    if (li.ModulFkt == 1) li.Option1 = (mess.U8At(3) >> 5) & 1;
                }
                if ((typ == 11 || typ == 12) && !ParseJoqLine(L, joqRec, typ, static_cast<int>(k)))
                    return false;
            }
        }

        switch (typ) {
        // Type 6 stores bit patterns set by the user, so they are read back. The record of type 2
        // is derived from its lines and needs no reading here.
        case 6:
            if (typeOfs != 0) {
                const bytes::TByteCursor r = DynRecord(typeOfs, kMaskSize);
                if (!r) return false;
                ParseBitMusterRecord(s, r);
            }
            break;
        case 7:
        case 9:
        case 10: {
            if (typeOfs == 0) break;
            const bytes::TByteCursor r = DynRecord(typeOfs, typ == 7   ? kAbiSize
                                                            : typ == 9 ? kGma3216Size
                                                                       : kGma2465Size);
            if (!r) return false;
            m.Variante = static_cast<std::uint32_t>(
                Global_Fkt::FileCodeToModulVariant(static_cast<int>(typ), r.U8At(1)));
            if (typ == 7) {
                d.SchnittstAllg.FernzuFreigabeAbi = r.U8At(4) & 1;
                d.SchnittstAllg.AbiStoeAus = (r.U8At(4) >> 1) & 1;
                d.SchnittstPort[6].Funktion = 8;
                break;
            }
            // The number comes from a byte of the image and there are ten interface entries, so
            // larger values are passed over.
            if (m.SchnittstNr < 10)
                d.SchnittstPort[m.SchnittstNr].Funktion = static_cast<std::uint32_t>(
                    Global_Fkt::ModulVariantToLegacyType(static_cast<int>(typ), r.U8At(1)));
            if (typ == 10) {
                // Status block s - 1; slot 0 has none, so its flags stay in the image only.
                if (TCfgGmaStatus* st = GmaStatusBlock(d, s - 1)) {
                    std::uint32_t flags[7];
                    static_assert(sizeof flags == sizeof(TCfgGmaStatus));
                    // Treats the block as seven 32-bit words so that bit b sets word b. This
                    // relies on the fields standing in the order of the writer's bits 0 to 6, and
                    // words whose bit is clear keep their value.
                    std::memcpy(flags, st, sizeof flags);
                    for (int b = 0; b < 7; ++b)
                        if ((r.U8At(6) >> b) & 1) flags[b] = 1;
                    std::memcpy(st, flags, sizeof flags);
                }
                // The value 2 marks variant 26, for which bytes 8 to 19 hold destinations. 0xFF
                // entries are skipped and leave the document's value as it is; others are raised
                // by one.
                if (((r.U8At(4) >> 1) & 7) == 2)
                    for (int k = 0; k < 12; ++k)
                        if (r.U8At(8 + k) != 0xFF) d.TranspZiele.Ziel[k] = r.U8At(8 + k) + 1u;
                // This happens before the slot's port table is read, so its ports already follow
                // the new group type.
                if (r.U8At(1) == 4)
                    d.Geraet.GrpTyp = 2;
                else if (r.U8At(1) == 7)
                    d.Geraet.GrpTyp = 4;
            }
            break;
        }
        case 17:
            if (!ParseEspaRecord(typeOfs)) return false;
            break;
        case 18:
            if (!ParseJulK5Record(typeOfs)) return false;
            break;
        default:
            break;
        }

        if (const std::uint16_t tabOfs = entry.U16At(18); tabOfs != 0 && ports != 0) {
            const bytes::TByteCursor tab = DynRecord(tabOfs, 2 * ports);
            if (!tab) return false;
            for (std::uint32_t k = 0; k < ports; ++k) {
                const std::uint16_t o = tab.U16At(2 * k);
                if (o == 0) continue;
                // A negative index means that the record could not be read and ends the whole
                // parse; otherwise the result is the port's place in the document.
                const int P = ParsePortRecord(o);
                if (P < 0) return false;
                TCfgPort& port = d.Port[P];
                if (d.Geraet.GrpTyp == 2) {
                    port.Ausl = static_cast<std::uint32_t>(s) + 19;
                    port.GmaLiNr = k + 1;
                }
                port.Modul = IsPanel(typ) ? static_cast<std::uint32_t>(lastLine) / 16 + 1
                                          : static_cast<std::uint32_t>(s);
                port.ModulTyp = typ;
                port.ModulPos = k;
                // The measuring record is shared, so the first port of the slot takes its fields
                // from the same block that supplied the first line.
                if (mess && k == 0) {
                    fields::ReadImageBlock(fields::TAreaId::Port, fields::Port::image::Measuring, mess, port);
                    port.Zeit2 = mess.U16At(6);
                }
            }
        }
    }
    return InvalidExtType == 0;
}
