/*
 * Shows one fault-call record in edits and lists and keeps them consistent while the user works.
 * Changes to the KOZD destination, a phase or the delay run PhaseChain and DelayRule, which open
 * edits or reset them to "00"; leaving an interval or delay edit pads its text and settles the
 * matching maximum. StoreRecord writes the controls through the bindings first and checks the
 * written record afterwards, so findings come up when the document has already changed and the
 * caller has to roll it back. Bindings and checks follow RecordIndex, so a change of record needs
 * a fresh load.
 */
#include "ui/events/FrameStoerRufKOZDRec.h"

#include "core/CfgDocument.h"
#include "core/FaultCallRules.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/events/EventControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageKit.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {
constexpr const char* kFaultSection = "FrameStoerRufKOZD";
}

// The base receives the address of RecordIndex before that member is initialised, so it may keep
// the pointer but must not read through it during its own construction.
TFrameStoerRufKOZDRec::TFrameStoerRufKOZDRec(TCfgPage& page, int recordIndex)
    : TFaultRecordFrame(page, false, &RecordIndex), RecordIndex(recordIndex) {
    SetName("Rec" + std::to_string(recordIndex + 1));
    Build();
    LabelNr = events::Make<TLabel>(this, AdvGroupBox1, "LabelNr", {8, 6, 20, 16});
    LabelStoe2Weg->SetCaption(Ctx().Text(kFaultSection, "LabelKOZD"));
    LabelStoe2Weg->SetWidth(140);
    CoBoxKOZDZiel = events::Make<TComboBox>(this, AdvGroupBox1, "CoBoxKOZDZiel", {180, 2, 125, 21});
    CoBoxKOZDZiel->SetStyle(TComboBoxStyle::csDropDownList);
    CoBoxKOZDZiel->TabOrder = 0;
    events::BindField(Kit(), *CoBoxKOZDZiel, kit::Entry(Rows().KozdZiel), &RecordIndex).OnChange([this] {
        KozdChange();
    });
    // The findings go to the page's notice window, not into message boxes.
    Kit().ShowRefusal = [this](const std::string& message) { Remark(message); };
    // A change runs the whole chain, because a value in one phase decides whether later phases are
    // open. The exit handlers pad first, so that IntervalExit has the last word on the texts.
    for (int k = 0; k < faultcall::kPhases; ++k) {
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
            Binding(e).OnChange([this] { PhaseChain(); });
        for (TEdit* e : {EditIntv[k], EditIntvBis[k]})
            e->OnExit = [this, k, e](TObject*) {
                PadTwoDigits(e);
                IntervalExit(k);
            };
    }
    Binding(EditDelay).OnChange([this] { DelayRule(); });
    for (TEdit* e : {EditDelay, EditDelayBis})
        e->OnExit = [this, e](TObject*) {
            PadTwoDigits(e);
            DelayExit();
        };
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
}

TFrameStoerRufKOZDRec::~TFrameStoerRufKOZDRec() = default;

bool TFrameStoerRufKOZDRec::SlotsArranged() const {
    return (Doc().CfgKunde.OptFlags & kCfgOptStoerRKOZD) != 0;
}

// Index 0 is the "none" entry and -1 means no selection; both count as no destination.
bool TFrameStoerRufKOZDRec::KozdChosen() const {
    return CoBoxKOZDZiel->ItemIndex() > 0;
}

