/*
 * Runs a small modal form that moves one line to another area. The constructor builds the
 * controls, asks lineareas::HeldAreas which areas the shown rows hold and lists the free ones.
 * Take-over parses the chosen text back into an area number and writes it into the document's line
 * record. Cancelling leaves the record alone and sets DialogResult.
 */
#include "ui/lines/FormBereichAuswahl.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <charconv>

namespace {

using kit::Into;
using BerP = TFormBereichAuswahl;

constexpr kit::TCtl<BerP> kBerLayout[] = {
    {Into<&BerP::LabelMsg>, "LabelMsg", {10, 8, 393, 53}},
    {Into<&BerP::LabelBereich>, "LabelBereich", {10, 76, 120, 14}},
    {Into<&BerP::CBoxBereich>, "CBoxBereich", {140, 72, 80, 21}, 0, 0},
    {Into<&BerP::ButtonUebern>, "ButtonUebern", {140, 112, 120, 25}, 0, 1},
    {Into<&BerP::ButtonAbb>, "ButtonAbb", {270, 112, 120, 25}, 0, 2},
};

} // namespace

TFormBereichAuswahl::TFormBereichAuswahl(TComponent* owner, const TPageArgs& args, int lineIndex,
                                         const std::string& msg, std::span<const lineareas::TShownRow> rows)
    : TForm(owner), LineIndex(lineIndex), args_(pages::Completed(args)) {
    SetName("FormBereichAuswahl");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    SetClientSize(412, 150);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kBerLayout, nullptr);
    // ApplyStyle uses the panel and the styler, so both have to exist before this call.
    ApplyStyle();
    OnResize = [this](TObject*) { ApplyStyle(); };

    const kit::TPageTexts texts(args_.Ctx->Texts(), "AuswahlBox");
    ButtonUebern->SetCaption(texts.Text("ButtonUebern"));
    ButtonAbb->SetCaption(texts.Text("ButtonAbb"));
    LabelBereich->SetCaption(texts.Text("LabelBereich"));
    // Lines count from 0 in the record and from 1 on screen: index 4 gives the number 5.
    SetCaption(texts.Text("FormNameBer") + std::to_string(lineIndex + 1));
    LabelMsg->WordWrap = true;
    LabelMsg->SetCaption(msg);

    const auto held = lineareas::HeldAreas(args_.Doc->CfgData, rows);
    CBoxBereich->SetStyle(TComboBoxStyle::csDropDownList);
    // Held areas are skipped, so an item's position is not its area number: with areas 0 and 2
    // held, the first item is "1".
    for (int a = 0; a < lineareas::kAreas; ++a)
        if (!held[static_cast<std::size_t>(a)]) CBoxBereich->Items().Add(std::to_string(a));
    CBoxBereich->SetItemIndex(CBoxBereich->Items().Count() > 0 ? 0 : -1);

    ButtonUebern->OnClick = Bind(this, &TFormBereichAuswahl::ButtonUebernClick);
    ButtonUebern->Default = true;
    ButtonAbb->OnClick = Bind(this, &TFormBereichAuswahl::ButtonAbbClick);
    ButtonAbb->Cancel = true;
}

TFormBereichAuswahl::~TFormBereichAuswahl() = default;

void TFormBereichAuswahl::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(args_.Ctx->StyleIndex));
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

void TFormBereichAuswahl::ButtonUebernClick(TObject*) {
    // With every area held the list is empty: nothing is moved, so the line keeps its area
    // rather than landing in area 0 beside another arming line.
    const std::string text = CBoxBereich->Text();
    int area = -1;
    // The area comes from the text, not from the item position, and the whole text has to be a
    // number. An empty text gives an error code and leaves area at -1, so no write takes place.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), area);
    if (ec == std::errc() && end == text.data() + text.size() && area >= 0 && area < lineareas::kAreas &&
        LineIndex >= 0 && LineIndex < static_cast<int>(std::size(args_.Doc->CfgData.Linie)))
        args_.Doc->CfgData.Linie[LineIndex].Bereich = static_cast<std::uint32_t>(area);
    // Reached with or without a write, so mrOk alone does not prove that the area changed.
    SetModalResult(mrOk);
    Close();
}

void TFormBereichAuswahl::ButtonAbbClick(TObject*) {
    DialogResult = 5;
    SetModalResult(mrCancel);
    Close();
}
