// Module slots: a measuring module with its line and port, an ESPA and a JUL-K5 interface
// survive writing and reading; one slot entry is checked byte by byte; the slot bases follow
// the type records; a type-2 module's sixteenth line changes only the image's copy of its
// port; an unknown extension type and damaged tables are refused.
#include "ImageBlocksFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::U16;

// Each test fills the device data, has BuildModules turn it into image bytes, and then either
// checks those bytes or wipes the data and lets Read() restore it. A slot entry in Common holds
// 16-bit offsets into DynaSpeicher, where the name, the line and port tables and the type record
// lie, so the byte checks follow these offsets. BuildModules must run before Slot() shows anything
// of use. The refusal cases instead damage single bytes of a sound image and expect Read() to
// fail.
class ImageModules : public imageblocks::BlocksTest {
protected:
    void Reset() override {
        BlocksTest::Reset();
        k->OptBereich = 1;
        imageblocks::Put16(img->Common + 10, 0x757);
    }
    // Returns the parser's own result. The message for an unknown type is raised separately, after
    // parsing, so a test that provokes it must register the expected dialog before calling this.
    bool Read() {
        Attach();
        const bool ok = img->ParseModules();
        // The file reader refuses a file with an unknown extension type; its caller shows that.
        if (img->InvalidExtType != 0) Shown(TImageResult{TImageCode::InvalidExtType});
        return ok;
    }
    // Slot entries start at byte 48 and are 40 bytes long, so slot 2 begins at 128. The pointer
    // goes into the live image; copy the bytes if they must outlast a later change.
    const std::uint8_t* Slot(int s) const { return img->Common + 48 + 40 * s; }
    /// A JEZ measuring module in slot s with its first line and first port.
    void Jez(int s, int line, int port) {
        // The slot number s ties slot, line and port together. The positions ModulAdr and ModulPos
        // are not set here, so the record must come in zeroed for both to stand at the module's
        // first place.
        TCfgModul& m = d->Modul[s];
        m.Typ = 5;
        m.Abgeschaltet = 1;
        m.Anbindung = 0;
        m.SchnittstNr = 3;
        TCfgLinie& li = d->Linie[line];
        li.LiNr = static_cast<std::uint32_t>(line);
        li.ModulIdx = static_cast<std::uint32_t>(s);
        li.ModulArt = 5;
        li.ModulFkt = 1;
        li.WertAlarm = 24;
        li.WertRuhe = 200;
        li.Widerstand = 16;
        li.Pol = 1;
        li.Puls = 1;
        li.Option1 = 1;
        li.Sirene = 1; // a line with nothing to report is not written
        TCfgPort& p = d->Port[port];
        p.PortNr = static_cast<std::uint32_t>(port);
        p.Modul = static_cast<std::uint32_t>(s);
        p.ModulTyp = 5;
        p.Fkt = 1;
        p.Modus = 3;
        // The two bytes differ, so a swapped byte order would show in the type record.
        p.Zeit2 = 0xBEEF;
    }
};

