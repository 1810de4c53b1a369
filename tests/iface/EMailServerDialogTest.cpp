// The e-mail accounts dialog: accounts created, refused, switched, deleted and their password
// confirmed through the controls, and the account file written and read back through its
// two buttons, never with a password in the clear.
#include "IfaceDialogsFixture.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/iface/FormEMailServer.h"
#include "vcl/MaskEdit.h"

#include <filesystem>

namespace {

// Tests prepare records directly through K() and Account(), then work on them through the
// controls. A record counts as used when Aktiv is 1.
class EMailServerTest : public ifacetest::IfaceDialogTest {
protected:
    // Mark() comes first, so Unchanged() compares with the records as prepared before the call.
    // The modified mark is not cleared here; a test that wants to see it set by a delete or a load
    // clears it beforehand. The account file lies in the test's user path.
    TFormEMail_Server& Open(int index = 0) {
        Mark();
        TEMailServerHost host;
        host.AccountFile = h.Ctx().UserPath + "E_MailAccount.ini";
        dlg = std::make_unique<TFormEMail_Server>(&h.Form(), h.Doc(), h.Ctx(), h.Gf(), index, host);
        dlg->Show();
        return *dlg;
    }
    // Writes a complete account that passes the dialog's checks: the address has both an "@" and a
    // ".". The port stays empty on purpose of the record alone, and the dialog shows such a port
    // as 25.
    void Account(int n, const std::string& name, const std::string& pwd = "pw") {
        TCfgEMailKonto& k = K(n);
        k.Aktiv = 1;
        rtl::ToRecordText(k.Bez, name);
        rtl::ToRecordText(k.Adr, name + "@example.org");
        rtl::ToRecordText(k.Abs, "smtp.example.org");
        rtl::ToRecordText(k.AbsPort, "");
        rtl::ToRecordText(k.User, "u" + std::to_string(n));
        rtl::ToRecordText(k.Pwd, pwd);
    }
    TCfgEMailKonto& K(int n) { return h.Doc().CfgData.EMailKonto[n]; }
    std::string Bez(int n) { return rtl::FromRecordText(K(n).Bez); }
    // Types the entries a store needs. The port keeps its shown 25, and the password is left out
    // because typing into it opens the confirmation dialog.
    void Fill(TFormEMail_Server& d, const std::string& name, const std::string& adr = "a@b.de") {
        Type(d.EditBez, name);
        Type(d.EditAdr, adr);
        Type(d.EditAbs, "mail.b.de");
        Type(d.EditUser, "user");
    }
    std::unique_ptr<TFormEMail_Server> dlg;
};

TEST_F(EMailServerTest, WithoutAccountsTheFirstStoreCreatesRecordZero) {
    TFormEMail_Server& d = Open();
    // The only list item is the placeholder text, so the list is disabled. The dialog is already
    // entering a new account, which is why New is off while Store is on.
    ASSERT_EQ(d.CBoxServ->Items().Count(), 1);
    EXPECT_EQ(d.CBoxServ->Text(), "No account defined");
    EXPECT_FALSE(d.CBoxServ->Enabled());
    EXPECT_FALSE(d.ButtonNeu->Enabled());
    EXPECT_FALSE(d.ButtonDel->Enabled());
    EXPECT_TRUE(d.ButtonStore->Enabled());
    EXPECT_EQ(d.EditAbsPort->Text(), "25");
    EXPECT_EQ(d.EditBez->Text(), "");
    Fill(d, "Büro");
    d.ButtonStore->UserClick();
    EXPECT_EQ(systest::Word(K(0).Aktiv), 1u);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&K(0));
    // The texts lie at fixed byte offsets in the record, with the account name at 4 and the
    // address at 35. The "ü" is two bytes in the control's UTF-8 text but the single byte FC here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4)), "B\xfcro") << "8-bit text at +4";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 35)), "a@b.de");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 96)), "mail.b.de");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 157)), "25");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 230)), "user");
    for (std::size_t off : {std::size_t{4} + 5, std::size_t{35} + 6})
        EXPECT_EQ(bytes[off], 0);
    EXPECT_EQ(d.CBoxServ->Items().ToVector(), std::vector<std::string>{"Büro"});
    EXPECT_TRUE(d.CBoxServ->Enabled());
    EXPECT_TRUE(d.ButtonNeu->Enabled());
    EXPECT_EQ(h.Doc().CfgModified, 1);
}

