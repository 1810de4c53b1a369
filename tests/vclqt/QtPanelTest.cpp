// Panels and group boxes: children lie at their Left/Top from the container's top-left, as
// on the platform, and the caption shows.
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Controls are put on a form, shown, and checked through the widgets behind them: parent and
// geometry, painted pixels, and place in the focus chain. The constructor only sizes the form;
// each test adds its controls and calls Show itself, so it can hide one beforehand and keep its
// widget from being made. The last two tests then show such a control late and compare its state
// and order with those of its siblings.
class QtPanelTest : public ::testing::Test {
protected:
    QtPanelTest() { form->SetBounds(0, 0, 400, 300); }
    template <class T> T* Add(TWinControl* parent, int left, int top, int width, int height) {
        auto* c = new T(form.get());
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }
    // Pending events are handled before the checks, so these see the form as shown and laid out.
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(QtPanelTest, ChildrenLieAtTheirPlaceFromTheContainersCorner) {
    auto* box = Add<TGroupBox>(form.get(), 20, 20, 200, 100);
    box->SetCaption("&Connection");
    auto* panel = Add<TPanel>(form.get(), 20, 140, 200, 60);
    // Both edits get the same bounds in different containers, so a group box that moved its
    // children down by its title would fail here.
    auto* inBox = Add<TEdit>(box, 10, 20, 80, 21);
    auto* inPanel = Add<TEdit>(panel, 10, 20, 80, 21);
    Show();
    auto* qbox = dynamic_cast<QGroupBox*>(vclqt::WidgetOf(*box));
    ASSERT_NE(qbox, nullptr);
    EXPECT_EQ(qbox->title().toStdString(), "&Connection");
    EXPECT_EQ(vclqt::WidgetOf(*inBox)->parentWidget(), qbox);
    EXPECT_EQ(vclqt::WidgetOf(*inBox)->geometry(), QRect(10, 20, 80, 21));
    ASSERT_NE(dynamic_cast<QFrame*>(vclqt::WidgetOf(*panel)), nullptr);
    EXPECT_EQ(vclqt::WidgetOf(*inPanel)->parentWidget(), vclqt::WidgetOf(*panel));
    EXPECT_EQ(vclqt::WidgetOf(*inPanel)->geometry(), QRect(10, 20, 80, 21));
}

TEST_F(QtPanelTest, PanelPaintsItsColourCaptionAndBevel) {
    auto* panel = Add<TPanel>(form.get(), 0, 0, 120, 40);
    panel->SetColor(clYellow);
    panel->SetCaption("IIIIIIII");
    Show();
    QWidget* w = vclqt::WidgetOf(*panel);
    // grab paints the widget into a pixmap, so the pixels do not depend on what covers the window
    // on the screen.
    QImage before = w->grab().toImage();
    EXPECT_EQ(before.pixelColor(60, 5), QColor(Qt::yellow)) << "the panel's own colour";
    EXPECT_NE(before.pixelColor(0, 0), QColor(Qt::yellow)) << "the raised bevel's light edge";
    // Counts pixels other than yellow at x 20 to 99 and y 10 to 29, well inside the 120 by 40
    // panel. The bevel on the edges stays out, so what is counted comes from the caption.
    auto textPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 100; ++x)
                if (image.pixelColor(x, y) != QColor(Qt::yellow)) ++n;
        return n;
    };
    EXPECT_GT(textPixels(before), 0) << "the caption in the middle";
    panel->SetCaption("");
    EXPECT_EQ(textPixels(w->grab().toImage()), 0);
}

