/*
 * Checks whether the enabled system messages of one channel and set have destinations that can
 * take them, and turns the result into a text. CheckDestinations copies the record's flags and
 * slots into a TSet, so that the same helpers serve every channel, then applies the channel's
 * rules: NSL and voice have their own checks, SMS and e-mail only need a destination. The first
 * rule broken ends the check and gives a message key, with a slot number for TELIM destinations.
 */
#include "core/SysMeldCheck.h"

#include "core/ProgramContext.h"
#include "core/SysMeldEvents.h"
#include "record/CfgData.h"

#include <cstring>
#include <stdexcept>

namespace sysmeld {

namespace {

/// The enable flags of events 0 to 9 in event order and the twelve slots of one record.
struct TSet {
    std::uint32_t Ein[10];
    std::uint32_t Ziel[12];
};

template <class R> TSet SetOf(const R& r) {
    TSet s{};
    // The size is that of the record's own array, which must not exceed ten entries; events it
    // lacks stay 0 from the initialisation.
    std::memcpy(s.Ein, r.Ein, sizeof r.Ein);
    std::memcpy(s.Ziel, r.Ziel, sizeof s.Ziel);
    return s;
}

TSet NslSet(const TCfgSysMeldNsl& r) {
    TSet s = SetOf(r);
    // This record keeps the flag in a field of its own, so it is added here for AnyEnabled to see
    // it too.
    s.Ein[kS1Dev] = r.EinS1Dev;
    return s;
}

bool AnyEnabled(const TSet& s) {
    for (std::uint32_t e : s.Ein)
        if (e != 0) return true;
    return false;
}

bool NoDestination(const TSet& s) {
    for (std::uint32_t z : s.Ziel)
        if (z != 0) return false;
    return true;
}

bool Holds(const TSet& s, std::uint32_t destination) {
    for (std::uint32_t z : s.Ziel)
        if (z == destination) return true;
    return false;
}

/// The first slot (from 1) holding a TELIM destination that `refuses` refuses; 0 for none.
template <class Refuses> int TelimSlot(const TCfgData& d, const TSet& s, Refuses refuses) {
    for (int slot = 0; slot < 12; ++slot) {
        const std::uint32_t z = s.Ziel[slot];
        // Only values 1 to 8 index ZielNsl, as z - 1; an empty slot or a higher number is passed
        // over.
        if (z == 0 || z > 8) continue;
        const TCfgZielNsl& ziel = d.ZielNsl[z - 1];
        if (ziel.Typ == 1 && refuses(ziel)) return slot + 1;
    }
    return 0;
}

TFinding CheckNsl(const TCfgData& d, const TSet& s) {
    if (AnyEnabled(s)) {
        if (NoDestination(s)) return {"MsgDestError"};
        if (d.Geraet.DevSubTyp == 3 && Holds(s, 2) && !Holds(s, 1)) return {"MsgQIJZielError"};
    }
    const auto any = [](const TCfgZielNsl&) { return true; };
    for (int event : {kRevision, kSabotage})
        if (s.Ein[event] != 0)
            if (const int slot = TelimSlot(d, s, any)) return {"MsgTelimSysMError", slot};
    // Here a TELIM destination is refused only if its ShowWayTrbl is 0, whereas revision and
    // sabotage refuse every one.
    if (s.Ein[kWeg1] != 0 || s.Ein[kWeg2] != 0)
        if (const int slot = TelimSlot(d, s, [](const TCfgZielNsl& z) { return z.ShowWayTrbl == 0; }))
            return {"MsgTelimWegSt", slot};
    if (s.Ein[kNetzStoeAL] != 0 || s.Ein[kAkkuStoeAL] != 0)
        if (const int slot = TelimSlot(d, s, [](const TCfgZielNsl& z) { return z.ShowVoltTrbl == 0; }))
            return {"MsgTelimSpgSt", slot};
    return {};
}

TFinding CheckVoice(const TCfgSysMeldVoice& r, const TSet& s) {
    // The order in which the events are looked at for a missing announcement.
    static constexpr int kOrder[] = {kWeg1,  kWeg2,     kNetzStoeAL, kAkkuStoeAL, kS1Stoer,
                                     kReset, kRevision, kSabotage,   kLan2,       kS1Dev};
    // Runs before the destination check, so a missing announcement is told first when both are
    // wrong.
    for (int event : kOrder)
        if (s.Ein[event] != 0 && std::strncmp(r.Ansage[event], kNoAnsage, sizeof r.Ansage[event]) == 0)
            return {"MsgNoVoiceSelect"};
    if (AnyEnabled(s) && NoDestination(s)) return {"MsgDestError"};
    return {};
}

} // namespace

TFinding CheckDestinations(const TCfgData& d, int channel, int set) {
    if (set < 0 || set >= kSets) throw std::out_of_range("no such set of system messages");
    switch (channel) {
    case kNsl:
        return CheckNsl(d, NslSet(d.SysMeldNsl[set]));
    case kVoice:
        return CheckVoice(d.SysMeldVoice[set], SetOf(d.SysMeldVoice[set]));
    case kSms:
    case kEMail: {
        const TSet s = SetOf(channel == kSms ? d.SysMeldSms[set] : d.SysMeldEMail[set]);
        if (AnyEnabled(s) && NoDestination(s)) return {"MsgDestError"};
        return {};
    }
    default:
        throw std::out_of_range("no such channel of the system messages");
    }
}

std::string FindingText(const TProgramContext& ctx, const TFinding& finding) {
    if (!finding) return {};
    std::string text = ctx.MsgAllgText(finding.Key);
    // Slot 3 puts a 3 right after the text; 0 means the finding concerns no single slot.
    if (finding.Slot > 0) text += std::to_string(finding.Slot);
    return text;
}

} // namespace sysmeld
