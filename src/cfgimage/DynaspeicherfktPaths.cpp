// The ISDN, PSTN, X.31, GSM, UMTS and GPRS path blocks and the remote-access rows they carry.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <algorithm>
#include <cstring>

using namespace image_bytes;

namespace {

constexpr std::size_t kPathSlotTable = 1524; // 16 u16 remote-access text slots in the common block
constexpr std::size_t kSlotRecord = 24;
constexpr int kWegIsdn = 1;

/// Where the row flag Gma lives: beside function 8 and beside the functions 3 to 13.
struct GmaPlaces {
    bool f8;
    bool f3to13;
};

GmaPlaces GmaTests(const Dyna_Speicher_Fkt& img) {
    return {img.Gf.HasSchnittstFunction(8),
            img.Gf.HasSchnittstFunction(3) || img.Gf.HasSchnittstFunction(4) ||
                img.Gf.HasSchnittstFunction(5) || img.Gf.HasSchnittstFunction(6) ||
                img.Gf.HasSchnittstFunction(13)};
}

/// The PSTN and GSM rows share one flag byte (bit 0 Nsl to bit 7 Port).
template <class Row> std::uint8_t RowFlags(const Row& r, const GmaPlaces& g) {
    std::uint8_t b = Flag(r.Nsl, 0) | Flag(r.Dtmf, 1) | Flag(r.Qev, 2) | Flag(r.RRuf, 4) | Flag(r.Serial, 5) |
                     Flag(r.Port, 7);
    if (g.f8) b |= Flag(r.Gma, 3);
    if (g.f3to13) b |= Flag(r.Gma, 6);
    return b;
}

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
    return static_cast<std::uint16_t>(AppendString(std::string(field, strnlen(field, cap))));
}

bool Dyna_Speicher_Fkt::FetchField(int base, std::uint16_t offset, char* dst, std::size_t cap) const {
    if (offset == 0) return true;
    if (ReadDyn == nullptr) return false;
    const std::size_t word = ReadDynHeader != nullptr ? ReadDynHeader[base == 2 ? 1 : 0] : 0;
    const std::size_t pos = word + offset;
    if (pos >= ReadDynSize) return false;
    const void* end = std::memchr(ReadDyn + pos, 0, ReadDynSize - pos);
    if (end == nullptr) return false;
    const auto len = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (ReadDyn + pos));
    const std::size_t n = std::min(len, cap - 1);
    std::memcpy(dst, ReadDyn + pos, n);
    dst[n] = '\0';
    return true;
}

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

std::uint16_t Dyna_Speicher_Fkt::AppendSlotText(const char* text) {
    std::uint8_t rec[kSlotRecord] = {};
    Put16(rec + 2, AppendString(text));
    return static_cast<std::uint16_t>(AppendBlock(rec, sizeof rec));
}

bool Dyna_Speicher_Fkt::FetchSlotText(std::uint16_t recordOffset, char* dst, std::size_t cap) const {
    dst[0] = '\0';
    if (recordOffset == 0) return true;
    const std::uint8_t* rec = DynRecord(recordOffset, kSlotRecord);
    return rec != nullptr && FetchField(1, Get16(rec + 2), dst, cap);
}

bool Dyna_Speicher_Fkt::FetchRowSlot(std::uint8_t slot, char* dst, std::size_t cap) const {
    if (slot == 255) return true;
    if (slot >= 16 || ReadCommon == nullptr) return false;
    return FetchSlotText(Get16(ReadCommon + kPathSlotTable + 2 * slot), dst, cap);
}

namespace {

/// Puts a row's remote destination into a common-block slot; returns the row's slot byte.
template <class Append>
std::uint8_t StoreRowSlot(const Dyna_Speicher_Fkt& img, std::uint8_t* common, int slot, const char* rziel,
                          Append append) {
    if (img.Doc.CfgKunde.OptRRuf == 0) return 255;
    const std::uint16_t rec = append(rziel);
    Put16(common + kPathSlotTable + 2 * slot, rec);
    return rec != 0 ? static_cast<std::uint8_t>(slot) : 255;
}

} // namespace

