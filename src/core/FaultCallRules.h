#pragma once
// The rules of the fault-call records that need no window, shared by the fault-call frames and
// the second path's fault routine: the values the edits hold, the chain that opens the phases
// in order, and the checks of a stored record.
#include "core/FieldId.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TCfgStoerruf;

namespace faultcall {

inline constexpr int kPhases = 4;

/// The catalogue rows of a fault-call record: the fault calls' area, or the second path's.
struct TRows {
    fields::TAreaId Area;
    fields::TFieldId LineNo, Eine, DelayMin, DelayInMinutes, DelayMax, CodeWord, SiaCode, KozdZiel,
        Acknowledge, Hour, Minute, IntvMin, IntvMax, Ziel;
};
const TRows& RowsOf(bool secondPath);

/// The decimal value of an edit's text; 0 for a text that is no number.
long long TextValue(std::string_view text);

/// A phase as its edits read.
struct TPhase {
    long long Hour = 0, Minute = 0, IntvMin = 0, IntvMax = 0;
    bool HasDuration() const { return Hour != 0 || Minute != 0; }
    /// A phase that opens the next one: a duration and an interval minimum.
    bool Set() const { return HasDuration() && IntvMin != 0; }
};
using TPhases = std::array<TPhase, kPhases>;

/// How many phases may be edited: phase 0, and each further one once the one before is set.
int OpenPhases(const TPhases& phases);

/// A range whose maximum is set but not above its minimum.
inline bool BadRange(long long min, long long max) {
    return max != 0 && max <= min;
}

/// What the fault-call frame shows when it stores: its phases and delay as the edits read, and
/// the twenty texts its digits check looks at (phases, delay, line number, code word).
struct TShown {
    TPhases Phases;
    long long Delay = 0, DelayMax = 0;
    std::vector<std::string> NumericTexts;
    /// The code word is hexadecimal in the special-function mode and left out of the check.
    bool SoAktiv = false;
};

/// The findings of a stored fault-call record with a KOZD destination, in their order: message
/// keys of section "FrameStoerRufKOZD", one per kind of problem.
std::vector<const char*> CheckFaultCall(const TCfgStoerruf& stored, const TShown& shown);

/// The second path's fault routine as stored: "MsgRoutMin" for a minute above 59 that is not the
/// marker 99, "MsgDestError" for a phase in use without any destination (keys of section
/// "Allg"); null when it passes.
const char* CheckSecondPath(const TCfgStoerruf& stored);

} // namespace faultcall
