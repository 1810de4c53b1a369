// Speed buttons as QToolButton: raised on hover when flat, checked while Down.
#include "vcl/SpeedButton.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPicture.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace vclqt {

namespace {
class SpeedButtonPeer : public QtPeer {
public:
    explicit SpeedButtonPeer(TSpeedButton& button)
        : QtPeer(button, new QToolButton(ParentWidget(button))), button_(button) {
        auto* w = Button();
        w->setFocusPolicy(Qt::NoFocus); // the platform's speed buttons never take the focus
        // Qt flips a checkable button by itself before this signal arrives. The control then
        // decides whether it is down, and State is pushed again so that the widget follows Down
        // and not Qt's own flip.
        QObject::connect(w, &QToolButton::clicked, [this] {
            if (InUpdate()) return;
            button_.UserClick();
            Changed(Prop::State);
        });
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Button();
        switch (what) {
        case Prop::Text:
            w->setText(QString::fromStdString(button_.Caption()));
            ApplyLayout();
            break;
        case Prop::State:
            // Checkable comes first, as Qt ignores setChecked on a button that is not checkable.
            // With a GroupIndex of 0 the button therefore never shows as down.
            w->setCheckable(button_.GroupIndex() != 0);
            w->setChecked(button_.Down());
            break;
        case Prop::Style:
            w->setAutoRaise(button_.Flat());
            break;
        case Prop::Image: {
            const TPicture& glyph = button_.Glyph();
            QPixmap cell;
            if (!glyph.Empty() && glyph.Width() > 0) {
                // The glyph is a strip of NumGlyphs pictures side by side, of which only the first
                // is shown: a strip 32 wide with 2 glyphs gives a cell 16 wide, cut from the left
                // edge.
                const int cellWidth = glyph.Width() / button_.NumGlyphs();
                cell = PixmapOf(glyph.Cell(0, 0, cellWidth, glyph.Height()), true);
            }
            w->setIcon(cell.isNull() ? QIcon() : QIcon(cell));
            // Without this Qt would fit the glyph to the style's icon size, shrinking a larger
            // one; the cell's own size shows it pixel for pixel.
            if (!cell.isNull()) w->setIconSize(cell.size());
            ApplyLayout();
            break;
        }
        case Prop::Layout:
            ApplyLayout();
            break;
        default:
            break;
        }
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(Widget()); }
    // Depends on caption, glyph and layout together, so a change to any of the three must end
    // here. Without a caption the button is icon only, whatever the layout says; the layout's top
    // and bottom matter only when both caption and glyph are there.
    void ApplyLayout() {
        auto* w = Button();
        const bool hasGlyph = !button_.Glyph().Empty();
        const bool hasText = !button_.Caption().empty();
        if (!hasText) {
            w->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else if (!hasGlyph) {
            w->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            const bool vertical = button_.Layout() == TButtonLayout::blGlyphTop ||
                                  button_.Layout() == TButtonLayout::blGlyphBottom;
            w->setToolButtonStyle(vertical ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        }
        // Qt has no style with the icon on the right, so the direction is mirrored: text beside
        // icon, read right to left, puts the glyph after the caption. The other layouts set it
        // back to left to right.
        w->setLayoutDirection(button_.Layout() == TButtonLayout::blGlyphRight ? Qt::RightToLeft
                                                                              : Qt::LeftToRight);
    }
    TSpeedButton& button_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeSpeedButtonPeer(TControl& control) {
    // A control that is no speed button yields a null peer.
    auto* button = dynamic_cast<TSpeedButton*>(&control);
    if (!button) return nullptr;
    return std::make_unique<SpeedButtonPeer>(*button);
}

} // namespace vclqt
