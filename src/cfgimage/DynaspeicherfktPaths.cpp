// The ISDN, PSTN, X.31, GSM, UMTS and GPRS path blocks and the remote-access rows they carry.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/FernzugangGsm.h"
#include "core/fields/FernzugangIsdn.h"
#include "core/fields/FernzugangPstn.h"
#include "core/fields/WegGSM.h"
#include "core/fields/WegISDN.h"
#include "core/fields/WegPSTN.h"

#include <algorithm>
#include <cstring>

using namespace image_bytes;

namespace {

// The plain fields of the paths lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

constexpr std::size_t kPathSlotTable = 1524; // 16 u16 remote-access text slots in the common block
// A slot record holds only the offset of its text, at byte 2; the other bytes are written as zero.
constexpr std::size_t kSlotRecord = 24;
constexpr int kWegIsdn = 1;

/// Where the row flag Gma lives: beside function 8 and beside the functions 3 to 13.
struct GmaPlaces {
    bool f8;
    bool f3to13;
};

// The second test covers the functions 3, 4, 5, 6 and 13 only, not those between 6 and 13.
// Builders and parsers both ask here, so the interface functions must be the same on reading as on
// writing for Gma to be found.
GmaPlaces GmaTests(const Dyna_Speicher_Fkt& img) {
    return {img.Gf.HasSchnittstFunction(8),
            img.Gf.HasSchnittstFunction(3) || img.Gf.HasSchnittstFunction(4) ||
                img.Gf.HasSchnittstFunction(5) || img.Gf.HasSchnittstFunction(6) ||
                img.Gf.HasSchnittstFunction(13)};
}

/// The PSTN and GSM rows share one flag byte (bit 0 Nsl to bit 7 Port).
template <class Row> std::uint8_t RowFlags(const Row& r, const GmaPlaces& g) {
    // With Nsl, RRuf and Port set the byte is 0x01 | 0x10 | 0x80 = 0x91. Gma has two places, bit 3
    // and bit 6, and goes into both when both tests hold.
    std::uint8_t b = Flag(r.Nsl, 0) | Flag(r.Dtmf, 1) | Flag(r.Qev, 2) | Flag(r.RRuf, 4) | Flag(r.Serial, 5) |
                     Flag(r.Port, 7);
    if (g.f8) b |= Flag(r.Gma, 3);
    if (g.f3to13) b |= Flag(r.Gma, 6);
    return b;
}

// If both places are in use bit 3 decides, which loses nothing because RowFlags writes the same
// value to both. If neither is in use, Gma keeps its document value.
template <class Row> void ReadRowFlags(Row& r, std::uint8_t b, const GmaPlaces& g) {
    r.Nsl = Bit(b, 0);
    r.Dtmf = Bit(b, 1);
    r.Qev = Bit(b, 2);
    r.RRuf = Bit(b, 4);
    r.Serial = Bit(b, 5);
    r.Port = Bit(b, 7);
    if (g.f8)
        r.Gma = Bit(b, 3);
    else if (g.f3to13)
        r.Gma = Bit(b, 6);
}

} // namespace

// ---- Shared helpers of the block readers ------------------------------------------------------

std::uint16_t Dyna_Speicher_Fkt::AppendField(const char* field, std::size_t cap) {
    // The length is limited to the field, so a text that fills it completely needs no terminator.
    // The result is the offset FetchField later takes.
    return static_cast<std::uint16_t>(AppendString(std::string(field, strnlen(field, cap))));
}

// Offset 0 is a success that leaves the destination unchanged, so a caller wanting an empty text
// must clear it first. Other offsets count from one of two base words in the header: base 2 takes
// the second, any other value the first.
bool Dyna_Speicher_Fkt::FetchField(int base, std::uint16_t offset, char* dst, std::size_t cap) const {
    if (offset == 0) return true;
    if (!ReadDyn) return false;
    const std::size_t word = ReadDynHeader[base == 2 ? 1 : 0];
    const std::size_t pos = word + offset;
    // The text must end inside the data held; without a zero byte the read fails instead of
    // running on.
    const std::size_t end = ReadDyn.ZeroAt(pos);
    if (end == bytes::TByteCursor::npos) return false;
    // A text that is too long is cut, not refused: with a cap of 21, 30 characters become 20 and a
    // terminator. The cap must be at least 1, or the subtraction would wrap.
    const std::size_t n = std::min(end - pos, cap - 1);
    ReadDyn.CopyAt(pos, dst, n);
    dst[n] = '\0';
    return true;
}

