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

constexpr std::uint32_t kRowNameTable = 888;
constexpr int kRowNameEntries = 16;

} // namespace

void TLegacyConvert::RowName(std::uint8_t index, char* dst, std::size_t cap) const {
    std::memset(dst, 0, cap);
    if (index == 255) return;
    // The table holds 16 entries; a larger index would read the tables behind it. The older
    // generations keep the table elsewhere and bound it only by their common block.
    const std::uint32_t table = IsOldGen() ? RowNameTable() : kRowNameTable;
    if (IsOldGen() ? table + 2u * index + 2u > CommonSize() : index >= kRowNameEntries) {
        Img.MarkDamaged();
        return;
    }
    const std::uint8_t* r = Img.Record(Img.C16(table + 2u * index), 4);
    if (r != nullptr) Img.Text(TTextBase::TB0, Get16(r + 2), dst, cap);
}

void TLegacyConvert::ConvertIsdnBlock(const std::uint8_t* b) {
    TCfgWegISDN& w = D.WegISDN;
    Img.Text(TTextBase::TB0, Get16(b + 0), w.WegNr, sizeof w.WegNr);
    Img.Text(TTextBase::TB0, Get16(b + 20), w.Amtshol, sizeof w.Amtshol);
    for (int i = 0; i < 3; ++i)
        Img.Text(TTextBase::TB0, Get16(b + 22 + 2 * i), w.Freischalt[i], sizeof w.Freischalt[i]);
    w.Protokoll = Bits(b[32], 0, 3);
    Img.Text(TTextBase::TB0, Get16(b + 2), w.SMSServAbs, sizeof w.SMSServAbs);
    // 6.80 keeps the service-centre numbers of the SMS destinations in the path block.
    if (gen_ == TGeneration::V680 || IsOldGen())
        for (int n = 0; n < 8; ++n) {
            const std::uint8_t* e = b + 292 + 12 * n;
            Img.Text(TTextBase::TB0, Get16(e), IsdnNumberScratch[n], sizeof IsdnNumberScratch[n]);
            IsdnNumberCode[n] = e[2];
            isdnScratchFilled_ = true;
        }
    if (Ctx.SoAktiv && !IsOldGen()) w.TrblDelay = Get16(b + 34);
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 52 + 28 * n;
        TCfgFernzugangIsdn& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, Get16(p + 2), r.Nr, sizeof r.Nr);
        Img.Text(TTextBase::TB0, Get16(p + 0), r.Msn, sizeof r.Msn);
        r.Mode = p[4];
        if (r.Mode == 2) AnsageOf(p[6], r.Ansage, sizeof r.Ansage);
        r.Nsl = Bit(p[8], 3);
        r.Dtmf = Bit(p[8], 2);
        r.Qev = Bit(p[8], 1);
        // The older generations have no ninth row byte and always keep the PPP bytes.
        if (!IsOldGen()) r.Port = Bit(p[9], 1);
        if (SerialParams[2] != 0 || IsOldGen()) r.Gma = Bit(p[8], 4);
        if (moduleWords && !IsOldGen()) r.Gma = Bit(p[9], 0);
        r.Serial = Bit(p[8], 5);
        r.RRuf = Bit(p[8], 6);
        if (gen_ != TGeneration::V425) r.Ppp = Bit(p[8], 7);
        RowName(p[5], r.RZiel, sizeof r.RZiel);
        if (gen_ == TGeneration::V425) continue;
        if (r.Nsl == 0 || IsOldGen()) {
            r.PppOpt = p[12];
            r.PppZiel = p[13];
        }
    }
}

