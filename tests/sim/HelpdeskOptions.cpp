/*
 * Translates the "--hd-" options, from the command line or a state file, into changes of a
 * HelpdeskSettings. The Options() table maps each name to whether it takes a value and to a
 * function that parses the value and applies it. HelpdeskOptionKind reads the table to tell flags
 * from valued options, and ApplyHelpdeskOption runs the entry. "--hd-state" stands outside the
 * table: it loads a file and hands the text to ApplyHelpdeskText, which feeds each line back
 * through ApplyHelpdeskOption. Options act in the order given, so a later one can override an
 * earlier one.
 */
#include "HelpdeskOptions.h"

#include "HelpdeskCodes.h"
#include "OptionText.h"
#include "rtl/Files.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace sim {

namespace {

// Parses into a wide type first and narrows only once ToInt has accepted the text, so out keeps
// its old value on refusal. Callers must pick lo and hi within what T can hold, because the cast
// checks nothing.
template <typename T> bool NumberInto(std::string_view text, long long lo, long long hi, T& out) {
    long long v = 0;
    if (!ToInt(text, lo, hi, v)) return false;
    out = static_cast<T>(v);
    return true;
}

/// "1-16,20" counted from `first`: the 0-based indexes; "none" is the empty list.
bool Indexes(const std::string& text, long long first, long long count, std::vector<std::size_t>& out) {
    out.clear();
    if (text == "none") return true;
    // With first 1, "1-3,5" gives 0, 1, 2, 4. Numbers listed twice appear twice in out, and a
    // refused item leaves the indexes of the items before it there, so out counts only when the
    // result is true.
    for (const std::string& item : SplitText(text, ',')) {
        const auto dash = item.find('-');
        long long a = 0, b = 0;
        // Without a dash the position is npos and substr takes the whole item. The upper bound
        // first + count - 1 is what keeps the indexes inside the caller's table.
        if (!ToInt(std::string_view(item).substr(0, dash), first, first + count - 1, a)) return false;
        b = a;
        // The second number is checked with the first as its lower bound, so a backward range such
        // as "5-3" is refused rather than read as empty.
        if (dash != std::string::npos &&
            !ToInt(std::string_view(item).substr(dash + 1), a, first + count - 1, b))
            return false;
        for (long long i = a; i <= b; ++i)
            out.push_back(static_cast<std::size_t>(i - first));
    }
    return true;
}

bool Address(const std::string& text, Ipv4& out) {
    const auto parts = SplitText(text, '.');
    if (parts.size() != 4) return false;
    // Parts are stored as they are read; when a later one is refused, the earlier ones stay
    // changed in out.
    for (std::size_t i = 0; i < 4; ++i)
        if (!NumberInto(parts[i], 0, 255, out[i])) return false;
    return true;
}

bool Mac(const std::string& text, std::array<std::uint8_t, 6>& out) {
    const auto parts = SplitText(text, '-');
    if (parts.size() != 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), v, 16);
        // from_chars stops at the first character that is no hex digit, so "1G" fails the end
        // check. The length check refuses "5" and "05A", which would otherwise parse or overflow
        // the byte.
        if (parts[i].size() != 2 || ec != std::errc() || end != parts[i].data() + 2) return false;
        out[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

/// ADDR[/MASK[/GATEWAY[/DNS]]]
bool Addresses(const std::string& text, std::vector<Ipv4*> into) {
    // The length of into sets how many parts are allowed and its order what they mean. Parts left
    // out at the end keep the values their targets already have.
    const auto parts = SplitText(text, '/');
    if (parts.empty() || parts.size() > into.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!Address(parts[i], *into[i])) return false;
    return true;
}

bool PathType(const std::string& text, std::uint8_t& out) {
    static const std::map<std::string, std::uint8_t> types = {
        {"none", kPathNone}, {"isdn", kPathIsdn}, {"x31", kPathX31},   {"gsm", kPathGsm},
        {"ip", kPathIp},     {"pstn", kPathPstn}, {"gprs", kPathGprs}, {"umts", kPathUmts},
    };
    // Names are matched exactly, in lower case; an unknown one leaves out untouched.
    const auto it = types.find(text);
    if (it == types.end()) return false;
    out = it->second;
    return true;
}

bool PathState(const std::string& text, HdPath& w) {
    // Each name sets the state code and the up flag together, because the code alone does not tell
    // them apart: "up" and "connecting" are both 1 and differ only in the flag.
    static const std::map<std::string, std::pair<std::uint8_t, bool>> states = {
        {"off", {0, false}},   {"up", {1, true}},    {"connecting", {1, false}},
        {"fault", {2, false}}, {"blink", {3, true}},
    };
    const auto it = states.find(text);
    if (it == states.end()) return false;
    w.state = it->second.first;
    w.up = it->second.second;
    return true;
}

/// LEVEL[:REG[:PROVIDER]] into a radio block.
bool Radio(const std::vector<std::string>& parts, std::size_t from, HdRadio& r) {
    // from is the index in parts where the level stands, which lets a longer option reuse this
    // after its own leading parts. Level is required. An omitted registration becomes 1, while an
    // omitted provider keeps the current text.
    if (parts.size() <= from || !NumberInto(parts[from], 0, 255, r.level)) return false;
    r.registration = 1;
    if (parts.size() > from + 1 && !NumberInto(parts[from + 1], 0, 255, r.registration)) return false;
    if (parts.size() > from + 2) r.provider = parts[from + 2];
    // Checked last: more than three parts from the start index on are refused, so a provider name
    // cannot contain a ':'.
    return parts.size() <= from + 3;
}

// One table entry. valued tells the caller whether a value must follow the name; apply gets that
// value and returns false when it refuses it, possibly after changing some settings.
struct Option {
    bool valued;
    std::function<bool(const std::string&, HelpdeskSettings&)> apply;
};

/// The entries R of a table, counted from `first`: set(entry, true) for each; with `all` also
/// set(entry, false) for every other one.
template <typename T, std::size_t N>
Option ForEntries(std::array<T, N> HelpdeskState::*table, long long first, bool all, void (*set)(T&, bool)) {
    // The lambda is kept in the table long after this call returns, so it must capture table,
    // first, all and set by value.
    return {true, [=](const std::string& t, HelpdeskSettings& h) {
                std::vector<std::size_t> idx;
                // The list is parsed completely before an entry is touched, so a bad list changes
                // nothing in the table.
                if (!Indexes(t, first, static_cast<long long>(N), idx)) return false;
                std::vector<bool> listed(N, false);
                for (std::size_t i : idx)
                    listed[i] = true;
                auto& entries = h.state.*table;
                for (std::size_t i = 0; i < N; ++i)
                    if (all || listed[i]) set(entries[i], listed[i]);
                return true;
            }};
}

/// SUB:KEEP[:SKIP[:TIMES]] for a cut, SUB[:SKIP[:TIMES]] for the other faults.
Option FaultOption(HdReportFault::Kind kind) {
    return {true, [kind](const std::string& t, HelpdeskSettings& h) {
                const auto parts = SplitText(t, ':');
                HdReportFault f;
                f.kind = kind;
                // lead counts the required parts and is therefore also the index of SKIP. For a
                // cut, "5:10:2:3" means sub 5, keep 10, skip 2, times 3; for the other kinds
                // "5:2:3" means sub 5, skip 2, times 3.
                const std::size_t lead = kind == HdReportFault::Kind::Cut ? 2 : 1;
                if (parts.size() < lead || parts.size() > lead + 2 || !NumberInto(parts[0], 0, 255, f.sub))
                    return false;
                if (lead == 2 && !NumberInto(parts[1], 0, 250, f.keep)) return false;
                if (parts.size() > lead && !NumberInto(parts[lead], 0, 1000000, f.skip)) return false;
                if (parts.size() > lead + 1 && !NumberInto(parts[lead + 1], -1, 1000000, f.times))
                    return false;
                // Repeated options add up: each appends one fault, in the order given. Parts left
                // out keep the defaults of HdReportFault.
                h.reportFaults.push_back(f);
                return true;
            }};
}

Option Flag(std::function<void(HelpdeskSettings&)> set) {
    // The comma runs set and then yields true, so a flag cannot fail, and its value is ignored.
    return {false, [set](const std::string&, HelpdeskSettings& h) { return set(h), true; }};
}

const std::map<std::string, Option>& Options() {
    // Built once, at the first call. The '+' before the lambdas turns them into plain function
    // pointers, without which the compiler could not deduce T from ForEntries' set parameter.
    // "--hd-blank" replaces only h.state: state options given before it are lost, while histories,
    // report faults, test results and passwords stay.
    static const std::map<std::string, Option> options = {
        {"--hd-blank", Flag([](HelpdeskSettings& h) { h.state = HelpdeskState{}; })},
        {"--hd-lines",
         ForEntries(
             &HelpdeskState::lines, 1, true, +[](HdLine& l, bool on) { l.exists = l.blockable = on; })},
        {"--hd-blockable",
         ForEntries(
             &HelpdeskState::lines, 1, true, +[](HdLine& l, bool on) { l.blockable = on; })},
        {"--hd-triggered", ForEntries(
                               &HelpdeskState::lines, 1, false, +[](HdLine& l, bool) { l.rest = false; })},
        {"--hd-blocked", ForEntries(
                             &HelpdeskState::lines, 1, false, +[](HdLine& l, bool) { l.blocked = true; })},
        {"--hd-line-fault", ForEntries(
                                &HelpdeskState::lines, 1, false, +[](HdLine& l, bool) { l.fault = true; })},
        {"--hd-sabotage",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              std::vector<std::size_t> idx;
              if (!Indexes(t, 1, kHdLines, idx)) return false;
              for (std::size_t i : idx)
                  h.state.lines[i].sabotage = true;
              // The overall state follows from this one list: 1 as soon as it names a line, 0 for
              // "none".
              h.state.sabotageState = idx.empty() ? 0 : 1;
              return true;
          }}},
        {"--hd-area",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              const auto parts = SplitText(t, ':');
              std::size_t area = 0;
              std::vector<std::size_t> idx;
              // The area is read into a size_t because it also indexes the areas, which count from
              // 0, while lines count from 1: "2:1-4" puts the entries 0 to 3 of lines into area 2.
              if (parts.size() != 2 || !NumberInto(parts[0], 0, 15, area) ||
                  !Indexes(parts[1], 1, kHdLines, idx))
                  return false;
              for (std::size_t i : idx)
                  h.state.lines[i].area = static_cast<std::uint8_t>(area);
              // The area is made active and ready along with its lines, even when the list is
              // "none".
              h.state.areas[area].active = h.state.areas[area].ready = true;
              return true;
          }}},
        {"--hd-armed",
         ForEntries(
             &HelpdeskState::areas, 0, false, +[](HdArea& a, bool) { a.armed = a.active = true; })},
        {"--hd-ports",
         ForEntries(
             &HelpdeskState::ports, 1, true, +[](HdPort& p, bool on) { p.exists = p.switchable = on; })},
        {"--hd-ports-on", ForEntries(
                              &HelpdeskState::ports, 1, false, +[](HdPort& p, bool) { p.active = true; })},
        {"--hd-inverted", ForEntries(
                              &HelpdeskState::ports, 1, false, +[](HdPort& p, bool) { p.inverted = true; })},
        {"--hd-virtual",
         ForEntries(
             &HelpdeskState::virtualLines, 1, false, +[](HdVirtualLine& v, bool) { v.exists = true; })},
        {"--hd-path",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              const auto parts = SplitText(t, ':');
              std::size_t n = 0;
              if (parts.size() < 2 || parts.size() > 3 || !NumberInto(parts[0], 1, 2, n)) return false;
              // Paths are numbered 1 and 2 outside but 0 and 1 in the array; the range check above
              // keeps n - 1 from wrapping.
              HdPath& w = h.state.paths[n - 1];
              if (!PathType(parts[1], w.type)) return false;
              // Without a state the type decides: "1:gsm" comes up at once, "1:none" is off. The
              // type has to be stored before this line reads it.
              return PathState(parts.size() > 2 ? parts[2] : w.type == kPathNone ? "off" : "up", w);
          }}},
        {"--hd-gsm",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              if (!Radio(SplitText(t, ':'), 0, h.state.gsm)) return false;
              // The percentage follows from the level and is capped: level 20 gives 2000 / 31 =
              // 64, and any level from 31 on gives 100. It must come after Radio, which stores the
              // level.
              h.state.gsmPercent = static_cast<std::uint8_t>(std::min(100, h.state.gsm.level * 100 / 31));
              return true;
          }}},
        {"--hd-umts",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              const auto parts = SplitText(t, ':');
              HelpdeskState& s = h.state;
              if (parts.size() < 3 || !NumberInto(parts[0], 0, 255, s.umtsRscp) ||
                  !NumberInto(parts[1], 0, 100, s.umtsPercent) || !NumberInto(parts[2], 0, 255, s.umtsMode))
                  return false;
              // The first three parts are enough. Further ones go to Radio from index 3, which
              // also refuses a seventh part: "70:50:1:20:5" gives level 20 and registration 5.
              return parts.size() == 3 || Radio(parts, 3, s.umts);
          }}},
        {"--hd-ip",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              HdIp& ip = h.state.ip;
              // Giving an address implies a connected cable, so no separate option is needed for
              // the link.
              ip.linkUp = true;
              return Addresses(t, {&ip.address, &ip.mask, &ip.gateway1, &ip.dns1});
          }}},
        {"--hd-dhcp", Flag([](HelpdeskSettings& h) {
             h.state.ip.dhcpAddress = h.state.ip.dhcpDns = h.state.ip.dhcpNtp = true;
         })},
        {"--hd-mac",
         {true, [](const std::string& t, HelpdeskSettings& h) { return Mac(t, h.state.ip.mac); }}},
        {"--hd-eth2",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              HdSecondEthernet& e = h.state.eth2;
              e.present = e.linkUp = true;
              // Three targets only, so a fourth part, which "--hd-ip" takes as DNS, is refused
              // here.
              return Addresses(t, {&e.address, &e.mask, &e.gateway});
          }}},
        {"--hd-no-destinations", Flag([](HelpdeskSettings& h) { h.state.destinations = {}; })},
        {"--hd-destination",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              const auto parts = SplitText(t, ':');
              std::size_t idx = 0, path = 0;
              // The limit of 7 parts also guards the array below: after index, path and name at
              // most four numbers are left, stored at 0 to 3. Destinations count from 0, paths
              // from 1.
              if (parts.size() < 3 || parts.size() > 7 || !NumberInto(parts[0], 0, 7, idx) ||
                  !NumberInto(parts[1], 1, 2, path))
                  return false;
              // Starts from a fresh entry, so numbers of a destination set earlier at this index
              // do not show through.
              HdDestination d;
              d.present = true;
              d.secondPath = path == 2;
              d.name = parts[2];
              for (std::size_t k = 3; k < parts.size(); ++k)
                  d.numbers[k - 3] = parts[k];
              h.state.destinations[idx] = d;
              return true;
          }}},
        {"--hd-mains-fault", Flag([](HelpdeskSettings& h) { h.state.system.mainsOk = false; })},
        {"--hd-battery-fault", Flag([](HelpdeskSettings& h) { h.state.system.batteryOk = false; })},
        {"--hd-clock-invalid", Flag([](HelpdeskSettings& h) { h.state.system.clockValid = false; })},
        {"--hd-system-fault", Flag([](HelpdeskSettings& h) { h.state.system.systemFault = true; })},
        {"--hd-key-fault", Flag([](HelpdeskSettings& h) {
             h.state.system.keyAvail = 1;
             h.state.system.keyValid = 0;
         })},
        {"--hd-queues",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              HdSystem& y = h.state.system;
              // Names add to the queues already set; none is cleared here. An unknown name refuses
              // the option, but the names before it have taken effect.
              for (const std::string& q : SplitText(t, ',')) {
                  if (q == "nsl")
                      y.queueNsl = true;
                  else if (q == "sms")
                      y.queueSms = true;
                  else if (q == "voice")
                      y.queueVoice = true;
                  else if (q == "email")
                      y.queueEMail = true;
                  else
                      return false;
              }
              return true;
          }}},
        {"--hd-maintenance",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              HdSystem& y = h.state.system;
              if (!NumberInto(t, 0, 65535, y.maintenanceMinutes)) return false;
              // The flag is derived from the minutes so that the two agree: 0 ends maintenance,
              // any other value turns it on.
              y.maintenance = y.maintenanceMinutes > 0;
              return true;
          }}},
        {"--hd-central-server",
         {true, [](const std::string& t,
                   HelpdeskSettings& h) { return NumberInto(t, 0, 3, h.state.system.centralServer); }}},
        {"--hd-module",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              // SLOT:TYPE:STATE[:V1.V2.V3]
              const auto parts = SplitText(t, ':');
              std::size_t slot = 0;
              if (parts.size() < 3 || parts.size() > 4 || !NumberInto(parts[0], 0, 15, slot)) return false;
              HdModule& m = h.state.modules[slot];
              // Type and state are required and are stored before the version is looked at.
              if (!NumberInto(parts[1], 0, 255, m.type) || !NumberInto(parts[2], 0, 255, m.state))
                  return false;
              if (parts.size() == 3) return true;
              // A version has to be complete, three numbers or none; without one the module keeps
              // what it had. The first number is unsigned, the other two are signed: "3:7:1:2.5.0"
              // sets slot 3 to type 7, state 1 and version 2, 5, 0.
              const auto v = SplitText(parts[3], '.');
              return v.size() == 3 && NumberInto(v[0], 0, 255, m.version1) &&
                     NumberInto(v[1], -128, 127, m.version2) && NumberInto(v[2], -128, 127, m.version3);
          }}},
        {"--hd-history",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              const auto colon = t.find(':');
              int kind = 0;
              if (colon == std::string::npos || !NumberInto(t.substr(0, colon), 1, 13, kind)) return false;
              h.histories[kind].push_back(t.substr(colon + 1));
              return true;
          }}},
        {"--hd-queue-text",
         {true, [](const std::string& t, HelpdeskSettings& h) { return h.consoleText = t + "\r\n", true; }}},
        {"--hd-test-password",
         {true, [](const std::string& t, HelpdeskSettings& h) { return h.testPassword = t, true; }}},
        {"--hd-empty-password", Flag([](HelpdeskSettings& h) { h.acceptEmptyTestPassword = true; })},
        {"--hd-syschk-fail",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              std::vector<std::size_t> items;
              // Accepts the items 16 to 26. Indexes returns them from 0, so the 16 is added back
              // for the key: item 21 becomes index 5 and then 21 again.
              if (!Indexes(t, 16, 11, items)) return false;
              for (std::size_t i : items)
                  h.tests.systemCheck[static_cast<std::uint8_t>(i + 16)] = {STS_ERROR, -1};
              return true;
          }}},
        {"--hd-inbchk-fail",
         {true,
          [](const std::string& t, HelpdeskSettings& h) {
              std::vector<std::size_t> events;
              // Events are 1 to 5 outside and in the map; the 1 that Indexes takes off is added
              // back below.
              if (!Indexes(t, 1, 5, events)) return false;
              for (std::size_t e : events)
                  h.tests.events[static_cast<std::uint8_t>(e + 1)] = STS_ERROR;
              return true;
          }}},
        {"--hd-result-ms",
         {true, [](const std::string& t,
                   HelpdeskSettings& h) { return NumberInto(t, 0, 600000, h.tests.resultDelayMs); }}},
        {"--hd-demo",
         {true, [](const std::string& t,
                   HelpdeskSettings& h) { return NumberInto(t, 1, 3600000, h.demoChangeMs); }}},
        {"--hd-drop-after",
         {true, [](const std::string& t,
                   HelpdeskSettings& h) { return NumberInto(t, 0, 100000000, h.dropLinkAfterReports); }}},
        {"--hd-cut", FaultOption(HdReportFault::Kind::Cut)},
        {"--hd-garble", FaultOption(HdReportFault::Kind::Garble)},
        {"--hd-drop-report", FaultOption(HdReportFault::Kind::Drop)},
    };
    return options;
}

} // namespace

