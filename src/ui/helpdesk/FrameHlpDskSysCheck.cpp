// The helpdesk view's system check page: the IP checks the device runs one after the other
// (link, DHCP, address conflict, pings of gateway, DNS and NTP server, a manual ping and the
// pings of the destinations' addresses), one LED and ping time each, and the summary at the
// end of a run; and the destination lists both check pages share.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskChecks.h"
#include "core/HelpdeskCommands.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskParts.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <memory>

using transferdlg::Place;

namespace {

/// The fixed items' controls in the order of hdcheck::kSysCheckOrder.
struct TSysItem {
    // The names serve twice: BuildSysCheckPage creates the controls under them and
    // ShowSystemTestResult looks the controls up by them. A name changed on one side alone leaves
    // a result without its control.
    const char* box;
    const char* led;
    const char* ping; ///< nullptr: the item shows no time
};
// A row's index is also the index into the arrays in BuildSysCheckPage and SysCheckNextStep.
// Moving a row means moving the entry there and in kSysCheckOrder too, or a result lights the LED
// of another check.
constexpr TSysItem kSysItems[7] = {
    {"ChBoxIpLink", "ImageIpLink", nullptr},           {"ChBoxIpDhcp", "ImageIpDhcp", nullptr},
    {"ChBoxIpAdrKonf", "ImageIpKonf", nullptr},        {"ChBoxIpGateWay", "ImageIpGateWay", "LPingGateway"},
    {"ChBoxIpDns", "ImageIpDns", "LPingDns"},          {"ChBoxIpNtp", "ImageIpNTP", "LPingNtp"},
    {"ChBoxIpPingArd", "ImageIpPingArd", "LPingManu"},
};

} // namespace

