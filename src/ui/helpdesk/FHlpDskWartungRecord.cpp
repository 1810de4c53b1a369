// One row of the maintenance test page: its make-up from the configuration and its click.
#include "ui/helpdesk/FHlpDskWartungRecord.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/BitBtn.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

using transferdlg::Place;

namespace {

// The test kind a system-message row selects, by event (the LAN event has none).
constexpr std::uint32_t kSysTestKind[10] = {3, 4, 0, 5, 6, 7, 8, 9, 10, 11};

} // namespace

// Builds the controls first and then fills them from a RowLook, which is worked out once here and
// kept, because the click later reads switchAllowed from it. Line and system rows need the service
// object for their look; without one they get a default RowLook. Routine rows do without it.
TFHlpDskWartungRecord::TFHlpDskWartungRecord(TFrameHlpDskWart& page, int destKind, int event, int rowType,
                                             int a, int b)
    : TFrame(&page), DestKind(destKind), Event(event), RowType(rowType), A(a), B(b), page_(page) {
    THelpdeskHost& m = page.Host();
    SetBounds(0, 0, 443, 18);
    // The window's colour becomes the row's resting colour, which SetHighlight goes back to when
    // the highlight is taken off.
    SetColor(m.Window().Color());
    // A plain panel: its colour is the row's highlight.
    PanelLine = Place<TPanel>(this, this, "PanelLine", 0, 0, 440, 18);
    PanelLine->SetCaption("");
    PanelLine->SetBevelOuter(TBevelCut::bvNone);
    PanelLine->SetColor(Color());
    LabelNr = Place<TLabel>(this, PanelLine, "LabelNr", 6, 2, 36, 13);
    ImageLEDStsSoll = Place<TImage>(this, PanelLine, "ImageLEDStsSoll", 43, 1, 14, 14);
    ImageLEDStsSoll->SetVisible(false);
    ImageLEDStsIst = Place<TImage>(this, PanelLine, "ImageLEDStsIst", 55, 1, 14, 14);
    // The lamps stand on the row's highlight: their squares take its colour.
    ImageLEDStsSoll->SetTransparent(true);
    ImageLEDStsIst->SetTransparent(true);
    LabelLineTxt = Place<TLabel>(this, PanelLine, "LabelLineTxt", 93, 2, 190, 13);
    LabelMeldgArt = Place<TLabel>(this, PanelLine, "LabelMeldgArt", 290, 2, 8, 13);
    LabelMeldgArt->SetVisible(false);
    LabelCode = Place<TLabel>(this, PanelLine, "LabelCode", 298, 2, 40, 13);
    LabelLiNr = Place<TLabel>(this, PanelLine, "LabelLiNr", 340, 2, 60, 13);
    for (TControl* c :
         std::initializer_list<TControl*>{LabelLineTxt, ImageLEDStsIst, ImageLEDStsSoll, LabelNr})
        c->OnClick = Bind(this, &TFHlpDskWartungRecord::LabelLineTxtClick);

    // Line rows are worked out for the virtual page only if all three signs agree: virtual inputs
    // present, their node added and the button visible.
    const TFrame_HlpDsk& view = page.View();
    const bool virtualPage = view.Io.virtPresent && view.VirtNodeAdded != 0 && view.ButtonVirt1->Visible();
    if (rowType == hdwart::kRowLine)
        Look = m.Gf() != nullptr ? hdwart::LineRowLook(m.Doc(), *m.Gf(), destKind, a, b, virtualPage)
                                 : hdwart::RowLook{};
    else if (rowType == hdwart::kRowSys)
        Look = m.Gf() != nullptr ? hdwart::SysRowLook(m.Doc(), *m.Gf(), m.Ctx(), destKind, a, event)
                                 : hdwart::RowLook{};
    else
        Look = hdwart::RoutineRowLook(m.Doc(), m.Ctx(), destKind, a);
    LabelNr->SetCaption(Look.nr);
    LabelLineTxt->SetCaption(Look.text);
    LabelCode->SetCaption(Look.code);
    LabelLiNr->SetCaption(Look.liNr);
    // The look decides where the code stands, replacing the left edge of 298 given at creation.
    LabelCode->SetLeft(Look.codeLeft);
    LabelCode->SetVisible(Look.codeVisible);
    LabelLiNr->SetVisible(Look.liNrVisible);
    // The number needs both flags, the other labels only labelsEnabled. The click handler reads
    // this state again to recognise an empty row.
    LabelNr->SetEnabled(Look.nrEnabled && Look.labelsEnabled);
    for (TLabel* l : {LabelLineTxt, LabelCode, LabelLiNr})
        l->SetEnabled(Look.labelsEnabled);
    ImageLEDStsIst->SetVisible(Look.ledVisible);
    view.ImageListLed->GetBitmap(1, ImageLEDStsIst);
}

