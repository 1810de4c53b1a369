/*
 * A button with a glyph and an optional kind that presets its caption, modal result and key roles.
 * SetKind fills these from the two Kind tables, while the glyph's change handler keeps the cell
 * count in step with the picture. GlyphCell then cuts out the cell to draw, and Click gives the
 * close and help kinds their own action before falling back to TButton. The setters report a
 * change only when the value really differs.
 */
#include "vcl/BitBtn.h"

#include "vcl/Form.h"

#include <algorithm>

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    glyph_.OnChange = [this] {
        // A strip's cell count comes with it, as the platform guesses it from the size.
        if (glyph_.Height() > 0 && glyph_.Width() > glyph_.Height() && glyph_.Width() % glyph_.Height() == 0)
            numGlyphs_ = std::clamp(glyph_.Width() / glyph_.Height(), 1, 4);
        Changed(Prop::Image);
    };
}

const char* TBitBtn::KindCaption(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return "OK";
    case TBitBtnKind::bkCancel:
        return "Cancel";
    case TBitBtnKind::bkHelp:
        return "&Help";
    case TBitBtnKind::bkYes:
        return "&Yes";
    case TBitBtnKind::bkNo:
        return "&No";
    case TBitBtnKind::bkClose:
        return "&Close";
    case TBitBtnKind::bkAbort:
        return "Abort";
    case TBitBtnKind::bkRetry:
        return "&Retry";
    case TBitBtnKind::bkIgnore:
        return "&Ignore";
    case TBitBtnKind::bkAll:
        return "&All";
    case TBitBtnKind::bkCustom:
        break;
    }
    return "";
}

int TBitBtn::KindModalResult(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return mrOk;
    case TBitBtnKind::bkCancel:
        return mrCancel;
    case TBitBtnKind::bkYes:
        return mrYes;
    case TBitBtnKind::bkNo:
        return mrNo;
    case TBitBtnKind::bkAbort:
        return mrAbort;
    case TBitBtnKind::bkRetry:
        return mrRetry;
    case TBitBtnKind::bkIgnore:
        return mrIgnore;
    case TBitBtnKind::bkAll:
        return mrAll;
    // These kinds carry no modal result; close and help act in Click instead.
    case TBitBtnKind::bkCustom:
    case TBitBtnKind::bkHelp:
    case TBitBtnKind::bkClose:
        break;
    }
    return mrNone;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    // Going back to bkCustom keeps the caption, result and glyph the previous kind left.
    if (kind != TBitBtnKind::bkCustom) {
        Default = kind == TBitBtnKind::bkOK || kind == TBitBtnKind::bkYes;
        Cancel = kind == TBitBtnKind::bkCancel || kind == TBitBtnKind::bkNo;
        ModalResult = KindModalResult(kind);
        SetCaption(KindCaption(kind));
        // The kind brings its own glyph (an up and a disabled cell); a glyph set later wins.
        glyph_.Clear();
        // Set after the clearing, so a change handler run by it cannot override the count.
        numGlyphs_ = 2;
    }
    Changed(Prop::Style);
    Changed(Prop::Image);
}

void TBitBtn::SetNumGlyphs(int count) {
    count = std::clamp(count, 1, 4);
    if (count == numGlyphs_) return;
    numGlyphs_ = count;
    Changed(Prop::Image);
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Changed(Prop::Layout);
}

void TBitBtn::SetSpacing(int spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Changed(Prop::Layout);
}

void TBitBtn::SetMargin(int margin) {
    if (margin == margin_) return;
    margin_ = margin;
    Changed(Prop::Layout);
}

TPicture TBitBtn::GlyphCell(bool enabled) const {
    if (glyph_.Empty() || numGlyphs_ <= 1 || glyph_.Width() <= 0) return glyph_;
    // With two cells in a 32 pixel wide strip each is 16 wide: the enabled one starts at 0, the
    // disabled one at 16.
    const int cellWidth = glyph_.Width() / numGlyphs_;
    const int cell = enabled ? 0 : 1;
    return glyph_.Cell(cell * cellWidth, 0, cellWidth, glyph_.Height());
}

void TBitBtn::Click() {
    if (kind_ == TBitBtnKind::bkClose) {
        // Without a parent form the button falls through to the ordinary click.
        if (TCustomForm* form = ParentForm()) {
            form->Close();
            return;
        }
    } else if (kind_ == TBitBtnKind::bkHelp) {
        const TControl* c = this;
        // The search starts at the button itself and climbs the parents until one has a nonzero
        // context; if none has, c ends null and the ordinary click follows.
        while (c && c->HelpContext == 0)
            c = c->Parent();
        TCustomForm* form = ParentForm();
        if (c && form) {
            // The help of the nearest context replaces the click, as on the platform.
            if (form->OnHelp) {
                bool callHelp = true;
                form->OnHelp(1, c->HelpContext, callHelp);
            }
            return;
        }
    }
    TButton::Click();
}
