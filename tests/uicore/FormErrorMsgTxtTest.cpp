// The message window: its countdown lock, the refused close and what its creator learns.
#include "ui/core/FormErrorMsgTxt.h"

#include "core/ProgramContext.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/Button.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace uicore_tests {
namespace {

// The creator's window: counts the close messages it gets.
struct Creator : rtl::TWndTarget {
    // Messages other than the close message are dropped. The LParam text is copied into a
    // std::string here, so the checks don't depend on how long the sender keeps its buffer.
    void Dispatch(TMessage& m) override {
        if (m.Msg != WM_DIALOG_CLOSED) return;
        ++closed;
        wParam = m.WParam;
        text = reinterpret_cast<const char*>(m.LParam);
    }
    int closed = 0;
    // Starts at a value the tests don't expect, as does the text below: a 0 and an empty string
    // seen later must have come with a message.
    WPARAM wParam = 99;
    std::string text = "unset";
};

class MessageWindow : public UiCoreTest {
protected:
    // The language file and style index are set before the window is made, since the tests expect
    // both in the new window. The file holds the sharp s as the single byte DF, while captions are
    // compared as UTF-8, C3 9F. The literal is split because the "e" after it would otherwise be
    // read as another hex digit.
    MessageWindow() {
        WriteFile(LanguageFile(), "[MsgDlg]\r\nFormName=Hinweis\r\nButton=Schlie\xDF"
                                  "en\r\n");
        form->Ctx().StyleIndex = 3;
        w = std::make_unique<TFormErrorMsgTxt>(nullptr, creator.Handle(), form->Ctx());
        w->RichEditMsg->Lines().Add("Bitte lesen");
        // As the helpdesk view does: its flag clears as the window closes, before the message.
        w->OnClosed = [this] {
            // Keeps the message count at the time of the callback: 0 means it ran before the
            // message, 1 after it, and -1 that it never ran.
            flagAtMessage = creator.closed;
            ++closedRuns;
        };
    }
    // Declared before the window, so destroyed after it: the window holds this handle, and its
    // callback writes to the counters below.
    Creator creator;
    int closedRuns = 0;
    int flagAtMessage = -1;
    std::unique_ptr<TFormErrorMsgTxt> w;
};

TEST_F(MessageWindow, LockedCloseCountsDownThenSendsOnce) {
    EXPECT_EQ(WM_DIALOG_CLOSED, 1432u);
    EXPECT_EQ(w->Caption(), "Hinweis");
    EXPECT_EQ(w->AdvFormStyler1->Style(), 3); // styled as the program's windows are
    EXPECT_EQ(w->Button1->Caption(), "Schlie\xC3\x9F"
                                     "en");
    // The lock takes both steps: the disabled button refuses the close, and the running timer
    // enables it again.
    w->Button1->SetEnabled(false);
    w->TimerSperre->SetEnabled(true);
    w->SetVisible(true);

    EXPECT_FALSE(w->UserClose()); // Alt+F4 and the close box alike
    w->RichEditMsgClick(w->RichEditMsg);
    EXPECT_FALSE(w->Button1->Focused());

    const std::string plain = "Schlie\xC3\x9F"
                              "en";
    // Five ticks show 5 down to 1 with the button still locked; only the sixth, after the loop,
    // restores the plain caption and unlocks it.
    for (int n = 5; n >= 1; --n) {
        loop.Advance(1000);
        EXPECT_EQ(w->Button1->Caption(), plain + " (" + std::to_string(n) + ")");
        EXPECT_FALSE(w->Button1->Enabled());
        EXPECT_FALSE(w->UserClose());
    }
    EXPECT_EQ(creator.closed, 0);
    EXPECT_EQ(closedRuns, 0);

    loop.Advance(1000);
    EXPECT_EQ(w->Button1->Caption(), plain);
    EXPECT_TRUE(w->Button1->Enabled());
    EXPECT_FALSE(w->TimerSperre->Enabled());

    w->Button1->UserClick();
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(creator.closed, 1);
    EXPECT_EQ(creator.wParam, 0u);
    EXPECT_EQ(creator.text, "");
    EXPECT_EQ(closedRuns, 1);
    EXPECT_EQ(flagAtMessage, 0);
}

TEST_F(MessageWindow, UnlockedClosesAtOnce) {
    w->SetVisible(true);
    loop.Advance(3000); // the timer was never started: the caption never counts
    EXPECT_EQ(w->Button1->Caption(), "Schlie\xC3\x9F"
                                     "en");
    // With the button enabled, a click into the text moves the focus to it; in the locked test the
    // same click does not.
    w->RichEditMsgClick(w->RichEditMsg);
    EXPECT_TRUE(w->Button1->Focused());
    EXPECT_TRUE(w->UserClose());
    EXPECT_EQ(creator.closed, 1);
    EXPECT_EQ(closedRuns, 1);
}

TEST_F(MessageWindow, ModalLockedRefusesUntilCountdownEnds) {
    // As the path page uses it: locked, shown modally, deleted afterwards.
    w->Button1->SetEnabled(false);
    w->TimerSperre->SetEnabled(true);
    bool refused = false;
    // ShowModal returns only once the window is closed, so the timers must be set up beforehand to
    // act inside it. Each switches itself off and so fires once.
    TTimer early(nullptr), check(nullptr), late(nullptr);
    early.SetInterval(2500);
    early.OnTimer = [&](TObject*) {
        early.SetEnabled(false);
        w->UserClose(); // Alt+F4 during the countdown
    };
    check.SetInterval(3000);
    check.OnTimer = [&](TObject*) {
        check.SetEnabled(false);
        refused = w->Visible() && w->Modal() && creator.closed == 0;
    };
    // The sixth tick unlocks at 6000 ms, so a click at 6500 finds the button enabled and ends the
    // modal run.
    late.SetInterval(6500);
    late.OnTimer = [&](TObject*) {
        late.SetEnabled(false);
        w->Button1->UserClick();
    };
    w->ShowModal();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(creator.closed, 1);
    EXPECT_EQ(creator.wParam, 0u);
}

TEST_F(MessageWindow, MissingTextsShowStars) {
    // A context without loaded texts: caption and button fall back to two stars.
    TProgramContext none;
    TFormErrorMsgTxt bare(nullptr, creator.Handle(), none);
    EXPECT_EQ(bare.Caption(), "**");
    EXPECT_EQ(bare.Button1->Caption(), "**");
}

} // namespace
} // namespace uicore_tests
