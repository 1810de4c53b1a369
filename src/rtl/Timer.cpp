/*
 * Keeps at most one event-loop timer per component; Restart stops the old one before it starts
 * another.
 */
#include "rtl/Timer.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Restart();
}

TTimer::~TTimer() {
    // The callback holds this object's address, so it must not outlive the object.
    if (id_) rtl::EventLoop::Get().StopTimer(id_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(unsigned ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    Restart();
}

void TTimer::Restart() {
    auto& loop = rtl::EventLoop::Get();
    if (id_) loop.StopTimer(id_);
    id_ = 0;
    if (!enabled_ || interval_ == 0) return;
    id_ = loop.StartTimer(interval_, [this] {
        if (OnTimer) OnTimer(this);
    });
}