TEST_F(EMailServerTest, RefusedEntriesShowTheirMessageAndStoreNothing) {
    struct Case {
        const char* name;
        const char* adr;
        const char* message;
    };
    // The dialog shows account 0, "Mine", so keeping that name is no duplicate, while "Other"
    // belongs to record 3. The two address cases each lack one of the two characters.
    const Case cases[] = {
        {"Other", "a@b.de", "An account named \"Other\" exists already"},
        {"Mine", "a@bde", "needs an \"@\" and a \".\""},
        {"Mine", "a.b.de", "needs an \"@\""},
        {"", "a@b.de", "These entries are missing:\nAccount name"},
        {"Mine", "", "These entries are missing:\nSender address"},
    };
    // Both accounts are written before Open(), so each round starts from the same records and
    // Unchanged() sees only what the refused store did.
    for (const Case& c : cases) {
        Account(0, "Mine");
        Account(3, "Other");
        TFormEMail_Server& d = Open();
        Type(d.EditBez, c.name);
        Type(d.EditAdr, c.adr);
        dialogs.ExpectBox(c.message);
        d.ButtonStore->UserClick();
        EXPECT_EQ(h.Doc().StoreError, 1) << c.message;
        EXPECT_TRUE(Unchanged()) << c.message;
    }
    // Both characters anywhere, in any order, are an address.
    TFormEMail_Server& d = Open();
    Type(d.EditAdr, "x.y@z");
    d.ButtonStore->UserClick();
    EXPECT_EQ(h.Doc().StoreError, 0);
    EXPECT_EQ(rtl::FromRecordText(K(0).Adr), "x.y@z");
}

TEST_F(EMailServerTest, NewIsOfferedWhileARecordIsFreeAndShowsTheLowestFreeOne) {
    // Seven of the eight records are used and the gap is in the middle, so New has to find record
    // 2 and cannot simply take the one after the last.
    for (int n = 0; n < 8; ++n)
        if (n != 2) Account(n, "A" + std::to_string(n));
    TFormEMail_Server& d = Open();
    EXPECT_TRUE(d.ButtonNeu->Enabled());
    d.ButtonNeu->UserClick();
    EXPECT_EQ(d.KontoIdx, 2u);
    EXPECT_EQ(d.NeuesKonto, 1);
    // The new account is not in the list until it is stored, so no item is selected.
    EXPECT_EQ(d.CBoxServ->ItemIndex(), -1);
    Fill(d, "A2");
    d.ButtonStore->UserClick();
    EXPECT_EQ(Bez(2), "A2");
    EXPECT_FALSE(d.ButtonNeu->Enabled()) << "eight accounts";
}

TEST_F(EMailServerTest, PortIsEmptiedWhenOutOfRangeAndAnEmptyStoredPortBecomes25) {
    Account(0, "Zero");
    Account(1, "One");
    TFormEMail_Server& d = Open();
    EXPECT_EQ(d.EditAbsPort->Text(), "25");
    // The valid range is 1 to 65535. A number outside it empties the field; it is not pulled to
    // the nearest limit as in the modem dialog.
    for (const char* typed : {"0", "70000"}) {
        Type(d.EditAbsPort, typed);
        EXPECT_EQ(d.EditAbsPort->Text(), "") << typed;
    }
    Type(d.EditAbsPort, "587");
    EXPECT_EQ(d.EditAbsPort->Text(), "587");
    // Switching stores the shown account first.
    d.CBoxServ->UserSelect(1);
    EXPECT_EQ(rtl::FromRecordText(K(0).AbsPort), "587");
    EXPECT_EQ(d.KontoIdx, 1u);
    EXPECT_EQ(d.EditBez->Text(), "One");
    EXPECT_EQ(d.EditAbsPort->Text(), "25");
    // Leaving account 1 stores it too. Its record had an empty port that was shown as 25, so 25 is
    // written although nobody typed it.
    d.CBoxServ->UserSelect(0);
    EXPECT_EQ(rtl::FromRecordText(K(1).AbsPort), "25");
}

TEST_F(EMailServerTest, NewAccountLeftForAnotherOne) {
    struct Case {
        bool typeSome, typeAll;
        int answer; // of the missing-entries question; 0: none expected
        bool staysNew;
    };
    // Leaving a new account never stores it, even when it is complete, whereas leaving an existing
    // account does. The question comes only when some entries are typed and others are not.
    const Case cases[] = {
        {false, false, 0, false},       // nothing typed: dropped without a question
        {false, true, 0, false},        // all typed, not stored: dropped as well
        {true, false, rtl::IDOK, true}, // some typed: OK goes on entering
        {true, false, rtl::IDCANCEL, false},
    };
    for (const Case& c : cases) {
        Account(0, "Zero");
        Account(1, "One");
        TFormEMail_Server& d = Open();
        d.ButtonNeu->UserClick();
        // Records 0 and 1 are used, so the new account gets record 2. This holds in each round
        // only because no case leaves record 2 filled, which the checks on K(2) below confirm.
        ASSERT_EQ(d.KontoIdx, 2u);
        if (c.typeSome) Type(d.EditAdr, "n@e.w");
        if (c.typeAll) Fill(d, "New");
        // The box is announced before the selection, since the question is asked and answered
        // inside that call.
        if (c.answer != 0) dialogs.ExpectBox("These entries are missing", c.answer);
        d.CBoxServ->UserSelect(1);
        EXPECT_EQ(systest::Word(K(2).Aktiv), 0u);
        EXPECT_EQ(K(2).Bez[0], '\0');
        if (c.staysNew) {
            EXPECT_EQ(d.KontoIdx, 2u);
            EXPECT_EQ(d.EditAdr->Text(), "n@e.w");
        } else {
            EXPECT_EQ(d.KontoIdx, 1u);
            EXPECT_EQ(d.EditBez->Text(), "One");
        }
    }
}