TFHlpDskWartungRecord::~TFHlpDskWartungRecord() = default;

// Rows without a visible lamp ignore the call, so the page need not check first. Image 255 copies
// the given picture, and with a null picture the lamp keeps what it shows; other values are
// indexes into the view's LED list.
void TFHlpDskWartungRecord::SetIstLed(int image, const TPicture* picture) {
    if (!ImageLEDStsIst->Visible()) return;
    if (image == 255) {
        if (picture != nullptr) ImageLEDStsIst->Picture() = *picture;
    } else {
        page_.View().ImageListLed->GetBitmap(image, ImageLEDStsIst);
    }
}

// Panel and labels are coloured together, since the labels carry a background colour of their own
// and would otherwise stand out as blocks on the highlight.
void TFHlpDskWartungRecord::SetHighlight(bool on) {
    PanelLine->SetColor(on ? clHighlight : Color());
    for (TLabel* l : {LabelNr, LabelLineTxt, LabelCode, LabelLiNr}) {
        TFont f = l->Font();
        f.Color = on ? clWhite : clWindowText;
        l->SetFont(f);
        l->SetColor(on ? clHighlight : Color());
    }
}

// Two clicks do nothing: one on a row with a disabled number and no text, and one on the row
// already selected. The selection is compared by the number and text shown, not by the row object.
// Otherwise the page's selection is replaced completely before the destinations are listed.
void TFHlpDskWartungRecord::LabelLineTxtClick(TObject*) {
    TFrameHlpDskWart& p = page_;
    if (!LabelNr->Enabled() && LabelLineTxt->Caption().empty()) return;
    if (p.SelRowNr == LabelNr->Caption() && p.SelRowText == LabelLineTxt->Caption()) return;
    p.SelRowNr = LabelNr->Caption();
    p.SelRowText = LabelLineTxt->Caption();
    p.SelInfo = {};
    // The old highlight is cleared before this row sets its own, so that the clearing cannot take
    // away the new one.
    p.ResetRowHighlight();
    SetHighlight(true);
    p.SetOkStoppCaption(true);
    // The selected row's data for the event test; what the row does not give reads as none,
    // never as the row selected before.
    for (TLabel* l : {p.LabelTNr, p.LabelTLineTxt, p.LabelTMeldgArt, p.LabelTCode, p.LabelTLiNr})
        l->SetCaption("---");
    // Only receiving-centre rows fill in these fields; for the other destination kinds the dashes
    // stay.
    if (DestKind == hdwart::kNsl) {
        if (RowType == hdwart::kRowLine)
            p.LabelTCode->SetCaption(hdwart::LineCodeText(p.Host().Doc(), A + B - 1));
        if (RowType == hdwart::kRowSys) p.LabelTCode->SetCaption(LabelCode->Caption());
        // A routine has no line number, so its field is emptied instead of keeping the dashes.
        p.LabelTLiNr->SetCaption(RowType == hdwart::kRowRoutine ? std::string() : LabelLiNr->Caption());
        p.LabelTLineTxt->SetCaption(LabelLineTxt->Caption());
        p.LabelTNr->SetCaption(LabelNr->Caption());
    }
    // Lines are kind 1, routines kind 2, and system messages take theirs from the table: event 4
    // gives 6. An event outside 0 to 9 is sent to slot 2, which holds 0, so the table is never
    // read past its ends.
    p.SelInfo.evtKind = RowType == hdwart::kRowLine      ? 1u
                        : RowType == hdwart::kRowRoutine ? 2u
                                                         : kSysTestKind[Event >= 0 && Event < 10 ? Event : 2];
    p.SelInfo.evtIndex = static_cast<std::uint32_t>(B);
    // Line rows pass only their position in B and leave the base at 0; the others pass A, the set
    // or the routine.
    p.SelInfo.evtBase = static_cast<std::uint32_t>(RowType == hdwart::kRowLine ? 0 : A);
    p.ButtonSchalten->SetEnabled(Look.switchAllowed);
    // The state is set before the button's handler is called directly, so the handler starts from
    // 2 whatever the previously selected row left behind.
    p.SchaltState = 2;
    p.ButtonSchaltenClick(nullptr);
    p.UpdateStartButton(p.View().GroupBoxLine->Enabled());
    p.ResetResultDisplay();
    // Each destination kind has its own list routine, given the same three row values; an unknown
    // kind lists nothing.
    switch (DestKind) {
    case hdwart::kNsl:
        p.ShowZieleNsl(A, B, RowType);
        break;
    case hdwart::kSms:
        p.ShowZieleSms(A, B, RowType);
        break;
    case hdwart::kVoice:
        p.ShowZieleVoice(A, B, RowType);
        break;
    case hdwart::kEMail:
        p.ShowZieleEMail(A, B, RowType);
        break;
    default:
        break;
    }
}
