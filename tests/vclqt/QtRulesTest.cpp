// The rules the pages rely on, driven as a user through the real widgets.
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include "PopupMouse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Shown {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    template <class T> T* Add(const char* name, int top) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(form.get());
        c->SetBounds(10, top, 200, 22);
        c->SetCaption(name);
        return c;
    }
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
};

template <class W> W* WidgetFor(const TControl& c) {
    auto* w = dynamic_cast<W*>(vclqt::WidgetOf(c));
    EXPECT_NE(w, nullptr) << c.Name();
    return w;
}

TEST(QtRules, Rule1UserClickOnCheckBoxAndRadioButton) {
    Shown s;
    auto* box = s.Add<TCheckBox>("Box", 10);
    auto* r1 = s.Add<TRadioButton>("R1", 40);
    auto* r2 = s.Add<TRadioButton>("R2", 70);
    int clicks = 0, radioClicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    r1->OnClick = r2->OnClick = [&](TObject*) { ++radioClicks; };
    r1->SetChecked(true);
    s.Show();
    // Qt takes a click on the indicator or the caption, as the platform did.
    QTest::mouseClick(WidgetFor<QCheckBox>(*box), Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(WidgetFor<QRadioButton>(*r2), Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(WidgetFor<QRadioButton>(*r1)->isChecked());
    EXPECT_EQ(radioClicks, 2);
    // Disabled: the click does nothing, and the widget shows the control's state again.
    box->SetEnabled(false);
    // Qt takes a click on the indicator or the caption, as the platform did.
    QTest::mouseClick(WidgetFor<QCheckBox>(*box), Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);
    // From code, the widget follows.
    box->SetChecked(false);
    EXPECT_FALSE(WidgetFor<QCheckBox>(*box)->isChecked());
}

TEST(QtRules, Rule2TypingFiresOnChangeAndAHandlerThatRewritesItsTextSettles) {
    Shown s;
    auto* edit = s.Add<TEdit>("Edit", 10);
    std::vector<std::string> seen;
    edit->OnChange = [&](TObject*) {
        seen.push_back(edit->Text());
        edit->SetText(rtl::UpperCase(edit->Text()));
    };
    s.Show();
    auto* line = WidgetFor<QLineEdit>(*edit);
    line->setFocus();
    QTest::keyClicks(line, "ab");
    EXPECT_EQ(edit->Text(), "AB");
    EXPECT_EQ(line->text().toStdString(), "AB");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "A", "Ab", "AB"}));
}

TEST(QtRules, Rule3ChoosingInTheOpenedListFiresOnClickThenOnChange) {
    Shown s;
    auto* combo = s.Add<TComboBox>("CoBox", 10);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : {"ISDN", "GSM", "IP"})
        combo->Items().Add(item);
    std::vector<std::string> events;
    combo->OnClick = [&](TObject*) { events.push_back("click"); };
    combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
    s.Show();
    auto* box = WidgetFor<QComboBox>(*combo);
    combo->SetItemIndex(0); // from code: the widget follows, nothing fires
    EXPECT_EQ(box->currentText().toStdString(), "ISDN");
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    vclqttest::MoveIntoTheList(*view); // the opening click's release is ignored until the mouse moves
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(2, 0)).center());
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "change IP"}));
}

TEST(QtRules, Rule7KeyPressFilterAndMaxLengthAsTyped) {
    Shown s;
    auto* edit = s.Add<TEdit>("Digits", 10);
    edit->MaxLength = 4;
    edit->OnKeyPress = [](TObject*, char& key) {
        if ((key < '0' || key > '9') && key != '\b') key = 0;
    };
    s.Show();
    auto* line = WidgetFor<QLineEdit>(*edit);
    line->setFocus();
    QTest::keyClicks(line, "1a2b3c456");
    EXPECT_EQ(edit->Text(), "1234");
    EXPECT_EQ(line->text().toStdString(), "1234");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "123");
    edit->SetText("1234567"); // from code: kept whole
    EXPECT_EQ(line->text().toStdString(), "1234567");
}

TEST(QtRules, Rule8ClickingAnotherEditMovesTheFocusWithOnExitFirst) {
    Shown s;
    auto* a = s.Add<TEdit>("A", 10);
    auto* b = s.Add<TEdit>("B", 40);
    std::vector<std::string> order;
    a->OnExit = [&](TObject*) { order.push_back("exit A"); };
    b->OnEnter = [&](TObject*) { order.push_back("enter B"); };
    s.Show();
    QApplication::setActiveWindow(vclqt::WidgetOf(*s.form));
    a->SetFocus();
    QApplication::processEvents();
    order.clear();
    QTest::mouseClick(WidgetFor<QLineEdit>(*b), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.form->ActiveControl(), b);
    EXPECT_EQ(order, (std::vector<std::string>{"exit A", "enter B"}));
}

// What the window system sends when the user presses the close box.
void PressCloseBox(TCustomForm& form) {
    QCloseEvent event;
    QApplication::sendEvent(vclqt::WidgetOf(form)->windowHandle(), &event);
}

TEST(QtRules, ModalFormRunsOnQtsLoopAndTheCloseBoxGoesThroughOnClose) {
    TForm form(nullptr);
    form.SetCaption("Modal");
    int closes = 0;
    bool allow = false;
    form.OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        if (!allow) action = TCloseAction::caNone;
    };
    Application->OnModalBegin = [&](TCustomForm& f) {
        rtl::EventLoop::Get().Post([&] {
            PressCloseBox(f);
            rtl::EventLoop::Get().Post([&] {
                EXPECT_TRUE(f.Visible());
                allow = true;
                PressCloseBox(f);
            });
        });
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(vclqt::WidgetOf(form)->isVisible());
}

} // namespace
