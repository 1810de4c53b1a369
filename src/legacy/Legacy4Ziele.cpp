// The destination records of the generations 4.30 and 4.25: NSL receivers with their
// connection rows, SMS destinations with the server numbers of the ISDN or PSTN block, voice
// and PPP destinations, and the renumbering of substitute receivers.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <cstring>

namespace legacy {

namespace {

// Fills the NSL, SMS, voice and PPP destinations from tables of 16-bit references in the common
// block. `ConvertZiele4` walks the tables and passes each reference to the converter of its kind;
// in the converters shown here, a missing record leaves the destination untouched. It has to run
// after the common fields, whose device type steers the NSL rows, and after the path blocks, whose
// number table supplies the SMS server numbers.
constexpr std::uint32_t kNslRecord4 = 120;
// The destination keeps four connection rows.
constexpr int kRowsKept4 = 4;

} // namespace

void TLegacyConvert::ConvertZiele4() {
    const bool v330 = gen_ == TGeneration::V330;
    // 3.30 keeps its destination tables eight bytes lower and has no PPP destinations.
    const std::uint32_t shift = v330 ? 8u : 0u;
    // Entry 2 is read at 708, or at 700 in 3.30.
    for (int k = 0; k < 8; ++k)
        ConvertZielNsl4(k, Img.C16(704 - shift + 2 * static_cast<std::uint32_t>(k)));
    // Needs the loop above to be finished, since counting looks at the names of all eight
    // receivers.
    if (D.Geraet.DevTyp == 7 || D.Geraet.DevSubTyp == 3) {
        // A substitute receiver named by its record number becomes the number among the other
        // named receivers.
        for (int k = 0; k < 8; ++k) {
            TCfgZielNsl& z = D.ZielNsl[k];
            // 3.30 skips the values 0 and 1; the other generations renumber only receivers whose
            // `IpModus` is 2.
            if (v330 ? z.Ersatz <= 1 : z.IpModus != 2) continue;
            std::uint32_t count = 0;
            // With receivers 0, 2 and 3 named, `k` = 0 and `Ersatz` = 3, receiver 2 counts 1 and
            // receiver 3 counts 2, so `Ersatz` becomes 2. If it points to an unnamed receiver or
            // beyond 7, it keeps its old value.
            for (std::uint32_t j = 0; j < 8; ++j) {
                if (D.ZielNsl[j].Name[0] == 0) continue;
                if (j != static_cast<std::uint32_t>(k)) ++count;
                if (j == z.Ersatz) {
                    z.Ersatz = count;
                    break;
                }
            }
        }
    }
    for (int k = 0; k < 8; ++k)
        ConvertZielSms4(k, Img.C16(752 - shift + 2 * static_cast<std::uint32_t>(k)));
    for (int k = 0; k < 32; ++k)
        ConvertZielVoice(k, Img.C16(800 - shift + 2 * static_cast<std::uint32_t>(k)));
    for (int k = 0; k < 8 && !v330; ++k)
        ConvertPppZiel4(k, Img.C16(976 + 2 * static_cast<std::uint32_t>(k)));
}

void TLegacyConvert::ConvertZielNsl4(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, kNslRecord4);
    if (!r) return;
    TCfgZielNsl& z = D.ZielNsl[k];
    const std::uint8_t kind = r.U8At(28);
    const std::uint32_t protocol = Bits(r.U8At(29), 0, 4);
    const bool bit0 = Bit(kind, 0) != 0;
    const bool free = Bits(kind, 5, 3) == 0;
    z.Weg = Bit(kind, 0);
    z.Typ = protocol;
    z.IpModus = Bits(kind, 1, 3);
    z.KeyArt = Bits(kind, 5, 3);
    const std::uint32_t words = K.Reserved2[0] | K.Reserved2[1] | K.Reserved2[2] | K.Reserved2[3];
    // Repeated for each destination found, with the same result each time. If no NSL destination
    // has a record, these two words are not written at all.
    for (TCfgSysMeldNsl& m : D.SysMeldNsl) {
        PutAt(m, 260, words != 0 ? 58u : 52u);
        PutAt(m, 264, words != 0 ? 59u : 52u);
    }
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);

    if (protocol == 1) {
        z.ShowWayTrbl = Bit(r.U8At(102), 0);
        z.ShowVoltTrbl = Bit(r.U8At(102), 1);
        // A packed value of 0 leaves that ID as it was. The other protocols have a single ID,
        // stored as text inside the record.
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t packed = r.U32At(104 + 4 * i);
            if (packed != 0) Global_Fkt::BcdToDigits(packed, z.ID[i]);
        }
    } else {
        Img.InlineText(r, 100, z.ID[0], sizeof z.ID[0]);
        places::ZielNslWord1365(z, r.U16At(116));
        bool rows = false;
        // The device type decides how bit 0 is read: types 2 and 5 use the connection rows when it
        // is set, types 3 and 7 when it is clear, others not at all. Protocol 4 becomes type 0
        // only while the top three bits of `kind` are zero.
        switch (D.Geraet.DevTyp) {
        case 2:
        case 5:
            if (protocol == 4 && bit0 && free) z.Typ = 0;
            rows = bit0;
            break;
        case 3:
            if (protocol == 4 && !bit0 && free) z.Typ = 0;
            rows = !bit0;
            break;
        case 7:
            if (protocol == 4 && free) z.Typ = 0;
            rows = !bit0;
            if (bit0 && gen_ != TGeneration::V330) z.WegArt = 0;
            break;
        default:
            break;
        }
        // Rows keep their index, so an empty reference leaves a gap instead of moving later rows
        // up. All eight are still looked at: a used row from 4 on marks the image damaged.
        for (int row = 0; rows && row < 8; ++row) {
            const std::uint16_t rowRef = r.U16At(34 + 2 * row);
            if (rowRef == 0) continue;
            if (row >= kRowsKept4) {
                Img.MarkDamaged();
                break;
            }
            const bytes::TByteCursor rr = Img.Record(rowRef, 13);
            if (!rr) break;
            // Byte 12 is an index into a table of 16-bit references: 5 reads the entry 10 bytes
            // in. The bounds test must come before that entry is read.
            const std::uint32_t entry = ConnectionTable() + 2u * rr.U8At(12);
            if (entry + 2 > CommonSize()) {
                Img.MarkDamaged();
                break;
            }
            const bytes::TByteCursor e = Img.Record(Img.C16(entry), 12);
            // A missing connection skips just this row, whereas a missing row record above ends
            // the loop.
            if (!e) continue;
            TCfgZielNslAutoS& a = z.AutoS[row];
            Img.Text(TTextBase::TB0, e.U16At(2), a.RufNr, sizeof a.RufNr);
            a.TryTime = e.U16At(8);
            a.TryDelay = e.U16At(10);
        }
        if (const bytes::TByteCursor p = Img.Record(r.U16At(32), 4)) {
            z.Pollfre = p.U16At(0);
            z.Toleranz = p.U16At(2);
        }
        // The same bytes 68 to 71 mean different things per mode: two words in mode 1, two single
        // bytes and a word in mode 2.
        if (z.IpModus == 1) {
            z.RouteTime = r.U16At(68);
            z.RouteInt = r.U16At(70);
            z.IpZeit = r.U16At(72);
        } else if (z.IpModus == 2) {
            // In 3.30 a 0 turns into 1, which the later renumbering leaves alone.
            z.Ersatz = r.U8At(68) == 0 && gen_ == TGeneration::V330 ? 1u : r.U8At(68);
            z.IpZeit = r.U16At(72);
            z.MaxVbTime = r.U16At(70);
            z.Pollfre2 = r.U8At(69);
        }
        if (const bytes::TByteCursor t = Img.Record(r.U16At(2), 6)) {
            z.TestInt = t.U16At(0) / 60u;
            z.TestIntBeiStoe = t.U16At(2);
            z.TestCnt = t.U8At(4);
            z.TestDelay = t.U8At(5);
        }
    }
    for (int i = 0; i < 4; ++i)
        Img.Text(TTextBase::TB0, r.U16At(4 + 2 * i), z.RufNr[i], sizeof z.RufNr[i]);
}