namespace hdparts {

// Builds the page hidden; ShowCheckPage makes it visible later. Label2Weg1 and CoBoxIpPort are not
// created here but moved onto the page if they exist. The handlers use the members filled here, so
// this has to run before them.
void BuildSysCheckPage(TFrame_HlpDsk& v) {
    TWinControl* p = v.AdvSmoothPanel1;
    auto* page = Place<TPanel>(&v, p, "PanelSysCheck", 3, 28, 432, 398);
    page->SetCaption("");
    page->SetVisible(false);
    v.PanelSysCheck = page;
    auto led = [&v](TWinControl* parent, const char* name, int left, int top) {
        return PlaceLed(v, parent, name, left, top);
    };
    auto label = [&v](TWinControl* parent, const char* name, int left, int top, int width) {
        return PlaceValue(v, parent, name, left, top, width);
    };
    Place<TLabel>(&v, page, "LabelSysCheck", 8, 3, 200, 13);

    // The device's IP data, as the status report fills it.
    auto* ip = Place<TPanel>(&v, page, "PanelIPPara1", 4, 18, 424, 76);
    ip->SetCaption("");
    v.PanelIPPara1 = ip;
    // A row gives the LED's place, and its text starts 20 pixels further right: ImageSub1 at 144
    // has LabelIpSub1 at 164. slot is the frame member that receives the label.
    struct TIpRow {
        const char* led;
        const char* text;
        TLabel** slot;
        int left, top;
    } rows[] = {
        {"ImageIP1", "LabelIpAdr1", &v.LabelIpAdr1, 4, 2},
        {"ImageSub1", "LabelIpSub1", &v.LabelIpSub1, 144, 2},
        {"ImageGate1a", "LabelIpGate1a", &v.LabelIpGate1a, 284, 2},
        {"ImageDns1a", "LabelIpDNS1a", &v.LabelIpDNS1a, 4, 20},
        {"ImageDns2a", "LabelIpDNS2a", &v.LabelIpDNS2a, 144, 20},
        {"ImageNtp1", "LabelIpNtp1", &v.LabelIpNtp1, 284, 20},
    };
    for (const TIpRow& r : rows) {
        led(ip, r.led, r.left, r.top);
        *r.slot = label(ip, r.text, r.left + 20, r.top, 116);
    }
    led(ip, "ImageLinkUp1", 4, 38);
    v.LabelIpMac1 = label(ip, "LabelIpMac1", 144, 38, 130);
    led(ip, "ImageLed2Weg1", 4, 56);
    if (v.Label2Weg1 != nullptr) {
        v.Label2Weg1->SetParent(ip);
        v.Label2Weg1->SetBounds(24, 58, 390, 13);
    }

    // The fixed checks: option, LED and ping time.
    TCheckBox** boxes[7] = {&v.ChBoxIpLink, &v.ChBoxIpDhcp, &v.ChBoxIpAdrKonf, &v.ChBoxIpGateWay,
                            &v.ChBoxIpDns,  &v.ChBoxIpNtp,  &v.ChBoxIpPingArd};
    // The nullptr entries must stand where kSysItems has no ping name, since the loop below tests
    // this array and then passes that name on.
    TLabel** pings[7] = {nullptr, nullptr, nullptr, &v.LPingGateway, &v.LPingDns, &v.LPingNtp, &v.LPingManu};
    for (int i = 0; i < 7; ++i) {
        // Rows are 19 pixels apart, so the last one, the manual ping, lies at 98 + 6 * 19 = 212,
        // just above its input fields at 232.
        const int top = 98 + i * 19;
        *boxes[i] = Place<TCheckBox>(&v, page, kSysItems[i].box, 8, top, 220, 17);
        led(page, kSysItems[i].led, 232, top);
        if (pings[i] != nullptr) *pings[i] = label(page, kSysItems[i].ping, 254, top - 1, 70);
    }
    v.ChBoxIpPingArd->OnClick = Bind(&v, &TFrame_HlpDsk::ChBoxIpPingArdClick);
    // The manual ping: four octets in one frame, the payload length and the interface.
    v.Edit4 = Place<TPanel>(&v, page, "Edit4", 24, 232, 132, 21);
    v.Edit4->SetCaption("");
    v.Edit4->SetBevelOuter(TBevelCut::bvLowered);
    // Disabled to match the box that is not ticked yet; ChBoxIpPingArdClick switches both together
    // from then on.
    v.Edit4->SetEnabled(false);
    for (int k = 0; k < 4; ++k) {
        v.EditManuIP[k] =
            Place<TEdit>(&v, v.Edit4, ("EditManuIP" + std::to_string(k + 1)).c_str(), 2 + k * 32, 2, 28, 17);
        // Three digits still let 999 through. The address as a whole is judged in
        // ButtonTestStartClick.
        v.EditManuIP[k]->MaxLength = 3;
        v.EditManuIP[k]->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    }
    v.EditPingLen = Place<TEdit>(&v, page, "EditPingLen", 160, 232, 40, 21);
    v.EditPingLen->MaxLength = 4;
    // Set before OnChange is assigned below, so this first text does not run EditPingLenChange.
    v.EditPingLen->SetText("32");
    v.EditPingLen->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    v.EditPingLen->OnChange = Bind(&v, &TFrame_HlpDsk::EditPingLenChange);
    if (v.CoBoxIpPort != nullptr) {
        v.CoBoxIpPort->SetParent(page);
        v.CoBoxIpPort->SetBounds(206, 232, 150, 21);
        v.CoBoxIpPort->OnChange = Bind(&v, &TFrame_HlpDsk::CBoxZiel1Change);
    }

    // The destinations: the list, single or all, and the four numbers of the one selected.
    v.CBoxZiel1 = Place<TComboBox>(&v, page, "CBoxZiel1", 8, 258, 200, 21);
    v.CBoxZiel1->SetStyle(TComboBoxStyle::csDropDownList);
    v.CBoxZiel1->SetEnabled(false);
    v.CBoxZiel1->OnChange = Bind(&v, &TFrame_HlpDsk::CBoxZiel1Change);
    v.ChBoxPingIPZiel = Place<TCheckBox>(&v, page, "ChBoxPingIPZiel", 216, 256, 200, 17);
    v.ChBoxPingAlleZiele = Place<TCheckBox>(&v, page, "ChBoxPingAlleZiele", 216, 273, 200, 17);
    // The destination options start disabled like the list, which has no entries yet.
    // EnableDestinations receives them through SysDestinations when the page is switched.
    v.ChBoxPingIPZiel->SetEnabled(false);
    v.ChBoxPingAlleZiele->SetEnabled(false);
    v.ChBoxPingIPZiel->OnClick = Bind(&v, &TFrame_HlpDsk::ChBoxPingIPZielClick);
    v.ChBoxPingAlleZiele->OnClick = Bind(&v, &TFrame_HlpDsk::ChBoxPingAlleZieleClick);
    for (int k = 0; k < 4; ++k) {
        const int top = 292 + k * 15;
        const std::string n = std::to_string(k + 1);
        // The index k ties a row together: CBoxZ1R[k], ImageZiel1R[k] and LPingR[k] belong to the
        // same number, and ZielNrIdx holds the k being pinged. The component names count from 1,
        // the arrays from 0.
        v.CBoxZ1R[k] = Place<TCheckBox>(&v, page, ("CBoxZ1R" + n).c_str(), 8, top, 160, 15);
        v.CBoxZ1R[k]->SetEnabled(false);
        v.ImageZiel1R[k] = led(page, ("ImageZiel1R" + n).c_str(), 172, top);
        v.LPingR[k] = label(page, ("LPingR" + n).c_str(), 194, top - 1, 70);
    }

    // The buttons and the legend.
    struct TButtonSpec {
        const char* name;
        TButton** slot;
        void (TFrame_HlpDsk::*handler)(TObject*);
    } buttons[] = {
        {"ButtonAlle", &v.ButtonAlle, &TFrame_HlpDsk::ButtonAlleClick},
        {"ButtonTestStart", &v.ButtonTestStart, &TFrame_HlpDsk::ButtonTestStartClick},
        {"ButtonTestEnde", &v.ButtonTestEnde, &TFrame_HlpDsk::ButtonTestEndeClick},
        {"ButtonSchliessen", &v.ButtonSchliessen, &TFrame_HlpDsk::ButtonSchliessenClick},
        {"ButtonBackHelpdesk", &v.ButtonBackHelpdesk, &TFrame_HlpDsk::ButtonBackHelpdeskClick},
    };
    for (int i = 0; i < 5; ++i) {
        *buttons[i].slot = Place<TButton>(&v, page, buttons[i].name, 4 + i * 85, 354, 82, 23);
        (*buttons[i].slot)->OnClick = Bind(&v, buttons[i].handler);
    }
    // The opposite of the start button. EnableSystemTestControls keeps the two opposed from here
    // on.
    v.ButtonTestEnde->SetEnabled(false);
    v.ButtonBackHelpdesk->SetVisible(false);
    auto* legend = Place<TPanel>(&v, page, "Panel5", 4, 380, 424, 16);
    legend->SetCaption("");
    legend->SetBevelOuter(TBevelCut::bvNone);
    v.Panel5 = legend;
    const char* legendLeds[] = {"ImageSysCheckOK", "ImageSysCheckError", "ImageSysCheckNotAvail",
                                "ImageSysCheckaktiv", "ImageSysCheckDefault"};
    const char* legendLabels[] = {"LabelSysChOk", "LabelSysChError", "LabelSysChNotAvail", "LabelSysChAktiv",
                                  "LabelSysChNotdone"};
    for (int i = 0; i < 5; ++i) {
        // The helper places an ordinary status LED, so the bounds are set again to 10 by 10 pixels
        // and the picture is stretched to fit the legend.
        TImage* image = led(legend, legendLeds[i], i * 84, 2);
        image->SetBounds(i * 84, 3, 10, 10);
        image->SetStretch(true);
        Place<TLabel>(&v, legend, legendLabels[i], i * 84 + 13, 1, 70, 13);
    }
    // The system check button also opens the page from the command buttons.
    v.ButtonSysCheck->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonSysCheckClick);
}

} // namespace hdparts

