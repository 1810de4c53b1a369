#pragma once
// Files written behind the caller: each is written whole (a temporary file beside it, flushed
// to the disk, then renamed over it) on a thread of its own, in the order they were handed
// over, so that a read-mode run dials the next device while the last one's table and
// configuration go to the disk. A crash loses at most what was still queued; a file on disk is
// always a whole one, the old or the new. No timer waits for these files (whoever needs them
// on disk waits in Drain), so the thread is no party of a test's virtual clock: the clock need
// not stand still while a file is flushed.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace convcenter {

class TWriteBehind {
public:
    /// How one queued write ended.
    struct TDone {
        std::string Path;
        std::uint64_t Tag = 0;
        bool Ok = false;
        /// Not tried: the write it depended on failed.
        bool Skipped = false;
    };
    /// `ready` runs on the writer's thread after each write, so that the owner can come for
    /// the results (Collect) on its own thread.
    explicit TWriteBehind(std::function<void()> ready = {});
    /// Waits for every queued write.
    ~TWriteBehind();
    TWriteBehind(const TWriteBehind&) = delete;
    TWriteBehind& operator=(const TWriteBehind&) = delete;

    /// Queues `bytes` for `path`; `tag` comes back with the result. `latestOnly`: a write of
    /// the same path that has not begun is dropped (its content is older), and this one goes
    /// behind everything queued so far. `afterPrevious`: written only when the write queued
    /// just before it succeeded (a copy of the same bytes).
    void Write(std::string path, std::string bytes, std::uint64_t tag, bool latestOnly = false,
               bool afterPrevious = false);
    /// Returns once every write queued so far has ended.
    void Drain();
    /// The writes that ended since the last call, in their order.
    std::vector<TDone> Collect();

private:
    struct TJob {
        std::string Path;
        std::string Bytes;
        std::uint64_t Tag = 0;
        bool AfterPrevious = false;
    };
    void Run();

    std::function<void()> ready_;
    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<TJob> queue_;
    bool busy_ = false;
    bool lastOk_ = true;
    bool stop_ = false;
    std::vector<TDone> done_;
    std::thread thread_;
};

} // namespace convcenter
