#pragma once
// The platform's timer component: ticks on the UI thread, never overlapping.
#include "rtl/Classes.h"
#include "rtl/EventLoop.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    /// Disabling and enabling again restarts the interval.
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    /// A running timer starts its new interval now; 0 never fires.
    void SetInterval(unsigned ms);

    TNotifyEvent OnTimer;

private:
    void Restart();
    bool enabled_ = true;
    unsigned interval_ = 1000;
    rtl::EventLoop::TimerId id_ = 0;
};