using hdparts::AnyTicked;
using hdparts::Selected;

namespace {

// Bundles this page's destination controls for the hdparts functions. The bundle is made for a
// single call; the controls stay with the frame.
hdparts::TDestPart SysDestinations(const TFrame_HlpDsk& v) {
    return {v.CBoxZiel1, v.ChBoxPingIPZiel, v.ChBoxPingAlleZiele, v.CBoxZ1R, v.ImageZiel1R};
}

} // namespace

// ---- Opening, starting, stopping and closing ----------------------------------------------

void TFrame_HlpDsk::ButtonSysCheckClick(TObject*) {
    // Taken before Ziele.Begin() below, so that ButtonSchliessenClick can put back the table that
    // was current when the page was opened.
    ZielTabSave = Ziele.table;
    // If the page is already open, its destination list stays as it is and command 17 is not sent
    // again; the checks are ticked anew in both cases.
    if (!PanelSysCheck->Visible()) {
        Ziele.Begin();
        CBoxZiel1->Items().Clear();
        host_.Command(17, 0);
    }
    ShowCheckPage(PanelSysCheck, true);
    CheckAllSystemTests(true);
}

// Checks the input, clears the last run's results and sends the first ticked item. The later items
// follow from ShowSystemTestResult, which calls SysCheckNextStep(1) after a closing result. An
// early return leaves the device without a command.
void TFrame_HlpDsk::ButtonTestStartClick(TObject*) {
    // Cleared here, or the summary of this run would still report the user's stop of the last one.
    TestStopUser = 0;
    if (const TPanel* data = host_.TransferPanel().Data; data == nullptr || !data->Visible()) return;
    bool any = false;
    for (TCheckBox* b : {ChBoxIpLink, ChBoxIpDhcp, ChBoxIpPingArd, ChBoxIpAdrKonf, ChBoxIpGateWay, ChBoxIpDns,
                         ChBoxIpNtp, ChBoxPingIPZiel, ChBoxPingAlleZiele})
        any = any || b->Checked();
    if (!any) {
        EnableSystemTestControls(true);
        return;
    }
    std::string address = hdcheck::JoinedAddress(
        {EditManuIP[0]->Text(), EditManuIP[1]->Text(), EditManuIP[2]->Text(), EditManuIP[3]->Text()});
    if (hdcheck::SpecialAddress(address)) {
        rtl::MsgBox(host_.MsgText("MsgSonderIPAdrError"), "", rtl::MB_OK | rtl::MB_ICONWARNING);
        return;
    }
    std::string payload, port;
    if (ChBoxIpPingArd->Checked()) {
        // CheckIpPortText wants an address with a port, so a port of 0 is appended to a copy;
        // address itself goes to the device without it.
        std::string checked = address + ":0";
        if (!Global_Fkt::CheckIpPortText(checked, true)) {
            rtl::MsgBox(host_.MsgText("MsgIPAdrError"), "", rtl::MB_OK | rtl::MB_ICONWARNING);
            return;
        }
        payload = EditPingLen->Text();
        // The list position is translated through IpPortMap. With nothing selected (-1) or a
        // position past 2, the interface is sent as 0.
        const int item = CoBoxIpPort->ItemIndex();
        port = std::to_string(item >= 0 && item < 3 ? IpPortMap[item] : 0);
    } else {
        // Without the manual ping, the octets left in the fields must not go out with the first
        // command.
        address.clear();
    }
    // A run over all destinations begins at the top of the list, whichever entry was selected
    // before.
    if (ChBoxPingAlleZiele->Checked() && CBoxZiel1->Items().Count() > 0) CBoxZiel1->SetItemIndex(0);
    ResetSysCheckLeds();
    // The command has one address and one payload field. The manual ping has priority in them;
    // otherwise they take the destination's index and the first ticked number, counted from 0.
    // With numbers 2 and 4 ticked, ZielNrIdx becomes 1 and the payload "1".
    if ((ChBoxPingIPZiel->Checked() || ChBoxPingAlleZiele->Checked()) && !ChBoxIpPingArd->Checked()) {
        const hdcheck::ZielEntry* z = Selected(CBoxZiel1, Ziele);
        address = z != nullptr ? z->zielIdx : std::string();
        for (int k = 0; k < 4; ++k)
            if (CBoxZ1R[k]->Checked()) {
                ZielNrIdx = k;
                payload = std::to_string(k);
                break;
            }
    }
    // The errors are counted over a whole run, so they are cleared here and not in
    // SysCheckNextStep, which runs between the items as well.
    ZielErrorList.clear();
    ZielErrorCnt = 0;
    TestErrorCnt = 0;
    const int first = SysCheckNextStep(0);
    if (first == 0 || (first == hdcheck::kDestinationPing && !AnyTicked(CBoxZ1R))) {
        // Only a destination option without a number: there is nothing to ask the device.
        EnableSystemTestControls(true);
        return;
    }
    // An accepted empty password sets SessionPasswordOk, so the user is not asked again.
    // PromptFunction receives the same item and data as the command at the end, and this branch
    // sends no command of its own. If the user cancels, the controls stay enabled.
    if (SessionPassword.empty() && SessionPasswordOk == 0) {
        const bool ok =
            PromptFunction(7, first, address, payload, port, hdcmd::kRightMaintenance, &SessionPassword);
        if (ok) {
            SessionPasswordOk = 1;
            EnableSystemTestControls(false);
        }
        return;
    }
    EnableSystemTestControls(false);
    host_.Command(5, 7, static_cast<std::uint8_t>(first), SessionPassword, address, payload, port);
}

