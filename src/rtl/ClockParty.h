#pragma once
// A thread beside the UI thread whose work a virtual clock waits for: the socket poller, a
// serial reader, the USB library's callback thread, a simulated peer. While a test's loop runs
// on virtual time, the time moves on only when every party waits with nothing in hand and none
// of the descriptors it waits on is ready, so that no timer can fire while a party still has
// work, however slow the machine. With the real clock a party's wait is a plain wait.
//
// A party counts as busy from its making until it first waits, and whenever it runs.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct pollfd;

namespace rtl {

class ClockParty {
public:
    /// `wake` is how the clock ends a wait of the party's own (Park) once its time has come; a
    /// party that waits in Wait needs none.
    explicit ClockParty(std::string name, std::function<void()> wake = {});
    ~ClockParty();
    ClockParty(const ClockParty&) = delete;
    ClockParty& operator=(const ClockParty&) = delete;

    /// poll(2) on `fds` as the party's wait: it ends when one is ready, on Rouse(), or when the
    /// loop's clock (GetTickCount64) reaches `dueMs`; with the real clock also after `realLookMs`
    /// (a look now and then; -1 none). Returns how many of `fds` are ready (0 when time or a
    /// rousing ended it), -1 on an error (errno tells).
    int Wait(pollfd* fds, std::size_t count, std::optional<std::uint64_t> dueMs = std::nullopt,
             int realLookMs = -1);

    /// For a party that waits in a way of its own (a condition variable): Park with the lock
    /// that guards its work held, right before it waits with nothing in hand; Unpark when it
    /// runs again. `dueMs` as for Wait.
    void Park(std::optional<std::uint64_t> dueMs = std::nullopt);
    void Unpark();
    /// Counts as waiting on `fds` already, before its thread first waits (a reader made before
    /// its thread starts): bytes that come meanwhile make it busy.
    void ParkOn(const pollfd* fds, std::size_t count);
    /// From any thread, with the lock that guards the party's work held: work was handed to it;
    /// it counts as busy until it waits again, and a Wait ends.
    void Rouse();

    /// Around a wait of the calling thread for the UI thread (a handover): while the UI thread
    /// sleeps, the calling thread's party (if it has one) counts as waiting, its work queued.
    static void BeginHandover();
    static void EndHandover();

    /// How long a wait of a party's own may block at most before `dueMs` comes: nothing for
    /// "until woken" (the virtual clock wakes it, or nothing is due).
    static std::optional<std::chrono::milliseconds> RealTimeout(std::optional<std::uint64_t> dueMs);

    struct State;

private:
    std::shared_ptr<State> state_;
};

/// What the loop that owns the virtual clock asks of the parties.
class ClockParties {
public:
    /// The loop's clock is virtual (true while a test's loop runs on virtual time).
    static void SetVirtual(bool on);
    static bool Virtual();

    struct Look {
        bool quiet = false;                   ///< every party waits with nothing ready
        std::optional<std::uint64_t> nextDue; ///< the earliest time a waiting party asked for
        std::string busy;                     ///< who was not quiet, for a stuck report
    };
    /// One look at every party; `ignoreHandovers` counts a party that waits on the UI thread
    /// as quiet (while the UI thread itself sleeps).
    static Look LookAt(bool ignoreHandovers = false);
    /// Ends the waits of the parties whose time has come at `nowMs`.
    static void WakeDue(std::uint64_t nowMs);
    /// Ends every wait (the clock changed its kind).
    static void WakeAll();

    /// A counter of what a waiting clock may care about: a party began to wait, work was
    /// posted to the UI thread (Changed).
    static std::uint64_t Changes();
    static void Changed();
    /// Waits until Changes() differs from `seen`, at most `bound`; true when it did.
    static bool WaitForChange(std::uint64_t seen, std::chrono::milliseconds bound);
};

} // namespace rtl