// ---- ISDN -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildIsdnBlock() {
    auto& w = Doc.CfgData.WegISDN;
    std::uint8_t* b = IsdnBlock;
    Put16(b + 0, AppendField(w.WegNr, sizeof w.WegNr));
    Put16(b + 2, AppendField(w.SMSServAbs, sizeof w.SMSServAbs));
    Put16(b + 20, AppendField(w.Amtshol, sizeof w.Amtshol));
    for (int i = 0; i < 3; ++i)
        Put16(b + 22 + 2 * i, AppendField(w.Freischalt[i], sizeof w.Freischalt[i]));
    b[32] = static_cast<std::uint8_t>(w.Protokoll & 7U);
    if (Ctx.SoAktiv != 0) Put16(b + 34, w.TrblDelay);
    const GmaPlaces g = GmaTests(*this);
    const int slotBase = PathSlotBase(kWegIsdn);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        std::uint8_t* p = b + 52 + 28 * n;
        Put16(p + 0, AppendField(r.Msn, sizeof r.Msn));
        Put16(p + 2, AppendField(r.Nr, sizeof r.Nr));
        p[4] = static_cast<std::uint8_t>(r.Mode);
        if (r.Mode == 2) p[6] = AnsageNumber(r.Ansage, sizeof r.Ansage);
        p[8] = static_cast<std::uint8_t>(1 | Flag(r.Qev, 1) | Flag(r.Dtmf, 2) | Flag(r.Nsl, 3) |
                                         Flag(r.Serial, 5) | Flag(r.RRuf, 6) | Flag(r.Ppp, 7));
        if (g.f8) p[8] |= Flag(r.Gma, 4);
        p[9] = Flag(r.Port, 1);
        if (g.f3to13) p[9] |= Flag(r.Gma, 0);
        char rziel[sizeof r.RZiel + 1] = {};
        std::memcpy(rziel, r.RZiel, sizeof r.RZiel);
        p[5] = StoreRowSlot(*this, Common, slotBase + n, rziel,
                            [this](const char* t) { return AppendSlotText(t); });
        if (r.Nsl == 0) {
            p[12] = static_cast<std::uint8_t>(r.PppOpt);
            p[13] = static_cast<std::uint8_t>(r.PppZiel);
        }
    }
}

bool Dyna_Speicher_Fkt::ParseIsdnBlock(const std::uint8_t* block) {
    const std::uint8_t* b = block;
    auto& w = Doc.CfgData.WegISDN;
    bool ok = FetchField(1, Get16(b + 0), w.WegNr, sizeof w.WegNr) &&
              FetchField(1, Get16(b + 2), w.SMSServAbs, sizeof w.SMSServAbs) &&
              FetchField(1, Get16(b + 20), w.Amtshol, sizeof w.Amtshol);
    for (int i = 0; i < 3 && ok; ++i)
        ok = FetchField(1, Get16(b + 22 + 2 * i), w.Freischalt[i], 21);
    if (!ok) return false;
    w.Protokoll = b[32] & 7U;
    if (Ctx.SoAktiv != 0) w.TrblDelay = Get16(b + 34);
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const std::uint8_t* p = b + 52 + 28 * n;
        if (!FetchField(1, Get16(p + 0), r.Msn, sizeof r.Msn) ||
            !FetchField(1, Get16(p + 2), r.Nr, sizeof r.Nr))
            return false;
        r.Mode = p[4];
        if (r.Mode == 2) AnsageNameOf(p[6], r.Ansage, sizeof r.Ansage);
        r.Qev = Bit(p[8], 1);
        r.Dtmf = Bit(p[8], 2);
        r.Nsl = Bit(p[8], 3);
        r.Serial = Bit(p[8], 5);
        r.RRuf = Bit(p[8], 6);
        r.Ppp = Bit(p[8], 7);
        r.Port = Bit(p[9], 1);
        if (g.f8)
            r.Gma = Bit(p[8], 4);
        else if (g.f3to13)
            r.Gma = Bit(p[9], 0);
        char rziel[sizeof r.RZiel] = {};
        if (p[5] != 255) {
            if (!FetchRowSlot(p[5], rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
        if (r.Nsl == 0) {
            r.PppOpt = p[12];
            r.PppZiel = p[13];
        }
    }
    return true;
}

// ---- PSTN -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildPstnBlock() {
    auto& w = Doc.CfgData.WegPSTN;
    std::uint8_t* b = PstnBlock;
    Put16(b + 0, AppendField(w.SMSServAbs, sizeof w.SMSServAbs));
    Put16(b + 2, AppendField(w.Amtshol, sizeof w.Amtshol));
    b[20] = Flag(w.Aktiv, 0);
    const GmaPlaces g = GmaTests(*this);
    const int slotBase = PathSlotBase(kWegIsdn);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        std::uint8_t* p = b + 40 + 20 * n;
        Put16(p + 0, AppendField(r.Nr, sizeof r.Nr));
        p[2] = RowFlags(r, g);
        p[5] = static_cast<std::uint8_t>(r.Mode);
        if (r.Mode == 2) p[6] = AnsageNumber(r.Ansage, sizeof r.Ansage);
        char rziel[sizeof r.RZiel + 1] = {};
        std::memcpy(rziel, r.RZiel, sizeof r.RZiel);
        p[4] = StoreRowSlot(*this, Common, slotBase + n, rziel,
                            [this](const char* t) { return AppendSlotText(t); });
    }
    b[216] = static_cast<std::uint8_t>(w.RingCnt);
    b[217] = static_cast<std::uint8_t>(w.RingPulseCnt);
    Put16(b + 218, w.RingPulsePause);
    Put32(b + 228, w.PegelOffen);
    Put32(b + 232, w.RuheHigh);
    Put32(b + 236, w.RuheLow);
    b[256] = Flag(w.HTon, 0);
    b[258] = static_cast<std::uint8_t>(w.TimeLtgBel);
    b[259] = static_cast<std::uint8_t>(w.TimeLtgBelHTon);
    b[260] = static_cast<std::uint8_t>(w.TimeDialedHTon);
    b[261] = static_cast<std::uint8_t>(w.AmtHPause);
    Put16(b + 280, w.HTonFreeTime);
    Put16(b + 282, w.HTonFreeToleranz);
    b[284] = static_cast<std::uint8_t>(w.HTonFreeBelCnt);
    Put16(b + 304, w.HTonBusyTime);
    Put16(b + 306, w.HTonBusyToleranz);
    b[308] = static_cast<std::uint8_t>(w.HTonBusyCnt);
}

