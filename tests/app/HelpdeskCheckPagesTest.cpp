// The helpdesk view's check pages, path details and panel-interface lamps headless on the main
// window: report bytes in, the controls' pictures, texts and states out; short and damaged
// reports refused with nothing changed.
#include "AppFixture.h"

#include "core/HelpdeskCommands.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets its own started main window and a freshly opened helpdesk view. Tests set the
// view's public state directly, feed raw report bytes through Report and read the controls back,
// so no device connection is involved. Window finds the message window that some reports bring up.
class HelpdeskCheckPagesTest : public apptest::AppTest {
protected:
    HelpdeskCheckPagesTest() {
        UseRegistryFolder();
        Start({}, true);
        loop.RunUntilIdle();
        form->Ctx().TraceLevel = 9;
        // The delete is harmless when no view exists. The view pointer may be read only after
        // OpenHlpDsk, because one taken before the delete would dangle.
        delete form->HlpDskFrame;
        form->OpenHlpDsk();
        v = form->HlpDskFrame;
    }
    static int Shown(const TImage* led) { return led->ImageIndexShown(); }
    // The first byte doubles as the report type, so the vector must not be empty. The true size is
    // handed on, which is how shortened vectors reach the length checks.
    void Report(const Bytes& r) { v->ShowReport(r[0], r.data(), r.size()); }
    static Bytes Ziel(std::uint8_t index, bool second, const char* name,
                      std::initializer_list<const char*> nrs) {
        Bytes r(108, 0);
        r[0] = 5;
        r[1] = second ? 0x80 : 0;
        r[2] = index;
        std::memcpy(r.data() + 3, name, std::strlen(name));
        std::size_t k = 0;
        for (const char* n : nrs)
            std::memcpy(r.data() + 24 + 21 * k++, n, std::strlen(n));
        return r;
    }
    // Searches the open forms anew at each call and gives the first visible message window, or
    // nullptr. Hidden ones are passed over, so a null result does not prove that none exists.
    static TFormErrorMsgTxt* Window() {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* w = dynamic_cast<TFormErrorMsgTxt*>(Screen->Forms(i)); w != nullptr && w->Visible())
                return w;
        return nullptr;
    }
    TFrame_HlpDsk* v = nullptr;
};

