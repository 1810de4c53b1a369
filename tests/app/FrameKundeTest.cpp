// The customer page as the user meets it: stored values shown and stored back as they are, the
// key filters, the file-name and semicolon rules of storing, the numeric checks of typed and
// pasted text, the installation number copied into destinations and tunnels, and the locks.
#include "AppFixture.h"
#include "NewConfiguration.h"
#include "app/ProgramPages.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "ui/customer/FrameKunde.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Drives the customer page on a started main form. A test fills the record behind K(), opens the
// page, types or pastes into it and calls LoadStore, where 1 writes the page into the record and 0
// refills the page from it. Record texts pass through ToRecordText and FromRecordText, because the
// record holds code page 1252 while the controls hold UTF-8. An expected message box has to be
// scripted in dialogs before the step that raises it; afterwards StoreError, CfgModified and the
// record show how the step ended.
class FrameKundeTest : public apptest::AppTest {
protected:
    FrameKundeTest() {
        Start({}, true);
        EXPECT_FALSE(form->Exited);
    }
    // The page is built on the main form and changes it when it goes (HelpContext returns to 1),
    // so it has to end while the form still exists.
    ~FrameKundeTest() override { page.reset(); }

    // The record must be filled before this call, as the page reads it while being built. On a
    // second call the new page is built before reset destroys the old one, and references from the
    // earlier call are dead afterwards.
    TFrame_Kunde& OpenPage() {
        page.reset(new TFrame_Kunde(form.get()));
        return *page;
    }
    std::string Msg(int index) const { return form->Ctx().MsgAllg[index]; }
    // Reads the language file directly, so a caption is compared with its source and not with a
    // copied text. A missing key gives "**".
    std::string Lang(const char* section, const char* key) {
        return rtl::TIniFile(rtl::ToFsPath(form->LanguageFileName())).ReadString(section, key, "**");
    }
    TCfgKunde& K() { return form->Doc().CfgKunde; }

    std::unique_ptr<TFrame_Kunde> page;
};

TEST_F(FrameKundeTest, StoredNumbersWithPlusAndBlanksSurviveOpeningAndStoring) {
    rtl::ToRecordText(K().TelNr, "+49 89 123456");
    rtl::ToRecordText(K().Fax, "089 1234");
    rtl::ToRecordText(K().Handy, "+491701234");
    rtl::ToRecordText(K().Plz, "80 33");
    rtl::ToRecordText(K().KndNr, "12 34");
    rtl::ToRecordText(K().Fernzu, "+49 30");
    rtl::ToRecordText(K().Fernzu2, "0,30");
    // A copy of the whole record, so the memcmp after storing also notices a changed byte behind
    // the end of a text.
    const TCfgKunde before = K();

    // No "only digits" message may appear: the scripted dialogs fail on any box.
    TFrame_Kunde& p = OpenPage();
    EXPECT_EQ(p.EditTelNr->Text(), "+49 89 123456");
    EXPECT_EQ(p.EditFax->Text(), "089 1234");
    EXPECT_EQ(p.EditHandy->Text(), "+491701234");
    EXPECT_EQ(p.EditPlz->Text(), "80 33");
    EXPECT_EQ(p.EditKndNr->Text(), "12 34");
    EXPECT_EQ(p.EditFernzu->Text(), "+49 30");
    EXPECT_EQ(p.EditFernzu2->Text(), "0,30");
    // Filling the fields must not count as an edit, or merely looking at the page would mark the
    // configuration as changed.
    EXPECT_EQ(form->Doc().CfgModified, 0);

    // Plus signs, blanks and the comma would be dropped if typed, yet storing has to write them
    // back untouched: the numeric rule applies to input, not to values already in the record.
    p.LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 0);
    EXPECT_EQ(std::memcmp(&before, &K(), sizeof before), 0);

    // Back refills the open page the same way.
    p.LoadStore(0);
    EXPECT_EQ(p.EditTelNr->Text(), "+49 89 123456");
    EXPECT_EQ(form->Doc().CfgModified, 0);
}

