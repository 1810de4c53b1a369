#pragma once
// The main window started as the program starts it, and a script for the modal dialogs that
// the page and the menus open: each modal run takes the next step, which acts on the dialog
// as a user would (inside the running modal loop).
#include "app/AppFixture.h"
#include "rtl/EventLoop.h"
#include "vcl/Application.h"

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace cryptotest {

class ModalScript {
public:
    using Step = std::function<void(TCustomForm&)>;
    ModalScript() {
        Application->OnModalBegin = [this](TCustomForm& form) {
            TCustomForm* shown = &form;
            if (steps_.empty()) {
                ADD_FAILURE() << "unexpected dialog " << form.ClassName();
                rtl::EventLoop::Get().Post([shown] { shown->SetModalResult(mrCancel); });
                return;
            }
            Step step = std::move(steps_.front());
            steps_.pop_front();
            ++runs_;
            rtl::EventLoop::Get().Post([shown, step] { step(*shown); });
        };
    }
    ~ModalScript() {
        Application->OnModalBegin = nullptr;
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialog steps left";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    /// The next modal dialog, cast to its class.
    template <class Form> ModalScript& Then(std::function<void(Form&)> step) {
        steps_.push_back([step](TCustomForm& form) {
            auto* typed = dynamic_cast<Form*>(&form);
            ASSERT_NE(typed, nullptr) << "dialog " << form.ClassName();
            step(*typed);
        });
        return *this;
    }
    int Runs() const { return runs_; }

private:
    std::deque<Step> steps_;
    int runs_ = 0;
};

class CryptoFormsTest : public apptest::AppTest {
protected:
    CryptoFormsTest() {
        Start("", true);
        // As a new configuration leaves it: a customer block of its own, change tracking on.
        std::memset(&form->CfgKunde, 0, sizeof form->CfgKunde);
        form->FramesReady = 1;
    }
    ModalScript modal;
};

} // namespace cryptotest
