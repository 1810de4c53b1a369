// The program settings dialog opened from the File menu as the user opens it, driven through
// its controls and closed with its own buttons.
#include "../app/AppFixture.h"

#include "core/Globalfkt.h"
#include "rtl/IniFile.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormSystem.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Drives the settings dialog on a started main form and checks where its result lands: the
// settings file, the open record in form->Doc() and the program context in form->Ctx().
// RunFromMenu clicks the menu item and hands the test's steps to the event loop, so they run while
// the dialog is modal and must end by closing it. Settings() then reads back what was stored. The
// port test builds the dialog directly instead and calls its OK handler, so it needs no modal
// loop.
class ProgramSettingsTest : public apptest::AppTest {
protected:
    ProgramSettingsTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    // Application outlives the fixture, while the hook set in RunFromMenu refers to that call's
    // locals and to this object, so it must not stay installed.
    ~ProgramSettingsTest() override { Application->OnModalBegin = nullptr; }

    rtl::TIniFile Settings() const { return rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())); }

    /// Opens the dialog from the menu and lets `drive` act on it while it is shown modally.
    void RunFromMenu(const std::function<void(TFormSystem&)>& drive) {
        // Stays false if the menu opens nothing or opens another form, because the assertion in
        // the hook leaves only the lambda, not the test.
        bool shown = false;
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* d = dynamic_cast<TFormSystem*>(&f);
            ASSERT_NE(d, nullptr);
            shown = true;
            helpWhileShown = d->HelpContext;
            // Posted rather than called, because the modal run is only beginning here; the loop
            // picks the steps up once it turns. Holding `drive` by reference works because Click()
            // returns only after the dialog has closed.
            rtl::EventLoop::Get().Post([d, &drive] { drive(*d); });
        };
        form->MenuItem(TMenuId::MenuDateiEinstellungen)->Click();
        Application->OnModalBegin = nullptr;
        EXPECT_TRUE(shown);
    }
    /// An IP device's configuration is open, so the central-server page can show.
    int OpenIpConfiguration() {
        // The record is filled before BuildTreeView, which builds the nodes from it. The returned
        // count is the baseline that a later rebuild is compared with.
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
        form->Doc().CfgData.Geraet.DevTyp = 2;
        form->Doc().CfgKunde.UseNsl = 1;
        form->GlobalFkt->BuildTreeView();
        return form->TreeView->Items().Count();
    }
    int helpWhileShown = 0;
};

TEST_F(ProgramSettingsTest, OkWithoutChangesWritesAllFourKeysWithTheirDefaults) {
    // With the key missing beforehand, the "0" read at the end can only come from the OK button.
    ASSERT_FALSE(Settings().ValueExists("System", "RufNrCfg"));
    std::string caption;
    // Each flag starts at the opposite of what is expected, so the checks fail if the steps never
    // run.
    bool tcpShown = true, helpdeskShown = true, offered = false;
    RunFromMenu([&](TFormSystem& d) {
        caption = d.Caption();
        tcpShown = d.GrBoxTcp->Visible();
        helpdeskShown = d.GrBoxHlpDsk->Visible();
        offered = d.GrBoxGlob->Visible() && d.GrBoxDatTrans->Visible() && d.ChBoxKzv->CanFocus() &&
                  d.ChBoxCfgRufNr->CanFocus();
        d.ButtonSystemOK->UserClick();
    });
    EXPECT_EQ(caption, "Program settings");
    EXPECT_FALSE(tcpShown);
    EXPECT_FALSE(helpdeskShown);
    EXPECT_TRUE(offered);
    EXPECT_EQ(helpWhileShown, 13);
    EXPECT_EQ(form->HelpContext, 1);
    const rtl::TIniFile ini = Settings();
    // The fallback "-" is no value the dialog writes, so a missing key can't pass for a stored
    // default.
    EXPECT_EQ(ini.ReadString("System", "RufNrCfg", "-"), "0");
    EXPECT_EQ(ini.ReadString("System", "TCPPort", "-"), "0");
    EXPECT_EQ(ini.ReadString("System", "HlpDskChk", "-"), "1");
    EXPECT_EQ(ini.ReadString("System", "KZVVisible", "-"), "0");
}

