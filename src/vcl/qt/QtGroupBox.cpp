// Group boxes as QGroupBox. The children keep their Left/Top from the box's top-left corner,
// as on the platform, so the box has no layout.
#include "vcl/GroupBox.h"
#include "vcl/qt/QtPeer.h"

#include <QGroupBox>

namespace vclqt {

namespace {
class GroupBoxPeer : public QtPeer {
public:
    explicit GroupBoxPeer(TGroupBox& box) : QtPeer(box, new QGroupBox(ParentWidget(box))), box_(box) {
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        if (what == Prop::Text)
            static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(box_.Caption()));
        if (what == Prop::Style) {
            // Only this box: the framed boxes it holds keep their frames.
            Widget()->setProperty("frameless", box_.Frameless());
            Widget()->setStyleSheet(box_.Frameless() ? "QGroupBox[frameless=\"true\"] { border: none; margin-top: 0; }"
                                                     : QString());
        }
    }

private:
    TGroupBox& box_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TControl& control) {
    auto* box = dynamic_cast<TGroupBox*>(&control);
    if (!box) return nullptr;
    return std::make_unique<GroupBoxPeer>(*box);
}

} // namespace vclqt