// The image stores an announcement as a one-byte number, with 0 for the empty name; AnsageNameOf
// turns the number back into a name.
std::uint8_t Dyna_Speicher_Fkt::AnsageNumber(const char* name, std::size_t cap) const {
    if (name[0] == '\0') return 0;
    return static_cast<std::uint8_t>(Gf.FindAnsageIndex(std::string(name, strnlen(name, cap))));
}

void Dyna_Speicher_Fkt::AnsageNameOf(std::uint8_t k, char* dst, std::size_t cap) const {
    dst[0] = '\0';
    // Entry 0 is never filled from a file's name table: number 0 reads as the empty name.
    const auto& table = Doc.LegacyAnsageNames;
    const std::size_t n = std::min(strnlen(table.Entry[k], sizeof table.Entry[k]), cap - 1);
    std::memcpy(dst, table.Entry[k], n);
    dst[n] = '\0';
}

// The path from a row to its text has three steps: the row's slot number, the common-block entry,
// and this record, which points to the text. The text is appended first because the record needs
// its offset.
std::uint16_t Dyna_Speicher_Fkt::AppendSlotText(const char* text) {
    std::uint8_t recBytes[kSlotRecord] = {};
    bytes::TByteWriter rec(recBytes);
    rec.Put16At(2, AppendString(text));
    return static_cast<std::uint16_t>(AppendBlock(rec));
}

// The destination is emptied before anything can fail, so a missing record gives an empty text
// rather than the old one.
bool Dyna_Speicher_Fkt::FetchSlotText(std::uint16_t recordOffset, char* dst, std::size_t cap) const {
    dst[0] = '\0';
    if (recordOffset == 0) return true;
    const bytes::TByteCursor rec = DynRecord(recordOffset, kSlotRecord);
    return rec && FetchField(1, rec.U16At(2), dst, cap);
}

// Slot 255 means the row has no destination; that succeeds and leaves the buffer alone. Slots from
// 16 up lie outside the table and fail. Slot 3 is read at 1524 + 2 * 3 = 1530.
bool Dyna_Speicher_Fkt::FetchRowSlot(std::uint8_t slot, char* dst, std::size_t cap) const {
    if (slot == 255) return true;
    if (slot >= 16 || !ReadCommon) return false;
    return FetchSlotText(ReadCommon.U16At(kPathSlotTable + 2 * slot), dst, cap);
}

namespace {

/// Puts a row's remote destination into a common-block slot; returns the row's slot byte.
template <class Append>
std::uint8_t StoreRowSlot(const Dyna_Speicher_Fkt& img, std::uint8_t (&common)[2056], int slot,
                          const char* rziel, Append append) {
    // Without the option nothing is appended and the table entry isn't touched; the row just gets
    // 255, which the parsers take as no destination.
    if (img.Doc.CfgKunde.OptRRuf == 0) return 255;
    const std::uint16_t rec = append(rziel);
    // The caller keeps the slot below 16, since the table ends at byte 1524 + 32 = 1556 and
    // nothing is checked here.
    bytes::TByteWriter(common).Put16At(kPathSlotTable + 2 * slot, rec);
    return rec != 0 ? static_cast<std::uint8_t>(slot) : 255;
}

} // namespace

