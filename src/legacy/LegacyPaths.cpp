// The path blocks of the ISDN, PSTN, X.31 and mobile paths with their remote-access rows.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

// Copies the path blocks of an image into the path areas of the record. The caller hands each
// method a cursor at the start of its block; texts are fetched through references, flags are cut
// out of single bytes, and the ISDN, PSTN and GSM blocks also fill eight remote-access rows each.
// SerialParams decides which bit of a row counts as Gma, so the module conversion, which sets two
// of these words in 7.00, has to run before. The ISDN and PSTN blocks share one scratch area for
// the SMS numbers.
constexpr std::uint32_t kRowNameTable = 888;
constexpr int kRowNameEntries = 16;

} // namespace

// The target is cleared first, so it ends up empty for index 255, which stands for no name, for an
// index out of range and for an unreadable record.
void TLegacyConvert::RowName(std::uint8_t index, char* dst, std::size_t cap) const {
    std::memset(dst, 0, cap);
    if (index == 255) return;
    // The table holds 16 entries; a larger index would read the tables behind it. The older
    // generations keep the table elsewhere and bound it only by their common block.
    const std::uint32_t table = IsOldGen() ? RowNameTable() : kRowNameTable;
    // Index 15 reads the word at 888 + 30 = 918 and is the last one accepted; 16 marks the image
    // as damaged. For the old generations the whole two-byte word must end within the common
    // block.
    if (IsOldGen() ? table + 2u * index + 2u > CommonSize() : index >= kRowNameEntries) {
        Img.MarkDamaged();
        return;
    }
    // The name is two steps away: the table word refers to a four-byte record, and the second word
    // of that record refers to the text.
    const bytes::TByteCursor r = Img.Record(Img.C16(table + 2u * index), 4);
    if (r) Img.Text(TTextBase::TB0, r.U16At(2), dst, cap);
}

void TLegacyConvert::ConvertIsdnBlock(const bytes::TByteCursor& b) {
    TCfgWegISDN& w = D.WegISDN;
    Img.Text(TTextBase::TB0, b.U16At(0), w.WegNr, sizeof w.WegNr);
    Img.Text(TTextBase::TB0, b.U16At(20), w.Amtshol, sizeof w.Amtshol);
    for (int i = 0; i < 3; ++i)
        Img.Text(TTextBase::TB0, b.U16At(22 + 2 * i), w.Freischalt[i], sizeof w.Freischalt[i]);
    w.Protokoll = Bits(b.U8At(32), 0, 3);
    Img.Text(TTextBase::TB0, b.U16At(2), w.SMSServAbs, sizeof w.SMSServAbs);
    // 6.80 keeps the service-centre numbers of the SMS destinations in the path block.
    if (gen_ == TGeneration::V680 || IsOldGen())
        for (int n = 0; n < 8; ++n) {
            // The numbers go to a scratch area and not to the path. ConvertPstnBlock fills the
            // same eight places, so if both run, the later one overwrites the earlier.
            const bytes::TByteCursor e = b.From(292 + 12 * n);
            Img.Text(TTextBase::TB0, e.U16At(0), IsdnNumberScratch[n], sizeof IsdnNumberScratch[n]);
            IsdnNumberCode[n] = e.U8At(2);
            isdnScratchFilled_ = true;
        }
    if (Ctx.SoAktiv && !IsOldGen()) w.TrblDelay = b.U16At(34);
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        // Rows are 28 bytes long and start at 52, so row 2 lies at 108.
        const bytes::TByteCursor p = b.From(52 + 28 * n);
        TCfgFernzugangIsdn& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, p.U16At(2), r.Nr, sizeof r.Nr);
        Img.Text(TTextBase::TB0, p.U16At(0), r.Msn, sizeof r.Msn);
        r.Mode = p.U8At(4);
        if (r.Mode == 2) AnsageOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        r.Nsl = Bit(p.U8At(8), 3);
        r.Dtmf = Bit(p.U8At(8), 2);
        r.Qev = Bit(p.U8At(8), 1);
        // The older generations have no ninth row byte and always keep the PPP bytes.
        if (!IsOldGen()) r.Port = Bit(p.U8At(9), 1);
        // The order of these two lines matters. Bit 4 counts first, and if a module word is set,
        // bit 0 of the next byte replaces it. When neither condition holds, Gma keeps the value it
        // had.
        if (SerialParams[2] != 0 || IsOldGen()) r.Gma = Bit(p.U8At(8), 4);
        if (moduleWords && !IsOldGen()) r.Gma = Bit(p.U8At(9), 0);
        r.Serial = Bit(p.U8At(8), 5);
        r.RRuf = Bit(p.U8At(8), 6);
        if (gen_ != TGeneration::V425) r.Ppp = Bit(p.U8At(8), 7);
        RowName(p.U8At(5), r.RZiel, sizeof r.RZiel);
        // This has to stay behind RowName, as 4.25 rows have a destination name but no PPP bytes
        // to read.
        if (gen_ == TGeneration::V425) continue;
        // Uses the Nsl flag read above, so that must be set first. From the newer generations the
        // two PPP bytes are taken just for rows without Nsl.
        if (r.Nsl == 0 || IsOldGen()) {
            r.PppOpt = p.U8At(12);
            r.PppZiel = p.U8At(13);
        }
    }
}

