/*
 * Checks the password page: how it turns the ten password records into rows, which rights it
 * offers, and what it writes back. A test fills the records and options, calls Open, acts like a
 * user and then calls LoadStore, where 1 stores the page and 0 fills it again. Refusals show up in
 * StoreError and as message boxes that must be announced with ExpectBox beforehand, and changes by
 * the user show up in CfgModified. A second group of tests works on the maintenance times embedded
 * in the same page, reached through FrameWartung.
 */
#include "ui/crypto/FramePasswort.h"
#include "CryptoFormsFixture.h"
#include "app/ProgramPages.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/WartungRules.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/crypto/FrameWartungsParameter.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using cryptotest::CryptoFormsTest;

// Holds the page under test and helpers that count records, rows and rights from 1, while the
// arrays in the record and the page count from 0.
class PasswortPage : public CryptoFormsTest {
protected:
    PasswortPage() {
        // Device type 1 together with the helpdesk option enables rights 3, 4 and 14, so that
        // tests which are not about these columns start with them available.
        form->Doc().CfgData.Geraet.DevTyp = 1;
        form->Doc().CfgKunde.OptWartHlpdsk = 1;
    }
    // The page goes first, while the form it works on still exists; its destruction still changes
    // the form's HelpContext.
    ~PasswortPage() override { page.reset(); }

    /// Record `n` (1..10) with a password and rights.
    void SetRecord(int n, const std::string& password, std::initializer_list<int> rights) {
        TCfgPasswort& rec = form->Doc().CfgData.Passwort[n - 1];
        // Zeroing first removes old rights and gives the copied password its terminator, as only
        // its own bytes are copied; it has to be shorter than Pwd.
        std::memset(&rec, 0, sizeof rec);
        // Scrambling is its own inverse here, since StoredPassword applies the same function to
        // get the text back. The conversion to code page 1252 comes first, because the record
        // holds its text in that encoding.
        const std::string scrambled = Global_Fkt::ScrambleText(rtl::Utf8ToCp1252(password));
        std::memcpy(rec.Pwd, scrambled.data(), scrambled.size());
        for (int r : rights)
            rec.Sp[r - 1] = 1;
        rec.Valid = 1;
    }
    std::string StoredPassword(int n) const {
        const TCfgPasswort& rec = form->Doc().CfgData.Passwort[n - 1];
        // strnlen stops at the end of Pwd, so a password filling the whole field without a
        // terminator is still read correctly.
        return rtl::Cp1252ToUtf8(
            Global_Fkt::ScrambleText(std::string(rec.Pwd, ::strnlen(rec.Pwd, sizeof rec.Pwd))));
    }
    std::uint32_t Right(int n, int right) const {
        const std::uint32_t value = form->Doc().CfgData.Passwort[n - 1].Sp[right - 1];
        return value;
    }
    TFrame_Passwort& Open() {
        // The new page is built before the assignment destroys the old one. Tests that open twice
        // call page.reset() first, so that two pages do not work on the form at the same time.
        page = std::make_unique<TFrame_Passwort>(form.get());
        // Where the main window shows a page: on its main panel.
        page->SetParent(form->AdvSmoothPanelMain);
        return *page;
    }
    TEdit* Field(int row) const { return page->EditPassw[row - 1]; }
    /// A user typing a new password into a row: the first key opens the entry dialog, where
    /// the rest is typed and repeated.
    void TypePassword(int row, const std::string& password, const std::string& repeat = {}) {
        // An empty repeat means the same text again, so an empty repetition cannot be asked for.
        // The password needs at least one character, as its first one opens the dialog.
        const std::string second = repeat.empty() ? password : repeat;
        // Queued before any key is sent, because the dialog runs inside the last UserType call.
        // For "fresh", f opens it, "resh" is added to the first entry and "fresh" goes into the
        // second.
        modal.Then<TFormPwd_Test>([password, second](TFormPwd_Test& d) {
            EXPECT_EQ(d.EditPwd->Text(), password.substr(0, 1));
            d.EditPwd->UserType(password.substr(1));
            d.EditPwd1->UserType(second);
            d.ButtonOk->UserClick();
        });
        Field(row)->UserFocus();
        Field(row)->UserType(password.substr(0, 1));
    }
    std::unique_ptr<TFrame_Passwort> page;
};

