// The store-check notice window: each close tells the creator's window once, the window is
// only hidden, and a click into the text hands the focus to the close button.
#include "ui/cfgimage/FormCheckCfgBeforStore.h"

#include "../app/AppFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Messages.h"
#include "vcl/Button.h"
#include "vcl/Keys.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The creator's window: keeps what every close message carried.
struct Creator : rtl::TWndTarget {
    void Dispatch(TMessage& m) override {
        if (m.Msg != WM_DIALOG_CLOSED) return;
        wParams.push_back(m.WParam);
        texts.emplace_back(reinterpret_cast<const char*>(m.LParam));
    }
    std::vector<WPARAM> wParams;
    std::vector<std::string> texts;
};

class NoticeTest : public apptest::AppTest {
protected:
    NoticeTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    std::unique_ptr<TFormCheckCfgBeforStore> Make() {
        auto w = std::make_unique<TFormCheckCfgBeforStore>(form.get(), creator.Handle(), form->Ctx());
        w->RichEditMsg->Lines().Add("3: Störruf no destination");
        return w;
    }
    Creator creator;
};

TEST_F(NoticeTest, EveryWayOfClosingTellsTheCreatorOnceAndKeepsTheWindow) {
    auto w = Make();
    EXPECT_FALSE(w->Visible()); // the creator shows it
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"button", [&] { w->Button1->UserClick(); }},
        {"close box, system menu or Alt+F4", [&] { EXPECT_TRUE(w->UserClose()); }},
        {"Enter", [&] { w->DialogKey(VK_RETURN); }},
    };
    std::size_t expected = 0;
    for (const auto& [way, close] : ways) {
        w->Show();
        close();
        ++expected;
        EXPECT_FALSE(w->Visible()) << way;
        ASSERT_EQ(creator.wParams.size(), expected) << way;
        EXPECT_EQ(creator.wParams.back(), 0u) << way;
        EXPECT_EQ(creator.texts.back(), "") << way;
    }
    // Hidden, not gone: the creator's lines are still there for the next show.
    EXPECT_EQ(w->RichEditMsg->Lines().Count(), 1);
}

TEST_F(NoticeTest, ClickIntoTheTextMovesTheFocusToTheCloseButton) {
    auto w = Make();
    w->Show();
    w->RichEditMsg->UserClick();
    EXPECT_TRUE(w->Button1->Focused());
    EXPECT_FALSE(w->RichEditMsg->TabStop);
    EXPECT_TRUE(w->RichEditMsg->ReadOnly());
}

TEST_F(NoticeTest, CaptionFromTheLanguageFileAndStyleFromTheMainWindow) {
    form->Ctx().StyleIndex = 4;
    auto w = Make();
    EXPECT_EQ(w->Caption(), MainForm->GlobalFkt->ReadLangText("MsgDlg", "FormName"));
    EXPECT_NE(w->Caption(), "**");
    EXPECT_EQ(w->StyleIndex(), 4);
    EXPECT_EQ(w->Button1->Caption(), "Close");
    EXPECT_EQ(w->FormStyle, TFormStyle::fsStayOnTop);

    form->Ctx().BasePath = tmp / "nowhere/Prog";
    EXPECT_EQ(Make()->Caption(), "**");
}

} // namespace
