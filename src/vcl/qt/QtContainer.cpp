// Any window control without a widget kind of its own (frames, plain containers): a widget
// that holds the children and paints the control's colour.
#include "vcl/qt/QtPeer.h"

#include <QWidget>

namespace vclqt {

namespace {
class ContainerPeer : public QtPeer {
public:
    explicit ContainerPeer(TWinControl& control) : QtPeer(control, new QWidget(ParentWidget(control))) {
        Widget()->setAutoFillBackground(control.Color() != clBtnFace);
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        if (what == Prop::Color) Widget()->setAutoFillBackground(Control().Color() != clBtnFace);
    }
};
} // namespace

std::unique_ptr<TControlPeer> MakeContainerPeer(TControl& control) {
    if (!control.IsWinControl()) return nullptr;
    return std::make_unique<ContainerPeer>(static_cast<TWinControl&>(control));
}

} // namespace vclqt
