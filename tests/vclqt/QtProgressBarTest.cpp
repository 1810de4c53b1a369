// Progress bars on the real progress bar: the range and position follow the control, and a
// level bar's colour follows its position.
#include "vcl/Form.h"
#include "vcl/ProgressBar.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QtProgressBar, TheBarFollowsPositionAndLevelColour) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* bar = new TLevelProgressBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(10, 10, 150, 17);
    bar->SetMax(31);
    bar->SetLevels({{0, clRed}, {10, clYellow}, {20, clLime}});
    form->Show();
    QApplication::processEvents();
    auto* w = dynamic_cast<QProgressBar*>(vclqt::WidgetOf(*bar));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->maximum(), 31);
    EXPECT_FALSE(w->isTextVisible());
    EXPECT_TRUE(w->styleSheet().contains("#ff0000"));

    bar->SetPosition(25);
    EXPECT_EQ(w->value(), 25);
    EXPECT_TRUE(w->styleSheet().contains("#00ff00"));
    bar->StepIt(); // past Max: starts over
    EXPECT_EQ(w->value(), 4);
    EXPECT_TRUE(w->styleSheet().contains("#ff0000"));

    bar->SetMax(0); // an empty range shows an empty bar, not Qt's busy bar
    EXPECT_EQ(w->maximum(), 1);
    EXPECT_EQ(w->value(), 0);
}

} // namespace