void TLegacyConvert::ConvertPstnBlock(const std::uint8_t* b) {
    TCfgWegPSTN& w = D.WegPSTN;
    Img.Text(TTextBase::TB0, Get16(b + 0), w.SMSServAbs, sizeof w.SMSServAbs);
    Img.Text(TTextBase::TB0, Get16(b + 2), w.Amtshol, sizeof w.Amtshol);
    w.Aktiv = Bit(b[20], 0);
    if (gen_ == TGeneration::V680 || IsOldGen())
        for (int n = 0; n < 8; ++n) {
            const std::uint8_t* e = b + 216 + 12 * n;
            Img.Text(TTextBase::TB0, Get16(e), IsdnNumberScratch[n], sizeof IsdnNumberScratch[n]);
            IsdnNumberCode[n] = e[2];
            isdnScratchFilled_ = true;
        }
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 40 + 20 * n;
        TCfgFernzugangPstn& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, Get16(p), r.Nr, sizeof r.Nr);
        r.Mode = p[5];
        if (r.Mode == 2) AnsageOf(p[6], r.Ansage, sizeof r.Ansage);
        r.Nsl = Bit(p[2], 0);
        if (!IsOldGen()) r.Port = Bit(p[2], 7);
        r.Dtmf = Bit(p[2], 1);
        r.Qev = Bit(p[2], 2);
        if (SerialParams[2] != 0 || IsOldGen()) r.Gma = Bit(p[2], 3);
        if (moduleWords && !IsOldGen()) r.Gma = Bit(p[2], 6);
        r.Serial = Bit(p[2], 5);
        r.RRuf = Bit(p[2], 4);
        RowName(p[4], r.RZiel, sizeof r.RZiel);
    }
    w.PegelOffen = Get32(b + 340);
    w.RuheHigh = Get32(b + 344);
    w.RuheLow = Get32(b + 348);
    w.HTon = Bit(b[368], 0);
    w.RingCnt = b[328];
    w.RingPulseCnt = b[329] == 0 ? 25u : b[329];
    const std::uint16_t pause = Get16(b + 330);
    w.RingPulsePause = pause == 0 ? 1000u : pause;
    w.TimeLtgBel = b[370];
    w.TimeLtgBelHTon = b[371];
    w.TimeDialedHTon = b[372];
    w.AmtHPause = b[373];
    w.HTonFreeTime = Get16(b + 392);
    w.HTonFreeToleranz = Get16(b + 394);
    w.HTonFreeBelCnt = b[396];
    w.HTonBusyTime = Get16(b + 416);
    w.HTonBusyToleranz = Get16(b + 418);
    w.HTonBusyCnt = b[420];
}

void TLegacyConvert::ConvertX31Block(const std::uint8_t* b) {
    TCfgWegX31& w = D.WegX31;
    // 4.25 and 3.30 store the TEI and the internal TEI as they are, the others less one.
    const bool asStored = gen_ == TGeneration::V425 || gen_ == TGeneration::V330;
    const std::uint32_t tei = Bits(b[0], 1, 6);
    w.Tei = tei == 0 ? 63u : asStored ? tei : tei - 1u;
    w.Aktiv = Bit(b[0], 0);
    const std::uint32_t ext = Bits(b[1], 4, 4);
    w.ChanExt = ext == 0 ? 1u : ext;
    w.PrtkInt = Bits(b[2], 0, 4);
    w.ChanInt = ext == 0 ? 1u : Bits(b[2], 4, 4);
    w.TeiInt = asStored ? Bits(b[3], 0, 6) : Bits(b[3], 0, 6) - 1u;
}

void TLegacyConvert::ConvertMobileBlock(const std::uint8_t* b, int kind) {
    // The GPRS block has no area of its own: it fills the GSM path.
    TCfgWegGSM& w = kind == 1 ? D.WegUMTS : D.WegGSM;
    const bool gsm = kind == 0;
    Img.Text(TTextBase::TB0, Get16(b + (gsm ? 8 : 10)), w.Pin, sizeof w.Pin);
    w.ModemTyp = b[1];
    w.Aktiv = Bit(b[2], 0);
    w.OpMode = Bits(b[2], 1, 3);
    w.OpCode = Get32(b + 4);
    w.WayAct = Bits(b[2], 4, 3);
    Img.Text(TTextBase::TB0, Get16(b + (gsm ? 16 : 14)), w.Amtshol, sizeof w.Amtshol);
    Img.Text(TTextBase::TB1, Get16(b + (gsm ? 10 : 12)), w.ProvIni, sizeof w.ProvIni);
    if (!gsm) {
        Img.Text(TTextBase::TB1, Get16(b + 8), w.Apn, sizeof w.Apn);
        return;
    }
    const bool moduleWords = SerialParams[0] != 0 || SerialParams[1] != 0;
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 32 + 24 * n;
        TCfgFernzugangGsm& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, Get16(p), r.Nr, sizeof r.Nr);
        r.Nsl = Bit(p[2], 0);
        // Rows carry their mode and options from 0x312 on.
        if (version_ < 0x312) continue;
        r.Mode = p[5];
        if (r.Mode == 2) AnsageOf(p[6], r.Ansage, sizeof r.Ansage);
        r.Dtmf = Bit(p[2], 1);
        r.Qev = Bit(p[2], 2);
        r.Port = Bit(p[2], 7);
        if (SerialParams[2] != 0) r.Gma = Bit(p[2], 3);
        if (moduleWords) r.Gma = Bit(p[2], 6);
        r.Serial = Bit(p[2], 5);
        r.RRuf = Bit(p[2], 4);
    }
}

} // namespace legacy
