// Picture buttons as QPushButton that draws its glyph and caption itself, so that the
// platform's Layout, Spacing and Margin hold.
#include "vcl/BitBtn.h"
#include "vcl/Menus.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPicture.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vclqt {

namespace {
// SP_CustomBase stands for "no standard picture"; Glyph() tests for it before asking the style for
// an icon.
QStyle::StandardPixmap KindPixmap(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return QStyle::SP_DialogOkButton;
    case TBitBtnKind::bkCancel:
        return QStyle::SP_DialogCancelButton;
    case TBitBtnKind::bkHelp:
        return QStyle::SP_DialogHelpButton;
    case TBitBtnKind::bkYes:
        return QStyle::SP_DialogYesButton;
    case TBitBtnKind::bkNo:
        return QStyle::SP_DialogNoButton;
    case TBitBtnKind::bkClose:
        return QStyle::SP_DialogCloseButton;
    case TBitBtnKind::bkAbort:
        return QStyle::SP_DialogAbortButton;
    case TBitBtnKind::bkRetry:
        return QStyle::SP_DialogRetryButton;
    case TBitBtnKind::bkIgnore:
        return QStyle::SP_DialogIgnoreButton;
    case TBitBtnKind::bkAll:
        return QStyle::SP_DialogYesToAllButton;
    case TBitBtnKind::bkCustom:
        break;
    }
    return QStyle::SP_CustomBase;
}

// Reads glyph, caption and placement from the control at each paint and keeps no copy, so after a
// change the peer only has to ask for a repaint.
class GlyphButton : public QPushButton {
public:
    GlyphButton(TBitBtn& button, QWidget* parent) : QPushButton(parent), button_(button) {}

