// Status bars: panels in order with their own text and width, at the bottom of the form.
#include "vcl/StatusBar.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>

namespace {

// No set-up of its own: each test builds the bar it needs, the first without owner or form, the
// second inside a form, since the alignment needs a parent to measure against.
class StatusBarTest : public testing_support::LoopTest {};

TEST_F(StatusBarTest, PanelsKeepTheirOrderTextAndWidth) {
    TStatusBar bar(nullptr);
    TStatusPanel* port = bar.Panels().Add();
    port->SetText("COM1");
    port->SetWidth(80);
    TStatusPanel* state = bar.Panels().Add();
    state->SetText("Connected");
    // Inserting at 0 shifts the others: port goes from 0 to 1 and state from 1 to 2. Deleting
    // index 0 later brings state back to 1.
    TStatusPanel* first = bar.Panels().Insert(0);
    EXPECT_EQ(bar.Panels().Count(), 3);
    EXPECT_EQ(bar.Panels()[0], first);
    EXPECT_EQ(port->Index(), 1);
    EXPECT_EQ(bar.Panels()[1]->Text(), "COM1");
    EXPECT_EQ(bar.Panels()[1]->Width(), 80);
    bar.Panels().Delete(0);
    EXPECT_EQ(state->Index(), 1);
}

TEST_F(StatusBarTest, SitsAlongTheBottomOfItsForm) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    EXPECT_EQ(bar->Align(), TAlign::alBottom);
    // No layout call stands between SetParent and these checks, so the bar must already have its
    // place.
    EXPECT_EQ(bar->Top(), 300 - bar->Height());
    EXPECT_EQ(bar->Width(), 400);
}

} // namespace
