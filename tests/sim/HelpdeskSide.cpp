/*
 * Plays the device's side of a helpdesk connection: it answers requests, streams status reports
 * and lets some effects happen later. Request dispatches a command, changes the HelpdeskState
 * inside the SimSettings and puts frames, text and log lines into HdOutput. Delayed effects wait
 * in timed_ until Tick runs them, while NextReport hands out at most one stream report a call, on
 * its cycle or because the state now yields other bytes. Time comes in as `now`, and NextWake
 * tells when the next effect or cycle is due. Some queued actions capture `this`, so the object
 * must stay at its address while they wait.
 */
#include "HelpdeskSide.h"

#include "ByteCursor.h"
#include "DeviceCommands.h"
#include "HelpdeskCodes.h"
#include "HelpdeskReports.h"
#include "Scramble.h"

#include <algorithm>
#include <span>

namespace sim {

namespace {

using Bytes = std::vector<std::uint8_t>;

/// The presence, area and second-interface reports ride along every this many cycles.
constexpr std::uint64_t kKonfigEveryCycles = 10;
constexpr std::uint64_t kMinuteMs = 60000;
/// The most a report may grow to and still fit one frame.
constexpr std::size_t kMaxReport = 250;

// Gives 5.35 as 535, the form the report builders compare against. The minor number must stay
// below 100, or it would run into the major one.
int Version(const SimSettings& s) {
    return s.identity.fwMajor * 100 + s.identity.fwMinor;
}

// Wraps a report in a data frame; the payload is moved, so the caller's buffer is used up.
Frame Report(Bytes payload) {
    Frame f;
    f.type = kTypeData;
    f.cmd = BMLD_HELPDESK;
    f.payload = std::move(payload);
    return f;
}

// Builds the control frame for the plain answers (ACK, NAK, NAK_PWD); its payload is left as the
// Frame default.
Frame Status(std::uint8_t cmd) {
    Frame f;
    f.type = kTypeCtrl;
    f.cmd = cmd;
    return f;
}

std::string Dotted(std::span<const std::uint8_t> a) {
    std::string s;
    for (std::size_t i = 0; i < a.size(); ++i)
        s += (i ? "." : "") + std::to_string(a[i]);
    return s;
}

/// The zero-terminated text of at most `max` characters from `at`.
std::string TextAt(const Bytes& p, std::size_t at, std::size_t max) {
    std::string t;
    // The payload's end also ends the text, so a field that is cut short or lacks its terminator
    // still reads within bounds. A start behind the end gives an empty string.
    for (std::size_t i = at; i < p.size() && i < at + max && p[i] != 0; ++i)
        t += static_cast<char>(p[i]);
    return t;
}

// A byte behind the end reads as 0. Requests can thus be parsed without a length check, but a
// missing argument looks the same as a zero one.
std::uint8_t ByteAt(const Bytes& p, std::size_t i) {
    return i < p.size() ? p[i] : 0;
}

// A path type other than kPathUmts counts as GSM. The result refers into `st`, so writing to it
// changes the device state.
HdRadio& RadioOfPath(HelpdeskState& st, std::uint8_t type) {
    return type == kPathUmts ? st.umts : st.gsm;
}

} // namespace

// ---- timed effects ----

void HelpdeskSide::Schedule(std::uint64_t due, Tag tag, std::function<void(SimSettings&, HdOutput&)> run) {
    // Keeps timed_ sorted by due time, which Tick and NextWake rely on when they look only at the
    // front. upper_bound places a new entry behind those with the same due time, so equal ones run
    // in the order they were scheduled.
    auto pos = std::upper_bound(timed_.begin(), timed_.end(), due,
                                [](std::uint64_t d, const Timed& t) { return d < t.due; });
    timed_.insert(pos, Timed{due, tag, std::move(run)});
}

void HelpdeskSide::Cancel(Tag tag) {
    // Removes all entries of the tag, as one tag can have several waiting (two simulated modules,
    // for example).
    std::erase_if(timed_, [tag](const Timed& t) { return t.tag == tag; });
}

bool HelpdeskSide::Scheduled(Tag tag) const {
    return std::any_of(timed_.begin(), timed_.end(), [tag](const Timed& t) { return t.tag == tag; });
}

void HelpdeskSide::MaintenanceMinute(std::uint64_t due) {
    // Each minute is planned from the one before, so that a long step of the clock counts them all.
    Schedule(due, Tag::Maintenance, [this, due](SimSettings& t, HdOutput& o) {
        HdSystem& y = t.helpdesk.state.system;
        // Maintenance may have been switched off since this minute was planned. Returning without
        // planning the next one ends the chain.
        if (!y.maintenance || y.maintenanceMinutes == 0) return;
        // Counts down first, then tests: 2 minutes left become 1 after the first minute, and the
        // second one reaches 0 and switches maintenance off.
        if (--y.maintenanceMinutes == 0) {
            y.maintenance = false;
            o.log.push_back("helpdesk: maintenance ended");
            return;
        }
        MaintenanceMinute(due + kMinuteMs);
    });
}

void HelpdeskSide::DemoChange(std::uint64_t due, std::uint32_t everyMs) {
    Schedule(due, Tag::Demo, [this, due, everyMs](SimSettings& t, HdOutput& o) {
        auto& lines = t.helpdesk.state.lines;
        // Looks for the next existing line from demoLine_ on, going round the list once at most.
        // Without any existing line nothing changes, but the timer goes on.
        for (std::size_t n = 0; n < kHdLines; ++n) {
            const std::size_t i = (demoLine_ + n) % kHdLines;
            HdLine& l = lines[i];
            if (!l.exists) continue;
            l.rest = !l.rest;
            o.log.push_back("helpdesk: demonstration: line " + std::to_string(i + 1) +
                            (l.rest ? " at rest" : " triggered"));
            // A triggered line returns to rest next time; then the next line has its turn.
            demoLine_ = l.rest ? (i + 1) % kHdLines : i;
            break;
        }
        // The chain continues only while the interval is unchanged. After a change it ends here,
        // and a later Tick starts a new one with the new interval, or none if that is 0.
        if (t.helpdesk.demoChangeMs == everyMs) DemoChange(due + everyMs, everyMs);
    });
}

void HelpdeskSide::Tick(SimSettings& s, std::uint64_t now, HdOutput& out) {
    const HdSystem& y = s.helpdesk.state.system;
    // Maintenance counts down whenever it is on with minutes left, however it was switched on.
    if (y.maintenance && y.maintenanceMinutes > 0 && !Scheduled(Tag::Maintenance))
        MaintenanceMinute(now + kMinuteMs);
    if (s.helpdesk.demoChangeMs > 0 && !Scheduled(Tag::Demo))
        DemoChange(now + s.helpdesk.demoChangeMs, s.helpdesk.demoChangeMs);
    // The entry is taken out before it runs, because its action may schedule again and so change
    // timed_. The front is read anew each round, so follow-ups that are already due run in the
    // same call: a clock step of 180000 ms after planning counts three maintenance minutes.
    while (!timed_.empty() && timed_.front().due <= now) {
        Timed t = std::move(timed_.front());
        timed_.erase(timed_.begin());
        t.run(s, out);
    }
}

std::optional<std::uint64_t> HelpdeskSide::NextWake(bool canSend) const {
    std::optional<std::uint64_t> wake;
    if (!timed_.empty()) wake = timed_.front().due;
    // Stream cycles count only while the caller can send, but timed effects wake it regardless.
    // The earlier of the two wins, and no value means there is nothing to wait for.
    if (streamOn_ && canSend) wake = wake ? std::min(*wake, nextCycleAt_) : nextCycleAt_;
    return wake;
}

// Ends what belongs to a single connection: the stream, the test mode and the outstanding test
// results, which would otherwise arrive in the new session. Maintenance, key change, signal test
// and line simulation keep their timers, since they act on the device state.
void HelpdeskSide::SessionStarted() {
    streamOn_ = false;
    testMode_ = false;
    systemCheckItem_ = -1;
    Cancel(Tag::SystemCheck);
    Cancel(Tag::Commissioning);
}

// ---- the status stream ----

bool HelpdeskSide::Applies(const SimSettings& s, int kind) const {
    // The second interface's report needs both the interface and firmware 5.04 or newer; the other
    // kinds apply to any device.
    return kind != kIpDev || (s.helpdesk.state.eth2.present && Version(s) >= 504);
}

// Only reads the settings, so NextReport can build a report just to compare it with the one last
// sent. The default case stands for kIpDev.
Bytes HelpdeskSide::Build(const SimSettings& s, int kind) const {
    const HelpdeskState& st = s.helpdesk.state;
    const int v = Version(s);
    switch (kind) {
    case kKonfigIo:
        return KonfigIoReport(st, v);
    case kKonfigIoBer:
        return KonfigIoBerReport(st, v);
    case kSystem:
        return StatusSystemReport(st, v);
    case kGer:
        return StatusGerReport(st, v);
    default:
        return StatusIpDevReport(st);
    }
}

std::optional<Bytes> HelpdeskSide::Faulted(SimSettings& s, Bytes report, HdOutput& out) {
    const int code = report.empty() ? -1 : report[0];
    // The counters advance for every report that comes through, hit or not, since `skip` counts
    // reports and not faults.
    const int seenOfCode = reportsByCode_[code]++;
    const int seenAll = reportsAll_++;
    for (HdReportFault& f : s.helpdesk.reportFaults) {
        // times 0 is used up, and a negative value is not counted down and so lasts. With sub set,
        // skip counts reports of that code, otherwise all reports. For sub = a code, skip 2 and
        // times 1, the first two of that code pass, the third is hit and the fourth passes again.
        if (f.times == 0 || (f.sub >= 0 && f.sub != code) || (f.sub >= 0 ? seenOfCode : seenAll) < f.skip)
            continue;
        if (f.times > 0) --f.times;
        switch (f.kind) {
        case HdReportFault::Kind::Cut:
            // The minimum keeps a cut from lengthening a report that is already shorter than
            // `keep`.
            report.resize(std::min(report.size(), f.keep));
            out.log.push_back("fault: report " + std::to_string(code) + " cut to " +
                              std::to_string(report.size()));
            break;
        case HdReportFault::Kind::Extend:
            // Does not shorten, and stops at kMaxReport: a 239-byte report with keep 300 grows to
            // 250 by eleven bytes of 0xA5.
            report.resize(std::max(report.size(), std::min(f.keep, kMaxReport)), 0xA5);
            out.log.push_back("fault: report " + std::to_string(code) + " grown to " +
                              std::to_string(report.size()));
            break;
        case HdReportFault::Kind::Garble:
            // Starts at 1 so that the report code survives and the receiver still knows which
            // report it has. The generator's state carries over between reports, so the same seed
            // and order of reports repeat the same bytes.
            for (std::size_t i = 1; i < report.size(); ++i) {
                garbleSeed_ = garbleSeed_ * 6364136223846793005ull + 1442695040888963407ull;
                report[i] = static_cast<std::uint8_t>(garbleSeed_ >> 56);
            }
            out.log.push_back("fault: report " + std::to_string(code) + " garbled");
            break;
        case HdReportFault::Kind::Drop:
            out.log.push_back("fault: report " + std::to_string(code) + " dropped");
            return std::nullopt;
        }
        // One fault a report: the first entry that matches is applied and the later ones keep
        // their `times`.
        break;
    }
    return report;
}

std::optional<Bytes> HelpdeskSide::NextReport(SimSettings& s, std::uint64_t now, HdOutput& out) {
    HelpdeskSettings& h = s.helpdesk;
    if (!streamOn_) return std::nullopt;
    const bool cycle = now >= nextCycleAt_;
    if (cycle) {
        // Planned from `now`, so cycles missed during a long gap are not made up. The minimum of 1
        // keeps an interval of 0 from making a cycle due again at the same instant.
        nextCycleAt_ = now + std::max<std::uint32_t>(h.statusIntervalMs, 1);
        pending_[kSystem] = pending_[kGer] = true;
        // cycles_ is zeroed when the stream starts, so these reports come again with the tenth
        // cycle after that.
        if (++cycles_ % kKonfigEveryCycles == 0)
            pending_[kKonfigIo] = pending_[kKonfigIoBer] = pending_[kIpDev] = true;
    }
    // Tested before a report is built, so with 3 exactly three reports count before the link
    // drops. Setting the value to -1 makes it happen once. Starting a stream does not reset
    // streamReports_.
    if (h.dropLinkAfterReports >= 0 && streamReports_ >= h.dropLinkAfterReports) {
        h.dropLinkAfterReports = -1;
        streamOn_ = false;
        out.log.push_back("fault: the link drops");
        out.dropLink = true;
        return std::nullopt;
    }
    Bytes report;
    if (!h.statusReports.empty()) {
        // Prepared reports replace the ones built from the state and go out on the cycle only,
        // round and round: with three of them the fourth cycle sends the first again.
        if (!cycle) return std::nullopt;
        report = h.statusReports[rawIndex_++ % h.statusReports.size()];
    } else {
        // A report whose bytes would differ from the ones last sent shows a change: it goes now.
        int kind = -1;
        // Runs through all kinds even after one is chosen, because the changes of the others must
        // be marked too. The lowest pending kind goes out now; the rest stay pending for the next
        // calls.
        for (int k = 0; k < kKinds; ++k) {
            if (!Applies(s, k)) {
                pending_[k] = false;
                continue;
            }
            if (lastSent_[k] && Build(s, k) != *lastSent_[k]) pending_[k] = true;
            if (pending_[k] && kind < 0) kind = k;
        }
        if (kind < 0) return std::nullopt;
        pending_[kind] = false;
        report = Build(s, kind);
        // Remembers the report as built, before Faulted alters it. A cut or dropped report is thus
        // not taken for a change and comes again only when it falls due or the state changes.
        lastSent_[kind] = report;
    }
    ++streamReports_;
    // The end frame goes into out.frames while the last report is the return value. The report was
    // counted before the fault step, so a dropped one counts too, and on a fresh count both 0 and
    // 1 end the stream after its first report.
    if (h.endAfterReports >= 0 && streamReports_ >= h.endAfterReports) {
        streamOn_ = false;
        out.log.push_back("--> BMLD_HELPDESK_END");
        Frame end;
        end.type = kTypeData;
        end.cmd = BMLD_HELPDESK_END;
        out.frames.push_back(std::move(end));
    }
    return Faulted(s, std::move(report), out);
}

// ---- requests ----

void HelpdeskSide::Request(SimSettings& s, std::uint8_t cmd, const Bytes& payload, std::uint64_t now,
                           HdOutput& out) {
    // The record is filled in by the branch that handles the command. It is logged and kept in
    // requests_ even if the request was refused or unknown.
    HdRequest r;
    r.cmd = cmd;
    r.payload = payload;
    switch (cmd) {
    case HDREQ:
        HelpdeskRequest(s, payload, now, r, out);
        break;
    case BKMD_SCHALT_REQ:
        Switch(s, payload, r, out);
        break;
    case BKMD_HELPCALL:
        r.what = "help call " + std::to_string(ByteAt(payload, 0)) + " " +
                 std::to_string(ByteAt(payload, 1)) + " " + TextAt(payload, 2, 25);
        out.frames.push_back(Status(BSTAT_ACK));
        break;
    default:
        r.what = "unknown request";
        out.frames.push_back(Status(BSTAT_NAK));
        break;
    }
    out.log.push_back("helpdesk: " + r.what);
    requests_.push_back(std::move(r));
}

void HelpdeskSide::ClockSet(SimSettings& s) {
    // While a stream runs, a flag that was off before makes the system report differ from the last
    // one sent, so it goes out without waiting for the cycle.
    s.helpdesk.state.system.clockValid = true;
}

void HelpdeskSide::HelpdeskRequest(SimSettings& s, const Bytes& p, std::uint64_t now, HdRequest& r,
                                   HdOutput& out) {
    HelpdeskSettings& h = s.helpdesk;
    HelpdeskState& st = h.state;
    // Code and first two arguments; absent ones read as 0. Requests that only set r.what below are
    // recorded without an answer frame.
    const std::uint8_t code = ByteAt(p, 0), a = ByteAt(p, 1), b = ByteAt(p, 2);
    switch (code) {
    case HDREQ_CHECK_RECHT:
        r.what = "rights check";
        return;
    case HDREQ_HISTORY: {
        // Low byte first: bytes 0x2C 0x01 mean 300 lines.
        const auto count = static_cast<std::uint16_t>(ByteAt(p, 3) | ByteAt(p, 4) << 8);
        r.what = "history " + std::to_string(a) + " count " + std::to_string(count);
        History(h, a, count, out);
        return;
    }
    case HDREQ_PWD_FCT:
        PasswordFunction(s, p, now, r, out);
        return;
    case HDREQ_SYSTEM_INFO:
        r.what = h.accessGranted ? "system information" : "system information (access refused)";
        // Goes through Faulted like the stream's reports, so it advances the same counters and can
        // be altered or dropped. The destination report further down does not.
        if (std::optional<Bytes> report = Faulted(s, SystemInfoReport(st, h.accessGranted), out))
            out.frames.push_back(Report(std::move(*report)));
        return;
    case HDREQ_STATUS_INFO:
        r.what = std::string("status stream ") + (a ? "on" : "off") + (b ? " with alert trace" : "");
        streamOn_ = a != 0;
        if (streamOn_) {
            // A new stream begins with every report, presence and areas first.
            nextCycleAt_ = now + std::max<std::uint32_t>(h.statusIntervalMs, 1);
            cycles_ = 0;
            rawIndex_ = 0;
            for (int k = 0; k < kKinds; ++k) {
                pending_[k] = true;
                // Without this the comparison in NextReport would still refer to a report of an
                // earlier stream.
                lastSent_[k].reset();
            }
            // Prepared reports ignore the pending flags and need a cycle, so the first one is made
            // due at once.
            if (!h.statusReports.empty()) nextCycleAt_ = now;
        }
        return;
    case HDREQ_SIMULATION:
        Simulation(s, p, now, r, out);
        return;
    case HDREQ_CONSOLE:
        r.what = "queues";
        out.text += h.consoleText;
        return;
    case HDREQ_ZIELE:
        r.what = "destination " + std::to_string(a);
        out.frames.push_back(Report(KonfigZieleReport(st, a)));
        return;
    case HDREQ_DEBUG:
        r.what =
            "debug module " + std::to_string(b) + " mask " + std::to_string(ByteAt(p, 3) | ByteAt(p, 4) << 8);
        return;
    case HDREQ_PPP_DISC:
        SignalTest(s, a, now, r);
        return;
    case HDREQ_VPN:
        r.what = std::string("vpn ") + (a ? "on" : "off") + " tunnel " + std::to_string(b);
        // vpnBits has one bit per tunnel, and a number above 7 is only recorded. Switching tunnel
        // 2 on turns 0x01 into 0x05.
        if (b < 8)
            st.system.vpnBits =
                static_cast<std::uint8_t>(a ? st.system.vpnBits | 1u << b : st.system.vpnBits & ~(1u << b));
        return;
    default:
        r.what = "helpdesk request " + std::to_string(code);
        return;
    }
}

void HelpdeskSide::History(const HelpdeskSettings& h, std::uint8_t kind, std::uint16_t count, HdOutput& out) {
    const auto it = h.histories.find(kind);
    // A kind without lines of its own gets the general text instead, and `count` has no effect on
    // it.
    if (it == h.histories.end() || it->second.empty()) {
        out.text += h.historyText;
        return;
    }
    const std::vector<std::string>& lines = it->second;
    // A count of 0 or one as large as the list gives all lines; otherwise the last ones are sent,
    // oldest first. Ten lines and a count of 3 start at index 7.
    const std::size_t from = count == 0 || count >= lines.size() ? 0 : lines.size() - count;
    for (std::size_t i = from; i < lines.size(); ++i)
        out.text += lines[i] + "\r\n";
}

void HelpdeskSide::Switch(SimSettings& s, const Bytes& p, HdRequest& r, HdOutput& out) {
    const std::uint8_t port = ByteAt(p, 0);
    const bool on = ByteAt(p, 1) != 0;
    r.what = "switch port " + std::to_string(port + 1) + (on ? " on" : " off");
    // The range test stands before the array accesses it guards. The request carries a 0-based
    // port, while the log text counts from 1.
    if (p.size() < 2 || port >= kHdPorts || !s.helpdesk.state.ports[port].exists ||
        !s.helpdesk.state.ports[port].switchable) {
        r.what += " (refused)";
        out.frames.push_back(Status(BSTAT_NAK));
        return;
    }
    // No answer frame on success; a running stream shows the change in its next StatusGer report.
    s.helpdesk.state.ports[port].active = on;
}

void HelpdeskSide::Simulation(SimSettings& s, const Bytes& p, std::uint64_t now, HdRequest& r,
                              HdOutput& out) {
    HelpdeskState& st = s.helpdesk.state;
    const std::uint8_t kind = ByteAt(p, 1);
    const bool on = ByteAt(p, 2) != 0;
    const auto number = static_cast<std::uint16_t>(ByteAt(p, 3) | ByteAt(p, 4) << 8);
    // Acknowledged before the kind and number are looked at, so an unknown kind or a number out of
    // range gets an ACK as well.
    out.frames.push_back(Status(BSTAT_ACK));
    if (kind == SIM_PATH_FAULT) {
        r.what = "fault simulation path " + std::to_string(number + 1) + (on ? " on" : " off");
        if (number >= 2) return;
        HdPath& w = st.paths[number];
        // The old state is saved only on the change from off to on. A repeated "on" would
        // otherwise save the simulated 2, and "off" could not restore the real state: from 1, on
        // gives 2 and off gives 1 again.
        if (on && !w.faultSimulated) {
            faultFromState_[number] = w.state;
            w.faultSimulated = true;
            w.state = 2;
        } else if (!on && w.faultSimulated) {
            w.faultSimulated = false;
            w.state = faultFromState_[number];
        }
        return;
    }
    if (kind == SIM_LINES) {
        r.what = "line simulation module " + std::to_string(number);
        if (number >= kHdModules) return;
        // Locks the module's lines until lineSimulationMs has passed. The on/off byte plays no
        // part here, and each module has a timer of its own, so several can be locked at once.
        const auto bit = static_cast<std::uint16_t>(1u << number);
        st.system.simLockBits = static_cast<std::uint16_t>(st.system.simLockBits | bit);
        Schedule(now + s.helpdesk.lineSimulationMs, Tag::Simulation, [bit](SimSettings& t, HdOutput&) {
            HdSystem& y = t.helpdesk.state.system;
            y.simLockBits = static_cast<std::uint16_t>(y.simLockBits & ~bit);
        });
        return;
    }
    r.what = "simulation " + std::to_string(kind);
}

void HelpdeskSide::SignalTest(SimSettings& s, std::uint8_t path, std::uint64_t now, HdRequest& r) {
    r.what = "signal test path " + std::to_string(path + 1);
    if (path >= 2) return;
    HelpdeskState& st = s.helpdesk.state;
    HdPath& w = st.paths[path];
    const Tag tag = path == 0 ? Tag::Ppp0 : Tag::Ppp1;
    // A path that is down has nothing to disconnect. A second request during the test is ignored,
    // as it would save the disconnected state as the one to restore.
    if (!w.up || Scheduled(tag)) return;
    // The data connection goes down, so the modem can measure the signal; then it comes back.
    const HdPath before = w;
    HdRadio& radio = RadioOfPath(st, w.type);
    const bool query = radio.signalQuery;
    w.up = false;
    w.state = 1;
    w.pppAddress = w.pppDns1 = w.pppDns2 = Ipv4{};
    radio.signalQuery = false;
    // Captures copies and the path's index, not references, and finds the path again in the
    // settings passed to it when it runs.
    Schedule(now + s.helpdesk.pppReconnectMs, tag, [path, before, query](SimSettings& t, HdOutput&) {
        HelpdeskState& u = t.helpdesk.state;
        HdPath& p = u.paths[path];
        p.up = before.up;
        // If a fault is simulated on the path by then, its state is left alone and only the rest
        // of the connection returns.
        p.state = p.faultSimulated ? p.state : before.state;
        p.pppAddress = before.pppAddress;
        p.pppDns1 = before.pppDns1;
        p.pppDns2 = before.pppDns2;
        RadioOfPath(u, p.type).signalQuery = query;
    });
}

// ---- password functions ----

void HelpdeskSide::PasswordFunction(SimSettings& s, const Bytes& p, std::uint64_t now, HdRequest& r,
                                    HdOutput& out) {
    HelpdeskSettings& h = s.helpdesk;
    HelpdeskState& st = h.state;
    const std::uint8_t fn = ByteAt(p, 1), number = ByteAt(p, 2);
    r.what = "password function " + std::to_string(fn) + " " + std::to_string(number);
    // The fixed part, including the password field, must be complete. Arguments behind it may be
    // missing and then read as 0.
    if (p.size() < kPwdFctArgsAt) {
        r.what += " (too short)";
        out.frames.push_back(Status(BSTAT_NAK));
        return;
    }
    // Compared in the form ScramblePassword returns, so s.password and testPassword must be held
    // in that form. A testPassword that is set replaces s.password rather than adding to it.
    const std::string given = ScramblePassword(TextAt(p, kPwdFctPasswordAt, kPwdFctPasswordMax));
    const std::string& expected = h.testPassword.empty() ? s.password : h.testPassword;
    // Ending or prolonging a maintenance only undoes or stretches what a password started, so
    // the device takes both without one (the helpdesk sends them with an empty password).
    const bool needsNoPassword = fn == PWD_MAINTENANCE && number != 1;
    if (!needsNoPassword && !(given == expected || (given.empty() && h.acceptEmptyTestPassword))) {
        r.what += " (password refused)";
        out.frames.push_back(Status(BSTAT_NAK_PWD));
        return;
    }
    switch (fn) {
    case PWD_RESET_PASSWORD:
        r.what = "reset the password";
        return;
    case PWD_DELETE_QUEUES:
        r.what = "delete the queues";
        // These are the flags that byte 1 of the system status report shows.
        st.system.queueNsl = st.system.queueSms = st.system.queueVoice = st.system.queueEMail = false;
        st.system.queueSending = false;
        return;
    case PWD_MAINTENANCE: {
        HdSystem& y = st.system;
        if (number == 1) {
            r.what = "maintenance on";
            // Repeating the request while maintenance is on neither refills the minutes nor
            // restarts the countdown.
            if (!y.maintenance) {
                y.maintenance = true;
                y.maintenanceMinutes = h.maintenanceMinutes;
                // A minute left over from an earlier maintenance would end the first one early.
                // With it gone, the next Tick plans a full minute.
                Cancel(Tag::Maintenance);
            }
        } else if (number == 2) {
            r.what = "maintenance extended";
            // Extends only a running maintenance: 20 minutes left and an extension of 30 give 50.
            // The current minute goes on, as its timer is not touched.
            if (y.maintenance)
                y.maintenanceMinutes =
                    static_cast<std::uint16_t>(y.maintenanceMinutes + h.maintenanceExtensionMinutes);
        } else {
            r.what = "maintenance off";
            y.maintenance = false;
            y.maintenanceMinutes = 0;
            Cancel(Tag::Maintenance);
        }
        return;
    }
    case PWD_DELETE_FIRST_TRIGGER:
        r.what = "delete the first-trigger history";
        // Afterwards History finds no list for kind 4 and falls back to the general text.
        h.histories.erase(4);
        return;
    case PWD_COMMISSIONING:
        Commissioning(s, p, now, r, out);
        return;
    case PWD_KEY_CHANGE: {
        r.what = "key change";
        HdSystem& y = st.system;
        // The mask keeps the slot within the 16 bits of the key fields; slot 3 is 0x0008. The key
        // is available but not valid until the timer below confirms it, and without
        // keyChangeConfirms it stays that way.
        const auto bit = static_cast<std::uint16_t>(1u << (h.tests.keyChangeSlot & 0x0F));
        y.keyAvail = static_cast<std::uint16_t>(y.keyAvail | bit);
        y.keyValid = static_cast<std::uint16_t>(y.keyValid & ~bit);
        // A repeated key change drops the earlier confirmation, so the full delay counts from the
        // latest request.
        Cancel(Tag::KeyChange);
        if (h.tests.keyChangeConfirms)
            Schedule(now + h.tests.keyChangeMs, Tag::KeyChange, [bit](SimSettings& t, HdOutput&) {
                HdSystem& z = t.helpdesk.state.system;
                z.keyValid = static_cast<std::uint16_t>(z.keyValid | bit);
            });
        return;
    }
    case PWD_SYSTEM_CHECK:
        SystemCheck(s, p, now, r, out);
        return;
    case PWD_LINE_BLOCK: {
        // A message that ends before this byte reads as 0 and releases the line.
        const bool block = ByteAt(p, kPwdFctArgsAt) != 0;
        r.what = (block ? "block line " : "release line ") + std::to_string(number + 1);
        HdLine& l = st.lines[number];
        if (!l.exists || !l.blockable) {
            r.what += " (refused)";
            out.frames.push_back(Status(BSTAT_NAK));
            return;
        }
        l.blocked = block;
        return;
    }
    case PWD_AREA: {
        r.what = "area " + std::to_string(number);
        if (number >= kHdAreas || !st.areas[number].active) {
            r.what += " (refused)";
            out.frames.push_back(Status(BSTAT_NAK));
            return;
        }
        HdArea& a = st.areas[number];
        // The request names no target state, so sending it twice returns the area to where it was.
        a.armed = !a.armed;
        r.what += a.armed ? " armed" : " disarmed";
        return;
    }
    case PWD_SABOTAGE_RESET:
        r.what = "sabotage reset";
        st.sabotageState = 0;
        for (HdLine& l : st.lines)
            l.sabotage = false;
        return;
    default:
        // The request stays recorded under the general text set at the top and gets no answer.
        return;
    }
}

void HelpdeskSide::SystemCheck(SimSettings& s, const Bytes& p, std::uint64_t now, HdRequest& r,
                               HdOutput& out) {
    const HelpdeskSettings& h = s.helpdesk;
    const std::uint8_t item = ByteAt(p, 2);
    if (item == SYSCHK_STOP) {
        r.what = "system check stop";
        Cancel(Tag::SystemCheck);
        // The item still running closes as not done, so that the run can end.
        if (systemCheckItem_ >= 0)
            out.frames.push_back(
                Report(SysChkRespReport(static_cast<std::uint8_t>(systemCheckItem_), STS_NOT_DONE, 0)));
        systemCheckItem_ = -1;
        return;
    }
    // Keeps its default values if no branch below finds a result for the item.
    HdOutcome outcome;
    r.what = "system check " + std::to_string(item);
    const auto listed = h.tests.systemCheck.find(item);
    if (item == SYSCHK_IP_PING_ADR) {
        // Arguments start at byte 34: four address bytes, the length in 38-39 with the low byte
        // first, and the port in 40. An address listed as unreachable wins over a result listed
        // for the item.
        const Ipv4 address{ByteAt(p, 34), ByteAt(p, 35), ByteAt(p, 36), ByteAt(p, 37)};
        r.what += " ping " + Dotted(address) + " length " +
                  std::to_string(ByteAt(p, 38) | ByteAt(p, 39) << 8) + " port " +
                  std::to_string(ByteAt(p, 40));
        if (std::find(h.tests.unreachable.begin(), h.tests.unreachable.end(), address) !=
            h.tests.unreachable.end())
            outcome = {STS_ERROR, -1};
        else if (listed != h.tests.systemCheck.end())
            outcome = listed->second;
    } else if (item == SYSCHK_IP_PING_ZIEL) {
        const std::uint8_t dest = ByteAt(p, 34), nr = ByteAt(p, 35);
        r.what += " destination " + std::to_string(dest) + " number " + std::to_string(nr + 1);
        const auto& d = h.state.destinations;
        // The order matters: the range tests guard the accesses that follow. A destination or
        // number that does not exist is reported as not available, even if the tests list a ping
        // result for it.
        if (dest >= kHdDestinations || nr >= 4 || !d[dest].present || d[dest].numbers[nr].empty()) {
            outcome = {STS_NAVAIL, 0};
        } else if (const auto it = h.tests.destinationPing.find({dest, nr});
                   it != h.tests.destinationPing.end()) {
            outcome = it->second;
        }
    } else if (item < SYSCHK_IP_LINK || item > SYSCHK_IP_PING_ZIEL || item == 19 || item == 20 ||
               item == 22) {
        // Items outside the range, and the three numbers named in the condition, are not available
        // unless the tests list a result for them.
        outcome = listed != h.tests.systemCheck.end() ? listed->second : HdOutcome{STS_NAVAIL, 0};
    } else if (listed != h.tests.systemCheck.end()) {
        outcome = listed->second;
    }
    // These checks report no time, so a listed one is overwritten.
    if (item == SYSCHK_IP_LINK || item == SYSCHK_IP_DHCP || item == SYSCHK_IP_CONFLICT) outcome.pingMs = 0;
    // A new item replaces one still running, whose result then does not come. Unlike a stop, this
    // sends no closing report for it.
    Cancel(Tag::SystemCheck);
    // Answered at once, without the active report and the delay, as nothing is left running.
    if (outcome.status == STS_NAVAIL) {
        out.frames.push_back(Report(SysChkRespReport(item, outcome.status, outcome.pingMs)));
        systemCheckItem_ = -1;
        return;
    }
    if (h.tests.activeFirst) out.frames.push_back(Report(SysChkRespReport(item, STS_ACTIV, 0)));
    // Remembered so that a stop can close this item; the timer sets it back to -1 when the result
    // goes out.
    systemCheckItem_ = item;
    Schedule(now + h.tests.resultDelayMs, Tag::SystemCheck, [this, item, outcome](SimSettings&, HdOutput& o) {
        systemCheckItem_ = -1;
        o.frames.push_back(Report(SysChkRespReport(item, outcome.status, outcome.pingMs)));
    });
}

void HelpdeskSide::Commissioning(SimSettings& s, const Bytes& p, std::uint64_t now, HdRequest& r,
                                 HdOutput& out) {
    const HelpdeskSettings& h = s.helpdesk;
    const std::uint8_t item = ByteAt(p, 2);
    // Stands unless a branch below finds another result, so events and calls that the tests do not
    // list succeed.
    std::uint8_t status = STS_OK;
    switch (item) {
    case INBCHK_START:
        r.what = "commissioning start";
        // The test mode begins only if the configured start status is STS_OK. Otherwise the later
        // steps all report STS_NAVAIL.
        testMode_ = h.tests.startStatus == STS_OK;
        Cancel(Tag::Commissioning);
        out.frames.push_back(Report(InbChkRespReport(INBCHK_START, h.tests.startStatus)));
        return;
    case INBCHK_STOPP:
        r.what = "commissioning stop";
        testMode_ = false;
        Cancel(Tag::Commissioning);
        out.frames.push_back(Report(InbChkRespReport(INBCHK_STOPP, STS_OK)));
        return;
    case INBCHK_VB_ZIEL: {
        const std::uint8_t dest = ByteAt(p, 34), nr = ByteAt(p, 35);
        r.what =
            "commissioning call destination " + std::to_string(dest) + " number " + std::to_string(nr + 1);
        const auto& d = h.state.destinations;
        // The same availability test as in SystemCheck, with the range tests ahead of the
        // accesses. Of a listed result only the status counts, since this report has no ping time.
        if (dest >= kHdDestinations || nr >= 4 || !d[dest].present || d[dest].numbers[nr].empty())
            status = STS_NAVAIL;
        else if (const auto it = h.tests.destinationCall.find({dest, nr});
                 it != h.tests.destinationCall.end())
            status = it->second.status;
        break;
    }
    case INBCHK_EVT: {
        const std::uint8_t event = ByteAt(p, 34);
        r.what = "commissioning event " + std::to_string(event) + " phase " + std::to_string(ByteAt(p, 35)) +
                 " mode " + std::to_string(ByteAt(p, 36));
        if (const auto it = h.tests.events.find(event); it != h.tests.events.end()) status = it->second;
        break;
    }
    case INBCHK_PROTOCOL:
        r.what = "commissioning protocol";
        status = h.tests.protocolStatus;
        break;
    case INBCHK_EVT_FLEX:
        r.what = "event test kind " + std::to_string(ByteAt(p, 34)) + " channel " +
                 std::to_string(ByteAt(p, 35)) + " selection " + std::to_string(ByteAt(p, 36)) + " " +
                 std::to_string(ByteAt(p, 37));
        status = h.tests.eventTestStatus;
        // A result listed for the kind in byte 34 takes precedence over the general
        // eventTestStatus.
        if (const auto it = h.tests.eventTestByKind.find(ByteAt(p, 34)); it != h.tests.eventTestByKind.end())
            status = it->second;
        break;
    default:
        r.what = "commissioning item " + std::to_string(item);
        status = STS_NAVAIL;
        break;
    }
    if (!testMode_) status = STS_NAVAIL; // every step needs the started test mode
    if (status == STS_NAVAIL) {
        out.frames.push_back(Report(InbChkRespReport(item, status)));
        return;
    }
    if (h.tests.activeFirst) out.frames.push_back(Report(InbChkRespReport(item, STS_ACTIV)));
    // Nothing is cancelled here, unlike in SystemCheck, so results of several steps can wait
    // together. Those due at the same time come out in the order of their requests.
    Schedule(now + h.tests.resultDelayMs, Tag::Commissioning, [item, status](SimSettings&, HdOutput& o) {
        o.frames.push_back(Report(InbChkRespReport(item, status)));
    });
}

} // namespace sim