// ---- ISDN -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildIsdnBlock() {
    // Fills the fixed IsdnBlock in place. Only the texts go to the dynamic area, with their
    // offsets kept in the block, and the remote destinations also need entries in the common
    // block.
    auto& w = Doc.CfgData.WegISDN;
    bytes::TByteWriter b(IsdnBlock);
    b.Put16At(0, AppendField(w.WegNr, sizeof w.WegNr));
    b.Put16At(2, AppendField(w.SMSServAbs, sizeof w.SMSServAbs));
    b.Put16At(20, AppendField(w.Amtshol, sizeof w.Amtshol));
    for (int i = 0; i < 3; ++i)
        b.Put16At(22 + 2 * i, AppendField(w.Freischalt[i], sizeof w.Freischalt[i]));
    b.Put8At(32, static_cast<std::uint8_t>(w.Protokoll & 7U));
    if (Ctx.SoAktiv != 0) WriteImageBlock(TAreaId::WegISDN, fields::WegISDN::image::SpecialVariant, w, b);
    const GmaPlaces g = GmaTests(*this);
    const int slotBase = PathSlotBase(kWegIsdn);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        // Eight rows of 28 bytes start at byte 52; the last begins at 248 and ends before 276.
        bytes::TByteWriter p = b.SubAt(52 + 28 * n, 28);
        p.Put16At(0, AppendField(r.Msn, sizeof r.Msn));
        p.Put16At(2, AppendField(r.Nr, sizeof r.Nr));
        WriteImageBlock(TAreaId::FernzugangIsdn, fields::FernzugangIsdn::image::Row, r, p);
        // Stands after the row's catalogue fields so that the announcement number is what remains
        // in byte 6. In other modes the byte keeps what those fields left there.
        if (r.Mode == 2) p.Put8At(6, AnsageNumber(r.Ansage, sizeof r.Ansage));
        // Bit 0 is set in every row and isn't evaluated on reading. A row with Qev and Serial
        // gives 1 | 2 | 0x20 = 0x23.
        p.Put8At(8, static_cast<std::uint8_t>(1 | Flag(r.Qev, 1) | Flag(r.Dtmf, 2) | Flag(r.Nsl, 3) |
                                              Flag(r.Serial, 5) | Flag(r.RRuf, 6) | Flag(r.Ppp, 7)));
        if (g.f8) p.Or8At(8, Flag(r.Gma, 4));
        // Byte 9 is set before Gma is added to it; the other way round the flag would be lost.
        p.Put8At(9, Flag(r.Port, 1));
        if (g.f3to13) p.Or8At(9, Flag(r.Gma, 0));
        // One byte longer than the field, so the copy stays terminated even when the field is
        // full.
        char rziel[sizeof r.RZiel + 1] = {};
        std::memcpy(rziel, r.RZiel, sizeof r.RZiel);
        p.Put8At(5, StoreRowSlot(*this, Common, slotBase + n, rziel,
                                 [this](const char* t) { return AppendSlotText(t); }));
        if (r.Nsl == 0) WriteImageBlock(TAreaId::FernzugangIsdn, fields::FernzugangIsdn::image::RowPpp, r, p);
    }
}

// Works through the block in the builder's layout and returns false at the first text or slot that
// can't be read, leaving the earlier fields already changed.
bool Dyna_Speicher_Fkt::ParseIsdnBlock(const bytes::TByteCursor& block) {
    const bytes::TByteCursor& b = block;
    auto& w = Doc.CfgData.WegISDN;
    bool ok = FetchField(1, b.U16At(0), w.WegNr, sizeof w.WegNr) &&
              FetchField(1, b.U16At(2), w.SMSServAbs, sizeof w.SMSServAbs) &&
              FetchField(1, b.U16At(20), w.Amtshol, sizeof w.Amtshol);
    for (int i = 0; i < 3 && ok; ++i)
        ok = FetchField(1, b.U16At(22 + 2 * i), w.Freischalt[i], 21);
    if (!ok) return false;
    w.Protokoll = b.U8At(32) & 7U;
    if (Ctx.SoAktiv != 0) ReadImageBlock(TAreaId::WegISDN, fields::WegISDN::image::SpecialVariant, b, w);
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const bytes::TByteCursor p = b.SubAt(52 + 28 * n, 28);
        if (!FetchField(1, p.U16At(0), r.Msn, sizeof r.Msn) || !FetchField(1, p.U16At(2), r.Nr, sizeof r.Nr))
            return false;
        ReadImageBlock(TAreaId::FernzugangIsdn, fields::FernzugangIsdn::image::Row, p, r);
        // Mode is tested after the row's catalogue fields have been read, and only in mode 2 is
        // byte 6 an announcement number.
        if (r.Mode == 2) AnsageNameOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        r.Qev = Bit(p.U8At(8), 1);
        r.Dtmf = Bit(p.U8At(8), 2);
        r.Nsl = Bit(p.U8At(8), 3);
        r.Serial = Bit(p.U8At(8), 5);
        r.RRuf = Bit(p.U8At(8), 6);
        r.Ppp = Bit(p.U8At(8), 7);
        r.Port = Bit(p.U8At(9), 1);
        // Bit 4 of byte 8 wins when both places are in use. With neither in use Gma isn't changed.
        if (g.f8)
            r.Gma = Bit(p.U8At(8), 4);
        else if (g.f3to13)
            r.Gma = Bit(p.U8At(9), 0);
        char rziel[sizeof r.RZiel] = {};
        // Slot 255 keeps the destination already in the document. Otherwise the zeroed buffer
        // replaces the whole field, so nothing of a longer old text remains.
        if (p.U8At(5) != 255) {
            if (!FetchRowSlot(p.U8At(5), rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
        // Nsl has to be decoded before this test, since the PPP fields are present only in rows
        // where it is 0.
        if (r.Nsl == 0) ReadImageBlock(TAreaId::FernzugangIsdn, fields::FernzugangIsdn::image::RowPpp, p, r);
    }
    return true;
}

// ---- PSTN -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildPstnBlock() {
    auto& w = Doc.CfgData.WegPSTN;
    bytes::TByteWriter b(PstnBlock);
    b.Put16At(0, AppendField(w.SMSServAbs, sizeof w.SMSServAbs));
    b.Put16At(2, AppendField(w.Amtshol, sizeof w.Amtshol));
    b.Put8At(20, Flag(w.Aktiv, 0));
    const GmaPlaces g = GmaTests(*this);
    // The slot base is asked for with the ISDN path number, so the PSTN rows use the same eight
    // common-block slots as the ISDN rows.
    const int slotBase = PathSlotBase(kWegIsdn);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        // Eight rows of 20 bytes run from byte 40 to byte 199, in front of the ring-pulse values
        // at 217 and 218.
        bytes::TByteWriter p = b.SubAt(40 + 20 * n, 20);
        p.Put16At(0, AppendField(r.Nr, sizeof r.Nr));
        p.Put8At(2, RowFlags(r, g));
        WriteImageBlock(TAreaId::FernzugangPstn, fields::FernzugangPstn::image::Row, r, p);
        if (r.Mode == 2) p.Put8At(6, AnsageNumber(r.Ansage, sizeof r.Ansage));
        char rziel[sizeof r.RZiel + 1] = {};
        std::memcpy(rziel, r.RZiel, sizeof r.RZiel);
        p.Put8At(4, StoreRowSlot(*this, Common, slotBase + n, rziel,
                                 [this](const char* t) { return AppendSlotText(t); }));
    }
    WriteImageBlock(TAreaId::WegPSTN, fields::WegPSTN::image::Line, w, b);
    b.Put8At(217, static_cast<std::uint8_t>(w.RingPulseCnt));
    b.Put16At(218, w.RingPulsePause);
    b.Put8At(256, Flag(w.HTon, 0));
}

