// The tabs of the destination page and their rows: storing before a tab changes, the SMS and
// e-mail rows made when their tab first shows, the groups of eight, the SMS row's paths, times,
// checks and blocking lines, the gateway number, the e-mail row's address and account, and the
// two dialogs the rows open.
#include "ZielePageFixture.h"
#include "core/ProgramContext.h"

#include "rtl/IniFile.h"
#include "support/ModalScript.h"
#include "ui/dest/FrameZielEMailRec.h"
#include "ui/dest/FrameZielSmsRec.h"
#include "ui/iface/FormEMailServer.h"
#include "ui/iface/FormServerEdit.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

namespace {

using desttest::ZielePage;

// Drives the tabs of the destination page through simulated user input and compares what the rows
// show with the records of the configuration. Server lists and most records are prepared before
// the page opens, since the page and its rows take them over when they are made. A test then edits
// controls and stores, either with LoadStore(1) or by changing the tab or the group, and reads
// StoreError and the records afterwards. Message boxes and modal dialogs are announced before the
// step that raises them, because they run inside that step.
class ZieleRows : public ZielePage {
public:
    // Writes into the settings file the page's context names, so it has to run before the page
    // builds its lists. A second call for the same section adds to the keys already there.
    void Servers(const char* section, std::initializer_list<std::pair<const char*, const char*>> keys) {
        rtl::TIniFile ini(harness.Ctx().SettingsFileName());
        for (const auto& [key, value] : keys)
            ini.WriteString(section, key, value);
    }
    // Takes the tab as a pointer to member because the page, and with it the sheet, exists only
    // after Open. The result of the tab change is not checked here; a caller that needs the rows
    // finds them through the page's row arrays.
    TFrame_Ziele& OpenOn(TTabSheet* TFrame_Ziele::*tab) {
        TFrame_Ziele& page = Open();
        page.PageControlZiele->UserSelectTab(page.*tab);
        return page;
    }
    // Hands back the live record, not a copy: a test can set further fields through it before the
    // page opens and read through it what a store has written.
    TCfgZielSms& Sms(int r, const char* name, const char* number) {
        TCfgZielSms& z = D().ZielSms[r];
        rtl::ToRecordText(z.Name, name);
        rtl::ToRecordText(z.RufNr, number);
        return z;
    }
};

// A tab change stores the tab being left first. The name without a number is refused, so the
// change fails and the old tab stays active; with the number filled in, the same change goes
// through and the record holds the name. The group buttons change with the tab: Button1 gives way
// to Button9_16.
TEST_F(ZieleRows, LeavingATabStoresItAndARefusalKeepsIt) {
    Device(0);
    TFrame_Ziele& page = Open();
    page.EditNslBez[0]->UserSetText("North");
    dialogs.ExpectBox("no call number");
    EXPECT_FALSE(page.PageControlZiele->UserSelectTab(page.TabSheetVoice));
    EXPECT_EQ(page.PageControlZiele->ActivePage(), page.TabSheetNSL);
    page.EditRufNr[0][0]->UserSetText("0891");
    EXPECT_TRUE(page.PageControlZiele->UserSelectTab(page.TabSheetVoice));
    EXPECT_EQ(Text(D().ZielNsl[0].Name), "North");
    EXPECT_TRUE(page.Button9_16->Visible());
    EXPECT_FALSE(page.Button1->Visible());
}

// The SMS rows exist from the first visit of their tab on: what the record held then is what
// they show, and they stand in the sheet's tab order where the designer put them.
TEST_F(ZieleRows, SmsRowsAreMadeWhenTheirTabFirstShowsAndShowTheRecordOfThen) {
    Device(1);
    TFrame_Ziele& page = Open();
    for (TFrameSmsRec* row : page.SmsRecFrames)
        EXPECT_EQ(row, nullptr);
    // The empty row array above shows that nothing was made on opening, so this late record can
    // only appear if the rows read it when the tab is first selected.
    Sms(2, "Duty phone", "01701234567"); // set after the page was made, before the tab showed
    page.PageControlZiele->UserSelectTab(page.TabSheetSms);
    ASSERT_NE(page.SmsRecFrames[2], nullptr);
    EXPECT_EQ(page.SmsRecFrames[2]->EditBez->Text(), "Duty phone");
    EXPECT_EQ(page.SmsRecFrames[2]->EditRufNr->Text(), "01701234567");
    EXPECT_EQ(page.SmsRecFrames[7]->LabelNr->Caption(), "8");
    EXPECT_EQ(Doc().CfgModified, 0);
    // Kept to compare addresses after leaving and returning: rows made anew would lose what the
    // user had entered and not yet stored.
    TFrameSmsRec* first = page.SmsRecFrames[0];
    page.PageControlZiele->UserSelectTab(page.TabSheetNSL);
    page.PageControlZiele->UserSelectTab(page.TabSheetSms);
    EXPECT_EQ(page.SmsRecFrames[0], first) << "a second visit makes none";
    // Rows in order on their panel, which comes after the blocking lines and before the
    // device text among the sheet's controls.
    for (int i = 0; i < TFrame_Ziele::kRows; ++i)
        EXPECT_EQ(page.PanelSmsRows->Controls(i), page.SmsRecFrames[i]);
    // Positions in the sheet's control list, found by address. CoBoxSpL[3] stands for the blocking
    // lines.
    int panel = -1, device = -1, spl = -1;
    for (int i = 0; i < page.TabSheetSms->ControlCount(); ++i) {
        const TControl* c = page.TabSheetSms->Controls(i);
        if (c == page.PanelSmsRows) panel = i;
        if (c == page.EditSMSDeviceText) device = i;
        if (c == page.CoBoxSpL[3]) spl = i;
    }
    EXPECT_LT(spl, panel);
    EXPECT_LT(panel, device);
}

// Records are indexed from 0 over all groups, rows from 0 to 7 within the shown one. With the
// third group FirstRow() is 16, so SMS record 17 stands in row 1 with the caption 18, e-mail
// record 20 in row 4 and voice record 23 in row 7.
TEST_F(ZieleRows, GroupButtonsShowTheNextEightEverywhereWithoutMarkingAnything) {
    Device(1);
    Sms(17, "Eighteen", "0171");
    rtl::ToRecordText(D().ZielEMail[20].Name, "Twenty-one");
    rtl::ToRecordText(D().ZielVoice[23].Name, "Twenty-four");
    rtl::ToRecordText(D().ZielVoice[23].RufNr, "0891");
    // The e-mail and SMS tabs are visited first so that their rows exist; otherwise the group
    // change would have no rows to refill and the row pointers used below would be null.
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetEMail);
    page.PageControlZiele->UserSelectTab(page.TabSheetSms);
    page.PageControlZiele->UserSelectTab(page.TabSheetVoice);
    page.Button17_24->UserClick();
    EXPECT_EQ(page.FirstRow(), 16);
    EXPECT_EQ(page.LabelVoiceRow[0]->Caption(), "17");
    EXPECT_EQ(page.EditVoiceBez[7]->Text(), "Twenty-four");
    EXPECT_EQ(page.SmsRecFrames[1]->EditBez->Text(), "Eighteen");
    EXPECT_EQ(page.SmsRecFrames[1]->LabelNr->Caption(), "18");
    EXPECT_EQ(page.EMailRecFrames[4]->EditBez->Text(), "Twenty-one");
    EXPECT_TRUE(page.Button17_24->Font().Bold);
    EXPECT_FALSE(page.Button1_8->Font().Bold);
    EXPECT_EQ(Doc().CfgModified, 0);

