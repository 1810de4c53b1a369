// The run of the plausibility check: its start, the form of a finding and the fixed order of
// the rules; the rules about an inactive configuration and about path redundancy.
#include "cfgimage/DataCheckRun.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// ---- Path redundancy --------------------------------------------------------------------------

constexpr int kRunSlots = 12;
// A slot holding 0 or 255 names no destination; SlotHits passes over both values.
constexpr std::uint32_t kSlotEmpty = 255;

/// Which of the three paths carries a defined destination of one channel (index = number - 1).
struct Reach {
    // Voice and SMS use all 32 columns, receiving centres only the first 8. A cell is set only
    // when the destination has a name and its path is on, so a hit also proves that the path is
    // active.
    bool path[3][32] = {};
};

/// What the slots of one source reach.
struct Hits {
    bool hit[3] = {false, false, false};
    // True as soon as one slot is in use, even when its number is above the channel's destination
    // count and no path is hit.
    bool any = false;
};

/// The slots of a line or record; the record is packed, so they are copied out.
template <class Rec> Hits SlotHits(const Rec& rec, const Reach& reach, std::uint32_t count) {
    std::uint32_t ziel[kRunSlots];
    // The copy below takes twelve 32-bit words in one go, so a record type whose Ziel has another
    // size must not compile.
    static_assert(sizeof ziel == sizeof rec.Ziel);
    std::memcpy(ziel, reinterpret_cast<const unsigned char*>(&rec) + offsetof(Rec, Ziel), sizeof ziel);
    Hits h;
    for (const std::uint32_t v : ziel) {
        if (v == 0 || v == kSlotEmpty) continue;
        // Set before the range test on purpose: with count 8, a record whose only slot is 9 counts
        // as used but hits nothing, so the redundancy rule can still list it.
        h.any = true;
        if (v > count) continue; // names no destination
        // Here v lies in 1 to count, so v - 1 stays inside the table as long as count is at most
        // 32.
        for (int p = 0; p < 3; ++p)
            if (reach.path[p][v - 1]) h.hit[p] = true;
    }
    return h;
}

template <std::size_t N> bool IsEmptyText(const char (&text)[N]) {
    return text[0] == '\0';
}

/// The three lists of one group, and the decision that puts a source into one of them.
struct OneWayLists {
    std::string list[3];
    // The activity words of the three paths; 0 means that the path is off.
    std::uint32_t a1, a2, a3;
    bool threeWords; // the NSL channel of device variant 5

    // Puts a source into the list of the path that is off when none of its slots reaches a path
    // still running. With a1 = 0 and a2 on, index 4 whose slots name only first-path destinations
    // has no hit, and "5," goes to list[0]; one slot on the second path keeps it out. The first
    // matching branch takes the source, so it never stands in two lists.
    void Add(int index, const Hits& h) {
        const std::string entry = std::to_string(index + 1) + ",";
        if (threeWords) {
            // Two hits mean two running paths for this source, so the loss of one still leaves it
            // a way out.
            if (int(h.hit[0]) + int(h.hit[1]) + int(h.hit[2]) >= 2) return;
            if (a1 == 0 && !h.hit[1] && !h.hit[2])
                list[0] += entry;
            else if (a2 == 0 && !h.hit[0] && !h.hit[2])
                list[1] += entry;
            else if (a3 == 0 && !h.hit[0] && !h.hit[1])
                list[2] += entry;
            return;
        }
        if (h.hit[0] && h.hit[1]) return;
        if (a1 == 0 && !h.hit[1])
            list[0] += entry;
        else if (a2 == 0 && !h.hit[0])
            list[1] += entry;
    }
};

// Removes the first occurrence only, and always two characters, so the placeholder has to be two
// characters long. A text without it stays as it is.
void ErasePlaceholder(std::string& text, const char* placeholder) {
    const std::size_t p = text.find(placeholder);
    if (p != std::string::npos) text.erase(p, 2);
}

} // namespace

// The message comes in by value, so one that the caller keeps does not change, and chained calls
// fill Args in the order in which the values stand in the text.
datacheck::TMsg datacheck::operator+(TMsg msg, const std::string& value) {
    msg.Text += value;
    msg.Args.push_back(value);
    return msg;
}

// The run keeps references only: the service object, its document and context, and the texts must
// all outlive it.
datacheck::TRun::TRun(Global_Fkt& g, const TCheckTexts& texts) : G(g), Doc(g.Doc), Ctx(g.Ctx), Texts(texts) {}