TEST_F(FrameKundeTest, FillsEveryFieldAndStoresItBack) {
    rtl::ToRecordText(K().KndName, "Müller Söhne");
    rtl::ToRecordText(K().Firma, "Firma");
    rtl::ToRecordText(K().Strasse, "Straße 1");
    rtl::ToRecordText(K().Ort, "Köln");
    rtl::ToRecordText(K().EMail, "a@b.de");
    rtl::ToRecordText(K().Memo, "Zeile 1\r\nZeile 2");
    TFrame_Kunde& p = OpenPage();
    EXPECT_EQ(p.EditKndName->Text(), "Müller Söhne");
    EXPECT_EQ(p.EditStrasse->Text(), "Straße 1");
    EXPECT_EQ(p.KndMemo->Text(), "Zeile 1\r\nZeile 2");
    EXPECT_EQ(p.LabelKunde->Caption(), Lang("Kunde", "LabelKunde"));
    // The caption of this label comes from the key LabelAnlNr, which differs from the name of the
    // control.
    EXPECT_EQ(p.LabelKndNr->Caption(), Lang("Kunde", "LabelAnlNr"));
    EXPECT_TRUE(p.EditKndNr->Visible());
    EXPECT_EQ(p.EditKndNr->MaxLength, 12);
    EXPECT_EQ(form->Doc().FramesReady, 1);
    EXPECT_EQ(form->HelpContext, 2);

    // UserSetText acts as an edit by the user and so sets CfgModified.
    p.EditOrt->UserSetText("Bonn");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    p.LoadStore(1);
    EXPECT_EQ(rtl::FromRecordText(K().Ort), "Bonn");
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Müller Söhne");
    // Each umlaut is one byte here, so the 12 characters take 12 bytes instead of the 14 of UTF-8.
    // A hex escape runs on over following hex digits; these end correctly only because "l" and "h"
    // are none.
    EXPECT_EQ(std::string(K().KndName), "M\xFCller S\xF6hne"); // code page 1252 in the record

    page.reset();
    EXPECT_EQ(form->HelpContext, 1);
}

TEST_F(FrameKundeTest, KeyFiltersDropWhatAFieldMustNotHold) {
    TFrame_Kunde& p = OpenPage();
    // The pointer is a TCustomEdit so that the memo fits into the same table as the edit fields.
    // Each field has one row and therefore starts empty.
    struct Row {
        TCustomEdit* edit;
        const char* typed;
        const char* kept;
    };
    const Row rows[] = {
        {p.EditKndName, "a/b:c<d>e\\f?g|h*i\"j;k.l-m n", "abcdefghijk.l-m n"},
        {p.EditFirma, "x;y/z?", "xy/z?"},
        {p.EditStrasse, "a;b", "ab"},
        {p.EditOrt, "a;b", "ab"},
        {p.EditEMail, "a;b@c", "ab@c"},
        {p.KndMemo, "a;b", "ab"},
        {p.EditPlz, "1a2+3 4", "1234"},
        {p.EditTelNr, "+49 89-1#2*", "498912"},
        {p.EditFax, "0x1", "01"},
        {p.EditHandy, "+1", "1"},
        {p.EditKndNr, "12a3", "123"},
        {p.EditFernzu, "+0 1*2#a", "01*2#"},
        {p.EditFernzu2, "9,8*#", "98*#"},
    };
    for (const Row& r : rows) {
        // The phone field turns "+49 89-1#2*" into "498912", while EditFernzu also keeps star and
        // hash: "+0 1*2#a" becomes "01*2#".
        r.edit->UserType(r.typed);
        EXPECT_EQ(r.edit->Text(), r.kept) << r.edit->Name();
    }
}

// A character the configuration cannot keep is refused where it is typed, with the reason.
TEST_F(FrameKundeTest, ACharacterCodePage1252LacksIsRefusedWithAMessage) {
    TFrame_Kunde& p = OpenPage();
    p.EditKndName->UserFocus();
    dialogs.ExpectBox("\"Ω\" cannot be kept in the configuration");
    // Only the refused character is lost and only one box appears; the rest of the input goes on,
    // which leaves "mega".
    p.EditKndName->UserType("Ωmega");
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(p.EditKndName->Text(), "mega");
}

