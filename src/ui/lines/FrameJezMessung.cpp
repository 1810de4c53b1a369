/*
 * Runs the measuring dialog of a fire-panel line: the user picks the quiescent or the alarm level,
 * confirms, and the host is told to start the measurement. Nothing is handed back directly; a
 * one-second timer reads the status of a shared measurement object and moves the page from
 * progress to result or to a timeout message. That object normally belongs to the line page and is
 * reached through the fire-panel parameters among the page's owners; a page opened without them
 * makes its own. The results appear in two columns, measured on the left and recommended on the
 * right, and the Back button has the parameters take the recommendation over.
 */
#include "ui/lines/FrameJezMessung.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StyledControls.h"

namespace {

using Mess = TFrameJEZ_Messung;
using kit::Into;
using kit::kCaption;
// Both the name of the outermost panel's row and the parent named by the rows inside it, so the
// two have to stay the same string.
constexpr const char* kMessPanel = "AdvSmoothPanel1";
constexpr int kMessWidth = 648;
// Above the dialog's Back button.
constexpr int kMessHeight = 224;
/// Seconds the page waits for the result once the device took the request.
constexpr int kMessSeconds = 120;

// clang-format off
constexpr kit::TCtl<Mess> kMessLayout[] = {
    {Into<&Mess::AdvSmoothPanel1>, kMessPanel, {0, 0, kMessWidth, kMessHeight}, 0, -1, kit::kPlain},
    {Into<&Mess::LabelAllg>, "LabelAllg", {8, 8, 630, 14}, 0, -1, kCaption, kMessPanel},
    {Into<&Mess::LabelRuheSpg>, "LabelRuheSpg", {8, 36, 200, 14}, 0, -1, kCaption, kMessPanel},
    {Into<&Mess::ButtonRuheSpg>, "ButtonRuheSpg", {214, 31, 190, 24}, 0, 0, kCaption, kMessPanel},
    {Into<&Mess::LabelAlarmSpg>, "LabelAlarmSpg", {8, 66, 200, 14}, 0, -1, kCaption, kMessPanel},
    {Into<&Mess::ButtonAlarmSpg>, "ButtonAlarmSpg", {214, 61, 190, 24}, 0, 1, kCaption, kMessPanel},
    {Into<&Mess::LabelNoMessung>, "LabelNoMessung", {420, 36, 220, 14}, 0, -1, kCaption, kMessPanel},
    {Into<&Mess::LabelProgessBar>, "LabelProgessBar", {8, 92, 200, 14}, 0, -1, kCaption | kit::kHidden, kMessPanel},
    {Into<&Mess::ProgressJEZ>, "ProgressJEZ", {214, 90, 300, 18}, 0, -1, kit::kHidden, kMessPanel},
    {Into<&Mess::LabelSek>, "LabelSek", {522, 92, 118, 14}, 0, -1, kit::kHidden, kMessPanel},
    {Into<&Mess::PanelErg>, "PanelErg", {8, 112, 632, 110}, 0, -1, kit::kHidden, kMessPanel},
    {Into<&Mess::PanelMesswerte>, "PanelMesswerte", {6, 16, 300, 90}, 0, -1, kit::kPlain, "PanelErg"},
    {Into<&Mess::LabelErg>, "LabelErg", {4, 2, 290, 14}, 0, -1, kCaption, "PanelMesswerte"},
    {Into<&Mess::LabelPegelAlarm>, "LabelPegelAlarm", {4, 20, 290, 14}, 0, -1, 0, "PanelMesswerte"},
    {Into<&Mess::LabelPegelRuhe>, "LabelPegelRuhe", {4, 38, 290, 14}, 0, -1, kit::kHidden, "PanelMesswerte"},
    {Into<&Mess::LabelWiderSt>, "LabelWiderSt", {4, 56, 290, 14}, 0, -1, 0, "PanelMesswerte"},
    {Into<&Mess::LabelPulse>, "LabelPulse", {4, 74, 290, 14}, 0, -1, kit::kHidden, "PanelMesswerte"},
    {Into<&Mess::Panel1>, "Panel1", {312, 16, 314, 90}, 0, -1, kit::kPlain, "PanelErg"},
    {Into<&Mess::LabelErg1>, "LabelErg1", {4, 2, 190, 14}, 0, -1, kCaption, "Panel1"},
    {Into<&Mess::LabelPegelAlarm1>, "LabelPegelAlarm1", {4, 20, 306, 14}, 0, -1, 0, "Panel1"},
    {Into<&Mess::LabelPegelRuhe1>, "LabelPegelRuhe1", {4, 38, 306, 14}, 0, -1, kit::kHidden, "Panel1"},
    {Into<&Mess::LabelWiderSt1>, "LabelWiderSt1", {4, 56, 306, 14}, 0, -1, 0, "Panel1"},
    {Into<&Mess::LabelPulse1>, "LabelPulse1", {4, 74, 306, 14}, 0, -1, kit::kHidden, "Panel1"},
    {Into<&Mess::ButtonBack>, "ButtonBack", {198, 0, 110, 20}, 0, 2, kCaption, "Panel1"},
};
// clang-format on

constexpr kit::TAlias kMessAliases[] = {{"LabelErg1", "LabelErgEmpf"}};

/// The first "%1" of `text` replaced by `value`.
std::string MessWith(const std::string& text, const std::string& value) {
    return Global_Fkt::ReplacePlaceholder(text, "%1", value);
}

} // namespace