TEST_F(PasswortPage, UsedRecordsAreCompactedToTheTopAndCloseUpOnStore) {
    SetRecord(1, "first", {2, 9});
    SetRecord(3, "third", {5, 6});
    const std::string scrambledThird(form->Doc().CfgData.Passwort[2].Pwd);
    Open();
    EXPECT_TRUE(page->PanelPwd[0]->Visible());
    EXPECT_TRUE(page->PanelPwd[1]->Visible());
    EXPECT_FALSE(page->PanelPwd[2]->Visible());
    EXPECT_EQ(page->LabelCnt->Caption(), "2/10");
    EXPECT_EQ(Field(1)->Text(), "first");
    EXPECT_EQ(Field(1)->PasswordChar, 0);
    EXPECT_FALSE(Field(1)->Enabled());
    // The placeholder is five asterisks whatever the password's length; "keep", with four letters,
    // shows the same five in a later test.
    EXPECT_EQ(Field(2)->Text(), "*****");
    EXPECT_TRUE(page->Box(5, 2)->Checked());
    EXPECT_TRUE(page->Box(6, 2)->Checked());
    EXPECT_FALSE(page->Box(2, 2)->Checked());
    EXPECT_TRUE(page->ButtonPwd->Visible());
    // The add button stands level with where the entry of a further row directly below would be.
    EXPECT_EQ(page->ButtonPwd->Top(),
              page->PanelPwd[1]->Top() + page->PanelPwd[1]->Height() + Field(2)->Top());
    EXPECT_EQ(form->Doc().CfgModified, 0);

    page->LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 0);
    // The scrambled bytes moved unchanged from record 3 to record 2: the placeholder in the row
    // was not taken as a password.
    EXPECT_EQ(std::string(form->Doc().CfgData.Passwort[1].Pwd), scrambledThird);
    EXPECT_EQ(StoredPassword(2), "third");
    EXPECT_EQ(Right(2, 5), 1u);
    EXPECT_EQ(Right(2, 2), 0u);
    EXPECT_EQ(StoredPassword(3), "");
    EXPECT_EQ(Right(3, 5), 0u);
    const std::uint32_t valid = form->Doc().CfgData.Passwort[2].Valid;
    // The emptied record keeps Valid at 1, although its password and right 5 are cleared.
    EXPECT_EQ(valid, 1u);
}

TEST_F(PasswortPage, ServicePasswordInRecordTwoShowsInClear) {
    SetRecord(1, "first", {9});
    SetRecord(2, "QEV", {1, 9});
    Open();
    // Row 2 is shown in clear when its password is the maker's; another text, as below, gives the
    // placeholder.
    EXPECT_EQ(Field(2)->Text(), "QEV");
    EXPECT_EQ(Field(2)->PasswordChar, 0);
    page.reset();
    SetRecord(2, "other", {1, 9});
    Open();
    EXPECT_EQ(Field(2)->Text(), "*****");
    EXPECT_EQ(Field(2)->PasswordChar, '*');
}

// Without the maker's password of the settings file no row counts as the maker's: the row
// stays masked and the user is told which setting is missing, once a run.
TEST_F(PasswortPage, MissingMakerPasswordSettingMasksTheRowAndIsToldOnce) {
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("Crypto", "MakerServicePwd", "");
    SetRecord(1, "first", {9});
    SetRecord(2, "QEV", {1, 9});
    dialogs.ExpectBox("[Crypto] MakerServicePwd");
    Open();
    EXPECT_EQ(Field(2)->Text(), "*****");
    EXPECT_EQ(Field(2)->PasswordChar, '*');
    page.reset();
    Open(); // an unexpected second box would fail the test
    EXPECT_EQ(Field(2)->PasswordChar, '*');
}

TEST_F(PasswortPage, PlaceholderKeepsTheStoredPasswordAndNewOnesGoThroughTheDialog) {
    SetRecord(1, "first", {9});
    SetRecord(2, "keep", {2});
    SetRecord(3, "change", {2});
    SetRecord(4, "old", {2});
    const std::string kept(form->Doc().CfgData.Passwort[1].Pwd);
    Open();
    TypePassword(3, "fresh");
    EXPECT_EQ(Field(3)->Text(), "fresh");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    // Typing exactly the placeholder counts as "unchanged".
    TypePassword(4, "*****");
    page->LoadStore(1);
    EXPECT_EQ(std::string(form->Doc().CfgData.Passwort[1].Pwd), kept);
    EXPECT_EQ(StoredPassword(3), "fresh");
    EXPECT_EQ(StoredPassword(4), "old");
    // Both entries passed through the dialog, also the one that left record 4 as it was; row 2
    // never opened it.
    EXPECT_EQ(modal.Runs(), 2);
}