void TLegacyConvert::ConvertZielSms4(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 5);
    if (!r) return;
    TCfgZielSms& z = D.ZielSms[k];
    z.ServerCode = r.U8At(4);
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    Img.Text(TTextBase::TB0, r.U16At(2), z.RufNr, sizeof z.RufNr);
    // The server's number from the path block's table: the last entry with this code.
    if (!isdnScratchFilled_) return;
    // Searching downwards lets the higher index win: with the same code in 2 and 5, entry 5 is
    // used. Without a match the server number is not written.
    for (int n = 7; n >= 0; --n)
        if (IsdnNumberCode[n] == z.ServerCode) {
            std::memcpy(z.ServerRufNr, IsdnNumberScratch[n], sizeof z.ServerRufNr);
            break;
        }
}

void TLegacyConvert::ConvertPppZiel4(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 60);
    if (!r) return;
    TCfgPppZiel& z = D.PppZiel[k];
    Img.Text(TTextBase::TB1, r.U16At(0), z.Name, sizeof z.Name);
    z.Weg = 0;
    z.VbDir = Bit(r.U8At(3), 1);
    z.VBTime = r.U16At(36);
    z.IdelTime = r.U16At(38);
    const bool dialIn = z.VbDir != 0;
    // The direction picks the half of the byte: 0x31 gives 3 for dial-in and 1 otherwise. User and
    // password references move along with it, so `VbDir` must be set first.
    z.Protokoll = Bits(r.U8At(2), dialIn ? 4 : 0, 4);
    Img.Text(TTextBase::TB1, r.U16At((dialIn ? 8 : 4)), z.User, sizeof z.User);
    Img.Text(TTextBase::TB1, r.U16At((dialIn ? 10 : 6)), z.Pwd, sizeof z.Pwd);
    r.CopyAt(12, z.Ip1Adr, 4);
    r.CopyAt(16, z.Ip2Adr, 4);
    Img.Text(TTextBase::TB0, r.U16At(56), z.EinwKnoten, sizeof z.EinwKnoten);
    Img.Text(TTextBase::TB0, r.U16At(58), places::PppKnoten2(z), places::kPppKnoten2Cap);
}

} // namespace legacy
