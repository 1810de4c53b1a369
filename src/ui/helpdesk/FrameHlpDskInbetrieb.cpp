// The helpdesk view's commissioning test page: the device's commissioning run (started and
// stopped by the device's confirmation), its steps one at a time (routine call, the fault tests
// of both paths, mains and battery, the protocol item, the destinations' numbers) with one LED
// each, the key change that may come first, and the summary when the device reports the stop.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskChecks.h"
#include "core/HelpdeskCommands.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskParts.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

using transferdlg::Place;

namespace {

// The index into this list is the event index e used by ImageEvtIdx and the mode buttons. The item
// number sent to the device is e + 2, because 1 is the routine call.
constexpr const char* kEventNames[4] = {"Weg1", "Weg2", "Netz", "Batt"};

} // namespace

using hdparts::Selected;

namespace {

// Bundles this page's destination controls for the shared helpers in hdparts. It is put together
// anew at each call and needs a page that is already built.
hdparts::TDestPart InbDestinations(const TFrame_HlpDsk& v) {
    return {v.CBoxInbZiel1, v.ChBoxInBZiele, v.ChBoxInBAlleZiele, v.CBoxInbZ1R, v.ImageInbZ1Nr};
}

} // namespace

namespace hdparts {

// Creates the page hidden and wires its handlers. The run's state lives partly in these controls:
// a checked option is a step still to do, and the hidden mode buttons hold the current mode of
// each fault event.
void BuildInbPage(TFrame_HlpDsk& v) {
    TWinControl* p = v.AdvSmoothPanel1;
    auto* page = Place<TPanel>(&v, p, "PanelInbetrieb", 3, 28, 432, 398);
    page->SetCaption("");
    page->SetVisible(false);
    v.PanelInbetrieb = page;
    auto led = [&v](TWinControl* parent, const char* name, int left, int top) {
        return PlaceLed(v, parent, name, left, top);
    };
    Place<TLabel>(&v, page, "LabelInbetrieb", 8, 3, 200, 13);

    // The run's own LED, the key change and the steps with their phase LEDs.
    Place<TLabel>(&v, page, "LabelTestOk", 28, 24, 200, 13);
    led(page, "ImageTestOk", 8, 22);
    v.ChBoxKey = Place<TCheckBox>(&v, page, "ChBoxKey", 8, 44, 200, 17);
    v.LabelKey1 = Place<TLabel>(&v, page, "LabelKey1", 254, 46, 80, 13);
    led(page, "ImageLedKey1", 232, 44);
    v.LabelKeyAvail = Place<TLabel>(&v, page, "LabelKeyAvail", 338, 46, 88, 13);
    // The key row stays hidden here, and while ChBoxKey is hidden CheckAllInbTests leaves it
    // alone.
    for (TControl* c :
         std::initializer_list<TControl*>{v.ChBoxKey, v.LabelKey1, v.Led("ImageLedKey1"), v.LabelKeyAvail})
        c->SetVisible(false);
    v.ChBoxRoutine = Place<TCheckBox>(&v, page, "ChBoxRoutine", 8, 66, 200, 17);
    // One LED for each phase of the routine call, at x 232, 254, 276 and 298.
    for (int k = 0; k < 4; ++k)
        v.ImageRout[k] = led(page, ("ImageRout" + std::to_string(k + 1)).c_str(), 232 + k * 22, 66);
    // Addresses of the frame's fields, so that the loop can store the check boxes it creates in
    // them.
    TCheckBox** events[4] = {&v.ChBoxWeg1, &v.ChBoxWeg2, &v.ChBoxNetz, &v.ChBoxBatt};
    // The modes of the fault events: one hidden panel each, so that each event's buttons
    // exclude only each other.
    auto* modes = Place<TGroupBox>(&v, page, "GroupBoxInbMode", 330, 66, 96, 96);
    modes->SetVisible(false);
    for (int e = 0; e < 4; ++e) {
        // The events stand 22 pixels apart, at 88, 110, 132 and 154. Each has two LEDs because a
        // fault test runs in two phases, 0 and 1.
        const int top = 88 + e * 22;
        const std::string n = kEventNames[e];
        *events[e] = Place<TCheckBox>(&v, page, ("ChBox" + n).c_str(), 8, top, 200, 17);
        v.ImageEvtIdx[e][0] = led(page, ("Image" + n + "Idx1").c_str(), 232, top);
        v.ImageEvtIdx[e][1] = led(page, ("Image" + n + "Idx2").c_str(), 254, top);
        auto* group = Place<TPanel>(&v, modes, ("PanelInbMode" + n).c_str(), 2, 2 + e * 22, 90, 20);
        v.RButtonSto[e] = Place<TRadioButton>(&v, group, ("RButton" + n + "Sto").c_str(), 0, 0, 30, 17);
        v.RButtonAkt[e] = Place<TRadioButton>(&v, group, ("RButton" + n + "Akt").c_str(), 30, 0, 30, 17);
        v.RButtonOK[e] = Place<TRadioButton>(&v, group, ("RButton" + n + "OK").c_str(), 60, 0, 30, 17);
        // Events begin in fault mode; ShowInbTestResult moves the choice on as the device answers.
        v.RButtonSto[e]->SetChecked(true);
    }
    v.ChBoxVoq = Place<TCheckBox>(&v, page, "ChBoxVoq", 8, 176, 200, 17);
    // Checked but hidden: the user has no say in the protocol item, yet InbNextStep reads the box
    // like any other and sends the step.
    v.ChBoxVoq->SetChecked(true);
    v.ChBoxVoq->SetVisible(false);
    led(page, "ImageVoq", 232, 176)->SetVisible(false);

    // The destinations.
    v.CBoxInbZiel1 = Place<TComboBox>(&v, page, "CBoxInbZiel1", 8, 200, 200, 21);
    v.CBoxInbZiel1->SetStyle(TComboBoxStyle::csDropDownList);
    // The destination controls stay disabled until there is an entry with a name to work on.
    v.CBoxInbZiel1->SetEnabled(false);
    v.CBoxInbZiel1->OnChange = Bind(&v, &TFrame_HlpDsk::CBoxInbZiel1Change);
    v.ChBoxInBZiele = Place<TCheckBox>(&v, page, "ChBoxInBZiele", 216, 198, 200, 17);
    v.ChBoxInBAlleZiele = Place<TCheckBox>(&v, page, "ChBoxInBAlleZiele", 216, 216, 200, 17);
    v.ChBoxInBZiele->SetEnabled(false);
    v.ChBoxInBAlleZiele->SetEnabled(false);
    v.ChBoxInBZiele->OnClick = Bind(&v, &TFrame_HlpDsk::ChBoxInBZieleClick);
    v.ChBoxInBAlleZiele->OnClick = Bind(&v, &TFrame_HlpDsk::ChBoxInBAlleZieleClick);
    for (int k = 0; k < 4; ++k) {
        const int top = 226 + k * 18;
        const std::string n = std::to_string(k + 1);
        v.CBoxInbZ1R[k] = Place<TCheckBox>(&v, page, ("CBoxInbZ1R" + n).c_str(), 8, top, 160, 16);
        v.CBoxInbZ1R[k]->SetEnabled(false);
        v.ImageInbZ1Nr[k] = led(page, ("ImageInbZ1Nr" + n).c_str(), 172, top);
    }

    // Pairs each button's field with its handler, so the order of the rows also sets the order on
    // the page, from x 4 in steps of 106.
    struct TButtonSpec {
        const char* name;
        TButton** slot;
        void (TFrame_HlpDsk::*handler)(TObject*);
    } buttons[] = {
        {"ButtonInbAlle", &v.ButtonInbAlle, &TFrame_HlpDsk::ButtonInbAlleClick},
        {"ButtonInBStart", &v.ButtonInBStart, &TFrame_HlpDsk::ButtonInBStartClick},
        {"ButtonInBEnde", &v.ButtonInBEnde, &TFrame_HlpDsk::ButtonInBEndeClick},
        {"ButtonInbAbb", &v.ButtonInbAbb, &TFrame_HlpDsk::ButtonInbAbbClick},
    };
    for (int i = 0; i < 4; ++i) {
        *buttons[i].slot = Place<TButton>(&v, page, buttons[i].name, 4 + i * 106, 354, 102, 23);
        (*buttons[i].slot)->OnClick = Bind(&v, buttons[i].handler);
    }
    // Stopping becomes possible when EnableInbTestControls locks the options for a run.
    v.ButtonInBEnde->SetEnabled(false);
    auto* legend = Place<TPanel>(&v, page, "Panel7", 4, 380, 424, 16);
    legend->SetCaption("");
    legend->SetBevelOuter(TBevelCut::bvNone);
    v.Panel7 = legend;
    const char* legendLeds[] = {"ImageInbOk", "ImageInbError", "ImageInbNotAvail", "ImageInbaktiv",
                                "ImageSysCheckDefault1"};
    const char* legendLabels[] = {"LabelInbOk", "LabelInbError", "LabelInbNotAvail", "LabelInbAktiv",
                                  "LabelNotdone"};
    for (int i = 0; i < 5; ++i) {
        TImage* image = led(legend, legendLeds[i], i * 84, 3);
        image->SetBounds(i * 84, 3, 10, 10);
        image->SetStretch(true);
        Place<TLabel>(&v, legend, legendLabels[i], i * 84 + 13, 1, 70, 13);
    }
    // The key change runs only as a run's first step.
    v.ButtonASKeyChange->SetVisible(false);
    v.ButtonAsInBTest->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonAsInBTestClick);
    // One minute for the device to report the new key. The timer is started by
    // ButtonASKeyChangeClick and stopped when the key arrives, the run ends or the time is up.
    v.TimerKeyChange->SetInterval(60000);
    v.TimerKeyChange->SetEnabled(false);
    v.TimerKeyChange->OnTimer = Bind(&v, &TFrame_HlpDsk::TimerKeyChangeTimer);
}

} // namespace hdparts

