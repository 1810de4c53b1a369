#include "legacy/DynaSpFktV314.h"

#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyImage.h"

#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

using namespace legacy;

namespace {

// The common-block table of connection records, and the rows the destination keeps.
constexpr std::uint32_t kConnectionTable314 = 880;
constexpr int kRows314 = 4;

} // namespace

void DynaSpFktV314::ConvertZielRecord(int k, std::uint16_t ref, const TLegacyImage& img, TCfgData& d,
                                      const TCfgKunde& kunde, bool nslProtocolOption) const {
    if (k < 0 || k >= 8) return;
    const std::uint8_t* r = img.Record(ref, 74);
    if (r == nullptr) return;
    TCfgZielNsl& z = d.ZielNsl[k];
    PutAt(z, 1049, Bit(r[20], 0));
    const std::uint32_t protocol = Bits(r[21], 0, 4);
    std::uint32_t word = protocol;
    if (nslProtocolOption)
        word = 2;
    else if (r[22] == 1 || r[22] == 2)
        word = 3;
    else if (r[22] == 3)
        word = 0;
    PutAt(z, 1065, word);
    PutAt(z, 1057, Bit(r[20], 1));
    PutAt(z, 1397, Get16(r + 42));
    // The customer text's ninth number: receiving centres acknowledge with their own codes.
    const bool ack = Get32(kunde.Reserved2) != 0;
    for (TCfgSysMeldNsl& m : d.SysMeldNsl) {
        PutAt(m, 260, ack ? 58u : 52u);
        PutAt(m, 264, ack ? 59u : 52u);
    }
    img.Text(TTextBase::TB1, Get16(r), z.Name, sizeof z.Name);

    // The record's own protocol decides its layout, whatever the word became.
    if (protocol == 1) {
        PutAt(z, 1109, Bit(r[58], 0));
        PutAt(z, 1113, Bit(r[58], 1));
        if (const std::uint8_t* full = img.Record(ref, 76))
            for (int i = 0; i < 4; ++i)
                if (const std::uint32_t bcd = Get32(full + 60 + 4 * i); bcd != 0)
                    Global_Fkt::BcdToDigits(bcd, z.ID[i]);
    } else {
        img.InlineText(r + 56, z.ID[0], sizeof z.ID[0]);
        PutAt(z, 1365, Get16(r + 72));
        const int devTyp = static_cast<int>(d.Geraet.DevTyp);
        const bool b0 = Bit(r[20], 0) != 0;
        const std::uint16_t blockRef = Get16(r + 24);
        const bool rows = blockRef != 0 && ((devTyp == 2 && b0) || (devTyp == 3 && !b0));
        const bool shortBlock = blockRef != 0 && devTyp == 2 && !b0;
        if (rows)
            for (int row = 0; row < 8; ++row) {
                if (Get16(r + 26 + 2 * row) == 0) continue;
                // The destination keeps four rows; a fifth would run into the fields behind them.
                if (row >= kRows314) {
                    img.MarkDamaged();
                    return;
                }
                const std::uint8_t* e =
                    img.Record(img.C16(kConnectionTable314 + 2u * static_cast<std::uint32_t>(row)), 12);
                if (e == nullptr) continue;
                img.Text(TTextBase::TB0, Get16(e + 2), z.AutoS[row].RufNr, sizeof z.AutoS[row].RufNr);
                z.AutoS[row].TryTime = Get16(e + 8);
                z.AutoS[row].TryDelay = Get16(e + 10);
            }
        if (rows || shortBlock)
            if (const std::uint8_t* x = img.Record(blockRef, 8)) {
                PutAt(z, 1369, Get16(x));
                PutAt(z, 1373, Get16(x + 2));
                if (shortBlock) {
                    PutAt(z, 1385, Get16(x + 4));
                    PutAt(z, 1389, x[6]);
                } else {
                    PutAt(z, 1377, Get16(x + 4));
                    PutAt(z, 1381, Get16(x + 6));
                }
            }
    }
    for (int i = 0; i < 4; ++i)
        img.Text(TTextBase::TB0, Get16(r + 4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}
