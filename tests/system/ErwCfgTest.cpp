// The extended options dialog: every option's record word set and cleared by OK and carried
// through an image save and open, the dependency rules with their messages and questions, and
// Cancel putting back whatever the rules changed.
#include "SystemAllFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "rtl/Cp1252.h"
#include "ui/system/FormErwCfg.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"

#include <cstring>
#include <memory>

namespace {

// Opens the dialog on the harness's own record, which the dialog's rules change while it is open,
// and counts the saves it asks for. The dialog is a member of this class, so it is destroyed
// before the harness whose form and record it was given.
class ErwCfgTest : public systest::SystemAllTest {
protected:
    // Builds the new dialog before the assignment destroys the previous one; a test that wants the
    // old one gone first calls dlg.reset(). A reference from an earlier call dangles afterwards.
    // With `openPage` the dialog can also reach that page through the host's callbacks, which keep
    // the bare pointer, so the page must outlive the dialog.
    TFormErw_Cfg& Dialog(TCfgPage* openPage = nullptr) {
        TErwCfgHost host;
        host.Save = [this] { ++saves; };
        if (openPage != nullptr) {
            host.ApplyOptions = [openPage](const TOptionsChange& change) { openPage->ApplyOptions(change); };
            host.RefillPages = [openPage] { openPage->FillPage(); };
        }
        dlg = std::make_unique<TFormErw_Cfg>(&h.Form(), h.Doc(), h.Ctx(), h.Gf(), host);
        return *dlg;
    }
    /// A word of the customer block at its byte offset.
    std::uint32_t KundeWord(std::size_t offset) const {
        // Copied byte by byte, because a word of the packed record need not lie aligned for a
        // direct read.
        std::uint32_t v;
        std::memcpy(&v, reinterpret_cast<const char*>(&h.Doc().CfgKunde) + offset, sizeof v);
        return v;
    }
    std::uint32_t SchnittstWord(std::size_t offset) const {
        std::uint32_t v;
        std::memcpy(&v, reinterpret_cast<const char*>(&h.Doc().CfgData.SchnittstAllg) + offset, sizeof v);
        return v;
    }