// In a type 6 report byte 1 is the checked item, byte 2 its state and bytes 3 and 4 a signed time
// in ms, low byte first: DC 05 is 0x05DC = 1500, FF FF is -1 and reads as a timeout, FE FF is -2.
// The states 0, 1, 2, 3, 4 give the pictures 5, 4, 1, 2, 3.
TEST_F(HelpdeskCheckPagesTest, SystemCheckResultsPaintTheirItemAndCloseItsOption) {
    v->FwVersion = "711";
    v->ButtonSysCheckClick(nullptr);
    ASSERT_TRUE(v->PanelSysCheck->Visible());
    // Ticked by hand so that the last row of the table can see its result clear the option.
    v->ChBoxIpPingArd->SetChecked(true);
    struct Case {
        Bytes report;
        const char* led;
        int picture;
        const char* ping; ///< nullptr: no time label
        bool ticked;      ///< the option after the result
    } cases[] = {
        {{6, 16, 1, 0, 0}, "ImageIpLink", 4, nullptr, true}, // running: blue, the option stays
        {{6, 16, 3, 0, 0}, "ImageIpLink", 2, nullptr, false},
        {{6, 17, 0, 0, 0}, "ImageIpDhcp", 5, nullptr, false},
        {{6, 18, 2, 0, 0}, "ImageIpKonf", 1, nullptr, false},
        {{6, 23, 3, 0xDC, 0x05}, "ImageIpGateWay", 2, "1500", false},
        {{6, 24, 4, 0xFF, 0xFF}, "ImageIpDns", 3, "Timeout", false},
        {{6, 25, 3, 0, 0}, "ImageIpNTP", 2, "", false},
        {{6, 21, 3, 0xFE, 0xFF}, "ImageIpPingArd", 2, "", false}, // -2 ms shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.led);
        Report(c.report);
        EXPECT_EQ(Shown(v->Led(c.led)), c.picture);
        // The slot indexes both name tables. Slots 0 to 2 have no time label, so rows for those
        // items must keep ping at nullptr, or the lookup below would be given a null name.
        const int slot = hdcheck::SysCheckSlot(c.report[1]);
        const char* boxes[] = {"ChBoxIpLink", "ChBoxIpDhcp", "ChBoxIpAdrKonf", "ChBoxIpGateWay",
                               "ChBoxIpDns",  "ChBoxIpNtp",  "ChBoxIpPingArd"};
        EXPECT_EQ(dynamic_cast<TCheckBox*>(v->FindComponent(boxes[slot]))->Checked(), c.ticked);
        if (c.ping != nullptr) {
            const char* labels[] = {nullptr,    nullptr,    nullptr,    "LPingGateway",
                                    "LPingDns", "LPingNtp", "LPingManu"};
            EXPECT_EQ(dynamic_cast<TLabel*>(v->FindComponent(labels[slot]))->Caption(), c.ping);
        }
    }
    // Only the row for item 24 carries state 4, the one that counts as an error.
    EXPECT_EQ(v->TestErrorCnt, 1);
    // Short, foreign and unknown reports change nothing.
    const int before = Shown(v->Led("ImageIpLink"));
    // One byte short of the five in the table above. Its state 4 would turn the lamp red and raise
    // the error count if the length were not checked.
    Report({6, 16, 4, 0});
    // Handed straight to the handler, because Report would pass type 7 along and never test the
    // handler's own check of the type byte.
    const Bytes foreign = {7, 16, 4, 0, 0};
    v->ShowSystemTestResult(foreign.data(), foreign.size());
    Report({6, 19, 4, 0, 0}); // never asked for: counted, shown nowhere
    EXPECT_EQ(Shown(v->Led("ImageIpLink")), before);
    EXPECT_EQ(v->TestErrorCnt, 2);
    EXPECT_NE(ReadUserFile("OrvellExtHlpDsk.log").find("HD report 6 refused: 4 bytes"), std::string::npos);
    // Nothing left ticked: the run ends with its summary, the pages locked until it closes.
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(v->PanelSysCheck->Enabled());
    EXPECT_TRUE(v->ButtonTestStart->Enabled());
    Window()->Button1->UserClick();
    EXPECT_TRUE(v->PanelSysCheck->Enabled());
}