    // A refused store keeps the group.
    page.EditVoiceRufNr[7]->UserSetText("");
    // The number in the message is that of the destination, not of the row: 16 + 7 + 1 = 24.
    dialogs.ExpectBox("24: the destination has no call number");
    page.Button25_32->UserClick();
    EXPECT_EQ(page.FirstRow(), 16);
    EXPECT_TRUE(page.Button17_24->Font().Bold);
}

// The offered paths depend on the device type: GSM alone, servers of one section alone, GSM
// followed by servers, or nothing at all.
TEST_F(ZieleRows, TheSmsPathsOfEachDeviceType) {
    // Each server needs two keys: ServTxt with a number gives the name shown, and Serv_ with a
    // spelling of that name gives the call number. The spelling may differ, as T-COM is looked up
    // under Serv_TCOM. The numbers 5 and 1 are written in this order on purpose: the list comes
    // out by number, with Vodafone before Anyway.
    Servers("Server", {{"ServTxt5", "Anyway"}, {"Serv_AnyWay", "0800123"}, {"ServTxt1", "Vodafone"}});
    Servers("Server", {{"Serv_VODAFONE", "0172"}});
    Servers("ServerPstn", {{"ServTxt2", "T-COM"}, {"Serv_TCOM", "0193010"}});
    struct Case {
        std::uint32_t dev;
        std::vector<std::string> items;
    };
    // Type 0 takes its servers from the section Server, types 4 and 5 from ServerPstn, and type 4
    // puts GSM in front. Type 12 has an empty list.
    const Case cases[] = {
        {3, {"GSM"}},          {10, {"GSM"}},  {12, {}}, {0, {"Vodafone", "Anyway"}},
        {4, {"GSM", "T-COM"}}, {5, {"T-COM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dev);
        Device(c.dev);
        TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
        // The list belongs to the page, so its entries are copied out before Close ends the page.
        const TStrings& items = page.SmsRecFrames[0]->CBoxWeg->Items();
        std::vector<std::string> got;
        for (int i = 0; i < items.Count(); ++i)
            got.push_back(items.Strings(i));
        EXPECT_EQ(got, c.items);
        harness.Close();
    }
}

// Follows one row from the user's input to each field of its record, first over GSM with an e-mail
// address as the number, then back to a server, which does not accept such an address.
TEST_F(ZieleRows, AnSmsRowStoresItsFieldsAndTheWordsOfItsServer) {
    Servers("Server", {{"ServTxt5", "Anyway"}, {"Serv_AnyWay", "0800123"}});
    Device(1);
    // The ESPA settings come before the page tree and the page are made, because they decide
    // whether the row shows its blocking columns.
    D().SysErw.EspaTyp = 1;
    D().Modul[0].Typ = 1;
    harness.Gf().ComposePageTree();
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
    TFrameSmsRec& row = *page.SmsRecFrames[0];
    EXPECT_TRUE(row.ChBox[0]->Visible()) << "the blocking columns while ESPA sends SMS";
    // Device type 1 offers GSM as entry 0, so the server from the settings file is entry 1.
    EXPECT_EQ(row.CBoxWeg->ItemIndex(), 1) << "an empty destination offers the AnyWay server";
    row.EditBez->UserSetText("Duty phone");
    row.CBoxWeg->UserSelect(0); // GSM: any character, 62 of them
    row.EditRufNr->UserFocus();
    row.EditRufNr->UserType("duty@example.org");
    EXPECT_EQ(row.EditRufNr->MaxLength, 62);
    // An impossible time is not refused but limited to the last minute of the day.
    row.MaskEditTime1->UserSetText("25:70");
    EXPECT_EQ(row.MaskEditTime1->Text(), "23:59");
    row.MaskEditTime2->UserSetText("06:00");
    page.CoBoxSpL[0]->UserFocus();
    ASSERT_GT(page.CoBoxSpL[0]->Items().Count(), 0);
    page.CoBoxSpL[0]->UserSelect(2);
    row.ChBox[0]->UserClick();
    // Set before the store, as a number that is an e-mail address is refused without a gateway.
    page.EditGateWay->UserSetText("+491771");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const TCfgZielSms& z = D().ZielSms[0];
    EXPECT_EQ(Text(z.Name), "Duty phone");
    EXPECT_EQ(Text(z.RufNr), "duty@example.org");
    // GSM has no server to call: the record gets code 1, the number "0" and the GSM flag in place
    // of a listed server's values.
    EXPECT_EQ(+z.ServerCode, 1u);
    EXPECT_EQ(Text(z.ServerRufNr), "0");
    EXPECT_EQ(+z.GsmFlag, 1u);
    EXPECT_EQ(+z.LineKind, 255u);
    // Times are stored as minutes since midnight: 23:59 gives 1439 and 06:00 gives 360.
    EXPECT_EQ(+z.SperrVon, 23u * 60 + 59);
    EXPECT_EQ(+z.SperrBis, 6u * 60);
    // The blocking line is stored counting from 1, so entry 2 of the list gives 3. The ticked
    // column takes the page-wide line; the column left unticked stores 255.
    EXPECT_EQ(+z.SperrLinie[0], 3u);
    EXPECT_EQ(+z.SperrLinie[1], 255u);
    for (const TCfgZielSms& any : D().ZielSms)
        EXPECT_EQ(+any.SperrLinieAll[0], 3u) << "the page-wide blocking line in every record";
    EXPECT_EQ(Text(z.GatewayRufNr), "+491771") << "an e-mail address goes through the gateway";
    // Record 1 has no e-mail address, so it gets no gateway although the page has one.
    EXPECT_EQ(D().ZielSms[1].GatewayRufNr[0], '\0');

    // The box comes up during the change of path itself, not at the next store, and the row drops
    // the address at once.
    dialogs.ExpectBox("Only digits");
    row.CBoxWeg->UserSelect(1); // a server: digits only, 21 of them
    EXPECT_EQ(row.EditRufNr->Text(), "") << "the address is no number for a server";
    EXPECT_EQ(row.EditRufNr->MaxLength, 21);
}

// What the rows store of a server stays within its field: no path offered gives no server, a
// listed number longer than the record's field is cut to it, and an account number beyond the
// eight accounts shows none.
TEST_F(ZieleRows, ServerValuesStayWithinTheirFields) {
    {
        SCOPED_TRACE("device type 12 offers no path");
        Device(12);
        TCfgZielSms& z = Sms(0, "Duty", "0171");
        // Code and number are left over from a server no longer offered. After the store they must
        // read 0 and empty, which shows that the row overwrites them instead of leaving them as
        // they were.
        z.ServerCode = 4;
        rtl::ToRecordText(z.ServerRufNr, "0800");
        TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
        ASSERT_EQ(page.SmsRecFrames[0]->CBoxWeg->ItemIndex(), -1);
        // A change of the row, so that there is something to store.
        page.SmsRecFrames[0]->EditRufNr->UserSetText("0172");
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(+z.ServerCode, 0u);
        EXPECT_EQ(Text(z.ServerRufNr), "");
        harness.Close();
    }
    {
        SCOPED_TRACE("a listed number of 25 digits");
        // The record takes the first 20 of the 25 digits, and the store still succeeds.
        Servers("Server", {{"ServTxt5", "Anyway"}, {"Serv_AnyWay", "1234567890123456789012345"}});
        Device(0);
        Sms(1, "Night", "0171");
        TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
        page.SmsRecFrames[1]->EditRufNr->UserSetText("0172");
        page.LoadStore(1);
        ASSERT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(Text(D().ZielSms[1].ServerRufNr), "12345678901234567890");
        harness.Close();
    }
    {
        SCOPED_TRACE("an e-mail account number of 200");
        Device(2);
        TCfgZielEMail& e = D().ZielEMail[0];
        rtl::ToRecordText(e.Name, "Desk");
        // Far beyond the eight accounts. The row must not use it as an index; it falls back to
        // entry 0, which stands for no account.
        e.Server = 200;
        TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetEMail);
        EXPECT_EQ(page.EMailRecFrames[0]->CBoxServ->ItemIndex(), 0);
    }
}

// Checks each reason for refusing an SMS row, then what is accepted, then that a destination still
// in use cannot be removed.
TEST_F(ZieleRows, AnSmsRowRefusesWhatIsNoDestination) {
    Device(1);
    D().SysErw.EspaTyp = 1;
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
    TFrameSmsRec& row = *page.SmsRecFrames[4];
    row.EditBez->UserSetText("Fifth");
    struct Case {
        const char* number;
        const char* from;
        const char* to;
        const char* message;
    };
    // Equal times are refused only when they name a window: 07:30 to 07:30 is an error, while
    // 00:00 to 00:00 in the other cases means no blocking and lets the later checks speak. With
    // ESPA over SMS, a number with a plus sign and an address as short as a@b are refused.
    const Case cases[] = {
        {"", "00:00", "00:00", "5: the destination has no call number."},
        {"0171", "07:30", "07:30", "5  The blocking window begins and ends at the same time."},
        {"a@b", "00:00", "00:00", "5  With ESPA over SMS"},
        {"+49171", "00:00", "00:00", "5  With ESPA over SMS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        row.EditRufNr->SetText(c.number);
        row.MaskEditTime1->SetText(c.from);
        row.MaskEditTime2->SetText(c.to);
        // The whole configuration is copied and compared byte by byte, so a refused store may not
        // leave even a part of the page in the records. The copy lives on the heap.
        const auto before = std::make_unique<TCfgData>(D());
        dialogs.ExpectBox(c.message);
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0);
    }
    page.EditGateWay->UserSetText("+4912"); // the gateway of an e-mail address
    // Both times still stand at 00:00 from the last case, so only the number decides here.
    for (const char* accepted : {"01711234", "a@b.de"}) {
        row.EditRufNr->SetText(accepted);
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 0) << accepted;
    }
    // Removing it while line 17 sends to it.
    D().LinieSms[16].Ziel[0] = 5;
    row.EditBez->UserSetText("");
    dialogs.ExpectBox("Destination 5 is still used by line 17");
    page.LoadStore(1);
    // The refused removal puts the old name back into the row, so page and record agree again.
    EXPECT_EQ(row.EditBez->Text(), "Fifth");
}

