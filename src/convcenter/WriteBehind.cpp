#include "convcenter/WriteBehind.h"

#include "rtl/Files.h"

#include <algorithm>

namespace convcenter {

TWriteBehind::TWriteBehind(std::function<void()> ready) : ready_(std::move(ready)) {
    thread_ = std::thread([this] { Run(); });
}

TWriteBehind::~TWriteBehind() {
    Drain();
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TWriteBehind::Write(std::string path, std::string bytes, std::uint64_t tag, bool latestOnly,
                         bool afterPrevious) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (latestOnly)
            queue_.erase(
                std::remove_if(queue_.begin(), queue_.end(), [&](const TJob& j) { return j.Path == path; }),
                queue_.end());
        queue_.push_back({std::move(path), std::move(bytes), tag, afterPrevious});
    }
    wake_.notify_one();
}

void TWriteBehind::Drain() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return queue_.empty() && !busy_; });
}

std::vector<TWriteBehind::TDone> TWriteBehind::Collect() {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<TDone> out;
    out.swap(done_);
    return out;
}

void TWriteBehind::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        TJob job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        const bool skip = job.AfterPrevious && !lastOk_;
        hold.unlock();
        const bool ok = !skip && rtl::WriteFileAtomic(job.Path, job.Bytes);
        hold.lock();
        lastOk_ = ok;
        done_.push_back({std::move(job.Path), job.Tag, ok, skip});
        busy_ = false;
        const bool idle = queue_.empty();
        hold.unlock();
        if (idle) idle_.notify_all();
        if (ready_) ready_();
        hold.lock();
    }
}

} // namespace convcenter