TEST_F(ImageModules, MeasuringEspaAndJulK5Survive) {
    Jez(0, 0, 0);
    // Types 17 and 18 keep their settings outside the slot: 17 in SysErw, 18 in Geraet.GrpTyp and
    // the IpReceiverEvt entries. That is why no lines or ports are filled for them.
    d->Modul[1].Typ = 17;
    d->SysErw.EspaTyp = 0;
    d->SysErw.KOZDVerb = d->SysErw.SVCVerb = d->SysErw.BusPoll = d->SysErw.JQPoll = d->SysErw.EspaDelay = 1;
    d->Modul[2].Typ = 18;
    d->Geraet.GrpTyp = 3;
    TCfgIpReceiverEvt& evt = d->IpReceiverEvt[2];
    std::strcpy(evt.Name, "Gruppe");
    evt.State[0] = evt.State[31] = 1;
    evt.Opt1 = 1;
    evt.Ziel[0] = 32;
    img->BuildModules();

    // Copied before Read() so that the byte checks at the end look at what BuildModules wrote.
    const std::vector<std::uint8_t> slot0(Slot(0), Slot(0) + 40);
    // With the data wiped, a nonzero value found below can only have come from the image.
    std::memset(d, 0, sizeof *d);
    ASSERT_TRUE(Read());
    EXPECT_EQ(+d->Modul[0].Typ, 5u);
    // Jez() never sets Nummer; the 10 is the slot entry's fixed word as read back.
    EXPECT_EQ(+d->Modul[0].Nummer, 10u);
    EXPECT_EQ(+d->Modul[0].Abgeschaltet, 1u);
    EXPECT_EQ(+d->Modul[0].SchnittstNr, 3u);
    const TCfgLinie& li = d->Linie[0];
    EXPECT_EQ(+li.ModulArt, 5u);
    EXPECT_EQ(+li.WertAlarm, 24u);
    EXPECT_EQ(+li.WertRuhe, 200u);
    EXPECT_EQ(+li.Widerstand, 16u);
    // With flags of 0 or 1, the sum 3 is reached only if all three are set.
    EXPECT_EQ(li.Pol + li.Puls + li.Option1, 3u);
    EXPECT_EQ(+d->Port[0].Modus, 3u);
    EXPECT_EQ(+d->Port[0].Zeit2, 0xBEEFu);
    EXPECT_EQ(+d->Port[0].ModulTyp, 5u);
    EXPECT_EQ(d->SysErw.KOZDVerb + d->SysErw.SVCVerb + d->SysErw.BusPoll + d->SysErw.JQPoll +
                  d->SysErw.EspaDelay,
              5u);
    EXPECT_EQ(+d->Geraet.GrpTyp, 3u);
    EXPECT_STREQ(d->IpReceiverEvt[2].Name, "Gruppe");
    EXPECT_EQ(+d->IpReceiverEvt[2].State[31], 1u);
    EXPECT_EQ(+d->IpReceiverEvt[2].Ziel[0], 32u);
    EXPECT_EQ(+d->IpReceiverEvt[2].Ziel[1], 0u);

    // The slot entry: type, name, flags, the fixed word 10, interface, counts, tables.
    EXPECT_EQ(slot0[0], 0);
    EXPECT_EQ(slot0[1], 5);
    EXPECT_EQ(slot0[4], 0x01);
    EXPECT_EQ(U16(&slot0[6]), 10);
    EXPECT_EQ(slot0[8], 3);
    // The counts are those of the module type, 2 lines and 4 ports, although only one of each was
    // filled.
    EXPECT_EQ(U16(&slot0[12]), 2);
    EXPECT_EQ(U16(&slot0[14]), 4);
    // The words at 16, 18 and 20 are the offsets of the line table, the port table and the type
    // record.
    EXPECT_NE(U16(&slot0[16]), 0);
    EXPECT_NE(U16(&slot0[18]), 0);
    EXPECT_NE(U16(&slot0[20]), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(img->DynaSpeicher + U16(&slot0[2])), "JEZ");
    EXPECT_EQ(std::vector<std::uint8_t>(slot0.begin() + 22, slot0.end()), std::vector<std::uint8_t>(18, 0));
    // The last two bytes of the record are the port's Zeit2, 0xBEEF, low byte first.
    const std::uint8_t* mess = img->DynaSpeicher + U16(&slot0[20]);
    EXPECT_EQ(std::vector<std::uint8_t>(mess, mess + 8),
              (std::vector<std::uint8_t>{1, 19, 200, 0x3C, 3, 0, 0xEF, 0xBE}));
}

TEST_F(ImageModules, SlotBasesFollowTypeRecords) {
    Jez(0, 0, 0);
    d->Modul[1].Typ = 1;
    Jez(2, 2, 4);
    img->BuildModules();
    ASSERT_TRUE(Read());
    EXPECT_EQ(+img->ModulPortBasis[2], 4u);
    EXPECT_EQ(+img->ModulLinieBasis[2], 2u);
    EXPECT_EQ(+img->ModulPortBasis[1], 0u);
}