    int saves = 0;
    std::unique_ptr<TFormErw_Cfg> dlg;
};

struct WordCase {
    // A pointer to member, because the table is built before any dialog exists and each pass picks
    // the box out of a new one.
    TCheckBox* TFormErw_Cfg::*box;
    bool kunde; // the word lies in CfgKunde, else in CfgData.SchnittstAllg
    std::size_t offset;
    std::uint32_t bit;        // 0: a whole word 0 or 1
    bool asksOff = false;     // switching off asks to reset the option's data
    std::uint32_t devTyp = 8; // ISDN/GPRS: every box but SIA and X.31 enabled
    std::uint32_t subTyp = 0;
};

// Each case runs twice on the same record, first on and then off, so the off pass opens with what
// the on pass stored. Each pass checks the word in the record after OK and again in a second
// document read back from the file.
TEST_F(ErwCfgTest, EachOptionSetsAndClearsItsWordAndSurvivesAnImageSaveAndOpen) {
    h.Doc().CfgData.SchnittstAllg.VdsCode = 255;
    h.Ctx().Linienbuendelung = 1;
    h.Ctx().IsSia = 1;
    const WordCase cases[] = {
        {&TFormErw_Cfg::CBoxRRuf, true, 44, 0},
        {&TFormErw_Cfg::ChBoxStoerR, true, 52, 0},
        {&TFormErw_Cfg::ChBoxVirtLi, false, 20, 0},
        {&TFormErw_Cfg::ChWartHlpdsk, true, 72, 0},
        {&TFormErw_Cfg::ChBoxLiVerz, true, 76, 0},
        {&TFormErw_Cfg::ChBoxLiNr, true, 48, 0, true},
        {&TFormErw_Cfg::ChBoxNakPort, true, 80, 0},
        {&TFormErw_Cfg::ChBoxBereich, true, 88, 0},
        {&TFormErw_Cfg::ChBoxLiFkt, true, 100, 0},
        {&TFormErw_Cfg::ChBoxLiNr1, true, 112, 0, true},
        {&TFormErw_Cfg::ChBoxLiBlocken, true, 116, 0},
        {&TFormErw_Cfg::ChBoxPrimAlter, true, 120, 1},
        {&TFormErw_Cfg::ChBoxRoVorl, true, 120, 2},
        {&TFormErw_Cfg::ChBoxJAV, true, 120, 16},
        {&TFormErw_Cfg::ChBoxStoerR_KOZD, true, 120, 32},
        {&TFormErw_Cfg::ChBoxBlockSts, true, 120, 64},
        {&TFormErw_Cfg::ChBoxDNSName, true, 120, 128},
        {&TFormErw_Cfg::ChBoxOptions, true, 120, 256},
        {&TFormErw_Cfg::ChBoxPollBeiIpVerb, true, 120, 1024},
        {&TFormErw_Cfg::ChBoxS1GerSeparat, false, 48, 0},
        {&TFormErw_Cfg::ChBoxX31Op, true, 96, 0, false, 0},
        {&TFormErw_Cfg::ChBoxSia, true, 120, 2048, false, 0},
        {&TFormErw_Cfg::ChBoxQIJBBank, true, 120, 32768, false, 8, 3},
    };
    // Reading an image takes the announcement set of the settings file for empty slots.
    for (TCfgAnsageName& a : h.Doc().CfgData.AnsageName)
        rtl::ToRecordText(a.Name, "Alarm");
    h.Gf().WriteAnsagenIni();
    // The reader's hardware check wants a fitted bus module for line bundling.
    h.Ctx().NoCheck = 1;
    const std::string file = h.Ctx().UserPath + "options.kfg";
    for (const WordCase& c : cases) {
        // Set before the dialog is built, since which boxes are enabled depends on the device
        // type.
        h.Doc().CfgData.Geraet.DevTyp = c.devTyp;
        h.Doc().CfgData.Geraet.DevSubTyp = c.subTyp;
        for (const bool on : {true, false}) {
            TFormErw_Cfg& d = Dialog();
            TCheckBox* box = d.*c.box;
            SCOPED_TRACE(box->Name() + (on ? " on" : " off"));
            // Queued before the click, which shows the question. The on pass left the option
            // stored, so the off pass does click and uses the entry up; one left over would fail
            // the test.
            if (!on && c.asksOff) dialogs.ExpectBox(d.Msg("MsgResetOptionData"), rtl::IDYES);
            // A click toggles, so a box that already stands as wanted is left alone.
            if (box->Checked() != on) box->UserClick();
            ASSERT_EQ(box->Checked(), on);
            if (c.box == &TFormErw_Cfg::ChBoxJAV && on) {
                EXPECT_TRUE(d.ChBoxLiFkt->Checked()) << "output functions need lines";
            }
            d.ButtonSystemOK->UserClick();
            // `d` and `box` dangle from here on; the checks below read the record alone.
            dlg.reset();
            auto word = [&] { return c.kunde ? KundeWord(c.offset) : SchnittstWord(c.offset); };
            // With bit 0 the whole word must be 1 or 0. Otherwise only the case's bit counts,
            // because several options share the word at offset 120: ChBoxJAV expects 16 when on
            // and 0 when off, whatever the other bits hold.
            const std::uint32_t expected = c.bit == 0 ? (on ? 1u : 0u) : (on ? c.bit : 0u);
            EXPECT_EQ(c.bit == 0 ? word() : (word() & c.bit), expected);

            // What OK wrote goes into the image and comes back out of it.
            ASSERT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(h.Doc(), h.Ctx(), 0, file).Value, 1);
            // A new document with only the device type set, so the check cannot see by mistake the
            // word that the dialog left in the harness's record.
            TCfgDocument back;
            back.CfgData.Geraet.DevTyp = c.devTyp;
            const TImageResult read = Dyna_Speicher_Fkt(back, h.Ctx()).ReadCfgFile(file, 0);
            ASSERT_EQ(read.Value, 1) << read.MsgKey;
            std::uint32_t readWord = 0;
            const char* base = c.kunde ? reinterpret_cast<const char*>(&back.CfgKunde)
                                       : reinterpret_cast<const char*>(&back.CfgData.SchnittstAllg);
            std::memcpy(&readWord, base + c.offset, sizeof readWord);
            EXPECT_EQ(c.bit == 0 ? readWord : (readWord & c.bit), expected) << "after the image round trip";
        }
    }
    // 23 cases with two passes each make 46 saves.
    EXPECT_EQ(saves, 2 * static_cast<int>(std::size(cases))) << "every OK saves";
}

