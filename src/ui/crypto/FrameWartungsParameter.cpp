#include "ui/crypto/FrameWartungsParameter.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/WartungRules.h"
#include "rtl/Dialogs.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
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
    if (edit.Text() != text) edit.SetText(text);
}

} // namespace

TFrameWartungsParameter::TFrameWartungsParameter(TCfgPage& page) : kit::TKitFrame(page, "WartungsPara") {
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
    kit::Build(*this, AdvSmoothPanel1, kLayout, &Texts());
    Texts().Apply(*this);
    for (TControl* c : std::initializer_list<TControl*>{LabelTimeMax, EditTimeMax, LabelTimeLead, EditTimeLead,
                                                        LabelTimeEnlarge, EditTimeEnlarge})
        c->ShowHint = true;
    MsgTimeMax = Texts().Text("MsgTimeMax");
    MsgTimeEnlarge = Texts().Text("MsgTimeEnlarge");
    EditTimeMax->OnChange = Bind(this, &W::EditTimeMaxChange);
    EditTimeLead->OnChange = Bind(this, &W::EditTimeLeadChange);
    EditTimeEnlarge->OnChange = Bind(this, &W::EditTimeEnlargeChange);
    for (TEdit* e : {EditTimeMax, EditTimeLead, EditTimeEnlarge})
        e->OnKeyPress = Bind(this, &W::EditTimeEnlargeKeyPress);
}

TFrameWartungsParameter::~TFrameWartungsParameter() = default;

bool TFrameWartungsParameter::Ready() const {
    return Doc().FramesReady != 0 && !Kit().Filling();
}

void TFrameWartungsParameter::Edited() {
    if (Ready()) Gf().SetCfgModified();
}

void TFrameWartungsParameter::LoadStore(int dir) {
    TCfgWartung& w = Doc().CfgData.Wartung;
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        const auto shown = wartung::Shown(w);
        EditTimeMax->SetText(shown[0]);
        EditTimeLead->SetText(shown[1]);
        EditTimeEnlarge->SetText(shown[2]);
        EditTimeMaxChange(nullptr);
        Kit().MarkFilled();
        return;
    }
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    w.TimeMax = wartung::Value(EditTimeMax->Text());
    w.TimeLead = wartung::Value(EditTimeLead->Text());
    w.TimeEnlarge = wartung::Value(EditTimeEnlarge->Text());
    const wartung::TVerdict verdict = wartung::Check(w.TimeMax, w.TimeLead, w.TimeEnlarge);
    if (verdict == wartung::TVerdict::Ok) return;
    rtl::ShowMessage(verdict == wartung::TVerdict::MaxNotAboveLead ? MsgTimeMax : MsgTimeEnlarge);
    if (EditTimeLead->CanFocus()) EditTimeLead->SetFocus();
    Doc().StoreError = 1;
}

void TFrameWartungsParameter::EditTimeMaxChange(TObject*) {
    Edited();
    // Setting the text runs this handler again; the second run finds the text as it wants it.
    SetIfOther(*EditTimeMax, wartung::MaxText(EditTimeMax->Text()));
    if (wartung::Value(EditTimeMax->Text()) == 0) {
        // Selected, so that the next digit typed replaces the 0.
        EditTimeMax->SelectAll();
        EditTimeLead->SetEnabled(false);
        EditTimeEnlarge->SetEnabled(false);
        SetIfOther(*EditTimeLead, "0");
        SetIfOther(*EditTimeEnlarge, "0");
        return;
    }
    // Both follow the longest maintenance: an extension that stayed off once the maximum read
    // 0 could never be set again.
    EditTimeLead->SetEnabled(true);
    EditTimeEnlarge->SetEnabled(true);
}

void TFrameWartungsParameter::EditTimeLeadChange(TObject*) {
    Edited();
}

void TFrameWartungsParameter::EditTimeEnlargeChange(TObject*) {
    Edited();
}

void TFrameWartungsParameter::EditTimeEnlargeKeyPress(TObject*, char& Key) {
    Global_Fkt::KeyPressDigits(Key);
}