// A series is eight reports, empty entries included. The test breaks one off after three, runs one
// to its end, sends a truncated report and then fills the list of the other page.
TEST_F(HelpdeskCheckPagesTest, DestinationSeriesFillTheAskingPagesListAndRestartWhenCut) {
    v->FwVersion = "540";
    v->HdDevTyp = 2;
    form->Doc().CfgData.WegIP.WanAktiv = 1;
    form->Doc().CfgData.WegISDN.Protokoll = 1;
    // The system check's list takes the IP path (path 2 of an ISDN/IP device) only.
    v->ButtonSysCheckClick(nullptr);
    Report(Ziel(0, true, "Leitstelle", {"10.0.0.5", "", "10.0.0.7"}));
    Report(Ziel(1, false, "Zentrale", {"0301234"}));
    Report(Ziel(255, false, "", {}));
    // The empty entry with index 255 counts like the named ones; the counter follows reports, not
    // destinations.
    EXPECT_EQ(v->Ziele.Reports(), 3);
    // The connection ends here; the page opens again and asks from index 0 with a clean table.
    v->ButtonSchliessenClick(nullptr);
    v->ButtonSysCheckClick(nullptr);
    EXPECT_EQ(v->Ziele.Reports(), 0);
    EXPECT_EQ(v->CBoxZiel1->Items().Count(), 0);
    Report(Ziel(0, true, "Leitstelle", {"10.0.0.5", "", "10.0.0.7"}));
    Report(Ziel(1, false, "Zentrale", {"0301234"}));
    // Six empty entries complete the eight. The loop variable only counts; the index sent is 255
    // each time.
    for (std::uint8_t i = 2; i < 8; ++i)
        Report(Ziel(255, false, "", {}));
    // Only the entry flagged for path 2 gets into the list; "Zentrale" came without the flag.
    ASSERT_EQ(v->CBoxZiel1->Items().Count(), 1);
    EXPECT_EQ(v->CBoxZiel1->Items()[0], "Leitstelle");
    EXPECT_EQ(v->Ziele.table[0].zielIdx, "0");
    EXPECT_TRUE(v->CBoxZiel1->Enabled());
    EXPECT_TRUE(v->ChBoxPingAlleZiele->Checked());
    // The ticks follow the number fields of the chosen destination: the first and third are
    // filled, the second and fourth are empty, and an empty one can be neither ticked nor used.
    const bool ticked[4] = {true, false, true, false};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v->CBoxZ1R[k]->Checked(), ticked[k]) << k;
        EXPECT_EQ(v->CBoxZ1R[k]->Enabled(), ticked[k]) << k;
    }
    EXPECT_EQ(v->Ziele.Reports(), 0) << "a complete series leaves the counters at 0";
    // A report that is cut short adds nothing and asks for nothing.
    Bytes cut = Ziel(0, true, "X", {"1"});
    // 60 bytes still hold the whole name and the first number, which ends before byte 45. The
    // contents look usable, so only the length can be the reason to refuse it.
    cut.resize(60);
    Report(cut);
    EXPECT_EQ(v->Ziele.Reports(), 0);
    v->ButtonSchliessenClick(nullptr);

    // The commissioning list takes both paths.
    form->Doc().CfgData.Passwort[0].Sp[hdcmd::kRightMaintenance / 4] = 1;
    // The answer must be registered before the click that raises the question.
    dialogs.ExpectBox(form->Ctx().Text("HlpDsk", "MsgWartTestAktiv"), rtl::IDYES);
    v->ButtonAsInBTestClick(nullptr);
    ASSERT_TRUE(v->PanelInbetrieb->Visible());
    Report(Ziel(0, true, "Leitstelle", {"10.0.0.5"}));
    Report(Ziel(1, false, "Zentrale", {"0301234"}));
    for (std::uint8_t i = 2; i < 8; ++i)
        Report(Ziel(255, false, "", {}));
    // Both entries are listed here, whereas the same two paths gave one entry on the system check
    // page.
    EXPECT_EQ(v->CBoxInbZiel1->Items().Count(), 2);
    EXPECT_EQ(v->InbActive, 0);
    EXPECT_FALSE(v->PanelSysCheck->Visible()) << "below 5.50 the commissioning page stays";
}

// A type 7 report has three bytes: type, item and state. What a result for item 17 means depends
// on the view's own state, namely InbItem for the running test, ZielNrIdx for the phase and the
// radio button for the mode, so the order of the reports matters.
TEST_F(HelpdeskCheckPagesTest, CommissioningResultsFollowTheRunsSteps) {
    v->FwVersion = "540";
    v->PanelInbetrieb->SetVisible(true);
    v->InbActive = 0;
    Report({7, 0, 3}); // a stop outside a run changes nothing
    EXPECT_EQ(Window(), nullptr);
    Report({7, 1, 1});
    EXPECT_EQ(Shown(v->Led("ImageTestOk")), 4);
    EXPECT_EQ(v->ActiveTestLed, v->Led("ImageTestOk"));
    // State 1 only lit the lamp; it is state 3 for item 1 that sets the run active and locks the
    // start button.
    Report({7, 1, 3});
    EXPECT_EQ(v->InbActive, 1);
    EXPECT_FALSE(v->ButtonInBStart->Enabled());
    // Path 2's fault test: a red fault phase goes on to phase 1 with the fault mode; a green
    // fault phase asks the state now.
    v->InbItem = 3;
    v->ZielNrIdx = 0;
    v->RButtonSto[1]->SetChecked(true);
    v->ChBoxWeg2->SetChecked(true);
    // Red in phase 0 marks lamp [1][0] and moves on to phase 1, still in fault mode. The next
    // green marks [1][1] and switches the mode but keeps the phase. The green after that ends the
    // test, clearing its option and setting the phase back to 0.
    Report({7, 17, 4});
    EXPECT_EQ(Shown(v->ImageEvtIdx[1][0]), 3);
    EXPECT_EQ(v->ZielNrIdx, 1);
    EXPECT_TRUE(v->RButtonSto[1]->Checked());
    Report({7, 17, 3});
    EXPECT_EQ(Shown(v->ImageEvtIdx[1][1]), 2);
    EXPECT_TRUE(v->RButtonAkt[1]->Checked());
    EXPECT_EQ(v->ZielNrIdx, 1);
    Report({7, 17, 3});
    EXPECT_FALSE(v->ChBoxWeg2->Checked());
    EXPECT_EQ(v->ZielNrIdx, 0);
    // The routine call: one LED per phase.
    v->InbItem = 1;
    v->ChBoxRoutine->SetChecked(true);
    // Starts from phase 0, where the path test left it. Each green result lights the lamp of its
    // phase and steps on, and the fourth clears the option.
    for (int p = 0; p < 4; ++p) {
        Report({7, 17, 3});
        EXPECT_EQ(Shown(v->ImageRout[p]), 2) << p;
    }
    EXPECT_FALSE(v->ChBoxRoutine->Checked());
    Report({7, 17});
    EXPECT_EQ(v->ZielNrIdx, 0) << "a short report is refused";
    // The stop of a confirmed run: the summary.
    v->TestErrorCnt = 0;
    // The same bytes as the stop at the start of this test. They take effect now because InbActive
    // is 1, and the error count of 0 selects the message without errors.
    Report({7, 0, 3});
    EXPECT_EQ(v->InbActive, 0);
    EXPECT_EQ(Shown(v->Led("ImageTestOk")), 1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->RichEditMsg->Lines()[0], form->Ctx().Text("HlpDsk", "MsgNoError"));
}