TEST_F(PasswortPage, CancelledOrRefusedEntryLeavesTheFieldUnchanged) {
    SetRecord(1, "first", {9});
    SetRecord(2, "keep", {2});
    Open();
    modal.Then<TFormPwd_Test>([](TFormPwd_Test& d) {
        d.EditPwd->UserType("bc");
        d.ButtonAbb->UserClick();
    });
    Field(2)->UserFocus();
    Field(2)->UserType("a");
    EXPECT_EQ(Field(2)->Text(), "*****");
    // The dialog leaves 5 on the form when cancelled, so a 0 here shows that the page has consumed
    // the result.
    EXPECT_EQ(form->DialogResult, 0u);
}

TEST_F(PasswortPage, PartsOfThePlaceholderEmptyTheField) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Only the exact five asterisks mean unchanged. Three of them, the five inside a longer text,
    // or a single deletion empty the row, and its rights go with the password.
    const Case cases[] = {
        {"Backspace", [this] { Field(2)->UserKeyPress('\b'); }},
        {"Delete",
         [this] {
             Field(2)->SetSelStart(2);
             Field(2)->UserKeyDown(VK_DELETE);
         }},
        {"three asterisks", [this] { TypePassword(2, "***"); }},
        {"five in a row", [this] { TypePassword(2, "ab*****c"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRecord(1, "first", {9});
        SetRecord(2, "hidden", {2, 5});
        Open();
        Field(2)->UserFocus();
        c.act();
        EXPECT_EQ(Field(2)->Text(), "");
        EXPECT_FALSE(page->Box(2, 2)->Checked());
        EXPECT_FALSE(page->Box(2, 2)->Enabled());
        page->LoadStore(1);
        EXPECT_EQ(StoredPassword(2), "");
        page.reset();
    }
}

TEST_F(PasswortPage, PastedTextNeverBecomesAPasswordDirectly) {
    SetRecord(1, "first", {9});
    SetRecord(2, "hidden", {2});
    Open();
    modal.Then<TFormPwd_Test>([](TFormPwd_Test& d) {
        // The pasted text does not come along: the dialog starts empty and the user has to type
        // the password twice.
        EXPECT_EQ(d.EditPwd->Text(), "");
        d.EditPwd->UserType("typed");
        d.EditPwd1->UserType("typed");
        d.ButtonOk->UserClick();
    });
    Field(2)->UserFocus();
    Field(2)->UserPaste("pasted");
    EXPECT_EQ(Field(2)->Text(), "typed");
    page->LoadStore(1);
    EXPECT_EQ(StoredPassword(2), "typed");
}

TEST_F(PasswortPage, AddingRowsNeedsAFilledLastRow) {
    Open();
    EXPECT_FALSE(page->PanelPwd[0]->Visible());
    EXPECT_FALSE(page->ButtonPwd->Visible());
    // Calling the handler directly bypasses the hidden button; it must still add no row while row
    // 1 is empty.
    page->ButtonPwdClick(page->ButtonPwd);
    EXPECT_FALSE(page->PanelPwd[1]->Visible());
    page.reset();

    SetRecord(1, "first", {9});
    Open();
    page->ButtonPwd->UserClick();
    EXPECT_TRUE(page->PanelPwd[1]->Visible());
    EXPECT_TRUE(Field(2)->Focused());
    EXPECT_EQ(page->LabelCnt->Caption(), "2/10");
    EXPECT_FALSE(page->Box(2, 2)->Enabled());
    page->ButtonPwd->UserClick(); // the new row is still empty
    EXPECT_FALSE(page->PanelPwd[2]->Visible());
    TypePassword(2, "second");
    EXPECT_TRUE(page->Box(2, 2)->Enabled());
    EXPECT_TRUE(page->Box(1, 2)->Enabled());
    // A password without any right is refused at store.
    dialogs.ExpectBox("needs at least one right");
    page->LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 1);
    // The refused store leaves record 2 as it was, and the same page can be corrected and stored
    // again.
    EXPECT_EQ(StoredPassword(2), "");
    page->Box(5, 2)->UserClick();
    page->LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 0);
    EXPECT_EQ(StoredPassword(2), "second");
    EXPECT_EQ(Right(2, 5), 1u);
}

