// Scroll boxes: the viewport holds the children; the user's scroll bar moves them through the
// control, and code's scrolling moves the bar.
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/ScrollBox.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class QtScrollBoxTest : public ::testing::Test {
protected:
    QtScrollBoxTest() {
        form->SetBounds(0, 0, 300, 200);
        box = new TScrollBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(0, 0, 200, 120);
        for (int top : {10, 480}) {
            auto* e = new TEdit(form.get());
            e->SetParent(box);
            e->SetBounds(10, top, 100, 20);
            edits.push_back(e);
        }
        form->Show();
        QApplication::processEvents();
        area = dynamic_cast<QScrollArea*>(vclqt::WidgetOf(*box));
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TScrollBox* box = nullptr;
    std::vector<TEdit*> edits;
    QScrollArea* area = nullptr;
};

TEST_F(QtScrollBoxTest, ViewportHoldsTheChildrenAndTheBarShowsTheRange) {
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(vclqt::WidgetOf(*edits[0])->parentWidget(), area->viewport());
    EXPECT_EQ(vclqt::WidgetOf(*edits[0])->pos(), QPoint(10, 10));
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), box->VertScrollBar().MaxPosition());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

TEST_F(QtScrollBoxTest, UserScrollingMovesTheChildren) {
    QScrollBar* bar = area->verticalScrollBar();
    // A click below the handle scrolls one page, as a user pages down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    QApplication::processEvents();
    const int position = box->VertScrollBar().Position();
    EXPECT_GT(position, 0);
    EXPECT_EQ(bar->value(), position);
    EXPECT_EQ(edits[0]->Top(), 10 - position);
    EXPECT_EQ(vclqt::WidgetOf(*edits[0])->pos(), QPoint(10, 10 - position));
}

TEST_F(QtScrollBoxTest, CodeScrollingMovesTheBarAndTheRangeFollowsTheChildren) {
    box->ScrollInView(edits[1]);
    EXPECT_EQ(area->verticalScrollBar()->value(), box->VertScrollBar().Position());
    EXPECT_EQ(edits[1]->Top() + edits[1]->Height(), box->VertScrollBar().ClientExtent());
    EXPECT_EQ(vclqt::WidgetOf(*edits[1])->pos(), QPoint(10, edits[1]->Top()));

    edits[1]->SetTop(edits[1]->Top() + 200); // a child further down lengthens the range
    EXPECT_EQ(area->verticalScrollBar()->maximum(), box->VertScrollBar().MaxPosition());
}

/// A turn of the wheel by one notch towards the user over `widget`, as the window system sends it.
void WheelDown(QWidget* widget, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    QApplication::processEvents();
}

// The wheel over a child, or over the box between its children, scrolls the box; a combo box
// turns its entries under the wheel only while it has the focus, as the platform's does.
TEST_F(QtScrollBoxTest, TheWheelOverTheBoxAndItsChildrenScrollsIt) {
    WheelDown(vclqt::WidgetOf(*edits[0]));
    const int step = TScrollBox::kWheelLines * box->VertScrollBar().Increment;
    EXPECT_EQ(box->VertScrollBar().Position(), step);
    EXPECT_EQ(area->verticalScrollBar()->value(), step);
    EXPECT_EQ(edits[0]->Top(), 10 - step);
    WheelDown(area->viewport());
    EXPECT_EQ(box->VertScrollBar().Position(), 2 * step);

    auto* combo = new TComboBox(form.get());
    combo->SetParent(box);
    combo->SetBounds(10, 40, 100, 21);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : {"one", "two", "three"})
        combo->Items().Add(item);
    combo->SetItemIndex(0);
    QApplication::processEvents();
    // The window system's wheel gives the focus to a widget that takes it by the wheel.
    EXPECT_NE(vclqt::WidgetOf(*combo)->focusPolicy(), Qt::WheelFocus);
    WheelDown(vclqt::WidgetOf(*combo));
    EXPECT_EQ(combo->ItemIndex(), 0) << "a combo box without the focus keeps its entry";
    EXPECT_EQ(box->VertScrollBar().Position(), 3 * step);
    combo->SetFocus();
    QApplication::processEvents();
    WheelDown(vclqt::WidgetOf(*combo));
    EXPECT_EQ(combo->ItemIndex(), 1) << "with the focus the wheel is the combo box's";
    EXPECT_EQ(box->VertScrollBar().Position(), 3 * step);
}

} // namespace
