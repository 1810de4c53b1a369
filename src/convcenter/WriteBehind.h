#pragma once
// Files written behind the caller: each is written whole (a temporary file beside it, flushed
// to the disk, then renamed over it) on threads of their own, so that a read-mode run dials the
// next device while the last one's table and configuration go to the disk. With more than one
// writer thread, files of different paths are flushed side by side; the writes of one path
// still go in the order they were handed over. A crash loses at most what was still queued; a
// file on disk is always a whole one, the old or the new. No timer waits for these files
// (whoever needs them on disk waits in Drain), so the threads are no party of a test's virtual
// clock: the clock need not stand still while a file is flushed.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
    /// `ready` runs on a writer's thread after each write, so that the owner can come for
    /// the results (Collect) on its own thread. `writers`: the threads that flush side by side
    /// (at least one).
    explicit TWriteBehind(std::function<void()> ready = {}, int writers = 1);
    /// Waits for every queued write.
    ~TWriteBehind();
    TWriteBehind(const TWriteBehind&) = delete;
    TWriteBehind& operator=(const TWriteBehind&) = delete;

    /// Queues `bytes` for `path`; `tag` comes back with the result. `latestOnly`: a write of
    /// the same path that has not begun is dropped (its content is older), and this one goes
    /// behind everything queued so far. `afterPrevious`: written only when the write queued
    /// just before it succeeded (a copy of the same bytes); it waits for every write before it.
    void Write(std::string path, std::string bytes, std::uint64_t tag, bool latestOnly = false,
               bool afterPrevious = false);
    /// Queues `bytes` for `path` and then, as a file of its own, under `copy` (a file and its
    /// copy of record), one job for both paths: two results with `tag`, the file's and then the
    /// copy's, which is skipped when the file failed.
    void WriteWithCopy(std::string path, std::string copy, std::string bytes, std::uint64_t tag);
    /// As Write with `latestOnly`, the bytes made by `make` on the writer's thread just before
    /// they are written (a file derived from what the caller hands over with it).
    void WriteMade(std::string path, std::function<std::string()> make, std::uint64_t tag);
    /// Returns once every write queued so far has ended.
    void Drain();
    /// The writes that ended since the last call, in the order they ended.
    std::vector<TDone> Collect();

private:
    struct TJob {
        std::uint64_t Seq = 0;
        std::string Path;
        std::string Copy;
        std::string Bytes;
        std::function<std::string()> Make;
        std::uint64_t Tag = 0;
        bool AfterPrevious = false;
    };
    void Queue(TJob job, bool latestOnly);
    void Run();
    /// The first queued job a writer may begin now, or queue_.end(); under lock_.
    std::deque<TJob>::iterator NextJob();
    bool InFlight(const std::string& path) const;

    std::function<void()> ready_;
    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<TJob> queue_;
    std::vector<const TJob*> inFlight_;
    std::uint64_t nextSeq_ = 1;
    /// Outcomes by hand-over number, for the writes that depend on the one before them.
    std::map<std::uint64_t, bool> ended_;
    bool stop_ = false;
    std::vector<TDone> done_;
    std::vector<std::thread> threads_;
};

} // namespace convcenter