// Builds each list of names together with its record values in the same order, because the list
// index is not the destination number. With KOZD flags on destinations 1 and 3 the values are {0,
// 1, 3}, so choosing index 2 stands for destination 3.
void TFrameStoerRufKOZDRec::FillDestinationLists() {
    const TCfgData& d = Doc().CfgData;
    std::vector<long long> slots, kozd{0};
    std::vector<std::string> slotNames;
    TStrings& kozdItems = CoBoxKOZDZiel->Items();
    kozdItems.BeginUpdate();
    kozdItems.Clear();
    kozdItems.Add(kNone);
    for (int i = 0; i < 8; ++i) {
        const TCfgZielNsl& z = d.ZielNsl[i];
        // Unnamed destinations are left out of both lists but still use up their number, as the
        // values come from i + 1.
        if (z.Name[0] == '\0') continue;
        const std::string name = rtl::FromRecordText(z.Name);
        // Device type 7 calls no substitute destination, but may take its fault calls.
        if (d.Geraet.DevTyp != 7 || z.Ersatz == 0) {
            slots.push_back(i + 1);
            slotNames.push_back(name);
        }
        if (z.Kozd != 0) {
            kozd.push_back(i + 1);
            kozdItems.Add(name);
        }
    }
    kozdItems.EndUpdate();
    if (kit::TBinding* b = Bindings().Find(CoBoxKOZDZiel)) b->SetChoices(kozd);
    OfferSlots(slots, slotNames);
}

void TFrameStoerRufKOZDRec::AfterLoad() {
    LabelNr->SetCaption(std::to_string(RecordIndex + 1) + ":");
    // A KOZD destination that lost its flag shows none; the next store clears the record.
    if (CoBoxKOZDZiel->ItemIndex() < 0) CoBoxKOZDZiel->SetItemIndex(0);
    const bool any = SlotsOffered();
    for (TEdit* e : ValueEdits())
        e->SetEnabled(any);
    // The load can leave "--" as the SIA code; the default replaces it in the edit only, and the
    // record gets it with the next store.
    if (Sia() && EditSiaMldgArt->Text() == "--") EditSiaMldgArt->SetText(DefaultRoutineCode());
    // The rules as the shown values leave them; the maxima keep the loaded texts.
    const std::vector<std::string> maxima = {EditIntvBis[0]->Text(), EditIntvBis[1]->Text(),
                                             EditIntvBis[2]->Text(), EditIntvBis[3]->Text(),
                                             EditDelayBis->Text()};
    // Both rules reset the maxima of closed edits to "00", hence the copies taken before and
    // written back after. A loaded maximum of "15" in a closed phase stays visible this way,
    // though its edit is disabled. The copies are four phase maxima with the delay at index 4, so
    // the list has to match kPhases.
    PhaseChain();
    DelayRule();
    for (int k = 0; k < faultcall::kPhases; ++k)
        EditIntvBis[k]->SetText(maxima[static_cast<std::size_t>(k)]);
    EditDelayBis->SetText(maxima[4]);
    // This comes after the rules because PhaseChain opens phase 0 again as soon as a KOZD
    // destination is chosen.
    if (!any)
        for (TControl* c : std::initializer_list<TControl*>{EditStd[0], EditMin[0], EditIntv[0],
                                                            EditIntvBis[0], EditKwz3, EditSiaMldgArt})
            c->SetEnabled(false);
}

// Writing "00" into an edit can fire its change handler, which would enter this method again;
// inRule_ stops that. DelayRule shares the flag, so neither rule can run inside the other.
void TFrameStoerRufKOZDRec::PhaseChain() {
    if (inRule_) return;
    inRule_ = true;
    // Counts of open phase edits and interval maxima: phase 0, and a further phase for each
    // phase before it with a duration and an interval minimum; none without a KOZD destination.
    int open = faultcall::OpenPhases(ShownPhases());
    if (!KozdChosen()) open = 0;
    // If phase 0 has a duration and an interval minimum and phase 1 has no duration, open is 2:
    // phases 0 and 1 can be edited, 2 and 3 are reset and disabled.
    for (int k = 0; k < faultcall::kPhases; ++k) {
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]}) {
            e->SetEnabled(k < open);
            if (k >= open && e->Text() != "00") e->SetText("00");
        }
        if (k < open) {
            // A zero minimum does not close the maximum here; IntervalExit clears and disables it
            // once the edit is left.
            if (faultcall::TextValue(EditIntv[k]->Text()) != 0) EditIntvBis[k]->SetEnabled(true);
        } else {
            if (EditIntvBis[k]->Text() != "00") EditIntvBis[k]->SetText("00");
            EditIntvBis[k]->SetEnabled(false);
        }
    }
    if (SoAktiv()) EditKwz3->SetEnabled(KozdChosen());
    inRule_ = false;
}