TEST_F(PasswortPage, TenRowsHideTheAddButton) {
    for (int n = 1; n <= 10; ++n)
        SetRecord(n, "pw" + std::to_string(n), {9});
    Open();
    EXPECT_EQ(page->LabelCnt->Caption(), "10/10");
    EXPECT_FALSE(page->ButtonPwd->Visible());
    // LastRow counts from 0, so 9 is the tenth row.
    EXPECT_EQ(page->LastRow, 9);
}

TEST_F(PasswortPage, RetriesAndLockTime) {
    SetRecord(1, "first", {9});
    struct Case {
        std::uint32_t retries, lockTime;
        const char* retriesShown;
        const char* lockShown;
        bool lockEnabled;
    };
    // A lock time of 3 is shown as 5, while 0 is shown as dashes. With 0 retries the lock time is
    // dashed and switched off even though 20 is stored.
    for (const Case c : {Case{3, 3, "3", "5", true}, Case{3, 0, "3", "----", true},
                         Case{2, 60, "2", "60", true}, Case{0, 20, "----", "----", false}}) {
        form->Doc().CfgData.Geraet.PwdRetries = c.retries;
        form->Doc().CfgData.Geraet.PwdLockTime = c.lockTime;
        Open();
        EXPECT_EQ(page->CoBoxRetrys->Text(), c.retriesShown);
        EXPECT_EQ(page->CoBoxLocktime->Text(), c.lockShown);
        EXPECT_EQ(page->CoBoxLocktime->Enabled(), c.lockEnabled);
        page.reset();
    }

    form->Doc().CfgData.Geraet.PwdRetries = 3;
    form->Doc().CfgData.Geraet.PwdLockTime = 10;
    Open();
    // Choosing entry 0 dashes and disables the lock time. Picking 5 retries afterwards enables the
    // field again but does not bring back the 10, so the store asks for a lock time.
    page->CoBoxRetrys->UserSelect(0);
    EXPECT_FALSE(page->CoBoxLocktime->Enabled());
    EXPECT_EQ(page->CoBoxLocktime->Text(), "----");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    page->CoBoxRetrys->UserSelect(5);
    EXPECT_TRUE(page->CoBoxLocktime->Enabled());
    dialogs.ExpectBox("Please choose a lock time");
    page->LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 1);
    std::uint32_t retries = form->Doc().CfgData.Geraet.PwdRetries;
    EXPECT_EQ(retries, 3u);
    page->CoBoxLocktime->UserSelect(3);
    page->LoadStore(1);
    retries = form->Doc().CfgData.Geraet.PwdRetries;
    const std::uint32_t lockTime = form->Doc().CfgData.Geraet.PwdLockTime;
    EXPECT_EQ(retries, 5u);
    EXPECT_EQ(lockTime, 15u);
}

TEST_F(PasswortPage, OutOfListValuesAreKept) {
    SetRecord(1, "first", {9});
    form->Doc().CfgData.Geraet.PwdRetries = 12;
    form->Doc().CfgData.Geraet.PwdLockTime = 90;
    Open();
    // 12 and 90 have no list entry, so nothing is selected. The store must take index -1 as
    // unchanged and not write over the record with it.
    EXPECT_EQ(page->CoBoxRetrys->ItemIndex(), -1);
    EXPECT_EQ(page->CoBoxLocktime->ItemIndex(), -1);
    page->LoadStore(1);
    const std::uint32_t retries = form->Doc().CfgData.Geraet.PwdRetries;
    const std::uint32_t lockTime = form->Doc().CfgData.Geraet.PwdLockTime;
    EXPECT_EQ(retries, 12u);
    EXPECT_EQ(lockTime, 90u);
}

TEST_F(PasswortPage, ColumnsFollowTheDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        bool right4, right14;
    };
    // Types 1 and 10 offer rights 4 and 14, type 0 offers right 4 alone, and 7, 9 and 12 offer
    // neither; right 5 is on for all six.
    for (const Case c : {Case{9, false, false}, Case{1, true, true}, Case{7, false, false},
                         Case{10, true, true}, Case{0, true, false}, Case{12, false, false}}) {
        SCOPED_TRACE(c.devTyp);
        form->Doc().CfgData.Geraet.DevTyp = c.devTyp;
        SetRecord(1, "first", {9});
        SetRecord(2, "second", {9});
        Open();
        for (int row : {1, 2}) {
            EXPECT_EQ(page->Box(4, row)->Enabled(), c.right4) << row;
            EXPECT_EQ(page->Box(14, row)->Enabled(), c.right14) << row;
            EXPECT_TRUE(page->Box(5, row)->Enabled());
        }
        EXPECT_EQ(page->LSp[3]->Enabled(), c.right4);
        EXPECT_EQ(page->LSp[13]->Enabled(), c.right14);
        page.reset();
    }
}

