// What the main window does as the host of the transfer dialog and of its engine, driven
// through the dialog against the simulated device: the acceptance check sees the open
// configuration, the transfer panel and the remaining bytes show, a serial number the device
// reports is stored, the automatic update tells the device whether more follows, a provider
// query's list reaches the path page, and the dialog's own switches.
#include "TransferFixture.h"

#include "../app/PageProbe.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include "SimCentralServer.h"
#include "TcpAttachment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace transfertest {
namespace {

using TransferHostTest = TransferTest;

// ---- The acceptance check sees the configuration -------------------------------------------

/// A configuration the device cannot take, made as the user makes it, and the refusal.
struct RefusalCase {
    const char* name;
    std::uint32_t devType;  ///< the new customer's device type
    bool jql;               ///< the JQL board (else JQW)
    std::uint8_t boardType; ///< the device's board
    std::uint8_t slot1, slot2;
    std::function<void(TCfgData&)> edit;
    const char* key; ///< the refusal text, section "CfgDatenFkt"
};

TEST_F(TransferHostTest, TheProgramRefusesToSendAConfigurationTheDeviceCannotTake) {
    const RefusalCase cases[] = {
        {"first LAN on a board without it", 9, true, 0xB0, 0, 0,
         [](TCfgData& d) {
             d.WegIP.WanAktiv = 1;
             const std::uint8_t own[4] = {10, 0, 0, 5};
             std::copy(own, own + 4, d.WegIP.OwnAdr);
         },
         "MsgJQL_Lan1_Error"},
        {"ABI interface on a board without it", 0, false, 0xB6, 2, 0,
         [](TCfgData& d) {
             d.SchnittstPort[4].Aktiv = 1;
             d.SchnittstPort[4].Funktion = 8;
         },
         "MsgJQLNoABI"},
        {"PSTN path on interface slots without PSTN", 6, false, 0xB6, 2, 4,
         [](TCfgData& d) { d.WegPSTN.Aktiv = 1; }, "MsgJQW_PSTN_Error"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The program's own writer: the image it builds tells what the configuration uses.
        form->CfgImageWriter = nullptr;
        SeedAnnouncementIndex();
        {
            std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
            for (int i = 0; i < dlg->CBoxType->Items().Count(); ++i)
                if (dlg->TypeList[i] == c.devType) dlg->CBoxType->UserSelect(i);
            // The board choice as a site with both boards has it (the shipped settings fix one).
            if (dlg->CBoxBg->Items().Count() > 1) dlg->CBoxBg->SetItemIndex(c.jql ? 1 : 0);
            dlg->ButtonKndOK->UserClick();
        }
        ASSERT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, c.devType);
        ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.DevKind}, c.jql ? 2u : 4u);
        c.edit(form->Doc().CfgData);
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Refused");
        form->Doc().CfgKunde.FernzuOn = 1;

        sim::SimSettings s;
        s.identity.devType = static_cast<std::uint8_t>(c.devType);
        s.identity.boardType = c.boardType;
        s.identity.slot1 = c.slot1;
        s.identity.slot2 = c.slot2;
        sim::SimDevice device(s);
        const Bytes before = device.StoredImage();
        sim::TcpAttachment tcp(device);
        ASSERT_TRUE(tcp.Listen());
        TFormDatTransfer& d = Open();
        ChooseTcp(d, tcp.Port());
        dialogs.AnswerAllBoxes(rtl::IDOK);
        StartAction(d, d.RadioButtonSenden);
        ASSERT_TRUE(RunToIdle(d));
        const std::string refusal = Text("CfgDatenFkt", c.key);
        EXPECT_TRUE(std::any_of(dialogs.Shown().begin(), dialogs.Shown().end(), [&](const auto& box) {
            return box.text.find(refusal) != std::string::npos;
        })) << refusal;
        EXPECT_EQ(device.StoredImage(), before) << "nothing was written to the device";
        EXPECT_FALSE(InfoHas(d, Text("CfgDatenFkt", "MsgKonfigOK")));
        delete form->FormDatTransfer;
        Restart({});
    }
}

// ---- The transfer panel, the player and the remaining bytes -----------------------------------

