/*
 * Checks stored routine records and answers what the rest of the configuration allows them to do.
 * The four channels have different record types, so CheckRecord first copies the words it needs
 * into the common TWords and then applies one sequence of tests. It returns the first problem as a
 * message key, which FindingText turns into the displayed message. RowsOf gives access to the
 * field ids per channel. The configuration is only read, so a record has to be stored before it is
 * checked.
 */
#include "core/RoutineRules.h"

#include "core/CfgDocument.h"
#include "core/FieldValues.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SysMeldEvents.h"
#include "core/fields/RoutineEMail.h"
#include "core/fields/RoutineNsl.h"
#include "core/fields/RoutineSms.h"
#include "core/fields/RoutineVoice.h"
#include "record/CfgData.h"

#include <cstring>
#include <stdexcept>

namespace routine {

namespace {

// The ids fill TRows by position and share one type, so their order must match the members from
// Abs to QuittMask; a swapped pair would compile and bind the wrong field.
#define ORVELL_ROUTINE_BLOCK(A)                                                                              \
    fields::A::Abs, fields::A::Eine, fields::A::Altern, fields::A::PQuitt, fields::A::BerNr, fields::A::Gma, \
        fields::A::RRuf, fields::A::IntervTage, fields::A::AuslStd, fields::A::IntervStd,                    \
        fields::A::AuslMin, fields::A::IntervMin, fields::A::WTag, fields::A::Vorl, fields::A::Ziel,         \
        fields::A::QuittMask

// Indexed by channel number in RowsOf, so the order of the entries is part of the rule.
const TRows kRows[sysmeld::kChannels] = {
    {fields::TAreaId::RoutineNsl,
     fields::RoutineNsl::LiNr,
     fields::RoutineNsl::Kwz,
     fields::RoutineNsl::SiaCode,
     {},
     {},
     ORVELL_ROUTINE_BLOCK(RoutineNsl)},
    {fields::TAreaId::RoutineSms, {}, {}, {}, fields::RoutineSms::Txt, {}, ORVELL_ROUTINE_BLOCK(RoutineSms)},
    {fields::TAreaId::RoutineVoice,
     {},
     {},
     {},
     {},
     fields::RoutineVoice::Ansage,
     ORVELL_ROUTINE_BLOCK(RoutineVoice)},
    {fields::TAreaId::RoutineEMail,
     {},
     {},
     {},
     fields::RoutineEMail::Txt,
     {},
     ORVELL_ROUTINE_BLOCK(RoutineEMail)},
};

#undef ORVELL_ROUTINE_BLOCK

/// The words of a record the check reads, whatever its channel.
struct TWords {
    std::uint32_t AuslStd, AuslMin, IntervTage, IntervStd, IntervMin, RRuf, Gma, Vorl, Altern;
    std::uint32_t Ziel[12];
    bool NoAnsage;
};

// Fills TWords by position, in the order of its declaration. NoAnsage starts as false because only
// the voice record has an announcement; CheckRecord sets it there.
template <class R> TWords WordsOf(const R& r) {
    TWords w{r.AuslStd, r.AuslMin, r.IntervTage, r.IntervStd, r.IntervMin, r.RRuf,
             r.Gma,     r.Vorl,    r.Altern,     {},          false};
    std::memcpy(w.Ziel, r.Ziel, sizeof w.Ziel);
    return w;
}

bool NoDestination(const TWords& w) {
    for (std::uint32_t z : w.Ziel)
        if (z != 0) return false;
    return true;
}

bool Holds(const TWords& w, std::uint32_t destination) {
    for (std::uint32_t z : w.Ziel)
        if (z == destination) return true;
    return false;
}

/// A lead time that is not below the interval it leads.
bool BadLeadTime(const TWords& w) {
    // Everything is in minutes: 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 = 1590, so a
    // lead time of 1589 passes and 1590 is refused. The LL factors keep large stored values from
    // wrapping at 32 bits. Without an interval there is nothing to compare.
    const long long interval = w.IntervTage * 1440LL + w.IntervStd * 60LL + w.IntervMin;
    return interval != 0 && w.Vorl != 0 && w.Vorl >= interval;
}

/// Alternation takes turns between the first two slots, which both need a destination.
bool BadAlternation(const TWords& w) {
    return w.Altern != 0 && (w.Ziel[0] == 0 || w.Ziel[1] == 0);
}

} // namespace

const TRows& RowsOf(int channel) {
    if (channel < 0 || channel >= sysmeld::kChannels) throw std::out_of_range("no such routine channel");
    return kRows[channel];
}

bool PanelInterface(const Global_Fkt& gf) {
    for (int function : {3, 4, 8, 6, 5, 13})
        if (gf.HasSchnittstFunction(function)) return true;
    return false;
}

bool CallbackInUse(const TCfgData& d) {
    const std::uint32_t t = d.Geraet.DevTyp;
    // Types 4 to 6 use the PSTN rows as their fixed line, the others the ISDN rows; the GSM rows
    // are looked at for every type.
    const bool pstn = t == 4 || t == 5 || t == 6;
    for (int row = 0; row < 8; ++row) {
        const std::uint32_t fixed = pstn ? d.WegPSTN.Fernzugang[row].RRuf : d.WegISDN.Fernzugang[row].RRuf;
        if (fixed != 0 || d.WegGSM.Fernzugang[row].RRuf != 0) return true;
    }
    return false;
}

bool ArmingLines(const TCfgData& d) {
    for (const TCfgLinie& line : d.Linie)
        if (line.LiFkt == 2) return true;
    return false;
}

TFinding CheckRecord(const TCfgData& d, int channel, int record, bool panelInterface,
                     std::string_view lineText) {
    if (record < 0 || record >= kRecords) throw std::out_of_range("no such routine record");
    TWords w{};
    switch (channel) {
    case sysmeld::kNsl:
        w = WordsOf(d.RoutineNsl[record]);
        break;
    case sysmeld::kSms:
        w = WordsOf(d.RoutineSms[record]);
        break;
    case sysmeld::kVoice:
        w = WordsOf(d.RoutineVoice[record]);
        w.NoAnsage = std::strncmp(d.RoutineVoice[record].Ansage, sysmeld::kNoAnsage,
                                  sizeof d.RoutineVoice[record].Ansage) == 0;
        break;
    case sysmeld::kEMail:
        w = WordsOf(d.RoutineEMail[record]);
        break;
    default:
        throw std::out_of_range("no such routine channel");
    }
    // A record counts as in use once it has a time, an interval, a callback or a panel trigger. A
    // stored Gma without a panel interface does not count, so it cannot demand a destination.
    const bool defined = w.AuslStd != 0 || w.AuslMin != 0 || w.IntervTage != 0 || w.IntervStd != 0 ||
                         w.IntervMin != 0 || w.RRuf != 0 || (w.Gma != 0 && panelInterface);

    // Tested on the edit's text and even for a record not in use; 0 and 255 are both accepted.
    if (channel == sysmeld::kNsl) {
        long long line = 0;
        if (!fields::ParseInteger(lineText, line) || line < 0 || line > 255) return {"MsgAnzLine"};
    }
    // SMS and e-mail findings go without the routine prefix here; all other findings keep the
    // default and carry it.
    if (defined && NoDestination(w))
        return {"MsgDestError", channel == sysmeld::kNsl || channel == sysmeld::kVoice};
    // With subtype 3, destination 2 needs destination 1 beside it, in whichever slots the two sit.
    if (channel == sysmeld::kNsl && d.Geraet.DevSubTyp == 3 && Holds(w, 2) && !Holds(w, 1))
        return {"MsgQIJZielError"};
    if (channel == sysmeld::kVoice && defined && w.NoAnsage) return {"MsgNoVoiceSelect"};
    // These last two tests do not ask whether the record is in use, so alternation alone with an
    // empty first or second slot is reported.
    if (BadLeadTime(w)) return {"MsgRoutineVorl"};
    if (BadAlternation(w)) return {"MsgAnzDestAltRoutine"};
    return {};
}

std::string FindingText(const Global_Fkt& gf, const TFinding& finding, const std::string& prefix,
                        const std::string& recordNumber) {
    if (!finding) return {};
    const std::string message = gf.Ctx.MsgAllgText(finding.Key);
    // For record 2 the message follows either "Routine 2: " or just "2: ".
    return finding.Prefixed ? prefix + message : recordNumber + ": " + message;
}

} // namespace routine