TEST_F(PasswortPage, RightThreeExistsOnlyWithMaintenanceThroughTheHelpdesk) {
    SetRecord(1, "first", {3, 9});
    SetRecord(2, "second", {3, 9});
    form->Doc().CfgKunde.OptWartHlpdsk = 0;
    Open();
    for (int row : {1, 2}) {
        // The records hold right 3, but without the option the boxes come up unchecked, so the
        // store below removes it from both.
        EXPECT_FALSE(page->Box(3, row)->Checked());
        EXPECT_FALSE(page->Box(3, row)->Enabled());
    }
    EXPECT_FALSE(page->LSp[2]->Enabled());
    page->LoadStore(1);
    EXPECT_EQ(Right(1, 3), 0u);
    EXPECT_EQ(Right(2, 3), 0u);

    form->Doc().CfgKunde.OptWartHlpdsk = 1;
    // The option changed while the page is open; this call brings the column up to date without
    // opening the page again.
    page->UpdateOptionColumn();
    EXPECT_TRUE(page->Box(3, 2)->Enabled());
}

TEST_F(PasswortPage, PanelColumnFollowsTheInterfaceFunctions) {
    SetRecord(1, "first", {9});
    auto port = [this](int index, std::uint32_t function) {
        form->Doc().CfgData.SchnittstPort[index].Aktiv = 1;
        form->Doc().CfgData.SchnittstPort[index].Funktion = function;
    };
    Open();
    EXPECT_FALSE(page->LSp[10]->Visible());
    EXPECT_FALSE(page->Box(11, 1)->Visible());
    page.reset();

    // The caption depends on both ports: with 8 on port 3 and 3 on port 4 it is "Panel D", and
    // with port 4 set to 0 it falls back to "Panel".
    port(3, 8);
    port(4, 3);
    Open();
    EXPECT_TRUE(page->LSp[10]->Visible());
    EXPECT_TRUE(page->Box(11, 1)->Visible());
    EXPECT_EQ(page->LSp[10]->Caption(), "Panel D");
    page.reset();

    form->Doc().CfgData.SchnittstPort[4].Funktion = 0;
    Open();
    EXPECT_EQ(page->LSp[10]->Caption(), "Panel");
    page.reset();

    // With both port functions at 0, the receiver's name alone keeps the column visible, under
    // another caption.
    form->Doc().CfgData.SchnittstPort[3].Funktion = 0;
    form->Doc().CfgData.IpReceiver.Name[0] = 'R';
    Open();
    EXPECT_TRUE(page->LSp[10]->Visible());
    EXPECT_EQ(page->LSp[10]->Caption(), "Receiver");
}

TEST_F(PasswortPage, LinkedRights) {
    SetRecord(1, "first", {9});
    SetRecord(2, "second", {2});
    SetRecord(3, "third", {9});
    form->Doc().CfgData.Passwort[0].Sp[8] = 0; // only row 3 holds right 9
    Open();
    // Right 7 depends on right 8: checking 7 checks 8, and clearing 8 clears 7. Checking 12 checks
    // 13 in the same way.
    page->Box(7, 2)->UserClick();
    EXPECT_TRUE(page->Box(8, 2)->Checked());
    page->Box(8, 2)->UserClick();
    EXPECT_FALSE(page->Box(7, 2)->Checked());
    page->Box(12, 2)->UserClick();
    EXPECT_TRUE(page->Box(13, 2)->Checked());

    dialogs.ExpectBox("right to write the configuration");
    // Row 3 is the last holder of right 9, so the click is answered with a message and the box
    // stays checked.
    page->Box(9, 3)->UserClick();
    EXPECT_TRUE(page->Box(9, 3)->Checked());
    EXPECT_EQ(form->Doc().CfgModified, 1);
}