TEST_F(TransferHostTest, AConnectionShowsTheTransferPanelAndStopsTheAnnouncementPlayer) {
    sim::SimSettings s;
    s.silentAfterFrames = 4; // the login, then the device stays quiet: the connection stands
    sim::SimDevice device(s);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    form->PVoiceRec->SetVisible(true);
    form->ProgressBarAktion->SetVisible(false);
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunUntilVirtual([&] { return device.LoggedIn(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(form->PanelDaten->Visible());
    EXPECT_TRUE(form->ProgressBarAktion->Visible());
    EXPECT_FALSE(form->PVoiceRec->Visible());
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_FALSE(form->PanelDaten->Visible()) << "the end of the connection hides the panel";
}

// ---- The serial number the device reports ------------------------------------------------------

TEST_F(TransferHostTest, ASerialTheDeviceReportsIsShownAndTheSavedCustomerFileWritten) {
    std::strcpy(form->Doc().CfgKunde.SerNo, "----");
    std::vector<std::string> written;
    form->CfgImageWriter = [&](int, const std::string& file) {
        written.push_back(file);
        return rtl::WriteFileAtomic(file.empty() ? UserFile("Konfig.bin") : rtl::ToFsPath(file), image);
    };
    form->AdvSmoothButtonSave->SetEnabled(false); // the configuration is saved
    rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
    sim::SimDevice device;
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(std::string(form->Doc().CfgKunde.SerNo), "12345678");
    EXPECT_EQ(form->StatusBar->Panels()[4]->Text(), "S/N: 12345678");
    EXPECT_EQ(form->Connection().WayCode, 4) << "the TCP way's code, for the helpdesk view";
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], form->Ctx().DataPath + "Test.ISDN");
    Bytes customer;
    ASSERT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(written[1]), customer));
    EXPECT_EQ(customer, image);

    // With Save enabled the user's next save takes the serial: nothing more is written.
    std::strcpy(form->Doc().CfgKunde.SerNo, "----");
    form->AdvSmoothButtonSave->SetEnabled(true);
    written.clear();
    StartAction(d, d.RadioButtonSenden);
    ASSERT_TRUE(RunToIdle(d));
    EXPECT_EQ(std::string(form->Doc().CfgKunde.SerNo), "12345678");
    EXPECT_EQ(written, std::vector<std::string>{""});
}

// ---- The provider query and its take-over -------------------------------------------------------

TEST_F(TransferHostTest, AProviderQueryFillsThePathAndItsTakeOverGoesToTheOpenPathPage) {
    apptest::RegistryGuard guard;
    apptest::ProbeLog pages;
    pages::RegisterPage(TPageSlot::WegGSM, apptest::Probe(pages, "GSM"));
    form->Doc().CfgData.Geraet.DevTyp = 1; // ISDN/GSM
    form->GlobalFkt->BuildTreeView();
    TTreeView& tree = *form->TreeView;
    for (int i = 0;
         i < tree.Items().Count() && form->PageFrame[static_cast<int>(TPageSlot::WegGSM)] == nullptr; ++i)
        tree.SetSelected(tree.Items().Item(i));
    ASSERT_NE(form->PageFrame[static_cast<int>(TPageSlot::WegGSM)], nullptr);

    sim::SimSettings s;
    s.identity.devType = 1;
    s.identity.fwMinor = 60; // 7.60: the signal in percent
    s.gsm.entries[0] = {2, "Netz Eins", 26201};
    s.gsm.entries[3] = {3, "Netz Vier", 26204};
    s.gsm.level1 = 20;
    s.gsm.level2 = 3;
    s.gsm.mode = 1;
    s.gsm.simNumber = "8949000012345";
    sim::SimDevice device(s);
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    TFormDatTransfer& d = Open("19");
    EXPECT_EQ(d.LAllgAktionTxt->Caption(), Text("FormDatTrans", "MsgCaptionGsmPrv"));
    ChooseTcp(d, tcp.Port());
    d.EditPassw->UserType("1234");
    d.ButtonDatTransOK->UserClick();
    ASSERT_TRUE(RunToIdle(d));

    const TCfgWegGSM& gsm = form->Doc().CfgData.WegGSM;
    EXPECT_EQ(std::string(gsm.FixProvider[0].Name), "Netz Eins");
    EXPECT_EQ(std::uint32_t{gsm.FixProvider[0].OpCode}, 26201u);
    EXPECT_EQ(std::string(gsm.FixProvider[3].Name), "Netz Vier");
    EXPECT_EQ(gsm.FixProvider[1].Name[0], 0);
    EXPECT_EQ(std::uint32_t{gsm.SignalPercent},
              static_cast<std::uint32_t>(Global_Fkt::SignalLevelToPercent(20, 3, 1)));
    EXPECT_EQ(std::uint32_t{gsm.SignalLevel}, 20u);
    EXPECT_EQ(std::string(gsm.SimNr), "8949000012345");
    // Each provider with its state's text (the log view breaks the line at the return).
    for (const std::string& line : {std::string("Netz Eins:"), "  -> " + form->Ctx().GsmProviderText[2],
                                    std::string("Netz Vier:"), "  -> " + form->Ctx().GsmProviderText[3]})
        EXPECT_TRUE(InfoHas(d, line)) << line;

    ASSERT_TRUE(d.ButtonDatUebern->Visible());
    const int loads = pages.Count("GSM:LoadStore(0)");
    d.ButtonDatUebern->UserClick();
    EXPECT_EQ(pages.Count("GSM:LoadStore(0)"), loads + 1) << "the path page shows the list";
    EXPECT_FALSE(d.Visible());
    // The probe pages go with the window, before their log.
    form.reset();
}

