// Storing the destination page: each refusal of the closing checks with its message and the
// record as it was, the keys and their manual-key frames, the count limits and the addresses
// typed into the address panels.
#include "ZielePageFixture.h"
#include "core/ProgramContext.h"

#include "ui/crypto/FrameManuKey.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <functional>
#include <memory>

namespace {

using desttest::ZielePage;

// Drives the destination page through its controls, stores it with LoadStore(1) or StorePage, and
// compares StoreError, the message boxes and the bytes of the configuration record. Each test
// prepares device, options and destinations in the record before it opens the page. Column c of
// the page edits entry c of ZielNsl, so a value typed in column 0 is looked for in ZielNsl[0]. The
// record belongs to the harness document and is changed in place, so a reference taken into it
// before a store shows the stored values afterwards.
class ZieleStore : public ZielePage {
public:
    std::string TypText(const char* key) { return harness.Ctx().Text("Ziele", key); }
    // Finds a type by its language text instead of a fixed index, so a test does not depend on the
    // order of the entries column c offers. The page must be open, because the lookup reads that
    // column's own list.
    int TypItem(TFrame_Ziele& page, int c, const char* key) {
        return page.CBoxTyp[c]->Items().IndexOf(TypText(key));
    }
    /// Stores the page; when a message is expected, the record must come out unchanged.
    void StoreRefused(TFrame_Ziele& page, const std::string& message) {
        // Taken here and not before the edits: some cases write keys straight into the record, and
        // an earlier copy would report those writes as damage done by the store.
        const auto before = std::make_unique<TCfgData>(D());
        // Registered before the store, because the box comes up inside LoadStore.
        dialogs.ExpectBox(message);
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        // Comparing the whole record also catches a store that wrote some fields before a later
        // check refused, even in destinations the case never touches.
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "a refused store leaves the record";
    }
};

// Runs every case from the same valid start, one destination named North, and breaks one rule in
// it. Values a case sets beyond its fault are there to get past other checks, so that the expected
// message is the one that appears.
TEST_F(ZieleStore, EachClosingCheckRefusesWithItsMessageAndKeepsTheRecord) {
    struct Case {
        const char* what;
        std::uint32_t dev, variant;
        // Runs after the page is open. It gets the test as well as the page, since the key cases
        // write to the record directly.
        std::function<void(ZieleStore&, TFrame_Ziele&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"TELIM without identifier", 0, 0,
         [](ZieleStore& t, TFrame_Ziele& p) {
             p.CBoxTyp[0]->UserSelect(t.TypItem(p, 0, "Typ_TELIM"));
             p.EditId[0][0]->UserSetText("");
         },
         "1: a TELIM destination needs its device identifier."},
        {"TELIM identifier of five digits", 0, 0,
         [](ZieleStore& t, TFrame_Ziele& p) {
             p.CBoxTyp[0]->UserSelect(t.TypItem(p, 0, "Typ_TELIM"));
             // One digit short of the required six. The empty identifier in the case above has a
             // message of its own.
             p.EditId[0][0]->UserSetText("12345");
         },
         "1: the TELIM identifiers have 6 digits."},
        {"no call number", 0, 0, [](ZieleStore&, TFrame_Ziele& p) { p.EditRufNr[0][0]->UserSetText(""); },
         "1: the destination has no call number."},
        {"no address on the IP path", 2, 1,
         [](ZieleStore&, TFrame_Ziele& p) {
             // On this device path entry 1 is the IP path, where the number is edited in address
             // blocks and not in EditRufNr.
             p.CBoxWeg[0]->UserSelect(1);
             p.EditAdrBlk[0][0]->UserSetText("");
         },
         "1: the destination has no IP address."},
        {"port 0", 2, 1,
         [](ZieleStore&, TFrame_Ziele& p) {
             p.CBoxWeg[0]->UserSelect(1);
             for (int b = 0; b < 5; ++b)
                 p.EditAdrBlk[b][0]->UserSetText(b < 4 ? "10" : "0");
         },
         "1 Invalid IP address."},
        {"a poll interval not below the time to fault", 2, 1,
         [](ZieleStore&, TFrame_Ziele& p) {
             // Equal values test the boundary: 20 against 20 is refused, so the interval must be
             // strictly shorter.
             p.EditPollfre[0]->SetText("20");
             p.EditToleranz[0]->SetText("20");
         },
         "The poll interval must be shorter than the time to fault: destination 1"},
        {"two names alike", 0, 0,
         [](ZieleStore&, TFrame_Ziele& p) {
             p.EditNslBez[1]->UserSetText("North");
             // A number of its own keeps the second destination from being refused for a missing
             // call number.
             p.EditRufNr[0][1]->UserSetText("0302");
         },
         "1: this name is used twice."},
        {"X.31 takes one KOZD destination", 0, 0,
         [](ZieleStore&, TFrame_Ziele& p) {
             for (int c = 0; c < 2; ++c)
                 p.CBoxWeg[c]->UserSelect(1);
             p.EditNslBez[1]->UserSetText("Second");
             p.EditRufNr[0][1]->UserSetText("0302");
             // With one KOZD destination the limit leaves room for 0 others, so North uses up the
             // allowance and Second is one too many.
             p.ChBoxKozd[0]->SetChecked(true);
         },
         "X.31 is limited: at most 1 destinations with KOZD fault calls,\nand more destinations only with at "
         "most 0"},
        {"a key of 31 digits", 2, 2,
         [](ZieleStore& t, TFrame_Ziele& p) {
             p.CBoxWeg[0]->UserSelect(1);
             for (int b = 0; b < 5; ++b)
                 p.EditAdrBlk[b][0]->UserSetText(b < 4 ? "10" : "3000");
             p.CBoxTyp[0]->UserSelect(t.TypItem(p, 0, "Typ_AES"));
             // 31 digits are one short of a full AES key. The key number set next is valid, which
             // leaves the length as the fault.
             rtl::ToRecordText(t.D().ZielNsl[0].Schluessel[0], std::string(31, 'A'));
             t.D().ZielNsl[0].SchluesselNr[0] = 1;
         },
         "A transmission key is shorter"},
        {"a key without a key number", 2, 2,
         [](ZieleStore& t, TFrame_Ziele& p) {
             p.CBoxWeg[0]->UserSelect(1);
             for (int b = 0; b < 5; ++b)
                 p.EditAdrBlk[b][0]->UserSetText(b < 4 ? "10" : "3000");
             p.CBoxTyp[0]->UserSelect(t.TypItem(p, 0, "Typ_AES"));
             // The length is right here, and no key number is given with it.
             rtl::ToRecordText(t.D().ZielNsl[0].Schluessel[0], std::string(32, 'A'));
         },
         "key number from 1 to 65534"},
        {"a key with a letter that is no digit", 2, 2,
         [](ZieleStore& t, TFrame_Ziele& p) {
             p.CBoxWeg[0]->UserSelect(1);
             for (int b = 0; b < 5; ++b)
                 p.EditAdrBlk[b][0]->UserSetText(b < 4 ? "10" : "3000");
             p.CBoxTyp[0]->UserSelect(t.TypItem(p, 0, "Typ_AES"));
             // 31 times A plus G makes 32 characters, so the length passes and the last character,
             // one past F, is what fails.
             rtl::ToRecordText(t.D().ZielNsl[0].Schluessel[0], std::string(31, 'A') + "G");
             t.D().ZielNsl[0].SchluesselNr[0] = 1;
         },
         "hexadecimal digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device(c.dev, c.variant);
        // A refused store keeps the record, so keys and names of the previous case would still be
        // there. The defaults have to follow the clearing, or they would be wiped with it.
        std::memset(static_cast<void*>(&D().ZielNsl), 0, sizeof D().ZielNsl);
        harness.Gf().SetZielDefaults();
        Named(0, "North");
        TFrame_Ziele& page = Open();
        c.edit(*this, page);
        StoreRefused(page, c.message);
        // Closed so that the next case opens a page that reads the record as reset for it.
        harness.Close();
    }
}

TEST_F(ZieleStore, AnAesKeyIsCutTo32DigitsAndGoesWithItsCallNumber) {
    Device(2, 2);
    Named(0, "North", "10.0.0.1:3000").Weg = 1;
    TCfgZielNsl& z = D().ZielNsl[0];
    z.Typ = 4;
    rtl::ToRecordText(z.RufNr[1], "10.0.0.2:3000");
    // Too long is treated differently from too short: 40 digits are cut to the first 32, while the
    // 31 digits in the case table are refused.
    rtl::ToRecordText(z.Schluessel[0], std::string(40, 'B'));
    rtl::ToRecordText(z.Schluessel[1], std::string(32, 'C'));
    z.SchluesselNr[0] = 7;
    z.SchluesselNr[1] = 8;
    TFrame_Ziele& page = Open();
    page.EditAdrBlk[5 + 0][0]->UserSetText(""); // the second address emptied, blocks one by one
    // A column holds five blocks per number, so number k starts at block 5 * k; the second number
    // has blocks 5 to 9. Its port, block 9, must be emptied too, since a port alone still counts
    // as text.
    for (int b = 1; b < 5; ++b)
        page.EditAdrBlk[5 + b][0]->UserSetText("");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(z.Schluessel[0]), std::string(32, 'B'));
    EXPECT_EQ(Text(z.RufNr[1]), "");
    EXPECT_EQ(z.Schluessel[1][0], '\0') << "the key goes with its call number";
    // The unary plus turns the packed field into a plain value that the check can bind to. The
    // number goes from 8 back to 0 together with its key.
    EXPECT_EQ(+z.SchluesselNr[1], 0u);
}

TEST_F(ZieleStore, ManualKeyFramesComeForTheColumnsWithKeyManagement) {
    Device(12, 2);
    Named(0, "First", "10.0.0.1:3000").Typ = 4;
    Named(2, "Third", "10.0.0.3:3000").Typ = 4;
    // This column keeps its default type, so the columns with key management are 0 and 2, with a
    // gap between them.
    Named(1, "Second", "10.0.0.2:3000");
    TFrame_Ziele& page = Open();
    page.ButtonIpPara->UserClick();
    ASSERT_TRUE(page.PanelIpPara->Visible());
    EXPECT_TRUE(page.PanelAutoS[0]->Visible());
    EXPECT_FALSE(page.PanelAutoS[1]->Visible()) << "VdS IP uses no key management";
    EXPECT_TRUE(page.PanelAutoS[2]->Visible()) << page.ColumnTyp(2);
    EXPECT_TRUE(page.CoBoxKeyTyp->Visible());
    // Entry 1 means manual keys, and choosing it creates the frames.
    page.CoBoxKeyTyp->UserSelect(1);
    // ManuKey is indexed by column and not packed, so column 1 stays null and the third
    // destination's frame is at index 2, though named from 1 as ManuKey3.
    ASSERT_NE(page.ManuKey[0], nullptr);
    EXPECT_EQ(page.ManuKey[1], nullptr);
    ASSERT_NE(page.ManuKey[2], nullptr);
    EXPECT_EQ(page.ManuKey[2]->Name(), "ManuKey3");
    EXPECT_EQ(page.ManuKey[0]->KeyKind, 1) << "AES keys of 32 digits";
    EXPECT_LT(page.ManuKey[0]->Top(), page.ManuKey[2]->Top());
    page.ManuKey[2]->EditKey[0]->UserSetText(std::string(32, 'D'));
    page.ManuKey[2]->EditKeyNr[0]->UserSetText("12");
    // ManuKey[2] is null after this call, so read it again instead of keeping a pointer across a
    // store.
    page.StorePage();
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(page.ManuKey[2], nullptr) << "storing closes the frames";
    EXPECT_EQ(Text(D().ZielNsl[2].Schluessel[0]), std::string(32, 'D'));
    EXPECT_EQ(+D().ZielNsl[2].SchluesselNr[0], 12u);

    // Closed and opened again, the stored key makes manual keys the choice; choosing key
    // management again empties the keys the frames held.
    page.Label33->UserClick();
    EXPECT_FALSE(page.PanelIpPara->Visible());
    page.ButtonIpPara->UserClick();
    // One stored key is enough for this choice: the third destination has one, while the first had
    // none typed.
    EXPECT_EQ(page.CoBoxKeyTyp->ItemIndex(), 1);
    ASSERT_NE(page.ManuKey[2], nullptr);
    page.CoBoxKeyTyp->UserSelect(0);
    EXPECT_EQ(page.ManuKey[2], nullptr);
    // The key leaves the record at the choice itself, before any store.
    EXPECT_EQ(D().ZielNsl[2].Schluessel[0][0], '\0');
}

TEST_F(ZieleStore, SeventeenKeyManagementNumbersAreTooMany) {
    Device(12, 2);
    for (int r = 0; r < 5; ++r) {
        TCfgZielNsl& z = Named(r, ("Centre " + std::to_string(r)).c_str(), "10.0.0.1:3000");
        z.Typ = 4;
        // Four destinations with four numbers and a fifth with one give 4 * 4 + 1 = 17 encrypted
        // numbers.
        for (int k = 0; k < 4; ++k)
            if (r < 4 || k == 0) rtl::ToRecordText(z.RufNr[k], "10.0.0.1:300" + std::to_string(k));
        // Key management numbers come to 4 + 4 + 4 + 3 + 1 = 16. The free row is the fourth of the
        // fourth destination, which the user fills below.
        for (int k = 0; k < 4; ++k)
            if ((r < 4 && !(r == 3 && k == 3)) || (r == 4 && k == 0))
                rtl::ToRecordText(z.AutoS[k].RufNr, "0301");
    }
    TFrame_Ziele& page = Open();
    // Sixteen numbers as read; the user types the seventeenth.
    page.ButtonIpPara->UserClick();
    ASSERT_TRUE(page.EditAutoSRufNr[3][3]->Visible());
    page.EditAutoSRufNr[3][3]->UserSetText("0302");
    // Both counts reach 17, and one store reports them in two boxes in this order.
    dialogs.ExpectBox("17 numbers are given for the automatic key management")
        .ExpectBox("17 numbers of encrypted destinations");
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
}

// A type that uses no key management leaves its rows emptied, with their defaults.
TEST_F(ZieleStore, ATypeWithoutKeyManagementResetsItsRows) {
    Device(12, 2);
    TCfgZielNsl& z = Named(0, "North", "10.0.0.1:3000");
    z.Typ = 3;
    // The third row is used to show that the reset reaches beyond the first.
    rtl::ToRecordText(z.AutoS[2].RufNr, "0301");
    z.AutoS[2].TryTime = 99;
    TFrame_Ziele& page = Open();
    page.CBoxTyp[0]->UserSelect(TypItem(page, 0, "Typ_VDS_IP"));
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(z.AutoS[2].RufNr[0], '\0');
    // Reset means default values, not zeros: the try time of 99 becomes 10.
    EXPECT_EQ(+z.AutoS[2].TryTime, 10u);
    EXPECT_EQ(+z.AutoS[2].TryDelay, 15u);
}

TEST_F(ZieleStore, AddressesSplitIntoThePanelAndJoinBack) {
    Device(3);
    Named(0, "North", "192.168.1.20:3001");
    rtl::ToRecordText(D().ZielNsl[0].RufNr[1], "4711");
    Named(1, "South", "0891234").Weg = 1; // the GSM path keeps its call numbers as they are
    TFrame_Ziele& page = Open();
    ASSERT_TRUE(page.PanelTcp[0]->Visible());
    EXPECT_FALSE(page.PanelTcp[1]->Visible());
    EXPECT_EQ(page.EditAdrBlk[3][0]->Text(), "20");
    EXPECT_EQ(page.EditAdrBlk[4][0]->Text(), "3001");
    EXPECT_EQ(page.EditAdrBlk[9][0]->Text(), "4711") << "a text without separators is all port";
    EXPECT_EQ(page.EditAdrBlk[5][0]->Text(), "");
    for (int b = 0; b < 4; ++b)
        page.EditAdrBlk[5 + b][0]->UserSetText(std::to_string(10 + b));
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielNsl[0].RufNr[0]), "192.168.1.20:3001");
    EXPECT_EQ(Text(D().ZielNsl[0].RufNr[1]), "10.11.12.13:4711");
    EXPECT_EQ(Text(D().ZielNsl[1].RufNr[0]), "0891234");

    // Back on a dial path the addresses typed are no numbers.
    page.CBoxWeg[0]->UserFocus();
    page.CBoxWeg[0]->UserSelect(1);
    EXPECT_FALSE(page.PanelTcp[0]->Visible());
    // The change of path empties the number field as well as the blocks, so an IP address is not
    // carried over as a call number.
    EXPECT_EQ(page.EditRufNr[0][0]->Text(), "");
    EXPECT_EQ(page.EditAdrBlk[0][0]->Text(), "");
}

