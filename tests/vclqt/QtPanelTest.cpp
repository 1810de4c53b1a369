// Panels and group boxes: children lie at their Left/Top from the container's top-left, as
// on the platform, and the caption shows.
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtPanelTest : public ::testing::Test {
protected:
    QtPanelTest() { form->SetBounds(0, 0, 400, 300); }
    template <class T> T* Add(TWinControl* parent, int left, int top, int width, int height) {
        auto* c = new T(form.get());
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }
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
    QImage before = w->grab().toImage();
    EXPECT_EQ(before.pixelColor(60, 5), QColor(Qt::yellow)) << "the panel's own colour";
    EXPECT_NE(before.pixelColor(0, 0), QColor(Qt::yellow)) << "the raised bevel's light edge";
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

} // namespace
