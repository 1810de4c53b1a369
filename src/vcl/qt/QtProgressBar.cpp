// Progress bars; a bar colour of its own (the level bars') comes through a style sheet.
#include "vcl/ProgressBar.h"
#include "vcl/qt/QtPeer.h"

#include <QProgressBar>

#include <cstdio>

namespace vclqt {

namespace {
class ProgressBarPeer : public QtPeer {
public:
    explicit ProgressBarPeer(TProgressBar& bar)
        : QtPeer(bar, new QProgressBar(ParentWidget(bar))), bar_(bar) {
        Bar()->setTextVisible(false);
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Bar();
        switch (what) {
        case Prop::State: {
            // Qt shows an empty range as a busy bar; the platform shows it empty.
            if (bar_.Max() > bar_.Min()) {
                // The range goes before the value, as Qt ignores a value outside the current
                // range: going from 0..1 to 0..100 at position 40, a value set first would be
                // lost.
                w->setRange(bar_.Min(), bar_.Max());
                w->setValue(bar_.Position());
            } else {
                w->setRange(0, 1);
                w->setValue(0);
            }
            // The colour travels with State, so this runs at each move of the position; ShowColor
            // returns early while the colour is the same, which spares the bar a new style sheet
            // each time.
            ShowColor(bar_.BarColor());
            break;
        }
        case Prop::Style:
            w->setOrientation(bar_.Orientation() == TProgressBarOrientation::pbVertical ? Qt::Vertical
                                                                                        : Qt::Horizontal);
            break;
        default:
            break;
        }
    }

private:
    QProgressBar* Bar() const { return static_cast<QProgressBar*>(Widget()); }
    void ShowColor(TColor color) {
        if (color == shown_) return;
        shown_ = color;
        if (color == clDefault) {
            // An empty sheet gives the bar back its native look.
            Bar()->setStyleSheet({});
            return;
        }
        // Red sits in the low byte and blue in the third, the reverse of the order a style sheet
        // writes: 0x336699 becomes #996633.
        const std::uint32_t rgb = ColorToRGB(color);
        char css[160];
        std::snprintf(css, sizeof css,
                      "QProgressBar { border: 1px solid #a0a0a0; background: #ffffff; }"
                      " QProgressBar::chunk { background-color: #%02x%02x%02x; }",
                      rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
        Bar()->setStyleSheet(QString::fromLatin1(css));
    }
    TProgressBar& bar_;
    // The colour the widget shows now; clDefault matches a new bar, which has no sheet yet.
    TColor shown_ = clDefault;
};
} // namespace

std::unique_ptr<TControlPeer> MakeProgressBarPeer(TControl& control) {
    // A control of another type gets no peer, only a null pointer.
    auto* bar = dynamic_cast<TProgressBar*>(&control);
    if (!bar) return nullptr;
    return std::make_unique<ProgressBarPeer>(*bar);
}

} // namespace vclqt