    // The control's own picture wins over the one its Kind implies. The result is a null pixmap
    // when there is neither, and paintEvent then draws the caption alone.
    QPixmap Glyph() const {
        if (!button_.Glyph().Empty()) {
            QPixmap cell = PixmapOf(button_.GlyphCell(isEnabled()), true);
            // With fewer than two cells there is no separate picture for the disabled look, so the
            // style derives one from the cell.
            if (!isEnabled() && button_.NumGlyphs() < 2 && !cell.isNull()) {
                QStyleOption opt;
                opt.initFrom(this);
                cell = style()->generatedIconPixmap(QIcon::Disabled, cell, &opt);
            }
            return cell;
        }
        const QStyle::StandardPixmap sp = KindPixmap(button_.Kind());
        if (sp == QStyle::SP_CustomBase) return {};
        return style()
            ->standardIcon(sp, nullptr, this)
            .pixmap(16, 16, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // Only the bevel is left to the style; caption and picture are drawn below at the places
        // worked out here.
        opt.text.clear();
        opt.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, opt);

        const QPixmap glyph = Glyph();
        const QString caption = QString::fromStdString(button_.Caption());
        // Layout is done in device independent units: a pixmap 32 pixels wide with a pixel ratio
        // of 2 counts as 16.
        const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
        // Measured without the hotkey mark, which takes no room when drawItemText underlines the
        // letter instead. The full caption is still what gets drawn, since the mark tells which
        // letter that is.
        const QString shown = QString::fromStdString(StripHotkey(button_.Caption()));
        const QSize textSize = caption.isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, shown);
        // Spacing separates two parts, so it is dropped when either one is missing.
        const int spacing = (!glyph.isNull() && !caption.isEmpty()) ? button_.Spacing() : 0;
        const bool horizontal =
            button_.Layout() == TButtonLayout::blGlyphLeft || button_.Layout() == TButtonLayout::blGlyphRight;
        // Side by side the widths add up and the taller part sets the height; stacked it is the
        // reverse. A 16x16 glyph, spacing 4 and a 40x13 text take 60x16 side by side or 40x33
        // stacked.
        const QSize content = horizontal ? QSize(glyphSize.width() + spacing + textSize.width(),
                                                 std::max(glyphSize.height(), textSize.height()))
                                         : QSize(std::max(glyphSize.width(), textSize.width()),
                                                 glyphSize.height() + spacing + textSize.height());
        QRect area = rect();
        // A pressed button shifts its content by one pixel. Only the position of area changes, not
        // its size, so the shift takes effect where area.topLeft() is added to origin.
        if (isDown()) area.translate(1, 1);
        // Margin -1 centres; otherwise the glyph keeps that distance from its edge.
        const int margin = button_.Margin();
        // Relative to area: content of 60x16 in a 75x25 button starts at (7, 4).
        QPoint origin((area.width() - content.width()) / 2, (area.height() - content.height()) / 2);
        // Margin replaces the centring only along the axis on which glyph and caption are lined
        // up. For blGlyphRight with margin 4, width 75 and content 60, the content starts at 11
        // and the glyph at its end stops at 71, 4 short of the edge.
        if (margin >= 0) {
            switch (button_.Layout()) {
            case TButtonLayout::blGlyphLeft:
                origin.setX(margin);
                break;
            case TButtonLayout::blGlyphRight:
                origin.setX(area.width() - margin - content.width());
                break;
            case TButtonLayout::blGlyphTop:
                origin.setY(margin);
                break;
            case TButtonLayout::blGlyphBottom:
                origin.setY(area.height() - margin - content.height());
                break;
            }
        }
        origin += area.topLeft();
        QPoint glyphAt, textAt;
        // Origin is the top left corner of the whole content. The part that comes first starts
        // there, the other follows after the first one's extent plus spacing, and each is centred
        // across the line: a text 13 high beside a glyph 16 high moves down by 1.
        switch (button_.Layout()) {
        case TButtonLayout::blGlyphLeft:
            glyphAt = origin + QPoint(0, (content.height() - glyphSize.height()) / 2);
            textAt = origin + QPoint(glyphSize.width() + spacing, (content.height() - textSize.height()) / 2);
            break;
        case TButtonLayout::blGlyphRight:
            textAt = origin + QPoint(0, (content.height() - textSize.height()) / 2);
            glyphAt =
                origin + QPoint(textSize.width() + spacing, (content.height() - glyphSize.height()) / 2);
            break;
        case TButtonLayout::blGlyphTop:
            glyphAt = origin + QPoint((content.width() - glyphSize.width()) / 2, 0);
            textAt = origin + QPoint((content.width() - textSize.width()) / 2, glyphSize.height() + spacing);
            break;
        case TButtonLayout::blGlyphBottom:
            textAt = origin + QPoint((content.width() - textSize.width()) / 2, 0);
            glyphAt = origin + QPoint((content.width() - glyphSize.width()) / 2, textSize.height() + spacing);
            break;
        }
        if (!glyph.isNull()) painter.drawPixmap(glyphAt, glyph);
        if (!caption.isEmpty())
            style()->drawItemText(&painter, QRect(textAt, textSize), Qt::AlignCenter | Qt::TextShowMnemonic,
                                  palette(), isEnabled(), caption, QPalette::ButtonText);
        // Drawn last, so that the glyph and caption do not cover the focus frame.
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    TBitBtn& button_;
};

class BitBtnPeer : public QtPeer {
public:
    explicit BitBtnPeer(TBitBtn& button)
        : QtPeer(button, new GlyphButton(button, ParentWidget(button))), button_(button) {
        auto* w = static_cast<QPushButton*>(Widget());
        // In a dialog, Qt would otherwise make a focused button the default one; here only the
        // control's Default decides that.
        w->setAutoDefault(false);
        QObject::connect(w, &QPushButton::clicked, [this] {
            // A click signalled while the peer is writing state into the widget is not the user's
            // and must not reach the control.
            if (!InUpdate()) button_.UserClick();
        });
        // Stays in this constructor, once button_ is set: a virtual call made from the base's
        // constructor would not reach this class's ChangedOwn.
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QPushButton*>(Widget());
        switch (what) {
        case Prop::Text:
            // Kept for the accelerator; the button paints the caption itself.
            w->setText(QString::fromStdString(button_.Caption()));
            break;
        case Prop::Style:
            w->setDefault(button_.Default);
            w->update();
            break;
        case Prop::Image:
        case Prop::Layout:
        case Prop::Enabled:
            // The new picture, placement or enabled look is read from the control in paintEvent,
            // so a repaint is enough.
            w->update();
            break;
        default:
            break;
        }
    }

private:
    TBitBtn& button_;
};
} // namespace

// Returns nullptr when the control is not a TBitBtn; otherwise the caller owns the peer, which
// keeps a reference to the control.
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TControl& control) {
    auto* button = dynamic_cast<TBitBtn*>(&control);
    if (!button) return nullptr;
    return std::make_unique<BitBtnPeer>(*button);
}

} // namespace vclqt