// Reads the rows first and the line fields after them. A text or slot that fails ends the reading,
// and the line and ring-pulse values then keep their document values.
bool Dyna_Speicher_Fkt::ParsePstnBlock(const bytes::TByteCursor& block) {
    const bytes::TByteCursor& b = block;
    auto& w = Doc.CfgData.WegPSTN;
    if (!FetchField(1, b.U16At(0), w.SMSServAbs, sizeof w.SMSServAbs) ||
        !FetchField(1, b.U16At(2), w.Amtshol, sizeof w.Amtshol))
        return false;
    w.Aktiv = Bit(b.U8At(20), 0);
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const bytes::TByteCursor p = b.SubAt(40 + 20 * n, 20);
        if (!FetchField(1, p.U16At(0), r.Nr, sizeof r.Nr)) return false;
        ReadRowFlags(r, p.U8At(2), g);
        ReadImageBlock(TAreaId::FernzugangPstn, fields::FernzugangPstn::image::Row, p, r);
        if (r.Mode == 2) AnsageNameOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        char rziel[sizeof r.RZiel] = {};
        if (p.U8At(4) != 255) {
            if (!FetchRowSlot(p.U8At(4), rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
    }
    ReadImageBlock(TAreaId::WegPSTN, fields::WegPSTN::image::Line, b, w);
    // Zero stands for a value that was never set and is replaced by 25 here and by 1000 for the
    // pause below, so a stored 0 can't come back as 0.
    w.RingPulseCnt = b.U8At(217) != 0 ? b.U8At(217) : 25;
    w.RingPulsePause = b.U16At(218) != 0 ? b.U16At(218) : 1000;
    w.HTon = Bit(b.U8At(256), 0);
    return true;
}

// ---- X.31 -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildX31Block() {
    const auto& w = Doc.CfgData.WegX31;
    bytes::TByteWriter b(X31Block);
    // The number is stored one higher in six bits, above the active flag. Tei 5 with Aktiv set
    // gives (6 << 1) | 1 = 13; Tei 63 becomes 64, of which six bits leave 0.
    b.Put8At(0, static_cast<std::uint8_t>(Flag(w.Aktiv, 0) | (((w.Tei + 1) & 63U) << 1)));
    b.Put8At(1, static_cast<std::uint8_t>((w.ChanExt & 15U) << 4));
    b.Put8At(2, static_cast<std::uint8_t>((w.PrtkInt & 15U) | ((w.ChanInt & 15U) << 4)));
    b.Put8At(3, static_cast<std::uint8_t>((w.TeiInt + 1) & 63U));
}

bool Dyna_Speicher_Fkt::ParseX31Block(const bytes::TByteCursor& block) {
    const bytes::TByteCursor& b = block;
    auto& w = Doc.CfgData.WegX31;
    w.Aktiv = Bit(b.U8At(0), 0);
    const std::uint32_t tei = (b.U8At(0) >> 1) & 63U;
    // A stored 0 is therefore read as 63, the one value that wraps when written.
    w.Tei = tei != 0 ? tei - 1 : 63;
    // Channel 0 isn't kept: an empty half byte is read as channel 1, here and for ChanInt below.
    w.ChanExt = (b.U8At(1) >> 4) != 0 ? (b.U8At(1) >> 4) : 1U;
    w.PrtkInt = b.U8At(2) & 15U;
    w.ChanInt = (b.U8At(2) >> 4) != 0 ? (b.U8At(2) >> 4) : 1U;
    // Unlike Tei, a stored 0 isn't mapped to 63 but goes one below zero; adding 1 when the block
    // is written again restores the 0.
    w.TeiInt = (b.U8At(3) & 63U) - 1;
    return true;
}

// ---- GSM, UMTS and GPRS -----------------------------------------------------------------------

namespace {

// Bit 0 is Aktiv, bits 1 to 3 are OpMode and bits 4 to 6 are WayAct. Aktiv 1, OpMode 3 and WayAct
// 2 give 1 | 6 | 0x20 = 0x27, and ReadRadioBits must use the same shifts.
std::uint8_t RadioBits(const TCfgWegGSM& w) {
    return static_cast<std::uint8_t>(Flag(w.Aktiv, 0) | ((w.OpMode & 7U) << 1) | ((w.WayAct & 7U) << 4));
}

/// The opening bytes the GSM, UMTS and GPRS blocks share: the type, the packed radio byte and
/// the operator.
void PutRadioHead(bytes::TByteWriter& b, std::uint8_t first, const TCfgWegGSM& w) {
    b.Put8At(0, first);
    bytes::TByteWriter head = b.SubAt(0, 8);
    WriteImageBlock(TAreaId::WegGSM, fields::WegGSM::image::Radio, w, head);
    // Written last so that the packed byte stands whatever the catalogue fields put into the first
    // eight bytes.
    b.Put8At(2, RadioBits(w));
}

void ReadRadioBits(TCfgWegGSM& w, const bytes::TByteCursor& b) {
    ReadImageBlock(TAreaId::WegGSM, fields::WegGSM::image::Radio, b.SubAt(0, 8), w);
    w.Aktiv = Bit(b.U8At(2), 0);
    w.OpMode = (b.U8At(2) >> 1) & 7U;
    w.WayAct = (b.U8At(2) >> 4) & 7U;
}

} // namespace

void Dyna_Speicher_Fkt::BuildGsmBlock() {
    // The GSM block has its own text places, the PIN at 8, ProvIni at 10 and Amtshol at 16, which
    // differ from those BuildRadioBlock uses for UMTS and GPRS.
    const auto& w = Doc.CfgData.WegGSM;
    bytes::TByteWriter b(GsmBlock);
    PutRadioHead(b, 2, w);
    b.Put16At(8, AppendField(w.Pin, sizeof w.Pin));
    b.Put16At(10, AppendField(w.ProvIni, sizeof w.ProvIni));
    b.Put16At(16, AppendField(w.Amtshol, sizeof w.Amtshol));
    // Building also sets this document flag afresh: it becomes 1 as soon as one row has a mode
    // other than 0 and 3 or has Dtmf set.
    Doc.BoardCheckFlag = 0;
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        bytes::TByteWriter p = b.SubAt(32 + 24 * n, 24);
        p.Put16At(0, AppendField(r.Nr, sizeof r.Nr));
        p.Put8At(2, RowFlags(r, g));
        // GSM rows take no common-block slot, so the slot byte starts as 255 for no destination.
        p.Put8At(4, 255);
        WriteImageBlock(TAreaId::FernzugangGsm, fields::FernzugangGsm::image::Row, r, p);
        if (r.Mode == 2) p.Put8At(6, AnsageNumber(r.Ansage, sizeof r.Ansage));
        if ((r.Mode != 0 && r.Mode != 3) || r.Dtmf != 0) Doc.BoardCheckFlag = 1;
    }
}

