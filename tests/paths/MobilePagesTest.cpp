// The GSM (GPRS) and UMTS path pages and the external unit's page driven as a user drives
// them: fields as record bytes and through the image on every device type that has the path,
// the store checks, the modem's port record, the provider list of the settings file and the
// device's report, the provider query, the GPRS access point name's destination, the
// embedded PPP destination, and the external unit in its dialog.
#include "PathsFixture.h"

#include "core/fields/ExtUnit.h"
#include "core/fields/WegGSM.h"
#include "core/fields/WegUMTS.h"
#include "record/CfgRecord.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/main/FormNeutral.h"
#include "ui/paths/FramePPP.h"
#include "ui/paths/FramePPPZiel.h"
#include "ui/paths/FrameWegMobile.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <fstream>

namespace pathstest {
namespace {

// Tests set the record through D() and K(), open a page, act on its controls and then read the
// record again. A page is opened after the record is prepared, since it fills its controls from
// it.
class MobilePage : public PathsTest {
protected:
    // Runs before a test opens a page, so the pages find these providers in the settings file. The
    // provider box then has four rows: none, Alpha, Beta and Beta2. Beta and Beta2 share the code
    // 26202 to test which one wins, and Beta2 has no access point name.
    MobilePage() {
        // The settings file's providers.
        std::ofstream(rtl::ToFsPath(harness.Ctx().SettingsFileName()), std::ios::app)
            << "\r\n[GSM Provider]\r\nProvider1=Alpha;26201\r\nProviderAPN1=web.alpha\r\n"
               "Provider2=Beta;26202\r\nProviderAPN2=net.beta\r\nProvider3=Beta2;26202\r\n";
    }
    TFrame_WegGSM& Gsm(int node = 2) { return Open<TFrame_WegGSM>(TPageSlot::WegGSM, node); }
    TFrame_WegUMTS& Umts() { return Open<TFrame_WegUMTS>(TPageSlot::WegUMTS, 12); }
    /// What the main window does after it made the page for a node.
    template <class Page> Page& Shown(Page& p, int node) {
        p.AfterCreate(node);
        return p;
    }
    // Puts one entry of the device's report into the record. The page does not follow by itself; a
    // test calls ShowProviderList afterwards.
    void Provider(TCfgWegGSM& w, int i, std::uint8_t state, const char* name, std::uint32_t code) {
        w.FixProvider[i].State = state;
        rtl::ToRecordText(w.FixProvider[i].Name, name);
        w.FixProvider[i].OpCode = code;
    }
};

TEST_F(MobilePage, GsmFieldsAreTheRecordsBytesAndSurviveTheImageOnEveryGsmDevice) {
    for (std::uint32_t type : {1u, 3u, 4u, 7u, 8u, 10u, 11u, 12u}) {
        SCOPED_TRACE(type);
        Device(type);
        D().WegGSM.ModemTyp = 3;
        // These three types show the page as GPRS, under node 11 and with an access point name.
        // Their record starts with operator mode 1, while the other types get mode 2 through the
        // page's own box, so both ways to a selectable operator are covered.
        const bool gprs = type == 7 || type == 8 || type == 12;
        if (gprs) D().WegGSM.OpMode = 1;
        TFrame_WegGSM& p = Gsm(gprs ? 11 : 2);
        EXPECT_EQ(p.LabelWeg->Caption(), gprs ? "GPRS" : "GSM");
        EXPECT_EQ(p.PanelApn->Visible(), gprs);
        EXPECT_EQ(p.CBoxWayAct->Visible(), false);
        p.CBoxActiv->UserSelect(1);
        p.EditPin->UserType("1234");
        if (!gprs) p.CBoxOpMode->UserSelect(2);
        p.EditOpCode->UserType("26299");
        if (gprs) p.EditTxtApn->UserSetText("apn.example");
        ASSERT_TRUE(Store()) << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);
        const TCfgWegGSM& w = D().WegGSM;
        // Read by byte offset and not by member name, so a field that moved within the record
        // shows up. The numbers from 42 on are four bytes each: modem type, on switch, mode and
        // code. The modem type 3 was set before the page opened and has to survive the store.
        EXPECT_EQ(Txt(&w, 0, 21), "1234");
        EXPECT_EQ(U32(&w, 42), 3u);
        EXPECT_EQ(U32(&w, 46), 1u);
        EXPECT_EQ(U32(&w, 50), gprs ? 1u : 2u);
        EXPECT_EQ(U32(&w, 54), 26299u);
        EXPECT_EQ(Txt(&w, 62, 41), "----") << "a code of no listed provider";
        EXPECT_EQ(Txt(&w, 1157, 41), gprs ? "apn.example" : "");
        namespace F = fields::WegGSM;
        // A second record is read back from the image and compared field by field. The access
        // point name is compared just for the GPRS types, where the page shows it.
        auto back = ThroughImage();
        ExpectSameFields(*back, {F::Pin, F::ModemTyp, F::Aktiv, F::OpMode, F::OpCode, F::WayAct, F::ProvIni});
        if (gprs) ExpectSameFields(*back, {F::Apn});
    }
}

// Runs each case through a store and expects either the named message with an unchanged path
// record, or a store that also brings the modem's port up to date.
TEST_F(MobilePage, TheStoreChecksThePinAndTheApnOfASwitchedOnPath) {
    struct Case {
        std::uint32_t type;
        bool on;
        const char *pin, *apn;
        std::string fault; // empty: stored
    };
    const std::string apnMissing = harness.Ctx().MsgAllgText("MsgGPRS_APNError");
    const std::string pinShort = harness.Ctx().Text("FrameWeg", "MsgPinLen");
    // An empty PIN or one of four digits passes, a shorter one is refused, but not while the path
    // is off. A missing access point name stops types 7 and 12, yet not type 8. The last case
    // shows that type 8 still has its PIN checked.
    const Case cases[] = {
        {10, false, "12", "", ""},
        {10, true, "1234", "", ""},
        {10, true, "", "", ""},
        {10, true, "123", "", pinShort},
        {7, true, "1234", "", apnMissing},
        {12, true, "1234", "", apnMissing},
        {8, true, "", "", ""},
        {8, true, "12", "x", pinShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " pin " + c.pin);
        Device(c.type);
        D().WegGSM.Aktiv = c.on ? 1 : 0;
        rtl::ToRecordText(D().WegGSM.Pin, c.pin);
        rtl::ToRecordText(D().WegGSM.Apn, c.apn);
        rtl::ToRecordText(D().WegGSM.Amtshol, "keep");
        Gsm();
        // Copied after the page was opened, so the comparison below shows what the store did and
        // not what opening did.
        const TCfgWegGSM before = D().WegGSM;
        if (!c.fault.empty()) dialogs.ExpectBox(c.fault);
        EXPECT_EQ(Store(), c.fault.empty());
        if (!c.fault.empty()) {
            EXPECT_EQ(std::memcmp(&before, &D().WegGSM, sizeof before), 0) << "nothing stored";
            continue;
        }
        const TCfgSchnittstPort port = D().SchnittstPort[2];
        EXPECT_EQ(W(port.Aktiv), c.on ? 1 : 0);
        // The port entry is written for a switched-off path too: the first case expects Aktiv 0
        // together with Funktion 9. GPRS types get 10 instead.
        EXPECT_EQ(W(port.Funktion), c.type == 7 || c.type == 8 || c.type == 12 ? 10u : 9u);
    }
}

TEST_F(MobilePage, UmtsChecksItsApnOnEveryTypeAndWritesItsModemOnlyWhileOn) {
    Device(11);
    D().WegUMTS.Aktiv = 1;
    // Port 4 is given a function beforehand, so the modem has to go to the next candidate, port 5.
    D().SchnittstPort[4].Funktion = 2;
    rtl::ToRecordText(D().WegUMTS.Pin, "1234");
    TFrame_WegUMTS& p = Umts();
    EXPECT_EQ(p.LabelWeg->Caption(), harness.Ctx().Text("TreeView", "12_UMTS"));
    EXPECT_TRUE(p.CBoxWayAct->Visible());
    EXPECT_FALSE(p.CBoxOpMode->Enabled());
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgGPRS_APNError"));
    // The refused store leaves page and input in place, so the same page is corrected and stored
    // again.
    EXPECT_FALSE(Store());
    p.EditTxtApn->UserSetText("umts.example");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SchnittstPort[5].Funktion), 11u) << "the first free of X1 and X3/X5";
    EXPECT_STREQ(D().WegUMTS.Apn, "umts.example");
    EXPECT_EQ(W(D().WegUMTS.ModemTyp), 3u) << "a fresh modem type is the automatic one";
    namespace F = fields::WegUMTS;
    auto back = ThroughImage();
    ExpectSameFields(*back, {F::Pin, F::ModemTyp, F::Aktiv, F::OpMode, F::OpCode, F::WayAct, F::Apn});

    // Cleared by hand, because the earlier store left 11 there. If a store with the path off wrote
    // the modem, the 11 would return.
    D().SchnittstPort[5] = TCfgSchnittstPort{};
    p.CBoxActiv->UserSelect(0);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SchnittstPort[5].Funktion), 0u) << "off leaves the port table alone";
}