TEST_F(PasswortPage, ReadOnlyViewShowsButNeverStores) {
    SetRecord(1, "first", {9});
    SetRecord(2, "second", {2});
    form->Doc().CfgKunde.ViewOnly = 1;
    Open();
    EXPECT_FALSE(page->AdvGroupBox1->Enabled());
    // SetChecked works from code although the group is disabled, so this puts a difference on the
    // page that the store has to ignore.
    page->Box(5, 2)->SetChecked(true);
    page->LoadStore(1);
    EXPECT_EQ(Right(2, 5), 0u);
    EXPECT_EQ(form->Doc().CfgModified, 0);
}

TEST_F(PasswortPage, HelpContextWhileShownAndFillingAgain) {
    SetRecord(1, "first", {9});
    SetRecord(2, "second", {2});
    Open();
    EXPECT_EQ(form->HelpContext, 7);
    EXPECT_EQ(form->Doc().FramesReady, 1);
    page->ButtonPwd->UserClick();
    EXPECT_TRUE(page->PanelPwd[2]->Visible());
    // Filled again (Back): rows beyond the stored passwords go away, nothing is marked.
    form->Doc().CfgModified = 0;
    page->LoadStore(0);
    EXPECT_FALSE(page->PanelPwd[2]->Visible());
    EXPECT_EQ(page->LabelCnt->Caption(), "2/10");
    EXPECT_EQ(form->Doc().CfgModified, 0);
    page.reset();
    EXPECT_EQ(form->HelpContext, 1);
}

// ---- The maintenance times below the rows -------------------------------------------------

class WartungFrame : public PasswortPage {
protected:
    WartungFrame() { SetRecord(1, "first", {9}); }
    void SetTimes(std::uint32_t max, std::uint32_t lead, std::uint32_t enlarge) {
        form->Doc().CfgData.Wartung = {max, lead, enlarge};
    }
    // Valid only while a page is open; after page.reset() the reference must not be used.
    TFrameWartungsParameter& Frame() const { return *page->FrameWartung; }
    /// What the three edits show.
    std::vector<std::string> Shown() const {
        return {Frame().EditTimeMax->Text(), Frame().EditTimeLead->Text(), Frame().EditTimeEnlarge->Text()};
    }
    std::vector<std::uint32_t> Stored() const {
        const TCfgWartung w = form->Doc().CfgData.Wartung;
        return {w.TimeMax, w.TimeLead, w.TimeEnlarge};
    }
    /// The user replaces an edit's text by typing.
    static void Retype(TEdit* edit, const std::string& text) {
        edit->UserFocus();
        edit->SelectAll();
        edit->UserType(text);
    }
};