// The stored word is 1 for blocking plus one bit for block-all: 1 + 4 = 5 with setting 0, 1 + 8 =
// 9 with setting 1. The second pass opens on the 5 of the first, so its 9 also shows that the old
// bit is dropped; kept, it would give 13.
TEST_F(ErwCfgTest, BlockAllTakesTheBitTheSettingsChoose) {
    for (const auto& [setting, expected] : {std::pair{0, 5u}, std::pair{1, 9u}}) {
        h.Ctx().DB_All_Blocken = setting;
        TFormErw_Cfg& d = Dialog();
        if (!d.ChBoxLiBlocken->Checked()) d.ChBoxLiBlocken->UserClick();
        EXPECT_TRUE(d.ChBoxLiBlockenAll->Enabled());
        if (!d.ChBoxLiBlockenAll->Checked()) d.ChBoxLiBlockenAll->UserClick();
        d.ButtonSystemOK->UserClick();
        EXPECT_EQ(systest::Word(h.Doc().CfgKunde.OptLiBlocken), expected);
        dlg.reset();
    }
    TFormErw_Cfg& d = Dialog();
    EXPECT_TRUE(d.ChBoxLiBlockenAll->Checked()) << "either bit checks block-all";
    // Block-all depends on blocking: taking that away must both uncheck and disable the second
    // box.
    d.ChBoxLiBlocken->UserClick();
    EXPECT_FALSE(d.ChBoxLiBlockenAll->Checked());
    EXPECT_FALSE(d.ChBoxLiBlockenAll->Enabled());
}

TEST_F(ErwCfgTest, OkRebuildsTheFlagsAndClearsWhatSwitchedOffOptionsLeave) {
    TCfgData& cfg = h.Doc().CfgData;
    // All bits but the last have no box in the dialog. The expected 0 shows that OK builds the
    // word from the boxes instead of changing single bits in the old one.
    h.Doc().CfgKunde.OptFlags = 4u | 4096u | 8192u | 16384u | 65536u | kCfgOptRoVorl;
    for (int i = 0; i < 4; ++i) {
        cfg.RoutineNsl[i].Vorl = 7;
        cfg.RoutineSms[i].Vorl = 7;
        cfg.RoutineVoice[i].Vorl = 7;
    }
    // The e-mail routine is the counter-check: clearing the other three kinds must leave it alone
    // byte for byte.
    const TCfgRoutineEMail emailBefore = cfg.RoutineEMail[0];
    TFormErw_Cfg& d = Dialog();
    d.ChBoxRoVorl->UserClick();
    d.ButtonSystemOK->UserClick();
    EXPECT_EQ(systest::Word(h.Doc().CfgKunde.OptFlags), 0u) << "bits without a box are gone";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(systest::Word(cfg.RoutineNsl[i].Vorl), 0u);
        EXPECT_EQ(systest::Word(cfg.RoutineSms[i].Vorl), 0u);
        EXPECT_EQ(systest::Word(cfg.RoutineVoice[i].Vorl), 0u);
    }
    EXPECT_EQ(std::memcmp(&emailBefore, &cfg.RoutineEMail[0], sizeof emailBefore), 0);
    // The areas box is not touched here; OK alone brings the ports into this state while that
    // option is off.
    for (const TCfgPort& p : cfg.Port) {
        EXPECT_EQ(systest::Word(p.Bereiche[0]), 1u) << "areas off: every port in area 1";
        EXPECT_EQ(systest::Word(p.Bereiche[15]), 0u);
    }
}