HdOptionKind HelpdeskOptionKind(const std::string& name) {
    // Answered here because the table has no entry for it. None means an unknown name, which lets
    // a caller try the name elsewhere or report it.
    if (name == "--hd-state") return HdOptionKind::Valued;
    const auto it = Options().find(name);
    if (it == Options().end()) return HdOptionKind::None;
    return it->second.valued ? HdOptionKind::Valued : HdOptionKind::Flag;
}

bool ApplyHelpdeskOption(const std::string& name, const std::string& value, HelpdeskSettings& h,
                         std::string& error) {
    if (name == "--hd-state") {
        std::string text;
        // The file is read whole before the first option in it is applied, so an unreadable file
        // changes no setting.
        if (!rtl::ReadFileBytes(value, text)) {
            error = "cannot read the state file " + value;
            return false;
        }
        return ApplyHelpdeskText(text, h, error);
    }
    const auto it = Options().find(name);
    if (it == Options().end()) {
        error = "unknown option: " + name;
        return false;
    }
    // A false result says only that the value was refused. Some options store parts as they go, so
    // the settings should not be used further after an error.
    if (!it->second.apply(value, h)) {
        error = "bad value for " + name + ": " + value;
        return false;
    }
    return true;
}

// Applies the lines one after another and stops at the first bad one; the lines before it stay
// applied. error is set only on failure.
bool ApplyHelpdeskText(const std::string& text, HelpdeskSettings& h, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // A '#' starts a comment anywhere in the line, so a value in a file cannot contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Removing a '\r' lets files with Windows line ends work, since getline cuts only at '\n'.
        // Afterwards the line is empty or ends in a visible character, which the search for the
        // value relies on.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
            line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const auto blank = line.find(' ', start);
        const std::string name =
            "--hd-" + line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        // A space found after the name is always followed by something else, because trailing
        // blanks are gone; find_first_not_of therefore cannot return npos here. Blanks inside the
        // value are kept.
        const std::string value =
            blank == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', blank));
        // "--hd-state" is refused inside a file, which keeps a file from loading itself without
        // end.
        const HdOptionKind kind = name == "--hd-state" ? HdOptionKind::None : HelpdeskOptionKind(name);
        // The comparison catches both mismatches at once: a valued option without a value, and a
        // flag followed by one.
        if (kind == HdOptionKind::None || (kind == HdOptionKind::Valued) == value.empty()) {
            error = "line " + std::to_string(n) + ": " + line;
            return false;
        }
        if (!ApplyHelpdeskOption(name, value, h, error)) {
            // Puts the line number before the message from ApplyHelpdeskOption. n counts blank and
            // comment lines too, so it matches what an editor shows.
            error = "line " + std::to_string(n) + ": " + error;
            return false;
        }
    }
    return true;
}

