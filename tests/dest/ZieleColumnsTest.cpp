// The receiving-centre columns as the user fills them: every field at its offset of the record
// and through an image save and open, for each path and protocol kind; the protocol lists a path
// offers, the identifiers a type needs, the refusals of TELIM and of a path change, and the
// substitutes of device type 7.
#include "ZielePageFixture.h"

#include "core/ProgramContext.h"
#include "ui/dest/FrameZiele.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"

#include <vector>

namespace {

using desttest::ZielePage;

std::uint32_t U32(const void* record, std::size_t offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

std::string Str(const void* record, std::size_t offset, std::size_t size) {
    const char* p = static_cast<const char*>(record) + offset;
    return std::string(p, strnlen(p, size));
}

int ItemOf(const TComboBox* c, const std::string& text) {
    return c->Items().IndexOf(text);
}

class ZieleColumns : public ZielePage {
protected:
    std::string TypText(const char* key) { return harness.Ctx().Text("Ziele", key); }
    void TypeAddress(TFrame_Ziele& page, int c, int n, const std::array<const char*, 5>& blocks) {
        for (int b = 0; b < 5; ++b)
            page.EditAdrBlk[n * 5 + b][c]->UserSetText(blocks[static_cast<std::size_t>(b)]);
    }
};

// A column filled on each kind of path with each kind of protocol: what the user typed and chose
// stands at the record's offsets, and an image written and read again gives it back.
TEST_F(ZieleColumns, EveryColumnFieldAsRecordBytesAndThroughAnImage) {
    struct Case {
        const char* what;
        std::uint32_t dev, variant;
        int path;        // entry of the path list
        const char* typ; // language key of the protocol
        std::uint32_t code;
        bool address; // numbers typed as address blocks
    };
    const Case cases[] = {
        {"ISDN, VdS", 0, 0, 0, "Typ_VDS_STD", 0, false},
        {"ISDN, TELIM", 0, 0, 0, "Typ_TELIM", 1, false},
        {"X.31, VdS", 0, 0, 1, "Typ_VDS_STD", 0, false},
        {"PSTN/GSM, GSM, VdS", 4, 0, 1, "Typ_VDS_STD", 0, false},
        {"ISDN/IP, IP, VdS IP", 2, 1, 1, "Typ_VDS_IP", 0, true},
        {"ISDN/IP, IP, AES", 2, 2, 1, "Typ_AES", 4, true},
        {"IP/GSM, IP, KIJ", 3, 0, 0, "Typ_KIJ", 3, true},
        {"IP/GPRS, GPRS, VdS IP", 7, 0, 1, "Typ_VDS_IP", 0, true},
        {"UMTS/GPRS, UMTS, AES", 12, 0, 0, "Typ_AES", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(static_cast<void*>(&D()), 0, sizeof D());
        Device(c.dev, c.variant);
        rtl::ToRecordText(D().Kopf.CfgName, "Destinations");
        D().Modul[1].Typ = 2; // sixteen lines: TELIM takes two identifiers
        harness.Gf().ComposePageTree();
        harness.Gf().SetZielDefaults();
        TFrame_Ziele& page = Open();
        const int col = 1;
        page.EditNslBez[col]->UserSetText("Centre Süd");
        page.CBoxWeg[col]->UserSelect(c.path);
        const int typ = ItemOf(page.CBoxTyp[col], TypText(c.typ));
        ASSERT_GE(typ, 0) << "offered: " << page.CBoxTyp[col]->Items().Count();
        page.CBoxTyp[col]->UserSelect(typ);
        if (c.address) {
            ASSERT_TRUE(page.PanelTcp[col]->Visible());
            TypeAddress(page, col, 0, {"192", "168", "10", "20", "3001"});
            TypeAddress(page, col, 2, {"10", "0", "0", "7", "65535"});
        } else {
            ASSERT_FALSE(page.PanelTcp[col]->Visible());
            page.EditRufNr[0][col]->UserSetText("0891234567");
            page.EditRufNr[2][col]->UserSetText("0897654");
        }
        const std::string id = c.code == 1 ? "123456" : "4711";
        page.EditId[0][col]->UserSetText(id);
        if (c.code == 1) page.EditId[1][col]->UserSetText("234567");
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        const TCfgZielNsl& z = D().ZielNsl[1];
        EXPECT_EQ(Str(&z, 0, 21), "Centre S\xfc"
                                  "d");
        const std::string n1 = c.address ? "192.168.10.20:3001" : "0891234567";
        const std::string n3 = c.address ? "10.0.0.7:65535" : "0897654";
        EXPECT_EQ(Str(&z, 21, 257), n1);
        EXPECT_EQ(Str(&z, 278, 257), "");
        EXPECT_EQ(Str(&z, 535, 257), n3);
        EXPECT_EQ(U32(&z, 1049), static_cast<std::uint32_t>(c.path));
        EXPECT_EQ(U32(&z, 1065), c.code);
        EXPECT_EQ(Str(&z, 1121, 14), id);
        EXPECT_EQ(Str(&z, 1135, 14), c.code == 1 ? "234567" : "") << "only TELIM keeps more identifiers";
        // Key management rows carry the path of a destination whose type uses them; the others
        // are emptied to their defaults.
        const bool keyed = c.code == 3 || c.code == 4;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(U32(&z, 1417 + 33 * k + 21), 10u);
            EXPECT_EQ(U32(&z, 1417 + 33 * k + 29), keyed ? static_cast<std::uint32_t>(c.path) : 0u);
        }

        const auto back = ThroughImage();
        const TCfgZielNsl& b = back->CfgData.ZielNsl[1];
        EXPECT_EQ(Str(&b, 0, 21), Str(&z, 0, 21));
        for (std::size_t at : {21, 278, 535, 792})
            EXPECT_EQ(Str(&b, at, 257), Str(&z, at, 257)) << "number at " << at;
        EXPECT_EQ(U32(&b, 1049), U32(&z, 1049));
        EXPECT_EQ(U32(&b, 1065), U32(&z, 1065));
        EXPECT_EQ(Str(&b, 1121, 14), Str(&z, 1121, 14));
        if (c.code == 1) {
            EXPECT_EQ(Str(&b, 1135, 14), "234567");
        }
        harness.Close();
    }
}

TEST_F(ZieleColumns, TheProtocolListFollowsThePathAndKeepsAStoredTypeItCannotShow) {
    Device(2);
    Named(0, "North").Typ = 3; // KIJ, which the ISDN path does not offer
    TFrame_Ziele& page = Open();
    EXPECT_EQ(page.CBoxTyp[0]->Items().Count(), 2) << "VdS and TELIM on ISDN";
    EXPECT_EQ(page.CBoxTyp[0]->ItemIndex(), -1) << "KIJ has no entry there";
    page.LoadStore(1);
    EXPECT_EQ(+D().ZielNsl[0].Typ, 3u) << "and stays as stored";
    page.CBoxWeg[0]->UserSelect(1);
    EXPECT_EQ(page.CBoxTyp[0]->Items().Strings(0), TypText("Typ_VDS_IP"));
    EXPECT_EQ(page.CBoxTyp[0]->ItemIndex(), ItemOf(page.CBoxTyp[0], TypText("Typ_KIJ")))
        << "the IP path offers the stored type again";
    EXPECT_TRUE(page.ChBoxKozd[0]->Visible()) << "the second path of ISDN/IP takes KOZD fault calls";
    page.CBoxWeg[0]->UserSelect(0);
    EXPECT_EQ(page.CBoxTyp[0]->ItemIndex(), 0) << "a path the user chose takes its first type";
    EXPECT_FALSE(page.ChBoxKozd[0]->Visible());
}

// The path list offers only paths the device has: a device with two WAN interfaces and no third
// path shows no empty entry a destination could be stored on.
TEST_F(ZieleColumns, ThePathListOffersNoEmptyEntry) {
    for (std::uint32_t dev = 0; dev <= 12; ++dev)
        for (std::uint32_t variant : {0u, 2u, 3u, 4u, 5u}) {
            Device(dev, variant);
            TFrame_Ziele& page = Open();
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < page.CBoxWeg[c]->Items().Count(); ++i)
                    EXPECT_FALSE(page.CBoxWeg[c]->Items().Strings(i).empty())
                        << "device " << dev << " variant " << variant << ", column " << c + 1 << ", entry " << i;
            harness.Close();
        }
}

TEST_F(ZieleColumns, IdentifiersFollowTheProtocolAndTheLines) {
    Device(0);
    D().Modul[0].Typ = 2;
    harness.Gf().ComposePageTree();
    ASSERT_EQ(harness.Gf().GetLinieMaskBytes(), 2) << "sixteen lines";
    Named(0, "North");
    TFrame_Ziele& page = Open();
    page.CBoxTyp[0]->UserSelect(ItemOf(page.CBoxTyp[0], TypText("Typ_TELIM")));
    EXPECT_TRUE(page.EditId[1][0]->Visible());
    EXPECT_EQ(page.LabelIdBlock[0][0]->Caption(), "1-8");
    EXPECT_EQ(page.LabelIdBlock[1][0]->Caption(), "9-16");
    EXPECT_FALSE(page.EditId[2][0]->Visible());
    EXPECT_EQ(page.EditId[0][0]->MaxLength, 6);
    EXPECT_TRUE(page.LShowWeg->Visible());
    page.ChBoxTelim16[0]->UserClick();
    EXPECT_EQ(page.LabelIdBlock[0][0]->Caption(), "1-16");
    EXPECT_FALSE(page.EditId[1][0]->Visible()) << "sixteen lines need one identifier of 16";
    page.CBoxTyp[0]->UserSelect(0);
    EXPECT_EQ(page.EditId[0][0]->MaxLength, 12);
    EXPECT_EQ(page.EditId[0][0]->Width(), 100);
    EXPECT_FALSE(page.LShowWeg->Visible());
}

// Choosing TELIM for a destination that lines report to with codes TELIM cannot carry is
// refused with the line named; a line without code sends nothing and does not stand in the way.
TEST_F(ZieleColumns, TelimIsRefusedWhileALineSendsItACodeItCannotCarry) {
    struct Case {
        std::uint32_t code;
        bool refused;
    };
    for (const Case& c : {Case{0xFF, false}, Case{0x48, false}, Case{0x75, false}, Case{0x10, true}}) {
        SCOPED_TRACE(c.code);
        Device(0);
        Named(2, "Third");
        D().LinieNsl[16].Ziel[3] = 3;
        D().LinieNsl[16].Code = c.code;
        TFrame_Ziele& page = Open();
        page.CBoxTyp[2]->UserFocus();
        if (c.refused) dialogs.ExpectBox("Destination 3 is still used by line 17");
        page.CBoxTyp[2]->UserSelect(ItemOf(page.CBoxTyp[2], TypText("Typ_TELIM")));
        EXPECT_EQ(page.ColumnTyp(2), c.refused ? 0 : 1);
        harness.Close();
    }
    // The single detectors report with codes of their own.
    D().LinieNsl[16].Ziel[3] = 0;
    D().EinzelMelder.Ziel[0] = 3;
    TFrame_Ziele& page = Open();
    dialogs.ExpectBox("single detectors");
    page.CBoxTyp[2]->UserSelect(ItemOf(page.CBoxTyp[2], TypText("Typ_TELIM")));
    EXPECT_EQ(page.ColumnTyp(2), 0);
}

TEST_F(ZieleColumns, TheFaultRoutineOfTheSecondPathKeepsItsDestinationsOnItsPath) {
    Device(3);
    Named(1, "South").Weg = 1; // the fault routine's path of IP/GSM devices is entry 1
    D().Stoerruf2Weg.Ziel[0] = 2;
    TFrame_Ziele& page = Open();
    page.CBoxWeg[1]->UserFocus();
    dialogs.ExpectBox("Destination 2");
    page.CBoxWeg[1]->UserSelect(0);
    EXPECT_EQ(page.CBoxWeg[1]->ItemIndex(), 1) << "back on the stored path";
    D().Stoerruf2Weg.Ziel[0] = 0;
    page.CBoxWeg[1]->UserFocus();
    page.CBoxWeg[1]->UserSelect(0);
    EXPECT_EQ(page.CBoxWeg[1]->ItemIndex(), 0);
}

TEST_F(ZieleColumns, TheSecondGroupShowsDestinationsFiveToEight) {
    Device(0);
    Named(0, "North");
    Named(5, "Sixth", "0301");
    TFrame_Ziele& page = Open();
    page.EditNslBez[1]->UserSetText("Second");
    page.EditRufNr[0][1]->UserSetText("0302");
    page.Button2->UserClick();
    EXPECT_EQ(page.FirstNsl(), 4);
    EXPECT_EQ(page.LabelNr[0]->Caption(), "5");
    EXPECT_EQ(page.EditNslBez[1]->Text(), "Sixth");
    EXPECT_EQ(page.EditRufNr[0][1]->Text(), "0301");
    EXPECT_EQ(Text(D().ZielNsl[1].Name), "Second") << "the first group was stored first";
    page.Button1->UserClick();
    EXPECT_EQ(page.EditNslBez[1]->Text(), "Second");
}

// Device type 7: a destination on the second path names a substitute among the KOZD
// destinations of the first path; one that lines still use is refused.
TEST_F(ZieleColumns, SubstitutesOfDeviceType7) {
    Device(7);
    Named(0, "First path", "10.0.0.1:3000").Kozd = 1;
    Named(1, "Second path", "10.0.0.2:3000").Weg = 1;
    D().ZielNsl[1].Pollfre2 = 15;
    D().ZielNsl[1].Pollfre = 9;
    TFrame_Ziele& page = Open();
    ASSERT_TRUE(page.CBoxEr[1]->Visible());
    EXPECT_FALSE(page.CBoxEr[0]->Visible());
    page.CBoxEr[1]->UserFocus();
    ASSERT_EQ(page.CBoxEr[1]->Items().Count(), 2) << "only destination 1 stands in";
    page.CBoxEr[1]->UserSelect(1);
    EXPECT_EQ(page.EditPollfre[1]->Text(), "15") << "the poll interval of a destination with a substitute";
    EXPECT_FALSE(page.CBoxWeg[1]->Enabled());
    page.LoadStore(1);
    EXPECT_EQ(+D().ZielNsl[1].Ersatz, 1u);

    page.CBoxEr[1]->UserSelect(0);
    D().LinieNsl[11].Ziel[0] = 2;
    dialogs.ExpectBox("line 12");
    page.CBoxEr[1]->UserSelect(1);
    EXPECT_EQ(page.CBoxEr[1]->ItemIndex(), 0);
}

} // namespace