// Switching on may change other settings, but switching off must bring the old values back, so the
// whole record is compared and not just the SIA bit.
TEST_F(ErwCfgTest, SiaSwitchedOnAndOffAgainChangesNothing) {
    h.Ctx().IsSia = 1;
    const TCfgData before = h.Doc().CfgData;
    TFormErw_Cfg& d = Dialog();
    // With the box disabled, the two clicks would prove nothing, so the test stops here.
    ASSERT_TRUE(d.ChBoxSia->Enabled());
    d.ChBoxSia->UserClick();
    d.ChBoxSia->UserClick();
    d.ButtonSystemOK->UserClick();
    // OK resets the areas of every port while the areas option is off, so the expected record is
    // the old one with area 1 set and the other fifteen cleared.
    TCfgData expected = before;
    for (TCfgPort& p : expected.Port)
        for (int i = 0; i < 16; ++i)
            p.Bereiche[i] = i == 0 ? 1 : 0;
    EXPECT_EQ(std::memcmp(&expected, &h.Doc().CfgData, sizeof expected), 0);
}

TEST_F(ErwCfgTest, ReadOnlyDisablesTheBoxesAndOkStoresNothing) {
    h.Doc().CfgKunde.ViewOnly = 1;
    // Copied after ViewOnly is set, so that the flag itself is no difference.
    const TCfgData data = h.Doc().CfgData;
    const TCfgKunde kunde = h.Doc().CfgKunde;
    TFormErw_Cfg& d = Dialog();
    EXPECT_FALSE(d.PanelSperre1->Enabled());
    // Set from code, because a user cannot reach a box on the disabled panel; OK must still ignore
    // its state.
    d.ChBoxLiVerz->SetChecked(false);
    d.ButtonSystemOK->UserClick();
    EXPECT_EQ(std::memcmp(&data, &h.Doc().CfgData, sizeof data), 0);
    EXPECT_EQ(std::memcmp(&kunde, &h.Doc().CfgKunde, sizeof kunde), 0);
}

TEST_F(ErwCfgTest, LineFunctionsStayWhileALineNeedsThem) {
    TCfgData& cfg = h.Doc().CfgData;
    h.Doc().CfgKunde.OptLiFkt = 1;
    // Function 5 is one that exists only with the option, so this single line is enough to refuse
    // switching it off.
    cfg.Linie[7].LiFkt = 5;
    TFormErw_Cfg& d = Dialog();
    dialogs.ExpectBox(d.Msg("MsgJq900Fkt"));
    d.ChBoxLiFkt->UserClick();
    EXPECT_TRUE(d.ChBoxLiFkt->Checked());
    dlg.reset();

    // Only the functions the device has without the option, and no input module: off at once.
    for (const std::uint32_t f : {0u, 1u, 2u, 3u, 11u})
        cfg.Linie[f].LiFkt = f;
    cfg.Linie[7].LiFkt = 0;
    cfg.Linie[1].Sirene = 1;
    TFormErw_Cfg& again = Dialog();
    again.ChBoxLiFkt->UserClick();
    EXPECT_FALSE(again.ChBoxLiFkt->Checked());
    // Cleared by the click itself, before any OK.
    EXPECT_EQ(systest::Word(cfg.Linie[1].Sirene), 0u) << "local alarms go with the line functions";
    EXPECT_TRUE(again.Changed);
}

