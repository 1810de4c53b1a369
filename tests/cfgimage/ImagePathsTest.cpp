// Path blocks: every device type's ISDN, PSTN, X.31, GSM, UMTS and GPRS blocks survive building
// and reading apart from what the image does not carry; one ISDN row and the X.31 bits are
// checked byte by byte; damaged texts, slots and slot records are refused.
#include "ImageBlocksFixture.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace imageblocks {
namespace {

// Single bits, so that one int names a set of blocks: Isdn | Gsm is 1 | 8 = 9. Build, Parse and
// Expected must be given the same set in one round trip.
enum Blk { Isdn = 1, Pstn = 2, X31 = 4, Gsm = 8, Umts = 16, Gprs = 32 };

/// The path blocks of each device type (the IP block has its own tests).
constexpr int kTypeBlocks[13] = {Isdn | X31, Isdn | Gsm,  Isdn, Gsm, Pstn | Gsm, Pstn,       Pstn,
                                 Gprs,       Isdn | Gprs, 0,    Gsm, Umts | Gsm, Umts | Gprs};

// snprintf cuts the text to cap - 1 characters and ends it, so cap must be the size of the field
// itself.
void Text(char* field, std::size_t cap, const char* prefix, int n) {
    std::snprintf(field, cap, "%s%d", prefix, n);
}

// A round trip runs Fill, Build, Keep, Attach, Parse and Expected in this order. Attach has to
// follow the last build because it takes the image's fill level as the number of bytes the readers
// may use.
class ImagePaths : public BlocksTest {
protected:
    /// Every field the path blocks carry set apart from its default.
    void Fill() {
        d->SchnittstPort[3].Aktiv = 1;
        d->SchnittstPort[3].Funktion = 8; // Gma beside function 8
        // Without this option the builders give the rows no slot, and the remote destinations set
        // below would not come back.
        k->OptRRuf = 1;
        ctx.SoAktiv = 1;
        auto& i = d->WegISDN;
        std::strcpy(i.WegNr, "0301234");
        std::strcpy(i.SMSServAbs, "0193010");
        std::strcpy(i.Amtshol, "0");
        for (int n = 0; n < 3; ++n)
            Text(i.Freischalt[n], 21, "777", n);
        i.Protokoll = 2;
        i.TrblDelay = 300;
        for (int n = 0; n < 8; ++n) {
            auto& r = i.Fernzugang[n];
            Text(r.Nr, sizeof r.Nr, "0401", n);
            Text(r.Msn, sizeof r.Msn, "55", n);
            // Rows 0 to 7 get modes 0, 1, 2, 3, 0, 1, 2, 3, so rows 2 and 6 carry an announcement.
            // Its text must be a name the fixture's directory knows, since the row stores the
            // announcement's number.
            r.Mode = static_cast<std::uint32_t>(n % 4);
            if (r.Mode == 2) std::strcpy(r.Ansage, "Einbruch");
            r.Qev = r.Serial = r.Ppp = 1;
            r.Dtmf = r.Port = r.Gma = n % 2;
            // Rows 0, 3 and 6 have Nsl 0, the others 1. The PPP words set below survive only in
            // rows with Nsl 0; Expected clears them in the rest.
            r.Nsl = n % 3 == 0 ? 0 : 1;
            r.RRuf = 1;
            Text(r.RZiel, sizeof r.RZiel, "099", n);
            r.PppOpt = 3;
            r.PppZiel = 5;
        }
        auto& p = d->WegPSTN;
        std::strcpy(p.SMSServAbs, "0193011");
        std::strcpy(p.Amtshol, "9");
        p.Aktiv = 1;
        for (int n = 0; n < 8; ++n) {
            auto& r = p.Fernzugang[n];
            Text(r.Nr, sizeof r.Nr, "0402", n);
            r.Mode = n == 4 ? 2 : 1;
            if (r.Mode == 2) std::strcpy(r.Ansage, "Einbruch");
            r.Nsl = r.Qev = r.Port = 1;
            r.Dtmf = r.Gma = r.RRuf = r.Serial = n % 2;
            Text(r.RZiel, sizeof r.RZiel, "088", n);
        }
        // The line parameters t0 to t16 follow each other from PegelOffen on (packed words).
        const std::uint32_t v[17] = {70000, 2900, 100, 1, 7, 30, 1200, 2, 4, 16, 3, 5100, 310, 3, 610, 51, 5};
        // Copies 17 words of 4 bytes, 68 bytes in all, through a byte pointer. It relies on the
        // fields lying in the record in the order of v without gaps.
        std::memcpy(reinterpret_cast<std::uint8_t*>(&p) + offsetof(TCfgWegPSTN, PegelOffen), v, sizeof v);
        for (auto* g : {&d->WegGSM, &d->WegUMTS}) {
            // Both paths share one record type and nearly all values; the different Pin shows when
            // the two areas are mixed up.
            std::strcpy(g->Pin, g == &d->WegGSM ? "1234" : "4321");
            std::strcpy(g->Amtshol, "8");
            std::strcpy(g->ProvIni, "Provider A");
            std::strcpy(g->Apn, "apn.example");
            g->ModemTyp = 4;
            g->Aktiv = 1;
            g->OpMode = 2;
            g->OpCode = 26201;
            g->WayAct = 2;
        }
        for (int n = 0; n < 8; ++n) {
            auto& r = d->WegGSM.Fernzugang[n];
            Text(r.Nr, sizeof r.Nr, "0170", n);
            r.Mode = n == 1 ? 2 : 3;
            if (r.Mode == 2) std::strcpy(r.Ansage, "Einbruch");
            r.Nsl = r.Gma = 1;
            r.Dtmf = r.Qev = r.Serial = r.RRuf = r.Port = n % 2;
        }
        // By position: Tei 5, ChanExt 2, ChanInt 1 and TeiInt 62. The channels are not 0 because a
        // stored 0 reads back as 1.
        d->WegX31 = {5, 1, 2, 1, 1, 62};
    }