// Starts from an empty result, then works out the values that rules read from Result, and only
// then calls the rules one by one. A rule called without this preparation would see all paths as
// off.
void datacheck::TRun::RunAll() {
    Result = {};
    Result.X31Selector = Doc.CfgData.Geraet.DevSubTyp == 5 ? 2 : 1;
    // RulePathRedundancy takes the three words from Result and reads 0 as a path that is off, so
    // they must be filled before the first rule runs.
    Result.AnyWegActive = G.GetWegActiveWords(&Result.WegWord1, &Result.WegWord2, &Result.WegWord3);

    struct Step {
        TRule rule;
        void (TRun::*run)();
    };
    // The order of the rows is the order of the findings. It also decides what the SMS rule sees:
    // only warnings from rows above it can hold it back, so moving a row across it changes the
    // outcome.
    static constexpr Step kSteps[] = {
        {TRule::NoPathActive, &TRun::RuleNoPathActive},
        {TRule::PathRedundancy, &TRun::RulePathRedundancy},
        {TRule::NslOwnAddress, &TRun::RuleNslOwnAddress},
        {TRule::IsdnSmsServer, &TRun::RuleIsdnSmsServer},
        {TRule::PstnSmsServer, &TRun::RulePstnSmsServer},
        {TRule::UmtsInterface, &TRun::RuleUmtsInterface},
        {TRule::X31Destination, &TRun::RuleX31Destination},
        {TRule::TelimLines, &TRun::RuleTelimLines},
        {TRule::SimPin, &TRun::RuleSimPin},
        {TRule::RemoteRoutine, &TRun::RuleRemoteRoutine},
        {TRule::VirtualLineAreas, &TRun::RuleVirtualLineAreas},
        {TRule::FixedNetSmsServer, &TRun::RuleFixedNetSmsServer},
        {TRule::IpWan, &TRun::RuleIpWan},
        {TRule::PortFunctionAreas, &TRun::RulePortFunctionAreas},
        {TRule::SwitchOffLinesUnique, &TRun::RuleSwitchOffLinesUnique},
        {TRule::Function9Lines, &TRun::RuleFunction9Lines},
        {TRule::SwitchOffLineUsed, &TRun::RuleSwitchOffLineUsed},
        {TRule::NslSwitching, &TRun::RuleNslSwitching},
        {TRule::DtmfSwitching, &TRun::RuleDtmfSwitching},
        {TRule::HelpdeskSwitching, &TRun::RuleHelpdeskSwitching},
        {TRule::PppConnection, &TRun::RulePppConnection},
        {TRule::GsmProvider, &TRun::RuleGsmProvider},
        {TRule::UmtsProvider, &TRun::RuleUmtsProvider},
        {TRule::ExtUnitProvider, &TRun::RuleExtUnitProvider},
        {TRule::PollBelowPppIdle, &TRun::RulePollBelowPppIdle},
        {TRule::VideoPppDest, &TRun::RuleVideoPppDest},
        {TRule::HelpdeskReadRight, &TRun::RuleHelpdeskReadRight},
        {TRule::JulK5Dest, &TRun::RuleJulK5Dest},
        {TRule::IpReceiverSide, &TRun::RuleIpReceiverSide},
        {TRule::PppoeDest, &TRun::RulePppoeDest},
        {TRule::PortOnCall, &TRun::RulePortOnCall},
        {TRule::SmsBlockedLines, &TRun::RuleSmsBlockedLines},
        {TRule::EspaReleaseLines, &TRun::RuleEspaReleaseLines},
        {TRule::SintonyDest, &TRun::RuleSintonyDest},
        {TRule::TelimSysMsg, &TRun::RuleTelimSysMsg},
    };
    for (const Step& step : kSteps) {
        // Without an active path the row before has already added its error, and listing the
        // sources of every channel would only repeat it.
        if (step.rule == TRule::PathRedundancy && !Result.AnyWegActive) continue;
        // Only a warning, and a noisy one: it waits until nothing else was found. The
        // release-line rule is an error and runs whatever was found before it, so that no
        // warning can hide it.
        if (step.rule == TRule::SmsBlockedLines && Result.WarningFound) continue;
        // Add stamps each finding with rule_, so it has to be set before the rule is called.
        rule_ = step.rule;
        (this->*step.run)();
    }
}

void datacheck::TRun::AddError(const std::string& heading, const TMsg& message) {
    Add(TSeverity::Error, heading, message);
}

void datacheck::TRun::AddWarning(const std::string& heading, const TMsg& message) {
    Add(TSeverity::Warning, heading, message);
}

