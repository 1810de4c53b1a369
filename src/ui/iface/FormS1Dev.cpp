/*
 * Lets the user tick which extension modules belong to one system-message record and writes the
 * ticks back as 32-bit flags. Kanal and SatzIdx, fixed at construction, pick the record, and Flag
 * turns them plus a slot number into an address that both loading and storing use. LoadFlags
 * copies record to boxes, and ButtonAktivierenClick copies boxes to record. Slots count from 1
 * while the box array counts from 0, so slot k belongs to ChBoxOpt[k - 1] throughout.
 */
#include "ui/iface/FormS1Dev.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "ui/iface/DialogLook.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

using kit::Into;
using kit::kCaption;
using S1P = TFormS1Dev;

constexpr kit::TCtl<S1P> kS1Layout[] = {
    {Into<&S1P::LabelAllg>, "LabelAllg", {12, 10, 390, 16}, 0, -1, kCaption},
};

// One box per slot, in two columns of eight and seven.
constexpr kit::TCtl<S1P> kS1Row[] = {
    {Into<&S1P::ChBoxOpt>, "ChBoxOpt%", {12, 36, 170, 17}, 0, -1, 0},
};

constexpr kit::TCtl<S1P> kS1Buttons[] = {
    {Into<&S1P::ButtonAktivieren>, "ButtonAktivieren", {12, 236, 100, 25}, 0, 0, 0},
    {Into<&S1P::ButtonAbbruch>, "ButtonAbbruch", {120, 236, 100, 25}, 0, 1, 0},
};

} // namespace

TFormS1Dev::TFormS1Dev(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                       int channel, int index)
    : TForm(owner), Kanal(channel), SatzIdx(index), doc_(doc), ctx_(ctx), gf_(gf),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), "FrameS1Dev")) {
    SetName("FormS1Dev");
    BorderStyle = TFormBorderStyle::bsDialog;
    FormStyle = TFormStyle::fsStayOnTop;
    Position = TPosition::poMainFormCenter;
    SetClientSize(414, 273);
    BuildControls();
    // Held at 0 while the controls are filled and set to 1 at the end, whatever it was before.
    doc_.FramesReady = 0;
    ApplyStyle();
    SetCaption(texts_->Text("Caption"));
    texts_->Apply(*this);
    // Both captions are set after Apply, so these texts stand. The button that drops the changes
    // thus carries the text stored under ButtonOk.
    ButtonAktivieren->SetCaption(texts_->Text("ButtonStore"));
    ButtonAbbruch->SetCaption(texts_->Text("ButtonOk"));
    LoadFlags();
    ButtonAktivieren->SetEnabled(true);
    doc_.FramesReady = 1;
}

TFormS1Dev::~TFormS1Dev() = default;

void TFormS1Dev::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kS1Layout, texts_.get());
    iface::Headings({LabelAllg});
    kit::BuildRows(*this, AdvSmoothPanel1, kS1Row, kSlots, 0, 24, texts_.get());
    // Moves the boxes from index 8 on into a second column level with the first: index 8, slot 9,
    // takes the top of index 0, and index 14, slot 15, that of index 6.
    for (int i = 8; i < kSlots; ++i) {
        ChBoxOpt[i]->SetLeft(196);
        ChBoxOpt[i]->SetTop(ChBoxOpt[i - 8]->Top());
    }
    kit::Build(*this, AdvSmoothPanel1, kS1Buttons, texts_.get());
    for (TCheckBox* box : ChBoxOpt) {
        box->OnClick = Bind(this, &TFormS1Dev::ChBoxOptClick);
    }
    ButtonAktivieren->OnClick = Bind(this, &TFormS1Dev::ButtonAktivierenClick);
    ButtonAbbruch->OnClick = Bind(this, &TFormS1Dev::ButtonAbbruchClick);
    // ApplyStyle uses the panel and the styler unchecked, so it is hooked up only after both
    // exist.
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormS1Dev::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    // The panel starts one pixel above the client area and is one pixel taller to make up for it:
    // at a client height of 273 it runs from -1 for 274 pixels and ends at 273.
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

