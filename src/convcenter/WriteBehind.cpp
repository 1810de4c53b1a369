#include "convcenter/WriteBehind.h"

#include "rtl/Files.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace convcenter {

TWriteBehind::TWriteBehind(std::function<void()> ready, int writers) : ready_(std::move(ready)) {
    for (int i = 0; i < std::max(1, writers); ++i)
        threads_.emplace_back([this] { Run(); });
}

TWriteBehind::~TWriteBehind() {
    Drain();
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void TWriteBehind::Write(std::string path, std::string bytes, std::uint64_t tag, bool latestOnly,
                         bool afterPrevious) {
    TJob job;
    job.Path = std::move(path);
    job.Bytes = std::move(bytes);
    job.Tag = tag;
    job.AfterPrevious = afterPrevious;
    Queue(std::move(job), latestOnly);
}

void TWriteBehind::WriteWithCopy(std::string path, std::string copy, std::string bytes, std::uint64_t tag) {
    TJob job;
    job.Path = std::move(path);
    job.Copy = std::move(copy);
    job.Bytes = std::move(bytes);
    job.Tag = tag;
    Queue(std::move(job), false);
}

void TWriteBehind::WriteMade(std::string path, std::function<std::string()> make, std::uint64_t tag) {
    TJob job;
    job.Path = std::move(path);
    job.Make = std::move(make);
    job.Tag = tag;
    Queue(std::move(job), true);
}

void TWriteBehind::Queue(TJob job, bool latestOnly) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (latestOnly)
            queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                        [&](const TJob& j) { return j.Path == job.Path; }),
                         queue_.end());
        job.Seq = nextSeq_++;
        queue_.push_back(std::move(job));
    }
    // One new write: one writer is enough; a writer that ends a write looks again anyway.
    wake_.notify_one();
}

void TWriteBehind::Drain() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return queue_.empty() && inFlight_.empty(); });
}

std::vector<TWriteBehind::TDone> TWriteBehind::Collect() {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<TDone> out;
    out.swap(done_);
    return out;
}

bool TWriteBehind::InFlight(const std::string& path) const {
    return std::any_of(inFlight_.begin(), inFlight_.end(),
                       [&](const TJob* j) { return j->Path == path || j->Copy == path; });
}

std::deque<TWriteBehind::TJob>::iterator TWriteBehind::NextJob() {
    // A path waits for its earlier writes, queued or under way, so that the newest bytes end
    // on disk; a copy that depends on the write before it waits for every earlier write.
    std::vector<const std::string*> earlier;
    auto queuedEarlier = [&](const std::string& path) {
        return std::any_of(earlier.begin(), earlier.end(), [&](const std::string* p) { return *p == path; });
    };
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        const bool pathBusy = InFlight(it->Path) || queuedEarlier(it->Path) ||
                              (!it->Copy.empty() && (InFlight(it->Copy) || queuedEarlier(it->Copy)));
        const bool waits = it->AfterPrevious && (it != queue_.begin() || !inFlight_.empty());
        if (!pathBusy && !waits) return it;
        earlier.push_back(&it->Path);
        if (!it->Copy.empty()) earlier.push_back(&it->Copy);
    }
    return queue_.end();
}

void TWriteBehind::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        auto next = queue_.end();
        wake_.wait(hold, [&] {
            next = NextJob();
            return next != queue_.end() || (stop_ && queue_.empty());
        });
        if (next == queue_.end()) return;
        TJob job = std::move(*next);
        queue_.erase(next);
        inFlight_.push_back(&job);
        bool skip = false;
        if (job.AfterPrevious) {
            // Every earlier write has ended: the one handed over just before is the last below.
            const auto after = ended_.lower_bound(job.Seq);
            skip = after != ended_.begin() && !std::prev(after)->second;
        }
        hold.unlock();
        if (job.Make && !skip) job.Bytes = job.Make();
        // A copy of record is a file of its own, not a second name of the file: whatever later
        // writes the file in place leaves the copy as it was.
        const bool ok = !skip && !(job.Make && job.Bytes.empty()) && rtl::WriteFileAtomic(job.Path, job.Bytes);
        const bool copied = ok && !job.Copy.empty() && rtl::WriteFileAtomic(job.Copy, job.Bytes);
        hold.lock();
        inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), &job));
        ended_[job.Seq] = ok;
        // Only the outcome just below the oldest pending write can still be asked for.
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (const TJob& q : queue_)
            oldest = std::min(oldest, q.Seq);
        for (const TJob* f : inFlight_)
            oldest = std::min(oldest, f->Seq);
        if (auto keep = ended_.lower_bound(oldest); keep != ended_.begin())
            ended_.erase(ended_.begin(), std::prev(keep));
        done_.push_back({job.Path, job.Tag, ok, skip});
        if (!job.Copy.empty()) done_.push_back({job.Copy, job.Tag, copied, !ok});
        const bool idle = queue_.empty() && inFlight_.empty();
        const bool waiting = !queue_.empty();
        hold.unlock();
        if (idle) idle_.notify_all();
        // A path this write held may be free for a waiting write now.
        if (waiting) wake_.notify_all();
        if (ready_) ready_();
        hold.lock();
    }
}

} // namespace convcenter