// Provider list and gateway number follow each other in both directions: choosing a provider fills
// in its number, and editing the number selects the provider it belongs to, or entry 0 if there is
// none.
TEST_F(ZieleRows, TheGatewayFollowsTheProviderAndIsNeededForEMailNumbers) {
    // The value holds the provider's name and its gateway number, parted by a semicolon. Beta
    // becomes entry 1 of the list, after the entry for no provider.
    rtl::TIniFile(harness.Ctx().SettingsFileName())
        .WriteString("EMailGateway Provider", "Provider2", "Beta;+4912345");
    Device(1);
    Sms(0, "Mail", "duty@example.org");
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
    // The record's number contains an @, and this alone brings up the gateway field and changes
    // the caption of the number column.
    EXPECT_TRUE(page.EditGateWay->Visible());
    EXPECT_EQ(page.LabelSMSRufNr->Caption(), harness.Ctx().Text("Ziele", "LabelRufNrEMailAdr"));
    // Changes the page without touching the gateway, so that the store runs and meets the missing
    // number.
    page.EditSMSDeviceText->UserSetText("Alarm at the site");
    dialogs.ExpectBox("need a gateway number");
    page.LoadStore(1);
    page.CBoxPovIni->UserSelect(1);
    EXPECT_EQ(page.EditGateWay->Text(), "+4912345");
    page.EditGateWay->UserSetText("+491234");
    EXPECT_EQ(page.CBoxPovIni->ItemIndex(), 0) << "a number of no provider";
    page.EditGateWay->UserSetText("+49+12345");
    EXPECT_EQ(page.EditGateWay->Text(), "+4912345") << "a plus sign counts only at the front";
    EXPECT_EQ(page.CBoxPovIni->ItemIndex(), 1);
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielSms[0].GatewayRufNr), "+4912345");
}

