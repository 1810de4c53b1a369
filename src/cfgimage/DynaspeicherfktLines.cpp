// Line records of module lines and virtual lines, the virtual-line table and the announcement
// entry that the line, system-message and routine writers share.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/LineKept.h"
#include "core/ProgramContext.h"
#include "core/fields/Linie.h"
#include "core/fields/LinieNsl.h"
#include "core/fields/LinieVoice.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

using namespace image_bytes;

namespace {

constexpr int kLineHeadSize = 44;
constexpr int kVirtHeadSize = 36;
constexpr int kRoutingSize = 36;
constexpr int kAnsageEntrySize = 20;
// The 32 offsets of two bytes fill only 64 bytes; the last 16 stay zero, yet ParseVirtLinien
// requires all 80 to be present.
constexpr int kVirtTableSize = 80;
// Bounds the port index that ReadLineRecord computes from module slot and output; an index of 152
// or more marks no port.
constexpr int kPortCount = 152;

// The plain fields of a line and its routing lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;
namespace line = fields::Linie::image;
namespace nsl = fields::LinieNsl::image;
namespace voice = fields::LinieVoice::image;

// Decides whether a line gets a routing record for a channel. With all n slots zero the record is
// normally left out and its offset in the head stays 0.
template <class R> bool AnySlot(const R& r, int n) {
    for (int k = 0; k < n; ++k)
        if (r.Ziel[k] != 0) return true;
    return false;
}

/// The twelve destination slots from `at` of a routing record.
template <class R> void PutSlots(bytes::TByteWriter& dst, std::size_t at, const R& r, int used) {
    // Twelve bytes are written whatever `used` is: with `used` 8, the last four are 255 even if
    // the record has values in those slots.
    for (int k = 0; k < 12; ++k)
        dst.Put8At(at + k, k < used ? SlotByte(r.Ziel[k]) : 255);
}

// Reads all twelve bytes, also where the writer used eight; the 255 fillers go through SlotValue
// like the rest.
template <class R> void GetSlots(R& r, const bytes::TByteCursor& src, std::size_t at) {
    for (int k = 0; k < 12; ++k)
        r.Ziel[k] = SlotValue(src.U8At(at + k));
}

// Values outside 1 to 3 give no bits, which TriggerFromBits takes as a sign to leave the trigger
// alone on reading.
std::uint8_t TriggerBits(std::uint32_t ausl) {
    return ausl == 1 ? 1 : ausl == 2 ? 2 : ausl == 3 ? 3 : 0;
}

/// The trigger the bits give; no bit keeps the one the record holds.
std::uint32_t TriggerFromBits(std::uint32_t ausl, std::uint8_t b) {
    switch (b & 3) {
    case 3:
        return 3;
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return ausl;
    }
}

// Slot and occupied flag share a byte, followed by the output; the time is scaled into a word.
// Slot 2, occupied, output 5, Zeit 3 at scale 10 gives 0x28, 0x05 and 30. At scale 600 the 16-bit
// word has room for Zeit up to 109, which is 65400.
void PutPortGroup(bytes::TByteWriter& rec, int at, int timeAt, const TCfgLinieSecPort& g, int scale) {
    rec.Put8At(at, static_cast<std::uint8_t>(((g.ModulSlot & 15) << 4) | (g.Belegt ? 8 : 0)));
    rec.Put8At(at + 1, static_cast<std::uint8_t>(g.ModulAusgang));
    rec.Put16At(timeAt, g.Zeit * static_cast<std::uint32_t>(scale));
}

// The scale must be the one used for writing. The division drops a remainder, so a word of 35 at
// scale 10 gives Zeit 3.
void GetPortGroup(const bytes::TByteCursor& rec, int at, int timeAt, TCfgLinieSecPort& g, int scale) {
    g.ModulSlot = rec.U8At(at) >> 4;
    g.Belegt = (rec.U8At(at) >> 3) & 1;
    g.ModulAusgang = rec.U8At(at + 1);
    g.Zeit = rec.U16At(timeAt) / static_cast<std::uint32_t>(scale);
}

/// A port group of a security function's record: the line's port group `Port`, its slot and
/// output at `At`, its time in tenths of a second at `TimeAt`, and the role its port takes.
struct TSecGroup {
    std::uint8_t Port, At, TimeAt, Role;
};

/// The record of a security function that keeps one record of fixed layout: its size, where it
/// holds the areas the function acts on (-1: none), its port groups and the catalogue's block
/// of its plain fields. Functions 3 and 5 chain their groups and are built apart.
struct TSecLayout {
    int Fkt;
    std::uint8_t Size;
    int AreasAt;
    std::uint8_t Block;
    int Groups;
    TSecGroup Group[3];
};

// Writer and reader both walk this table, so an entry describes both directions. For function 4
// the areas lie at 0, and its first group puts SecPort[1] at bytes 4 and 5 with the time at 8 and
// role 2. A new row must stay within the 36-byte buffer of WriteLineRecord.
constexpr TSecLayout kSecLayouts[] = {
    {1, 20, -1, line::Release, 1, {{0, 0, 4, 3}}},
    {2, 20, 8, line::None, 2, {{0, 0, 4, 7}, {2, 12, 16, 8}}},
    {4, 36, 0, line::None, 3, {{1, 4, 8, 2}, {0, 12, 16, 1}, {2, 20, 24, 8}}},
    {7, 8, -1, line::Sabotage, 0, {}},
    {11, 12, -1, line::VpnStatus, 0, {}},
};

// A null result covers functions 3 and 5 as well as those with no record, so callers have to test
// for the chained pair separately.
const TSecLayout* SecLayout(std::uint32_t fkt) {
    for (const TSecLayout& l : kSecLayouts)
        if (static_cast<std::uint32_t>(l.Fkt) == fkt) return &l;
    return nullptr;
}

} // namespace