TEST_F(EMailServerTest, DeletingMarksModifiedAndAnAccountInUseByAnyDestinationStays) {
    Account(0, "Only");
    h.Doc().ClearCfgModified();
    TFormEMail_Server& d = Open();
    ASSERT_TRUE(d.ButtonDel->Enabled());
    dialogs.ExpectBox("Delete the account \"Only\"?", rtl::IDYES);
    d.ButtonDel->UserClick();
    EXPECT_EQ(h.Doc().CfgModified, 1);
    EXPECT_EQ(systest::Word(K(0).Aktiv), 0u);
    // A record is compared as a whole with an empty one, so the password and server texts must be
    // gone too, not just the active flag.
    const TCfgEMailKonto empty{};
    EXPECT_EQ(std::memcmp(&K(0), &empty, sizeof empty), 0) << "every text emptied";
    EXPECT_EQ(d.CBoxServ->Text(), "No account defined");

    // Destination rows 1 and 20 use account 1: delete stays off, whichever row it is.
    for (int row : {0, 19}) {
        // All destination rows are emptied first; otherwise the use by row 1 would still hold in
        // the second round and hide whether row 20 is looked at.
        for (auto& z : h.Doc().CfgData.ZielEMail)
            z = TCfgZielEMail{};
        Account(0, "Zero");
        Account(1, "One");
        rtl::ToRecordText(h.Doc().CfgData.ZielEMail[row].Name, "Alarm mail");
        // Server holds the 0-based record number, so 1 means the account "One". Account 0 can
        // still be deleted although the emptied rows hold 0 as well: a row without a destination
        // does not count as a use.
        h.Doc().CfgData.ZielEMail[row].Server = 1;
        TFormEMail_Server& e = Open();
        EXPECT_TRUE(e.ButtonDel->Enabled()) << row;
        e.CBoxServ->UserSelect(1);
        EXPECT_FALSE(e.ButtonDel->Enabled()) << row;
        e.ButtonDel->Click(); // even pressed from code
        EXPECT_EQ(Bez(1), "One") << row;
    }
}

TEST_F(EMailServerTest, TypingAPasswordAsksForItTwice) {
    struct Case {
        bool confirm;
        const char* expected;
    };
    for (const Case& c : {Case{true, "neu12"}, Case{false, "old"}}) {
        Account(0, "Zero", "old");
        TFormEMail_Server& d = Open();
        std::string firstEntry;
        // The first typed character opens the confirmation dialog modally, so the handler must be
        // in place before the typing and must close that dialog, or the call that types would not
        // return. The ASSERT inside leaves only the handler, not the test.
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* p = dynamic_cast<TFormPwd_Test*>(&f);
            ASSERT_NE(p, nullptr);
            firstEntry = p->EditPwd->Text();
            if (!c.confirm) {
                p->ButtonAbb->UserClick();
                return;
            }
            p->EditPwd->SetText("neu12");
            p->EditPwd1->SetText("neu12");
            p->ButtonOk->UserClick();
        };
        d.EditPwd->UserFocus();
        // The whole old password is selected so that "n" replaces it. That character is handed on
        // as the start of the first entry, and cancelling puts "old" back.
        d.EditPwd->SelectAll();
        d.EditPwd->UserType("n");
        // The handler refers to locals of this round, so it is removed before they go out of
        // scope.
        Application->OnModalBegin = nullptr;
        EXPECT_EQ(firstEntry, "n");
        EXPECT_EQ(d.EditPwd->Text(), c.expected);
        d.ButtonStore->UserClick();
        EXPECT_EQ(rtl::FromRecordText(K(0).Pwd), c.expected);
    }
}

