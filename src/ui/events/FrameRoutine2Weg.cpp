/*
 * Runs the form for the fault routine of the second path: it offers the destinations, opens the
 * phases one after another and checks the ranges. FillDestinationLists sets anyDestination_, which
 * decides whether the fields can be used. UpdatePhases applies the phase chain to the user's
 * input, and AfterLoad does the same after a fill. StoreRecord tidies the edits, writes through
 * the bindings and then checks the written record, so a refusal relies on a snapshot such as the
 * one TFrame_Routine::LoadStore holds.
 */
#include "ui/events/FrameRoutine2Weg.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/events/EventControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <initializer_list>
#include <string>
#include <vector>

TFrame_Routine2Weg_Record::TFrame_Routine2Weg_Record(TCfgPage& page)
    : TFaultRecordFrame(page, true, nullptr) {
    // The page makes this frame both while it is being built itself and on a later tab change, so
    // the flag goes back to its earlier value instead of to 1.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    SetName("RStoer_NSL");
    Build();
    WireRules();
    // The title names the second path, for the types whose second path is the first one's
    // partner the first.
    std::string title = Texts().Text("LabelStoe2Weg");
    // These are the types for which PathValue gives something other than 0. The placeholder is
    // swapped before InsertWegTypNames gets the title.
    if (events::In(Doc().CfgData.Geraet.DevTyp, {3, 7, 11, 12}))
        title = Global_Fkt::ReplacePlaceholder(title, "%2", "%1");
    LabelStoe2Weg->SetCaption(Gf().InsertWegTypNames(title));
    LoadStore(0);
    Doc().FramesReady = ready;
}

TFrame_Routine2Weg_Record::~TFrame_Routine2Weg_Record() = default;

bool TFrame_Routine2Weg_Record::SlotsArranged() const {
    return Doc().CfgKunde.OptStoerR != 0;
}

// The result is compared with Weg of the destinations: type 3 with subtype 5 gives 2, type 3
// otherwise 1, and type 1 falls to 0.
int TFrame_Routine2Weg_Record::PathValue() const {
    const TCfgData& d = Doc().CfgData;
    switch (d.Geraet.DevTyp) {
    case 3:
        return d.Geraet.DevSubTyp == 5 ? 2 : 1;
    case 7:
    case 11:
    case 12:
        return 1;
    default:
        return 0;
    }
}

void TFrame_Routine2Weg_Record::FillDestinationLists() {
    const TCfgData& d = Doc().CfgData;
    std::vector<long long> numbers;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        const TCfgZielNsl& z = d.ZielNsl[i];
        // Entries without a name or on another path are left out. The numbers count from 1, so
        // entries 0 and 3 are offered as 1 and 4.
        if (z.Name[0] == '\0' || z.Weg != static_cast<std::uint32_t>(PathValue())) continue;
        if (d.Geraet.DevTyp == 7 && z.Ersatz != 0) continue;
        numbers.push_back(i + 1);
        names.push_back(rtl::FromRecordText(z.Name));
    }
    OfferSlots(numbers, names);
    anyDestination_ = !numbers.empty();
}

void TFrame_Routine2Weg_Record::WireRules() {
    for (int k = 0; k < faultcall::kPhases; ++k) {
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
            Binding(e).OnChange([this] { UpdatePhases(); });
        // The handlers outlive the loop, so k is captured by value. Padding comes first, as the
        // phase rules compare with the two-digit text "00".
        EditIntv[k]->OnExit = [this, k](TObject*) {
            PadTwoDigits(EditIntv[k]);
            CheckIntervalRange(k, false);
        };
        EditIntvBis[k]->OnExit = [this, k](TObject*) {
            PadTwoDigits(EditIntvBis[k]);
            CheckIntervalRange(k, false);
        };
    }
    Binding(EditDelay).OnChange([this] { DelayChange(); });
}

void TFrame_Routine2Weg_Record::DelayChange() {
    // A delay of 0 has no range: its maximum goes to "0" and is locked. A delay of 15 frees the
    // maximum if there is a destination.
    const bool set = faultcall::TextValue(EditDelay->Text()) != 0;
    if (!set && EditDelayBis->Text() != "0") EditDelayBis->SetText("0");
    EditDelayBis->SetEnabled(set && anyDestination_);
}