TEST_F(MobilePage, AFixedRadioAccessBringsItsWarning) {
    Device(12);
    D().WegUMTS.Aktiv = 1;
    TFrame_WegUMTS& p = Umts();
    std::string shown;
    // The handler must be in place before the selection, since the selection opens the dialog and
    // does not return until it is closed. It stops the lock timer and frees the button itself, so
    // the test need not wait for the lock to run out.
    OnModal([&](TCustomForm& f) {
        auto& info = dynamic_cast<TFormErrorMsgTxt&>(f);
        shown = info.RichEditMsg->Lines().Count() > 0 ? info.RichEditMsg->Lines()[0] : "";
        EXPECT_FALSE(info.Button1->Enabled()) << "locked for a while";
        info.TimerSperre->SetEnabled(false);
        info.Button1->SetEnabled(true);
        info.Button1->UserClick();
    });
    p.CBoxWayAct->UserSelect(1);
    EXPECT_EQ(shown, harness.Ctx().Text("FrameWeg", "MsgUmtsInfo"));
    // The first dialog set this flag. It is cleared so that the last check speaks for the second
    // selection alone.
    modalShown = false;
    p.CBoxWayAct->UserSelect(0);
    EXPECT_FALSE(modalShown);
}

TEST_F(MobilePage, TheSettingsFilesProvidersBringCodeAndApn) {
    Device(7);
    D().WegGSM.Aktiv = 1;
    TFrame_WegGSM& p = Gsm(11);
    // Three providers from the settings file and the row for none in front, so a provider's number
    // in the file is also its row.
    ASSERT_EQ(p.CBoxPovIni->Items().Count(), 4);
    p.CBoxPovIni->UserSelect(2);
    EXPECT_EQ(p.EditOpCode->Text(), "26202");
    EXPECT_EQ(p.EditTxtApn->Text(), "net.beta");
    p.CBoxPovIni->UserSelect(0);
    EXPECT_EQ(p.EditOpCode->Text(), "");
    EXPECT_EQ(p.EditTxtApn->Text(), "----");
    // A typed code selects its provider, the first of two with the same code, and its APN.
    p.EditOpCode->UserType("26202");
    EXPECT_EQ(p.CBoxPovIni->ItemIndex(), 2);
    EXPECT_EQ(p.EditTxtApn->Text(), "net.beta");
    // Clearing a provider by its row and clearing it by an unknown code differ: row 0 puts "----"
    // into the access point name, while the code 1 resets the row and leaves net.beta standing.
    p.EditOpCode->UserSetText("1");
    EXPECT_EQ(p.CBoxPovIni->ItemIndex(), 0);
    EXPECT_EQ(p.EditTxtApn->Text(), "net.beta") << "a code of no provider leaves the APN";

    // The UMTS and GPRS device keeps the APN typed.
    Device(12);
    D().WegGSM.Aktiv = 1;
    TFrame_WegGSM& q = Gsm(11);
    q.EditTxtApn->UserSetText("mine");
    q.EditOpCode->UserType("26201");
    EXPECT_EQ(q.CBoxPovIni->ItemIndex(), 1);
    EXPECT_EQ(q.EditTxtApn->Text(), "mine");

    // Automatic selection takes the code, the provider and the device's lists away.
    Device(10);
    D().WegGSM.Aktiv = 1;
    D().WegGSM.OpMode = 1;
    D().WegGSM.OpCode = 26201;
    TFrame_WegGSM& r = Gsm();
    EXPECT_EQ(r.CBoxPovIni->ItemIndex(), 1) << "an empty provider name follows the code";
    // Stands for a row of an earlier report, so that the emptying by automatic selection can be
    // seen.
    r.ListBoxProv->Items().Add("shown");
    r.CBoxOpMode->UserSelect(0);
    EXPECT_EQ(r.EditOpCode->Text(), "");
    EXPECT_EQ(r.CBoxPovIni->ItemIndex(), 0);
    EXPECT_EQ(r.ListBoxProv->Items().Count(), 0);
    EXPECT_FALSE(r.EditOpCode->Enabled());
}

