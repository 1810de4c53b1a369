#pragma once
// The helpdesk side of the simulated device: it answers the helpdesk requests ('2' 'Q'), the
// output switch ('2' 'P') and the help call ('2' 'O') from its state, carries out what they ask
// (outputs, blocking, areas, maintenance, fault simulation, the tests), runs the status stream
// and reports every change of its state. It has no lock or clock of its own: SimDevice calls it
// under its lock with its time, and queues what it answers.
#include "SimFrame.h"
#include "SimSettings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

/// One helpdesk command as the device took it.
struct HdRequest {
    std::uint8_t cmd = 0; ///< 'Q' helpdesk request, 'P' output switch, 'O' help call
    std::vector<std::uint8_t> payload;
    std::string what; ///< what the device made of it, e.g. "block line 5" (lines count from 1)
};

/// What the helpdesk side gives the device to send.
struct HdOutput {
    std::vector<Frame> frames; ///< in order, after the lone ACK of the request
    std::string text;          ///< terminal text, outside frames
    std::vector<std::string> log;
    bool dropLink = false;
};

class HelpdeskSide {
public:
    /// A helpdesk request, output switch or help call (cmd 'Q', 'P', 'O') arrived at `now`.
    void Request(SimSettings& s, std::uint8_t cmd, const std::vector<std::uint8_t>& payload,
                 std::uint64_t now, HdOutput& out);
    /// The program set the clock.
    void ClockSet(SimSettings& s);
    /// Timed effects due by `now`: test results, the maintenance countdown, the key change, the
    /// end of a simulation or a signal test, the demonstration changes.
    void Tick(SimSettings& s, std::uint64_t now, HdOutput& out);
    /// The next report of the status stream when the device may send one now (nothing in
    /// flight, nothing queued), any fault applied; the frames of `out` follow it.
    std::optional<std::vector<std::uint8_t>> NextReport(SimSettings& s, std::uint64_t now, HdOutput& out);
    /// When Tick or NextReport has something to do next; the stream's next report counts only
    /// when the device may send it (`canSend`: nothing in flight, nothing queued), else the frame
    /// in flight decides when there is more to do.
    std::optional<std::uint64_t> NextWake(bool canSend) const;
    /// A new link session: the stream stops, running tests are forgotten.
    void SessionStarted();
    /// The device ends the helpdesk: the stream stops.
    void StopStream() { streamOn_ = false; }
    bool StreamOn() const { return streamOn_; }
    const std::vector<HdRequest>& Requests() const { return requests_; }

private:
    enum class Tag { SystemCheck, Commissioning, KeyChange, Maintenance, Simulation, Ppp0, Ppp1, Demo };
    struct Timed {
        std::uint64_t due;
        Tag tag;
        std::function<void(SimSettings&, HdOutput&)> run;
    };
    enum Kind { kKonfigIo, kKonfigIoBer, kSystem, kGer, kIpDev, kKinds };

    void HelpdeskRequest(SimSettings& s, const std::vector<std::uint8_t>& p, std::uint64_t now, HdRequest& r,
                         HdOutput& out);
    void PasswordFunction(SimSettings& s, const std::vector<std::uint8_t>& p, std::uint64_t now, HdRequest& r,
                          HdOutput& out);
    void SystemCheck(SimSettings& s, const std::vector<std::uint8_t>& p, std::uint64_t now, HdRequest& r,
                     HdOutput& out);
    void Commissioning(SimSettings& s, const std::vector<std::uint8_t>& p, std::uint64_t now, HdRequest& r,
                       HdOutput& out);
    void Simulation(SimSettings& s, const std::vector<std::uint8_t>& p, std::uint64_t now, HdRequest& r,
                    HdOutput& out);
    void SignalTest(SimSettings& s, std::uint8_t path, std::uint64_t now, HdRequest& r);
    void Switch(SimSettings& s, const std::vector<std::uint8_t>& p, HdRequest& r, HdOutput& out);
    void History(const HelpdeskSettings& h, std::uint8_t kind, std::uint16_t count, HdOutput& out);

    void MaintenanceMinute(std::uint64_t due);
    void DemoChange(std::uint64_t due, std::uint32_t everyMs);
    void Schedule(std::uint64_t due, Tag tag, std::function<void(SimSettings&, HdOutput&)> run);
    void Cancel(Tag tag);
    bool Scheduled(Tag tag) const;
    std::vector<std::uint8_t> Build(const SimSettings& s, int kind) const;
    bool Applies(const SimSettings& s, int kind) const;
    std::optional<std::vector<std::uint8_t>> Faulted(SimSettings& s, std::vector<std::uint8_t> report,
                                                     HdOutput& out);

    std::vector<Timed> timed_; // by due time, ties in the order they were made
    std::vector<HdRequest> requests_;

    bool streamOn_ = false;
    std::uint64_t nextCycleAt_ = 0;
    std::uint64_t cycles_ = 0;
    bool pending_[kKinds] = {};
    std::optional<std::vector<std::uint8_t>> lastSent_[kKinds];
    std::size_t rawIndex_ = 0;
    int streamReports_ = 0;
    std::map<int, int> reportsByCode_; // for the faults' skip counts
    int reportsAll_ = 0;
    std::uint64_t garbleSeed_ = 0x5EED;

    bool testMode_ = false;               // the commissioning test mode runs
    int systemCheckItem_ = -1;            // the system check item whose result is pending
    std::uint8_t faultFromState_[2] = {}; // path states before a fault simulation
    std::size_t demoLine_ = 0;
};

} // namespace sim
