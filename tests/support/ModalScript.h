#pragma once
// A script for modal dialogs: each modal run takes the next step, which acts on the dialog as a
// user would, inside the running modal loop. A dialog the script does not expect fails the
// test and is cancelled.
#include "rtl/EventLoop.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace testing_support {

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

} // namespace testing_support
