/*
 * Turns raw helpdesk reports into checked values and works out the next step of a check, without
 * touching a window. The decoders give a value only when length and report code fit; the status
 * inside can then be passed to the LED, log name and step functions. A destination report goes
 * from its decoder past the path filter, ListPathOf and PathConfigured, into ZielSeries, which
 * needs Begin before a series and Finish after it. That class holds the only state; the free
 * functions work from their arguments alone.
 */
#include "core/HelpdeskChecks.h"

#include "rtl/ByteCursor.h"
#include "core/HelpdeskReports.h"
#include "record/CfgData.h"

#include <charconv>
#include <cstring>

namespace hdcheck {

namespace {

std::optional<Result> DecodeResult(const std::uint8_t* report, std::size_t len, std::uint8_t code,
                                   std::size_t size) {
    const bytes::TByteCursor c(report, len);
    if (c.Size() < size || c.U8At(0) != code) return std::nullopt;
    Result r;
    r.item = c.U8At(1);
    r.status = c.U8At(2);
    // The expected layout, not the received length, decides whether a ping time is read, so extra
    // bytes behind a commissioning result leave pingMs at 0. The cast turns the word 0xFFFF into
    // -1, which PingText shows as "Timeout".
    if (size >= kSysChkRespSize) r.pingMs = static_cast<std::int16_t>(c.U16At(3));
    if (!c.Ok()) return std::nullopt;
    return r;
}

} // namespace

std::optional<Result> DecodeSysChkResp(const std::uint8_t* report, std::size_t len) {
    return DecodeResult(report, len, hdreport::kSysChkResp, kSysChkRespSize);
}

std::optional<Result> DecodeInbChkResp(const std::uint8_t* report, std::size_t len) {
    return DecodeResult(report, len, hdreport::kInbChkResp, kInbChkRespSize);
}

int StatusLed(std::uint8_t status) {
    switch (status) {
    case kNotPossible:
        return hdreport::kLedYellow;
    case kRunning:
        return hdreport::kLedBlue;
    case kPassed:
        return hdreport::kLedGreen;
    case kFailed:
        return hdreport::kLedRed;
    default:
        return hdreport::kLedGrey;
    }
}

std::string StatusLogName(bool systemCheck, std::uint8_t status) {
    const char* name = nullptr;
    switch (status) {
    case kNotPossible:
        name = "NAVAIL";
        break;
    case kRunning:
        name = "ACTIV";
        break;
    case kPassed:
        name = "OK";
        break;
    case kFailed:
        name = "ERROR";
        break;
    default:
        return {};
    }
    return std::string("Sts: ") + (systemCheck ? "SYSCHK_STS_" : "INBCHK_STS_") + name;
}

std::string PingText(std::int16_t ms) {
    if (ms == -1) return "Timeout";
    return ms > 0 ? std::to_string(ms) : std::string();
}

std::string PingLengthText(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters make the whole text no number: "12a" gives 32, while "5000" parses and
    // is cut to 1472 below.
    if (text.empty() || ec != std::errc() || at != end) value = 32;
    return std::to_string(value > 1472 ? 1472 : value);
}

// The destination ping, 26, is not in the order table and therefore gives -1, so the result must
// be tested before it is used as an index.
int SysCheckSlot(std::uint8_t item) {
    for (std::size_t i = 0; i < kSysCheckOrder.size(); ++i)
        if (kSysCheckOrder[i] == item) return static_cast<int>(i);
    return -1;
}

std::string JoinedAddress(const std::array<std::string, 4>& octets) {
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

bool SpecialAddress(const std::string& address) {
    return address == "0.0.0.0" || address == "255.255.255.255";
}

EventStep NextRoutineStep(int phase, std::uint8_t status) {
    EventStep s;
    s.phase = phase;
    // A running status hands back the same phase. Passed, failed and not possible all move on
    // alike, and closing phase 3 returns to phase 0 with done set.
    if (!Closes(status)) return s;
    if (phase < 3) {
        s.phase = phase + 1;
    } else {
        s.phase = 0;
        s.done = true;
    }
    return s;
}

// With every result passed, an event goes through phase 0 Fault, phase 0 Current, phase 1 Fault,
// phase 1 Current and then done. A failed Fault request skips its Current repeat: from phase 0 it
// leads straight to phase 1 Fault, from phase 1 to done.
EventStep NextFaultStep(int phase, EventMode mode, std::uint8_t status) {
    EventStep s{phase, mode, false};
    if (!Closes(status)) return s;
    if (mode == EventMode::Fault && status != kFailed) {
        // The fault the device simulated went out: the same phase again for the state now.
        s.mode = EventMode::Current;
        return s;
    }
    if (phase == 0) {
        s.mode = EventMode::Fault;
        s.phase = 1;
    } else {
        s.phase = 0;
        s.done = true;
    }
    return s;
}

std::optional<KonfigZiel> DecodeKonfigZiele(const std::uint8_t* report, std::size_t len) {
    const bytes::TByteCursor c(report, len);
    if (c.Size() < kKonfigZieleSize || c.U8At(0) != hdreport::kKonfigZiele) return std::nullopt;
    KonfigZiel z;
    z.secondPath = (c.U8At(1) & 0x80) != 0;
    z.index = c.U8At(2);
    z.name = c.TextAt(3, 21);
    // The four numbers follow the name in fields of 21 bytes, at 24, 45, 66 and 87; the last one
    // ends at 108, which is exactly kKonfigZieleSize.
    for (std::size_t k = 0; k < 4; ++k)
        z.nr[k] = c.TextAt(24 + 21 * k, 21);
    if (!c.Ok()) return std::nullopt;
    return z;
}

ListPath ListPathOf(int devCode, bool commissioning, bool secondPath) {
    using P = ListPath;
    struct Row {
        P check[2];
        P inb[2];
    };
    // One row per device code, each pair indexed by first and second path. Code 3 with the second
    // path gives Gsm for the commissioning list but None for the system check, and PathConfigured
    // answers false for None, which keeps the destination out. A new device code needs a row here
    // and a higher bound in the check below.
    static constexpr Row kRows[13] = {
        {{P::None, P::None}, {P::Isdn, P::None}}, // 0 ISDN/X.31
        {{P::None, P::None}, {P::Isdn, P::Gsm}},  // 1 ISDN/GSM
        {{P::None, P::Ip}, {P::Isdn, P::Ip}},     // 2 ISDN/IP
        {{P::Ip, P::None}, {P::Ip, P::Gsm}},      // 3 IP/GSM
        {{P::None, P::None}, {P::Pstn, P::Gsm}},  // 4 PSTN/GSM
        {{P::None, P::Ip}, {P::Pstn, P::Ip}},     // 5 PSTN/IP
        {{P::None, P::None}, {P::Pstn, P::None}}, // 6 PSTN
        {{P::Ip, P::Gsm}, {P::Ip, P::Gsm}},       // 7 IP/GPRS: the GPRS path pings as IP
        {{P::None, P::Gsm}, {P::Isdn, P::Gsm}},   // 8 ISDN/GPRS
        {{P::Ip, P::None}, {P::Ip, P::None}},     // 9 IP
        {{P::None, P::None}, {P::Gsm, P::None}},  // 10 GSM
        {{P::None, P::None}, {P::Umts, P::Gsm}},  // 11 UMTS/GSM
        {{P::None, P::None}, {P::Umts, P::Gsm}},  // 12 UMTS/GPRS
    };
    if (devCode < 0 || devCode >= 13) return P::None;
    const Row& r = kRows[devCode];
    return (commissioning ? r.inb : r.check)[secondPath ? 1 : 0];
}

bool PathConfigured(const TCfgData& cfg, ListPath path) {
    switch (path) {
    case ListPath::Isdn:
        return cfg.WegISDN.Protokoll != 0;
    case ListPath::Gsm:
        return cfg.WegGSM.Aktiv != 0;
    case ListPath::Umts:
        return cfg.WegUMTS.Aktiv != 0;
    case ListPath::Ip:
        return cfg.WegIP.WanAktiv != 0;
    case ListPath::Pstn:
        return cfg.WegPSTN.Aktiv != 0;
    case ListPath::None:
    default:
        return false;
    }
}

void ZielSeries::Begin() {
    table = {};
    reports_ = 0;
    entries_ = 0;
}

std::optional<ZielEntry> ZielSeries::Take(const KonfigZiel& z, bool admitted) {
    std::optional<ZielEntry> added;
    // More reports than a series holds (a device that sends unasked) add nothing.
    if (reports_ >= kReports) return added;
    // Counted before the filter, so a refused destination still moves NextIndex on. Eight reports
    // with three refused complete the series with five entries, packed at the front of the table
    // without gaps.
    ++reports_;
    if (z.index == kNoDestination || !admitted || entries_ >= static_cast<int>(kEntries)) return added;
    ZielEntry& e = table[static_cast<std::size_t>(entries_++)];
    e.name = z.name;
    e.nr = z.nr;
    e.zielIdx = std::to_string(z.index);
    added = e;
    return added;
}

// The table keeps its entries until the next Begin. NextIndex answers 0 again after this call, so
// its -1 has to be seen before the counters are reset.
void ZielSeries::Finish() {
    reports_ = 0;
    entries_ = 0;
}

std::vector<std::string> SummaryLines(const SummaryTexts& t, bool stoppedByUser, int errorCount,
                                      const std::vector<std::string>& failedDestinations) {
    // A stop by the user outranks the error count: errors found before the stop are not listed.
    if (stoppedByUser) return {t.stopUser};
    if (errorCount == 0) return {t.noError};
    std::vector<std::string> lines;
    lines.push_back(failedDestinations.empty() ? t.errorCount : t.errorCount + " " + t.errorDestination);
    lines.emplace_back();
    for (const std::string& f : failedDestinations)
        if (!f.empty()) lines.push_back(f);
    return lines;
}

std::string FailedNumberText(const std::string& destinationName, int numberIndex) {
    return destinationName + " --> Nr:" + std::to_string(numberIndex + 1);
}

std::array<KozdUse, 8> KozdTable(const TCfgData& cfg) {
    std::array<KozdUse, 8> out{};
    for (std::size_t n = 0; n < out.size(); ++n) {
        const TCfgZielNsl& z = cfg.ZielNsl[n];
        // A zero first byte means an empty name. Records that fail the test keep used and weg at
        // 0, and the result index stays the record index.
        if (z.Kozd != 0 && z.Ersatz == 0 && z.Name[0] != 0) {
            out[n].used = 1;
            out[n].weg = z.Weg;
        }
    }
    return out;
}

} // namespace hdcheck