TEST_F(WartungFrame, ShowsTheTimesAndAMaximumOfNoneSwitchesTheOthersOff) {
    struct Case {
        std::uint32_t max, lead, enlarge;
        std::vector<std::string> shown;
        bool othersOn;
    };
    // A maximum of 0 hides the stored 5 and 7 behind zeros and disables both edits; at 60 and 9999
    // they are shown as stored.
    for (const Case& c : {Case{0, 5, 7, {"0", "0", "0"}, false}, Case{60, 10, 15, {"60", "10", "15"}, true},
                          Case{9999, 0, 0, {"9999", "0", "0"}, true}}) {
        SCOPED_TRACE(c.max);
        SetTimes(c.max, c.lead, c.enlarge);
        Open();
        ASSERT_NE(page->FrameWartung, nullptr);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Frame().EditTimeLead->Enabled(), c.othersOn);
        EXPECT_EQ(Frame().EditTimeEnlarge->Enabled(), c.othersOn);
        EXPECT_EQ(form->Doc().CfgModified, 0) << "filling changes nothing";
        page.reset();
    }
    // Stored as shown: the times a maximum of 0 hid are gone.
    SetTimes(0, 5, 7);
    Open();
    page->LoadStore(1);
    EXPECT_EQ(form->Doc().StoreError, 0);
    EXPECT_EQ(Stored(), (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_EQ(Frame().LabelTimeMax->Caption(), form->Ctx().Text("WartungsPara", "LabelTimeMax"));
}

TEST_F(WartungFrame, TheStoreRefusesALeadTimeNotBelowTheOtherTwo) {
    struct Case {
        const char *max, *lead, *enlarge;
        const char* refusal; // the message's key, or null when stored without one
    };
    // A lead time equal to or above the maximum is refused: 60 and 70 against 60. So is one equal
    // to the enlargement, 10 against 10. A lead of 0 passes even with an enlargement of 0.
    for (const Case& c : {Case{"60", "60", "100", "MsgTimeMax"}, Case{"60", "70", "100", "MsgTimeMax"},
                          Case{"60", "10", "10", "MsgTimeEnlarge"}, Case{"60", "0", "0", nullptr},
                          Case{"60", "10", "15", nullptr}}) {
        SCOPED_TRACE(std::string(c.max) + "/" + c.lead + "/" + c.enlarge);
        SetTimes(0, 0, 0);
        Open();
        // The maximum has to be typed first: as long as it is 0, the other two edits are disabled.
        Retype(Frame().EditTimeMax, c.max);
        Retype(Frame().EditTimeLead, c.lead);
        Retype(Frame().EditTimeEnlarge, c.enlarge);
        EXPECT_EQ(form->Doc().CfgModified, 1);
        if (c.refusal != nullptr) dialogs.ExpectBox(form->Ctx().Text("WartungsPara", c.refusal));
        page->LoadStore(1);
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(form->Doc().StoreError, c.refusal != nullptr ? 1 : 0);
        // Refused or not, the record holds what was typed; the caller decides what stays.
        EXPECT_EQ(Stored(), (std::vector<std::uint32_t>{wartung::Value(c.max), wartung::Value(c.lead),
                                                         wartung::Value(c.enlarge)}));
        if (c.refusal != nullptr) {
            EXPECT_TRUE(Frame().EditTimeLead->Focused());
        }
        page.reset();
        form->Doc().CfgModified = 0;
    }
}

TEST_F(WartungFrame, TypingTheMaximumSwitchesTheOthersAndOnlyDigitsGoIn) {
    SetTimes(60, 10, 15);
    Open();
    // A 0 typed into the maximum turns the others off with "0" and stays selected, so that the
    // next digit replaces it.
    Retype(Frame().EditTimeMax, "0");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(Frame().EditTimeLead->Enabled());
    EXPECT_FALSE(Frame().EditTimeEnlarge->Enabled());
    EXPECT_EQ(Frame().EditTimeMax->SelLength(), 1);
    Frame().EditTimeMax->UserType("5");
    EXPECT_EQ(Frame().EditTimeMax->Text(), "5");
    EXPECT_TRUE(Frame().EditTimeLead->Enabled());
    EXPECT_TRUE(Frame().EditTimeEnlarge->Enabled());
    // Cleared, the maximum reads 0 at once; leading zeros go.
    Frame().EditTimeMax->SelectAll();
    Frame().EditTimeMax->SetSelText("");
    EXPECT_EQ(Frame().EditTimeMax->Text(), "0");
    // Each 0 stays selected and is replaced by the next key, so 007 ends as 7.
    Retype(Frame().EditTimeMax, "007");
    EXPECT_EQ(Frame().EditTimeMax->Text(), "7");
    // Letters never reach the edits; four digits at most.
    Retype(Frame().EditTimeLead, "a1b2");
    EXPECT_EQ(Frame().EditTimeLead->Text(), "12");
    Retype(Frame().EditTimeEnlarge, "123456");
    EXPECT_EQ(Frame().EditTimeEnlarge->Text(), "1234");
}

TEST_F(WartungFrame, AReadOnlyConfigurationShowsTheTimesAndStoresNothing) {
    SetTimes(60, 10, 15);
    form->Doc().CfgKunde.ViewOnly = 1;
    Open();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"60", "10", "15"}));
    // A lead of 99 is above the maximum of 60 and would be refused in a writable configuration.
    // Here StoreError stays 0, whether the frame is asked to store directly or through the page.
    Frame().EditTimeLead->SetText("99");
    Frame().LoadStore(1);
    page->LoadStore(1);
    EXPECT_EQ(Stored(), (std::vector<std::uint32_t>{60, 10, 15}));
    EXPECT_EQ(form->Doc().StoreError, 0);
}

} // namespace

namespace {

TEST_F(PasswortPage, IsThePageOfItsSlot) {
    RegisterProgramPages();
    const TPageFactory& factory = pages::PageFactory(TPageSlot::Passwort);
    ASSERT_TRUE(factory);
    // The factory's result is held as a TCfgPage, so the cast checks which page really was made.
    std::unique_ptr<TCfgPage> made(factory(form.get(), TPageArgs{21, 0, "21_Pwd"}));
    EXPECT_NE(dynamic_cast<TFrame_Passwort*>(made.get()), nullptr);
}

} // namespace