// ---- Opening, the key change, starting, stopping and closing --------------------------------

void TFrame_HlpDsk::ButtonAsInBTestClick(TObject*) {
    if (!hdcmd::AnyRecordGrants(host_.Doc().CfgData, hdcmd::kRightMaintenance)) {
        rtl::MsgBox(ErrorText[8]);
        return;
    }
    if (rtl::MsgBox(ErrorText[6], "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES) return;
    InbActive = 1;
    ButtonDebug->SetVisible(false);
    // A page not yet open empties its destination list before command 17 goes out. Pressing the
    // button again while the page is shown keeps the list.
    if (!PanelInbetrieb->Visible()) {
        Ziele.Begin();
        CBoxInbZiel1->Items().Clear();
        host_.Command(17, 0);
    }
    CheckAllInbTests(true);
    // Must follow the checking above: this call may take the check mark off the key change again
    // if its path is not usable.
    SetInbOptionsLocked(false);
    if (FwVersionNumber() < 550) {
        ShowCheckPage(PanelInbetrieb, true);
        ButtonBackHelpdesk->SetVisible(true);
    } else {
        // From 5.50 on the destinations' end opens the system check page in its place.
        ButtonBackHelpdesk->SetVisible(false);
    }
}

// Starts a run, or resumes it after the key change. It resets results, counters and phases and
// then asks the device to start; the first step is sent when ShowInbTestResult receives the
// confirmation. Without a visible transfer panel nothing happens.
void TFrame_HlpDsk::ButtonInBStartClick(TObject*) {
    if (const TPanel* data = host_.TransferPanel().Data; data == nullptr || !data->Visible()) return;
    TestStopUser = 0;
    bool any = false;
    for (TCheckBox* b : {ChBoxKey, ChBoxRoutine, ChBoxWeg1, ChBoxWeg2, ChBoxNetz, ChBoxBatt, ChBoxVoq,
                         ChBoxInBZiele, ChBoxInBAlleZiele})
        any = any || b->Checked();
    // With no option checked there is nothing to run, so the controls are released again.
    if (!any) {
        EnableInbTestControls(true);
        ApplySysCheckButtonRule();
        return;
    }
    ResetInbLeds();
    // An earlier run may have left an event in another mode, so all four go back to fault mode.
    for (TRadioButton* r : RButtonSto)
        r->SetChecked(true);
    if (ChBoxInBAlleZiele->Checked() && CBoxInbZiel1->Items().Count() > 0) CBoxInbZiel1->SetItemIndex(0);
    // Holds the phase during the event steps and the number's index during the destination steps,
    // so it has to start at 0.
    ZielNrIdx = 0;
    InbItem = 0;
    ZielErrorList.clear();
    ZielErrorCnt = 0;
    TestErrorCnt = 0;
    if (ChBoxKey->Checked()) {
        // The run goes on once the device reports the new key (or the timer gives up).
        ButtonASKeyChangeClick(nullptr);
        return;
    }
    // SessionPasswordOk tells an accepted empty password from one not yet asked for, so the user
    // is prompted once per session. After a prompt this method sends no start command of its own;
    // if the user cancels, the options stay free.
    if (SessionPassword.empty() && SessionPasswordOk == 0) {
        const bool ok =
            PromptFunction(5, hdcheck::kInbStart, "", "", "", hdcmd::kRightMaintenance, &SessionPassword);
        if (ok) {
            SessionPasswordOk = 1;
            EnableInbTestControls(false);
            ButtonSysCheck->SetEnabled(false);
        }
        return;
    }
    EnableInbTestControls(false);
    ButtonSysCheck->SetEnabled(false);
    host_.Command(5, 5, hdcheck::kInbStart, SessionPassword);
}

// Asks for the password if needed, then waits for the new key under the timer. Cancelling the
// prompt leaves the timer off and the LED as it was.
void TFrame_HlpDsk::ButtonASKeyChangeClick(TObject*) {
    bool cancelled = false;
    if (SessionPassword.empty() && SessionPasswordOk == 0) {
        cancelled = !PromptFunction(6, 0, "", "", "", hdcmd::kRightMaintenance, &SessionPassword);
        if (!cancelled) {
            SessionPasswordOk = 1;
            EnableInbTestControls(false);
            ButtonSysCheck->SetEnabled(false);
        }
    } else {
        EnableInbTestControls(false);
        ButtonSysCheck->SetEnabled(false);
        host_.Command(5, 6, 1, SessionPassword);
    }
    if (!cancelled) {
        TimerKeyChange->SetEnabled(true);
        TImage* key = Led("ImageLedKey1");
        SetLed(key, hdreport::kLedBlue);
        ActiveTestLed = key;
    }
    host_.DialogResultWord() = 0;
}

void TFrame_HlpDsk::TimerKeyChangeTimer(TObject*) {
    // Ending the run resets the active LED, so the red light must be set afterwards to remain. The
    // timer has to be off before the message box, which keeps handling messages and would
    // otherwise let the timer fire again.
    ButtonInBEndeClick(nullptr);
    TimerKeyChange->SetEnabled(false);
    SetLed(Led("ImageLedKey1"), hdreport::kLedRed);
    rtl::MsgBox(ErrorText[3]);
}

// Returns true just once per key change, when the new key is in and the run has been restarted. It
// ignores status reports unless the page is open, the option is checked and the timer is running.
bool TFrame_HlpDsk::ShowKeyChange(const hdreport::StatusSystem& s) {
    if (PanelInbetrieb == nullptr || !PanelInbetrieb->Visible() || !ChBoxKey->Checked() ||
        !TimerKeyChange->Enabled())
        return false;
    TImage* key = Led("ImageLedKey1");
    if (s.keyAvail != 0) {
        SetLed(key, hdreport::kLedBlue);
        ActiveTestLed = key;
    }
    // While the key fault persists the change is still under way, and the next report is awaited.
    if (hdreport::KeyFault(s)) return false;
    // The new key is in: the run proper starts with the remaining options.
    ChBoxKey->SetChecked(false);
    // Option and timer are cleared before the start is called; a checked option would begin
    // another key change instead of the run.
    TimerKeyChange->SetEnabled(false);
    ButtonInBStartClick(nullptr);
    // Painted after the start, because ResetInbLeds turns this LED neutral there.
    SetLed(key, hdreport::kLedGreen);
    return true;
}

// Takes back the remaining steps and asks the device to stop. InbActive stays set, so the device's
// confirmation still brings up the summary, unlike after ButtonInbAbbClick.
void TFrame_HlpDsk::ButtonInBEndeClick(TObject*) {
    TestStopUser = 1;
    CheckAllInbTests(false);
    ResetActiveTestLed();
    TimerKeyChange->SetEnabled(false);
    EnableInbTestControls(true);
    host_.Command(5, 5, hdcheck::kInbStop, SessionPassword);
}

void TFrame_HlpDsk::ButtonInbAbbClick(TObject*) {
    TestStopUser = 1;
    // A locked start button shows that a run is in progress; InbActive alone is also set on a page
    // that was merely opened. Without a run no stop is sent.
    if (InbActive != 0 && !ButtonInBStart->Enabled()) host_.Command(5, 5, hdcheck::kInbStop, SessionPassword);
    ResetActiveTestLed();
    // With this cleared, a stop report arriving later is ignored and no summary appears.
    InbActive = 0;
    ShowCheckPage(PanelInbetrieb, false);
    ButtonDebug->SetVisible(true);
    TimerKeyChange->SetEnabled(false);
    EnableInbTestControls(true);
    ApplySysCheckButtonRule();
}

// ---- The steps and their results -------------------------------------------------------------

void TFrame_HlpDsk::InbNextStep(int) {
    TCheckBox* const events[5] = {ChBoxRoutine, ChBoxWeg1, ChBoxWeg2, ChBoxNetz, ChBoxBatt};
    bool sent = false;
    for (int e = 0; e < 5 && !sent; ++e) {
        if (!events[e]->Checked()) continue;
        InbItem = e + 1;
        int mode = 0;
        // The mode goes out as 255 for current, 1 for OK and 0 for fault; the routine call sends
        // 0. Path 2 in phase 1 with the current mode gives item 3, index 1, mode 255.
        if (e > 0) mode = RButtonAkt[e - 1]->Checked() ? 255 : RButtonOK[e - 1]->Checked() ? 1 : 0;
        host_.Command(5, 5, hdcheck::kInbEvent, SessionPassword, std::to_string(InbItem),
                      std::to_string(ZielNrIdx), std::to_string(mode));
        sent = true;
    }
    if (!sent && ChBoxVoq->Checked()) {
        host_.Command(5, 5, hdcheck::kInbProtocol, SessionPassword);
        sent = true;
    }
    if (!sent && (ChBoxInBZiele->Checked() || ChBoxInBAlleZiele->Checked())) {
        // A destination option without a number sends nothing; the user ends the run.
        for (int k = 0; k < 4; ++k) {
            if (!CBoxInbZ1R[k]->Checked()) continue;
            // Remembered so that the answer can be matched to this number's LED and check box.
            ZielNrIdx = k;
            const hdcheck::ZielEntry* z = Selected(CBoxInbZiel1, Ziele);
            host_.Command(5, 5, hdcheck::kInbDestination, SessionPassword,
                          z != nullptr ? z->zielIdx : std::string(), std::to_string(k));
            break;
        }
        sent = true;
    }
    // With no option left the run asks to be stopped. The page is released and the summary shown
    // when the device confirms.
    if (!sent) {
        TimerKeyChange->SetEnabled(false);
        host_.Command(5, 5, hdcheck::kInbStop, SessionPassword);
    }
    ButtonInbAlle->SetCaption(TxtAlleEin);
    ApplySysCheckButtonRule();
}

// Takes one report from the device, colours the LED of the step it belongs to, clears the option
// when the step is finished and sends the next one. The step is found through InbItem and
// ZielNrIdx as InbNextStep left them, so one step at a time can be open.
void TFrame_HlpDsk::ShowInbTestResult(const std::uint8_t* report, std::size_t len) {
    const std::optional<hdcheck::Result> r = hdcheck::DecodeInbChkResp(report, len);
    if (!r) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    TestItemActive = 0;
    ActiveTestLed = nullptr;
    const int picture = hdcheck::StatusLed(r->status);
    const bool closes = hdcheck::Closes(r->status);
    const bool running = r->status == hdcheck::kRunning;
    if (running) TestItemActive = 1;
    if (r->status == hdcheck::kFailed) {
        ++TestErrorCnt;
        // Failed numbers are listed up to a fixed limit, and their counter follows the length of
        // the list. The general error counter goes on beyond that limit.
        if (r->item == hdcheck::kInbDestination && ZielErrorList.size() < hdcheck::kFailedListMax) {
            ZielErrorList.push_back(hdcheck::FailedNumberText(CBoxInbZiel1->Text(), ZielNrIdx));
            ZielErrorCnt = static_cast<std::int32_t>(ZielErrorList.size());
        }
    }
    const std::string logName = hdcheck::StatusLogName(false, r->status);
    if ((host_.Ctx().TraceLevel == 2 || host_.Ctx().TraceLevel == 9) && !logName.empty())
        host_.WriteLog(logName);
    // The maintenance test page takes the reports while it is shown.
    if (WartFrame != nullptr) return;
    // A running step's LED is also remembered as the active one, so that ResetActiveTestLed can
    // reset it if the run is broken off.
    auto paint = [&](TImage* led) {
        SetLed(led, picture);
        if (running) ActiveTestLed = led;
    };
    switch (r->item) {
    case hdcheck::kInbStop:
        // Clearing InbActive below makes a repeated stop report end here, as does a page already
        // closed by the user.
        if (InbActive == 0) return;
        SetLed(Led("ImageTestOk"), kLedNeutral);
        EnableInbTestControls(true);
        ApplySysCheckButtonRule();
        InbActive = 0;
        CBoxInbZiel1Change(nullptr);
        if (PanelInbetrieb->Visible()) ShowRunSummary();
        return;
    case hdcheck::kInbStart:
        paint(Led("ImageTestOk"));
        if (r->status == hdcheck::kPassed) {
            EnableInbTestControls(false);
            ButtonSysCheck->SetEnabled(false);
            InbActive = 1;
        } else if (!running) {
            // A refused start releases the controls and sends no step. A start still reported as
            // running changes nothing but the LED.
            EnableInbTestControls(true);
            ApplySysCheckButtonRule();
            return;
        }
        break;
    case hdcheck::kInbEvent:
        if (InbItem == 1) {
            // The phase is read and painted before NextRoutineStep replaces it, otherwise the
            // result would light the following phase's LED.
            const int p = ZielNrIdx;
            if (p >= 0 && p < 4) paint(ImageRout[p]);
            const hdcheck::EventStep next = hdcheck::NextRoutineStep(p, r->status);
            ZielNrIdx = next.phase;
            if (next.done) ChBoxRoutine->SetChecked(false);
        } else if (InbItem >= 2 && InbItem <= 5) {
            // Item 3 gives index 1, which is path 2 in the LEDs, the mode buttons and the boxes
            // below.
            const int e = InbItem - 2;
            const int p = ZielNrIdx == 1 ? 1 : 0;
            const hdcheck::EventMode m = RButtonAkt[e]->Checked()  ? hdcheck::EventMode::Current
                                         : RButtonOK[e]->Checked() ? hdcheck::EventMode::Ok
                                                                   : hdcheck::EventMode::Fault;
            paint(ImageEvtIdx[e][p]);
            // From phase, mode and result comes what to do next: finish the event and clear its
            // option, or go on with another phase or mode. InbNextStep then sends the same event
            // again with the new values.
            const hdcheck::EventStep next = hdcheck::NextFaultStep(p, m, r->status);
            ZielNrIdx = next.phase;
            if (next.done) {
                TCheckBox* const boxes[4] = {ChBoxWeg1, ChBoxWeg2, ChBoxNetz, ChBoxBatt};
                boxes[e]->SetChecked(false);
            } else if (next.mode != m) {
                (next.mode == hdcheck::EventMode::Current ? RButtonAkt[e] : RButtonSto[e])->SetChecked(true);
            }
        }
        break;
    case hdcheck::kInbProtocol:
        paint(Led("ImageVoq"));
        // A finished step clears its option whether it passed or failed, so a failure does not
        // hold up the run.
        if (closes) ChBoxVoq->SetChecked(false);
        break;
    case hdcheck::kInbDestination:
        if (ZielNrIdx >= 0 && ZielNrIdx < 4) {
            const auto k = static_cast<std::size_t>(ZielNrIdx);
            paint(ImageInbZ1Nr[k]);
            if (closes) CBoxInbZ1R[k]->SetChecked(false);
        }
        // Runs after the number's box is cleared and before InbNextStep, which reads the
        // destination controls again.
        if (closes) hdparts::AfterDestinationNumber(*this, InbDestinations(*this), Ziele, nullptr);
        break;
    default:
        return;
    }
    // A step that is still running waits for its closing report. A start moves on only if it
    // passed.
    if (closes && (r->item != hdcheck::kInbStart || r->status == hdcheck::kPassed)) InbNextStep(0);
}

// ---- Enabling and options ------------------------------------------------------------------

void TFrame_HlpDsk::EnableInbTestControls(bool enable) {
    if (DevVariant > 1 && KeyTestPossible) ChBoxKey->SetEnabled(enable);
    for (TControl* c : std::initializer_list<TControl*>{ChBoxRoutine, ChBoxWeg1, ChBoxWeg2, ChBoxNetz,
                                                        ChBoxBatt, ChBoxVoq, ButtonSysCheck, ButtonInBStart})
        c->SetEnabled(enable);
    ButtonInBEnde->SetEnabled(!enable);
    hdparts::EnableDestinations(InbDestinations(*this), Ziele, enable);
    ButtonInbAlle->SetEnabled(enable);
    HoldCommandsWithoutSession();
}

// Sets or clears the options together. The button's caption then offers the reverse action, and
// ButtonInbAlleClick reads the caption to know which one is due.
void TFrame_HlpDsk::CheckAllInbTests(bool checked) {
    for (TCheckBox* b : {ChBoxRoutine, ChBoxWeg1, ChBoxWeg2, ChBoxNetz, ChBoxBatt, ChBoxVoq})
        b->SetChecked(checked);
    if (ChBoxKey->Visible() && ChBoxKey->Enabled()) ChBoxKey->SetChecked(checked);
    hdparts::CheckDestinations(InbDestinations(*this), Ziele, checked);
    ButtonInbAlle->SetCaption(checked ? TxtAlleAus : TxtAlleEin);
    const std::uint32_t d = HdDevTyp;
    if (host_.Ctx().HlpDskChk != 0 && (d == 2 || d == 3 || d == 5 || d == 7 || d == 9))
        ButtonSysCheck->SetEnabled(true);
    HoldCommandsWithoutSession();
}

// Locking clears the options and disables them, while unlocking enables them without checking any.
// The destination boxes are freed if the selected entry exists and has a name.
void TFrame_HlpDsk::SetInbOptionsLocked(bool lock) {
    for (TCheckBox* b : {ChBoxRoutine, ChBoxWeg1, ChBoxWeg2, ChBoxNetz, ChBoxBatt, ChBoxVoq}) {
        if (lock) b->SetChecked(false);
        b->SetEnabled(!lock);
    }
    if (!lock) {
        const hdcheck::ZielEntry* z = Selected(CBoxInbZiel1, Ziele);
        const bool named = z != nullptr && !z->name.empty();
        ChBoxInBZiele->SetEnabled(named);
        ChBoxInBAlleZiele->SetEnabled(named);
    }
    // The key change needs the path that carries it: the ISDN path of an ISDN/IP or PSTN/IP
    // device, the GSM path of an IP/GSM device.
    int w = -1;
    std::uint32_t type = 0;
    if (HdDevTyp == 2 || HdDevTyp == 5) {
        w = 0;
        type = 1;
    } else if (HdDevTyp == 3) {
        w = 1;
        type = 3;
    }
    // Other device types keep the key option as it is.
    if (w < 0) return;
    // The key change is blocked when the path has the expected type and its state is 0 or 2. The
    // result is kept in KeyTestPossible for EnableInbTestControls.
    if ((WayState[w] == 0 || WayState[w] == 2) && WayType[w] == type) {
        ChBoxKey->SetChecked(false);
        ChBoxKey->SetEnabled(false);
        KeyTestPossible = false;
    } else {
        ChBoxKey->SetEnabled(true);
        KeyTestPossible = true;
    }
}

// Can enable the system check button but does not disable it; the methods that start a run do that
// themselves.
void TFrame_HlpDsk::ApplySysCheckButtonRule() {
    const std::uint32_t d = HdDevTyp;
    if (host_.Ctx().HlpDskChk != 0 && (d == 2 || d == 3 || d == 5 || d == 7 || d == 8 || d == 9))
        ButtonSysCheck->SetEnabled(true);
}

void TFrame_HlpDsk::ButtonInbAlleClick(TObject*) {
    CheckAllInbTests(ButtonInbAlle->Caption() != TxtAlleAus);
}

// The two destination options exclude each other, and each handler names the box that was clicked.
void TFrame_HlpDsk::ChBoxInBZieleClick(TObject*) {
    hdparts::ExcludeOther(InbDestinations(*this), *ChBoxInBZiele, Ziele);
}

void TFrame_HlpDsk::ChBoxInBAlleZieleClick(TObject*) {
    hdparts::ExcludeOther(InbDestinations(*this), *ChBoxInBAlleZiele, Ziele);
}

// Also called with a null sender when a run stops, to bring the number boxes back in line with the
// selected entry.
void TFrame_HlpDsk::CBoxInbZiel1Change(TObject*) {
    hdparts::FollowSelected(InbDestinations(*this), Ziele);
}

// Sets the LEDs of the key, the run and the steps to neutral. The legend's LEDs are left out
// because they explain the colours.
void TFrame_HlpDsk::ResetInbLeds() {
    for (const char* name : {"ImageLedKey1", "ImageTestOk", "ImageVoq"})
        SetLed(Led(name), kLedNeutral);
    for (TImage* led : ImageRout)
        SetLed(led, kLedNeutral);
    for (auto& pair : ImageEvtIdx)
        for (TImage* led : pair)
            SetLed(led, kLedNeutral);
    for (TImage* led : ImageInbZ1Nr)
        SetLed(led, kLedNeutral);
}