TEST_F(ImageModules, SixteenthLineChangesOnlyTheImagesPort) {
    d->Modul[0].Typ = 2;
    doc.ModulRange[0] = {2, 1, 16, 1, 8};
    TCfgLinie& li = d->Linie[15];
    li.ModulIdx = 0;
    li.ModulArt = 2;
    li.ModulAdr = 15;
    li.Bereich = 5;
    TCfgPort& p = d->Port[7];
    p.PortNr = 7;
    p.Modul = 0;
    p.ModulTyp = 2;
    p.ModulPos = 7;
    p.Fkt = 10;
    img->BuildModules();
    // The data is not wiped in this test: these two checks show that building left the port record
    // itself alone.
    EXPECT_EQ(+d->Port[7].Fkt, 10u);
    EXPECT_EQ(+d->Port[7].Bereiche[5], 0u);
    // The port table is a row of 16-bit offsets, so the entry for position 7 is at byte 14.
    const std::uint8_t* ports = img->DynaSpeicher + U16(Slot(0) + 18);
    const std::uint8_t* head = img->DynaSpeicher + U16(ports + 14);
    EXPECT_EQ(head[0], 7);
    EXPECT_EQ(head[9], 3);
    // The area word has one bit per area: the line's Bereich 5 appears as bit 5, value 0x20.
    EXPECT_EQ(U16(img->DynaSpeicher + U16(head + 10)) & (1u << 5), 1u << 5);
}

TEST_F(ImageModules, JoqInputsAndThresholds) {
    // Three different thresholds make it visible which one the writer picked; 11 must turn up in
    // the record.
    ctx.JOQSchwellwert1 = 11;
    ctx.JOQSchwellwert2 = 22;
    ctx.JOQSchwellwert3 = 33;
    d->Modul[0].Typ = 11;
    TCfgLinie& li = d->Linie[1];
    li.ModulIdx = 0;
    li.ModulArt = 11;
    li.ModulAdr = 0;
    li.ModulFkt = 2; // input 2 takes the first threshold
    li.Pulse = 1;    // written as code 2
    li.Sirene = 1;
    img->BuildModules();
    const std::uint8_t* rec = img->DynaSpeicher + U16(Slot(0) + 20);
    EXPECT_EQ(std::vector<std::uint8_t>(rec, rec + 9),
              (std::vector<std::uint8_t>{0, 2, 0, 0, 2, 0, 0, 11, 0}));

    std::memset(d, 0, sizeof *d);
    ASSERT_TRUE(Read());
    const TCfgLinie& back = d->Linie[1];
    // ModulGruppe and LtgCheck were not set before building, so their 1 comes from writing and
    // reading alone.
    EXPECT_EQ(+back.ModulGruppe, 1u);
    EXPECT_EQ(+back.Pulse, 1u);
    EXPECT_EQ(+back.LtgCheck, 1u);
    EXPECT_EQ(+back.ModulFkt, 2u);
    std::uint32_t schwelle = 0;
    // The reader leaves the threshold in reserved bytes, which are copied out as a 32-bit value.
    std::memcpy(&schwelle, back.Res352, sizeof schwelle);
    EXPECT_EQ(schwelle, 11u);
}

TEST_F(ImageModules, UnknownTypeAndDamagedTablesAreRefused) {
    Jez(0, 0, 0);
    img->BuildModules();
    const std::vector<std::uint8_t> common(img->Common, img->Common + sizeof img->Common);
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each position is the high byte of an offset word in slot 0. With 0x7F there the offset is at
    // least 0x7F00, past the bytes held.
    const Damage cases[] = {
        {"line table outside", 48 + 17, 0x7F},
        {"port table outside", 48 + 19, 0x7F},
        {"type record outside", 48 + 21, 0x7F},
    };
    for (const Damage& c : cases) {
        // Starting again from the sound copy keeps each case down to a single damaged byte.
        std::memcpy(img->Common, common.data(), common.size());
        img->Common[c.at] = c.value;
        EXPECT_FALSE(Read()) << c.what;
    }
    std::memcpy(img->Common, common.data(), common.size());
    // This is the type byte of slot 3, at 48 + 120 + 1 = 169.
    img->Common[48 + 40 * 3 + 1] = 19;
    dialogs.ExpectBox("an extension module of a type this program does not know", rtl::IDOK);
    EXPECT_FALSE(Read());
    EXPECT_EQ(+img->InvalidExtType, 1);
}

} // namespace