bool Dyna_Speicher_Fkt::ParsePstnBlock(const std::uint8_t* block) {
    const std::uint8_t* b = block;
    auto& w = Doc.CfgData.WegPSTN;
    if (!FetchField(1, Get16(b + 0), w.SMSServAbs, sizeof w.SMSServAbs) ||
        !FetchField(1, Get16(b + 2), w.Amtshol, sizeof w.Amtshol))
        return false;
    w.Aktiv = Bit(b[20], 0);
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const std::uint8_t* p = b + 40 + 20 * n;
        if (!FetchField(1, Get16(p + 0), r.Nr, sizeof r.Nr)) return false;
        ReadRowFlags(r, p[2], g);
        r.Mode = p[5];
        if (r.Mode == 2) AnsageNameOf(p[6], r.Ansage, sizeof r.Ansage);
        char rziel[sizeof r.RZiel] = {};
        if (p[4] != 255) {
            if (!FetchRowSlot(p[4], rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
    }
    w.RingCnt = b[216];
    w.RingPulseCnt = b[217] != 0 ? b[217] : 25;
    w.RingPulsePause = Get16(b + 218) != 0 ? Get16(b + 218) : 1000;
    w.PegelOffen = Get32(b + 228);
    w.RuheHigh = Get32(b + 232);
    w.RuheLow = Get32(b + 236);
    w.HTon = Bit(b[256], 0);
    w.TimeLtgBel = b[258];
    w.TimeLtgBelHTon = b[259];
    w.TimeDialedHTon = b[260];
    w.AmtHPause = b[261];
    w.HTonFreeTime = Get16(b + 280);
    w.HTonFreeToleranz = Get16(b + 282);
    w.HTonFreeBelCnt = b[284];
    w.HTonBusyTime = Get16(b + 304);
    w.HTonBusyToleranz = Get16(b + 306);
    w.HTonBusyCnt = b[308];
    return true;
}

// ---- X.31 -------------------------------------------------------------------------------------

void Dyna_Speicher_Fkt::BuildX31Block() {
    const auto& w = Doc.CfgData.WegX31;
    std::uint8_t* b = X31Block;
    b[0] = static_cast<std::uint8_t>(Flag(w.Aktiv, 0) | (((w.Tei + 1) & 63U) << 1));
    b[1] = static_cast<std::uint8_t>((w.ChanExt & 15U) << 4);
    b[2] = static_cast<std::uint8_t>((w.PrtkInt & 15U) | ((w.ChanInt & 15U) << 4));
    b[3] = static_cast<std::uint8_t>((w.TeiInt + 1) & 63U);
}

bool Dyna_Speicher_Fkt::ParseX31Block(const std::uint8_t* block) {
    const std::uint8_t* b = block;
    auto& w = Doc.CfgData.WegX31;
    w.Aktiv = Bit(b[0], 0);
    const std::uint32_t tei = (b[0] >> 1) & 63U;
    w.Tei = tei != 0 ? tei - 1 : 63;
    w.ChanExt = (b[1] >> 4) != 0 ? (b[1] >> 4) : 1U;
    w.PrtkInt = b[2] & 15U;
    w.ChanInt = (b[2] >> 4) != 0 ? (b[2] >> 4) : 1U;
    w.TeiInt = (b[3] & 63U) - 1;
    return true;
}

// ---- GSM, UMTS and GPRS -----------------------------------------------------------------------

namespace {

std::uint8_t RadioBits(const TCfgWegGSM& w) {
    return static_cast<std::uint8_t>(Flag(w.Aktiv, 0) | ((w.OpMode & 7U) << 1) | ((w.WayAct & 7U) << 4));
}

void ReadRadioBits(TCfgWegGSM& w, const std::uint8_t* b) {
    w.ModemTyp = b[1];
    w.Aktiv = Bit(b[2], 0);
    w.OpMode = (b[2] >> 1) & 7U;
    w.WayAct = (b[2] >> 4) & 7U;
    w.OpCode = Get32(b + 4);
}

} // namespace

void Dyna_Speicher_Fkt::BuildGsmBlock() {
    const auto& w = Doc.CfgData.WegGSM;
    std::uint8_t* b = GsmBlock;
    b[0] = 2;
    b[1] = static_cast<std::uint8_t>(w.ModemTyp);
    b[2] = RadioBits(w);
    Put32(b + 4, w.OpCode);
    Put16(b + 8, AppendField(w.Pin, sizeof w.Pin));
    Put16(b + 10, AppendField(w.ProvIni, sizeof w.ProvIni));
    Put16(b + 16, AppendField(w.Amtshol, sizeof w.Amtshol));
    Doc.BoardCheckFlag = 0;
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        std::uint8_t* p = b + 32 + 24 * n;
        Put16(p + 0, AppendField(r.Nr, sizeof r.Nr));
        p[2] = RowFlags(r, g);
        p[4] = 255;
        p[5] = static_cast<std::uint8_t>(r.Mode);
        if (r.Mode == 2) p[6] = AnsageNumber(r.Ansage, sizeof r.Ansage);
        if ((r.Mode != 0 && r.Mode != 3) || r.Dtmf != 0) Doc.BoardCheckFlag = 1;
    }
}

bool Dyna_Speicher_Fkt::ParseGsmBlock(const std::uint8_t* block, std::uint16_t version) {
    const std::uint8_t* b = block;
    auto& w = Doc.CfgData.WegGSM;
    ReadRadioBits(w, b);
    if (!FetchField(1, Get16(b + 8), w.Pin, sizeof w.Pin) ||
        !FetchField(2, Get16(b + 10), w.ProvIni, sizeof w.ProvIni) ||
        !FetchField(1, Get16(b + 16), w.Amtshol, sizeof w.Amtshol))
        return false;
    const GmaPlaces g = GmaTests(*this);
    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const std::uint8_t* p = b + 32 + 24 * n;
        if (!FetchField(1, Get16(p + 0), r.Nr, sizeof r.Nr)) return false;
        ReadRowFlags(r, p[2], g);
        if (version >= 0x312) r.Mode = p[5];
        if (r.Mode == 2) AnsageNameOf(p[6], r.Ansage, sizeof r.Ansage);
    }
    return true;
}