// Type 4 is IP, 6 GPRS, 7 UMTS and 2 X.31. The modem button comes with the two mobile types and
// with an IP path whose TcpFct is 2. Variant 4 turns an IP path 2 into the second interface, which
// leaves out the ordinary IP parameters.
TEST_F(HelpdeskCheckPagesTest, TheDetailPanelIsArrangedByThePathsType) {
    struct Case {
        const char* what;
        std::uint32_t type1, type2;
        int variant, path;
        std::uint32_t tcpFct;
        bool panel1, panel2, ip, ipInt, modem;
    } cases[] = {
        {"IP path 1", 4, 1, 0, 1, 0, true, false, true, true, false},
        {"IP path 1 behind a modem", 4, 1, 0, 1, 2, true, false, true, true, true},
        {"IP path 2", 1, 4, 0, 2, 0, false, true, true, true, false},
        {"second interface as path 2", 1, 4, 4, 2, 0, false, true, false, true, false},
        {"GPRS path 2", 1, 6, 0, 2, 0, false, true, false, false, true},
        {"UMTS path 1", 7, 3, 0, 1, 0, true, false, false, false, true},
        {"X.31 path 2", 1, 2, 0, 2, 0, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v->WayType[0] = c.type1;
        v->WayType[1] = c.type2;
        v->DevVariant = c.variant;
        form->Doc().CfgData.WegIP.TcpFct = c.tcpFct;
        (c.path == 1 ? v->ButtonDetails1Weg : v->ButtonDetails2Weg)->OnClick(nullptr);
        EXPECT_EQ(v->DetailPath, c.path);
        EXPECT_TRUE(v->PanelDetailWeg->Visible());
        EXPECT_EQ(v->Panel1Weg->Visible(), c.panel1);
        EXPECT_EQ(v->Panel2Weg->Visible(), c.panel2);
        // Only one of the two path panels is shown at a time, so the second has to move up into
        // the place of the first.
        if (c.panel2) {
            EXPECT_EQ(v->Panel2Weg->Top(), v->Panel1Weg->Top());
        }
        EXPECT_EQ(v->PanelIPPara->Visible(), c.ip);
        EXPECT_EQ(v->PanelIpIntPara->Visible(), c.ipInt);
        EXPECT_EQ(v->ButtonModemInfos->Visible(), c.modem);
        // The height changes with the parts shown; whatever the mix, the back button must stay
        // inside the panel.
        EXPECT_GE(v->PanelDetailWeg->Height(), v->ButtonBack->Top() + v->ButtonBack->Height());
        v->ButtonIpParaCloseClick(nullptr);
        EXPECT_FALSE(v->PanelDetailWeg->Visible());
    }
    // The PPP addresses of the chosen path; an empty second DNS shortens the panel.
    v->WayType[1] = 6;
    // Index 1 is path 2. No second DNS address is set for it, which is what hides the label
    // further down.
    v->PppAdr[1] = "10.64.0.1";
    v->PppDns1[1] = "10.64.0.2";
    v->ButtonDetails2WegClick(nullptr);
    EXPECT_TRUE(v->PanelPPP->Visible());
    EXPECT_EQ(v->LabelPPPAdr->Caption(), "10.64.0.1");
    EXPECT_FALSE(v->LabelPPPDns2->Visible());
    EXPECT_EQ(v->ButtonBack->Top(), v->PanelPPP->Top() + v->PanelPPP->Height() + 5);
    // A GSM path asks the console; ISDN and PSTN do nothing.
    v->ButtonIpParaCloseClick(nullptr);
    v->WayType[0] = 5;
    v->ButtonDetails1WegClick(nullptr);
    EXPECT_FALSE(v->PanelDetailWeg->Visible());
}

// Layout of the 47 bytes as used here: 0 type, 1 interface, 5 address source (1 for DHCP), 6 link
// flag, 9 to 12 address, 13 to 16 mask, 37 to 42 MAC, 46 fault flag. The gateway bytes stay zero,
// so its lamp is hidden.
TEST_F(HelpdeskCheckPagesTest, TheSecondInterfacesReportShowsFromFiveOhFour) {
    Bytes r(47, 0);
    r[0] = 9;
    r[1] = 2;
    r[6] = 0x80; // link up
    const std::uint8_t address[] = {10, 1, 2, 3}, mask[] = {255, 0, 0, 0};
    std::memcpy(r.data() + 9, address, 4);
    std::memcpy(r.data() + 13, mask, 4);
    const std::uint8_t mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    std::memcpy(r.data() + 37, mac, 6);
    // The same bytes are sent under both versions, so the version alone decides whether they are
    // shown.
    v->FwVersion = "503";
    Report(r);
    EXPECT_NE(v->LIntIp->Caption(), "10.1.2.3") << "ignored below 5.04";
    v->FwVersion = "504";
    Report(r);
    EXPECT_EQ(v->LIntIp->Caption(), "10.1.2.3");
    EXPECT_EQ(v->LIntMac->Caption(), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(Shown(v->Led("ImageLedWegIpInt")), 2);
    EXPECT_TRUE(v->Led("ImageIP2")->Visible());
    EXPECT_EQ(Shown(v->Led("ImageIP2")), 4) << "configured by hand";
    EXPECT_FALSE(v->Led("ImageGate5")->Visible()) << "no gateway";
    EXPECT_TRUE(v->LabelIntLink->Visible());
    r[46] = 0x80; // a fault wins over the link
    r[5] = 1;
    Report(r);
    EXPECT_EQ(Shown(v->Led("ImageLedWegIpInt")), 3);
    EXPECT_EQ(Shown(v->Led("ImageIP2")), 2) << "from DHCP";
    // Switched off: no address and no MAC.
    Bytes off(47, 0);
    off[0] = 9;
    off[1] = 2;
    // Sent after a report that filled the fields, so it shows that old values are taken away and
    // not merely left unset.
    Report(off);
    EXPECT_EQ(v->LIntMac->Caption(), form->Ctx().Text("HlpDsk", "LabelSchnittstDeaktiv"));
    EXPECT_FALSE(v->LabelIntLink->Visible());
    EXPECT_FALSE(v->Led("ImageIP2")->Visible());
}

// The rows cover the limits: nothing at 249, commissioning from the 540 row, maintenance added at
// 550. Device type 1 loses the commissioning button, check 0 hides both, and a missing right
// leaves the button visible but disabled.
TEST_F(HelpdeskCheckPagesTest, TestButtonsFollowFirmwareDeviceAndRights) {
    struct Case {
        const char* fw;
        std::uint32_t dev;
        int check;
        bool right;
        bool inbShown, wartShown, enabled;
    } cases[] = {
        {"249", 2, 1, true, false, false, false}, {"540", 2, 1, true, true, false, true},
        {"550", 2, 1, true, true, true, true},    {"550", 1, 1, true, false, true, true},
        {"711", 2, 0, true, false, false, false}, {"711", 3, 1, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fw) + " " + std::to_string(c.dev));
        v->FwVersion = c.fw;
        v->HdDevTyp = c.dev;
        form->Ctx().HlpDskChk = c.check;
        v->WartTestRight = c.right ? 1 : 0;
        // Both buttons are shown again before each row, so a hidden one is the work of this call
        // and not left over from the row before.
        v->ButtonAsInBTest->SetVisible(true);
        v->ButtonWartTest->SetVisible(true);
        v->ArrangeTestButtons(true);
        EXPECT_EQ(v->ButtonAsInBTest->Visible(), c.inbShown);
        EXPECT_EQ(v->ButtonWartTest->Visible(), c.wartShown);
        // The enabled column is compared only for a visible commissioning button; in the other
        // rows its value has no effect.
        if (c.inbShown) {
            EXPECT_EQ(v->ButtonAsInBTest->Enabled(), c.enabled);
        }
    }
    form->Ctx().HlpDskChk = 1;
}

TEST_F(HelpdeskCheckPagesTest, PanelInterfaceLampsFollowTheirDestinations) {
    TCfgData& d = form->Doc().CfgData;
    d.Geraet.GrpTyp = 2; // panel IP destinations
    v->GmaVariant = 5;
    v->Modules.types[1] = 18;
    v->Modules.types[2] = 18;
    v->Modules.types[3] = 0;
    std::strcpy(d.GmaIpZiel[0].Name, "Eins");
    std::strcpy(d.GmaIpZiel[1].Name, "Zwei");
    d.GmaIpZiel[2].Name[0] = 0;
    std::strcpy(d.GmaIpZiel[3].Name, "Vier");
    hdreport::StatusSystem s;
    // Bit 2 is the only fault set and it reaches the second lamp. The first, also named, keeps
    // picture 2 under the same fault word.
    s.panelIfFaults = 1 << 2;
    v->ShowPanelInterfaceLeds(s);
    for (int n = 0; n < 4; ++n)
        EXPECT_TRUE(v->ImageSysGma[n]->Visible()) << n;
    EXPECT_EQ(Shown(v->ImageSysGma[0]), 2);
    EXPECT_EQ(v->ImageSysGma[0]->Hint(), "Eins");
    EXPECT_EQ(Shown(v->ImageSysGma[1]), 3) << "its module reports a fault";
    EXPECT_EQ(Shown(v->ImageSysGma[2]), 1) << "no name: grey whatever the fault bit";
    EXPECT_EQ(Shown(v->ImageSysGma[3]), 1) << "no module in its slot";
    // Without a panel interface the first pair is hidden.
    v->GmaVariant = 0;
    // Variant and group type are both cleared. The lamps were visible until now, so the call
    // itself has to hide them.
    d.Geraet.GrpTyp = 0;
    v->ShowPanelInterfaceLeds(s);
    EXPECT_FALSE(v->ImageSysGma[0]->Visible());
}

TEST_F(HelpdeskCheckPagesTest, FirmwareSevenHundredToSevenTenIsRefused) {
    // The accepted versions come first, while the refusal flag is still 0.
    for (const char* fw : {"699", "711"}) {
        v->FwVersion = fw;
        v->ShowLinePanel(1, 0, 0);
        EXPECT_EQ(v->FirmwareRefused, 0) << fw;
    }
    v->FwVersion = "700";
    // Made visible first, so that the later check on the hidden view proves something.
    v->SetVisible(true);
    v->ShowLinePanel(1, 0, 0);
    EXPECT_EQ(v->FirmwareRefused, 1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->RichEditMsg->Lines()[0], form->Ctx().Text("HlpDsk", "MsgCfgVersError"));
    EXPECT_NE(form->ErrorMsgOpen, 0u) << "the program waits for the message before it ends";
    EXPECT_FALSE(v->Visible()) << "the view is left";
    v->ShowLinePanel(1, 0, 0);
    int windows = 0;
    // Counts hidden message windows too, which Window would skip, so a second one cannot go
    // unnoticed.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (dynamic_cast<TFormErrorMsgTxt*>(Screen->Forms(i)) != nullptr) ++windows;
    EXPECT_EQ(windows, 1) << "once, whatever reports follow";
    Window()->Button1->UserClick();
    EXPECT_EQ(form->ErrorMsgOpen, 0u);
}

} // namespace
