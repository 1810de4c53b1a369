// Port, remote-access and password rules of the plausibility check: what the remote-access
// rows of the dial-up paths allow must match the ports, routine calls, destinations and the
// rights of the device passwords.
#include "cfgimage/DataCheckRun.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <cstdint>

namespace {

constexpr int kRows = 8;
constexpr std::uint32_t kPortOnCallFunction = 14;
// Password rights by their 1-based number (LSp1 to LSp14).
constexpr int kRightDtmf = 4;
constexpr int kRightHelpdesk = 7;
constexpr int kRightReadCfg = 8;

// Row r of the ISDN, GSM or PSTN path has the flag that `flag` picks. The three row types lay
// their flags out differently, so each is asked by name.
template <class Pick> bool DialRow(const TCfgData& d, int r, Pick flag) {
    return flag(d.WegISDN.Fernzugang[r]) != 0 || flag(d.WegGSM.Fernzugang[r]) != 0 ||
           flag(d.WegPSTN.Fernzugang[r]) != 0;
}
template <class Pick> bool AnyDialRow(const TCfgData& d, Pick flag) {
    for (int r = 0; r < kRows; ++r)
        if (DialRow(d, r, flag)) return true;
    return false;
}

bool AnyPasswordRight(const TCfgData& d, int right) {
    for (const TCfgPasswort& p : d.Passwort)
        if (p.Sp[right - 1] != 0) return true;
    return false;
}

bool HasRight(const TCfgPasswort& p, int right) {
    return p.Sp[right - 1] != 0;
}

} // namespace

void datacheck::TRun::RuleRemoteRoutine() {
    const TCfgData& d = Doc.CfgData;
    for (int k = 0; k < 4; ++k)
        if (d.RoutineNsl[k].RRuf != 0 || d.RoutineSms[k].RRuf != 0 || d.RoutineVoice[k].RRuf != 0) return;
    // One finding per row number that asks for a routine call nobody answers.
    for (int r = 0; r < kRows; ++r)
        if (DialRow(d, r, [](const auto& row) { return row.RRuf; }))
            AddWarning(Texts.AreaText[AreaRemote], AllgText(TText::MsgRemoteRoutine));
}

void datacheck::TRun::RuleNslSwitching() {
    const TCfgData& d = Doc.CfgData;
    if (!AnyDialRow(d, [](const auto& row) { return row.Nsl; })) return;
    // Switching answers the first receiving centre, which must exist and not speak TELIM.
    const TCfgZielNsl& first = d.ZielNsl[0];
    if (first.Name[0] != '\0' && first.Typ != 1) return;
    AddError(Texts.AreaText[AreaZiele], AllgText(TText::MsgNslSchalten));
}

void datacheck::TRun::RuleDtmfSwitching() {
    const TCfgData& d = Doc.CfgData;
    bool switched = false;
    for (const TCfgPort& p : d.Port)
        if (p.Dtmf != 0) switched = true;
    if (!switched) return;
    if (!AnyDialRow(d, [](const auto& row) { return row.Dtmf; }))
        AddWarning(Texts.AreaText[AreaRemote], AllgText(TText::MsgDtmfSchaltError));
    if (!AnyPasswordRight(d, kRightDtmf))
        AddWarning(Texts.AreaText[AreaPassw], AllgText(TText::MsgDtmfPasswError));
}

void datacheck::TRun::RuleHelpdeskSwitching() {
    const TCfgData& d = Doc.CfgData;
    if (Doc.CfgKunde.FernzuOn == 0) return;
    bool switched = false;
    for (const TCfgPort& p : d.Port)
        if (p.HlpDsk != 0) switched = true;
    if (!switched) return;
    // The helpdesk reaches the device through a dial-up or IP row with service access, through
    // a central server with remote access, or in alarm-box mode through the box.
    bool reachable = Ctx.AlarmBox != 0 || AnyDialRow(d, [](const auto& row) { return row.Qev; });
    for (int r = 0; r < kRows; ++r)
        if (d.WegIP.Fernzugang[r].Qev != 0) reachable = true;
    for (const TCfgCentralServerZiel& z : d.CentralServerZiel)
        if (z.Fernz != 0) reachable = true;
    if (!reachable) AddWarning(Texts.AreaText[AreaRemote], AllgText(TText::MsgHelpdeskSchaltError));
    if (!AnyPasswordRight(d, kRightHelpdesk))
        AddWarning(Texts.AreaText[AreaPassw], AllgText(TText::MsgHlpDskPasswError));
}

void datacheck::TRun::RuleHelpdeskReadRight() {
    // The helpdesk reads the configuration first, so its right alone is useless; said once.
    for (const TCfgPasswort& p : Doc.CfgData.Passwort) {
        if (HasRight(p, kRightHelpdesk) && !HasRight(p, kRightReadCfg)) {
            AddError(Texts.AreaText[AreaPassw], AllgText(TText::MsgNoCfgLesen));
            return;
        }
    }
}

void datacheck::TRun::RulePortOnCall() {
    const TCfgData& d = Doc.CfgData;
    const bool on = AnyDialRow(d, [](const auto& row) { return row.Port; });
    bool fn = false;
    for (const TCfgPort& p : d.Port)
        if (p.Fkt == kPortOnCallFunction) fn = true;
    if (on != fn) AddWarning(Texts.AreaText[AreaRemote], AllgText(TText::MsgPortbeiAnruf));
}