// Flags are four-byte words counted from the start of S1DevMod, and word 0 is never addressed:
// slot 1 lies at byte 4, slot 3 at byte 12, slot 15 at byte 60. Callers must test for null, which
// stands for a record outside 0 to 3, a slot outside 1 to 15 or an unknown channel.
unsigned char* TFormS1Dev::Flag(int k) const {
    if (SatzIdx < 0 || SatzIdx > 3 || k < 1 || k > kSlots) return nullptr;
    TCfgData& d = doc_.CfgData;
    const auto i = static_cast<std::size_t>(SatzIdx);
    const auto slot = static_cast<std::size_t>(k);
    switch (Kanal) {
    case 0:
        return reinterpret_cast<unsigned char*>(&d.SysMeldNsl[i]) + offsetof(TCfgSysMeldNsl, S1DevMod) +
               4 * slot;
    case 1:
        return reinterpret_cast<unsigned char*>(&d.SysMeldSms[i]) + offsetof(TCfgSysMeldSms, S1DevMod) +
               4 * slot;
    case 2:
        return reinterpret_cast<unsigned char*>(&d.SysMeldVoice[i]) + offsetof(TCfgSysMeldVoice, S1DevMod) +
               4 * slot;
    case 3:
        return reinterpret_cast<unsigned char*>(&d.SysMeldEMail[i]) + offsetof(TCfgSysMeldEMail, S1DevMod) +
               4 * slot;
    default:
        return nullptr;
    }
}

void TFormS1Dev::LoadFlags() {
    for (int k = 1; k <= kSlots; ++k) {
        TCheckBox* box = ChBoxOpt[k - 1];
        const std::uint32_t typ = doc_.CfgData.Modul[k].Typ;
        // Type 0 means an empty slot. Its box is unticked and locked without looking at the stored
        // flag.
        if (typ == 0) {
            box->SetCaption(std::to_string(k) + " ---");
            box->SetChecked(false);
            box->SetEnabled(false);
            continue;
        }
        box->SetCaption(std::to_string(k) + " " + gf_.GetZusatzBgName(static_cast<int>(typ)));
        box->SetEnabled(true);
        // Stays 0 when Flag returns null, so an invalid channel or record shows unticked boxes.
        // The copy by memcpy makes no demand on the alignment of the record.
        std::uint32_t v = 0;
        if (const unsigned char* flag = Flag(k)) std::memcpy(&v, flag, sizeof v);
        box->SetChecked(v != 0);
    }
}

bool TFormS1Dev::AnyTicked() const {
    for (const TCheckBox* box : ChBoxOpt)
        if (box->Checked()) return true;
    return false;
}

void TFormS1Dev::ButtonAktivierenClick(TObject*) {
    gf_.SetCfgModified();
    // In a view-only configuration the flags stay untouched, yet the dialog still closes with mrOk
    // and DevGewaehlt still follows the boxes.
    if (doc_.CfgKunde.ViewOnly == 0)
        for (int k = 1; k <= kSlots; ++k)
            if (unsigned char* flag = Flag(k)) {
                // Any non-zero flag was shown as a tick and is stored back as 1, so a 5 in the
                // record becomes 1.
                const std::uint32_t v = ChBoxOpt[k - 1]->Checked() ? 1 : 0;
                std::memcpy(flag, &v, sizeof v);
            }
    if (AnyTicked()) DevGewaehlt = 1;
    SetModalResult(mrOk);
    Close();
}

void TFormS1Dev::ButtonAbbruchClick(TObject*) {
    // Reloading first throws away unsaved ticks, so DevGewaehlt reports what the record holds and
    // not what was just clicked.
    LoadFlags();
    if (AnyTicked()) DevGewaehlt = 1;
    SetModalResult(mrCancel);
    Close();
}

void TFormS1Dev::ChBoxOptClick(TObject*) {
    ButtonAktivieren->SetEnabled(true);
}