// ---- The automatic update tells the device whether more follows ---------------------------------

TEST_F(TransferHostTest, TheStopRequestsOfAnUpdateSayWhetherTheRunGoesOn) {
    sim::SimDevice device;
    device.SetStoredImage(enginetest::ImageWithSum(1500, 4));
    sim::TcpAttachment tcp(device);
    ASSERT_TRUE(tcp.Listen());
    Bytes fw(6000, 0x11);
    std::fill(fw.begin() + 16, fw.begin() + 35, 0);
    const std::string text = "\x01ISDN V7.20";
    std::copy(text.begin(), text.end(), fw.begin() + 16);
    fw[34] = 0xB0;
    const std::string folder = rtl::ToFsPath(form->Ctx().DataPath + "Betriebssoftware/");
    rtl::ForceDirectories(folder);
    ASSERT_TRUE(rtl::WriteFileAtomic(folder + "fw.bin", fw));
    TFormDatTransfer& d = Open();
    ChooseTcp(d, tcp.Port());
    TAutoUpdateState& u = form->Connection().AutoUpdate;
    u.User = "tech";
    u.Pwd = "1234";
    u.HwCode = static_cast<std::int8_t>(0xB0);
    dialogs.AnswerAllBoxes(rtl::IDYES);
    form->BeginAutoUpdate(false);
    ASSERT_TRUE(RunUntilVirtual([&] { return u.Active == 0 && Idle(d); }, std::chrono::seconds(300)));
    const std::vector<std::string> t = device.Transcript();
    // The receive of the first step goes on; the customer's configuration sent last does not.
    std::vector<std::string> stops;
    for (const std::string& line : t)
        if (line.find("data stop type 1") != std::string::npos) stops.push_back(line);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_NE(stops[0].find("(update goes on)"), std::string::npos);
    EXPECT_EQ(stops[1].find("(update goes on)"), std::string::npos);
}

// ---- The dialog's own switches ------------------------------------------------------------------

TEST_F(TransferHostTest, TheStayInFrontBoxKeepsItsChoiceForTheNextDialog) {
    TFormDatTransfer* d = &Open();
    EXPECT_TRUE(d->CheckBox1->Checked()) << "in front unless the settings say otherwise";
    EXPECT_EQ(d->FormStyle, TFormStyle::fsStayOnTop);
    d->CheckBox1->UserClick();
    EXPECT_EQ(d->FormStyle, TFormStyle::fsNormal);
    EXPECT_EQ(rtl::TIniFile(form->SettingsFileName()).ReadString("System", "DatTransVordergrund", ""), "0");
    d = &Open(); // a new dialog: nothing runs, so the old one goes
    EXPECT_FALSE(d->CheckBox1->Checked());
    EXPECT_EQ(d->FormStyle, TFormStyle::fsNormal);
    d->CheckBox1->UserClick();
    EXPECT_EQ(rtl::TIniFile(form->SettingsFileName()).ReadString("System", "DatTransVordergrund", ""), "1");
}

TEST_F(TransferHostTest, ThePasswordFieldTakesNoSemicolon) {
    TFormDatTransfer& d = Open();
    d.EditPassw->UserType("ab;c;");
    EXPECT_EQ(d.EditPassw->Text(), "abc");
}

} // namespace
} // namespace transfertest
