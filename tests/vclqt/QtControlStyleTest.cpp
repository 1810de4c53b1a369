// The controls' style keeps the frames of edits and the marks of check boxes and radio buttons
// once drawn: what it shows must be what the platform's style draws, in every state.
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

/// Pixels whose colour differs by more than rounding between two drawings of one widget.
int PixelsApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                std::abs(qBlue(p) - qBlue(q)) > 2)
                ++apart;
        }
    return apart;
}

class QtControlStyleTest : public ::testing::Test {
protected:
    QtControlStyleTest() {
        form->SetBounds(0, 0, 340, 260);
        // Two panels, so that the radio buttons of one do not clear those of the other.
        for (TPanel*& p : panels) {
            p = new TPanel(form.get());
            p->SetParent(form.get());
            p->SetBounds(p == panels[0] ? 0 : 170, 0, 170, 200);
            p->SetColor(clWhite); // palettes of their own, handed down to the controls
        }
        focusSink->SetParent(form.get());
        focusSink->SetBounds(10, 220, 60, 21);
        form->Show();
        focusSink->SetFocus(); // none of the compared controls shows the focus
    }
    /// A control, and beside it one the platform's own style draws, to do the same to.
    template <class T> std::pair<T*, T*> AddPair(int top) {
        std::pair<T*, T*> pair{new T(form.get()), new T(form.get())};
        for (T* c : {pair.first, pair.second}) {
            c->SetParent(c == pair.first ? panels[0] : panels[1]);
            c->SetBounds(10, top, 140, 21);
        }
        vclqt::WidgetOf(*pair.second)->setStyle(platformStyle.get());
        return pair;
    }
    template <class T> void ExpectDrawnAlike(const std::pair<T*, T*>& pair, const std::string& what) {
        QApplication::processEvents();
        const QImage plain =
            vclqt::WidgetOf(*pair.second)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QWidget* w = vclqt::WidgetOf(*pair.first);
        const QImage kept = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The second drawing comes from what the first kept.
        const QImage again = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(PixelsApart(kept, plain), 0) << what;
        EXPECT_EQ(PixelsApart(again, plain), 0) << what << ", drawn again";
    }
    std::unique_ptr<QStyle> platformStyle{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panels[2] = {};
    TEdit* focusSink = new TEdit(form.get());
};

TEST_F(QtControlStyleTest, EditsCheckBoxesAndRadioButtonsLookAsThePlatformDrawsThem) {
    auto edit = AddPair<TEdit>(10);
    auto check = AddPair<TCheckBox>(40);
    auto radio = AddPair<TRadioButton>(70);
    for (TEdit* e : {edit.first, edit.second})
        e->SetText("Text");
    for (TCheckBox* c : {check.first, check.second})
        c->SetCaption("Check");
    for (TRadioButton* r : {radio.first, radio.second})
        r->SetCaption("Radio");
    ExpectDrawnAlike(edit, "an edit");
    ExpectDrawnAlike(check, "an unchecked box");
    ExpectDrawnAlike(radio, "an unchecked radio button");

    // Each state is a drawing of its own, not the one kept for the state before.
    for (TCheckBox* c : {check.first, check.second})
        c->SetChecked(true);
    for (TRadioButton* r : {radio.first, radio.second})
        r->SetChecked(true);
    ExpectDrawnAlike(check, "a checked box");
    ExpectDrawnAlike(radio, "a checked radio button");
    for (TCheckBox* c : {check.first, check.second})
        c->SetEnabled(false);
    for (TEdit* e : {edit.first, edit.second})
        e->SetEnabled(false);
    ExpectDrawnAlike(check, "a disabled checked box");
    ExpectDrawnAlike(edit, "a disabled edit");
}

TEST_F(QtControlStyleTest, ComboBoxesOfOneColourShareADrawingAndOthersKeepTheirOwn) {
    auto plain = AddPair<TComboBox>(10);
    auto same = AddPair<TComboBox>(40);
    auto yellow = AddPair<TComboBox>(70);
    for (TComboBox* c : {plain.first, plain.second, same.first, same.second, yellow.first, yellow.second}) {
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->Items().Add("First");
        c->SetItemIndex(0);
    }
    for (TComboBox* c : {yellow.first, yellow.second})
        c->SetColor(clYellow);
    ExpectDrawnAlike(plain, "a combo box");
    ExpectDrawnAlike(same, "a second one of the same colours");
    ExpectDrawnAlike(yellow, "a yellow one");
    for (TComboBox* c : {same.first, same.second})
        c->SetEnabled(false);
    ExpectDrawnAlike(same, "a disabled one");
}

// Every menu bar makes its extension button; the style reads the button's icon only when it is
// first drawn or measured. A bar too narrow for its menus shows the button with the icon the
// platform's style gives, in every mode.
TEST(QtControlStyleMenuBarTest, ANarrowBarsExtensionButtonShowsThePlatformsIcon) {
    const std::unique_ptr<QStyle> platform{QStyleFactory::create(QStringLiteral("Fusion"))};
    QWidget window;
    window.resize(80, 60);
    auto* bar = new QMenuBar(&window);
    for (const char* menu : {"&File", "&Edit", "&View", "&Extras", "&Help"})
        bar->addMenu(QString::fromLatin1(menu));
    bar->setGeometry(0, 0, 80, bar->sizeHint().height());
    window.show();
    QApplication::processEvents();
    auto* button = bar->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible()) << "the bar is too narrow for its menus";
    EXPECT_FALSE(button->grab().isNull());
    const QIcon want = platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon shown = button->icon();
    EXPECT_FALSE(shown.isNull());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        EXPECT_EQ(shown.actualSize(QSize(16, 16), mode), want.actualSize(QSize(16, 16), mode)) << mode;
        const QImage a = shown.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage b = want.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(a.isNull()) << mode;
        EXPECT_TRUE(a == b) << "the icon's pixels differ in mode " << mode;
    }
}

} // namespace
