// A modal form whose OnClose refuses: its button, Escape, the close box and Alt+F4 all leave it
// on the screen and in its run, until it agrees.
#include "Steps.h"

#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <atomic>

namespace xreal {

namespace {
// The two handlers capture this, so the object has to stay where it was built for as long as the
// form can be clicked or closed. The controls name the form as their owner and parent.
struct Refusing {
    explicit Refusing(TComponent* owner) : form(new TForm(owner)) {
        form->SetName("FormRefusing");
        form->SetCaption("Refusing");
        form->BorderStyle = TFormBorderStyle::bsDialog;
        form->Position = TPosition::poMainFormCenter;
        form->SetBounds(0, 0, 320, 160);
        edit = new TEdit(form);
        edit->SetName("EditName");
        edit->SetParent(form);
        edit->SetBounds(16, 16, 200, 21);
        button = new TButton(form);
        button->SetName("ButtonClose");
        button->SetCaption("Close");
        button->SetParent(form);
        button->SetBounds(16, 60, 100, 25);
        button->OnClick = [this](TObject*) { form->Close(); };
        form->OnClose = [this](TObject*, TCloseAction& action) {
            ++asked;
            if (!allow) action = TCloseAction::caNone;
        };
    }
    TForm* form;
    TEdit* edit;
    TButton* button;
    // Counted in the form's handler and read by the test outside u.Ask, hence atomic; ended is
    // atomic for the same reason.
    std::atomic<int> asked{0};
    bool allow = false;
    std::atomic<bool> ended{false};
};
} // namespace

class RefusingForm : public Steps {};

TEST_F(RefusingForm, StaysThroughEveryWayOfClosingUntilItAgrees) {
    StartProgram();
    Refusing r(form.get());
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // ShowModal returns only when the modal run is over, so it is queued with Later and the
        // script goes on. ended therefore turns true only after the run.
        u.Later([&r] {
            r.form->ShowModal();
            r.ended = true;
        });
        ASSERT_TRUE(WaitForModal(
            u, [&r] { return Screen->ModalForm() == r.form ? r.form : nullptr; }, "the refusing form"));
        // The X window is noted while the form is up, so that its fate can still be followed once
        // the form has closed.
        const XWindow window = u.WindowOf(*r.form);
        // It takes the keys at once.
        u.Type("abc");
        EXPECT_TRUE(u.WaitFor([&r] { return r.edit->Text() == "abc"; }, "the typed text"));

        // asked is the running total: 1 after the button, 2 after Escape, 3 after the close box.
        // Waiting for it comes first, because the checks below would also hold before the click or
        // key had arrived.
        auto refused = [&](const char* how, int asked) {
            SCOPED_TRACE(how);
            EXPECT_TRUE(
                u.WaitUntil([&] { return r.asked == asked; }, std::string("OnClose asked by ") + how));
            EXPECT_TRUE(u.Ask([&r] { return Shows(*r.form) && Screen->ModalForm() == r.form; }));
            EXPECT_TRUE(u.Viewable(window)) << how << " took the window off the screen";
            EXPECT_FALSE(r.ended);
            EXPECT_FALSE(u.Ask([this] { return Usable(*form); })) << "the main window still waits";
        };
        int asked = 0;
        u.Click(*r.button);
        refused("its button", ++asked);
        u.Key("Escape");
        refused("Escape", ++asked);
        u.CloseBox(*r.form);
        refused("the close box", ++asked);
        // Alt+F4 becomes a close request through the window manager; without one OnClose would not
        // be asked and the wait would fail.
        if (u.HasWindowManager()) {
            u.Key("F4", {"Alt_L"});
            refused("Alt+F4", ++asked);
        }
        // Now it agrees: the close box ends the run and the window goes.
        u.Ask([&r] {
            // allow is a plain bool, so it is changed through u.Ask and not from the script
            // directly.
            r.allow = true;
            return true;
        });
        u.CloseBox(*r.form);
        EXPECT_TRUE(u.WaitUntil([&] { return r.ended.load(); }, "the end of the modal run"));
        EXPECT_TRUE(u.WaitUntil([&] { return !u.Viewable(window); }, "the window gone"));
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
