/*
 * Converts one receiving-centre record of the image into one of the eight destination slots. The
 * protocol field in the record picks between two layouts: one with flags and BCD identifiers, the
 * other with an inline identifier, connection rows and a call block. Name and call numbers are
 * common to both. Records and texts are fetched through the image by reference, and a record that
 * cannot be had is skipped.
 */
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
    // Keeps the index inside ZielNsl; outside 0 to 7 nothing is read or written.
    if (k < 0 || k >= 8) return;
    const bytes::TByteCursor r = img.Record(ref, 74);
    if (!r) return;
    TCfgZielNsl& z = d.ZielNsl[k];
    PutAt(z, 1049, Bit(r.U8At(20), 0));
    const std::uint32_t protocol = Bits(r.U8At(21), 0, 4);
    std::uint32_t word = protocol;
    if (nslProtocolOption)
        word = 2;
    else if (r.U8At(22) == 1 || r.U8At(22) == 2)
        word = 3;
    else if (r.U8At(22) == 3)
        word = 0;
    PutAt(z, 1065, word);
    PutAt(z, 1057, Bit(r.U8At(20), 1));
    PutAt(z, 1397, r.U16At(42));
    // The customer text's ninth number: receiving centres acknowledge with their own codes.
    const bool ack = RecordWord(kunde.Reserved2) != 0;
    // Written to every system message entry, not only to slot k, so each converted record sets the
    // same codes again.
    for (TCfgSysMeldNsl& m : d.SysMeldNsl) {
        PutAt(m, 260, ack ? 58u : 52u);
        PutAt(m, 264, ack ? 59u : 52u);
    }
    img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);

    // The record's own protocol decides its layout, whatever the word became.
    if (protocol == 1) {
        PutAt(z, 1109, Bit(r.U8At(58), 0));
        PutAt(z, 1113, Bit(r.U8At(58), 1));
        // The four identifiers fill bytes 60 to 75, two bytes past the 74 fetched above, so the
        // record is fetched again at 76. A zero word leaves its identifier as it was.
        if (const bytes::TByteCursor full = img.Record(ref, 76))
            for (int i = 0; i < 4; ++i)
                if (const std::uint32_t bcd = full.U32At(60 + 4 * i); bcd != 0)
                    Global_Fkt::BcdToDigits(bcd, z.ID[i]);
    } else {
        img.InlineText(r, 56, z.ID[0], sizeof z.ID[0]);
        PutAt(z, 1365, r.U16At(72));
        const int devTyp = static_cast<int>(d.Geraet.DevTyp);
        const bool b0 = Bit(r.U8At(20), 0) != 0;
        const std::uint16_t blockRef = r.U16At(24);
        // At most one of the two forms applies: type 2 takes rows with bit 0 set and the short
        // block with it clear, type 3 takes rows only with it clear.
        const bool rows = blockRef != 0 && ((devTyp == 2 && b0) || (devTyp == 3 && !b0));
        const bool shortBlock = blockRef != 0 && devTyp == 2 && !b0;
        if (rows)
            for (int row = 0; row < 8; ++row) {
                // The word only tells that the row is used; the connection record itself is found
                // through the common table, so row 3 reads its reference at 880 + 6 = 886.
                if (r.U16At(26 + 2 * row) == 0) continue;
                // The destination keeps four rows; a fifth would run into the fields behind them.
                if (row >= kRows314) {
                    img.MarkDamaged();
                    // Ends the whole conversion: rows 0 to 3 are already stored, but the call
                    // block and the call numbers are not.
                    return;
                }
                const bytes::TByteCursor e =
                    img.Record(img.C16(kConnectionTable314 + 2u * static_cast<std::uint32_t>(row)), 12);
                if (!e) continue;
                img.Text(TTextBase::TB0, e.U16At(2), z.AutoS[row].RufNr, sizeof z.AutoS[row].RufNr);
                z.AutoS[row].TryTime = e.U16At(8);
                z.AutoS[row].TryDelay = e.U16At(10);
            }
        // The first two words have the same targets in both forms; the rest of the block goes to
        // separate fields, and the short form takes a single byte at 6.
        if (rows || shortBlock)
            if (const bytes::TByteCursor x = img.Record(blockRef, 8)) {
                PutAt(z, 1369, x.U16At(0));
                PutAt(z, 1373, x.U16At(2));
                if (shortBlock) {
                    PutAt(z, 1385, x.U16At(4));
                    PutAt(z, 1389, x.U8At(6));
                } else {
                    PutAt(z, 1377, x.U16At(4));
                    PutAt(z, 1381, x.U16At(6));
                }
            }
    }
    for (int i = 0; i < 4; ++i)
        img.Text(TTextBase::TB0, r.U16At(4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}