// Every finding of a run passes through here, so the two flags always agree with the list. RunAll
// reads WarningFound between rules, which is why the flag is set at once and not at the end.
void datacheck::TRun::Add(TSeverity severity, const std::string& heading, const TMsg& message) {
    Result.Findings.push_back({rule_, severity, heading, message.Text, message.Key, message.Args});
    (severity == TSeverity::Error ? Result.ErrorFound : Result.WarningFound) = true;
}

datacheck::TMsg datacheck::TRun::AllgText(TText text) {
    const fields::TTextKey key = TextKey(text);
    // The reference points into the cache, so the assignment below fills the slot itself. An
    // optional tells "not asked yet" from a text that is empty, and an empty text is therefore not
    // asked for again.
    std::optional<std::string>& known = allg_[static_cast<std::size_t>(text)];
    if (!known) known = Ctx.MsgAllgText(key.Key);
    // The caller gets a copy and may append to it or cut it without changing the cached text.
    return {*known, key.Key, {}};
}

datacheck::TMsg datacheck::TRun::Text(TText key, const std::string& text) {
    return {text, TextKey(key).Key, {}};
}

datacheck::TMsg datacheck::TRun::Checked(TText key, const std::string& text) {
    return {text, TextKey(key).Key, {}};
}

void datacheck::TRun::RuleNoPathActive() {
    if (!Result.AnyWegActive) AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgNoWayActiv));
}

// Handles each channel in the same three steps: mark which destinations the running paths reach,
// sort the sources (lines, then system messages, then routines) into the lists of the paths that
// are off, and report after each group. That gives at most nine warnings, one for each channel and
// group.
void datacheck::TRun::RulePathRedundancy() {
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t a1 = Result.WegWord1, a2 = Result.WegWord2, a3 = Result.WegWord3;
    const bool variant5 = d.Geraet.DevSubTyp == 5;

    auto report = [this](OneWayLists& lists, int area, int channel) {
        // The same lists serve the next group, so they are cleared after the report; otherwise
        // line numbers would turn up again among the system messages.
        ReportOneWayLists(lists.list[0], lists.list[1], lists.list[2], area, channel);
        for (std::string& l : lists.list)
            l.clear();
    };
    // The system-message and routine records of a channel: only those naming some slot count.
    auto records = [&](OneWayLists& lists, const auto& recs, const Reach& reach, std::uint32_t count) {
        for (int i = 0; i < 4; ++i) {
            const Hits h = SlotHits(recs[i], reach, count);
            // An unused record must not be reported. Lines are chosen differently, by their own
            // content, so a line in use without any slot does reach Add and can be listed.
            if (h.any) lists.Add(i, h);
        }
    };

    // Receiving centres.
    {
        Reach reach;
        for (int z = 0; z < 8; ++z) {
            const TCfgZielNsl& zn = d.ZielNsl[z];
            // A destination without a name does not count, whatever its path field says; slots
            // that point to it hit nothing.
            if (IsEmptyText(zn.Name)) continue;
            const std::uint32_t weg = zn.Weg;
            if (weg == 0 && a1 != 0) reach.path[0][z] = true;
            // The path code reads differently here: on variant 5, code 1 is the third path and
            // code 2 the second, while on other devices code 1 is the second. A centre with code 1
            // thus marks path[2] in the first case and path[1] in the second, each only if that
            // path is on.
            if (variant5) {
                if (weg == 1 && a3 != 0) reach.path[2][z] = true;
                if (weg == 2 && a2 != 0) reach.path[1][z] = true;
            } else if (weg == 1 && a2 != 0) {
                reach.path[1][z] = true;
            }
        }
        // Only this channel can turn on the three-path decision; voice and SMS pass false and
        // never look at a3.
        OneWayLists lists{{}, a1, a2, a3, variant5};
        for (int line = 0; line < 256; ++line)
            if (!G.IsLinieNslEmpty(line)) lists.Add(line, SlotHits(d.LinieNsl[line], reach, 8));
        report(lists, AreaLinie, ChannelNsl);
        records(lists, d.SysMeldNsl, reach, 8);
        report(lists, AreaSystem, ChannelNsl);
        records(lists, d.RoutineNsl, reach, 8);
        report(lists, AreaRoutine, ChannelNsl);
    }
    // Voice.
    {
        Reach reach;
        for (int z = 0; z < 32; ++z) {
            const TCfgZielVoice& zv = d.ZielVoice[z];
            if (IsEmptyText(zv.Name)) continue;
            if (zv.Weg == 0 && a1 != 0) reach.path[0][z] = true;
            if (zv.Weg == 1 && a2 != 0) reach.path[1][z] = true;
        }
        OneWayLists lists{{}, a1, a2, a3, false};
        for (int line = 0; line < 256; ++line) {
            const TCfgLinieVoice& lv = d.LinieVoice[line];
            // The comparison stops at the terminating zero or the end of the field, so only a text
            // of exactly five dashes is passed over; "-----1" counts as an announcement.
            if (IsEmptyText(lv.Ansage) || std::strncmp(lv.Ansage, "-----", sizeof lv.Ansage) == 0) continue;
            lists.Add(line, SlotHits(lv, reach, 32));
        }
        report(lists, AreaLinie, ChannelVoice);
        records(lists, d.SysMeldVoice, reach, 32);
        report(lists, AreaSystem, ChannelVoice);
        records(lists, d.RoutineVoice, reach, 32);
        report(lists, AreaRoutine, ChannelVoice);
    }
    // SMS: the own GSM modem (server code 1) sends over the second path, every server over the
    // first.
    {
        Reach reach;
        for (int z = 0; z < 32; ++z) {
            const TCfgZielSms& zs = d.ZielSms[z];
            if (IsEmptyText(zs.Name)) continue;
            // A destination marks one path at most, so a source reaches both only through slots
            // that name destinations of both kinds.
            if (zs.ServerCode != 1 && a1 != 0) reach.path[0][z] = true;
            if (zs.ServerCode == 1 && a2 != 0) reach.path[1][z] = true;
        }
        OneWayLists lists{{}, a1, a2, a3, false};
        for (int line = 0; line < 256; ++line)
            if (!IsEmptyText(d.LinieSms[line].Txt)) lists.Add(line, SlotHits(d.LinieSms[line], reach, 32));
        report(lists, AreaLinie, ChannelSms);
        records(lists, d.SysMeldSms, reach, 32);
        report(lists, AreaSystem, ChannelSms);
        records(lists, d.RoutineSms, reach, 32);
        report(lists, AreaRoutine, ChannelSms);
    }
}

