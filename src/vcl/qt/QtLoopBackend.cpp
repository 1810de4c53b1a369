#include "vcl/qt/QtLoopBackend.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

namespace vclqt {

struct QtLoopBackend::Impl {
    QElapsedTimer clock;
    QObject dispatcher;
    QTimer timer;
    std::atomic<bool> wakePending{false};
    struct Nested {
        const std::function<bool()>* done;
        QEventLoop* loop;
    };
    std::vector<Nested> nested;

    void Pump() {
        wakePending = false;
        auto& loop = rtl::EventLoop::Get();
        loop.DispatchPosted();
        loop.FireDueTimers();
        CheckNested();
        if (loop.HasPosted()) Schedule();
    }
    void Schedule() {
        if (wakePending.exchange(true)) return;
        QMetaObject::invokeMethod(
            &dispatcher, [this] { Pump(); }, Qt::QueuedConnection);
    }
    void CheckNested() {
        for (auto& n : nested)
            if ((*n.done)()) n.loop->quit();
    }
};

QtLoopBackend::QtLoopBackend() : impl_(std::make_unique<Impl>()) {
    impl_->clock.start();
    impl_->timer.setSingleShot(true);
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { impl_->Pump(); });
    // A modal run ends as soon as its condition holds, whatever made it hold: a click that
    // set a result posts nothing and would otherwise wait for the next timer. The conditions
    // only look, so they may be asked here, before the loop sleeps.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &impl_->dispatcher,
                         [this] { impl_->CheckNested(); });
}

QtLoopBackend::~QtLoopBackend() = default;

std::uint64_t QtLoopBackend::NowMs() {
    return static_cast<std::uint64_t>(impl_->clock.elapsed());
}

void QtLoopBackend::Wake() {
    impl_->Schedule();
}

void QtLoopBackend::TimersChanged(std::optional<std::uint64_t> nextDueMs) {
    // Called on the UI thread only (timers live there).
    if (!nextDueMs) {
        impl_->timer.stop();
        return;
    }
    const std::uint64_t now = NowMs();
    const int wait = *nextDueMs > now ? static_cast<int>(*nextDueMs - now) : 0;
    impl_->timer.start(wait);
}

void QtLoopBackend::RunNested(const std::function<bool()>& done) {
    if (done()) return;
    QEventLoop loop;
    impl_->nested.push_back({&done, &loop});
    impl_->Schedule();
    loop.exec();
    impl_->nested.pop_back();
    // An outer run may have become done while this one ran.
    impl_->Schedule();
}

void QtLoopBackend::SleepUi(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace vclqt