// Returns the offset of a new announcement entry, or 0 when voice is off or both names are empty.
// Only byte 0 is filled, with the index found for `name` after conversion to UTF-8; the other 19
// bytes stay zero.
std::uint16_t Dyna_Speicher_Fkt::AppendAnsageEntry(const std::string& name, const std::string& name2) {
    if (!Doc.CfgKunde.UseVoice || (name.empty() && name2.empty())) return 0;
    std::uint8_t eBytes[kAnsageEntrySize] = {};
    bytes::TByteWriter e(eBytes);
    e.Put8At(0, static_cast<std::uint8_t>(Gf.FindAnsageIndex(rtl::Cp1252ToUtf8(name))));
    return static_cast<std::uint16_t>(AppendBlock(e));
}

// Builds the image of one line from the inside out: texts first, then the function and routing
// records that hold their offsets, and the head with the offsets of those records last. The result
// is the head's offset as decimal text, or "0" for no record. Kind 2 selects a virtual line, any
// other kind a module line.
std::string Dyna_Speicher_Fkt::WriteLineRecord(int index, int kind) {
    const bool virt = kind == 2;
    if (index < 0 || index >= (virt ? 32 : 256)) return "0";
    TCfgData& d = Doc.CfgData;
    const TCfgKunde& kd = Doc.CfgKunde;
    const TCfgLinie& li = d.Linie[index];
    const bool optVirt = kd.OptBereich != 0;
    const bool sia = Dyna_Speicher_Fkt::TwoLetterCodes();
    const bool twoForm = d.Geraet.TextMode == 1;

    std::uint8_t headBytes[kLineHeadSize] = {};
    bytes::TByteWriter head(headBytes);
    if (virt) {
        const TCfgVirtLinie& vl = d.VirtLinie[index];
        head.Put16At(0, AppendString(FieldText(vl.Txt, sizeof vl.Txt)));
        head.Put8At(2, optVirt ? static_cast<std::uint8_t>(vl.Bereich & 15) : 0);
    } else {
        head.Put16At(4, AppendString(FieldText(li.Txt, sizeof li.Txt)));
        head.Put8At(0, static_cast<std::uint8_t>(index));
        // 255 stands for no virtual line and the number is stored from zero: VirtLiNr 4 is written
        // as 3, and ReadLineRecord adds the 1 back.
        head.Put8At(1, li.VirtLiNr == 0 ? 255 : static_cast<std::uint8_t>(li.VirtLiNr - 1));
        // RTyp takes the low nibble and Bereich the high one, the latter only with the area option
        // on. RTyp 5 in Bereich 3 gives 0x35.
        std::uint8_t b6 = li.RTyp < 20 ? static_cast<std::uint8_t>(li.RTyp & 15) : 0;
        if (optVirt) b6 |= static_cast<std::uint8_t>((li.Bereich & 15) << 4);
        head.Put8At(6, b6);
        std::uint8_t b7 = (li.Abschaltbar ? 1 : 0) | (li.ScharfFreigabe ? 2 : 0) | (li.Negiert ? 4 : 0) |
                          (li.Sirene ? 8 : 0);
        // For these two module types bit 4 tells that at least one destination has Typ 1 or 5.
        // Slots count destinations from 1, so slot value 3 looks at ZielNsl[2]; values outside 1
        // to 8 are passed over to stay within the eight entries checked.
        if (li.ModulArt == 5 || li.ModulArt == 14) {
            const TCfgLinieNsl& n = d.LinieNsl[index];
            for (int k = 0; k < 12; ++k) {
                const std::uint32_t z = n.Ziel[k];
                if (z >= 1 && z <= 8) {
                    const std::uint32_t prot = d.ZielNsl[z - 1].Typ;
                    if (prot == 1 || prot == 5) b7 |= 16;
                }
            }
        }
        head.Put8At(7, b7);
        WriteImageBlock(TAreaId::Linie, line::Head, li, head);
        const std::uint32_t fkt = li.LiFkt;
        std::uint16_t areaMask = 0;
        for (int k = 0; k < 16; ++k)
            if (li.SecBereich[k] == 1) areaMask = static_cast<std::uint16_t>(areaMask | (1u << k));
        std::uint32_t secOfs = 0;
        if (const TSecLayout* l = SecLayout(fkt)) {
            // The buffer fits the largest layout, 36 bytes, while the writer is limited to the
            // size of this one, so that AppendBlock receives a record of exactly the length the
            // reader asks for.
            std::uint8_t rBytes[36] = {};
            bytes::TByteWriter r(rBytes, l->Size);
            for (int g = 0; g < l->Groups; ++g)
                PutPortGroup(r, l->Group[g].At, l->Group[g].TimeAt, li.SecPort[l->Group[g].Port], 10);
            if (l->AreasAt >= 0) r.Put16At(static_cast<std::size_t>(l->AreasAt), areaMask);
            // Byte 2 lies directly behind the area mask. Bit 0 is worked out afresh on each write
            // and is not read back; bit 1 carries Flag both ways.
            if (fkt == 4)
                r.Put8At(2, static_cast<std::uint8_t>(
                                (Gf.HasLinieRef9(static_cast<int>(li.Bereich)) ? 1 : 0) | (li.Flag ? 2 : 0)));
            if (l->Block != line::None) WriteImageBlock(TAreaId::Linie, l->Block, li, r);
            secOfs = AppendBlock(r);
        } else if (fkt == 3 || fkt == 5) {
            // Zeit becomes tenths of a second: function 5 counts it in minutes, so 3 gives 1800,
            // and function 3 in seconds, so 3 gives 30.
            const int scale = fkt == 5 ? 600 : 10;
            // The chain is built back to front, because each record stores the offset of the next
            // one at byte 6. Offset 0 ends the chain.
            std::uint32_t folgeOfs = 0, freigOfs = 0;
            if (li.SecPort[2].Belegt) {
                std::uint8_t rBytes[8] = {};
                bytes::TByteWriter r(rBytes);
                PutPortGroup(r, 0, 4, li.SecPort[2], scale);
                folgeOfs = AppendBlock(r);
            }
            if (li.SecPort[1].Belegt) {
                std::uint8_t rBytes[8] = {};
                bytes::TByteWriter r(rBytes);
                PutPortGroup(r, 0, 4, li.SecPort[1], scale);
                r.Put16At(6, folgeOfs);
                freigOfs = AppendBlock(r);
            }
            std::uint8_t rBytes[16] = {};
            bytes::TByteWriter r(rBytes);
            PutPortGroup(r, 0, 4, li.SecPort[0], scale);
            r.Put16At(6, freigOfs);
            if (fkt == 5) r.Put8At(8, li.DisKamera ? 1 : 0);
            secOfs = AppendBlock(r);
        } // functions 6, 8, 9, 10 and 12 have no record of their own
        head.Put16At(10, secOfs);
    }

    // The four routing records of the line (or of the virtual line's routing index).
    std::uint32_t routing[4] = {};
    const TCfgLinieNsl& n = d.LinieNsl[index];
    // EspaFreigabe alone is enough for this record, since the flag travels in its byte 2 and would
    // be lost for a line without destinations.
    if (kd.UseNsl && (AnySlot(n, 12) || li.EspaFreigabe)) {
        std::uint8_t rBytes[kRoutingSize] = {};
        bytes::TByteWriter r(rBytes);
        r.Put8At(0, sia ? 0 : static_cast<std::uint8_t>(n.Code));
        // Bits 0 and 1 tell which of the two codes exist; without SIA both are set. Bits 2 and 5
        // are set in any case. A non-SIA line with only NslOne added gives 3 | 4 | 8 | 32 = 0x2F.
        std::uint8_t b1 =
            sia ? static_cast<std::uint8_t>((n.SiaCode != 0 ? 1 : 0) | (n.SiaCodeRuhe != 0 ? 2 : 0)) : 3;
        b1 |= 4;
        if (n.NslOne) b1 |= 8;
        if (n.Nak || kd.OptNakPort == 0) b1 |= 16;
        b1 |= 32;
        if (n.AlertInd) b1 |= 64;
        if (kd.OptFlags & kCfgOptPrimAlter) b1 |= 128;
        r.Put8At(1, b1);
        // Two of these bits are not the line's own: they repeat a customer option and the state of
        // the NSL destinations in each line's record. Only bit 2 belongs to the line.
        r.Put8At(2, static_cast<std::uint8_t>(((kd.OptFlags & kCfgOptPrimFirst) ? 1 : 0) |
                                              (AnyZielNslFlag() ? 2 : 0) | (li.EspaFreigabe ? 4 : 0)));
        WriteImageBlock(TAreaId::LinieNsl, nsl::Routing, n, r);
        WriteImageBlock(TAreaId::Linie, line::NslRouting, li, r);
        // The slots fill bytes 8 to 19, which leaves byte 20 as the first one free for the mapped
        // code character below.
        PutSlots(r, 8, n, 8);
        if (sia) {
            WriteImageBlock(TAreaId::LinieNsl, nsl::SiaRouting, n, r);
        } else {
            r.Put8At(20, MapCodeChar(static_cast<int>(n.Code)));
        }
        routing[0] = AppendBlock(r);
    }
    const TCfgLinieSms& s = d.LinieSms[index];
    if (kd.UseSms && AnySlot(s, 12)) {
        const std::string text = FieldText(s.Txt, sizeof s.Txt);
        // The text is appended before the record because its offset goes into the record. With
        // TextMode 1 it goes through AppendGsmText, and ReadLineRecord then has to step over the
        // converted form to reach the typed one.
        const std::uint32_t textOfs = twoForm ? AppendGsmText(text) : AppendString(text);
        std::uint8_t rBytes[kRoutingSize] = {};
        bytes::TByteWriter r(rBytes);
        r.Put8At(0, static_cast<std::uint8_t>(TriggerBits(s.Ausl) | 4 | (s.One ? 8 : 0) | 16));
        r.Put16At(4, textOfs);
        PutSlots(r, 8, s, 8);
        routing[1] = AppendBlock(r);
    }
    const TCfgLinieVoice& v = d.LinieVoice[index];
    if (kd.UseVoice && AnySlot(v, 12)) {
        const std::uint16_t ans = AppendAnsageEntry(FieldText(v.Ansage, sizeof v.Ansage), "");
        std::uint8_t rBytes[kRoutingSize] = {};
        bytes::TByteWriter r(rBytes);
        r.Put8At(0, static_cast<std::uint8_t>(TriggerBits(v.Ausl) | 4 | (v.QuittMaske != 0 ? 8 : 0) |
                                              (v.Nak ? 16 : 0) | 32));
        r.Put16At(4, ans);
        WriteImageBlock(TAreaId::LinieVoice, voice::Routing, v, r);
        PutSlots(r, 8, v, 12);
        routing[2] = AppendBlock(r);
    }
    const TCfgLinieEMail& m = d.LinieEMail[index];
    if (kd.UseEMail && AnySlot(m, 12)) {
        const std::string text = FieldText(m.Text, sizeof m.Text);
        const std::uint32_t textOfs = twoForm ? AppendGsmText(text) : AppendString(text);
        std::uint8_t rBytes[kRoutingSize] = {};
        bytes::TByteWriter r(rBytes);
        // Bits 2, 3 and 5 are constant here; only the trigger in bits 0 and 1 and Nak in bit 4
        // vary from line to line.
        r.Put8At(0, static_cast<std::uint8_t>(TriggerBits(m.Ausl) | 4 | 8 | (m.Nak ? 16 : 0) | 32));
        r.Put16At(4, textOfs);
        PutSlots(r, 8, m, 8);
        routing[3] = AppendBlock(r);
    }

    // "0" becomes a zero word in the virtual-line table, which ParseVirtLinien skips as an unused
    // entry.
    if (!lines::LineKept(d, kd, index, virt)) return "0";
    const int at = virt ? 12 : 20;
    // The four offsets keep a fixed order of NSL, SMS, voice and e-mail, starting at 12 in a
    // virtual head and at 20 in a module head. A channel without a record leaves 0.
    for (int c = 0; c < 4; ++c)
        head.Put16At(at + 2 * c, routing[c]);
    return std::to_string(AppendBlock(headBytes, virt ? kVirtHeadSize : kLineHeadSize));
}