// The ticked boxes are the queue of the run: the first one ticked is next, and its closing result
// unticks it. With send at 0 the method just returns that item, or 0 if there is none. With send
// at 1 it sends the item, or ends the run if nothing is left, and returns 0. With DHCP and DNS
// ticked, it finds index 1 first and index 4 after DHCP's result.
int TFrame_HlpDsk::SysCheckNextStep(int send) {
    TCheckBox* const boxes[7] = {ChBoxIpLink, ChBoxIpDhcp, ChBoxIpAdrKonf, ChBoxIpGateWay,
                                 ChBoxIpDns,  ChBoxIpNtp,  ChBoxIpPingArd};
    for (std::size_t i = 0; i < 7; ++i) {
        if (!boxes[i]->Checked()) continue;
        const std::uint8_t item = hdcheck::kSysCheckOrder[i];
        if (send <= 0) return item;
        const int portItem = CoBoxIpPort->ItemIndex();
        const std::string address = hdcheck::JoinedAddress(
            {EditManuIP[0]->Text(), EditManuIP[1]->Text(), EditManuIP[2]->Text(), EditManuIP[3]->Text()});
        host_.Command(5, 7, item, SessionPassword, address, EditPingLen->Text(),
                      std::to_string(portItem >= 0 && portItem < 3 ? IpPortMap[portItem] : 0));
        return 0;
    }
    if (ChBoxPingIPZiel->Checked() || ChBoxPingAlleZiele->Checked()) {
        // The answer does not say whether a number is ticked, which is why ButtonTestStartClick
        // asks AnyTicked as well.
        if (send <= 0) return hdcheck::kDestinationPing;
        for (int k = 0; k < 4; ++k) {
            if (!CBoxZ1R[k]->Checked()) continue;
            // Set before the command goes out, because ShowSystemTestResult picks the LED and the
            // ping time by ZielNrIdx.
            ZielNrIdx = k;
            const hdcheck::ZielEntry* z = Selected(CBoxZiel1, Ziele);
            host_.Command(5, 7, hdcheck::kDestinationPing, SessionPassword,
                          z != nullptr ? z->zielIdx : std::string(), std::to_string(k));
            return 0;
        }
        // No number left to ping: the destination step ends the run.
    }
    // A mere query ends here, before the steps below that close a run and open the summary.
    if (send <= 0) return 0;
    EnableSystemTestControls(true);
    ButtonAlle->SetCaption(TxtAlleEin);
    CBoxZiel1Change(nullptr);
    // The page may have been closed while the last check was still running; then no summary
    // appears.
    if (PanelSysCheck->Visible()) ShowRunSummary();
    return 0;
}