// Settles which measurement is shown, then builds the controls, and only after that touches
// captions, visibility and click handlers, because the control pointers are null until the layout
// has been built.
TFrameJEZ_Messung::TFrameJEZ_Messung(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::Messung)) {
    SetName("FrameJEZ_Messung");
    SetBounds(0, 0, kMessWidth, kMessHeight);
    AdvGroupBox1->SetBounds(0, 0, kMessWidth, kMessHeight);
    // The dialog is the parameters' own: their line page's measurement is the one shown.
    for (TComponent* c = owner; c != nullptr && para_ == nullptr; c = c->Owner())
        para_ = dynamic_cast<TFrameJEZ_Line_BMA_Para*>(c);
    // Either branch leaves `measurement_` set, and the timer and the result display dereference it
    // without a check. `own_` stays null when parameters were found, which StartMessung uses to
    // tell the two cases apart.
    if (para_ != nullptr) {
        measurement_ = &para_->Measurement();
    } else {
        own_ = std::make_unique<linemess::TMeasurement>();
        measurement_ = own_.get();
    }
    TimerJEZ = new TTimer(this);
    TimerJEZ->SetEnabled(false);
    // One tick per second; the countdown counts ticks, so another interval would make the seconds
    // shown wrong.
    TimerJEZ->SetInterval(1000);
    TimerJEZ->OnTimer = [this](TObject*) { TimerJEZTimer(); };

    Texts().SetAliases(kMessAliases);
    kit::Build(*this, AdvGroupBox1, kMessLayout, &Texts());
    ApplyTexts();
    LabelRuheSpg->SetHint(Text("HintRuheSpg"));
    LabelAlarmSpg->SetHint(Text("HintAlarmSpg"));
    LabelRuheSpg->ShowHint = LabelAlarmSpg->ShowHint = true;
    LabelNoMessung->SetTop(LabelRuheSpg->Top());
    // The bar's position doubles as the count of elapsed seconds, so its maximum has to be the
    // waiting time.
    ProgressJEZ->SetMax(kMessSeconds);
    ProgressJEZ->Step = 1;
    // Indexed by the resistor code the device reports: only codes 0 and 1 get a name, the third
    // entry stays empty.
    resistorName_[0] = Texts().Text("LinieBMAPara", "WiderStandWert1");
    resistorName_[1] = Texts().Text("LinieBMAPara", "WiderStandWert2");

    // Both columns start out as "not used". ShowResults rewrites only the level that was measured,
    // so the other one keeps this text until it is measured too.
    const std::string notUsed = Msg("StrLabelNotUsed");
    for (TLabel* l : {LabelPegelAlarm, LabelPegelAlarm1})
        l->SetCaption(LabelAlarmSpg->Caption() + ": " + notUsed);
    for (TLabel* l : {LabelPegelRuhe, LabelPegelRuhe1})
        l->SetCaption(LabelRuheSpg->Caption() + ": " + notUsed);
    for (TLabel* l : {LabelWiderSt, LabelWiderSt1})
        l->SetCaption(Msg("StrLabelWiderst") + ":");
    for (TLabel* l : {LabelPulse, LabelPulse1})
        l->SetCaption(Msg("StrLabelPulsePol") + ":");
    // Only threshold mode knows a quiescent level; in voltage mode the alarm level is measured.
    LabelRuheSpg->SetVisible(ThresholdMode());
    // The quiescent and pulse lines of the result need no hiding here: the layout creates them
    // hidden, and ShowResultPanel shows them in threshold mode only.
    ButtonRuheSpg->SetVisible(ThresholdMode());

    ButtonRuheSpg->OnClick = [this](TObject*) { ButtonRuheSpgClick(); };
    ButtonAlarmSpg->OnClick = [this](TObject*) { ButtonAlarmSpgClick(); };
    ButtonBack->OnClick = [this](TObject*) { ButtonBackClick(); };
}

