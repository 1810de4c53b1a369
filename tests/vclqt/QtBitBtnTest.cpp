// Picture buttons and speed buttons clicked as a user would.
#include "vcl/BitBtn.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives TBitBtn and TSpeedButton through the Qt widgets behind them. Each test sets up its
// buttons on the fixture's form, calls Show, and then clicks the widget or samples pixels grabbed
// from it. Clicks are checked on the control's side (events, modal result, down state), and
// captions and check marks on the widget's, so a test fails when the two drift apart.
class QtBitBtnTest : public ::testing::Test {
protected:
    QtBitBtnTest() { form->SetBounds(0, 0, 300, 200); }
    // Handles the pending show and layout events before returning, so that a click or a grab meets
    // a widget already in place.
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(QtBitBtnTest, ClickingAnOkButtonSetsTheModalResultAndRunsOnClick) {
    auto* ok = new TBitBtn(form.get());
    ok->SetParent(form.get());
    ok->SetBounds(10, 10, 90, 28);
    // The kind alone supplies caption and modal result: neither is set here, yet the widget must
    // read OK and the click must leave mrOk on the form.
    ok->SetKind(TBitBtnKind::bkOK);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    Show();
    auto* w = dynamic_cast<QPushButton*>(vclqt::WidgetOf(*ok));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text().toStdString(), "OK");
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(QtBitBtnTest, GlyphIsDrawnBesideTheCaptionByLayout) {
    auto* button = new TBitBtn(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 120, 40);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    glyph.save(&buffer, "PNG");
    button->Glyph().LoadFromData({bytes.begin(), bytes.end()});
    button->SetMargin(4);
    Show();
    // Grabs the widget anew on every call, so a layout changed in between is seen.
    auto redAt = [&](int x, int y) {
        const QColor c = vclqt::WidgetOf(*button)->grab().toImage().pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // Margin 4 plus half of the 16-pixel glyph gives x = 12, and y = 20 is half the button's
    // height. Mirrored to the right, the same point is 120 - 4 - 8 = 108.
    EXPECT_TRUE(redAt(4 + 8, 20)) << "glyph on the left, 4 pixels in";
    button->SetLayout(TButtonLayout::blGlyphRight);
    EXPECT_FALSE(redAt(4 + 8, 20));
    EXPECT_TRUE(redAt(120 - 4 - 8, 20));
}

TEST_F(QtBitBtnTest, SpeedButtonsOfAGroupStayDownOneAtATime) {
    TSpeedButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new TSpeedButton(form.get());
        buttons[i]->SetParent(form.get());
        buttons[i]->SetBounds(10 + 30 * i, 10, 25, 25);
        buttons[i]->SetGroupIndex(1);
        buttons[i]->SetCaption(i ? "B" : "A");
    }
    buttons[0]->SetDown(true);
    int clicks = 0;
    buttons[1]->OnClick = [&](TObject*) { ++clicks; };
    Show();
    auto* a = dynamic_cast<QToolButton*>(vclqt::WidgetOf(*buttons[0]));
    auto* b = dynamic_cast<QToolButton*>(vclqt::WidgetOf(*buttons[1]));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(buttons[1]->Down());
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->isChecked()) << "the control keeps it down; Qt's toggle is undone";
}

} // namespace
