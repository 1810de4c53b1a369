/*
 * Turns device data and page entries into what an output port row offers, shows and stores.
 * ConditionsOf gathers the inputs from the document and FunctionList builds the choices from them;
 * the selected code then drives the row height, the reset of the row and the correction of its
 * switching time. The corrections take and return text, leaving entries they have no rule for
 * unchanged. Nothing is kept between calls: the row's state lives with the caller.
 */
#include "core/PortRules.h"

#include "core/CfgDocument.h"

#include <algorithm>
#include <initializer_list>

namespace ports {

namespace {

bool In(std::uint32_t value, std::initializer_list<std::uint32_t> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool InKinds(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool AllDigits(const std::string& text) {
    // Signs, blanks and the empty text fail here, which is what lets TextValue call std::stoul
    // without an exception.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// The module type of each node kind 24 to 46 where no kind of its own decides it.
std::uint32_t TreeModulTyp(int nodeKind) {
    switch (nodeKind) {
    case 25:
        return 1;
    case 26:
        return 2;
    case 27:
        return 3;
    case 28:
        return 4;
    case 29:
        return 8;
    case 30:
        return 11;
    case 31:
        return 12;
    case 37:
        return 6;
    case 38:
        return 10;
    case 39:
        return 5;
    case 43:
        return 13;
    case 44:
        return 14;
    case 45:
        return 15;
    case 46:
        return 16;
    default:
        return 0;
    }
}

} // namespace

TFunctionConditions ConditionsOf(const TCfgDocument& doc, bool alarmBox, int nodeKind,
                                 std::uint32_t storedFkt) {
    TFunctionConditions c;
    c.NodeKind = nodeKind;
    c.LiFkt = doc.CfgKunde.OptLiFkt != 0;
    c.DevKind = doc.CfgKunde.DevKind;
    c.AlarmBox = alarmBox;
    c.DevTyp = doc.CfgData.Geraet.DevTyp;
    c.WartHlpdsk = doc.CfgKunde.OptWartHlpdsk != 0;
    c.StoredFkt = storedFkt;
    return c;
}

std::vector<TFunctionEntry> FunctionList(const TFunctionConditions& c) {
    std::vector<TFunctionEntry> list = {{0, "StrPortFktDefault"},
                                        {2, "StrPortFktFreiRem"},
                                        {3, "StrPortFktScharf"},
                                        {4, "StrPortFktScharfbereit"},
                                        {5, "StrPortFktSabo"}};
    if (c.NodeKind == 25) list.push_back({6, "StrPortFktSum"});
    if (c.LiFkt) list.push_back({11, "StrPortFktSirene"});
    if (c.DevKind == 3) list.push_back({12, "StrPortFkt_Nak"});
    if (c.AlarmBox) list.push_back({10, "StrPortFktAlarmBox"});
    if (In(c.DevTyp, {2, 3, 5, 7, 9, 11, 12})) list.push_back({8, "StrPortFktMdmPowerD"});
    if (In(c.DevTyp, {2, 3, 5, 7, 9})) list.push_back({13, "StrPortFkt_VPNSTS"});
    if (In(c.DevTyp, {0, 1, 2, 3, 4, 5, 6, 8, 10, 11})) list.push_back({14, "StrPortFkt_Anruf"});
    if (c.WartHlpdsk) list.push_back({9, "StrPortFkt_Wartung"});
    // A port that already stores the internal function keeps a matching entry, while other ports
    // are not offered it.
    if (c.StoredFkt == kFktInternal) list.push_back({kFktInternal, "StrPortFktIntern"});
    return list;
}

std::uint32_t ModulTypOfNode(int nodeKind, std::uint32_t grpTyp) {
    switch (nodeKind) {
    case 30:
        return 11;
    case 31:
        return 12;
    case 35:
        return 9;
    case 38:
    case 49:
        return 10;
    case 39:
        return 5;
    case 43:
        return 13;
    case 45:
        return 14;
    case 46:
        return 15;
    case 47:
        return 16;
    default:
        // Group type 2 decides only for kinds without a case above: kind 25 gives 10 there and 1
        // otherwise, but kind 30 gives 11 in both.
        return grpTyp == 2 ? 10 : TreeModulTyp(nodeKind);
    }
}

bool AlwaysInUse(int nodeKind) {
    return InKinds(nodeKind, {27, 30, 31, 37, 39, 45});
}

bool FixedNames(int nodeKind) {
    return InKinds(nodeKind, {27, 39, 45});
}

bool AcknowledgeNode(int nodeKind) {
    return nodeKind == 30 || nodeKind == 31;
}

bool JezNode(int nodeKind) {
    return nodeKind == 39 || nodeKind == 45;
}

int RowCount(const TModulRange& range, int nodeKind, bool liFkt) {
    // The order of the ports is checked before the subtraction below, because these unsigned
    // numbers would wrap if the last were smaller than the first.
    if (range.FirstPort == 0 || range.LastPort < range.FirstPort || range.LastPort > 152) return 0;
    int rows = static_cast<int>(range.LastPort - range.FirstPort) + 1;
    if (nodeKind == 26 && liFkt) rows -= 2;
    // A one-port range of kind 26 with line functions comes to 1 - 2 = -1, which is raised to 0.
    return std::max(rows, 0);
}

std::string Heading(const std::string& label, const std::string& nodeText, std::uint32_t firstPort,
                    std::uint32_t lastPort) {
    std::string text =
        label + "   " + nodeText + "   " + std::to_string(firstPort) + " - " + std::to_string(lastPort);
    // Only the first "%1" is removed. At the very end of the text, erase simply stops after the
    // two characters that are left.
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.erase(at, 3);
    return text;
}

int RowHeight(std::uint32_t code, bool grpTyp2) {
    if (code == kFktSum) return 290;
    if (code == kFktAlarmBox || code == kFktSirene) return 80;
    return grpTyp2 ? 70 : 50;
}

void ResetOnFunctionChange(std::uint32_t code, TRowState& row) {
    if (code == kFktPowerDown) {
        row.Time = "20";
    } else if (code == kFktAnruf) {
        row.Time = "5";
    } else {
        // Only this branch enables a disabled time edit; the power-down and the call leave its
        // state alone.
        if (row.TimeShown && !row.TimeEnabled) row.TimeEnabled = true;
        row.Time = "0";
    }
    row.Nsl = row.Dtmf = row.HlpDsk = row.Sms = false;
    // A visible invert box keeps its setting, but a hidden one could not be cleared by the user
    // and would still make InUse report the port as used.
    if (!row.InversShown) row.Invers = false;
    for (bool& a : row.Areas)
        a = false;
}

std::uint32_t TextValue(const std::string& text) {
    // Nine digits reach at most 999999999, which fits 32 bits. Longer texts give 0, so callers
    // with an upper limit test the length themselves.
    if (!AllDigits(text) || text.size() > 9) return 0;
    return static_cast<std::uint32_t>(std::stoul(text));
}

std::string CorrectSwitchingTime(const std::string& text, std::uint32_t code, bool jezFirstRow) {
    // The acknowledge port is decided before the code is looked at, and a typed "0" stays here.
    if (jezFirstRow) return text.empty() ? "2" : text;
    if (code == kFktAnruf) return text.empty() || text == "0" ? "5" : text;
    // The digit test keeps unreadable text out of this rule, since TextValue would also return 0
    // for it; "000" becomes "180".
    if (code == kFktSirene) return text.empty() || (AllDigits(text) && TextValue(text) == 0) ? "180" : text;
    return text.empty() ? "0" : text;
}

bool FocusAfterCorrection(std::uint32_t code, bool jezFirstRow) {
    return jezFirstRow || code == kFktAnruf || code == kFktSirene;
}

std::string CorrectAckSwitchingTime(const std::string& text) {
    if (text.empty() || text == "0") return "1";
    // The length is tested first because TextValue returns 0 for ten digits or more, which would
    // slip under the limit. "1024" becomes "1023".
    if (AllDigits(text) && (text.size() > 4 || TextValue(text) > kAckSwitchingMax))
        return std::to_string(kAckSwitchingMax);
    return text;
}

std::string CorrectTimeToFault(const std::string& text) {
    return text.empty() ? "0" : text;
}

std::string CorrectSumDelay(const std::string& text, bool filled) {
    if (text.empty()) return "0";
    // Until the page is filled, a value above the limit passes through unchanged; afterwards
    // "70000" becomes "65535".
    if (filled && AllDigits(text) && (text.size() > 5 || TextValue(text) > 65535)) return "65535";
    return text;
}

std::string CorrectAckTime(const std::string& text, bool negative, const char* fallback) {
    // With the negative acknowledgement selected, `fallback` must not be null, as a std::string is
    // built from it.
    if (text.empty() || text == "0") return negative ? fallback : "0";
    return text;
}

bool InUse(const TUse& use, int nodeKind) {
    // Any selected function other than the first entry is enough by itself, even with no channel
    // flag set.
    return use.Nsl || use.Sms || use.Dtmf || use.Invers || use.HlpDsk || !use.FirstFunctionSelected ||
           AlwaysInUse(nodeKind) || use.TriggerAfterFirst;
}

int PowerDownPath(std::uint32_t devTyp) {
    return In(devTyp, {2, 5}) ? 1 : 0;
}

std::uint32_t StoredWeg(bool exists, bool enabled, int entry, std::uint32_t devTyp, std::uint32_t old) {
    if (!exists) return 0;
    // A negative entry, such as a combo's -1 for no selection, is stored as 0; the cast alone
    // would turn -1 into 4294967295.
    if (enabled) return static_cast<std::uint32_t>(std::max(entry, 0));
    if (In(devTyp, {9, 10})) return 0;
    if (In(devTyp, {1, 2, 4, 5, 8})) return 1;
    // Types 0, 3, 6, 7, 11 and 12 arrive here, so a disabled combo leaves their stored path as it
    // was.
    return old;
}

} // namespace ports