TEST_F(ZieleStore, WithHostNamesTheNumbersAreTypedAsText) {
    Device(3);
    // Set before the page opens, because the option decides whether the address blocks or the text
    // field are shown.
    K().OptFlags |= kCfgOptDNSName;
    Named(0, "North", "");
    TFrame_Ziele& page = Open();
    EXPECT_FALSE(page.PanelTcp[0]->Visible());
    page.EditRufNr[0][0]->UserFocus();
    page.EditRufNr[0][0]->UserType("centre.example:3001");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielNsl[0].RufNr[0]), "centre.example:3001");
}

// Opened, its tabs looked at and left, the page leaves the record as it was read, though its
// store would put the unnamed destinations' paths and the acknowledge flags right; after a
// change the store does, for the voice destinations no row shows too.
TEST_F(ZieleStore, AnUntouchedPageStoresNothing) {
    Device(3);
    K().OptNakPort = 0;
    Named(0, "North", "10.0.0.1:3000");
    // Path 0 here and acknowledgement 0 below are values a store would correct, so a store that
    // ran without a change would show up in the comparison.
    for (TCfgZielNsl& z : D().ZielNsl)
        z.Weg = 0;
    for (TCfgZielVoice& v : D().ZielVoice)
        v.Quitt = 0;
    const auto before = std::make_unique<TCfgData>(D());
    TFrame_Ziele& page = Open();
    // Ends on the receiving-centre tab again, where the name is edited below.
    for (TTabSheet* tab : {page.TabSheetSms, page.TabSheetVoice, page.TabSheetEMail, page.TabSheetNSL})
        page.PageControlZiele->UserSelectTab(tab);
    page.StorePage();
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof(TCfgData)), 0) << "the record as it was read";

    page.EditNslBez[0]->UserSetText("North 2");
    page.StorePage();
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielNsl[0].Name), "North 2");
    // One changed name makes the store run in full, and it corrects this record too, from 0 to 1,
    // though no row shows it.
    EXPECT_EQ(+D().ZielVoice[31].Quitt, 1u) << "every voice call acknowledged without the choice";
}

} // namespace
