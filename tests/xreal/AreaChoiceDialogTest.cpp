// The area choice on the real X server: opened over the main window for a line whose arming
// function meets another one, an area chosen with the mouse and the keys and taken over, then
// left with Escape.
#include "Steps.h"

#include "ui/lines/FormBereichAuswahl.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"

#include <memory>

namespace xreal {

namespace {
TCustomForm* AreaBox() {
    return dynamic_cast<TFormBereichAuswahl*>(Screen->ModalForm());
}
} // namespace

class AreaChoiceDialog : public Steps {
protected:
    std::shared_ptr<int> Open(User& u) {
        auto result = std::make_shared<int>(-1);
        u.Later([this, result] {
            const lineareas::TShownRow rows[] = {{20, 2, 0}};
            TFormBereichAuswahl dlg(form.get(), {}, 20, "Only one arming or blocking line per area.", rows);
            dlg.ShowModal();
            *result = dlg.DialogResult;
        });
        return result;
    }
};

TEST_F(AreaChoiceDialog, AFreeAreaIsTakenOverAndEscapeCancels) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgData.Linie[40].LiFkt = 4; // area 1 is blocked elsewhere
            form->Doc().CfgData.Linie[40].Bereich = 1;
            return 0;
        });
        auto first = Open(u);
        ASSERT_TRUE(WaitForModal(u, AreaBox, "the area choice"));
        auto* box = u.Ask([] { return static_cast<TFormBereichAuswahl*>(AreaBox()); });
        EXPECT_EQ(u.Ask([box] { return box->CBoxBereich->Text(); }), "2") << "0 and 1 are held";
        Shot(u, "area-choice");
        // The list has the focus first: the arrow key moves to the next free area.
        ASSERT_TRUE(
            u.WaitFor([box] { return box->ActiveControl() == box->CBoxBereich; }, "the list focused"));
        u.Key("Down");
        ASSERT_TRUE(u.WaitFor([box] { return box->CBoxBereich->Text() == "3"; }, "area 3 chosen"));
        u.Click(*box->ButtonUebern);
        ASSERT_TRUE(u.WaitFor([first] { return *first >= 0; }, "the choice closed"));
        EXPECT_EQ(*first, 0);
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.Linie[20].Bereich}; }), 3u);
        ExpectBackAtTheMainWindow(u, nullptr);

        auto second = Open(u);
        ASSERT_TRUE(WaitForModal(u, AreaBox, "the area choice again"));
        u.Key("Escape");
        ASSERT_TRUE(u.WaitFor([second] { return *second >= 0; }, "closed by Escape"));
        EXPECT_EQ(*second, 5);
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.Linie[20].Bereich}; }), 3u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