void TLegacyConvert::ConvertPstnBlock(const bytes::TByteCursor& b) {
    TCfgWegPSTN& w = D.WegPSTN;
    Img.Text(TTextBase::TB0, b.U16At(0), w.SMSServAbs, sizeof w.SMSServAbs);
    Img.Text(TTextBase::TB0, b.U16At(2), w.Amtshol, sizeof w.Amtshol);
    w.Aktiv = Bit(b.U8At(20), 0);
    if (gen_ == TGeneration::V680 || IsOldGen())
        for (int n = 0; n < 8; ++n) {
            const bytes::TByteCursor e = b.From(216 + 12 * n);
            Img.Text(TTextBase::TB0, e.U16At(0), IsdnNumberScratch[n], sizeof IsdnNumberScratch[n]);
            IsdnNumberCode[n] = e.U8At(2);
            isdnScratchFilled_ = true;
        }
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        // Rows are 20 bytes long and start at 40, so row 3 lies at 100. Mode and name index are at
        // 5 and 4, the reverse of the ISDN rows.
        const bytes::TByteCursor p = b.From(40 + 20 * n);
        TCfgFernzugangPstn& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, p.U16At(0), r.Nr, sizeof r.Nr);
        r.Mode = p.U8At(5);
        if (r.Mode == 2) AnsageOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        r.Nsl = Bit(p.U8At(2), 0);
        if (!IsOldGen()) r.Port = Bit(p.U8At(2), 7);
        r.Dtmf = Bit(p.U8At(2), 1);
        r.Qev = Bit(p.U8At(2), 2);
        // As in the ISDN rows, the later line wins: with a module word set, bit 6 replaces bit 3.
        if (SerialParams[2] != 0 || IsOldGen()) r.Gma = Bit(p.U8At(2), 3);
        if (moduleWords && !IsOldGen()) r.Gma = Bit(p.U8At(2), 6);
        r.Serial = Bit(p.U8At(2), 5);
        r.RRuf = Bit(p.U8At(2), 4);
        RowName(p.U8At(4), r.RZiel, sizeof r.RZiel);
    }
    w.PegelOffen = b.U32At(340);
    w.RuheHigh = b.U32At(344);
    w.RuheLow = b.U32At(348);
    w.HTon = Bit(b.U8At(368), 0);
    w.RingCnt = b.U8At(328);
    // A stored 0 means not set for the pulse count and the pause, and becomes 25 and 1000.
    w.RingPulseCnt = b.U8At(329) == 0 ? 25u : b.U8At(329);
    const std::uint16_t pause = b.U16At(330);
    w.RingPulsePause = pause == 0 ? 1000u : pause;
    w.TimeLtgBel = b.U8At(370);
    w.TimeLtgBelHTon = b.U8At(371);
    w.TimeDialedHTon = b.U8At(372);
    w.AmtHPause = b.U8At(373);
    w.HTonFreeTime = b.U16At(392);
    w.HTonFreeToleranz = b.U16At(394);
    w.HTonFreeBelCnt = b.U8At(396);
    w.HTonBusyTime = b.U16At(416);
    w.HTonBusyToleranz = b.U16At(418);
    w.HTonBusyCnt = b.U8At(420);
}