    // The builders add their texts to one dynamic area and their slots to one table in Common, so
    // the blocks of a device type share both.
    void Build(int blocks) {
        if (blocks & Isdn) img->BuildIsdnBlock();
        if (blocks & Pstn) img->BuildPstnBlock();
        if (blocks & X31) img->BuildX31Block();
        if (blocks & Gsm) img->BuildGsmBlock();
        if (blocks & Umts) img->BuildUmtsBlock();
        if (blocks & Gprs) img->BuildGprsBlock();
    }
    // Stops at the first block refused; an empty set gives true. With 0x757 the GSM reader takes
    // the mode of each row from the image, unlike with 0x311, which a test below uses.
    bool Parse(int blocks) {
        bool ok = true;
        if (blocks & Isdn) ok = ok && img->ParseIsdnBlock(img->IsdnBlock);
        if (blocks & Pstn) ok = ok && img->ParsePstnBlock(img->PstnBlock);
        if (blocks & X31) ok = ok && img->ParseX31Block(img->X31Block);
        if (blocks & Gsm) ok = ok && img->ParseGsmBlock(img->GsmBlock, 0x757);
        if (blocks & Umts) ok = ok && img->ParseUmtsBlock(img->UmtsBlock);
        if (blocks & Gprs) ok = ok && img->ParseGprsBlock(img->GprsBlock);
        return ok;
    }
    /// What the read must give: the record as built without the fields the image does not carry.
    void Expected(TCfgData& e, int blocks) {
        TCfgData empty;
        std::memset(&empty, 0, sizeof empty);
        // Keep has emptied the record, so the area of a block that was not built must still be
        // zero after the read. WegGSM is filled by the GSM and by the GPRS block and is dropped
        // only when both are absent.
        if (!(blocks & Isdn)) e.WegISDN = empty.WegISDN;
        if (!(blocks & Pstn)) e.WegPSTN = empty.WegPSTN;
        if (!(blocks & X31)) e.WegX31 = empty.WegX31;
        if (!(blocks & Umts)) e.WegUMTS = empty.WegUMTS;
        if (!(blocks & (Gsm | Gprs))) e.WegGSM = empty.WegGSM;
        std::memset(e.WegUMTS.Fernzugang, 0, sizeof e.WegUMTS.Fernzugang);
        for (auto& r : e.WegISDN.Fernzugang) {
            // Rows 1, 2, 4, 5 and 7 lose both words; rows 0, 3 and 6 keep PppOpt 3 and PppZiel 5.
            if (r.Nsl != 0) r.PppOpt = r.PppZiel = 0;
        }
        // The GSM block brings the rows but no Apn, the GPRS block the Apn but no rows. Type 10
        // (Gsm) therefore expects an empty Apn, type 7 (Gprs) the Apn with empty rows.
        if (blocks & Gsm) {
            std::memcpy(e.WegGSM.Apn, (blocks & Gprs) ? e.WegGSM.Apn : empty.WegGSM.Apn, sizeof e.WegGSM.Apn);
        } else {
            std::memset(e.WegGSM.Fernzugang, 0, sizeof e.WegGSM.Fernzugang);
        }
    }
};

TEST_F(ImagePaths, EveryDeviceTypeRoundTrips) {
    for (int typ = 0; typ < 13; ++typ) {
        SCOPED_TRACE("device type " + std::to_string(typ));
        // A new image for each type, so that no text or slot of the type before is left in it.
        // Type 9 has no path block: its read must succeed and leave all five areas zero.
        Reset();
        Fill();
        d->Geraet.DevTyp = static_cast<std::uint32_t>(typ);
        Build(kTypeBlocks[typ]);
        Keep();
        // Keep emptied these two as well, and none of the blocks read here is expected to restore
        // them. They go back so that reading runs under the same device type and panel function as
        // building.
        d->SchnittstPort[3] = saved->SchnittstPort[3];
        d->Geraet = saved->Geraet;
        Attach();
        ASSERT_TRUE(Parse(kTypeBlocks[typ]));
        Expected(*saved, kTypeBlocks[typ]);
        // Compares whole areas, including the bytes behind the end of each text, so a reader
        // leaving anything there fails too.
        EXPECT_TRUE(SameBytes(saved->WegISDN, d->WegISDN));
        EXPECT_TRUE(SameBytes(saved->WegPSTN, d->WegPSTN));
        EXPECT_TRUE(SameBytes(saved->WegX31, d->WegX31));
        EXPECT_TRUE(SameBytes(saved->WegGSM, d->WegGSM));
        EXPECT_TRUE(SameBytes(saved->WegUMTS, d->WegUMTS));
    }
}

TEST_F(ImagePaths, IsdnRowBytes) {
    Fill();
    d->Geraet.DevTyp = 2; // ISDN first path: slots 0 to 7
    img->BuildIsdnBlock();
    // The rows start at byte 52 and take 28 bytes each, so row 2 starts at 52 + 56 = 108.
    const std::uint8_t* row2 = img->IsdnBlock + 52 + 28 * 2;
    EXPECT_EQ(row2[4], 2);                                       // mode
    EXPECT_EQ(row2[5], 2);                                       // slot 0 + row 2
    EXPECT_EQ(row2[6], 3);                                       // "Einbruch" is announcement 3
    EXPECT_EQ(row2[8], 0x01 | 0x02 | 0x08 | 0x20 | 0x40 | 0x80); // Qev, Nsl, Serial, Rr, Ppp
    EXPECT_EQ(row2[9], 0);
    EXPECT_EQ(row2[12], 0); // Nsl set: no PPP words
    const std::uint8_t* row3 = img->IsdnBlock + 52 + 28 * 3;
    EXPECT_EQ(row3[8], 0x01 | 0x02 | 0x04 | 0x10 | 0x20 | 0x40 | 0x80); // Dtmf and Gma (function 8) too
    EXPECT_EQ(row3[9], 0x02);                                           // Port
    // 300 is the TrblDelay from Fill; its low byte is 300 - 256 = 44.
    EXPECT_EQ(img->IsdnBlock[34], 300 & 0xFF);                          // special-function mode
    // The slot word points at a 24-byte slot record whose text is the row's remote destination.
    const std::uint16_t slot = U16(img->Common + 1524 + 2 * 2);
    // A slot word of 0 means the slot is unused. The fixture starts the dynamic area at 1, so no
    // record written there has offset 0.
    ASSERT_NE(slot, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(img->DynaSpeicher + U16(img->DynaSpeicher + slot + 2)),
                 "0992");
}

TEST_F(ImagePaths, WithoutTheRemoteDestinationOptionNoSlotIsUsed) {
    Fill();
    k->OptRRuf = 0;
    img->BuildIsdnBlock();
    img->BuildPstnBlock();
    // 255 in the slot byte marks a row without a slot. It is byte 5 of an ISDN row, but byte 4 of
    // a PSTN row, whose rows start at 40 and take 20 bytes.
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(img->IsdnBlock[52 + 28 * n + 5], 255);
        EXPECT_EQ(img->PstnBlock[40 + 20 * n + 4], 255);
    }
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(U16(img->Common + 1524 + 2 * s), 0);
}