TEST_F(FrameKundeTest, CustomerNameHoldsSeventyCharacters) {
    TFrame_Kunde& p = OpenPage();
    p.EditKndName->UserType(std::string(75, 'x'));
    EXPECT_EQ(p.EditKndName->Text(), std::string(70, 'x'));
    p.LoadStore(1);
    // All 70 characters reach the record, so its field needs at least 71 bytes to hold the
    // terminator as well.
    EXPECT_EQ(std::strlen(K().KndName), 70u);
    EXPECT_EQ(rtl::FromRecordText(K().KndName), std::string(70, 'x'));
}

TEST_F(FrameKundeTest, PastedFileNameCharacterRefusesTheStoreOfAModifiedConfiguration) {
    rtl::ToRecordText(K().KndName, "Alt");
    TFrame_Kunde& p = OpenPage();
    // (A character code page 1252 lacks never reaches the store: the paste itself is refused.)
    for (const char* name : {"Meier/Sohn", "A:B", "x\"y"}) {
        SCOPED_TRACE(name);
        // Clears what the previous round left, so that the field holds just the pasted name.
        p.EditKndName->SetText("");
        p.EditKndName->UserPaste(name);
        EXPECT_EQ(p.EditKndName->Text(), name);
        // Pasting gets past the key filter, which leaves the store as the place where the name is
        // checked. The check depends on this flag: the next test stores a name with a question
        // mark while nothing is modified.
        EXPECT_EQ(form->Doc().CfgModified, 1);
        dialogs.ExpectBox(Msg(109), rtl::IDOK);
        p.LoadStore(1);
        EXPECT_EQ(form->Doc().StoreError, 1);
        EXPECT_EQ(rtl::FromRecordText(K().KndName), "Alt");
    }
}

TEST_F(FrameKundeTest, NameFromAnOpenedFileIsStoredBackWhileNothingChanged) {
    rtl::ToRecordText(K().KndName, "Wer?");
    TFrame_Kunde& p = OpenPage();
    // No box is scripted, so a refusal would fail the test. The question mark could not be typed,
    // but an unmodified configuration must still be storable with the name it came with.
    p.LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 0);
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Wer?");
}

TEST_F(FrameKundeTest, SemicolonRefusesTheStoreFromTheFieldItIsIn) {
    TFrame_Kunde& p = OpenPage();
    p.EditKndName->UserType("Neu");
    p.EditFirma->UserType("F");
    p.EditPlz->UserType("123");
    // Pasted, because the key filter would drop a typed semicolon.
    p.EditOrt->UserPaste("Ort;1");
    p.EditTelNr->UserType("555");
    dialogs.ExpectBox(Msg(112), rtl::IDOK);
    p.LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 1);
    // Fields before the refused one are stored, the refused one and those after it are not.
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Neu");
    EXPECT_EQ(rtl::FromRecordText(K().Plz), "123");
    EXPECT_EQ(rtl::FromRecordText(K().Ort), "");
    EXPECT_EQ(rtl::FromRecordText(K().TelNr), "");

    // A semicolon in the memo refuses every field from the customer name on.
    p.EditOrt->UserSetText("Ort");
    // The town no longer holds a semicolon, so the memo alone causes the next refusal. "Anders" is
    // a valid name, and the record still has to keep "Neu", which shows that the memo is checked
    // before the name is written.
    p.EditKndName->UserSetText("Anders");
    p.KndMemo->UserPaste("a;b");
    dialogs.ExpectBox(Msg(112), rtl::IDOK);
    p.LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 1);
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Neu");
}

TEST_F(FrameKundeTest, PastedNonDigitsAreRefusedOnceThePageIsOpen) {
    TFrame_Kunde& p = OpenPage();
    struct Row {
        TEdit* edit;
        const char* pasted;
        bool refused;
    };
    const Row rows[] = {
        {p.EditTelNr, "+49", true}, {p.EditPlz, "1 2", true},     {p.EditKndNr, "12a", true},
        {p.EditFax, "0123", false}, {p.EditFernzu, "*1#", false}, {p.EditFernzu2, "1+2", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.edit->Name());
        // A box is scripted for refused rows only; an accepted paste such as "*1#" in EditFernzu
        // must raise none.
        if (r.refused) dialogs.ExpectBox(form->GlobalFkt->MsgText[Global_Fkt::MsgOnlyNumeric], rtl::IDOK);
        r.edit->UserPaste(r.pasted);
        // A refused paste empties the field and keeps no valid part: "12a" leaves "", not "12".
        EXPECT_EQ(r.edit->Text(), r.refused ? "" : r.pasted);
    }
    EXPECT_EQ(form->Doc().CfgModified, 1);
}