// Unticking the boxes empties the queue, so a closing result that still arrives finds no next item
// and ends the run with the summary. That is also where the controls are enabled again, not here.
// Item 0 goes to the device in place of a check.
void TFrame_HlpDsk::ButtonTestEndeClick(TObject*) {
    TestStopUser = 1;
    CheckAllSystemTests(false);
    ResetActiveTestLed();
    host_.Command(5, 7, 0, SessionPassword);
}

void TFrame_HlpDsk::ButtonSchliessenClick(TObject*) {
    TestStopUser = 1;
    Ziele.table = ZielTabSave;
    // A disabled start button is the sign that a run is on. The test has to come before
    // EnableSystemTestControls(true), which enables the button.
    if (!ButtonTestStart->Enabled()) host_.Command(5, 7, 0, SessionPassword);
    ShowCheckPage(PanelSysCheck, false);
    ChBoxPingIPZiel->SetEnabled(false);
    EnableSystemTestControls(true);
    ResetActiveTestLed();
    if (FwVersionNumber() >= 550) ButtonInbAbbClick(nullptr);
}

void TFrame_HlpDsk::ButtonBackHelpdeskClick(TObject*) {
    ButtonSchliessenClick(nullptr);
    ButtonInbAbbClick(nullptr);
}

// ---- Results ------------------------------------------------------------------------------

