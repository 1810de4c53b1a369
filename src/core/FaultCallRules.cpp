/*
 * Decides which phases of a fault call are open for editing and checks records before they are
 * accepted, reporting problems as message keys. CheckFaultCall draws on two sources: missing time,
 * minutes and destinations come from the stored record, intervals, delays and digit texts from
 * what the frame shows, so both must describe the same state. CheckSecondPath needs the stored
 * record alone.
 */
#include "core/FaultCallRules.h"

#include "core/FieldValues.h"
#include "core/fields/Stoerruf.h"
#include "core/fields/Stoerruf2Weg.h"
#include "record/CfgStoerruf.h"

#include <array>
#include <cstring>

namespace faultcall {

namespace {

// The order must follow the members of TRows: the initialisation is positional and the rows share
// one type, so a swap would still compile.
#define ORVELL_FAULT_ROWS(A)                                                                                 \
    fields::TAreaId::A, fields::A::LineNo, fields::A::Eine, fields::A::DelayMin, fields::A::DelayInMinutes,  \
        fields::A::DelayMax, fields::A::CodeWord, fields::A::SiaCode, fields::A::KozdZiel,                   \
        fields::A::Acknowledge, fields::A::Hour, fields::A::Minute, fields::A::IntvMin, fields::A::IntvMax,  \
        fields::A::Ziel

const TRows kFaultCall{ORVELL_FAULT_ROWS(Stoerruf)};
const TRows kSecondPath{ORVELL_FAULT_ROWS(Stoerruf2Weg)};

#undef ORVELL_FAULT_ROWS

// The words are copied out first because a packed record need not align them.
bool NoDestination(const TCfgStoerruf& r) {
    std::uint32_t slots[12];
    std::memcpy(slots, r.Ziel, sizeof slots);
    for (std::uint32_t z : slots)
        if (z != 0) return false;
    return true;
}

/// The phases as the record holds them, copied out of the packed record.
std::array<TCfgStoerrufWindow, kPhases> Windows(const TCfgStoerruf& r) {
    std::array<TCfgStoerrufWindow, kPhases> w;
    std::memcpy(w.data(), r.Window, sizeof r.Window);
    return w;
}

/// A minute above 59 that is not the marker 99.
bool BadMinute(std::uint32_t minute) {
    return minute > 59 && minute != 99;
}

// One nonzero value is enough, so an interval alone, or the minute marker 99, already demands a
// destination.
bool InUse(const TCfgStoerrufWindow& w) {
    return w.Hour != 0 || w.Minute != 0 || w.IntvMin != 0 || w.IntvMax != 0;
}

// An empty text passes, so a blank edit is no finding.
bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

const TRows& RowsOf(bool secondPath) {
    return secondPath ? kSecondPath : kFaultCall;
}

long long TextValue(std::string_view text) {
    long long value = 0;
    return fields::ParseInteger(text, value) ? value : 0;
}

// Counting stops at the first phase that is not set, whatever follows. With phases 0 and 1 set and
// 2 empty the result is 3.
int OpenPhases(const TPhases& phases) {
    int open = 1;
    while (open < kPhases && phases[static_cast<std::size_t>(open - 1)].Set())
        ++open;
    return open;
}

std::vector<const char*> CheckFaultCall(const TCfgStoerruf& r, const TShown& shown) {
    std::vector<const char*> found;
    const auto windows = Windows(r);
    const TCfgStoerrufWindow& first = windows[0];
    if (first.Hour == 0 && first.Minute == 0 && first.IntvMin == 0) found.push_back("MsgNoTime");
    for (const TCfgStoerrufWindow& w : windows)
        if (BadMinute(w.Minute)) {
            found.push_back("MsgRoutMin");
            break;
        }
    for (const TPhase& p : shown.Phases)
        if (p.HasDuration() && p.IntvMin == 0 && p.IntvMax == 0) {
            found.push_back("MsgKeinIntervall");
            break;
        }
    for (const TPhase& p : shown.Phases)
        if (BadRange(p.IntvMin, p.IntvMax)) {
            found.push_back("MsgMaxMinBerInt");
            break;
        }
    if (BadRange(shown.Delay, shown.DelayMax)) found.push_back("MsgMaxMinBerStartv");
    if (NoDestination(r))
        for (const TCfgStoerrufWindow& w : windows)
            if (InUse(w)) {
                found.push_back("MsgDestError");
                break;
            }
    std::size_t texts = shown.NumericTexts.size();
    // The last text is the code word, hexadecimal in the special-function mode.
    if (shown.SoAktiv && texts > 0) --texts;
    for (std::size_t i = 0; i < texts; ++i)
        if (!AllDigits(shown.NumericTexts[i])) {
            found.push_back("MsgOnlyNumeric");
            break;
        }
    return found;
}

// Returns at the first offending phase, whereas CheckFaultCall collects its findings. Without a
// destination, phase 0 in use gives MsgDestError even if phase 1 has minute 75; within one phase
// the minute comes first.
const char* CheckSecondPath(const TCfgStoerruf& r) {
    const bool noDestination = NoDestination(r);
    for (const TCfgStoerrufWindow& w : Windows(r)) {
        if (BadMinute(w.Minute)) return "MsgRoutMin";
        if (InUse(w) && noDestination) return "MsgDestError";
    }
    return nullptr;
}

} // namespace faultcall
