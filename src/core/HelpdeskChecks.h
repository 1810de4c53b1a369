#pragma once
// The rules of the helpdesk's check pages that need no window: the system check's and the
// commissioning test's result reports and what their statuses show, the order in which the
// ticked items go out, the steps of the commissioning events, the device's destination list
// with its path filter, and the summary at the end of a run. Every report is read within the
// bytes the device sent; a short or foreign one is refused whole.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TCfgData;

namespace hdcheck {

// ---- Results --------------------------------------------------------------------------------

/// Statuses of both result reports.
enum Status : std::uint8_t {
    kNotPossible = 0,
    kRunning = 1,
    kPassed = 3,
    kFailed = 4,
};

/// One HD_SYSCHK_RESP or HD_INBCHK_RESP.
struct Result {
    std::uint8_t item = 0;
    std::uint8_t status = 0;
    std::int16_t pingMs = 0; ///< system check only
};
inline constexpr std::size_t kSysChkRespSize = 5;
inline constexpr std::size_t kInbChkRespSize = 3;
/// Nothing when the report is shorter than its layout or of another kind.
std::optional<Result> DecodeSysChkResp(const std::uint8_t* report, std::size_t len);
std::optional<Result> DecodeInbChkResp(const std::uint8_t* report, std::size_t len);

/// The LED picture of a status: yellow not possible, blue running, green passed, red failed,
/// grey for every other.
int StatusLed(std::uint8_t status);
/// Every status but "running" closes the item.
inline bool Closes(std::uint8_t status) {
    return status != kRunning;
}
/// The log name of a status ("Sts: SYSCHK_STS_OK"), empty for the statuses without one.
std::string StatusLogName(bool systemCheck, std::uint8_t status);
/// A ping time as shown: 1-32767 in decimal, -1 "Timeout", anything else empty.
std::string PingText(std::int16_t ms);
/// The payload length field after an edit: a number (32 when it is none), at most 1472.
std::string PingLengthText(const std::string& text);

// ---- System check ---------------------------------------------------------------------------

/// The fixed items in the order a run sends them; then 26, the destination pings.
inline constexpr std::array<std::uint8_t, 7> kSysCheckOrder = {16, 17, 18, 23, 24, 25, 21};
inline constexpr std::uint8_t kManualPing = 21;
inline constexpr std::uint8_t kDestinationPing = 26;
/// The option box's index in kSysCheckOrder for an item code, -1 for none.
int SysCheckSlot(std::uint8_t item);
/// The manual ping's address from the four octet texts; an empty octet stays empty.
std::string JoinedAddress(const std::array<std::string, 4>& octets);
/// The two addresses that a manual ping never takes.
bool SpecialAddress(const std::string& address);

// ---- Commissioning --------------------------------------------------------------------------

inline constexpr std::uint8_t kInbStop = 0, kInbStart = 1, kInbDestination = 16, kInbEvent = 17,
                              kInbProtocol = 18;
/// The mode of a fault event's next request.
enum class EventMode : std::uint8_t { Fault = 0, Ok = 1, Current = 255 };
/// An event step after a result that closed it: its next phase and mode, or done.
struct EventStep {
    int phase = 0;
    EventMode mode = EventMode::Fault;
    bool done = false;
};
/// The routine call (event 1) runs phases 0-3, one closing result each.
EventStep NextRoutineStep(int phase, std::uint8_t status);
/// A fault event (2-5): a passed fault phase is repeated with the current state, then the
/// second phase follows; the event ends after its second phase.
EventStep NextFaultStep(int phase, EventMode mode, std::uint8_t status);

// ---- Destinations ---------------------------------------------------------------------------

/// One destination the device listed.
struct ZielEntry {
    std::string name;
    std::array<std::string, 4> nr;
    std::string zielIdx; ///< the device's index, in decimal
};

inline constexpr std::size_t kKonfigZieleSize = 108;
inline constexpr std::uint8_t kNoDestination = 255;
struct KonfigZiel {
    bool secondPath = false;
    std::uint8_t index = 0;
    std::string name;
    std::array<std::string, 4> nr;
};
/// Nothing when the report is shorter than its layout or of another kind.
std::optional<KonfigZiel> DecodeKonfigZiele(const std::uint8_t* report, std::size_t len);

/// The path whose configuration word admits a destination into a list.
enum class ListPath { None, Isdn, Gsm, Umts, Ip, Pstn };
/// For the device code, the list (system check or commissioning) and the destination's path.
ListPath ListPathOf(int devCode, bool commissioning, bool secondPath);
/// Whether that path is switched on in the configuration.
bool PathConfigured(const TCfgData& cfg, ListPath path);

/// The series of eight destination reports behind one list. It starts afresh whenever a page
/// asks for it, so a series cut off by a lost connection never leaves counters standing.
class ZielSeries {
public:
    static constexpr int kReports = 8;
    static constexpr std::size_t kEntries = 8;
    /// Clears the table and the counters; the caller then asks for index 0.
    void Begin();
    /// One report: its entry when the list takes it (the caller adds it to its list).
    /// `admitted` is the path filter's answer for the report.
    std::optional<ZielEntry> Take(const KonfigZiel& z, bool admitted);
    /// The index to ask for next, or -1 when the series is complete (counters then at 0).
    int NextIndex() const { return reports_ < kReports ? reports_ : -1; }
    /// After a complete series: resets the counters for the next one.
    void Finish();
    int Reports() const { return reports_; }
    int Entries() const { return entries_; }
    std::array<ZielEntry, kEntries> table{};

private:
    int reports_ = 0;
    int entries_ = 0;
};

// ---- Summary --------------------------------------------------------------------------------

struct SummaryTexts {
    std::string stopUser, noError, errorCount, errorDestination;
};
/// The lines of the window at the end of a run.
std::vector<std::string> SummaryLines(const SummaryTexts& t, bool stoppedByUser, int errorCount,
                                      const std::vector<std::string>& failedDestinations);
/// A failed number as the summary lists it: "name --> Nr:n".
std::string FailedNumberText(const std::string& destinationName, int numberIndex);
/// The list holds this many failed numbers; more are counted only.
inline constexpr std::size_t kFailedListMax = 32;

// ---- Fault-call destinations ----------------------------------------------------------------

struct KozdUse {
    std::uint32_t used = 0, weg = 0;
};
/// Per NSL destination record: a named destination with fault calls and no substitute is
/// used, on its path.
std::array<KozdUse, 8> KozdTable(const TCfgData& cfg);

} // namespace hdcheck
