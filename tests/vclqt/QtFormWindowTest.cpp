// A form's window across hides and shows: its widgets keep their style while the form's border
// stays the same (new flags reparent the window and restyle every widget in it), and a new
// border reaches the window on the next show.
#include "vcl/Button.h"
#include "vcl/Form.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StyleChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange) ++count;
        return false;
    }
};

TEST(QtFormWindowTest, ShowingKeepsTheWidgetsStyledUntilTheBorderChanges) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* styler = new TAdvFormStyler(form.get());
    styler->SetStyle(1);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    form->CreatePeers();
    QWidget* window = vclqt::WidgetOf(*form);
    QWidget* inner = vclqt::WidgetOf(*button);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(inner, nullptr);
    StyleChanges changes;
    inner->installEventFilter(&changes);
    window->installEventFilter(&changes);
    for (int round = 0; round < 3; ++round) {
        form->Show();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible()) << "round " << round;
        form->Hide();
    }
    EXPECT_EQ(changes.count, 0) << "the flags the window has were set again";
    form->BorderStyle = TFormBorderStyle::bsToolWindow;
    form->Show();
    QApplication::processEvents();
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->styleSheet(), vclqt::StyleSheetFor(1)) << "the look stays with the new border";
    inner->removeEventFilter(&changes);
    window->removeEventFilter(&changes);
}

} // namespace