void TFrame_Routine2Weg_Record::UpdatePhases() {
    // The SetText calls below can start this rule again through the change handlers; the flag ends
    // the inner call.
    if (inRule_) return;
    inRule_ = true;
    const faultcall::TPhases phases = ShownPhases();
    // With the first phase set and the second empty, open is 2: the first two phases can be edited
    // and the later ones go back to "00".
    const int open = faultcall::OpenPhases(phases);
    for (int k = 0; k < faultcall::kPhases; ++k) {
        const bool opened = k < open && (k > 0 || anyDestination_);
        if (k >= open) {
            for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k], EditIntvBis[k]})
                if (e->Text() != "00") e->SetText("00");
        }
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
            e->SetEnabled(opened);
        EditIntvBis[k]->SetEnabled(opened && EditIntv[k]->Text() != "00");
    }
    inRule_ = false;
}

bool TFrame_Routine2Weg_Record::CheckIntervalRange(int phase, bool quiet) {
    TCfgPage& page = Page();
    // With the pointer on Back or an error already pending the check counts as passed, so no
    // further message appears.
    if ((page.Host() != nullptr && page.Host()->PointerOnBack()) || Doc().StoreError != 0) return true;
    TEdit* min = EditIntv[phase];
    TEdit* max = EditIntvBis[phase];
    if (faultcall::BadRange(faultcall::TextValue(min->Text()), faultcall::TextValue(max->Text()))) {
        if (!quiet) {
            Refuse("MsgRoutine2WegBereich");
            max->SetFocus();
        }
        return false;
    }
    // A minimum of 00 with a maximum of 07 is no bad range, but the maximum has no use then: it
    // goes to "00" and is locked.
    if (faultcall::TextValue(min->Text()) < 1) {
        const kit::TPageKit::TFillGuard guard(Kit());
        max->SetText("00");
        max->SetEnabled(false);
    } else {
        max->SetEnabled(true);
    }
    return true;
}

void TFrame_Routine2Weg_Record::Refuse(const std::string& allgKey) {
    Kit().Refuse(LabelStoe2Weg->Caption() + ": " + Ctx().MsgAllgText(allgKey));
}

void TFrame_Routine2Weg_Record::AfterLoad() {
    // The general lock comes first; the delay and phase rules below then narrow it for single
    // edits.
    for (TEdit* e : ValueEdits())
        e->SetEnabled(anyDestination_);
    for (TControl* c : std::initializer_list<TControl*>{ChBoxPQuitt, CBoxEine3, EditKwz3, EditSiaMldgArt})
        c->SetEnabled(anyDestination_);
    EditDelayBis->SetEnabled(anyDestination_ && EditDelay->Text() != "00");
    if (Sia() && EditSiaMldgArt->Text() == "--") EditSiaMldgArt->SetText(DefaultRoutineCode());
    // The chain decides the phases after the first afresh; the maxima keep what was loaded.
    const faultcall::TPhases phases = ShownPhases();
    const int open = faultcall::OpenPhases(phases);
    for (int k = 0; k < faultcall::kPhases; ++k) {
        if (k >= open)
            for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
                e->SetText("00");
        const bool opened = k < open && (k > 0 || anyDestination_);
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
            e->SetEnabled(opened);
        EditIntvBis[k]->SetEnabled(opened && EditIntv[k]->Text() != "00");
    }
}

void TFrame_Routine2Weg_Record::ResetWhenNoPhase() {
    // One value other than 0 in a phase, maxima included, keeps all entries.
    for (int k = 0; k < faultcall::kPhases; ++k)
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k], EditIntvBis[k]})
            if (faultcall::TextValue(e->Text()) != 0) return;
    const kit::TPageKit::TFillGuard quiet(Kit());
    EditDelay->SetText("0");
    ChBoxPQuitt->SetChecked(false);
    CBoxEine3->SetChecked(false);
    EditSiaMldgArt->SetText("");
    for (TComboBox* combo : CBoxR2WegZ)
        if (combo->Items().Count() > 0) combo->SetItemIndex(0);
}

bool TFrame_Routine2Weg_Record::StoreRecord() {
    // Has to run first: it empties the code of a routine without phases, and the test on the code
    // edit below then leaves the default out.
    ResetWhenNoPhase();
    // A delay range is checked before anything is written.
    if (faultcall::BadRange(faultcall::TextValue(EditDelay->Text()),
                            faultcall::TextValue(EditDelayBis->Text()))) {
        EditDelayBis->SetFocus();
        Refuse("MsgRoutine2WegBereich");
        return false;
    }
    PadValueEdits();
    // A routine without phases keeps no code: the empty edit stores none.
    if (Sia() && !EditSiaMldgArt->Text().empty()) SiaCodeExit();
    if (!Bindings().Store()) return false;
    if (const char* key = faultcall::CheckSecondPath(Doc().CfgData.Stoerruf2Weg)) {
        Refuse(key);
        return false;
    }
    for (int k = 0; k < faultcall::kPhases; ++k)
        if (Doc().StoreError == 0 && !CheckIntervalRange(k, false)) return false;
    return true;
}