// The number confirmed in the dialog replaces the listed one for this row. It reaches the record
// as soon as OK is clicked, with no store of the page in between.
TEST_F(ZieleRows, TheServerNumberDialogOfAnSmsRow) {
    Servers("Server", {{"ServTxt5", "Anyway"}, {"Serv_AnyWay", "0800123"}});
    Device(0);
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetSms);
    TFrameSmsRec& row = *page.SmsRecFrames[0];
    // The script has to be queued before the click, as the dialog runs modally and the click
    // returns only when it is closed.
    testing_support::ModalScript modal;
    modal.Then<TFormServer_Edit>([](TFormServer_Edit& d) {
        EXPECT_EQ(d.EditRuf->Text(), "0800123");
        d.EditRuf->UserSetText("0800999");
        d.ButtonOk->UserClick();
    });
    row.ButtonServerDetails->UserClick();
    EXPECT_EQ(Text(D().ZielSms[0].ServerRufNr), "0800999");
    EXPECT_EQ(row.ServerNumberOf(row.CBoxWeg->ItemIndex()), "0800999");
}

// The row checks the address before the account: while both are missing or wrong, only the address
// is reported, and the account message appears once the address is valid.
TEST_F(ZieleRows, AnEMailRowNeedsAnAddressAndAnAccount) {
    Device(2);
    // The only active account sits in record 3 and so is entry 1 of the row's list, behind the
    // entry for no account. The record keeps 3, not the list position.
    D().EMailKonto[3].Aktiv = 1;
    rtl::ToRecordText(D().EMailKonto[3].Bez, "Office");
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetEMail);
    TFrameEMailRec& row = *page.EMailRecFrames[2];
    EXPECT_EQ(row.CBoxWeg->ItemIndex(), 1) << "ISDN/IP sends e-mail over its IP path";
    EXPECT_FALSE(row.CBoxWeg->Enabled());
    row.EditBez->UserSetText("Desk");
    // The first address has a dot but no @, the second an @ but no dot.
    for (const char* address : {"desk.example.org", "desk@example"}) {
        row.EditRufNr->SetText(address);
        dialogs.ExpectBox("3. Invalid e-mail address: an address needs an @ and a dot (for example "
                          "name@example.com). Correct the address of this destination.");
        page.LoadStore(1);
    }
    row.EditRufNr->SetText("desk@example.org");
    dialogs.ExpectBox("3. No e-mail account is chosen.");
    page.LoadStore(1);
    row.CBoxServ->UserSelect(1);
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    const TCfgZielEMail& z = D().ZielEMail[2];
    EXPECT_EQ(+z.Server, 3u) << "the account's record";
    EXPECT_EQ(+z.Weg, 1u);
    EXPECT_EQ(Text(z.Adresse), "desk@example.org");
    EXPECT_TRUE(page.IsEMailServerInUse(3));
    EXPECT_FALSE(page.IsEMailServerInUse(0));

    // The account dialog opened from the row; renamed there, the account stays chosen.
    testing_support::ModalScript modal;
    // The rename is written straight into the record, past the dialog's fields. The row must
    // therefore refill its list from the records when the dialog closes and find its account again
    // by record, not by the old name.
    modal.Then<TFormEMail_Server>([this](TFormEMail_Server& d) {
        EXPECT_EQ(d.EditBez->Text(), "Office");
        rtl::ToRecordText(D().EMailKonto[3].Bez, "Head office");
        d.ButtonOk->UserClick();
    });
    row.ButtonServerDetails->UserClick();
    EXPECT_EQ(row.CBoxServ->Text(), "Head office");
}