TEST_F(ErwCfgTest, DnsNamesStayWhileAnAddressIsAName) {
    TCfgData& cfg = h.Doc().CfgData;
    cfg.Geraet.DevTyp = 2; // the IP path is the second one
    h.Doc().CfgKunde.OptFlags = kCfgOptDNSName;
    // The path index 1 selects RufNr[1]. The message counts both from one, so target 2 with path 1
    // appears as "3.2 ;".
    cfg.ZielNsl[2].Weg = 1;
    rtl::ToRecordText(cfg.ZielNsl[2].RufNr[1], "receiver.example:9000");
    rtl::ToRecordText(cfg.ZielNsl[4].RufNr[0], "host.example"); // another path: not looked at
    rtl::ToRecordText(cfg.CentralServerZiel[0].AdrPort, ":");
    TFormErw_Cfg& d = Dialog();
    dialogs.ExpectBox(d.Msg("MsgDNSNameError") + "3.2 ;");
    d.ChBoxDNSName->UserClick();
    EXPECT_TRUE(d.ChBoxDNSName->Checked());
    // ExpectBox only looks for a part of the text. The full comparison shows that neither target 4
    // nor the server entry with a bare colon is listed.
    EXPECT_EQ(dialogs.Shown().back().text, d.Msg("MsgDNSNameError") + "3.2 ;");
    dlg.reset();

    // With a numeric address here the targets no longer object, which leaves the time server as
    // the one thing that decides below.
    rtl::ToRecordText(cfg.ZielNsl[2].RufNr[1], "10.0.0.1:9000");
    struct Case {
        const char* ntp;
        bool refused;
    };
    // A plain address lets the option go, but the same address with ":123" counts as a name and
    // keeps the box checked.
    for (const Case& c : {Case{"192.168.1.10", false}, Case{"192.168.1.10:123", true}}) {
        SCOPED_TRACE(c.ntp);
        rtl::ToRecordText(cfg.WegIP.NtpServ, c.ntp);
        TFormErw_Cfg& t = Dialog();
        if (c.refused) dialogs.ExpectBox(t.Msg("MsgDNSNameWayIPError"));
        t.ChBoxDNSName->UserClick();
        EXPECT_EQ(t.ChBoxDNSName->Checked(), c.refused);
        // Dropped without OK, so the next pass opens with the option still on in the record and
        // its click is again an attempt to switch off.
        dlg.reset();
    }
}

// The fixture's record has the option on, so the click tries to switch it off. The message names
// the lines counted from one, each followed by a semicolon: indexes 1 and 16 give "2;17;".
TEST_F(ErwCfgTest, MaintenanceStaysWhileLinesUseIt) {
    TCfgData& cfg = h.Doc().CfgData;
    cfg.Linie[1].LiFkt = 10;
    cfg.Linie[16].LiFkt = 10;
    TFormErw_Cfg& d = Dialog();
    dialogs.ExpectBox(d.Msg("MsgWartungFkt") + " -->2;17;");
    d.ChWartHlpdsk->UserClick();
    EXPECT_TRUE(d.ChWartHlpdsk->Checked());
}

// Follows the port settings through both directions without an OK: the delay goes from 240 to 20
// and back, the switching time from 2 to 60 and back. The old values must therefore be remembered
// when the mode is switched on.
TEST_F(ErwCfgTest, BankModeSetsTheAcknowledgePortAndGivesItBack) {
    TCfgPortAllg& p = h.Doc().CfgData.PortAllg;
    p.ZeitBisStoe = 240;
    p.PQuittSchaltz = 2;
    h.Doc().CfgData.Geraet.DevSubTyp = 3;
    TFormErw_Cfg& d = Dialog();
    ASSERT_TRUE(d.ChBoxQIJBBank->Visible());
    d.ChBoxQIJBBank->UserClick();
    EXPECT_EQ(systest::Word(p.ZeitBisStoe), 20u);
    EXPECT_EQ(systest::Word(p.PQuittSchaltz), 60u);
    EXPECT_EQ(systest::Word(p.SekMin), 1u);
    EXPECT_EQ(systest::Word(p.QuittPortFkt), 1u);
    EXPECT_TRUE(d.ChBoxNakPort->Checked());
    // The way back goes through the other box: bank mode needs the acknowledge port, so unchecking
    // that one ends the mode and restores the values.
    d.ChBoxNakPort->UserClick();
    EXPECT_FALSE(d.ChBoxQIJBBank->Checked());
    EXPECT_EQ(systest::Word(p.ZeitBisStoe), 240u);
    EXPECT_EQ(systest::Word(p.PQuittSchaltz), 2u);
    EXPECT_EQ(systest::Word(p.SekMin), 0u);
    EXPECT_EQ(systest::Word(p.QuittPortFkt), 0u);
}

