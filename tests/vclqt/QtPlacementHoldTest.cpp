// Placement holds: while code lays a window out again, the widgets keep their places and
// showing; at the last release each takes its control's last state, and what ends where it
// stood is neither moved, hidden nor painted again.
#include "vcl/Control.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// Counts the paints, moves and hide-or-show events of every widget from its making on.
class EventCount : public QObject {
public:
    EventCount() { QApplication::instance()->installEventFilter(this); }
    ~EventCount() override { QApplication::instance()->removeEventFilter(this); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int paints = 0, moves = 0, showings = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::Paint:
            ++paints;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            ++moves;
            break;
        case QEvent::Show:
        case QEvent::Hide:
            ++showings;
            break;
        default:
            break;
        }
        return false;
    }
};

class QtPlacementHoldTest : public ::testing::Test {
protected:
    QtPlacementHoldTest() {
        form->SetBounds(0, 0, 400, 300);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 300, 200);
        edit = new TEdit(form.get());
        edit->SetParent(panel);
        edit->SetBounds(10, 10, 120, 21);
        label = new TLabel(form.get());
        label->SetParent(panel);
        label->SetBounds(10, 50, 120, 13);
        label->SetCaption("Delay");
        form->Show();
        QApplication::processEvents();
    }
    /// What a page does as it lays itself out again for the node it shows: every control back
    /// to its first place and showing, then to where the node wants it.
    void LayOutAgain() {
        edit->SetBounds(10, 100, 120, 21);
        label->SetVisible(false);
        panel->SetWidth(250);
        edit->SetBounds(10, 10, 120, 21);
        label->SetVisible(true);
        panel->SetWidth(300);
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TLabel* label = nullptr;
};

TEST_F(QtPlacementHoldTest, ControlsPutBackWhereTheyStoodNeitherMoveNorShowNorPaintAgain) {
    {
        // Without a hold every step reaches Qt, and what it touched paints again.
        EventCount count;
        LayOutAgain();
        QApplication::processEvents();
        EXPECT_GT(count.moves, 0);
        EXPECT_GT(count.showings, 0);
        EXPECT_GT(count.paints, 0);
    }
    EventCount count;
    {
        const TPlacementHold hold;
        LayOutAgain();
    }
    QApplication::processEvents();
    EXPECT_EQ(count.moves, 0);
    EXPECT_EQ(count.showings, 0);
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(vclqt::WidgetOf(*edit)->geometry(), QRect(10, 10, 120, 21));
    EXPECT_TRUE(vclqt::WidgetOf(*label)->isVisible());
}

TEST_F(QtPlacementHoldTest, EachWidgetTakesItsControlsLastStateAtTheLastRelease) {
    QWidget* editWidget = vclqt::WidgetOf(*edit);
    QWidget* labelWidget = vclqt::WidgetOf(*label);
    auto* late = new TEdit(form.get());
    late->SetVisible(false);
    late->SetParent(panel);
    late->SetBounds(150, 10, 100, 21);
    {
        const TPlacementHold outer;
        {
            const TPlacementHold inner;
            edit->SetBounds(20, 30, 90, 21);
            label->SetVisible(false);
        }
        // An inner release leaves the widgets as they were: the outer hold still lays out.
        EXPECT_EQ(editWidget->geometry(), QRect(10, 10, 120, 21));
        EXPECT_TRUE(labelWidget->isVisible());
        edit->SetBounds(20, 40, 90, 21);
        // A control first shown under a hold gets its widget at once, in its place.
        late->SetVisible(true);
        ASSERT_NE(vclqt::WidgetOf(*late), nullptr);
        EXPECT_EQ(vclqt::WidgetOf(*late)->geometry(), QRect(150, 10, 100, 21));
        EXPECT_TRUE(vclqt::WidgetOf(*late)->isVisible());
    }
    EXPECT_EQ(editWidget->geometry(), QRect(20, 40, 90, 21));
    EXPECT_FALSE(labelWidget->isVisible());
    // Nothing holds any more: changes reach the widgets at once again.
    label->SetVisible(true);
    EXPECT_TRUE(labelWidget->isVisible());
}

TEST_F(QtPlacementHoldTest, ControlsDeletedWhileHeldAreLeftOutOfTheRelease) {
    auto* other = new TEdit(form.get());
    other->SetParent(panel);
    other->SetBounds(150, 10, 100, 21);
    {
        const TPlacementHold hold;
        other->SetBounds(150, 40, 100, 21);
        edit->SetVisible(false);
        delete other;
        // A whole container with a held child goes too.
        delete panel;
        panel = nullptr;
    }
    QApplication::processEvents();
    EXPECT_EQ(form->ControlCount(), 0);
}

} // namespace