// The names, ranges and part orders in this text repeat by hand what Options() and its parsers
// accept. Nothing ties the two together, so a change to an option has to be made in both places.
std::string HelpdeskUsage() {
    return "helpdesk (applied in order, on a typical device: lines 1-16, ports 1-8, ISDN path 1, IP path "
           "2):\n"
           "  --hd-blank             start from a device with nothing set\n"
           "  --hd-lines R  --hd-blockable R  --hd-triggered R  --hd-sabotage R  --hd-blocked R\n"
           "  --hd-line-fault R      R: lines as 1-16,20 (or none)\n"
           "  --hd-area A:R          lines R lie in area A (0-15)   --hd-armed AREAS\n"
           "  --hd-ports R  --hd-ports-on R  --hd-inverted R  --hd-virtual R\n"
           "  --hd-path N:TYPE[:STATE]  N 1|2, TYPE none isdn x31 gsm ip pstn gprs umts,\n"
           "                         STATE off up connecting fault blink\n"
           "  --hd-gsm LEVEL[:REG[:PROVIDER]]  --hd-umts RSCP:PERCENT:MODE[:LEVEL[:REG[:PROVIDER]]]\n"
           "  --hd-ip ADDR[/MASK[/GATEWAY[/DNS]]]  --hd-dhcp  --hd-mac 00-1A-2B-3C-4D-5E\n"
           "  --hd-eth2 ADDR[/MASK[/GATEWAY]]\n"
           "  --hd-destination IDX:PATH:NAME[:NR1[:NR2[:NR3[:NR4]]]]  --hd-no-destinations\n"
           "  --hd-mains-fault --hd-battery-fault --hd-clock-invalid --hd-system-fault --hd-key-fault\n"
           "  --hd-queues nsl,sms,voice,email  --hd-maintenance MIN  --hd-central-server 0-3\n"
           "  --hd-module SLOT:TYPE:STATE[:V1.V2.V3]  --hd-history KIND:TEXT  --hd-queue-text TEXT\n"
           "  --hd-test-password TEXT  --hd-empty-password\n"
           "  --hd-syschk-fail ITEMS (16-26)  --hd-inbchk-fail EVENTS (1-5)  --hd-result-ms MS\n"
           "  --hd-demo MS           a line changes every MS, in turn\n"
           "  --hd-drop-after N      the link drops after N stream reports\n"
           "  --hd-cut SUB:KEEP[:SKIP[:TIMES]]  --hd-garble SUB[:SKIP[:TIMES]]  --hd-drop-report "
           "SUB[:SKIP[:TIMES]]\n"
           "  --hd-state FILE        these options from a file, one a line without \"--hd-\"\n";
}

} // namespace sim