namespace {

void BuildRadioBlock(Dyna_Speicher_Fkt& img, std::uint8_t* b, const TCfgWegGSM& w, std::uint8_t first) {
    b[0] = first;
    b[1] = static_cast<std::uint8_t>(w.ModemTyp);
    b[2] = RadioBits(w);
    Put32(b + 4, w.OpCode);
    Put16(b + 8, img.AppendField(w.Apn, sizeof w.Apn));
    Put16(b + 10, img.AppendField(w.Pin, sizeof w.Pin));
    Put16(b + 12, img.AppendField(w.ProvIni, sizeof w.ProvIni));
    Put16(b + 14, img.AppendField(w.Amtshol, sizeof w.Amtshol));
}

bool ParseRadioBlock(const Dyna_Speicher_Fkt& img, const std::uint8_t* b, TCfgWegGSM& w) {
    ReadRadioBits(w, b);
    return img.FetchField(2, Get16(b + 8), w.Apn, sizeof w.Apn) &&
           img.FetchField(1, Get16(b + 10), w.Pin, sizeof w.Pin) &&
           img.FetchField(2, Get16(b + 12), w.ProvIni, sizeof w.ProvIni) &&
           img.FetchField(1, Get16(b + 14), w.Amtshol, sizeof w.Amtshol);
}

} // namespace

void Dyna_Speicher_Fkt::BuildUmtsBlock() {
    std::uint8_t port = 0;
    for (int k = 3; k <= 5 && port == 0; ++k)
        if (Doc.CfgData.SchnittstPort[k].Funktion == 11) port = static_cast<std::uint8_t>(k);
    BuildRadioBlock(*this, UmtsBlock, Doc.CfgData.WegUMTS, port);
}

bool Dyna_Speicher_Fkt::ParseUmtsBlock(const std::uint8_t* block) {
    return ParseRadioBlock(*this, block, Doc.CfgData.WegUMTS);
}

void Dyna_Speicher_Fkt::BuildGprsBlock() {
    BuildRadioBlock(*this, GprsBlock, Doc.CfgData.WegGSM, 2);
}

bool Dyna_Speicher_Fkt::ParseGprsBlock(const std::uint8_t* block) {
    return ParseRadioBlock(*this, block, Doc.CfgData.WegGSM);
}