// The version decides how much of a row is read. Below 0x312 the row's catalogue fields are left
// out and keep their document values, while the number and the flag byte are read in either case.
bool Dyna_Speicher_Fkt::ParseGsmBlock(const bytes::TByteCursor& block, std::uint16_t version) {
    const bytes::TByteCursor& b = block;
    auto& w = Doc.CfgData.WegGSM;
    ReadRadioBits(w, b);
    if (!FetchField(1, b.U16At(8), w.Pin, sizeof w.Pin) ||
        !FetchField(2, b.U16At(10), w.ProvIni, sizeof w.ProvIni) ||
        !FetchField(1, b.U16At(16), w.Amtshol, sizeof w.Amtshol))
        return false;
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const bytes::TByteCursor p = b.SubAt(32 + 24 * n, 24);
        if (!FetchField(1, p.U16At(0), r.Nr, sizeof r.Nr)) return false;
        ReadRowFlags(r, p.U8At(2), g);
        if (version >= 0x312) ReadImageBlock(TAreaId::FernzugangGsm, fields::FernzugangGsm::image::Row, p, r);
        if (r.Mode == 2) AnsageNameOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
    }
    return true;
}

namespace {

// UMTS and GPRS share this layout and differ only in the source record and the first byte. The APN
// comes first at 8, which moves the PIN to 10 and ProvIni to 12.
void BuildRadioBlock(Dyna_Speicher_Fkt& img, bytes::TByteWriter b, const TCfgWegGSM& w, std::uint8_t first) {
    PutRadioHead(b, first, w);
    b.Put16At(8, img.AppendField(w.Apn, sizeof w.Apn));
    b.Put16At(10, img.AppendField(w.Pin, sizeof w.Pin));
    b.Put16At(12, img.AppendField(w.ProvIni, sizeof w.ProvIni));
    b.Put16At(14, img.AppendField(w.Amtshol, sizeof w.Amtshol));
}

// The APN and ProvIni are looked up from the second header word, the PIN and Amtshol from the
// first. The chain stops at the first text that fails.
bool ParseRadioBlock(const Dyna_Speicher_Fkt& img, const bytes::TByteCursor& b, TCfgWegGSM& w) {
    ReadRadioBits(w, b);
    return img.FetchField(2, b.U16At(8), w.Apn, sizeof w.Apn) &&
           img.FetchField(1, b.U16At(10), w.Pin, sizeof w.Pin) &&
           img.FetchField(2, b.U16At(12), w.ProvIni, sizeof w.ProvIni) &&
           img.FetchField(1, b.U16At(14), w.Amtshol, sizeof w.Amtshol);
}

} // namespace