TEST_F(ImagePaths, X31BitsAndReadRules) {
    struct Case {
        std::uint32_t tei, chanExt, chanInt, teiInt;
        std::uint8_t b0, b1, b3;
        std::uint32_t readTei, readExt, readInt;
    };
    // The expected bytes fit a TEI stored plus 1: 5 + 1 = 6, shifted left by one, is 0x0C in byte
    // 0, and the internal 4 + 1 = 5 is byte 3. 63 + 1 = 64 no longer fits in six bits and leaves
    // 0.
    const Case cases[] = {{63, 2, 1, 0, 0x00, 0x20, 1, 63, 2, 1}, // TEI 63 wraps to 0 and back
                          {5, 0, 0, 4, 0x0C, 0x00, 5, 5, 1, 1}};  // channel words 0 read as 1
    for (const auto& c : cases) {
        d->WegX31 = {c.tei, 0, c.chanExt, 0, c.chanInt, c.teiInt};
        img->BuildX31Block();
        EXPECT_EQ(img->X31Block[0], c.b0);
        EXPECT_EQ(img->X31Block[1], c.b1);
        EXPECT_EQ(img->X31Block[3], c.b3);
        ASSERT_TRUE(img->ParseX31Block(img->X31Block));
        // The unary plus makes a plain value of the field, because EXPECT_EQ takes its arguments
        // by reference and the record's words are packed.
        EXPECT_EQ(+d->WegX31.Tei, c.readTei);
        EXPECT_EQ(+d->WegX31.ChanExt, c.readExt);
        EXPECT_EQ(+d->WegX31.ChanInt, c.readInt);
        EXPECT_EQ(+d->WegX31.TeiInt, c.teiInt);
    }
}