void TFrameStoerRufKOZDRec::DelayRule() {
    if (inRule_) return;
    inRule_ = true;
    if (KozdChosen()) {
        EditDelay->SetEnabled(true);
        if (faultcall::TextValue(EditDelay->Text()) >= 1) EditDelayBis->SetEnabled(true);
    } else {
        EditDelay->SetEnabled(false);
        EditDelayBis->SetEnabled(false);
        for (TEdit* e : {EditDelay, EditDelayBis})
            if (e->Text() != "00") e->SetText("00");
    }
    inRule_ = false;
}

// The rules run first, since they apply to both outcomes; only the loss of the destination clears
// the remaining fields.
void TFrameStoerRufKOZDRec::KozdChange() {
    PhaseChain();
    DelayRule();
    if (KozdChosen()) return;
    // Without a KOZD destination the record keeps no line number, code word or slots.
    EditStoeRNb->SetText("0");
    EditKwz3->SetText("0");
    // An empty list has no entry 0 to select.
    for (TComboBox* combo : CBoxR2WegZ)
        if (combo->Items().Count() > 0) combo->SetItemIndex(0);
}

// The page can be without a host, in which case only StoreError decides.
bool TFrameStoerRufKOZDRec::LeavingChecksQuiet() const {
    const TCfgPage& page = Page();
    return (page.Host() != nullptr && page.Host()->PointerOnBack()) || Doc().StoreError != 0;
}

void TFrameStoerRufKOZDRec::IntervalExit(int phase) {
    if (LeavingChecksQuiet()) return;
    if (faultcall::TextValue(EditIntv[phase]->Text()) < 1) {
        EditIntvBis[phase]->SetText("00");
        EditIntvBis[phase]->SetEnabled(false);
    } else {
        EditIntvBis[phase]->SetEnabled(true);
    }
}

void TFrameStoerRufKOZDRec::DelayExit() {
    if (LeavingChecksQuiet()) return;
    if (faultcall::TextValue(EditDelay->Text()) < 1) {
        EditDelay->SetText("00");
        EditDelayBis->SetText("00");
        EditDelayBis->SetEnabled(false);
    }
}

// Stores in a fixed order: pad the texts, put the slots on their first entry if no destination is
// chosen, settle the SIA code, write through the bindings, then check. A refusal by the bindings
// ends the store before the checks, and a record without a KOZD destination needs none.
bool TFrameStoerRufKOZDRec::StoreRecord() {
    Remarks.clear();
    PadValueEdits();
    if (!KozdChosen() && SlotsOffered())
        for (TComboBox* combo : CBoxR2WegZ)
            combo->SetItemIndex(0);
    if (Sia()) SiaCodeExit();
    if (!Bindings().Store()) return false;
    if (!KozdChosen()) return true;
    faultcall::TShown shown;
    shown.Phases = ShownPhases();
    shown.Delay = faultcall::TextValue(EditDelay->Text());
    shown.DelayMax = faultcall::TextValue(EditDelayBis->Text());
    // The texts go in as shown, beside the converted numbers, because a conversion alone would
    // hide what was typed. Four edits in each of four phases plus four single ones make twenty
    // texts.
    for (int k = 0; k < faultcall::kPhases; ++k)
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k], EditIntvBis[k]})
            shown.NumericTexts.push_back(e->Text());
    for (TEdit* e : {EditDelay, EditDelayBis, EditStoeRNb, EditKwz3})
        shown.NumericTexts.push_back(e->Text());
    shown.SoAktiv = SoAktiv();
    // The check reads the record in the document, so it has to follow the bindings' store.
    for (const char* key : faultcall::CheckFaultCall(Doc().CfgData.Stoerruf[RecordIndex], shown))
        Remark(Ctx().Text(kFaultSection, key));
    return Remarks.empty();
}
