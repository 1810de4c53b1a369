// Up-down buttons: a small widget with two arrow buttons that hand their presses to the
// control (which asks OnChanging, steps, fills its associate and fires OnClick).
#include "vcl/UpDown.h"
#include "vcl/qt/QtPeer.h"

#include <QBoxLayout>
#include <QToolButton>
#include <QWidget>

namespace vclqt {

namespace {
class UpDownPeer : public QtPeer {
public:
    // The wheel turns the value only while the control has the focus.
    WheelUse Wheel() const override { return WheelUse::WhenFocused; }
    explicit UpDownPeer(TUpDown& updown)
        : QtPeer(updown, new QWidget(ParentWidget(updown))), updown_(updown) {
        auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, Widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        next_ = MakeButton(TUDBtnType::btNext);
        prev_ = MakeButton(TUDBtnType::btPrev);
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        if (what != Prop::Style) return;
        auto* layout = static_cast<QBoxLayout*>(Widget()->layout());
        const bool vertical = updown_.Orientation() == TUDOrientation::udVertical;
        // Up and right are "next"; a horizontal pair has "prev" (left) first.
        layout->removeWidget(next_);
        layout->removeWidget(prev_);
        layout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        layout->addWidget(vertical ? next_ : prev_);
        layout->addWidget(vertical ? prev_ : next_);
        next_->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
        prev_->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    }

private:
    QToolButton* MakeButton(TUDBtnType type) {
        auto* button = new QToolButton(Widget());
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setObjectName(type == TUDBtnType::btNext ? "next" : "prev");
        QObject::connect(button, &QToolButton::clicked, [this, type] {
            if (InUpdate()) return;
            updown_.UserClick(type);
        });
        return button;
    }
    TUpDown& updown_;
    QToolButton* next_ = nullptr;
    QToolButton* prev_ = nullptr;
};
} // namespace

std::unique_ptr<TControlPeer> MakeUpDownPeer(TControl& control) {
    auto* updown = dynamic_cast<TUpDown*>(&control);
    if (!updown) return nullptr;
    return std::make_unique<UpDownPeer>(*updown);
}

} // namespace vclqt