void TFrame_HlpDsk::ShowSystemTestResult(const std::uint8_t* report, std::size_t len) {
    // Takes one report of a check: counts and logs it, shows it in its row and, if it closes the
    // check, moves the run on. A report that cannot be decoded is refused with its first byte, or
    // -1 if it is empty, and leaves the run where it is.
    const std::optional<hdcheck::Result> r = hdcheck::DecodeSysChkResp(report, len);
    if (!r) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    // Cleared for each decoded report and set again below just for a running check, so
    // ButtonTestEndeClick does not reset the LED of a finished one.
    TestItemActive = 0;
    ActiveTestLed = nullptr;
    const int picture = hdcheck::StatusLed(r->status);
    const bool closes = hdcheck::Closes(r->status);
    if (r->status == hdcheck::kRunning) TestItemActive = 1;
    // TestErrorCnt goes on counting after the list of failed destinations has reached
    // kFailedListMax. The text is built now, before AfterDestinationNumber below receives the
    // destination list.
    if (r->status == hdcheck::kFailed) {
        ++TestErrorCnt;
        if (r->item == hdcheck::kDestinationPing && ZielErrorList.size() < hdcheck::kFailedListMax) {
            ZielErrorList.push_back(hdcheck::FailedNumberText(CBoxZiel1->Text(), ZielNrIdx));
            ZielErrorCnt = static_cast<std::int32_t>(ZielErrorList.size());
        }
    }
    const std::string logName = hdcheck::StatusLogName(true, r->status);
    if ((host_.Ctx().TraceLevel == 2 || host_.Ctx().TraceLevel == 9) && !logName.empty())
        host_.WriteLog(logName);
    // The maintenance test page takes the results while it is shown.
    if (WartFrame != nullptr) return;
    // With the maintenance test page open this point is not reached: the error is counted and
    // logged by then, but this page's row, its tick and the next step are left alone.
    const std::string ping = hdcheck::PingText(r->pingMs);
    const int slot = hdcheck::SysCheckSlot(r->item);
    if (slot >= 0) {
        TImage* led = Led(kSysItems[slot].led);
        SetLed(led, picture);
        if (kSysItems[slot].ping != nullptr)
            if (auto* l = dynamic_cast<TLabel*>(FindComponent(kSysItems[slot].ping))) l->SetCaption(ping);
        // Unticking takes the item out of the queue. A running result keeps the tick, because the
        // same check will still report its end.
        if (closes)
            if (auto* box = dynamic_cast<TCheckBox*>(FindComponent(kSysItems[slot].box)))
                box->SetChecked(false);
        if (TestItemActive != 0) ActiveTestLed = led;
    } else if (r->item == hdcheck::kDestinationPing) {
        // ZielNrIdx comes from the last command and not from the report, so it is checked before
        // it is used as an index.
        if (ZielNrIdx >= 0 && ZielNrIdx < 4) {
            const auto k = static_cast<std::size_t>(ZielNrIdx);
            SetLed(ImageZiel1R[k], picture);
            LPingR[k]->SetCaption(ping);
            if (closes) CBoxZ1R[k]->SetChecked(false);
            if (TestItemActive != 0) ActiveTestLed = ImageZiel1R[k];
        }
        if (closes)
            hdparts::AfterDestinationNumber(*this, SysDestinations(*this), Ziele, [this] {
                for (TLabel* l : LPingR)
                    l->SetCaption("");
            });
    }
    // Has to stay last: the next item is found by the ticks, and an item still ticked would be
    // sent a second time.
    if (closes) SysCheckNextStep(1);
}

void TFrame_HlpDsk::ShowRunSummary() {
    const auto text = [this](const char* key) { return host_.Ctx().Text("HlpDsk", key); };
    const hdcheck::SummaryTexts t{text("MsgCheckStopUser"), text("MsgNoError"), text("MsgErrorCnt"),
                                  text("MsgErrorZiel")};
    auto* w = new TFormErrorMsgTxt(this, Handle(), host_.Ctx());
    for (const std::string& line : hdcheck::SummaryLines(t, TestStopUser != 0, TestErrorCnt, ZielErrorList))
        w->RichEditMsg->Lines().Add(line);
    // Show does not wait for the user, so both check panels are disabled to keep a new run from
    // starting behind the window.
    w->Show();
    PanelSysCheck->SetEnabled(false);
    PanelInbetrieb->SetEnabled(false);
}

// ---- Enabling, options and LEDs ------------------------------------------------------------