// An account made in the dialog opened from a row is in use nowhere: Delete offers itself,
// while the account the row has chosen stays undeletable, wherever the two stand in the lists.
TEST_F(ZieleRows, AFreshAccountCanBeDeletedAndTheRowsAccountCannot) {
    Device(2);
    TCfgEMailKonto& office = D().EMailKonto[3];
    office.Aktiv = 1;
    rtl::ToRecordText(office.Bez, "Office");
    rtl::ToRecordText(office.Adr, "office@example.org");
    rtl::ToRecordText(office.Abs, "smtp.example.org");
    rtl::ToRecordText(office.User, "office");
    TFrame_Ziele& page = OpenOn(&TFrame_Ziele::TabSheetEMail);
    TFrameEMailRec& row = *page.EMailRecFrames[0];
    // The account is chosen in the row only; the test calls no store before opening the dialog,
    // yet Delete must already be barred for it.
    row.CBoxServ->UserSelect(1);

    testing_support::ModalScript modal;
    modal.Then<TFormEMail_Server>([](TFormEMail_Server& d) {
        EXPECT_FALSE(d.ButtonDel->Enabled()) << "the row's account";
        d.ButtonNeu->UserClick();
        const std::pair<TEdit*, const char*> typed[] = {{d.EditBez, "Lab"},
                                                        {d.EditAdr, "lab@example.org"},
                                                        {d.EditAbs, "smtp.example.org"},
                                                        {d.EditUser, "lab"}};
        for (const auto& [edit, text] : typed) {
            edit->UserFocus();
            edit->UserType(text);
        }
        d.ButtonStore->UserClick();
        // The new account takes the first free record and so stands first in the dialog's list.
        EXPECT_EQ(d.CBoxServ->Text(), "Lab");
        EXPECT_EQ(d.CBoxServ->ItemIndex(), 0);
        EXPECT_TRUE(d.ButtonDel->Enabled()) << "a fresh account";
        // The two lists count differently: Office is record 3 but entry 1 here, while Lab is entry
        // 0. Delete has to go by the record behind the entry, or it would bar the wrong account.
        d.CBoxServ->UserSelect(1);
        EXPECT_EQ(d.CBoxServ->Text(), "Office");
        EXPECT_FALSE(d.ButtonDel->Enabled()) << "the row's account";
        d.ButtonOk->UserClick();
    });
    row.ButtonServerDetails->UserClick();
    // Makes sure the script really ran; without this, a dialog that never opened would skip all
    // the checks inside it unnoticed.
    EXPECT_EQ(modal.Runs(), 1);
}

} // namespace
