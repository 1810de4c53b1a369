#pragma once
// One run of the plausibility rules (private to the check's files): the document, the
// context, the texts and the service object it reads through, and the result it fills. Each
// rule is one member; the run and path-redundancy rules are in DataCheckRun.cpp, the path,
// network and interface rules in DataCheckPaths.cpp, the line rules in DataCheckLines.cpp, the
// port, remote-access and password rules in DataCheckPorts.cpp.
#include "cfgimage/DataCheckRules.h"
#include "core/Globalfkt.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TCfgDocument;
class TProgramContext;

namespace datacheck {

/// A message while it is made: its text, the language key it starts from and the values put
/// into it. Appending a value adds it to both.
struct TMsg {
    std::string Text;
    std::string Key;
    std::vector<std::string> Args;
};
TMsg operator+(TMsg msg, const std::string& value);

class TRun {
public:
    TRun(Global_Fkt& g, const TCheckTexts& texts);

    /// Every rule in the fixed order.
    void RunAll();
    /// ReportOneWayLists of the rule as it stands alone.
    void ReportOneWayLists(const std::string& list1, const std::string& list2, const std::string& list3,
                           int area, int channel);

    TCheckResult Result;

private:
    Global_Fkt& G;
    TCfgDocument& Doc;
    TProgramContext& Ctx;
    const TCheckTexts& Texts;
    TRule rule_ = TRule::NoPathActive;
    /// Texts of the message table asked during the run, read once.
    std::array<std::optional<std::string>, static_cast<std::size_t>(TText::Count)> allg_;

    void AddError(const std::string& heading, const TMsg& message);
    void AddWarning(const std::string& heading, const TMsg& message);
    void Add(TSeverity severity, const std::string& heading, const TMsg& message);
    /// The context's program-wide text of a row of section "Allg" ("**" when missing).
    TMsg AllgText(TText text);
    /// A text of the dialog's texts, under its row's key.
    static TMsg Text(TText key, const std::string& text);
    /// The finding text of a service-object check, under the key of the row it starts from.
    static TMsg Checked(TText key, const std::string& text);

    // ---- Rules of the run and path redundancy (DataCheckRun.cpp) ----------------------------
    void RuleNoPathActive();
    void RulePathRedundancy();

    // ---- Path, network and interface rules (DataCheckPaths.cpp) ------------------------------
    void RuleNslOwnAddress();
    void RuleIsdnSmsServer();
    void RulePstnSmsServer();
    void RuleUmtsInterface();
    void RuleX31Destination();
    void RuleSimPin();
    void RuleFixedNetSmsServer();
    void RuleIpWan();
    void RulePppConnection();
    void RuleGsmProvider();
    void RuleUmtsProvider();
    void RuleExtUnitProvider();
    void RulePollBelowPppIdle();
    void RuleVideoPppDest();
    void RuleJulK5Dest();
    void RuleIpReceiverSide();
    void RulePppoeDest();

    // ---- Line, port, remote-access and password rules (DataCheckLines.cpp, DataCheckPorts.cpp)
    void RuleTelimLines();
    void RuleRemoteRoutine();
    void RuleVirtualLineAreas();
    void RulePortFunctionAreas();
    void RuleSwitchOffLinesUnique();
    void RuleFunction9Lines();
    void RuleSwitchOffLineUsed();
    void RuleNslSwitching();
    void RuleDtmfSwitching();
    void RuleHelpdeskSwitching();
    void RuleHelpdeskReadRight();
    void RulePortOnCall();
    void RuleSmsBlockedLines();
    void RuleEspaReleaseLines();
    void RuleSintonyDest();
    void RuleTelimSysMsg();
};

} // namespace datacheck
