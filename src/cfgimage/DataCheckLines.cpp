// Line rules of the plausibility check: TELIM routing of lines and system messages, the line
// consistency checks of the service object, lines blocked by SMS, the ESPA release line and
// the panel-transparent destinations.
#include "cfgimage/DataCheckRun.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr int kLines = 256;
constexpr int kSlots = 12;
constexpr int kNslDests = 8;
constexpr std::uint32_t kProtocolTelim = 1;
constexpr std::uint32_t kSintonyVariant = 26;
constexpr int kEspaFunction = 7;
// The TELIM-relevant events of a system-message set: 7 (reset), whose flag is Ein[7], and 9
// (module device), whose flag is EinS1Dev.
constexpr int kResetEvent = 7;

// A text field up to its terminating zero (or its full size when it has none).
template <std::size_t N> std::string_view FieldText(const char (&field)[N]) {
    return {field, static_cast<std::size_t>(std::find(field, field + N, '\0') - field)};
}

bool IsNoAnnouncement(std::string_view name) {
    return name.empty() || name == "-----";
}

// The slot names NSL destination 1 to 8 and that destination speaks TELIM.
bool IsTelimSlot(const TCfgData& d, std::uint32_t slot) {
    return slot >= 1 && slot <= kNslDests && d.ZielNsl[slot - 1].Typ == kProtocolTelim;
}

// Line n (1-based) neither reports nor switches anything: no channel routes it and it has no
// security function.
bool LineDoesNothing(const Global_Fkt& g, const TCfgData& d, int n) {
    const int i = n - 1;
    return g.IsLinieNslEmpty(i) && FieldText(d.LinieSms[i].Txt).empty() && d.Linie[i].LiFkt == 0 &&
           IsNoAnnouncement(FieldText(d.LinieVoice[i].Ansage));
}

} // namespace

void datacheck::TRun::RuleTelimLines() {
    const TCfgData& d = Doc.CfgData;
    if (Doc.CfgKunde.OptLiNr == 0) return;
    // TELIM addresses 32 lines only; every TELIM slot of a higher line is one finding.
    for (int i = 32; i < kLines; ++i) {
        if (G.IsLinieNslEmpty(i)) continue;
        for (int s = 0; s < kSlots; ++s)
            if (IsTelimSlot(d, d.LinieNsl[i].Ziel[s]))
                AddError(Texts.AreaText[AreaLinie], AllgText(TText::MsgTelimZiel32) + std::to_string(i + 1));
    }
}

void datacheck::TRun::RuleVirtualLineAreas() {
    // The check answers one blank for nothing found; anything else, even "", is a finding.
    const std::string text = G.CheckLinienBuendel();
    if (text != " ") AddError(Texts.AreaText[AreaLinie], Checked(TText::MsgVirtBereich, text));
}

void datacheck::TRun::RulePortFunctionAreas() {
    const std::string text = G.CheckPortFunctionRows(true);
    if (!text.empty()) AddError(Texts.AreaText[AreaPort], Checked(TText::MsgPortBereichError, text));
}

void datacheck::TRun::RuleSwitchOffLinesUnique() {
    const std::string text = G.CheckLinieNumberUnique(true);
    if (!text.empty()) AddError(Texts.AreaText[AreaLinie], Checked(TText::MsgBereichError, text));
}

void datacheck::TRun::RuleFunction9Lines() {
    const std::string text = G.CheckLinieRef9(true);
    if (!text.empty()) AddError(Texts.AreaText[AreaLinie], Checked(TText::MsgMentalLockError, text));
}

void datacheck::TRun::RuleSwitchOffLineUsed() {
    const std::string text = G.CheckLinieNumberUsed(true);
    if (!text.empty()) AddError(Texts.AreaText[AreaLinie], Checked(TText::MsgAbSchaltLineOhneSULinie, text));
}

void datacheck::TRun::RuleSmsBlockedLines() {
    // A warning only: it stays quiet once the run has a warning to acknowledge.
    if (Result.WarningFound) return;
    const TCfgData& d = Doc.CfgData;
    if (d.SysErw.EspaTyp != 1) return;
    std::string list;
    std::set<std::uint32_t> listed;
    for (const TCfgZielSms& dest : d.ZielSms) {
        for (int s = 0; s < 4; ++s) {
            const std::uint32_t n = dest.SperrLinie[s];
            if (n == 0 || n == 255 || n > kLines) continue;
            if (!LineDoesNothing(G, d, static_cast<int>(n)) || !listed.insert(n).second) continue;
            list += (list.empty() ? "" : ";") + std::to_string(n);
        }
    }
    if (!list.empty())
        AddWarning(Texts.AreaText[AreaLinie],
                   TMsg{Global_Fkt::ReplacePlaceholder(Texts.MsgSperrLiError, "%1", list),
                        TextKey(TText::MsgSperrLiError).Key,
                        {list}});
}

void datacheck::TRun::RuleEspaReleaseLines() {
    // An error, so it runs whatever warnings came before: hidden behind a warning it would let
    // a faulty configuration be sent after Ignore.
    if (!G.HasSchnittstFunction(kEspaFunction)) return;
    const TCfgData& d = Doc.CfgData;
    if (d.SysErw.EspaTyp != 0) return;
    int line = -1;
    for (int i = 0; i < kLines && line < 0; ++i)
        if (d.Linie[i].EspaFreigabe != 0) line = i;
    if (line < 0) {
        AddError(Texts.AreaText[AreaLinie], Text(TText::MsgFreigabeLiError, Texts.MsgFreigabeLiError));
        return;
    }
    // Only a slot naming destination 1 to 8 routes the line; 0 (the record's empty slot), 255
    // (the image's) and higher numbers name none.
    bool routed = false;
    for (int s = 0; s < kSlots; ++s) {
        const std::uint32_t z = d.LinieNsl[line].Ziel[s];
        if (z >= 1 && z <= kNslDests) routed = true;
    }
    if (!routed)
        AddError(Texts.AreaText[AreaLinie],
                 Text(TText::MsgNoNSLDestByESPALine, Texts.MsgNoNSLDestByESPALine + " ") +
                     std::to_string(line + 1));
}

void datacheck::TRun::RuleSintonyDest() {
    const TCfgData& d = Doc.CfgData;
    bool sintony = false;
    for (const TCfgModul& m : d.Modul)
        if (m.Variante == kSintonyVariant) sintony = true;
    if (!sintony) return;
    for (int s = 0; s < kSlots; ++s)
        if (d.TranspZiele.Ziel[s] != 0) return;
    AddError(Texts.AreaText[AreaSintonyDest], AllgText(TText::MsgSintonyZieleError));
}

void datacheck::TRun::RuleTelimSysMsg() {
    const TCfgData& d = Doc.CfgData;
    for (const TCfgSysMeldNsl& set : d.SysMeldNsl) {
        if (set.Ein[kResetEvent] == 0 && set.EinS1Dev == 0) continue;
        for (int s = 0; s < kSlots; ++s)
            if (IsTelimSlot(d, set.Ziel[s]))
                AddError(Texts.AreaText[AreaSystem],
                         AllgText(TText::MsgTelimSysMError) + std::to_string(s + 1));
    }
}
