#pragma once
// The event loop's backend on Qt's loop (private to the widgetset).
#include "rtl/EventLoop.h"

#include <memory>

namespace vclqt {

class QtLoopBackend : public rtl::LoopBackend {
public:
    QtLoopBackend();
    ~QtLoopBackend() override;
    std::uint64_t NowMs() override;
    void Wake() override;
    void TimersChanged(std::optional<std::uint64_t> nextDueMs) override;
    void RunNested(const std::function<bool()>& done) override;
    void SleepUi(std::uint32_t ms) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace vclqt
