#pragma once
// The check of a stored set of system messages against its destinations: an enabled event
// needs a destination, the bank variant's order of destinations 1 and 2, what TELIM
// destinations allow, and an announcement for every enabled voice event. The system-message
// page runs it after its store; the report and the update files can run it on a record alone.
class TProgramContext;
struct TCfgData;

#include <string>

namespace sysmeld {

/// The first problem of a set: the message key of section "Allg" and, for the TELIM findings,
/// the destination slot (from 1) it names; no key when the set passes.
struct TFinding {
    const char* Key = nullptr;
    int Slot = 0;
    explicit operator bool() const { return Key != nullptr; }
};

TFinding CheckDestinations(const TCfgData& data, int channel, int set);

/// The message as the page shows it: the text, with the slot number right behind it.
std::string FindingText(const TProgramContext& ctx, const TFinding& finding);

} // namespace sysmeld