TEST_F(MobilePage, TheDevicesProvidersShowInTwoListsAndOneIsTakenOver) {
    Device(10);
    D().WegGSM.Aktiv = 1;
    D().WegGSM.OpMode = 1;
    TCfgWegGSM& w = D().WegGSM;
    // States 1 and 2 go to the first list and state 3 to the second. The forbidden provider sits
    // between the other two on purpose: row 1 of the first list is then entry 2 of the record, and
    // a takeover that used the row as the entry number would bring 26209 instead of 26202.
    Provider(w, 0, 2, "Current", 26201);
    Provider(w, 1, 3, "Forbidden", 26209);
    Provider(w, 2, 1, "Available", 26202);
    TFrame_WegGSM& p = Gsm();
    EXPECT_EQ(p.ListBoxProv->Items().Count(), 0) << "filling shows no report";
    p.ShowProviderList();
    ASSERT_EQ(p.ListBoxProv->Items().Count(), 2);
    EXPECT_EQ(p.ListBoxProv->Items()[1], "Available");
    ASSERT_EQ(p.ListBoxProv1->Items().Count(), 1);
    EXPECT_EQ(p.ListBoxProv1->Items()[0], "Forbidden");
    EXPECT_TRUE(p.ButtonUeberneh->Enabled());
    p.ListBoxProv->UserSelect(1);
    p.ButtonUeberneh->UserClick();
    EXPECT_EQ(p.EditOpCode->Text(), "26202");
    EXPECT_EQ(p.CBoxPovIni->ItemIndex(), 2) << "the settings file's provider of the code";
    EXPECT_TRUE(Doc().CfgModified);

    // Overwrites entries 0 to 5, so six rows share the first list and the height has to stop at
    // its limit.
    for (int i = 0; i < 6; ++i)
        Provider(w, i, 1, ("P" + std::to_string(i)).c_str(), 1000u + static_cast<std::uint32_t>(i));
    p.ShowProviderList();
    EXPECT_EQ(p.ListBoxProv->Height(), 80) << "five and more take 80 pixels";

    // Back: a record without a report leaves no list.
    for (TCfgGsmProvider& e : w.FixProvider)
        e = TCfgGsmProvider{};
    // The emptied report must clear the lists from before and switch the takeover button off, as
    // there is nothing left to take.
    p.Reload();
    EXPECT_EQ(p.ListBoxProv->Items().Count(), 0);
    EXPECT_FALSE(p.ButtonUeberneh->Enabled());
}