TEST_F(EMailServerTest, ClosingWithChangesAsks) {
    struct Case {
        int answer;
        const char* adr;
        bool closes;
        bool stored;
    };
    // In the last row the user says Yes, but the address has no "@" and no ".". The store is
    // refused with a second box and the dialog stays open.
    const Case cases[] = {{rtl::IDNO, "x@y.z", true, false},
                          {rtl::IDCANCEL, "x@y.z", false, false},
                          {rtl::IDYES, "x@y.z", true, true},
                          {rtl::IDYES, "nodot", false, false}};
    for (const Case& c : cases) {
        Account(0, "Zero");
        TFormEMail_Server& d = Open();
        Type(d.EditAdr, c.adr);
        dialogs.ExpectBox("Store the changes?", c.answer);
        if (c.answer == rtl::IDYES && !c.closes) dialogs.ExpectBox("needs an \"@\"");
        d.ButtonOk->UserClick();
        EXPECT_EQ(!d.Visible(), c.closes) << c.answer << c.adr;
        EXPECT_EQ(rtl::FromRecordText(K(0).Adr) == c.adr, c.stored) << c.answer << c.adr;
    }
}

TEST_F(EMailServerTest, AccountFileCarriesAccountsWithSealedPasswords) {
    // This settings entry is what makes the two account file buttons available, so it is written
    // before the dialog opens.
    rtl::TIniFile(h.Ctx().SettingsFileName()).WriteString("Sonderfunktion", "ServerEMailAccount", "1");
    Account(0, "Zero", "secret0");
    Account(2, "Two", "secret2");
    TFormEMail_Server& d = Open();
    ASSERT_TRUE(d.ButtonStoreServ->Visible());
    EXPECT_EQ(d.ButtonStoreServ->Caption(), "Store settings");
    d.ButtonStoreServ->UserClick();
    std::string text;
    ASSERT_TRUE(rtl::ReadFileBytes(d.AccountFile(), text));
    // Both passwords start with "secret", so one search covers them. The number in a key such as
    // EditBez2 is the record number, so the unused record 1 leaves a gap in the file.
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_NE(text.find("EditPwd2=SEAL1:"), std::string::npos) << text;
    EXPECT_NE(text.find("EditBez2=Two"), std::string::npos) << text;
    // The key is kept in the settings file, apart from the account file. The load below works
    // because both are still the same.
    EXPECT_EQ(rtl::TIniFile(h.Ctx().SettingsFileName()).ReadString("Crypto", "MailAccountKey", "").size(),
              32u);

    // Into another configuration that has record 0 in use: entry 0 is skipped, entry 2 goes
    // into the lowest free record.
    dlg.reset();
    for (auto& k : h.Doc().CfgData.EMailKonto)
        k = TCfgEMailKonto{};
    Account(0, "Mine");
    h.Doc().ClearCfgModified();
    TFormEMail_Server& e = Open();
    e.ButtonLoadServ->UserClick();
    EXPECT_EQ(Bez(1), "Two");
    EXPECT_EQ(rtl::FromRecordText(K(1).Pwd), "secret2");
    EXPECT_EQ(systest::Word(K(2).Aktiv), 0u);
    EXPECT_EQ(h.Doc().CfgModified, 1) << "loaded accounts are saved with the configuration";
    EXPECT_EQ(e.CBoxServ->Items().ToVector(), (std::vector<std::string>{"Mine", "Two"}));
}

TEST_F(EMailServerTest, DamagedAccountFileIsRefusedWithAMessage) {
    rtl::TIniFile(h.Ctx().SettingsFileName()).WriteString("Sonderfunktion", "ServerEMailAccount", "1");
    TFormEMail_Server& d = Open();
    // The name is readable and only the sealed password is damaged, yet nothing is taken over: one
    // bad entry refuses the whole file.
    ASSERT_TRUE(rtl::WriteFileAtomic(d.AccountFile(), "[E_Mail]\r\nEditBez0=A\r\nEditPwd0=SEAL1:00ff\r\n"));
    dialogs.ExpectBox("The account file was not loaded");
    d.ButtonLoadServ->UserClick();
    EXPECT_TRUE(Unchanged());
    // A key that is no key is refused and left for the user to mend.
    rtl::TIniFile(h.Ctx().SettingsFileName()).WriteString("Crypto", "MailAccountKey", "xyz");
    // Without accounts the dialog is entering a new one, so storing the file first checks the
    // shown entries and only then reads the key. Loading goes straight to the key, hence one box
    // there.
    dialogs.ExpectBox("These entries are missing"); // the shown free record, checked first
    dialogs.ExpectBox("MailAccountKey");
    d.ButtonStoreServ->UserClick();
    dialogs.ExpectBox("MailAccountKey");
    d.ButtonLoadServ->UserClick();
    EXPECT_TRUE(Unchanged());
}

TEST_F(EMailServerTest, ControlTree) {
    Account(0, "Zero", "pw");
    Account(4, "Four");
    // The account is selected by a lower-case name while its record says "Four", and records 0 and
    // 4 leave a gap, so list position and record number differ.
    Open().SelectServer("four");
    systest::ExpectGolden("FormEMailServer", kit::DumpControlTree(*dlg));
}

} // namespace