// Sets up a matching and a non-matching case for each copy rule before the page opens.
// Destinations 0 and 5 have a name, destination 1 has only an old ID; server 1 lies within the
// first four, server 5 beyond them; tunnel 3 has a type. The stored number is "123", so storing
// "456" counts as a change.
class KndNrCopyTest : public FrameKundeTest {
protected:
    KndNrCopyTest() {
        rtl::ToRecordText(K().KndNr, "123");
        TCfgData& d = form->Doc().CfgData;
        rtl::ToRecordText(d.ZielNsl[0].Name, "Leitstelle");
        rtl::ToRecordText(d.ZielNsl[5].Name, "Zweite");
        rtl::ToRecordText(d.ZielNsl[1].ID[0], "alt");
        rtl::ToRecordText(d.CentralServerZiel[1].Name, "Server");
        rtl::ToRecordText(d.CentralServerZiel[5].Name, "Server 6");
        rtl::ToRecordText(d.CentralServerZiel[5].DevId, "alt");
        d.Vpn[3].Typ = 2;
    }
    std::string VpnDevId(int i) const { return rtl::FromRecordText(form->Doc().CfgData.Vpn[i].DevID); }
};

TEST_F(KndNrCopyTest, ChangedNumberGoesIntoNamedDestinationsAndActiveTunnels) {
    // Copying needs both this switch and a number that differs from the stored one.
    form->Ctx().SoAktiv = 1;
    TFrame_Kunde& p = OpenPage();
    p.EditKndNr->UserSetText("456");
    p.LoadStore(1);
    const TCfgData& d = form->Doc().CfgData;
    EXPECT_EQ(rtl::FromRecordText(K().KndNr), "456");
    EXPECT_EQ(rtl::FromRecordText(d.ZielNsl[0].ID[0]), "456");
    EXPECT_EQ(rtl::FromRecordText(d.ZielNsl[5].ID[0]), "456");
    // This destination has no name, so its old ID stays.
    EXPECT_EQ(rtl::FromRecordText(d.ZielNsl[1].ID[0]), "alt");
    EXPECT_EQ(rtl::FromRecordText(d.CentralServerZiel[1].DevId), "456");
    EXPECT_EQ(rtl::FromRecordText(d.CentralServerZiel[0].DevId), "");
    EXPECT_EQ(rtl::FromRecordText(d.CentralServerZiel[5].DevId), "alt"); // only the first four
    EXPECT_EQ(VpnDevId(3), "456");
    EXPECT_EQ(VpnDevId(2), "");
}

TEST_F(KndNrCopyTest, NothingIsCopiedWithoutSpecialFunctionsOrWithoutAChange) {
    form->Ctx().SoAktiv = 0;
    TFrame_Kunde& p = OpenPage();
    p.EditKndNr->UserSetText("456");
    // Taken after the edit and before the store, so the comparison covers just what LoadStore
    // does.
    const TCfgData before = form->Doc().CfgData;
    p.LoadStore(1);
    EXPECT_EQ(rtl::FromRecordText(K().KndNr), "456");
    EXPECT_EQ(std::memcmp(&before, &form->Doc().CfgData, sizeof before), 0);

    // Now the switch is on, so only the lack of a change can prevent the copy: the first store
    // already put "456" into the customer record.
    form->Ctx().SoAktiv = 1;
    p.LoadStore(1); // the number is the stored one now
    EXPECT_EQ(std::memcmp(&before, &form->Doc().CfgData, sizeof before), 0);
}