std::uint16_t Dyna_Speicher_Fkt::BuildVirtLinien() {
    std::uint8_t tableBytes[kVirtTableSize] = {};
    bytes::TByteWriter table(tableBytes);
    for (int i = 0; i < 32; ++i) {
        if (!Doc.CfgData.VirtLinie[i].InUse) continue;
        table.Put16At(2 * i, static_cast<std::uint32_t>(std::stoul(WriteLineRecord(i, 2))));
    }
    return static_cast<std::uint16_t>(AppendBlock(table));
}

// Offset 0 means the image has no table and counts as success. Otherwise one unreadable line fails
// the whole call, while lines read before it stay in the document.
bool Dyna_Speicher_Fkt::ParseVirtLinien(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor t = DynAt(offset, kVirtTableSize);
    if (!t) return false;
    const std::uint32_t textWord = TextBase();
    if (textWord > ReadDyn.Size()) return false;
    for (int i = 0; i < 32; ++i) {
        const std::uint16_t o = t.U16At(2 * i);
        if (o == 0) continue;
        const bytes::TByteCursor head = DynAt(o, kVirtHeadSize);
        if (!head || ReadLineRecord(head, textWord, 2, i) < 0) return false;
        // Set only after the record was read completely; a zero entry leaves InUse as it was.
        Doc.CfgData.VirtLinie[i].InUse = 1;
    }
    return true;
}