// A hidden panel and its children get their widgets as it first shows, with what was set on
// them meanwhile and in their places of the focus chain; hidden again, it keeps them.
TEST_F(QtPanelTest, AHiddenPanelAndItsChildrenComeWhenItFirstShows) {
    // Gives back a plain TControl, so inner and box are named in separate calls and keep the types
    // that SetText and Items need.
    auto named = [](TControl* c, const char* name) {
        c->SetName(name);
        return c;
    };
    TControl* first = named(Add<TEdit>(form.get(), 10, 10, 80, 21), "EditFirst");
    auto* panel = Add<TPanel>(form.get(), 10, 40, 200, 60);
    panel->SetVisible(false);
    auto* inner = Add<TEdit>(panel, 5, 5, 80, 21);
    named(inner, "EditInner");
    auto* box = Add<TComboBox>(panel, 5, 30, 80, 21);
    named(box, "ComboInner");
    TControl* last = named(Add<TEdit>(form.get(), 10, 120, 80, 21), "EditLast");
    Show();
    EXPECT_EQ(vclqt::WidgetOf(*panel), nullptr) << "a hidden panel waits";
    EXPECT_EQ(vclqt::WidgetOf(*inner), nullptr) << "and its children with it";
    inner->SetText("10.0.0.1");
    box->Items().Add("Poll");
    box->SetItemIndex(0);

    // No events are processed after this, so the widgets must exist by the time SetVisible
    // returns.
    panel->SetVisible(true);
    auto* line = dynamic_cast<QLineEdit*>(vclqt::WidgetOf(*inner));
    auto* list = dynamic_cast<QComboBox*>(vclqt::WidgetOf(*box));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text().toStdString(), "10.0.0.1");
    EXPECT_EQ(list->currentText().toStdString(), "Poll");
    std::vector<std::string> chain;
    QWidget* window = vclqt::WidgetOf(*form);
    const std::pair<QWidget*, std::string> known[] = {{vclqt::WidgetOf(*first), "EditFirst"},
                                                      {line, "EditInner"},
                                                      {list, "ComboInner"},
                                                      {vclqt::WidgetOf(*last), "EditLast"}};
    // The outer loop follows Qt's ring of widgets and the inner one only looks up names, so chain
    // holds Qt's order and not that of known.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        for (const auto& [widget, name] : known)
            if (w == widget) chain.push_back(name);
    EXPECT_EQ(chain, (std::vector<std::string>{"EditFirst", "EditInner", "ComboInner", "EditLast"}));

    panel->SetVisible(false);
    // The same address as before means the widget was kept and not made anew.
    EXPECT_EQ(vclqt::WidgetOf(*inner), line) << "hidden again, it keeps its widgets";
    EXPECT_FALSE(line->isVisible());
}

// A hidden control shown late lies where it would have lain if made with its siblings: over
// the ones before it and under the ones after it, and Tab reaches it between them.
TEST_F(QtPanelTest, AControlFirstShownLateTakesItsPlaceAmongItsSiblings) {
    auto* panel = Add<TPanel>(form.get(), 10, 10, 300, 100);
    // In the panel this edit covers x 10 to 109, the late one 100 to 179 and the last 150 to 229,
    // so the late edit shares 100 to 109 with one and 150 to 179 with the other.
    auto* first = Add<TEdit>(panel, 10, 10, 100, 21); // its right end lies under the late edit
    auto* late = Add<TEdit>(panel, 100, 10, 80, 21);
    late->SetVisible(false);
    auto* over = Add<TEdit>(panel, 150, 10, 80, 21); // covers the late edit's right half
    auto* under = Add<TPanel>(form.get(), 10, 120, 300, 60);
    // An edit in a second container shows that Tab goes on past the panel after the late edit is
    // put in.
    auto* after = Add<TEdit>(under, 10, 10, 80, 21);
    Show();
    EXPECT_EQ(vclqt::WidgetOf(*late), nullptr) << "a hidden control waits";
    late->SetText("late");

    late->SetVisible(true);
    QWidget* widget = vclqt::WidgetOf(*late);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(dynamic_cast<QLineEdit*>(widget)->text().toStdString(), "late");
    QWidget* box = vclqt::WidgetOf(*panel);
    // childAt takes the panel's coordinates and gives the topmost visible child there. Both points
    // lie in an overlap: x 105 in that of the first two edits, x 160 in that of the last two.
    EXPECT_EQ(box->childAt(105, 20), widget) << "over the edit before it";
    EXPECT_EQ(box->childAt(160, 20), vclqt::WidgetOf(*over)) << "under the edit after it";
    std::vector<std::string> chain;
    QWidget* window = vclqt::WidgetOf(*form);
    const std::pair<TControl*, std::string> known[] = {
        {first, "first"}, {late, "late"}, {over, "over"}, {after, "after"}};
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        for (const auto& [control, name] : known)
            if (w == vclqt::WidgetOf(*control)) chain.push_back(name);
    // The late widget was made last of the four, so a chain in order of making would end with
    // "late".
    EXPECT_EQ(chain, (std::vector<std::string>{"first", "late", "over", "after"}));
}

} // namespace