void TLegacyConvert::ConvertX31Block(const bytes::TByteCursor& b) {
    TCfgWegX31& w = D.WegX31;
    // 4.25 and 3.30 store the TEI and the internal TEI as they are, the others less one.
    const bool asStored = gen_ == TGeneration::V425 || gen_ == TGeneration::V330;
    const std::uint32_t tei = Bits(b.U8At(0), 1, 6);
    // A stored 5 gives 4 here, but 5 in 4.25 and 3.30. A stored 0 becomes 63 in all of them, and
    // testing for it first keeps the subtraction from going below zero.
    w.Tei = tei == 0 ? 63u : asStored ? tei : tei - 1u;
    w.Aktiv = Bit(b.U8At(0), 0);
    const std::uint32_t ext = Bits(b.U8At(1), 4, 4);
    w.ChanExt = ext == 0 ? 1u : ext;
    w.PrtkInt = Bits(b.U8At(2), 0, 4);
    // This depends on the external channel and not on its own bits: if that one is stored as 0,
    // both channels become 1.
    w.ChanInt = ext == 0 ? 1u : Bits(b.U8At(2), 4, 4);
    w.TeiInt = asStored ? Bits(b.U8At(3), 0, 6) : Bits(b.U8At(3), 0, 6) - 1u;
}

// Kind 0 is the GSM block and kind 1 the UMTS block; other kinds are read with the offsets of the
// UMTS block but stored in the GSM path.
void TLegacyConvert::ConvertMobileBlock(const bytes::TByteCursor& b, int kind) {
    // The GPRS block has no area of its own: it fills the GSM path.
    TCfgWegGSM& w = kind == 1 ? D.WegUMTS : D.WegGSM;
    const bool gsm = kind == 0;
    Img.Text(TTextBase::TB0, b.U16At((gsm ? 8 : 10)), w.Pin, sizeof w.Pin);
    w.ModemTyp = b.U8At(1);
    w.Aktiv = Bit(b.U8At(2), 0);
    w.OpMode = Bits(b.U8At(2), 1, 3);
    w.OpCode = b.U32At(4);
    w.WayAct = Bits(b.U8At(2), 4, 3);
    Img.Text(TTextBase::TB0, b.U16At((gsm ? 16 : 14)), w.Amtshol, sizeof w.Amtshol);
    Img.Text(TTextBase::TB1, b.U16At((gsm ? 10 : 12)), w.ProvIni, sizeof w.ProvIni);
    // The word at 8 is the access point name in these blocks and the PIN in the GSM block. Leaving
    // here keeps the rows untouched, so a block that shares the GSM path does not overwrite the
    // rows of the GSM block.
    if (!gsm) {
        Img.Text(TTextBase::TB1, b.U16At(8), w.Apn, sizeof w.Apn);
        return;
    }
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        // Rows are 24 bytes long and start at 32, so row 2 lies at 80. Before 0x312 a row gives
        // its number and Nsl flag and nothing more.
        const bytes::TByteCursor p = b.From(32 + 24 * n);
        TCfgFernzugangGsm& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, p.U16At(0), r.Nr, sizeof r.Nr);
        r.Nsl = Bit(p.U8At(2), 0);
        // Rows carry their mode and options from 0x312 on.
        if (version_ < 0x312) continue;
        r.Mode = p.U8At(5);
        if (r.Mode == 2) AnsageOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        r.Dtmf = Bit(p.U8At(2), 1);
        r.Qev = Bit(p.U8At(2), 2);
        r.Port = Bit(p.U8At(2), 7);
        if (SerialParams[2] != 0) r.Gma = Bit(p.U8At(2), 3);
        if (moduleWords) r.Gma = Bit(p.U8At(2), 6);
        r.Serial = Bit(p.U8At(2), 5);
        r.RRuf = Bit(p.U8At(2), 4);
    }
}

} // namespace legacy
