// The run of the plausibility check: its start, the form of a finding and the fixed order of
// the rules; the rules about an inactive configuration and about path redundancy.
#include "cfgimage/forms/DataCheck.h"

#include "app/Main.h"
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Texts asked for during one run are read once: keys outside the main window's table would
// otherwise read the language file for every finding.
struct RunTexts {
    bool active = false;
    std::unordered_map<std::string, std::string> cache;
};
RunTexts& Texts() {
    static RunTexts texts;
    return texts;
}

class RunTextScope {
public:
    RunTextScope() {
        Texts().cache.clear();
        Texts().active = true;
    }
    ~RunTextScope() {
        Texts().active = false;
        Texts().cache.clear();
    }
    RunTextScope(const RunTextScope&) = delete;
    RunTextScope& operator=(const RunTextScope&) = delete;
};

class ListUpdate {
public:
    explicit ListUpdate(TStrings& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~ListUpdate() { lines_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TStrings& lines_;
};

// ---- Path redundancy --------------------------------------------------------------------------

constexpr int kSlots = 12;
constexpr std::uint32_t kSlotEmpty = 255;

/// Which of the three paths carries a defined destination of one channel (index = number - 1).
struct Reach {
    bool path[3][32] = {};
};

/// What the slots of one source reach.
struct Hits {
    bool hit[3] = {false, false, false};
    bool any = false;
};

/// The slots of a line or record; the record is packed, so they are copied out.
template <class Rec> Hits SlotHits(const Rec& rec, const Reach& reach, std::uint32_t count) {
    std::uint32_t ziel[kSlots];
    static_assert(sizeof ziel == sizeof rec.Ziel);
    std::memcpy(ziel, reinterpret_cast<const unsigned char*>(&rec) + offsetof(Rec, Ziel), sizeof ziel);
    Hits h;
    for (const std::uint32_t v : ziel) {
        if (v == 0 || v == kSlotEmpty) continue;
        h.any = true;
        if (v > count) continue; // names no destination
        for (int p = 0; p < 3; ++p)
            if (reach.path[p][v - 1]) h.hit[p] = true;
    }
    return h;
}

template <std::size_t N> bool TextEmpty(const char (&text)[N]) {
    return text[0] == '\0';
}

/// The three lists of one group, and the decision that puts a source into one of them.
struct OneWayLists {
    std::string list[3];
    std::uint32_t a1, a2, a3;
    bool threeWords; // the NSL channel of device variant 5

    void Add(int index, const Hits& h) {
        const std::string entry = std::to_string(index + 1) + ",";
        if (threeWords) {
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

void ErasePlaceholder(std::string& text, const char* placeholder) {
    const std::size_t p = text.find(placeholder);
    if (p != std::string::npos) text.erase(p, 2);
}

} // namespace

void TData_Check::CheckCfg() {
    // The list shows the whole run at once: one change instead of one per line.
    const ListUpdate update(REditDataCh->Lines());
    REditDataCh->Lines().Clear();
    if (MainForm == nullptr || MainForm->TreeView == nullptr || !MainForm->TreeView->Visible()) return;
    const RunTextScope texts;
    ErrorFound = false;
    Ignored = false;
    WarningFound = false;
    X31Selector = MainForm->CfgData.Geraet.DevSubTyp == 5 ? 2 : 1;
    WegWord1 = WegWord2 = WegWord3 = 0;
    AnyWegActive = Global_Fkt::GetWegActiveWords(&WegWord1, &WegWord2, &WegWord3);

    RuleNoPathActive();
    if (AnyWegActive) RulePathRedundancy();
    RuleNslOwnAddress();
    RuleIsdnSmsServer();
    RulePstnSmsServer();
    RuleUmtsInterface();
    RuleX31Destination();
    RuleTelimLines();
    RuleSimPin();
    RuleRemoteRoutine();
    RuleVirtualLineAreas();
    RuleFixedNetSmsServer();
    RuleIpWan();
    RulePortFunctionAreas();
    RuleSwitchOffLinesUnique();
    RuleFunction9Lines();
    RuleSwitchOffLineUsed();
    RuleNslSwitching();
    RuleDtmfSwitching();
    RuleHelpdeskSwitching();
    RulePppConnection();
    RuleGsmProvider();
    RuleUmtsProvider();
    RuleExtUnitProvider();
    RulePollBelowPppIdle();
    RuleVideoPppDest();
    RuleHelpdeskReadRight();
    RuleJulK5Dest();
    RuleIpReceiverSide();
    RulePppoeDest();
    RulePortOnCall();
    // Only a warning, and a noisy one: it waits until nothing else was found. The release-line
    // rule is an error and runs whatever was found before it, so that no warning can hide it.
    if (!WarningFound) RuleSmsBlockedLines();
    RuleEspaReleaseLines();
    RuleSintonyDest();
    RuleTelimSysMsg();
}

void TData_Check::AddError(const std::string& heading, const std::string& message) {
    REditDataCh->Lines().Add(heading);
    REditDataCh->Lines().Add(message);
    ErrorFound = true;
}

void TData_Check::AddWarning(const std::string& heading, const std::string& message) {
    REditDataCh->Lines().Add(heading);
    REditDataCh->Lines().Add(message);
    WarningFound = true;
}

std::string TData_Check::AllgText(const char* key) {
    if (MainForm == nullptr || key == nullptr) return "**";
    RunTexts& texts = Texts();
    if (!texts.active) return MainForm->MsgAllgText(key);
    auto found = texts.cache.find(key);
    if (found == texts.cache.end()) found = texts.cache.emplace(key, MainForm->MsgAllgText(key)).first;
    return found->second;
}

void TData_Check::RuleNoPathActive() {
    if (!AnyWegActive) AddError(AreaText[AreaWege], AllgText("MsgNoWayActiv"));
}

void TData_Check::RulePathRedundancy() {
    const TCfgData& d = MainForm->CfgData;
    const std::uint32_t a1 = WegWord1, a2 = WegWord2, a3 = WegWord3;
    const bool variant5 = d.Geraet.DevSubTyp == 5;

    auto report = [this](OneWayLists& lists, int area, int channel) {
        ReportOneWayLists(lists.list[0], lists.list[1], lists.list[2], area, channel);
        for (std::string& l : lists.list)
            l.clear();
    };
    // The system-message and routine records of a channel: only those naming some slot count.
    auto records = [&](OneWayLists& lists, const auto& recs, const Reach& reach, std::uint32_t count) {
        for (int i = 0; i < 4; ++i) {
            const Hits h = SlotHits(recs[i], reach, count);
            if (h.any) lists.Add(i, h);
        }
    };

    // Receiving centres.
    {
        Reach reach;
        for (int z = 0; z < 8; ++z) {
            const TCfgZielNsl& zn = d.ZielNsl[z];
            if (TextEmpty(zn.Name)) continue;
            const std::uint32_t weg = zn.Weg;
            if (weg == 0 && a1 != 0) reach.path[0][z] = true;
            if (variant5) {
                if (weg == 1 && a3 != 0) reach.path[2][z] = true;
                if (weg == 2 && a2 != 0) reach.path[1][z] = true;
            } else if (weg == 1 && a2 != 0) {
                reach.path[1][z] = true;
            }
        }
        OneWayLists lists{{}, a1, a2, a3, variant5};
        for (int line = 0; line < 256; ++line)
            if (!Global_Fkt::IsLinieNslEmpty(line)) lists.Add(line, SlotHits(d.LinieNsl[line], reach, 8));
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
            if (TextEmpty(zv.Name)) continue;
            if (zv.Weg == 0 && a1 != 0) reach.path[0][z] = true;
            if (zv.Weg == 1 && a2 != 0) reach.path[1][z] = true;
        }
        OneWayLists lists{{}, a1, a2, a3, false};
        for (int line = 0; line < 256; ++line) {
            const TCfgLinieVoice& lv = d.LinieVoice[line];
            if (TextEmpty(lv.Ansage) || std::strncmp(lv.Ansage, "-----", sizeof lv.Ansage) == 0) continue;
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
            if (TextEmpty(zs.Name)) continue;
            if (zs.ServerCode != 1 && a1 != 0) reach.path[0][z] = true;
            if (zs.ServerCode == 1 && a2 != 0) reach.path[1][z] = true;
        }
        OneWayLists lists{{}, a1, a2, a3, false};
        for (int line = 0; line < 256; ++line)
            if (!TextEmpty(d.LinieSms[line].Txt)) lists.Add(line, SlotHits(d.LinieSms[line], reach, 32));
        report(lists, AreaLinie, ChannelSms);
        records(lists, d.SysMeldSms, reach, 32);
        report(lists, AreaSystem, ChannelSms);
        records(lists, d.RoutineSms, reach, 32);
        report(lists, AreaRoutine, ChannelSms);
    }
}

void TData_Check::ReportOneWayLists(const std::string& list1, const std::string& list2,
                                    const std::string& list3, int area, int channel) {
    const std::string* lists[3] = {&list1, &list2, &list3};
    int which = 0;
    while (which < 3 && lists[which]->empty())
        ++which;
    if (which == 3) return;
    const std::string areaText = area >= 0 && area < 20 ? AreaText[area] : std::string();
    const std::string channelText = channel >= 0 && channel < 3 ? PageCtrlText[channel] : std::string();

    std::string message = AllgText("MsgNoWayOnlyOneDest") + " " + areaText + ": " + *lists[which];
    // The remaining placeholder names the path that is off.
    ErasePlaceholder(message, which == 1 ? "%1" : "%2");
    if (MainForm != nullptr && MainForm->GlobalFkt != nullptr)
        message = MainForm->GlobalFkt->InsertWegTypNames(message);
    AddWarning(areaText + " " + channelText, message);
}
