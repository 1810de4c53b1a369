/*
 * Keeps one level measurement from request to result. The calls run Ask, Acknowledged, Take, with
 * Shows telling which line the page displays; Take compares that line with the one asked for and
 * drops a report that does not match. Cancel ends the request at any point and leaves the readings
 * alone.
 */
#include "core/LinieMessung.h"

#include "rtl/ByteCursor.h"
#include "core/Globalfkt.h"

namespace linemess {

int Tenths(int rawCode) {
    static constexpr int kTenths[16] = {0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 7, 8, 8, 9};
    return rawCode >= 0 && rawCode < 16 ? kTenths[rawCode] : 0;
}

bool Valid(std::uint32_t level, std::uint32_t tenths) {
    return level != kNotReported && (level != 0 || tenths != 0);
}

std::string LevelText(std::uint32_t level, std::uint32_t tenths) {
    return std::to_string(level) + "." + std::to_string(tenths);
}

bool ReversedPolarity(std::uint32_t flags) {
    return flags != kNotReported && (flags & 2) != 0;
}

bool Pulse(std::uint32_t flags) {
    return flags != kNotReported && (flags & 1) != 0;
}

void TMeasurement::Clear() {
    // The shown line outlives the reset; without it the next report would find -1, -1 and be
    // dropped.
    const int module = shownModule_, line = shownLine_;
    *this = TMeasurement{};
    Shows(module, line);
}

void TMeasurement::Shows(int module, int line) {
    shownModule_ = module;
    shownLine_ = line;
}

void TMeasurement::Ask(int module, int line, TKind kind) {
    module_ = module;
    line_ = line;
    kind_ = kind;
    // A new request needs its own acknowledgement; one given to an earlier request does not carry
    // over.
    acknowledged_ = false;
}

void TMeasurement::Cancel() {
    module_ = -1;
    line_ = -1;
    kind_ = 0;
    acknowledged_ = false;
}

bool TMeasurement::Acknowledged(std::uint32_t kind) {
    if (kind_ == 0 || kind != kind_) return false;
    acknowledged_ = true;
    Status = kind;
    return true;
}

bool TMeasurement::Take(const std::uint8_t* report, std::size_t len, std::string& log) {
    // Level, fraction code, resistor and flags follow the sub-code; a shorter report is not one.
    const bytes::TByteCursor r(report, len);
    // Five bytes are needed: the sub-code at 0, then the four values at 1 to 4.
    if (!r.Fits(0, 5) || !acknowledged_ || shownModule_ != module_ || shownLine_ != line_) return false;
    if (kind_ == Ruhe) {
        RuhePegel = r.U8At(1);
        // A fraction byte outside 0 to 15, such as 255, gives 0 tenths.
        RuheKlasse = static_cast<std::uint32_t>(Tenths(static_cast<std::int8_t>(r.U8At(2))));
        Flags = r.U8At(4);
        log = "RuhePegel:" + std::to_string(RuhePegel);
    } else {
        AlarmPegel = r.U8At(1);
        AlarmKlasse = static_cast<std::uint32_t>(Tenths(static_cast<std::int8_t>(r.U8At(2))));
        Widerstand = r.U8At(3);
        log = "AlarmPegel:" + std::to_string(AlarmPegel);
    }
    // Cancel does not touch Status, so the 3 stays after the request is closed.
    Status = 3;
    // One report answers one request.
    Cancel();
    return true;
}

int TMeasurement::RecommendedRuhe() const {
    return Global_Fkt::MessungValueToDisplay(static_cast<int>(RuhePegel), static_cast<int>(RuheKlasse),
                                             Flags);
}

// Flags is set by the quiescent report alone, so this value depends on that measurement too.
int TMeasurement::RecommendedAlarm() const {
    return Global_Fkt::MessungValueToDisplay(static_cast<int>(AlarmPegel), static_cast<int>(AlarmKlasse),
                                             Flags);
}

} // namespace linemess