TEST_F(ProgramSettingsTest, OkStoresTheSwitchesAndCancelLeavesFileAndSwitchesAsTheyWere) {
    Settings().WriteString("System", "TCPPort", "4712");
    Settings().WriteString("System", "HlpDskChk", "0");
    RunFromMenu([](TFormSystem& d) {
        EXPECT_EQ(d.EditPortTCP->Text(), "4712");
        EXPECT_FALSE(d.ChBoxHlpDsk->Checked());
        d.ChBoxCfgRufNr->UserClick();
        d.ChBoxKzv->UserClick();
        d.ButtonSystemAbb->UserClick();
    });
    EXPECT_FALSE(Settings().ValueExists("System", "RufNrCfg"));
    EXPECT_EQ(form->Ctx().KZVVisible, 0);
    // The unary plus hands the macro a promoted copy of the field's value instead of the field
    // itself.
    EXPECT_EQ(+form->Doc().CfgKunde.RufNrCfg, 0u);
    // The values read at opening stay in the record either way.
    EXPECT_EQ(+form->Doc().CfgKunde.TcpPort, 4712u);
    EXPECT_EQ(form->Ctx().HlpDskChk, 0);

    // One click on each switch must end at 1. Had the cancelled run kept its clicks, the same
    // clicks would turn both back to 0.
    RunFromMenu([](TFormSystem& d) {
        d.ChBoxCfgRufNr->UserClick();
        d.ChBoxKzv->UserClick();
        d.ButtonSystemOK->UserClick();
    });
    EXPECT_EQ(form->Ctx().KZVVisible, 1);
    EXPECT_EQ(+form->Doc().CfgKunde.RufNrCfg, 1u);
    const rtl::TIniFile ini = Settings();
    EXPECT_EQ(ini.ReadString("System", "RufNrCfg", "-"), "1");
    EXPECT_EQ(ini.ReadString("System", "KZVVisible", "-"), "1");
    EXPECT_EQ(ini.ReadString("System", "TCPPort", "-"), "4712");
    EXPECT_EQ(ini.ReadString("System", "HlpDskChk", "-"), "0");
}

TEST_F(ProgramSettingsTest, PortFieldTakesDigitsOnlyAndWhatIsNoPortIsStoredAsZero) {
    // A null `typed` leaves the field as loaded from the file, while "" empties it. Of "4x7-1:2"
    // the digits 4, 7, 1 and 2 remain; 99999 lies above 65535, the highest port.
    const struct {
        const char* stored;
        const char* typed;
        const char* written;
    } cases[] = {
        {"abc", nullptr, "0"},     // no number in the file reads as 0
        {"99999", nullptr, "0"},   // no port number either
        {"1", "", "0"},            // emptied
        {"1", "4x7-1:2", "4712"},  // only the digits reach the field
        {"1", "1234567", "12345"}, // five at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings().WriteString("System", "TCPPort", c.stored);
        TFormSystem d(form.get(), form->TransferArgs());
        if (c.typed != nullptr) {
            // The group is offered for this test only: the user cannot reach it.
            d.GrBoxTcp->SetVisible(true);
            d.EditPortTCP->SetText("");
            d.EditPortTCP->UserType(c.typed);
        }
        d.ButtonSystemOKClick(nullptr);
        EXPECT_EQ(Settings().ReadString("System", "TCPPort", "-"), c.written);
    }
}

TEST_F(ProgramSettingsTest, TheCentralServerSwitchRebuildsTheTreeOfAnOpenConfiguration) {
    const int without = OpenIpConfiguration();
    RunFromMenu([](TFormSystem& d) {
        d.ChBoxKzv->UserClick();
        d.ButtonSystemOK->UserClick();
    });
    const int with = form->TreeView->Items().Count();
    EXPECT_EQ(with, without + 1);
    // The switch was stored as on by the first run, so the same click now turns it off and the
    // extra node must go again.
    RunFromMenu([](TFormSystem& d) {
        d.ChBoxKzv->UserClick();
        d.ButtonSystemOK->UserClick();
    });
    EXPECT_EQ(form->TreeView->Items().Count(), without);
}

} // namespace
