// The rules of the extended options that run when a box is clicked: boxes that depend on each
// other, options the record still uses, and what a switched-off option clears.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/system/FormErwCfg.h"
#include "vcl/CheckBox.h"

#include <cstring>
#include <string>

namespace {

// A fitted module of this type makes ChBoxLiFktClick ask before it resets lines and ports.
constexpr std::uint32_t kTypJiv = 2;
// While a module of this type is fitted, ChBoxJAV and ChBoxLiFkt cannot stay unchecked: their
// rules check them again.
constexpr std::uint32_t kTypJav = 6;

void Inform(const std::string& text) {
    rtl::MsgBox(text, "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

// An answer other than Yes counts as No, so callers put the clicked box back in that case.
bool Ask(const std::string& text) {
    return rtl::MsgBox(text, "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) == rtl::IDYES;
}

// One filled field is enough. For Bez the first byte decides, since a zero there means an empty
// text.
bool PortInUse(const TCfgPort& p) {
    return p.Fkt != 0 || p.Bez[0] != 0 || p.Nsl != 0 || p.Dtmf != 0 || p.Sms != 0 || p.HlpDsk != 0;
}

} // namespace

// Because a check from code runs the rules too, a rule that sets another box can start that box's
// rule before its own next line runs. Rules that set each other must therefore settle: they act on
// one state of their box and do nothing on the other, or stop once the box matches the record.
void TFormErw_Cfg::WireRules() {
    // The rules run after the box's binding: a click and a check from code alike.
    auto on = [this](TCheckBox* box, void (TFormErw_Cfg::*rule)(TObject*)) {
        // box and rule are captured by value because the callback outlives this call of the
        // helper.
        Binding(box).OnChange([this, box, rule] { (this->*rule)(box); });
    };
    on(ChBoxPrimAlter, &TFormErw_Cfg::ChBoxPrimAlterClick);
    on(ChBoxS1GerSeparat, &TFormErw_Cfg::ChBoxPrimAlterClick);
    on(ChBoxBlockSts, &TFormErw_Cfg::ChBoxBlockStsClick);
    on(ChBoxSia, &TFormErw_Cfg::ChBoxSiaClick);
    on(ChBoxStoerR_KOZD, &TFormErw_Cfg::ChBoxStoerR_KOZDClick);
    on(ChBoxNakPort, &TFormErw_Cfg::ChBoxNakPortClick);
    on(ChBoxJUVRel, &TFormErw_Cfg::ChBoxJUVRelClick);
    on(ChBoxAlSim, &TFormErw_Cfg::ChBoxAlSimClick);
    on(ChBoxLiBlocken, &TFormErw_Cfg::ChBoxLiBlockenClick);
    on(ChBoxLiVerz, &TFormErw_Cfg::ChBoxLiVerzClick);
    on(ChBoxExtLed, &TFormErw_Cfg::ChBoxExtLedClick);
    // The shared rule reads ChBoxExtLed, so a click on ChBoxOptions applies that box's present
    // state once more.
    on(ChBoxOptions, &TFormErw_Cfg::ChBoxExtLedClick);
    on(ChBoxBereich, &TFormErw_Cfg::ChBoxBereichClick);
    on(ChBoxQIJBBank, &TFormErw_Cfg::ChBoxQIJBBankClick);
    on(ChBoxJAV, &TFormErw_Cfg::ChBoxJAVClick);
    on(ChBoxLiFkt, &TFormErw_Cfg::ChBoxLiFktClick);
    on(ChBoxVirtLi, &TFormErw_Cfg::ChBoxVirtLiClick);
    on(ChBoxLiNr1, &TFormErw_Cfg::ChBoxLiNr1Click);
    on(ChBoxLiNr, &TFormErw_Cfg::ChBoxLiNrClick);
    on(ChBoxRoVorl, &TFormErw_Cfg::ChBoxLiNrClick);
    on(ChWartHlpdsk, &TFormErw_Cfg::ChWartHlpdskClick);
    on(ChBoxDNSName, &TFormErw_Cfg::ChBoxDNSNameClick);
    on(ChBoxPollBeiIpVerb, &TFormErw_Cfg::ChBoxDNSNameClick);
}

bool TFormErw_Cfg::ModuleFitted(std::uint32_t typ) const {
    for (const TCfgModul& m : doc_.CfgData.Modul)
        if (m.Typ == typ) return true;
    return false;
}

// Stops at the first line or port found in use. With withTexts, an SMS text or a voice
// announcement on an otherwise empty line counts as use too; the virtual-line rule wants that, the
// line-function rule does not.
bool TFormErw_Cfg::LinesOrPortsInUse(bool withTexts) const {
    const TCfgData& d = doc_.CfgData;
    for (int i = 0; i < 256; ++i) {
        if (!gf_.IsLinieNslEmpty(i)) return true;
        if (!withTexts) continue;
        if (d.LinieSms[i].Txt[0] != 0) return true;
        const std::string ansage = rtl::FromRecordText(d.LinieVoice[i].Ansage);
        // "-----" is treated like an empty announcement.
        if (!ansage.empty() && ansage != "-----") return true;
    }
    for (const TCfgPort& p : d.Port)
        if (PortInUse(p)) return true;
    return false;
}

// ---- Simple couplings --------------------------------------------------------------------------

void TFormErw_Cfg::ChBoxPrimAlterClick(TObject*) {
    // ChBoxPrimFirst depends on ChBoxPrimAlter: without it the box is greyed and cleared, so no
    // check stays behind in a disabled box.
    ChBoxPrimFirst->SetEnabled(ChBoxPrimAlter->Checked());
    if (!ChBoxPrimAlter->Checked()) ChBoxPrimFirst->SetChecked(false);
}

void TFormErw_Cfg::ChBoxBlockStsClick(TObject*) {
    if (ChBoxBlockSts->Checked()) ChBoxSia->SetChecked(false);
}

// Excludes ChBoxBlockSts and ChBoxStoerR_KOZD, whose rules in turn clear ChBoxSia. There is no
// endless loop: checking ChBoxSia unchecks the others, and their rules do nothing for an unchecked
// box.
void TFormErw_Cfg::ChBoxSiaClick(TObject*) {
    if (!ChBoxSia->Checked()) return;
    ChBoxBlockSts->SetChecked(false);
    ChBoxStoerR_KOZD->SetChecked(false);
}

void TFormErw_Cfg::ChBoxStoerR_KOZDClick(TObject*) {
    if (ChBoxStoerR_KOZD->Checked()) ChBoxSia->SetChecked(false);
}

void TFormErw_Cfg::ChBoxNakPortClick(TObject*) {
    // Unchecking ChBoxQIJBBank runs its rule, which also turns the port times back from 20 to 240.
    // The reverse coupling is in that rule: checking ChBoxQIJBBank checks ChBoxNakPort.
    if (!ChBoxNakPort->Checked()) ChBoxQIJBBank->SetChecked(false);
}

void TFormErw_Cfg::ChBoxJUVRelClick(TObject*) {
    if (ChBoxJUVRel->Checked()) ChBoxAlSim->SetChecked(false);
}

void TFormErw_Cfg::ChBoxAlSimClick(TObject*) {
    if (ChBoxAlSim->Checked()) ChBoxJUVRel->SetChecked(false);
}

void TFormErw_Cfg::ChBoxLiBlockenClick(TObject*) {
    ChBoxLiBlockenAll->SetEnabled(ChBoxLiBlocken->Checked());
    if (!ChBoxLiBlocken->Checked()) ChBoxLiBlockenAll->SetChecked(false);
}

// Unchecking writes 0 to the delay of all 256 lines. The values to bring back come from
// dataAtOpen_, which must be filled before this rule can run.
void TFormErw_Cfg::ChBoxLiVerzClick(TObject*) {
    TCfgData& d = doc_.CfgData;
    // Checked again: the delays come back as the dialog found them.
    for (int i = 0; i < 256; ++i)
        d.Linie[i].LiVerz = ChBoxLiVerz->Checked() ? dataAtOpen_->Linie[i].LiVerz : 0;
}

void TFormErw_Cfg::ChBoxExtLedClick(TObject*) {
    TCfgData& d = doc_.CfgData;
    const bool on = ChBoxExtLed->Checked();
    const TCfgData& open = *dataAtOpen_;
    d.SchnittstAllg.X7Funktion = on ? open.SchnittstAllg.X7Funktion : 0;
    // Switched off, the delay becomes 20, while the function and the AlertInd values become 0.
    d.SchnittstAllg.X7SigDelay = on ? open.SchnittstAllg.X7SigDelay : 20;
    for (int i = 0; i < 256; ++i)
        d.LinieNsl[i].AlertInd = on ? open.LinieNsl[i].AlertInd : 0;
}

void TFormErw_Cfg::ChBoxBereichClick(TObject*) {
    // Refusal matters just when the record has the option stored. The check set further down runs
    // this rule again, which then ends here.
    if (ChBoxBereich->Checked() || doc_.CfgKunde.OptBereich == 0) return;
    for (const TCfgModul& m : doc_.CfgData.Modul)
        if (m.SuML != 0) {
            Inform(Msg("MsgJqMLFkt"));
            ChBoxBereich->SetChecked(true);
            return;
        }
}

// ---- Rules that change the record ------------------------------------------------------------

void TFormErw_Cfg::ChBoxQIJBBankClick(TObject*) {
    TCfgPortAllg& p = doc_.CfgData.PortAllg;
    // ZeitBisStoe tells which of two value sets is in the record: 240 with 2, 0, 0 or 20 with 60,
    // 1, 1. A set is swapped only from its exact counterpart, so a ZeitBisStoe of 100 leaves the
    // four fields alone in both directions.
    if (ChBoxQIJBBank->Checked() && p.ZeitBisStoe == 240) {
        p.ZeitBisStoe = 20;
        p.PQuittSchaltz = 60;
        p.SekMin = 1;
        p.QuittPortFkt = 1;
        gf_.SetCfgModified();
    } else if (!ChBoxQIJBBank->Checked() && p.ZeitBisStoe == 20) {
        p.ZeitBisStoe = 240;
        p.PQuittSchaltz = 2;
        p.SekMin = 0;
        p.QuittPortFkt = 0;
        gf_.SetCfgModified();
    }
    if (ChBoxQIJBBank->Checked()) ChBoxNakPort->SetChecked(true);
    Changed = true;
}

// Unchecking is refused while a kTypJav module is fitted. Afterwards ChBoxLiFkt follows: a checked
// ChBoxJAV forces it on, an unchecked one sets it to the option stored in the record.
void TFormErw_Cfg::ChBoxJAVClick(TObject*) {
    if (!ChBoxJAV->Checked()) {
        MsgShown = false;
        if (ModuleFitted(kTypJav)) {
            // Set before the boxes change, because their rules run at once and would otherwise
            // show a second message for the same click.
            MsgShown = true;
            Inform(Msg("MsgJqJAVFkt"));
            ChBoxJAV->SetChecked(true);
        }
    }
    if (!ChBoxJAV->Checked())
        ChBoxLiFkt->SetChecked(doc_.CfgKunde.OptLiFkt != 0);
    else
        ChBoxLiFkt->SetChecked(true);
}

void TFormErw_Cfg::UncheckJavWithoutLiFkt() {
    if (!ChBoxLiFkt->Checked()) ChBoxJAV->SetChecked(false);
}

void TFormErw_Cfg::ChBoxLiFktClick(TObject*) {
    // This can start the JAV rule, which may check ChBoxLiFkt again. The box is therefore read
    // after this call, not before.
    UncheckJavWithoutLiFkt();
    const bool stored = doc_.CfgKunde.OptLiFkt != 0;
    // Nothing to do while the boxes are filled or once the box matches the record again. This also
    // ends the nested run when a refusal below puts the box back.
    if (!Ready() || ChBoxLiFkt->Checked() == stored) return;
    TCfgData& d = doc_.CfgData;
    bool blocked = false;
    bool clearSirene = false;
    if (!ChBoxLiFkt->Checked())
        for (const TCfgLinie& l : d.Linie) {
            const std::uint32_t f = l.LiFkt;
            // Lines with function 0, 1, 2, 3 or 11 do not stand in the way of switching off. A
            // line with function 5, for example, sets blocked, and the box is checked again.
            if (f != 0 && f != 1 && f != 2 && f != 3 && f != 11) blocked = true;
            if (l.Sirene != 0) clearSirene = true;
        }
    const bool jiv = ModuleFitted(kTypJiv);
    const bool jav = ModuleFitted(kTypJav);
    bool inUse = LinesOrPortsInUse(false);
    for (const TCfgPort& p : d.Port)
        if (p.Fkt == 11) {
            blocked = true;
            clearSirene = true;
        }
    // The refusal comes before the reset and the clearing below, so the record is still untouched
    // when the box goes back.
    if (!ChBoxLiFkt->Checked() && (blocked || jav)) {
        if (!MsgShown) Inform(Msg("MsgJq900Fkt"));
        ChBoxLiFkt->SetChecked(true);
        ChBoxJAV->SetChecked(jav);
        return;
    }
    // The question appears in both directions, but only if something would be lost and a kTypJiv
    // module is fitted.
    if (inUse && jiv) {
        if (Ask(Msg("MsgResetLinienPorts"))) {
            gf_.ResetLinienFrom(0, 0);
        } else {
            // No changes nothing: the box goes back and the local alarms stay.
            ChBoxLiFkt->SetChecked(stored);
            return;
        }
    }
    if (clearSirene)
        for (auto& l : d.Linie)
            l.Sirene = 0;
    Changed = true;
}

void TFormErw_Cfg::ChBoxVirtLiClick(TObject*) {
    // Unchecking ChBoxLiNr1 runs its rule, which may ask. On No it checks ChBoxLiNr1 again and
    // thereby unchecks ChBoxVirtLi, so the code below reads the box afresh.
    if (ChBoxVirtLi->Checked()) ChBoxLiNr1->SetChecked(false);
    const TCfgKunde& k = doc_.CfgKunde;
    if ((k.OptFlags & kCfgOptSia) == 0) ChBoxLiNr1->SetEnabled(!ChBoxVirtLi->Checked());
    if (!Ready()) return;
    TCfgData& d = doc_.CfgData;
    const bool stored = d.SchnittstAllg.LiBuendel != 0;
    // LiBuendel is the stored state of this option. After a No below, the box equals it again and
    // the nested run ends here.
    if (ChBoxVirtLi->Checked() == stored) return;
    Changed = true;
    if (!LinesOrPortsInUse(true)) return;
    if (Ask(Msg("MsgResetLinienPorts"))) {
        // The virtual lines are wiped together with the lines and ports, after a Yes.
        std::memset(d.VirtLinie, 0, sizeof d.VirtLinie);
        gf_.ResetLinienFrom(0, 0);
    } else {
        ChBoxVirtLi->SetChecked(stored);
    }
}

void TFormErw_Cfg::ChBoxLiNr1Click(TObject*) {
    if (ChBoxLiNr1->Checked()) ChBoxVirtLi->SetChecked(false);
    ChBoxVirtLi->SetEnabled(!ChBoxLiNr1->Checked());
    TCfgData& d = doc_.CfgData;
    if (ChBoxLiNr1->Checked() == (doc_.CfgKunde.OptLiNr1 != 0) || !Ready()) return;
    if (ChBoxLiNr1->Checked()) {
        ChBoxVirtLi->SetChecked(false);
        d.SchnittstAllg.Uebertragung = 1;
    }
    if (d.SchnittstAllg.VdsCode == 255) ChBoxVirtLi->SetEnabled(!ChBoxLiNr1->Checked());
    if (!ChBoxLiNr1->Checked()) {
        if (Ask(Msg("MsgResetOptionData"))) {
            // Without the option a line's number is its own index again: line index 0 gets 0,
            // index 255 gets 255. On No the box is checked again and the numbers stay.
            for (int i = 0; i < 256; ++i)
                d.Linie[i].LiNr = static_cast<std::uint32_t>(i);
        } else {
            ChBoxLiNr1->SetChecked(true);
        }
    }
}

void TFormErw_Cfg::ChBoxLiNrClick(TObject*) {
    // Asks only when an option stored as on is being switched off. Yes clears the line numbers in
    // the system messages and the routine entries; No checks the box again.
    if (!Ready() || ChBoxLiNr->Checked() || doc_.CfgKunde.OptLiNr == 0) return;
    if (Ask(Msg("MsgResetOptionData"))) {
        for (auto& m : doc_.CfgData.SysMeldNsl)
            std::memset(m.LiNr, 0, sizeof m.LiNr);
        for (auto& r : doc_.CfgData.RoutineNsl)
            r.LiNr = 0;
    } else {
        ChBoxLiNr->SetChecked(true);
    }
}

void TFormErw_Cfg::ChWartHlpdskClick(TObject*) {
    if (!Ready() || ChWartHlpdsk->Checked() == (doc_.CfgKunde.OptWartHlpdsk != 0)) return;
    // Refused while a line has function 10 or a port has function 9. The message lists them
    // counted from 1, so lines at index 0 and 4 give "1;5;". If both kinds exist, the lines are
    // listed and the ports are not.
    if (!ChWartHlpdsk->Checked()) {
        std::string lines;
        std::string ports;
        for (int i = 0; i < 256; ++i)
            if (doc_.CfgData.Linie[i].LiFkt == 10) lines += std::to_string(i + 1) + ";";
        for (int i = 0; i < 152; ++i)
            if (doc_.CfgData.Port[i].Fkt == 9) ports += std::to_string(i + 1) + ";";
        if (!lines.empty() || !ports.empty()) {
            if (!MsgShown)
                Inform(Msg(lines.empty() ? "MsgWartungPFkt" : "MsgWartungFkt") + " -->" +
                       (lines.empty() ? ports : lines));
            ChWartHlpdsk->SetChecked(true);
            return;
        }
    }
    Changed = true;
}

// Switching off is refused while a target, a central server or the time server holds something
// other than a numeric address. The places are checked in that order, and the first group with a
// hit shows its message and ends the rule.
void TFormErw_Cfg::ChBoxDNSNameClick(TObject*) {
    if (ChBoxDNSName->Checked()) return;
    const TCfgData& d = doc_.CfgData;
    std::string list;
    static constexpr const char* kConn[4] = {".1 ;", ".2 ;", ".3 ;", ".4 ;"};
    for (int n = 0; n < 8; ++n)
        for (int c = 0; c < 4; ++c) {
            const std::string text = rtl::FromRecordText(d.ZielNsl[n].RufNr[c]);
            if (text.empty()) continue;
            // Targets on another path than the device's IP path are skipped, unless IpWegIdx is 2,
            // which accepts both.
            if (d.ZielNsl[n].Weg != IpWegIdx && IpWegIdx != 2) continue;
            // Target and number are listed from 1: n = 2 and c = 1 give "3.2 ;".
            if (!Global_Fkt::IsNumericIpPortText(text)) list += std::to_string(n + 1) + kConn[c];
        }
    for (int i = 0; i < 4; ++i) {
        const std::string adr = rtl::FromRecordText(d.CentralServerZiel[i].AdrPort);
        // A lone ":" is an address and port left blank and counts as empty.
        if (!adr.empty() && adr != ":" && !Global_Fkt::IsNumericIpPortText(adr)) {
            list += "KZV";
            break;
        }
    }
    if (!list.empty()) {
        Inform(Msg("MsgDNSNameError") + list);
        ChBoxDNSName->SetChecked(true);
        return;
    }
    const std::string ntp = rtl::FromRecordText(d.WegIP.NtpServ);
    if (ntp.empty()) return;
    // The check expects a port, so one is added for the test. The next line refuses a server text
    // that brings its own colon. Here list merely records a hit; its text is not shown.
    if (!Global_Fkt::IsNumericIpPortText(ntp + ":23")) list += "IP";
    if (ntp.find(':') != std::string::npos) list += "IP";
    if (!list.empty()) {
        Inform(Msg("MsgDNSNameWayIPError"));
        ChBoxDNSName->SetChecked(true);
    }
}
