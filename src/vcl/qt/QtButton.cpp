/*
 * Shows a plain button as a QPushButton: caption and Default go from the control to the widget,
 * and clicks come back through UserClick unless the peer is just updating the widget.
 */
#include "vcl/Button.h"
#include "vcl/qt/QtPeer.h"

#include <QPushButton>

namespace vclqt {

namespace {
class ButtonPeer : public QtPeer {
public:
    explicit ButtonPeer(TButton& button)
        : QtPeer(button, new QPushButton(ParentWidget(button))), button_(button) {
        auto* w = static_cast<QPushButton*>(Widget());
        // Keeps Qt from making a focused button in a dialog the default; Default alone decides.
        w->setAutoDefault(false);
        QObject::connect(w, &QPushButton::clicked, [this] {
            if (!InUpdate()) button_.UserClick();
        });
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QPushButton*>(Widget());
        if (what == Prop::Text) w->setText(QString::fromStdString(button_.Caption()));
        if (what == Prop::Style) w->setDefault(button_.Default);
    }

private:
    TButton& button_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeButtonPeer(TControl& control) {
    auto* button = dynamic_cast<TButton*>(&control);
    if (!button) return nullptr;
    return std::make_unique<ButtonPeer>(*button);
}

} // namespace vclqt
