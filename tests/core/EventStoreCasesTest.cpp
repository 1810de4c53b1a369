// Cases for the store checks of the event reports (system messages, routine calls, fault calls
// and the second path's fault routine), written from the description of the pages, not from
// the code.
#include "core/CoreFixture.h"
#include "core/FaultCallRules.h"
#include "core/RoutineRules.h"
#include "core/SysMeldCheck.h"
#include "core/SysMeldEvents.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace event_store_cases {
namespace {

// Supplies the cases with a zeroed configuration and a language file of three known messages. The
// checks return message keys, and these are compared directly; the texts are needed only where
// FindingText is tested, so the other keys have none here.
class EventStoreCases : public core_tests::CoreTest {
protected:
    // Runs after the base class has set up the folder and base path, which LanguageFile needs. The
    // zeroed record is the common starting point: no event enabled, no destination, no trigger.
    EventStoreCases() {
        std::memset(&d, 0, sizeof d);
        WriteFile(LanguageFile(), "[Version]\r\nVers=2.3\r\n"
                                  "[Allg]\r\n"
                                  "MsgDestError=NODEST\r\n"
                                  "MsgTelimSysMError=TELIMSYS\r\n"
                                  "MsgAnzLine=LINE\r\n");
        ctx.ReadTexts();
    }
    // A reference into the fixture's document, so what a test writes here is also what gf sees,
    // since gf is bound to the same document.
    TCfgData& d = doc.CfgData;
};

std::string Key(const char* k) {
    return k ? k : "(none)";
}

// ---- System messages --------------------------------------------------------------------

constexpr int kTelim = 1;

TEST_F(EventStoreCases, SystemMessageSetAgainstItsDestinations) {
    using namespace sysmeld;
    // Each edit turns a zeroed configuration into the situation named in what. A null key means
    // the check must pass. The slot is counted from one and compared only for the TELIM messages;
    // the others carry 0 here.
    struct Case {
        const char* what;
        int channel;
        // The set is a parameter so that one case runs against several sets. The lambdas capture
        // nothing, which lets them convert to this plain function pointer.
        void (*edit)(TCfgData&, int set);
        const char* key;
        int slot;
    } cases[] = {
        {"NSL nothing enabled", kNsl, [](TCfgData&, int) {}, nullptr, 0},
        {"NSL enabled without destination", kNsl, [](TCfgData& d, int s) { d.SysMeldNsl[s].Ein[kWeg1] = 1; },
         "MsgDestError", 0},
        {"NSL interface-device event without destination", kNsl,
         [](TCfgData& d, int s) { d.SysMeldNsl[s].EinS1Dev = 1; }, "MsgDestError", 0},
        {"NSL destination in the last slot", kNsl,
         [](TCfgData& d, int s) {
             // The only destination stands in the twelfth slot, so a search that stops early or at
             // the first empty slot would report it as missing.
             d.SysMeldNsl[s].Ein[kReset] = 1;
             d.SysMeldNsl[s].Ziel[11] = 4;
         },
         nullptr, 0},
        {"NSL destinations but nothing enabled", kNsl,
         [](TCfgData& d, int s) { d.SysMeldNsl[s].Ziel[0] = 2; }, nullptr, 0},
        {"bank variant: 2 without 1", kNsl,
         [](TCfgData& d, int s) {
             // With DevSubTyp 3 a set that uses destination 2 must also use destination 1.
             d.Geraet.DevSubTyp = 3;
             d.SysMeldNsl[s].Ein[kWeg1] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
         },
         "MsgQIJZielError", 0},
        {"bank variant: 1 in a later slot", kNsl,
         [](TCfgData& d, int s) {
             // Only the presence of destination 1 counts, not its place: slot 7 is as good as slot
             // 1.
             d.Geraet.DevSubTyp = 3;
             d.SysMeldNsl[s].Ein[kWeg1] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
             d.SysMeldNsl[s].Ziel[6] = 1;
         },
         nullptr, 0},
        {"bank variant, nothing enabled", kNsl,
         [](TCfgData& d, int s) {
             // The rule about destinations 1 and 2 applies only when an event is enabled.
             d.Geraet.DevSubTyp = 3;
             d.SysMeldNsl[s].Ziel[0] = 2;
         },
         nullptr, 0},
        {"other variant: order not checked", kNsl,
         [](TCfgData& d, int s) {
             d.Geraet.DevSubTyp = 2;
             d.SysMeldNsl[s].Ein[kWeg1] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
         },
         nullptr, 0},
        {"sabotage to a TELIM destination in slot 3", kNsl,
         [](TCfgData& d, int s) {
             // A slot holds the destination's number counted from one, with 0 for none, so the
             // value 3 in Ziel[2] points to ZielNsl[2]. The finding names the slot, here 3. Slot 1
             // is empty and slot 2 leads to a destination that is not TELIM, so neither may stop
             // the search.
             d.SysMeldNsl[s].Ein[kSabotage] = 1;
             d.SysMeldNsl[s].Ziel[1] = 1;
             d.SysMeldNsl[s].Ziel[2] = 3;
             d.ZielNsl[2].Typ = kTelim;
         },
         "MsgTelimSysMError", 3},
        {"revision to a TELIM destination", kNsl,
         [](TCfgData& d, int s) {
             // Slot and destination number differ on purpose: Ziel[0] is slot 1 and holds
             // destination 5, which is ZielNsl[4]. The message has to carry the 1.
             d.SysMeldNsl[s].Ein[kRevision] = 1;
             d.SysMeldNsl[s].Ziel[0] = 5;
             d.ZielNsl[4].Typ = kTelim;
         },
         "MsgTelimSysMError", 1},
        {"path status not allowed", kNsl,
         [](TCfgData& d, int s) {
             // Path events need ShowWayTrbl on a TELIM destination. Setting only ShowVoltTrbl
             // shows that one flag does not stand in for the other.
             d.SysMeldNsl[s].Ein[kWeg2] = 1;
             d.SysMeldNsl[s].Ziel[0] = 1;
             d.SysMeldNsl[s].Ziel[1] = 2;
             d.ZielNsl[1].Typ = kTelim;
             d.ZielNsl[1].ShowVoltTrbl = 1;
         },
         "MsgTelimWegSt", 2},
        {"path status allowed", kNsl,
         [](TCfgData& d, int s) {
             d.SysMeldNsl[s].Ein[kWeg1] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
             d.ZielNsl[1].Typ = kTelim;
             d.ZielNsl[1].ShowWayTrbl = 1;
         },
         nullptr, 0},
        {"voltage status not allowed", kNsl,
         [](TCfgData& d, int s) {
             // The counterpart for the battery event: it needs ShowVoltTrbl, and ShowWayTrbl alone
             // does not do. Ziel[4] makes it slot 5.
             d.SysMeldNsl[s].Ein[kAkkuStoeAL] = 1;
             d.SysMeldNsl[s].Ziel[4] = 2;
             d.ZielNsl[1].Typ = kTelim;
             d.ZielNsl[1].ShowWayTrbl = 1;
         },
         "MsgTelimSpgSt", 5},
        {"mains fault, voltage status allowed", kNsl,
         [](TCfgData& d, int s) {
             // The mains event depends on the same flag as the battery event.
             d.SysMeldNsl[s].Ein[kNetzStoeAL] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
             d.ZielNsl[1].Typ = kTelim;
             d.ZielNsl[1].ShowVoltTrbl = 1;
         },
         nullptr, 0},
        {"a TELIM destination for other events", kNsl,
         [](TCfgData& d, int s) {
             // Neither flag is set here: these three events may go to a TELIM destination without
             // one.
             d.SysMeldNsl[s].Ein[kLan2] = 1;
             d.SysMeldNsl[s].Ein[kS1Stoer] = 1;
             d.SysMeldNsl[s].Ein[kReset] = 1;
             d.SysMeldNsl[s].Ziel[0] = 2;
             d.ZielNsl[1].Typ = kTelim;
         },
         nullptr, 0},
        {"system messages told before path status", kNsl,
         [](TCfgData& d, int s) {
             // Both events break a rule at the same destination, as ShowWayTrbl is missing too.
             // Only one finding is returned, so this fixes which one wins.
             d.SysMeldNsl[s].Ein[kWeg1] = 1;
             d.SysMeldNsl[s].Ein[kSabotage] = 1;
             d.SysMeldNsl[s].Ziel[3] = 2;
             d.ZielNsl[1].Typ = kTelim;
         },
         "MsgTelimSysMError", 4},
        {"missing destination told first", kNsl,
         [](TCfgData& d, int s) {
             // With no destination at all, destination 1 is missing as well; the general message
             // has to come before the one for the bank variant.
             d.Geraet.DevSubTyp = 3;
             d.SysMeldNsl[s].Ein[kSabotage] = 1;
         },
         "MsgDestError", 0},
        {"SMS enabled without destination", kSms, [](TCfgData& d, int s) { d.SysMeldSms[s].Ein[kS1Dev] = 1; },
         "MsgDestError", 0},
        {"SMS, bank order not its concern", kSms,
         [](TCfgData& d, int s) {
             // The same values give MsgQIJZielError on the NSL channel; SMS sets are not held to
             // that rule.
             d.Geraet.DevSubTyp = 3;
             d.SysMeldSms[s].Ein[kWeg1] = 1;
             d.SysMeldSms[s].Ziel[0] = 2;
         },
         nullptr, 0},
        {"e-mail enabled without destination", kEMail,
         [](TCfgData& d, int s) { d.SysMeldEMail[s].Ein[kRevision] = 1; }, "MsgDestError", 0},
        {"e-mail with destination", kEMail,
         [](TCfgData& d, int s) {
             d.SysMeldEMail[s].Ein[kRevision] = 1;
             d.SysMeldEMail[s].Ziel[7] = 1;
         },
         nullptr, 0},
        {"voice event without announcement", kVoice,
         [](TCfgData& d, int s) {
             // Every announcement is set to kNoAnsage, so the case does not depend on which one
             // belongs to the event. The destination is present and leaves the announcement as the
             // only fault.
             d.SysMeldVoice[s].Ein[kS1Stoer] = 1;
             d.SysMeldVoice[s].Ziel[0] = 1;
             for (auto& a : d.SysMeldVoice[s].Ansage)
                 std::strcpy(a, kNoAnsage);
         },
         "MsgNoVoiceSelect", 0},
        {"voice: announcement told before destination", kVoice,
         [](TCfgData& d, int s) {
             d.SysMeldVoice[s].Ein[kWeg2] = 1;
             for (auto& a : d.SysMeldVoice[s].Ansage)
                 std::strcpy(a, kNoAnsage);
         },
         "MsgNoVoiceSelect", 0},
        {"voice: an empty name is not told", kVoice,
         [](TCfgData& d, int s) {
             // The announcements stay empty strings from the zeroed record. Only the text
             // kNoAnsage counts as not chosen, so an empty one passes.
             d.SysMeldVoice[s].Ein[kWeg2] = 1;
             d.SysMeldVoice[s].Ziel[11] = 1;
         },
         nullptr, 0},
        {"voice without destination", kVoice,
         [](TCfgData& d, int s) {
             d.SysMeldVoice[s].Ein[kLan2] = 1;
             for (auto& a : d.SysMeldVoice[s].Ansage)
                 std::strcpy(a, "Ansage1");
         },
         "MsgDestError", 0},
        {"voice, disabled events without announcement", kVoice,
         [](TCfgData& d, int s) {
             // Announcements matter only for enabled events; a set with all of them missing and no
             // event on is complete.
             for (auto& a : d.SysMeldVoice[s].Ansage)
                 std::strcpy(a, kNoAnsage);
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        // Two sets rule out a check that looks at the first set whatever number it is given.
        for (int set : {0, 2}) {
            // Edits also change data shared by all sets, such as DevSubTyp and ZielNsl, which
            // would otherwise leak into the next case.
            std::memset(&d, 0, sizeof d);
            c.edit(d, set);
            const TFinding f = CheckDestinations(d, c.channel, set);
            EXPECT_EQ(Key(f.Key), Key(c.key)) << c.what << " set " << set;
            if (c.key && std::string(c.key).starts_with("MsgTelim")) {
                EXPECT_EQ(f.Slot, c.slot) << c.what;
            }
            // Only the set asked about counts.
            EXPECT_FALSE(CheckDestinations(d, c.channel, set == 0 ? 1 : 3)) << c.what << " set " << set;
        }
    }
    // The slot is appended to the text when it is not 0: slot 3 turns TELIMSYS into TELIMSYS3,
    // while slot 0 leaves NODEST unchanged.
    EXPECT_EQ(FindingText(ctx, {"MsgTelimSysMError", 3}), "TELIMSYS3");
    EXPECT_EQ(FindingText(ctx, {"MsgDestError", 0}), "NODEST");
}

TEST_F(EventStoreCases, SystemMessageEventsAndDelays) {
    // The row number is the event number, so the order of the rows is part of what is tested. Code
    // and text slots are numbered apart: Lan2 has code slot 2 but text slot 8. RReset has neither,
    // written as -1.
    struct Case {
        const char* key;
        bool delay;
        int codeSlot, textSlot;
        const char *siaAlarm, *siaRestore;
        int hex, defaultDelay;
    } cases[sysmeld::kEvents] = {
        {"Weg1", true, 0, 0, "LT", "LR", 0x3A, 0},        {"Weg2", true, 1, 1, "LT", "LR", 0x3B, 0},
        {"Lan2", true, 2, 8, "NT", "NR", 0x00, 0},        {"NetzStoeAL", true, 3, 2, "AT", "AR", 0x32, 60},
        {"AkkuStoeAL", true, 4, 3, "YT", "YR", 0x33, 15}, {"S1Stoer", true, 5, 4, "IA", "IR", 0x55, 5},
        {"Sabotage", true, 9, 5, "TA", "TR", 0x23, 0},    {"Reset", false, 6, 6, "--", "YW", 0x52, 0},
        {"Revision", false, 8, 7, "YX", "YZ", 0x63, 0},   {"S1Dev", true, 10, 9, "ET", "ER", 0x41, 0},
        {"RReset", false, -1, -1, "", "", 0x00, 0},
    };
    for (int e = 0; e < sysmeld::kEvents; ++e) {
        const sysmeld::TEventInfo& info = sysmeld::Event(e);
        const Case& c = cases[e];
        // The table holds C strings, so their contents are compared and not their addresses.
        EXPECT_STREQ(info.Key, c.key) << e;
        EXPECT_EQ(info.HasDelay, c.delay) << e;
        EXPECT_EQ(info.CodeSlot, c.codeSlot) << e;
        EXPECT_EQ(info.TextSlot, c.textSlot) << e;
        EXPECT_STREQ(info.SiaAlarm, c.siaAlarm) << e;
        EXPECT_STREQ(info.SiaRestore, c.siaRestore) << e;
        EXPECT_EQ(info.HexDefault, c.hex) << e;
        EXPECT_EQ(info.DefaultDelay, c.defaultDelay) << e;
    }

    // Position is the place in the list of delays, -1 for minutes the list does not hold. Up to 60
    // it equals the minutes. Half-hour steps follow: 90 is 61, 120 is 62 and 240 is 66. From 300
    // at 67 the steps are full hours, so 1440 lies 19 hours on at 86. Values between steps, such
    // as 61 or 270, are not rounded.
    struct Delay {
        long long minutes;
        int position;
    } delays[] = {{0, 0},    {1, 1},    {60, 60},  {61, -1},  {89, -1},   {90, 61},   {120, 62},
                  {240, 66}, {270, -1}, {300, 67}, {360, 68}, {1440, 86}, {1500, -1}, {-1, -1}};
    for (const Delay& dl : delays)
        EXPECT_EQ(sysmeld::DelayPosition(dl.minutes), dl.position) << dl.minutes;
}

// ---- Routine calls ----------------------------------------------------------------------

struct RoutineValues {
    std::uint32_t auslStd = 0, auslMin = 0, days = 0, hours = 0, mins = 0, rruf = 0, gma = 0, vorl = 0,
                  altern = 0;
    // May be shorter than the record's destination array; the slots behind it keep the zeros of
    // the cleared record.
    std::vector<std::uint32_t> ziel;
    // A chosen announcement by default, so that voice cases fail on it only when they ask for
    // that.
    const char* ansage = "Ansage1";
};

// A template because the channels have record types of their own with the same field names. The
// announcement is left to the caller, which copies it only into the voice record. The record has
// to be cleared first, since slots beyond v.ziel are not written, and v.ziel must not be longer
// than Ziel.
template <class R> void Apply(R& r, const RoutineValues& v) {
    r.AuslStd = v.auslStd;
    r.AuslMin = v.auslMin;
    r.IntervTage = v.days;
    r.IntervStd = v.hours;
    r.IntervMin = v.mins;
    r.RRuf = v.rruf;
    r.Gma = v.gma;
    r.Vorl = v.vorl;
    r.Altern = v.altern;
    for (std::size_t i = 0; i < v.ziel.size(); ++i)
        r.Ziel[i] = v.ziel[i];
}

TEST_F(EventStoreCases, RoutineRecordChecks) {
    using sysmeld::kEMail;
    using sysmeld::kNsl;
    using sysmeld::kSms;
    using sysmeld::kVoice;
    // A lead time must be shorter than the interval in minutes: one hour refuses 60 and takes 59,
    // and a day, an hour and a minute make 1440 + 60 + 1 = 1501, which is refused as a lead time.
    // Without an interval 999 passes. Alternation needs two destinations. Where several faults
    // meet, the key shows which is told first: line number before destination, destination before
    // announcement, lead time before alternation.
    struct Case {
        const char* what;
        int channel;
        // By the case names, the time 06:00 is hour 7 and minute 1, each one higher than the
        // clock, which keeps 0 free for no trigger. Gma counts as a trigger only when panel is
        // true.
        RoutineValues v;
        const char* key;
        // Compared only when a finding is expected. The missing destination of the SMS and e-mail
        // cases is the one that expects false.
        bool prefixed = true;
        // The text of the line number, checked for the NSL channel alone: 255 passes, while 256
        // and "1x" do not.
        const char* line = "0";
        std::uint32_t subTyp = 0;
        bool panel = false;
    } cases[] = {
        {"inactive", kNsl, {}, nullptr},
        {"06:00 without destination", kNsl, {.auslStd = 7, .auslMin = 1}, "MsgDestError"},
        {"SMS 06:00 without destination", kSms, {.auslStd = 7, .auslMin = 1}, "MsgDestError", false},
        {"e-mail without destination", kEMail, {.days = 1}, "MsgDestError", false},
        {"voice without destination", kVoice, {.hours = 2}, "MsgDestError"},
        {"a trigger minute alone is a trigger", kNsl, {.auslMin = 5}, "MsgDestError"},
        {"callback is a trigger", kNsl, {.rruf = 1}, "MsgDestError"},
        {"hazard panel without panel interface", kNsl, {.gma = 1}, nullptr},
        {"hazard panel with panel interface", kNsl, {.gma = 1}, "MsgDestError", true, "0", 0, true},
        {"destination in the last slot",
         kNsl,
         {.mins = 30, .ziel = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
         nullptr},
        {"line number 256", kNsl, {.auslStd = 1, .ziel = {1}}, "MsgAnzLine", true, "256"},
        {"line number 255", kNsl, {.auslStd = 1, .ziel = {1}}, nullptr, true, "255"},
        {"line number no number", kNsl, {.auslStd = 1, .ziel = {1}}, "MsgAnzLine", true, "1x"},
        {"line number before destination", kNsl, {.auslStd = 1}, "MsgAnzLine", true, "999"},
        {"line number is the NSL record's alone", kSms, {.auslStd = 1, .ziel = {1}}, nullptr, true, "999"},
        {"bank variant: 2 without 1", kNsl, {.auslStd = 1, .ziel = {2, 0}}, "MsgQIJZielError", true, "0", 3},
        {"bank variant: 1 and 2", kNsl, {.auslStd = 1, .ziel = {1, 2}}, nullptr, true, "0", 3},
        {"bank variant: 1 behind 2", kNsl, {.auslStd = 1, .ziel = {2, 0, 0, 1}}, nullptr, true, "0", 3},
        {"other variant: order not checked", kNsl, {.auslStd = 1, .ziel = {2}}, nullptr, true, "0", 4},
        {"bank variant, SMS not checked", kSms, {.auslStd = 1, .ziel = {2}}, nullptr, true, "0", 3},
        {"lead time as long as the interval", kNsl, {.hours = 1, .vorl = 60, .ziel = {1}}, "MsgRoutineVorl"},
        {"lead time below the interval", kNsl, {.hours = 1, .vorl = 59, .ziel = {1}}, nullptr},
        {"lead time against days, hours and minutes",
         kNsl,
         {.days = 1, .hours = 1, .mins = 1, .vorl = 1501, .ziel = {1}},
         "MsgRoutineVorl"},
        {"lead time against days, hours and minutes, below",
         kNsl,
         {.days = 1, .hours = 1, .mins = 1, .vorl = 999, .ziel = {1}},
         nullptr},
        {"lead time with a trigger time only", kNsl, {.auslStd = 3, .vorl = 999, .ziel = {1}}, nullptr},
        {"SMS lead time", kSms, {.mins = 10, .vorl = 10, .ziel = {1}}, "MsgRoutineVorl"},
        {"voice lead time", kVoice, {.mins = 10, .vorl = 11, .ziel = {1}}, "MsgRoutineVorl"},
        {"alternation with one destination",
         kNsl,
         {.auslStd = 1, .altern = 1, .ziel = {1, 0}},
         "MsgAnzDestAltRoutine"},
        {"alternation with the second only",
         kEMail,
         {.auslStd = 1, .altern = 1, .ziel = {0, 1}},
         "MsgAnzDestAltRoutine"},
        {"alternation with two", kVoice, {.auslStd = 1, .altern = 1, .ziel = {1, 2}}, nullptr},
        {"lead time told before alternation",
         kSms,
         {.mins = 5, .vorl = 5, .altern = 1, .ziel = {1}},
         "MsgRoutineVorl"},
        {"voice without announcement",
         kVoice,
         {.hours = 1, .ziel = {1}, .ansage = sysmeld::kNoAnsage},
         "MsgNoVoiceSelect"},
        {"voice without trigger nor announcement", kVoice, {.ansage = sysmeld::kNoAnsage}, nullptr},
        {"voice: destination told before announcement",
         kVoice,
         {.hours = 1, .ansage = sysmeld::kNoAnsage},
         "MsgDestError"},
    };
    for (const Case& c : cases) {
        // Record 3 beside record 0 shows that the index is used.
        for (int record : {0, 3}) {
            // Clears the record of the previous round, also on another channel, before the subtype
            // and the values are set.
            std::memset(&d, 0, sizeof d);
            d.Geraet.DevSubTyp = c.subTyp;
            switch (c.channel) {
            case kNsl:
                Apply(d.RoutineNsl[record], c.v);
                break;
            case kSms:
                Apply(d.RoutineSms[record], c.v);
                break;
            case kVoice:
                Apply(d.RoutineVoice[record], c.v);
                // Only the voice record is given the announcement here, and the name has to fit
                // its field.
                std::strcpy(d.RoutineVoice[record].Ansage, c.v.ansage);
                break;
            default:
                Apply(d.RoutineEMail[record], c.v);
                break;
            }
            const routine::TFinding f = routine::CheckRecord(d, c.channel, record, c.panel, c.line);
            EXPECT_EQ(Key(f.Key), Key(c.key)) << c.what << " record " << record;
            // Without a finding, or when none was expected, Prefixed has nothing to say and is not
            // compared.
            if (f && c.key) {
                EXPECT_EQ(f.Prefixed, c.prefixed) << c.what;
            }
            // The other records are empty: they pass.
            EXPECT_FALSE(routine::CheckRecord(d, c.channel, record == 0 ? 1 : 2, c.panel, "0")) << c.what;
        }
    }
}

TEST_F(EventStoreCases, RoutineMessagesAndOffers) {
    // With Prefixed the given prefix precedes the text; without it the last argument and a colon
    // do, which turns "Routine 2: NODEST" into "2: NODEST".
    EXPECT_EQ(routine::FindingText(gf, {"MsgDestError", true}, "Routine 2: ", "2"), "Routine 2: NODEST");
    EXPECT_EQ(routine::FindingText(gf, {"MsgDestError", false}, "Routine 2: ", "2"), "2: NODEST");
    EXPECT_EQ(routine::FindingText(gf, {"MsgAnzLine", true}, "R 4: ", "4"), "R 4: LINE");

    EXPECT_FALSE(routine::ArmingLines(d));
    // Function 4 does not count as arming, function 2 does. Index 255 shows that the search runs
    // to the high end of the lines.
    d.Linie[200].LiFkt = 4;
    EXPECT_FALSE(routine::ArmingLines(d));
    d.Linie[255].LiFkt = 2;
    EXPECT_TRUE(routine::ArmingLines(d));

    // Goes through the function numbers one by one, so that the gaps at 7 and 9 to 12 are tested
    // as well as the numbers that count. The record is cleared each round and a single active
    // interface, not the first, carries the function.
    for (std::uint32_t fn = 0; fn <= 14; ++fn) {
        std::memset(&d, 0, sizeof d);
        d.SchnittstPort[4].Aktiv = 1;
        d.SchnittstPort[4].Funktion = fn;
        const bool panel = fn == 3 || fn == 4 || fn == 5 || fn == 6 || fn == 8 || fn == 13;
        EXPECT_EQ(routine::PanelInterface(gf), panel) << fn;
    }
}

// ---- Fault calls ------------------------------------------------------------------------

struct Phase {
    std::uint32_t hour, minute, intvMin, intvMax;
};

TEST_F(EventStoreCases, FaultCallPhasesOpenInOrder) {
    using faultcall::TPhases;
    // The count is the run of complete phases from the first on, plus the next one to fill in, and
    // at most 4. Complete means a duration and a minimum interval. Two complete phases give 3. In
    // the case with the gap phase 1 has no duration, so the count stays at 2 although phase 2 is
    // complete. Four complete phases give 4, not 5.
    struct Case {
        const char* what;
        TPhases phases;
        int open;
    } cases[] = {
        {"nothing set", {}, 1},
        {"no duration", {{{0, 0, 5, 0}}}, 1},
        {"no interval", {{{1, 30, 0, 0}}}, 1},
        {"phase 0 set by minutes", {{{0, 15, 5, 0}}}, 2},
        {"phase 0 set by hours", {{{2, 0, 5, 0}}}, 2},
        {"two set", {{{1, 0, 5, 0}, {1, 0, 5, 0}}}, 3},
        {"a gap closes the rest", {{{1, 0, 5, 0}, {0, 0, 5, 0}, {1, 0, 5, 0}}}, 2},
        {"all set", {{{1, 0, 5, 0}, {1, 0, 5, 0}, {1, 0, 5, 0}, {1, 0, 5, 0}}}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultcall::OpenPhases(c.phases), c.open) << c.what;

    // A sign reads as part of the number: the edits' key filter keeps it out in the first place.
    struct Text {
        const char* text;
        // A text that is not a number as a whole gives 0, so "1a" is not read as 1. Leading zeros
        // do not change the value.
        long long value;
    } texts[] = {{"12", 12}, {"007", 7}, {"", 0}, {"1a", 0}, {"-5", -5}, {"00", 0}};
    for (const Text& t : texts)
        EXPECT_EQ(faultcall::TextValue(t.text), t.value) << t.text;

    // The maximum has to exceed the minimum, so equal values are bad. A maximum of 0 means not set
    // and passes with any minimum shown here.
    EXPECT_TRUE(faultcall::BadRange(10, 10));
    EXPECT_TRUE(faultcall::BadRange(10, 5));
    EXPECT_FALSE(faultcall::BadRange(10, 0));
    EXPECT_FALSE(faultcall::BadRange(10, 11));
}

TEST_F(EventStoreCases, FaultCallStoreFindings) {
    // Minutes 60 and 75 are refused but 99 passes. A duration needs an interval, for which a
    // maximum alone is enough. Phase 0 counts as empty only when nothing is set in it: an interval
    // without a duration passes.
    struct Case {
        const char* what;
        std::vector<Phase> phases;
        std::uint32_t delay = 0, delayMax = 0;
        bool slot = true;
        // The last entries of the page's numeric texts; the loop below fills up the places before
        // them.
        std::vector<std::string> texts = {};
        bool soAktiv = false;
        // All findings in the order they are told, each kind once. In the last case phase 1 alone
        // yields two: its minute 75 and its missing interval.
        std::vector<std::string> findings;
    } cases[] = {
        {"a good call", {{1, 30, 5, 10}}, 0, 0, true, {}, false, {}},
        {"no duration, an interval", {{0, 0, 5, 0}}, 0, 0, true, {}, false, {}},
        {"phase 0 empty", {}, 0, 0, true, {}, false, {"MsgNoTime"}},
        {"minute 75", {{1, 75, 5, 0}}, 0, 0, true, {}, false, {"MsgRoutMin"}},
        {"minute 99", {{1, 99, 5, 0}}, 0, 0, true, {}, false, {}},
        {"hour 99", {{99, 0, 5, 0}}, 0, 0, true, {}, false, {}},
        {"minute 60 in phase 3",
         {{1, 0, 5, 0}, {1, 0, 5, 0}, {1, 0, 5, 0}, {1, 60, 5, 0}},
         0,
         0,
         true,
         {},
         false,
         {"MsgRoutMin"}},
        {"duration without interval", {{1, 30, 0, 0}}, 0, 0, true, {}, false, {"MsgKeinIntervall"}},
        {"duration with a maximum only", {{1, 30, 0, 10}}, 0, 0, true, {}, false, {}},
        {"maximum equal to the minimum", {{1, 0, 10, 10}}, 0, 0, true, {}, false, {"MsgMaxMinBerInt"}},
        {"maximum below the minimum in phase 2",
         {{1, 0, 10, 0}, {1, 0, 10, 20}, {1, 0, 10, 5}},
         0,
         0,
         true,
         {},
         false,
         {"MsgMaxMinBerInt"}},
        {"delay maximum below the delay", {{1, 0, 5, 0}}, 30, 20, true, {}, false, {"MsgMaxMinBerStartv"}},
        {"delay maximum above the delay", {{1, 0, 5, 0}}, 20, 30, true, {}, false, {}},
        {"delay maximum not set", {{1, 0, 5, 0}}, 30, 0, true, {}, false, {}},
        {"no destination", {{1, 0, 5, 0}}, 0, 0, false, {}, false, {"MsgDestError"}},
        {"a non-digit", {{1, 0, 5, 0}}, 0, 0, true, {"1", "x"}, false, {"MsgOnlyNumeric"}},
        {"empty texts pass", {{1, 0, 5, 0}}, 0, 0, true, {"", "0"}, false, {}},
        {"hexadecimal code word left out", {{1, 0, 5, 0}}, 0, 0, true, {"1", "2", "AF"}, true, {}},
        {"code word checked without the special mode",
         {{1, 0, 5, 0}},
         0,
         0,
         true,
         {"1", "2", "AF"},
         false,
         {"MsgOnlyNumeric"}},
        {"every kind once, in order",
         {{0, 0, 0, 0}, {1, 75, 0, 0}, {1, 0, 10, 5}},
         30,
         20,
         false,
         {"y"},
         false,
         {"MsgNoTime", "MsgRoutMin", "MsgKeinIntervall", "MsgMaxMinBerInt", "MsgMaxMinBerStartv",
          "MsgDestError", "MsgOnlyNumeric"}},
    };
    for (const Case& c : cases) {
        TCfgStoerruf r;
        // The record is a local without initial values, so phases and destinations a case does not
        // name are empty only because of this.
        std::memset(&r, 0, sizeof r);
        faultcall::TShown shown;
        for (std::size_t k = 0; k < c.phases.size(); ++k) {
            const Phase& p = c.phases[k];
            // The check takes the stored record and the values on the page. Both get the same
            // phases, so a finding does not come from a difference between them.
            r.Window[k] = {p.hour, p.minute, p.intvMin, p.intvMax};
            shown.Phases[k] = {p.hour, p.minute, p.intvMin, p.intvMax};
        }
        r.DelayMin = c.delay;
        r.DelayMax = c.delayMax;
        shown.Delay = c.delay;
        shown.DelayMax = c.delayMax;
        r.KozdZiel = 1;
        if (c.slot) r.Ziel[9] = 2; // a slot the page does not show counts as well
        // The code word is the last of the twenty texts.
        shown.NumericTexts = c.texts;
        // Puts zeros in front so that the last given text becomes the twentieth: three texts get
        // 17 zeros and "AF" lands on the code word's place, which is left out when SoAktiv is set.
        // More than 20 texts would make the unsigned subtraction wrap. An empty list stays empty.
        if (!c.texts.empty()) shown.NumericTexts.insert(shown.NumericTexts.begin(), 20 - c.texts.size(), "0");
        shown.SoAktiv = c.soAktiv;
        std::vector<std::string> got;
        for (const char* k : faultcall::CheckFaultCall(r, shown))
            got.push_back(Key(k));
        // Comparing whole lists also catches extra, repeated or misplaced findings.
        EXPECT_EQ(got, c.findings) << c.what;
    }
}

TEST_F(EventStoreCases, SecondPathFaultRoutine) {
    // This check returns only the first finding, or null. It goes phase by phase and looks at the
    // minute before the destination, so {1, 70, 0, 0} without a destination gives MsgRoutMin,
    // while the same phase behind a valid phase 0 gives MsgDestError. Any value makes a phase
    // used, even a maximum of 7 alone, and an entirely empty record needs no destination.
    struct Case {
        const char* what;
        std::vector<Phase> phases;
        bool slot;
        const char* key;
    } cases[] = {
        {"empty, no destination", {}, false, nullptr},
        {"a phase and a destination", {{1, 30, 5, 10}}, true, nullptr},
        {"minute 60", {{1, 60, 5, 0}}, true, "MsgRoutMin"},
        {"minute 99", {{1, 99, 5, 0}}, true, nullptr},
        {"a phase without destination", {{0, 0, 5, 0}}, false, "MsgDestError"},
        {"only a maximum", {{0, 0, 0, 7}}, false, "MsgDestError"},
        // Phase by phase: a missing destination in phase 0 is told before phase 1's minute.
        {"phase 0 before phase 1", {{1, 0, 0, 0}, {1, 70, 0, 0}}, false, "MsgDestError"},
        {"minute before destination in one phase", {{1, 70, 0, 0}}, false, "MsgRoutMin"},
        {"a later phase", {{1, 0, 5, 0}, {0, 0, 0, 0}, {0, 61, 0, 0}}, true, "MsgRoutMin"},
    };
    for (const Case& c : cases) {
        TCfgStoerruf r;
        std::memset(&r, 0, sizeof r);
        // Phases a case leaves out stay zero and therefore count as unused.
        for (std::size_t k = 0; k < c.phases.size(); ++k)
            r.Window[k] = {c.phases[k].hour, c.phases[k].minute, c.phases[k].intvMin, c.phases[k].intvMax};
        if (c.slot) r.Ziel[0] = 1;
        EXPECT_EQ(Key(faultcall::CheckSecondPath(r)), Key(c.key)) << c.what;
    }
}

} // namespace
} // namespace event_store_cases