// The rules write to the record while the dialog is open, so Cancel has to undo real changes. The
// test piles up several, among them a delay cleared, restored and cleared again and a reset
// confirmed with Yes, then compares both blocks byte for byte.
TEST_F(ErwCfgTest, CancelPutsBackWhatTheRulesChanged) {
    TCfgData& cfg = h.Doc().CfgData;
    h.Doc().CfgKunde.OptLiVerz = 1;
    h.Doc().CfgKunde.OptLiFkt = 1;
    cfg.Linie[3].LiVerz = 40;
    cfg.SchnittstAllg.X7Funktion = 3;
    cfg.LinieNsl[9].AlertInd = 1;
    cfg.Modul[0].Typ = 2; // an input module: switching line functions off resets lines and ports
    cfg.Port[0].Fkt = 4;
    // Taken once the setup is complete and before the dialog opens; this is the state Cancel must
    // reach.
    const TCfgData data = cfg;
    const TCfgKunde kunde = h.Doc().CfgKunde;

    TFormErw_Cfg& d = Dialog();
    d.ChBoxLiVerz->UserClick();
    EXPECT_EQ(systest::Word(cfg.Linie[3].LiVerz), 0u) << "the rule clears the delays at once";
    d.ChBoxLiVerz->UserClick();
    EXPECT_EQ(systest::Word(cfg.Linie[3].LiVerz), 40u) << "checked again, they come back";
    d.ChBoxLiVerz->UserClick();
    d.ChBoxExtLed->SetChecked(false);
    EXPECT_EQ(systest::Word(cfg.SchnittstAllg.X7SigDelay), 20u);
    dialogs.ExpectBox(d.Msg("MsgResetLinienPorts"), rtl::IDYES);
    d.ChBoxLiFkt->UserClick();
    EXPECT_EQ(systest::Word(cfg.Port[0].Fkt), 0u);
    d.ButtonSystemAbb->UserClick();
    EXPECT_EQ(std::memcmp(&data, &cfg, sizeof data), 0) << "Cancel gives back every byte";
    EXPECT_EQ(std::memcmp(&kunde, &h.Doc().CfgKunde, sizeof kunde), 0);
    EXPECT_EQ(saves, 0);

    // A question answered No changes nothing either.
    TFormErw_Cfg& no = Dialog();
    // Cancel restored option and module, so the same question comes up again. After No the record
    // must be unchanged at once, with neither OK nor Cancel pressed.
    dialogs.ExpectBox(no.Msg("MsgResetLinienPorts"), rtl::IDNO);
    no.ChBoxLiFkt->UserClick();
    EXPECT_TRUE(no.ChBoxLiFkt->Checked());
    EXPECT_EQ(std::memcmp(&data, &cfg, sizeof data), 0);
}

// The dialog gets the open page through the host's callbacks, so OK must show there the groups of
// the options just chosen, without the page being opened anew.
TEST_F(ErwCfgTest, OkLaysOutTheOpenSystemPage) {
    TFrame_System_All& page = Open();
    EXPECT_FALSE(page.GroupBoxSysOpt->Visible());
    TFormErw_Cfg& d = Dialog(&page);
    d.ChBoxOptions->UserClick();
    d.ChBoxBlockSts->UserClick();
    d.ButtonSystemOK->UserClick();
    EXPECT_TRUE(page.GroupBoxSysOpt->Visible());
    EXPECT_TRUE(page.ChBoxEvtZielPrioOff->Visible());
    // The width is part of the new layout, so the check covers the arrangement as well as what is
    // visible.
    EXPECT_EQ(page.GroupBoxMeldung->Width(), 862);
    EXPECT_EQ(saves, 1);
}

} // namespace