TEST_F(ImagePaths, PstnZeroTimesReadAsDefaultsAndOldGsmRowsKeepTheirMode) {
    Fill();
    d->WegPSTN.RingPulseCnt = 0;
    d->WegPSTN.RingPulsePause = 0;
    img->BuildPstnBlock();
    img->BuildGsmBlock();
    Attach();
    // The row was built with mode 2. Setting 1 after the build shows whose mode remains: the read
    // with 0x311 must leave the record's 1.
    d->WegGSM.Fernzugang[1].Mode = 1;
    ASSERT_TRUE(img->ParsePstnBlock(img->PstnBlock));
    ASSERT_TRUE(img->ParseGsmBlock(img->GsmBlock, 0x311));
    EXPECT_EQ(+d->WegPSTN.RingPulseCnt, 25U);
    EXPECT_EQ(+d->WegPSTN.RingPulsePause, 1000U);
    EXPECT_EQ(+d->WegGSM.Fernzugang[1].Mode, 1U);
    EXPECT_EQ(doc.BoardCheckFlag, 1); // rows in mode 2 and with DTMF
}

TEST_F(ImagePaths, GmaWithoutAnyPanelFunctionIsNotStored) {
    Fill();
    d->SchnittstPort[3].Funktion = 1;
    img->BuildIsdnBlock();
    Attach();
    // The record is not emptied in this test, so the 1 from Fill has to go first; otherwise the
    // last check could not tell whether the reader set it.
    d->WegISDN.Fernzugang[3].Gma = 0;
    ASSERT_TRUE(img->ParseIsdnBlock(img->IsdnBlock));
    EXPECT_EQ(img->IsdnBlock[52 + 28 * 3 + 8] & 0x10, 0);
    EXPECT_EQ(img->IsdnBlock[52 + 28 * 3 + 9] & 0x01, 0);
    EXPECT_EQ(+d->WegISDN.Fernzugang[3].Gma, 0U);
}