TEST_F(MobilePage, TheQueryButtonAsksTheWindowForTheProviderQuery) {
    Device(1);
    D().WegGSM.Aktiv = 1;
    D().WegGSM.OpMode = 1;
    TFrame_WegGSM& p = Gsm();
    // A marker row: it has to stay when the window declines the query and go when the window
    // starts it. The button asks the window both times, which the counter shows.
    p.ListBoxProv->Items().Add("old");
    harness.SetProviderQueryAnswer(false);
    p.ButtonFixProv->UserClick();
    EXPECT_EQ(harness.ProviderQueries(), 1);
    EXPECT_EQ(p.ListBoxProv->Items().Count(), 1) << "no query, the lists stay";
    harness.SetProviderQueryAnswer(true);
    p.ButtonFixProv->UserClick();
    EXPECT_EQ(harness.ProviderQueries(), 2);
    EXPECT_EQ(p.ListBoxProv->Items().Count(), 0);
}

TEST_F(MobilePage, TheGprsApnGoesToItsOwnDestinationAndNeverAfterARefusal) {
    struct Case {
        std::uint32_t type;
        int record;
    };
    // Types 7 and 8 keep the GPRS destination in entry 0. On type 12 entry 0 belongs to UMTS, so
    // GPRS uses entry 1 and a store must leave the other node alone.
    for (const Case c : {Case{7, 0}, Case{8, 0}, Case{12, 1}}) {
        SCOPED_TRACE(c.type);
        Device(c.type);
        D().WegGSM.Aktiv = 1;
        rtl::ToRecordText(D().PppZiel[0].EinwKnoten, "umts.node");
        TFrame_WegGSM& p = Shown(Gsm(11), 11);
        ASSERT_NE(p.PPPList(), nullptr);
        ASSERT_NE(p.PPPList()->ShownRow(), nullptr);
        EXPECT_EQ(p.PPPList()->ShownRow()->Row(), c.record) << "the list shows the GPRS destination";
        p.EditTxtApn->UserSetText("gprs.example");
        ASSERT_TRUE(Store());
        EXPECT_STREQ(D().PppZiel[c.record].EinwKnoten, "gprs.example");
        EXPECT_STREQ(D().PppZiel[c.record].Name, "GPRS");
        if (c.record == 1) {
            EXPECT_STREQ(D().PppZiel[0].EinwKnoten, "umts.node") << "the UMTS destination keeps its node";
        }

        // The destination refuses (authentication without user): its node stays as it was.
        TFramePPP_Ziel& row = *p.PPPList()->ShownRow();
        // Authentication is switched on while the user stays empty, which makes the destination
        // refuse. The new name is typed before the store, so the old node afterwards proves that
        // the name is not passed on ahead of the destination's check.
        row.CoBoxPrtk1->UserSelect(1);
        p.EditTxtApn->UserSetText("other.example");
        dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgPPPUserPwdError"));
        EXPECT_FALSE(Store());
        EXPECT_STREQ(D().PppZiel[c.record].EinwKnoten, "gprs.example");
    }
}

