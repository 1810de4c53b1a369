// The mouse's button and moves from Qt to the controls' OnMouseDown and OnMouseMove, through
// the window as the platform delivers them: the control under the pointer alone gets a press,
// with its own client point, the buttons and the keys held; a list box has moved its
// selection by then.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

class QtMouseEventsTest : public ::testing::Test {
protected:
    QtMouseEventsTest() {
        form->SetBounds(0, 0, 400, 260);
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 200, 120);
        edit->SetParent(panel);
        edit->SetBounds(10, 10, 120, 21);
        label->SetParent(panel);
        label->SetBounds(10, 60, 100, 16);
        label->SetCaption("Line 1");
        list->SetParent(form.get());
        list->SetBounds(220, 10, 150, 200);
        list->Items().Assign(std::vector<std::string>{"Centre", "Service", "Mobile"});
        for (TControl* c : std::initializer_list<TControl*>{panel, edit, label, list})
            c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                std::string what;
                if (s == panel) what = "panel";
                if (s == edit) what = "edit";
                if (s == label) what = "label";
                if (s == list) what = "list " + std::to_string(list->ItemIndex());
                log.push_back(what + " " + std::to_string(static_cast<int>(b)) + " " + std::to_string(sh) +
                              " " + std::to_string(x) + "," + std::to_string(y));
            };
        list->OnClick = [this](TObject*) { log.push_back("click " + std::to_string(list->ItemIndex())); };
        form->Show();
        QApplication::processEvents();
    }
    QWindow* Window() const { return vclqt::WidgetOf(*form)->window()->windowHandle(); }
    /// A point of the control's widget in the window.
    QPoint At(const TControl& c, QPoint p) const {
        QWidget* w = vclqt::WidgetOf(c);
        return w->mapTo(w->window(), p);
    }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panel = new TPanel(form.get());
    TEdit* edit = new TEdit(form.get());
    TLabel* label = new TLabel(form.get());
    TListBox* list = new TListBox(form.get());
    std::vector<std::string> log;
};

TEST_F(QtMouseEventsTest, APressReachesTheControlUnderThePointerOnlyWithItsPointAndButtons) {
    // (The right button on an edit opens its menu, which takes the next press.)
    QTest::mousePress(Window(), Qt::LeftButton, Qt::ShiftModifier, At(*edit, QPoint(5, 6)));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ShiftModifier, At(*edit, QPoint(5, 6)));
    // A label takes no press of its own in Qt, which hands it to the panel: the label has it.
    QTest::mousePress(Window(), Qt::MiddleButton, {}, At(*label, QPoint(3, 4)));
    QTest::mouseRelease(Window(), Qt::MiddleButton, {}, At(*label, QPoint(3, 4)));
    QTest::mousePress(Window(), Qt::RightButton, Qt::ControlModifier, At(*panel, QPoint(150, 100)));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::ControlModifier, At(*panel, QPoint(150, 100)));
    EXPECT_EQ(log, (std::vector<std::string>{"edit 0 9 5,6", "label 2 32 3,4", "panel 1 20 150,100"}));

    log.clear();
    edit->SetEnabled(false);
    QTest::mousePress(Window(), Qt::LeftButton, {}, At(*edit, QPoint(5, 6)));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(*edit, QPoint(5, 6)));
    EXPECT_EQ(log, std::vector<std::string>{}) << "a disabled edit's press is nobody's";
}

TEST_F(QtMouseEventsTest, AListsPressComesAfterItsSelectionAndOtherButtonsSelectNothing) {
    auto* view = dynamic_cast<QListWidget*>(vclqt::WidgetOf(*list));
    ASSERT_NE(view, nullptr);
    const QPoint row2 = view->viewport()->mapTo(view, view->visualItemRect(view->item(2)).center());
    QTest::mousePress(Window(), Qt::LeftButton, {}, At(*list, row2));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, At(*list, row2));
    const QPoint row0 = view->viewport()->mapTo(view, view->visualItemRect(view->item(0)).center());
    QTest::mousePress(Window(), Qt::RightButton, {}, At(*list, row0));
    QTest::mouseRelease(Window(), Qt::RightButton, {}, At(*list, row0));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "click 2", "list 2 0 8 " + std::to_string(row2.x()) + "," + std::to_string(row2.y()),
                       "list 2 1 16 " + std::to_string(row0.x()) + "," + std::to_string(row0.y())}));
}

TEST_F(QtMouseEventsTest, MovesOverAControlReachItWithoutAButtonHeld) {
    std::vector<std::string> moves;
    panel->OnMouseMove = [&](TObject*, TShiftState sh, int x, int y) {
        moves.push_back(std::to_string(sh) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    QTest::mouseMove(Window(), At(*panel, QPoint(150, 20)));
    QTest::mouseMove(Window(), At(*panel, QPoint(160, 30)));
    QApplication::processEvents();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), "0 160,30");
}

} // namespace