void Dyna_Speicher_Fkt::BuildUmtsBlock() {
    // The first byte names the lowest of the ports 3 to 5 with function 11, or is 0 if none has
    // it.
    std::uint8_t port = 0;
    for (int k = 3; k <= 5 && port == 0; ++k)
        if (Doc.CfgData.SchnittstPort[k].Funktion == 11) port = static_cast<std::uint8_t>(k);
    BuildRadioBlock(*this, bytes::TByteWriter(UmtsBlock), Doc.CfgData.WegUMTS, port);
}

bool Dyna_Speicher_Fkt::ParseUmtsBlock(const bytes::TByteCursor& block) {
    return ParseRadioBlock(*this, block, Doc.CfgData.WegUMTS);
}

void Dyna_Speicher_Fkt::BuildGprsBlock() {
    // GPRS has no record of its own: it is written from the GSM path's record, with the same first
    // byte 2 as the GSM block.
    BuildRadioBlock(*this, bytes::TByteWriter(GprsBlock), Doc.CfgData.WegGSM, 2);
}

bool Dyna_Speicher_Fkt::ParseGprsBlock(const bytes::TByteCursor& block) {
    // The values land in the GSM path's record, so the radio fields, PIN, ProvIni and Amtshol are
    // filled by this block and by the GSM block, and the one parsed later prevails wherever its
    // offset isn't 0.
    return ParseRadioBlock(*this, block, Doc.CfgData.WegGSM);
}