TEST_F(ImagePaths, DamagedBlocksAreRefused) {
    Fill();
    img->BuildIsdnBlock();
    const std::uint32_t fill = img->DynaFill;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint16_t value;
        std::uint32_t size;
    };
    // A value of 0 leaves the block unpatched and a size of 0 shows all bytes held. 16 is the
    // first slot number refused, as the slots run from 0 to 15.
    const Case cases[] = {
        {"text offset past the bytes held", 0, 0xF000, 0},
        {"slot number beyond the 16 slots", 52 + 5, 16, 0},
        {"text without its end", 0, 0, fill - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, so one damage does not carry over to the next.
        std::uint8_t block[292];
        std::memcpy(block, img->IsdnBlock, sizeof block);
        if (c.value != 0) {
            if (c.at == 52 + 5)
                block[c.at] = static_cast<std::uint8_t>(c.value);
            else
                imageblocks::Put16(block + c.at, c.value);
        }
        Attach(c.size);
        if (c.size != 0) {
            // The last text written (row 7's slot text) now runs to the end of the bytes held.
            imageblocks::Put16(block + 0, static_cast<std::uint16_t>(fill - 2));
            // With a fill of 100 the readers hold bytes 0 to 98. The text starts and ends with the
            // x at 98, and an end mark at 99 would be out of reach.
            img->DynaSpeicher[fill - 2] = 'x';
        }
        EXPECT_FALSE(img->ParseIsdnBlock(block));
    }
    // A slot word pointing past the bytes held.
    Attach();
    // The block itself is undamaged here; only the word of slot 0 in Common is changed, so the
    // reader has to check the table as well.
    imageblocks::Put16(img->Common + 1524, 0x7F00);
    EXPECT_FALSE(img->ParseIsdnBlock(img->IsdnBlock));
}

TEST_F(ImagePaths, LongTextsAreCutToTheirField) {
    img->BuildIsdnBlock();
    // Has to come before Attach, which would otherwise show the readers a size without the new
    // text. Word 0 of the block is the offset of WegNr, whose field takes 20 characters and the
    // end mark.
    const auto off = static_cast<std::uint16_t>(img->AppendString(std::string(40, 'N')));
    Attach();
    imageblocks::Put16(img->IsdnBlock + 0, off);
    ASSERT_TRUE(img->ParseIsdnBlock(img->IsdnBlock));
    EXPECT_EQ(std::string(d->WegISDN.WegNr), std::string(20, 'N'));
}

} // namespace
} // namespace imageblocks