// Smallest head that ReadLineRecord accepts for the kind; a shorter cursor is refused there.
std::uint32_t Dyna_Speicher_Fkt::LineHeadSize(int kind) {
    return kind == 2 ? kVirtHeadSize : kLineHeadSize;
}

// Reads one line back into the document and returns its index, or -1 on failure. The checks at the
// top run before anything is stored, but a failure further down leaves the fields read so far in
// place. For kind 2 the index comes from the caller, otherwise from byte 0 of the head.
int Dyna_Speicher_Fkt::ReadLineRecord(const bytes::TByteCursor& head, std::uint32_t textBase, int kind,
                                      int index) {
    const bool virt = kind == 2;
    if (!ReadDyn || head.Size() < LineHeadSize(kind) || textBase > ReadDyn.Size()) return -1;
    if (virt && (index < 0 || index >= 32)) return -1;

    TCfgData& d = Doc.CfgData;
    const bool twoForm = d.Geraet.TextMode == 1;
    const int n = virt ? index : head.U8At(0);
    TCfgLinie& li = d.Linie[n];

    // A text of the file: offset 0 means none; one outside the bytes held refuses the record.
    auto text = [&](char* dst, std::size_t size, std::uint16_t o, bool routingText) {
        if (o == 0) {
            // A routing text in two forms with offset 0 leaves the destination as it is; in the
            // other cases a zero offset empties it.
            if (!(routingText && twoForm)) dst[0] = 0;
            return true;
        }
        std::uint32_t at = o;
        if (routingText && twoForm) {
            // Step over the converted form to the text as typed.
            const std::size_t behind = BehindText(textBase + o);
            if (behind == bytes::TByteCursor::npos) return false;
            // BehindText works on positions from the start of the data, FetchText on offsets from
            // textBase, so the base comes off again. With textBase 1000 and offset 40, an end at
            // 1052 gives 52.
            at = static_cast<std::uint32_t>(behind - textBase);
        }
        return FetchText(dst, size, textBase, at);
    };

    std::uint16_t routing[4];
    if (virt) {
        TCfgVirtLinie& vl = d.VirtLinie[index];
        vl.Bereich = head.U8At(2) & 15;
        if (!text(vl.Txt, sizeof vl.Txt, head.U16At(0), false)) return -1;
        for (int c = 0; c < 4; ++c)
            routing[c] = head.U16At(12 + 2 * c);
    } else {
        li.Abschaltbar = head.U8At(7) & 1;
        li.ScharfFreigabe = (head.U8At(7) >> 1) & 1;
        li.Negiert = (head.U8At(7) >> 2) & 1;
        li.Sirene = (head.U8At(7) >> 3) & 1;
        li.RTyp = head.U8At(6) & 15;
        li.Bereich = head.U8At(6) >> 4;
        li.LiNr = head.U8At(0);
        li.VirtLiNr = head.U8At(1) == 255 ? 0 : head.U8At(1) + 1u;
        // The line text fills its field without a terminating zero at 60 characters.
        char txt[sizeof li.Txt + 1] = {};
        if (!text(txt, sizeof txt, head.U16At(4), false)) return -1;
        std::memcpy(li.Txt, txt, sizeof li.Txt);
        ReadImageBlock(TAreaId::Linie, line::Head, head.SubAt(0, kLineHeadSize), li);
        const std::uint32_t fkt = li.LiFkt;
        const std::uint16_t secOfs = head.U16At(10);
        // Port groups read, for marking their ports: SecPort index and role.
        int roles[3] = {0, 0, 0};
        // Keeps the marking of ports below to groups this record really delivered; a SecPort entry
        // left over from earlier data must not claim a port.
        bool read[3] = {false, false, false};
        // Bit k stands for SecBereich[k], so a mask of 0x0005 sets entries 0 and 2. Clear bits
        // change nothing.
        auto areas = [&](std::uint16_t mask) {
            for (int k = 0; k < 16; ++k)
                if (mask & (1u << k)) li.SecBereich[k] = 1;
        };
        const TSecLayout* l = secOfs != 0 ? SecLayout(fkt) : nullptr;
        if (l != nullptr) {
            const bytes::TByteCursor r = DynAt(secOfs, l->Size);
            if (!r) return -1;
            for (int g = 0; g < l->Groups; ++g) {
                const TSecGroup& grp = l->Group[g];
                GetPortGroup(r, grp.At, grp.TimeAt, li.SecPort[grp.Port], 10);
                read[grp.Port] = true;
                roles[grp.Port] = grp.Role;
            }
            if (l->AreasAt >= 0) areas(r.U16At(static_cast<std::size_t>(l->AreasAt)));
            if (fkt == 4) li.Flag = (r.U8At(2) >> 1) & 1;
            if (l->Block != line::None) ReadImageBlock(TAreaId::Linie, l->Block, r, li);
        } else if (secOfs != 0 && (fkt == 3 || fkt == 5)) {
            const int scale = fkt == 5 ? 600 : 10;
            const int role = fkt == 5 ? 5 : 4;
            const bytes::TByteCursor r = DynAt(secOfs, 16);
            if (!r) return -1;
            GetPortGroup(r, 0, 4, li.SecPort[0], scale);
            read[0] = true;
            if (fkt == 5) li.DisKamera = r.U8At(8) & 1;
            // Follows the chain the writer built: SecPort[2] is reached only through the record of
            // SecPort[1], and an offset of 0 ends the walk without an error.
            const std::uint16_t freigOfs = r.U16At(6);
            if (freigOfs != 0) {
                const bytes::TByteCursor f = DynAt(freigOfs, 8);
                if (!f) return -1;
                GetPortGroup(f, 0, 4, li.SecPort[1], scale);
                read[1] = true;
                const std::uint16_t folgeOfs = f.U16At(6);
                if (folgeOfs != 0) {
                    const bytes::TByteCursor g = DynAt(folgeOfs, 8);
                    if (!g) return -1;
                    GetPortGroup(g, 0, 4, li.SecPort[2], scale);
                    read[2] = true;
                }
            }
            // All three get the role, even if the chain ended early; read[] keeps the missing ones
            // out of the marking.
            roles[0] = roles[1] = roles[2] = role;
        }
        for (int g = 0; g < 3; ++g) {
            if (!read[g] || !li.SecPort[g].Belegt) continue;
            // A port's index is the base of its module slot plus the output number. The output
            // comes from the image as a full byte, so the sum has to be checked before it is used
            // on the port array.
            const std::uint32_t p = ModulPortBasis[li.SecPort[g].ModulSlot & 15] + li.SecPort[g].ModulAusgang;
            if (p < kPortCount) {
                TCfgPort& port = d.Port[p];
                port.Belegt = 1;
                port.LiFkt = fkt;
                port.LiRolle = static_cast<std::uint32_t>(roles[g]);
            }
        }
        // Kind 1 stops after the head and the function record, so the line's routing settings stay
        // as they are in the document.
        if (kind == 1) return n;
        for (int c = 0; c < 4; ++c)
            routing[c] = head.U16At(20 + 2 * c);
    }

    if (routing[0] != 0) {
        const bytes::TByteCursor r = DynAt(routing[0], kRoutingSize);
        if (!r) return -1;
        TCfgLinieNsl& ns = d.LinieNsl[n];
        // The image has one code byte, so both codes receive it before the catalogue blocks are
        // read.
        ns.Code = r.U8At(0);
        ns.CodeRuhe = r.U8At(0);
        ReadImageBlock(TAreaId::LinieNsl, nsl::SiaRouting, r, ns);
        ReadImageBlock(TAreaId::LinieNsl, nsl::Routing, r, ns);
        ns.Aktiv = (r.U8At(1) >> 2) & 1;
        ns.NslOne = (r.U8At(1) >> 3) & 1;
        ns.Nak = (r.U8At(1) >> 4) & 1;
        ns.AlertInd = (r.U8At(1) >> 6) & 1;
        ReadImageBlock(TAreaId::Linie, line::NslRouting, r, li);
        li.EspaFreigabe = (r.U8At(2) >> 2) & 1;
        // The bit speaks for all NSL destinations at once. It can only switch their flag on here;
        // a line without the bit does not clear what another line set.
        if (r.U8At(2) & 2) SetAllZielNslFlag(true);
        GetSlots(ns, r, 8);
    }
    if (routing[1] != 0) {
        const bytes::TByteCursor r = DynAt(routing[1], kRoutingSize);
        if (!r) return -1;
        TCfgLinieSms& s = d.LinieSms[n];
        s.Ausl = TriggerFromBits(s.Ausl, r.U8At(0));
        s.Aktiv = (r.U8At(0) >> 2) & 1;
        s.One = (r.U8At(0) >> 3) & 1;
        GetSlots(s, r, 8);
        if (!text(s.Txt, sizeof s.Txt, r.U16At(4), true)) return -1;
    }
    if (routing[2] != 0) {
        const bytes::TByteCursor r = DynAt(routing[2], kRoutingSize);
        if (!r) return -1;
        TCfgLinieVoice& v = d.LinieVoice[n];
        v.Ausl = TriggerFromBits(v.Ausl, r.U8At(0));
        v.Aktiv = (r.U8At(0) >> 2) & 1;
        v.One = (r.U8At(0) >> 3) & 1;
        v.Nak = (r.U8At(0) >> 4) & 1;
        ReadImageBlock(TAreaId::LinieVoice, voice::Routing, r, v);
        GetSlots(v, r, 8);
        const std::uint16_t ans = r.U16At(4);
        // Offset 0 means no announcement. Any other offset must leave at least the index byte
        // within the data before FetchAnsageName uses it.
        if (ans != 0 && !DynFits(ans, 1)) return -1;
        FetchAnsageName(v.Ansage, 0, ans);
    }
    if (routing[3] != 0) {
        const bytes::TByteCursor r = DynAt(routing[3], kRoutingSize);
        if (!r) return -1;
        TCfgLinieEMail& m = d.LinieEMail[n];
        m.Ausl = TriggerFromBits(m.Ausl, r.U8At(0));
        m.ImageBit2 = (r.U8At(0) >> 2) & 1;
        m.Alle = (r.U8At(0) >> 3) & 1;
        m.Nak = (r.U8At(0) >> 4) & 1;
        GetSlots(m, r, 8);
        // The text comes last, so a bad text offset returns -1 after the trigger, flags and slots
        // of this channel have already been replaced.
        if (!text(m.Text, sizeof m.Text, r.U16At(4), true)) return -1;
    }
    return n;
}
