#pragma once
// Buttons with a picture: a kind (OK, Cancel, Yes, ...) that sets the caption, the modal
// result and the default and cancel roles as the platform does, and a glyph beside the text.
#include "vcl/Button.h"
#include "vcl/Picture.h"

enum class TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    const char* ClassName() const override { return "TBitBtn"; }

    TBitBtnKind Kind() const { return kind_; }
    /// A kind other than bkCustom sets Caption, ModalResult, Default and Cancel and replaces the
    /// glyph by the kind's own; bkClose makes the click close the form and bkHelp show the
    /// help of the nearest help context instead of running OnClick.
    void SetKind(TBitBtnKind kind);
    /// The picture beside the caption: a strip of NumGlyphs cells (up, disabled, pressed,
    /// down). A bitmap's lower-left pixel colour is see-through.
    TPicture& Glyph() { return glyph_; }
    const TPicture& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    /// Pixels between glyph and caption.
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    /// Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int Margin() const { return margin_; }
    void SetMargin(int margin);

    /// The cell of the glyph for the button's state: the disabled one when the button is
    /// disabled and the strip has one.
    TPicture GlyphCell(bool enabled) const;

    void Click() override;

    /// The caption and modal result a kind brings, as on the platform.
    static const char* KindCaption(TBitBtnKind kind);
    static int KindModalResult(TBitBtnKind kind);

private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    TPicture glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
};
