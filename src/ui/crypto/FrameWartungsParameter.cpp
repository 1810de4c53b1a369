/*
 * Builds the three maintenance time edits, binds them to the record and keeps them consistent with
 * each other. Loading fills the edits from the record and then applies the rule for the maximum,
 * which also runs on each later change of that edit. Storing writes the edits into the record
 * first and only then checks the three values together, so the check reads the record and not the
 * screen.
 */
#include "ui/crypto/FrameWartungsParameter.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/WartungRules.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Into;
using kit::kCaption;
using W = TFrameWartungsParameter;

constexpr int kDigits = 4;

// clang-format off
constexpr kit::TCtl<W> kLayout[] = {
    {Into<&W::LabelAllg>, "LabelAllg", {16, 2, 200, 13}, 0, -1, kCaption},
    {Into<&W::LabelTimeMax>, "LabelTimeMax", {16, 28, 150, 13}, 0, -1, kCaption},
    {Into<&W::EditTimeMax>, "EditTimeMax", {168, 25, 40, 21}, kDigits, 0},
    {Into<&W::LabelTimeLead>, "LabelTimeLead", {222, 28, 100, 13}, 0, -1, kCaption},
    {Into<&W::EditTimeLead>, "EditTimeLead", {324, 25, 40, 21}, kDigits, 1},
    {Into<&W::LabelTimeEnlarge>, "LabelTimeEnlarge", {378, 28, 104, 13}, 0, -1, kCaption},
    {Into<&W::EditTimeEnlarge>, "EditTimeEnlarge", {484, 25, 40, 21}, kDigits, 2},
};
// clang-format on

void SetIfOther(TEdit& edit, const std::string& text) {
    // Leaves an equal text alone, which spares a needless change event and ends the recursion when
    // a change handler corrects its own edit.
    if (edit.Text() != text) edit.SetText(text);
}

} // namespace

TFrameWartungsParameter::TFrameWartungsParameter(TCfgPage& page) : kit::TKitFrame(page, "WartungsPara") {
    // Held until the constructor ends, so the texts set while building fall under the fill as
    // well.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameWartungsParameter");
    SetBounds(0, 0, 540, 52);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 540, 52);
    AdvSmoothPanel1->SetBevelOuter(TBevelCut::bvNone);
    AdvSmoothPanel1->SetCaption("");
    AdvSmoothPanel1->SetParentColor(true);
    // Creates the controls and sets the member pointers, so it must run before the hints and
    // BindTimes use them.
    kit::Build(*this, AdvSmoothPanel1, kLayout, &Texts());
    Texts().Apply(*this);
    for (TControl* c : std::initializer_list<TControl*>{LabelTimeMax, EditTimeMax, LabelTimeLead,
                                                        EditTimeLead, LabelTimeEnlarge, EditTimeEnlarge})
        c->ShowHint = true;
    MsgTimeMax = Texts().Text("MsgTimeMax");
    MsgTimeEnlarge = Texts().Text("MsgTimeEnlarge");
    BindTimes();
}

void TFrameWartungsParameter::BindTimes() {
    kit::TBindings& b = Bindings();
    // Both arrays and the result of wartung::Shown share one index: maximum, lead, extension.
    // Changing the order in one place only would show or store a time under the wrong edit.
    TEdit* const edits[3] = {EditTimeMax, EditTimeLead, EditTimeEnlarge};
    std::uint32_t TCfgWartung::*const fields[3] = {&TCfgWartung::TimeMax, &TCfgWartung::TimeLead,
                                                   &TCfgWartung::TimeEnlarge};
    for (int i = 0; i < 3; ++i) {
        TEdit* edit = edits[i];
        std::uint32_t TCfgWartung::*field = fields[i];
        // The edit and the field are captured by value because the loop variables are gone when
        // the bindings run. Storing one time never refuses, since the rules concern several times
        // at once and are checked by the last binding.
        b.Custom(
             edit,
             [this, edit, i] {
                 edit->SetText(wartung::Shown(Doc().CfgData.Wartung)[static_cast<std::size_t>(i)]);
             },
             [this, edit, field](std::string&) {
                 Doc().CfgData.Wartung.*field = wartung::Value(edit->Text());
                 return true;
             })
            .Keys(&Global_Fkt::KeyPressDigits);
    }
    // A maximum of 0 shows the others off; the rule runs on every change, the fill's too.
    EditTimeMax->OnChange = [this, binding = b.Find(EditTimeMax)](TObject*) {
        // This handler takes the edit's single OnChange slot, so it has to pass the change on to
        // the binding itself before applying the rule.
        binding->Changed();
        EditTimeMaxChange(nullptr);
    };
    // After the three are stored: the rules between them. A refusal keeps what was stored and
    // puts the user on the lead time.
    b.Custom(nullptr, nullptr, [this](std::string& refusal) {
        const TCfgWartung& w = Doc().CfgData.Wartung;
        const wartung::TVerdict verdict = wartung::Check(w.TimeMax, w.TimeLead, w.TimeEnlarge);
        if (verdict == wartung::TVerdict::Ok) return true;
        // Any verdict other than Ok and MaxNotAboveLead gets the extension's message, so a new
        // verdict would need its own case here.
        refusal = verdict == wartung::TVerdict::MaxNotAboveLead ? MsgTimeMax : MsgTimeEnlarge;
        return false;
    });
    // The focus moves after the message is closed. The lead edit is disabled while the maximum is
    // 0, and VCL raises an exception when a disabled control is given the focus, hence the test.
    Kit().ShowRefusal = [this](const std::string& message) {
        rtl::ShowMessage(message);
        if (EditTimeLead->CanFocus()) EditTimeLead->SetFocus();
    };
}

TFrameWartungsParameter::~TFrameWartungsParameter() = default;

void TFrameWartungsParameter::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        // Called directly as well, so that the enabled states are right even if loading left the
        // text as it was and no change event came.
        EditTimeMaxChange(nullptr);
        Kit().MarkFilled();
        return;
    }
    // Values of dir other than 0 and 1 do nothing. The view-only test stands after the load
    // branch, so a read-only view is still filled.
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    Bindings().Store();
}

void TFrameWartungsParameter::EditTimeMaxChange(TObject*) {
    // Setting the text runs this handler again; the second run finds the text as it wants it.
    SetIfOther(*EditTimeMax, wartung::MaxText(EditTimeMax->Text()));
    // Reads the text back after the correction above, so the decision rests on what the edit now
    // shows.
    if (wartung::Value(EditTimeMax->Text()) == 0) {
        // Selected, so that the next digit typed replaces the 0.
        EditTimeMax->SelectAll();
        EditTimeLead->SetEnabled(false);
        EditTimeEnlarge->SetEnabled(false);
        // Only the edits change here; the record gets the zeros at the next store. The former
        // times are not remembered: with 60, 10 and 20 shown, setting the maximum to 0 and then to
        // 30 enables the other two again, but both read 0.
        SetIfOther(*EditTimeLead, "0");
        SetIfOther(*EditTimeEnlarge, "0");
        return;
    }
    // Both follow the longest maintenance: an extension that stayed off once the maximum read
    // 0 could never be set again.
    EditTimeLead->SetEnabled(true);
    EditTimeEnlarge->SetEnabled(true);
}
