// Panels as frames that draw their bevels and caption the way the platform's panels do.
#include "vcl/Panel.h"
#include "vcl/qt/QtPeer.h"

#include <QFrame>
#include <QPainter>
#include <qdrawutil.h>

namespace vclqt {

namespace {
// Paints a panel straight from its TPanel at each paint and keeps no copy of its state, so
// PanelPeer only has to ask for a repaint when something shown changes.
class PanelFrame : public QFrame {
public:
    PanelFrame(TPanel& panel, QWidget* parent) : QFrame(parent), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect r = rect();
        const QPalette& pal = palette();
        if (panel_.BorderStyle() == TBorderStyle::bsSingle) {
            qDrawPlainRect(&painter, r, pal.color(QPalette::Shadow), 1);
            r.adjust(1, 1, -1, -1);
        }
        const int bw = panel_.BevelWidth();
        // Each step shrinks r, so the order of calls sets the nesting from the edge inwards. With
        // a 100x40 frame, a single border, BevelWidth 1, a raised outer bevel, BorderWidth 2 and
        // no inner bevel, the caption gets 92x32.
        auto bevel = [&](TBevelCut cut) {
            if (cut == TBevelCut::bvNone) return;
            // bvSpace draws nothing but still takes up its width below; bvNone takes none.
            if (cut != TBevelCut::bvSpace) qDrawShadePanel(&painter, r, pal, cut == TBevelCut::bvLowered, bw);
            r.adjust(bw, bw, -bw, -bw);
        };
        bevel(panel_.BevelOuter());
        const int border = panel_.BorderWidth();
        r.adjust(border, border, -border, -border);
        bevel(panel_.BevelInner());
        if (panel_.Caption().empty()) return;
        int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
        switch (panel_.Alignment()) {
        case TAlignment::taLeftJustify:
            flags |= Qt::AlignLeft;
            break;
        case TAlignment::taRightJustify:
            flags |= Qt::AlignRight;
            break;
        case TAlignment::taCenter:
            flags |= Qt::AlignHCenter;
            break;
        }
        // An inactive window's panel keeps the active text colour; only a disabled one greys.
        painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(r, flags, QString::fromStdString(panel_.Caption()));
    }

private:
    TPanel& panel_;
};

class PanelPeer : public QtPeer {
public:
    // Lets QtPeer::Filter turn a left press and release inside the frame into UserClick.
    bool TakesClicks() const override { return true; }
    explicit PanelPeer(TPanel& panel) : QtPeer(panel, new PanelFrame(panel, ParentWidget(panel))) {
        // A panel paints its colour (the parent's, with ParentColor) like the platform's.
        Widget()->setAutoFillBackground(true);
        // Has to run in this constructor: during QtPeer's own, the virtual ChangedOwn would not
        // reach this class.
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        if (what == Prop::Text || what == Prop::Style || what == Prop::Layout) Widget()->update();
    }
};
} // namespace

std::unique_ptr<TControlPeer> MakePanelPeer(TControl& control) {
    auto* panel = dynamic_cast<TPanel*>(&control);
    if (!panel) return nullptr;
    return std::make_unique<PanelPeer>(*panel);
}

} // namespace vclqt