// Stops the ticks first, since the handler uses the controls and the measurement.
TFrameJEZ_Messung::~TFrameJEZ_Messung() {
    TimerJEZ->SetEnabled(false);
}

TCfgPage* MakeMessungPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameJEZ_Messung(owner, args);
}

std::string TFrameJEZ_Messung::Msg(const char* key) const {
    return Text(key);
}

bool TFrameJEZ_Messung::ThresholdMode() const {
    return Ctx().BMARuheFkt != 0;
}

void TFrameJEZ_Messung::ButtonRuheSpgClick() {
    StartMessung(linemess::Ruhe);
}

void TFrameJEZ_Messung::ButtonAlarmSpgClick() {
    StartMessung(linemess::Alarm);
}

// Clears away the previous result, remembers the kind for ShowResults and asks for confirmation
// before anything is requested. The timer may already run by then, as a tick does nothing while
// the status is other than 1, 2 or 3.
void TFrameJEZ_Messung::StartMessung(int kind) {
    TimerJEZ->SetEnabled(true);
    ProgressJEZ->Step = 1;
    ShowResultPanel(false);
    MessArt = kind;
    const auto k = static_cast<linemess::TKind>(kind);
    if (rtl::MsgBox(Msg(kind == linemess::Ruhe ? "MsgTxtRuhe" : "MsgTxtAlarm"), "",
                    rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES)
        return;
    // The request names the parameters' line; the report is taken only for it.
    measurement_->Ask(para_ != nullptr ? para_->Module() : PageModule,
                      para_ != nullptr ? para_->LineIndex : -1, k);
    if (own_) own_->Shows(PageModule, -1);
    // Comes after the request has been noted in the measurement, so that a report can be matched
    // to it.
    if (Host() != nullptr) Host()->StartExtModuleMeasurement(linemess::ConnectionKind(k));
}

// Swaps the progress controls with the "no measurement" label, which occupies the page while
// nothing runs. Hiding also returns the bar to 0, so the next countdown starts from the full time.
void TFrameJEZ_Messung::ShowProgress(bool show) {
    ProgressJEZ->SetVisible(show);
    LabelProgessBar->SetVisible(show);
    LabelSek->SetVisible(show);
    LabelNoMessung->SetVisible(!show);
    if (!show) ProgressJEZ->SetPosition(0);
}

void TFrameJEZ_Messung::EnableButtons(bool enable) {
    for (TButton* b : {ButtonRuheSpg, ButtonAlarmSpg, ButtonBack})
        b->SetEnabled(enable);
}

// Status 1 or 2 means the measurement is under way, 3 that a result has arrived. Both endings stop
// the timer and set the status back to 0, so that one result is shown once.
void TFrameJEZ_Messung::TimerJEZTimer() {
    linemess::TMeasurement& m = *measurement_;
    if (m.Status == 1 || m.Status == 2) {
        ShowProgress(true);
        EnableButtons(false);
        // The first tick moves the bar from 0 to 1 and shows 119 seconds left; the 120th shows 0
        // and gives up.
        ProgressJEZ->SetPosition(ProgressJEZ->Position() + 1);
        LabelSek->SetCaption(
            MessWith(Msg("LabelSek"), std::to_string(kMessSeconds - ProgressJEZ->Position())));
        if (ProgressJEZ->Position() >= kMessSeconds) {
            // Everything is put back before the message box opens, because a timer left running
            // could tick again while the box waits for the user.
            TimerJEZ->SetEnabled(false);
            ShowProgress(false);
            EnableButtons(true);
            m.Status = 0;
            // A report that comes now answers nobody.
            m.Cancel();
            rtl::ShowMessage(Msg("MsgTxtMeßError"));
        }
    }
    // A quick device can get here without any progress having been shown.
    if (m.Status == 3) {
        TimerJEZ->SetEnabled(false);
        ShowProgress(false);
        EnableButtons(true);
        // Has to follow ShowProgress(false), which makes the "no measurement" label visible; this
        // call hides it again in favour of the result.
        ShowResultPanel(true);
        ShowResults();
        m.Status = 0;
    }
}

// Called with false when a measurement starts and with true when its result is in. Either way the
// Back button is enabled again, after a take-over had disabled it.
void TFrameJEZ_Messung::ShowResultPanel(bool show) {
    LabelNoMessung->SetVisible(!show);
    PanelErg->SetVisible(show);
    ButtonBack->SetEnabled(true);
    for (TControl* c : {static_cast<TControl*>(LabelWiderSt), static_cast<TControl*>(LabelPegelAlarm),
                        static_cast<TControl*>(LabelWiderSt1), static_cast<TControl*>(LabelPegelAlarm1),
                        static_cast<TControl*>(ButtonBack)})
        c->SetVisible(show);
    // In voltage mode the quiescent and pulse lines stay hidden, as the layout made them.
    if (!ThresholdMode()) return;
    LabelPegelRuhe->SetLeft(LabelPegelAlarm->Left());
    for (TLabel* l : {LabelPegelRuhe, LabelPegelRuhe1, LabelPulse, LabelPulse1})
        l->SetVisible(show);
}

// Fills the level lines of the kind last started, then resistor and flags, which may come with
// either kind. An invalid level puts the "not OK" text in both columns.
void TFrameJEZ_Messung::ShowResults() {
    const linemess::TMeasurement& m = *measurement_;
    const std::string notOk = Msg("StrLabelNotOk");
    if (MessArt == linemess::Ruhe) {
        const std::string head = LabelRuheSpg->Caption() + ": ";
        if (!linemess::Valid(m.RuhePegel, m.RuheKlasse)) {
            LabelPegelRuhe->SetCaption(head + notOk);
            LabelPegelRuhe1->SetCaption(head + notOk);
        } else {
            // With reversed polarity the negative-pulse text replaces the whole line, heading
            // included, and no measured level is shown.
            LabelPegelRuhe->SetCaption(linemess::ReversedPolarity(m.Flags)
                                           ? Msg("StrPulsTxtNeg")
                                           : head + MessWith(Msg("StrLabelPegelRuhe"),
                                                             linemess::LevelText(m.RuhePegel, m.RuheKlasse)));
            // Level 1 in a class up to 5 gets the wording for the minimum: level 1 in class 5
            // does, level 1 in class 6 or level 2 in class 5 gets the ordinary one.
            const bool lowest = m.RuhePegel == 1 && m.RuheKlasse <= 5;
            LabelPegelRuhe1->SetCaption(head +
                                        MessWith(Msg(lowest ? "StrLabelPegelRuheMin" : "StrLabelPegelRuhe"),
                                                 std::to_string(m.RecommendedRuhe())));
        }
    } else if (MessArt == linemess::Alarm) {
        const std::string head = LabelAlarmSpg->Caption() + ": ";
        if (!linemess::Valid(m.AlarmPegel, m.AlarmKlasse)) {
            LabelPegelAlarm->SetCaption(head + notOk);
            LabelPegelAlarm1->SetCaption(head + notOk);
        } else {
            LabelPegelAlarm->SetCaption(
                head + MessWith(Msg("StrLabelPegelAlarm"), linemess::LevelText(m.AlarmPegel, m.AlarmKlasse)));
            LabelPegelAlarm1->SetCaption(
                head + MessWith(Msg("StrLabelPegelAlarm"), std::to_string(m.RecommendedAlarm())));
        }
    }
    // An unreported resistor leaves the captions as they are, from the constructor or an earlier
    // measurement in this dialog.
    if (m.Widerstand != linemess::kNotReported) {
        // A code without a name of its own shows the heading alone.
        const std::string name = m.Widerstand < 3 ? resistorName_[m.Widerstand] : std::string();
        const std::string text = Msg("StrLabelWiderst") + ": " + name;
        LabelWiderSt->SetCaption(text);
        LabelWiderSt1->SetCaption(text);
    }
    // Polarity comes first, then pulse, in one line that is the same in both columns, since there
    // is no separate recommendation for them.
    if (m.Flags != linemess::kNotReported) {
        const std::string text = Msg("StrLabelPulsePol") + ": " +
                                 Msg(linemess::ReversedPolarity(m.Flags) ? "StrPuls4" : "StrPuls3") + "  " +
                                 Msg(linemess::Pulse(m.Flags) ? "StrPuls2" : "StrPuls1");
        LabelPulse->SetCaption(text);
        LabelPulse1->SetCaption(text);
    }
}

// Disabled at once so that a result is taken over only once; the next measurement enables the
// button again. The values go into the parameters' controls, and the line record gets them with
// the next store.
void TFrameJEZ_Messung::ButtonBackClick() {
    ButtonBack->SetEnabled(false);
    if (para_ != nullptr) para_->ShowExtModuleMeasResult();
    rtl::ShowMessage(Msg("MsgTxtDatenGespeichert"));
}