TEST_F(MobilePage, TheExternalUnitIsAlwaysOnWithAnOperatorChosenByHand) {
    Device(9);
    D().ExtUnit.Aktiv = 0;
    D().ExtUnit.OpMode = 0;
    // Taken after the two fields were set, so this record is the baseline and the changes to it
    // come from the dialog.
    record::TakeSnapshot(D(), K(), Doc().CfgSnapshot);
    TFormNeutral dlg(&harness.Form(), "ZOQ", harness.Args());
    dlg.Show();
    auto* page = dynamic_cast<TFrame_WegUMTS*>(dlg.FrameZoq);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Use(), TMobileUse::ExtUnit);
    EXPECT_FALSE(page->PanelFixProv->Visible());
    EXPECT_FALSE(page->CBoxActiv->Visible());
    EXPECT_EQ(page->LabelActiv->Caption(), harness.Ctx().Text("FormZOQ", "LabelProv"));
    // The record says mode 0, yet the page shows row 1, and the later store writes that 1 and the
    // on switch into the record.
    EXPECT_EQ(page->CBoxOpMode->ItemIndex(), 1) << "the record's mode is not read";
    ASSERT_NE(page->PPPList(), nullptr);
    EXPECT_EQ(page->PPPList()->ShownRow()->Row(), 2);
    EXPECT_EQ(page->PPPList()->ShownRow()->EditName1->Text(), harness.Ctx().Text("PPP", "ZOQ_PPPZiel"));

    page->EditPin->UserType("4321");
    page->EditTxtApn->UserSetText("unit.example");
    // With an operator chosen by hand, a missing code is a fault. PIN and access point name are
    // filled in already, so this message can come from the code alone.
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgNoGsmProvider"));
    dlg.ButtonStore->UserClick();
    EXPECT_EQ(W(D().ExtUnit.Aktiv), 0u) << "the refused store wrote nothing";
    page->EditOpCode->UserType("26201");
    // The dialog stayed open after the refusal with its input kept, so the second click also
    // stores the PIN and the name typed before the first.
    dlg.ButtonStore->UserClick();
    EXPECT_EQ(W(D().ExtUnit.Aktiv), 1u);
    EXPECT_EQ(W(D().ExtUnit.OpMode), 1u);
    EXPECT_EQ(W(D().ExtUnit.OpCode), 26201u);
    EXPECT_STREQ(D().ExtUnit.Pin, "4321");
    EXPECT_STREQ(D().ExtUnit.Apn, "unit.example");
    EXPECT_EQ(W(D().SchnittstPort[5].Funktion), 11u);
    EXPECT_STREQ(D().PppZiel[2].Name, harness.Ctx().Text("PPP", "ZOQ_PPPZiel").c_str());
}

TEST_F(MobilePage, AReadOnlyViewWritesNeitherThePathNorThePort) {
    Device(10);
    K().ViewOnly = 1;
    D().WegGSM.Aktiv = 1;
    TFrame_WegGSM& p = Gsm();
    EXPECT_FALSE(p.PanelMain->Enabled());
    const auto before = std::make_unique<TCfgData>(D());
    // The store is called directly, because a disabled panel stops the user's input but not a
    // call. The whole configuration is compared with a copy taken after opening, so a write to a
    // port or a destination would show as well.
    p.LoadStore(1);
    EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof(TCfgData)), 0);
}

} // namespace
} // namespace pathstest
