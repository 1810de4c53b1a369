#pragma once
// The level measurement of a fire-panel line of an extension measuring module: the request the
// line page made, what the device reported for it and the thresholds it recommends. Window-free:
// the line page keeps one, the protocol engine's host hands the device's acknowledgement and
// report to it, and the measurement page shows it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace linemess {

/// What is measured: the quiescent or the alarm level.
enum TKind : std::uint32_t { Ruhe = 1, Alarm = 2 };

/// The request of `HDREQ_JEZ_MESS` and the connection kinds of the transfer dialog.
constexpr std::uint8_t kRequestCode = 12;
constexpr int ConnectionKind(TKind kind) {
    return kind == Ruhe ? 28 : 29;
}
constexpr std::uint32_t KindOfConnection(int connectionKind) {
    return connectionKind == 28 ? std::uint32_t{Ruhe} : connectionKind == 29 ? std::uint32_t{Alarm} : 0;
}

/// The value of a level, a resistor or the flags the device did not report.
constexpr std::uint32_t kNotReported = 255;

/// The tenths digit of a level from the device's raw fraction code; 0 for a code outside 0..15.
int Tenths(int rawCode);

/// A level whose whole part is 255, or whose whole part and tenths are both 0, is no reading.
bool Valid(std::uint32_t level, std::uint32_t tenths);

/// A level as it is shown: the whole part, ".", the tenths ("12.5").
std::string LevelText(std::uint32_t level, std::uint32_t tenths);

/// The flags report reversed polarity (bit 1) / pulse (bit 0); never with flags not reported.
bool ReversedPolarity(std::uint32_t flags);
bool Pulse(std::uint32_t flags);

/// The measurement of one line page.
///
/// A report is taken only for the request it answers: the line page asked (Ask) for the line
/// and module it shows when the report comes, and the device acknowledged that request. A
/// report nobody asked for, one that comes after the request was given up (time-out, the dialog
/// closed, another module shown) or before its acknowledgement changes nothing.
class TMeasurement {
public:
    /// 0 idle, 1 quiescent measurement running, 2 alarm measurement running, 3 result present.
    std::uint32_t Status = 0;
    std::uint32_t RuhePegel = 0;
    std::uint32_t RuheKlasse = 0;
    std::uint32_t AlarmPegel = 0;
    std::uint32_t AlarmKlasse = 0;
    std::uint32_t Widerstand = 0;
    std::uint32_t Flags = 0;

    /// The seven words back to 0 and no request outstanding (before the dialog opens).
    void Clear();
    /// The line page's fire-panel parameters show line record `line` of module slot `module`
    /// now (-1, -1: none); a report is taken only for a request of that line and module.
    void Shows(int module, int line);
    /// The page asks for a measurement of `kind` of line record `line` of module slot `module`.
    void Ask(int module, int line, TKind kind);
    /// The request is given up: a later report is not taken.
    void Cancel();
    /// A request is outstanding (asked, not yet answered or given up).
    bool Outstanding() const { return kind_ != 0; }
    int AskedModule() const { return module_; }
    int AskedLine() const { return line_; }

    /// The device acknowledged a request of `kind`: the measurement runs (Status 1 or 2).
    /// False, and nothing changes, when no request of that kind is outstanding.
    bool Acknowledged(std::uint32_t kind);

    /// The report `HD_JEZ_MESS_RES` (`len` bytes from its sub-code on: level, raw fraction
    /// code, resistor code, flags). Taken only for the outstanding, acknowledged request of the
    /// line and module the page shows: the quiescent or alarm words by the running
    /// measurement, Status 3, and `log` the line for the program log ("RuhePegel:12"). False,
    /// nothing changed, otherwise.
    bool Take(const std::uint8_t* report, std::size_t len, std::string& log);

    /// The recommended thresholds of the readings (Global_Fkt::MessungValueToDisplay).
    int RecommendedRuhe() const;
    int RecommendedAlarm() const;

private:
    int shownModule_ = -1;
    int shownLine_ = -1;
    int module_ = -1;
    int line_ = -1;
    std::uint32_t kind_ = 0;
    bool acknowledged_ = false;
};

} // namespace linemess
