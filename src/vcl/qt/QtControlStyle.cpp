#include "vcl/qt/QtControlStyle.h"

#include "vcl/qt/QtPeer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

#include <optional>
#include <vector>

namespace vclqt {

namespace {

/// One of the style's standard icons, read from its files when it is first drawn or measured.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // The standard icons come with Qt's own resources: one is never empty.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& Icon() {
        if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
        return *icon_;
    }
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

/// The platform's style, with a scroll bar thumb a user can tell from its groove, and two
/// differences that change nothing a user sees:
/// - The surface colour of the controls' default (button face) is in its standard palette.
///   Controls of the default colours then need no palette of their own: every widget shares
///   the application's, and the style's own cache of what it drew (combo boxes, buttons)
///   serves them all, from page to page.
/// - An edit's frame and a check box's or radio button's mark are drawn once per look and
///   size and kept: a page repeats them by the hundred, and each is an antialiased path.
class ControlStyle : public QProxyStyle {
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;

    void polish(QPalette& palette) override {
        QProxyStyle::polish(palette);
        palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        // Every menu bar makes its extension button, which shows only where the bar is too
        // narrow for its items; reading the button's icon files cost a start more than the bar.
        if (!option && (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton))
            return QIcon(new DeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        // The style keeps a combo box's drawing by its palette's key: one palette of the same
        // colours for all boxes lets them share it, whichever widget's palette they came with.
        if (control == CC_ComboBox) {
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox shared = *box;
                shared.palette = Interned(box->palette);
                return QProxyStyle::drawComplexControl(control, &shared, painter, widget);
            }
        }
        if (control == CC_ScrollBar)
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return DrawScrollBar(*bar, painter, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (Keeps(element, option, painter, widget))
            DrawKept(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    /// The platform's scroll bar draws its thumb lighter than the groove, in the surface
    /// colour of the window around it: the groove then reads as the thumb, and the bar as one
    /// that runs backwards. The thumb is drawn darker than the groove, as users know it.
    void DrawScrollBar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
        QStyleOptionSlider rest = bar;
        rest.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &rest, painter, widget);
        if (!(bar.subControls & SC_ScrollBarSlider) || bar.minimum == bar.maximum) return;
        const QRect thumb =
            subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
        if (thumb.isEmpty()) return;
        const bool pressed = (bar.activeSubControls & SC_ScrollBarSlider) && (bar.state & State_Sunken);
        const bool hover = (bar.activeSubControls & SC_ScrollBarSlider) && (bar.state & State_MouseOver);
        const bool enabled = bar.state & State_Enabled;
        const QColor fill = !enabled  ? QColor(0xc8, 0xc8, 0xc8)
                            : pressed ? QColor(0x60, 0x60, 0x60)
                            : hover   ? QColor(0x78, 0x78, 0x78)
                                      : QColor(0x96, 0x96, 0x96);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(fill.darker(120));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
    }

    /// The first palette of these colours seen: widgets of one colour hold palettes of their
    /// own when a parent set one (a white page), and each would draw anew. A few colour
    /// combinations occur; the oldest gives way.
    const QPalette& Interned(const QPalette& palette) const {
        std::vector<QPalette>& seen = seen_;
        // Equal palettes may stand at different colour groups (a disabled widget's option).
        for (const QPalette& p : seen)
            if (p.currentColorGroup() == palette.currentColorGroup() && (p.isCopyOf(palette) || p == palette))
                return p;
        if (seen.size() >= 16) seen.erase(seen.begin());
        seen.push_back(palette);
        return seen.back();
    }

    /// Whether the primitive depends on nothing but its option (of the kind the style reads:
    /// copied whole into the kept drawing): a plain edit's panel (not the inner edit of a combo
    /// or spin box) with a solid field colour, a check box's or radio button's mark; unscaled.
    static bool Keeps(PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
                      const QWidget* widget) {
        if (!option || !painter || !widget || option->rect.isEmpty() || option->rect.width() > 512 ||
            option->rect.height() > 128 || painter->worldTransform().type() > QTransform::TxTranslate)
            return false;
        switch (element) {
        case PE_PanelLineEdit: {
            if (!qobject_cast<const QLineEdit*>(widget)) return false;
            const QWidget* parent = widget->parentWidget();
            if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
                return false;
            return qstyleoption_cast<const QStyleOptionFrame*>(option) &&
                   option->palette.base().style() == Qt::SolidPattern;
        }
        case PE_IndicatorCheckBox:
            return qobject_cast<const QCheckBox*>(widget) &&
                   qstyleoption_cast<const QStyleOptionButton*>(option);
        case PE_IndicatorRadioButton:
            return qobject_cast<const QRadioButton*>(widget) &&
                   qstyleoption_cast<const QStyleOptionButton*>(option);
        default:
            return false;
        }
    }

    void DrawKept(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                  const QWidget* widget) const {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize size = option->rect.size();
        int lineWidth = 0, features = 0;
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            lineWidth = frame->lineWidth;
            features = static_cast<int>(frame->features);
        }
        const QString key = QStringLiteral("vcl-%1-%2-%3-%4-%5x%6-%7-%8-%9")
                                .arg(static_cast<int>(element))
                                .arg(static_cast<uint>(option->state))
                                .arg(static_cast<int>(option->direction))
                                .arg(Interned(option->palette).cacheKey())
                                .arg(size.width())
                                .arg(size.height())
                                .arg(dpr)
                                .arg(lineWidth)
                                .arg(features);
        QPixmap kept;
        if (!QPixmapCache::find(key, &kept)) {
            kept = QPixmap(size * dpr);
            kept.setDevicePixelRatio(dpr);
            kept.fill(Qt::transparent);
            QPainter onKept(&kept);
            onKept.setFont(painter->font());
            if (element == PE_PanelLineEdit) {
                QStyleOptionFrame at0 = *qstyleoption_cast<const QStyleOptionFrame*>(option);
                at0.rect = QRect(QPoint(0, 0), size);
                QProxyStyle::drawPrimitive(element, &at0, &onKept, widget);
            } else {
                QStyleOptionButton at0 = *qstyleoption_cast<const QStyleOptionButton*>(option);
                at0.rect = QRect(QPoint(0, 0), size);
                QProxyStyle::drawPrimitive(element, &at0, &onKept, widget);
            }
            onKept.end();
            QPixmapCache::insert(key, kept);
        }
        painter->drawPixmap(option->rect.topLeft(), kept);
    }

    /// Gone with the style, before the application: a palette can hold pictures.
    mutable std::vector<QPalette> seen_;
};

} // namespace

void InstallControlStyle() {
    QApplication::setStyle(new ControlStyle(QApplication::style()->name()));
}

} // namespace vclqt