TEST_F(FrameKundeTest, RemoteAccessNumbersAreHiddenButKeptForIpTypesAndTheAlarmBox) {
    rtl::ToRecordText(K().Fernzu, "0301");
    rtl::ToRecordText(K().Fernzu2, "0302");
    for (int mode = 0; mode < 3; ++mode) {
        // Rounds 0 and 1 use device types 7 and 9 without the alarm box; round 2 uses type 0 with
        // it, so that each cause of hiding is tested alone.
        form->Doc().CfgData.Geraet.DevTyp = mode == 0 ? 7 : mode == 1 ? 9 : 0;
        form->Ctx().AlarmBox = mode == 2 ? 1 : 0;
        TFrame_Kunde& p = OpenPage();
        EXPECT_FALSE(p.EditFernzu->Visible());
        EXPECT_FALSE(p.EditFernzu2->Visible());
        EXPECT_FALSE(p.LabelFernzu->Visible());
        // The hidden fields must be filled all the same, because the store that follows would
        // otherwise write empty texts over the numbers.
        EXPECT_EQ(p.EditFernzu2->Text(), "0302");
        p.LoadStore(1);
        EXPECT_EQ(rtl::FromRecordText(K().Fernzu), "0301");
        EXPECT_EQ(rtl::FromRecordText(K().Fernzu2), "0302");
    }
    // Type 0 without the alarm box shows the field again, which proves that the alarm box alone
    // hid it in round 2.
    form->Ctx().AlarmBox = 0;
    form->Doc().CfgData.Geraet.DevTyp = 0;
    EXPECT_TRUE(OpenPage().EditFernzu->Visible());
}

TEST_F(FrameKundeTest, ReadOnlyConfigurationIsShownButNeverStored) {
    rtl::ToRecordText(K().KndName, "Gesperrt");
    K().ViewOnly = 1;
    TFrame_Kunde& p = OpenPage();
    EXPECT_FALSE(p.AdvGroupBox1->Enabled());
    EXPECT_FALSE(p.Enabled());
    EXPECT_EQ(p.EditKndName->Text(), "Gesperrt");
    p.EditKndName->SetText("Anders");
    // Set by hand so that the lock, and not an unmodified configuration, is what keeps the store
    // from writing.
    form->Doc().CfgModified = 1;
    p.LoadStore(1);
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Gesperrt");

    // Any other lock value keeps the controls usable but stores nothing either.
    K().ViewOnly = 2;
    TFrame_Kunde& q = OpenPage();
    EXPECT_TRUE(q.AdvGroupBox1->Enabled());
    q.EditKndName->SetText("Anders");
    q.LoadStore(1);
    EXPECT_EQ(rtl::FromRecordText(K().KndName), "Gesperrt");
}

TEST_F(FrameKundeTest, PlacedPageHandsItsContentToTheMainPanel) {
    TFrame_Kunde& p = OpenPage();
    p.SetParent(form->AdvSmoothPanelMain);
    // The group box takes over position and height while the page itself shrinks to 0 by 0, so the
    // content must be looked for on the main panel.
    p.SetBounds(200, 40, 0, 600);
    EXPECT_EQ(p.AdvGroupBox1->Parent(), form->AdvSmoothPanelMain);
    EXPECT_EQ(p.AdvGroupBox1->Left(), 200);
    EXPECT_EQ(p.AdvGroupBox1->Top(), 40);
    EXPECT_EQ(p.AdvGroupBox1->Height(), 600);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
}

TEST_F(FrameKundeTest, CustomerNodeOfANewConfigurationOpensThePage) {
    RegisterProgramPages();
    apptest::GiveAnnouncementIndex(*form);
    TFormKundeNeu(form.get()).ButtonKndOK->UserClick();
    // Written after the new configuration exists and before the node opens the page, so finding it
    // in the field shows that the page read this record.
    rtl::ToRecordText(K().TelNr, "+49 30 1");
    TTreeNodes& nodes = form->TreeView->Items();
    for (int i = 0; i < nodes.Count(); ++i)
        if (nodes.Item(i)->Text() == form->Ctx().TreeNodeText[17]) nodes.Item(i)->SetSelected(true);
    form->LoadFrames();
    // The cast gives null for an empty slot as well as for a different page, and the ASSERT then
    // stops the test before the pointer is used.
    auto* p = dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(TPageSlot::Kunde)]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->AdvGroupBox1->Parent(), form->AdvSmoothPanelMain);
    EXPECT_EQ(p->EditTelNr->Text(), "+49 30 1");
    EXPECT_EQ(p->EditKndName->Text(), "");
}

} // namespace