void TFrame_HlpDsk::EnableSystemTestControls(bool enable) {
    // Switches between idle and running. The close button is left out on purpose of neither state:
    // it works during a run, and ButtonSchliessenClick then tells the device to stop.
    for (TControl* c :
         std::initializer_list<TControl*>{ChBoxIpLink, ChBoxIpDhcp, ChBoxIpAdrKonf, ChBoxIpGateWay,
                                          ChBoxIpDns, ChBoxIpNtp, ChBoxIpPingArd, ButtonTestStart})
        c->SetEnabled(enable);
    ButtonTestEnde->SetEnabled(!enable);
    hdparts::EnableDestinations(SysDestinations(*this), Ziele, enable);
    ButtonAlle->SetEnabled(enable);
    ButtonBackHelpdesk->SetEnabled(enable);
}

void TFrame_HlpDsk::CheckAllSystemTests(bool checked) {
    for (TCheckBox* b : {ChBoxIpLink, ChBoxIpDhcp, ChBoxIpAdrKonf, ChBoxIpGateWay, ChBoxIpDns, ChBoxIpNtp})
        b->SetChecked(checked);
    // The manual ping is cleared with the others but not ticked with them, since it needs an
    // address from the user.
    if (!checked) ChBoxIpPingArd->SetChecked(false);
    hdparts::CheckDestinations(SysDestinations(*this), Ziele, checked);
    ButtonAlle->SetCaption(checked ? TxtAlleAus : TxtAlleEin);
}

void TFrame_HlpDsk::ButtonAlleClick(TObject*) {
    // The caption is the state of this toggle. While it reads TxtAlleAus a click clears the boxes,
    // otherwise it ticks them, so the caption must be set wherever the ticks change as a whole.
    CheckAllSystemTests(ButtonAlle->Caption() != TxtAlleAus);
}

void TFrame_HlpDsk::ChBoxPingIPZielClick(TObject*) {
    hdparts::ExcludeOther(SysDestinations(*this), *ChBoxPingIPZiel, Ziele);
}

void TFrame_HlpDsk::ChBoxPingAlleZieleClick(TObject*) {
    hdparts::ExcludeOther(SysDestinations(*this), *ChBoxPingAlleZiele, Ziele);
}

void TFrame_HlpDsk::ChBoxIpPingArdClick(TObject*) {
    const bool manual = ChBoxIpPingArd->Checked();
    // The interface can be chosen only if there are at least two to choose from.
    CoBoxIpPort->SetEnabled(manual && CoBoxIpPort->Items().Count() >= 2);
    Edit4->SetEnabled(manual);
    EditPingLen->SetEnabled(manual);
    for (TEdit* e : EditManuIP)
        e->SetEnabled(manual);
}

// Swaps a check page with the tab control. When the last of the two check pages closes, the tab's
// OnChange is called by hand, because the groups hidden on opening have to be set up again
// although the tab itself has not changed.
void TFrame_HlpDsk::ShowCheckPage(TPanel* page, bool show) {
    page->SetVisible(show);
    PageControl1->SetVisible(!show);
    if (show) {
        for (TControl* c : std::initializer_list<TControl*>{GroupBoxSystem, GroupBoxBereich, PanelDetailWeg})
            c->SetVisible(false);
        DetailPath = 0;
    } else if (!PanelSysCheck->Visible() && !PanelInbetrieb->Visible() && PageControl1->OnChange) {
        PageControl1->OnChange(PageControl1);
    }
}

void TFrame_HlpDsk::EditPingLenChange(TObject*) {
    const std::string corrected = hdcheck::PingLengthText(EditPingLen->Text());
    // Writing the text triggers this handler again, so it is written only if it differs; otherwise
    // the two would call each other without end.
    if (corrected != EditPingLen->Text()) EditPingLen->SetText(corrected);
}

// Also called with nullptr at the end of a run and bound to the interface list, so the sender must
// not be used.
void TFrame_HlpDsk::CBoxZiel1Change(TObject*) {
    hdparts::FollowSelected(SysDestinations(*this), Ziele);
}

void TFrame_HlpDsk::ResetSysCheckLeds() {
    for (TImage* led : ImageZiel1R)
        SetLed(led, kLedNeutral);
    for (const char* name : {"ImageIpLink", "ImageIpDhcp", "ImageIpPingArd", "ImageIpKonf", "ImageIpGateWay",
                             "ImageIpDns", "ImageIpNTP"})
        SetLed(Led(name), kLedNeutral);
}

// ActiveTestLed is null unless the last result reported a running check, so a finished check keeps
// its colour.
void TFrame_HlpDsk::ResetActiveTestLed() {
    if (ActiveTestLed != nullptr) SetLed(ActiveTestLed, kLedNeutral);
}
