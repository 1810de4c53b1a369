// Up-down buttons: the position from code fires nothing; a press asks OnChanging, then steps
// and shows the position in the associate, then fires OnClick.
#include "vcl/UpDown.h"
#include "support/TestLoop.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

class UpDownTest : public LoopTest {
protected:
    UpDownTest() {
        edit->SetParent(form.get());
        updown->SetParent(form.get());
        updown->SetMin(0);
        updown->SetMax(10);
        updown->SetAssociate(edit);
        updown->OnClick = [this](TObject*, TUDBtnType b) {
            events.push_back(std::string(b == TUDBtnType::btNext ? "next " : "prev ") + edit->Text());
        };
        updown->OnChanging = [this](TObject*, bool& allow) {
            events.push_back("changing " + edit->Text());
            allow = allowChange;
        };
        edit->OnChange = [this](TObject*) { events.push_back("edit " + edit->Text()); };
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TEdit* edit = new TEdit(form.get());
    TUpDown* updown = new TUpDown(form.get());
    std::vector<std::string> events;
    bool allowChange = true;
};

TEST_F(UpDownTest, SetPositionFromCodeFiresNothingButTheAssociateShowsIt) {
    EXPECT_EQ(edit->Text(), "0");
    updown->SetPosition(7);
    updown->SetPosition(70);
    EXPECT_EQ(updown->Position(), 10);
    EXPECT_EQ(edit->Text(), "10");
    EXPECT_EQ(events, (std::vector<std::string>{"edit 7", "edit 10"})); // only the edit's own OnChange
}

TEST_F(UpDownTest, APressAsksOnChangingThenStepsAndFiresOnClick) {
    updown->Increment = 3;
    updown->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(updown->Position(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 0", "edit 3", "next 3"}));

    events.clear();
    allowChange = false;
    updown->UserClick(TUDBtnType::btPrev);
    EXPECT_EQ(updown->Position(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 3"}));
    allowChange = true;

    // A number the user typed into the associate is where the next press starts.
    edit->SetText("9");
    events.clear();
    updown->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(updown->Position(), 10); // stops at Max
    updown->Wrap = true;
    updown->UserClick(TUDBtnType::btNext);
    EXPECT_EQ(updown->Position(), 0);

    updown->SetEnabled(false);
    events.clear();
    updown->UserClick(TUDBtnType::btNext);
    EXPECT_TRUE(events.empty());
}

} // namespace
