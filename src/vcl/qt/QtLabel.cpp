#include "vcl/Label.h"
#include "vcl/qt/QtPeer.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace vclqt {

namespace {
class LabelPeer : public QtPeer {
public:
    bool TakesClicks() const override { return true; }
    explicit LabelPeer(TLabel& label) : QtPeer(label, new QLabel(ParentWidget(label))), label_(label) {
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QLabel*>(Widget());
        switch (what) {
        case Prop::Text:
            w->setText(QString::fromStdString(label_.Caption()));
            w->setWordWrap(label_.WordWrap);
            FitText();
            break;
        case Prop::Bounds:
        case Prop::Font:
            // While a new widget takes every property, its text comes after these and is
            // measured once, with them.
            if (!PushingAll()) FitText();
            break;
        case Prop::Layout:
        case Prop::Style: {
            Qt::Alignment a = Qt::AlignTop;
            if (label_.Alignment == TAlignment::taCenter)
                a |= Qt::AlignHCenter;
            else if (label_.Alignment == TAlignment::taRightJustify)
                a |= Qt::AlignRight;
            else
                a |= Qt::AlignLeft;
            w->setAlignment(a);
            w->setAutoFillBackground(!label_.Transparent);
            break;
        }
        default:
            break;
        }
    }

private:
    /// An auto-sized label shows its whole text: the platform measured it with the font it
    /// drew with, which the control objects cannot.
    void FitText() {
        if (!label_.AutoSize || label_.WordWrap || label_.Caption().empty()) return;
        auto* w = static_cast<QLabel*>(Widget());
        // A font larger than the label was laid out for (a title) takes the line's height; the
        // usual text stays in its 13 px.
        const QFontMetrics fm(w->font());
        const int high = fm.ascent() > w->height() ? fm.height() : w->height();
        const int need = std::max(w->sizeHint().width(), w->width());
        if (need == w->width() && high == w->height()) return;
        // A right-aligned label keeps its right edge, as it grows.
        if (label_.Alignment == TAlignment::taRightJustify)
            w->setGeometry(label_.Left() + label_.Width() - need, label_.Top(), need, high);
        else
            w->resize(need, high);
    }
    TLabel& label_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeLabelPeer(TControl& control) {
    auto* label = dynamic_cast<TLabel*>(&control);
    if (!label) return nullptr;
    return std::make_unique<LabelPeer>(*label);
}

} // namespace vclqt