// Adds at most one warning, for the first list that is not empty, and none when all three are
// empty. From RulePathRedundancy only one list can be filled in a group, because a source left out
// of the first matching list reaches a running path and fits no later list either.
void datacheck::TRun::ReportOneWayLists(const std::string& list1, const std::string& list2,
                                        const std::string& list3, int area, int channel) {
    const std::string* lists[3] = {&list1, &list2, &list3};
    int which = 0;
    while (which < 3 && lists[which]->empty())
        ++which;
    if (which == 3) return;
    // An area outside 0 to 19 or a channel outside 0 to 2 gives an empty text instead of a read
    // past the arrays.
    const std::string areaText = area >= 0 && area < 20 ? Texts.AreaText[area] : std::string();
    const std::string channelText = channel >= 0 && channel < 3 ? Texts.PageCtrlText[channel] : std::string();

    TMsg message = AllgText(TText::MsgNoWayOnlyOneDest);
    message.Text += " " + areaText + ": " + *lists[which];
    message.Args = {areaText, *lists[which]};
    // The remaining placeholder names the path that is off.
    ErasePlaceholder(message.Text, which == 1 ? "%1" : "%2");
    message.Text = G.InsertWegTypNames(message.Text);
    AddWarning(areaText + " " + channelText, message);
}

datacheck::TCheckResult datacheck::CheckCfg(TCfgDocument& doc, TProgramContext& ctx,
                                            const TCheckTexts& texts) {
    // The service object lives only for this call; the result is returned by value and does not
    // depend on it.
    Global_Fkt g(doc, ctx);
    return CheckCfg(g, texts);
}

datacheck::TCheckResult datacheck::CheckCfg(Global_Fkt& g, const TCheckTexts& texts) {
    TRun run(g, texts);
    run.RunAll();
    // Result is a member, not a local variable, so without the explicit move the whole list of
    // findings would be copied.
    return std::move(run.Result);
}

// Runs the report alone, without RunAll, which works because ReportOneWayLists uses only its
// arguments and the texts and never the path words. The target may be null when only the answer
// counts, and it stays untouched when there is no finding.
bool datacheck::OneWayListsFinding(Global_Fkt& g, const TCheckTexts& texts, const std::string& list1,
                                   const std::string& list2, const std::string& list3, int area, int channel,
                                   TFinding* finding) {
    TRun run(g, texts);
    run.ReportOneWayLists(list1, list2, list3, area, channel);
    if (run.Result.Findings.empty()) return false;
    if (finding != nullptr) *finding = run.Result.Findings.front();
    return true;
}
