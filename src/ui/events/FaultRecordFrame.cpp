/*
 * Builds, binds, lays out and exchanges one fault-call record; derived frames supply the
 * destination lists, the enabling rules and the checks of a store. Build() must run before
 * anything else, as the controls are null until then. Loading fills the lists, then the edits and
 * slots, and ends with the derived rules and the layout. Storing goes through the derived
 * StoreRecord(), with a snapshot to return to on refusal. The options are read from the document
 * and the context each time, so a changed SIA or pair option takes effect at the next
 * UpdateLayout().
 */
#include "ui/events/FaultRecordFrame.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "ui/events/EventControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>

using events::Make;

namespace {

constexpr int kPhaseTop = 56;
constexpr int kPhaseStep = 22;
/// The slot columns: pairs one above the other; with primary and secondary destinations the
/// columns move right to make room for the row captions.
constexpr int kColumns[4] = {311, 449, 587, 725};
// Three columns are enough, as pairs use only slots 1 to 6. Each lies 85 pixels right of its place
// in kColumns: the row captions span 315 to 385 and the first number label starts at 386.
constexpr int kPairColumns[3] = {396, 534, 672};
constexpr int kSlotRows[2] = {56, 82};

TLabel* MakeCaption(TComponent* owner, TWinControl* parent, const std::string& name, kit::TBounds b,
                    const std::string& text) {
    auto* l = Make<TLabel>(owner, parent, name, b);
    l->SetCaption(text);
    return l;
}

// The key filter covers typing only; the message for other text is attached to the binding in
// Bind().
TEdit* ValueEdit(TComponent* owner, TWinControl* parent, const std::string& name, kit::TBounds b, int limit) {
    auto* e = Make<TEdit>(owner, parent, name, b);
    e->MaxLength = limit;
    e->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    return e;
}

} // namespace

// `window` is kept as a pointer and read later, so the caller's variable must outlive the frame.
// `secondPath` selects the catalogue rows, and with them the area that LoadStore() protects.
TFaultRecordFrame::TFaultRecordFrame(TCfgPage& page, bool secondPath, const int* window)
    : kit::TKitFrame(page, "Routine"), secondPath_(secondPath), window_(window),
      rows_(faultcall::RowsOf(secondPath)) {}

TFaultRecordFrame::~TFaultRecordFrame() = default;

void TFaultRecordFrame::Build() {
    // Both unit texts are needed before the first load, because the button's caption is the only
    // place where the shown unit is held. They have to differ, or a store could not tell minutes
    // from seconds.
    textMinutes_ = Texts().Text("Label2WayMin");
    textSeconds_ = Texts().Text("Label2WaySek");
    BuildControls();
    Bind();
}

bool TFaultRecordFrame::Sia() const {
    return (Doc().CfgKunde.OptFlags & kCfgOptSia) != 0;
}

bool TFaultRecordFrame::SoAktiv() const {
    return Ctx().SoAktiv != 0;
}

std::string TFaultRecordFrame::DefaultRoutineCode() const {
    return Gf().ReadSiaCode("RoutineMeld", 0, 0, "RX");
}

void TFaultRecordFrame::BuildControls() {
    SetBounds(0, 0, 860, 158);
    AdvGroupBox1 = Make<TAdvGroupBox>(this, this, "AdvGroupBox1", {0, 0, 860, 158});
    TWinControl* g = AdvGroupBox1;
    const auto text = [this](const char* key) { return Texts().Text(key); };
    LabelStoe2Weg = MakeCaption(this, g, "LabelStoe2Weg", {30, 8, 300, 16}, "");
    TFont bold = LabelStoe2Weg->Font();
    bold.Bold = true;
    LabelStoe2Weg->SetFont(bold);
    LabelDauer = MakeCaption(this, g, "LabelDauer", {40, 24, 60, 13}, text("LabelDauer"));
    Label2WayStd = MakeCaption(this, g, "Label2WayStd", {40, 40, 24, 13}, text("Label2WayStd"));
    Label2WayMin = MakeCaption(this, g, "Label2WayMin", {68, 40, 30, 13}, text("Label2WayMin"));
    LabelInterv = MakeCaption(this, g, "LabelInterv", {110, 24, 80, 13}, text("LabelInterv"));
    LabelMini1 = MakeCaption(this, g, "LabelMini1", {110, 40, 36, 13}, text("LabelMinimum"));
    LabelMaximum1 = MakeCaption(this, g, "LabelMaximum1", {150, 40, 36, 13}, text("LabelMaximum"));
    // One line per phase, 22 pixels apart: phase 3 (k = 2) lies at 56 + 2 * 22 = 100.
    for (int k = 0; k < faultcall::kPhases; ++k) {
        const int top = kPhaseTop + kPhaseStep * k;
        const std::string n = std::to_string(k + 1);
        LabelPhase[k] = MakeCaption(this, g, "LabelPhase" + n, {12, top + 3, 20, 13}, n + ".");
        EditStd[k] = ValueEdit(this, g, "EditStd" + n, {40, top, 24, 21}, 2);
        EditMin[k] = ValueEdit(this, g, "EditMin" + n, {68, top, 24, 21}, 2);
        EditIntv[k] = ValueEdit(this, g, "EditIntv" + n, {110, top, 36, 21}, 4);
        EditIntvBis[k] = ValueEdit(this, g, "EditIntv" + n + "bis", {150, top, 36, 21}, 4);
    }
    LabelVerz = MakeCaption(this, g, "LabelVerz", {200, 24, 80, 13}, text("LabelVerz"));
    LabelMini2 = MakeCaption(this, g, "LabelMini2", {200, 40, 36, 13}, text("LabelMinimum"));
    LabelMaximum2 = MakeCaption(this, g, "LabelMaximum2", {240, 40, 36, 13}, text("LabelMaximum"));
    EditDelay = ValueEdit(this, g, "EditDelay", {200, kPhaseTop, 36, 21}, 4);
    EditDelayBis = ValueEdit(this, g, "EditDelayBis", {240, kPhaseTop, 36, 21}, 4);
    ButtonSekMin = Make<TButton>(this, g, "ButtonSekMin", {200, kPhaseTop + 24, 76, 21});
    ButtonSekMin->SetHint(Global_Fkt::DollarToLineFeed(text("HintSetMinSek")));
    LabelStoeRNb = MakeCaption(this, g, "LabelStoeRNb", {200, 104, 40, 13}, text("LabelRNSLNb"));
    EditStoeRNb = ValueEdit(this, g, "EditStoeRNb", {200, 120, 30, 21}, 3);
    LabelKwz3 = MakeCaption(this, g, "LabelKwz3", {240, 104, 60, 13}, text("LabelMeldart"));
    EditKwz3 = Make<TEdit>(this, g, "EditKwz3", {240, 120, 30, 21});
    EditKwz3->MaxLength = 3;
    LabelCode = MakeCaption(this, g, "LabelCode", {240, 104, 40, 13}, "Code");
    // Takes the same place as EditKwz3. UpdateLayout() hides the code word while the SIA option is
    // on and this edit while it is off, so the two never overlap on screen.
    EditSiaMldgArt = Make<TEdit>(this, g, "EditSiaMldgArt", {240, 120, 30, 21});
    EditSiaMldgArt->MaxLength = 3;
    LabelZieleRoutine2 =
        MakeCaption(this, g, "LabelZieleRoutine2", {311, 24, 200, 13}, text("LabelZieleRoutine"));
    LabelAnEine2 = MakeCaption(this, g, "LabelAnEine2", {284, 40, 24, 13}, text("LabelAnEine"));
    CBoxEine3 = Make<TCheckBox>(this, g, "CBoxEine3", {283, kSlotRows[0] + 2, 17, 17});
    ChBoxPQuitt = Make<TCheckBox>(this, g, "ChBoxPQuitt", {288, 120, 60, 17});
    // Hidden but still bound in Bind(), so the acknowledgement flag takes part in loading and
    // storing like the visible fields.
    ChBoxPQuitt->SetVisible(false);
    LabelPrim2 = MakeCaption(this, g, "LabelPrim2", {315, kSlotRows[0] + 4, 70, 13}, text("LabelPrimär"));
    LabelSek2 = MakeCaption(this, g, "LabelSek2", {315, kSlotRows[1] + 4, 70, 13}, text("LabelSekundär"));
    for (int j = 0; j < 8; ++j) {
        const std::string n = std::to_string(j + 1);
        // j / 2 gives the column and j % 2 the row, so slots run downwards first: slot 6 (j = 5)
        // lies in column 587, row 82.
        CBoxR2WegZ[j] =
            Make<TComboBox>(this, g, "CBoxR2WegZ" + n, {kColumns[j / 2], kSlotRows[j % 2], 120, 21});
        CBoxR2WegZ[j]->SetStyle(TComboBoxStyle::csDropDownList);
        LabelSlot[j] =
            MakeCaption(this, g, "LabelSlot" + n, {kColumns[j / 2] - 10, kSlotRows[j % 2] + 4, 8, 13}, n);
    }
    for (TEdit* e : {EditIntv[0], EditIntv[1], EditIntv[2], EditIntv[3], EditIntvBis[0], EditIntvBis[1],
                     EditIntvBis[2], EditIntvBis[3]})
        e->SetHint(Global_Fkt::DollarToLineFeed(text("HintZufaelligerStoerruf")));
    for (TEdit* e : {EditDelay, EditDelayBis})
        e->SetHint(Global_Fkt::DollarToLineFeed(text("HintVerzStoerruf")));
    ChBoxPQuitt->SetCaption(text("ChBoxPQuitt3"));
    // The code word: two hexadecimal digits, only in the special-function mode.
    LabelKwz3->SetVisible(SoAktiv());
    EditKwz3->SetVisible(SoAktiv());
    // The limit drops from three characters to two, and label and edit move from 240 to 290. This
    // happens once, at building; calling it again would move them further.
    if (SoAktiv()) {
        EditKwz3->MaxLength = 2;
        EditKwz3->SetLeft(EditKwz3->Left() + 50);
        LabelKwz3->SetLeft(LabelKwz3->Left() + 50);
        for (TEdit* e : {EditStoeRNb, EditKwz3}) {
            e->SetHint(text("HintRoutineLiMldg"));
            e->ShowHint = true;
        }
    }
    // An emptied code word becomes "0" on leaving, so the field does not stay blank in the
    // special-function mode.
    EditKwz3->OnExit = [this](TObject*) {
        if (SoAktiv() && EditKwz3->Text().empty()) EditKwz3->SetText("0");
    };
    EditSiaMldgArt->OnExit = [this](TObject*) { SiaCodeExit(); };
    // The line number is left out here and keeps its typed form on leaving; only PadValueEdits()
    // pads it too.
    for (TEdit* e : ValueEdits())
        if (e != EditStoeRNb) e->OnExit = [this, e](TObject*) { PadTwoDigits(e); };
}

// Declares the bindings in the order in which a load has to run them. Each `bind` goes through
// `window_`, so moving the window and loading again shows another record through the same
// controls.
void TFaultRecordFrame::Bind() {
    const faultcall::TRows& r = rows_;
    const auto bind = [this](TControl& control, fields::TFieldId id, int element = 0) -> kit::TBinding& {
        return events::BindField(Kit(), control, kit::Entry(id).Elem(element), window_);
    };
    // The lists first, so that the slots select among the destinations as they are now.
    Bindings().Custom(
        nullptr, [this] { FillDestinationLists(); }, nullptr);
    // An element index picks the phase within the record's arrays: k = 2 binds the third hour,
    // minute and interval minimum.
    for (int k = 0; k < faultcall::kPhases; ++k) {
        bind(*EditStd[k], r.Hour, k).ZeroPad(2);
        bind(*EditMin[k], r.Minute, k).ZeroPad(2);
        bind(*EditIntv[k], r.IntvMin, k).ZeroPad(2);
    }
    bind(*EditDelay, r.DelayMin).ZeroPad(2);
    bind(*EditStoeRNb, r.LineNo);
    for (int k = 0; k < faultcall::kPhases; ++k)
        bind(*EditIntvBis[k], r.IntvMax, k).ZeroPad(2);
    bind(*EditDelayBis, r.DelayMax).ZeroPad(2);
    // Has to follow the binds above, since Binding(e) looks up a binding that must already exist.
    // The message's section depends on which of the two frames this is.
    for (TEdit* e : ValueEdits())
        Binding(e)
            .Keys(Global_Fkt::KeyPressDigits)
            .Message({secondPath_ ? "Allg" : "FrameStoerRufKOZD", "MsgOnlyNumeric"});
    if (SoAktiv()) {
        bind(*EditKwz3, r.CodeWord).OnChange([this] { CodeWordChange(); });
    } else {
        // Hidden without the special-function mode: the word is kept unless the frame cleared it.
        const fields::TField& f = fields::Field(r.CodeWord);
        // Captured by value in both lambdas, so the reference outlives this function.
        const kit::TNumberRef word = events::NumberAt(Kit(), r.CodeWord, 0, window_);
        Bindings()
            .Custom(
                EditKwz3,
                [this, word] {
                    // Remembered at each load as the yardstick for the store below.
                    loadedCodeWord_ = std::to_string(word.Get());
                    EditKwz3->SetText(loadedCodeWord_);
                },
                [this, word](std::string&) {
                    // The comparison is by text: a word loaded as "17" and still shown as "17" is
                    // not written at all, while a text changed to "0" writes 0.
                    if (EditKwz3->Text() != loadedCodeWord_) word.Set(faultcall::TextValue(EditKwz3->Text()));
                    return true;
                })
            .SetField(&f);
    }
    // After the binding, whose filter would keep lower-case digits.
    EditKwz3->OnKeyPress = [this](TObject*, char& key) { events::CodeWordKey(key, SoAktiv()); };
    bind(*EditSiaMldgArt, r.SiaCode).When([this] { return Sia(); });
    EditSiaMldgArt->OnKeyPress = [this](TObject*, char& key) { events::SiaCodeKey(key, Sia()); };
    bind(*CBoxEine3, r.Eine);
    bind(*ChBoxPQuitt, r.Acknowledge);
    // The delay's unit: the button's caption names it.
    const fields::TField& unit = fields::Field(r.DelayInMinutes);
    const kit::TNumberRef inMinutes = events::NumberAt(Kit(), r.DelayInMinutes, 0, window_);
    kit::TBinding& sekMin = Bindings().Custom(
        ButtonSekMin,
        [this, inMinutes] { ButtonSekMin->SetCaption(inMinutes.Get() != 0 ? textMinutes_ : textSeconds_); },
        [this, inMinutes](std::string&) {
            // The unit is read back from the caption. Any non-zero word loads as minutes, and
            // minutes are stored as exactly 1.
            inMinutes.Set(ButtonSekMin->Caption() == textMinutes_ ? 1 : 0);
            return true;
        });
    sekMin.SetField(&unit);
    sekMin.OnChange([this] { ButtonSekMinClick(); });
    // The slots: without any destination offered the slot words are kept.
    for (int j = 0; j < 8; ++j)
        bind(*CBoxR2WegZ[j], r.Ziel, j).When([] { return true; }, [this] { return SlotsOffered(); });
}

// Usable only after BuildControls(), as it copies the control pointers. The loops that set
// filters, exit handlers and padding rely on it, so an edit added here gets all of them.
std::vector<TEdit*> TFaultRecordFrame::ValueEdits() const {
    std::vector<TEdit*> edits;
    for (int k = 0; k < faultcall::kPhases; ++k)
        for (TEdit* e : {EditStd[k], EditMin[k], EditIntv[k]})
            edits.push_back(e);
    edits.push_back(EditDelay);
    edits.push_back(EditStoeRNb);
    for (TEdit* e : EditIntvBis)
        edits.push_back(e);
    edits.push_back(EditDelayBis);
    return edits;
}

bool TFaultRecordFrame::SlotsOffered() const {
    // The first entry is always the "no destination" line, so real destinations exist only from
    // the second on. OfferSlots() fills all eight lists alike, which lets the first speak for the
    // rest.
    return CBoxR2WegZ[0]->Items().Count() > 1;
}

void TFaultRecordFrame::OfferSlots(const std::vector<long long>& numbers,
                                   const std::vector<std::string>& names) {
    // Position 0 stands for number 0, no destination, and the given numbers follow. With {3, 7}
    // the choices are {0, 3, 7}, so position 2 stores 7. `numbers` and `names` must have equal
    // length and order, or a name would store another destination's number.
    std::vector<long long> choices{0};
    choices.insert(choices.end(), numbers.begin(), numbers.end());
    for (TComboBox* combo : CBoxR2WegZ) {
        TStrings& items = combo->Items();
        items.BeginUpdate();
        items.Clear();
        items.Add(kNone);
        for (const std::string& n : names)
            items.Add(n);
        items.EndUpdate();
        if (kit::TBinding* b = Bindings().Find(combo)) b->SetChoices(choices);
    }
}

// Must run after the bindings have selected: a stored number missing from the choices leaves the
// list without a selection (index -1), and position 0 replaces it. An empty slot is then what a
// later store sees.
void TFaultRecordFrame::EmptyUnknownSlots() {
    for (TComboBox* combo : CBoxR2WegZ)
        if (combo->ItemIndex() < 0) combo->SetItemIndex(0);
}

// The braces fill each phase by position: hour, minute, interval minimum, interval maximum.
// Swapping two of them would still compile.
faultcall::TPhases TFaultRecordFrame::ShownPhases() const {
    faultcall::TPhases phases;
    for (int k = 0; k < faultcall::kPhases; ++k)
        phases[static_cast<std::size_t>(k)] = {
            faultcall::TextValue(EditStd[k]->Text()), faultcall::TextValue(EditMin[k]->Text()),
            faultcall::TextValue(EditIntv[k]->Text()), faultcall::TextValue(EditIntvBis[k]->Text())};
    return phases;
}

// Padding only changes how a value looks: "5" becomes "05" and an empty edit "00". The guard marks
// the change as a fill by the program, not as an entry by the user. A text that is already long
// enough is left untouched.
void TFaultRecordFrame::PadTwoDigits(TEdit* edit) {
    const std::string padded = events::PadTwo(edit->Text());
    if (padded == edit->Text()) return;
    const kit::TPageKit::TFillGuard quiet(Kit());
    edit->SetText(padded);
}

void TFaultRecordFrame::PadValueEdits() {
    for (TEdit* e : ValueEdits())
        PadTwoDigits(e);
}

// ---- Exchange ---------------------------------------------------------------------------------------

void TFaultRecordFrame::LoadStore(int dir) {
    // Runs in both directions, before the destination lists are filled or the derived store
    // begins.
    Gf().BuildZielIndex();
    if (dir == 0) {
        // Held until the return, so everything set while loading counts as filling. The order
        // counts: unknown slots are emptied before AfterLoad() judges the slots, and
        // UpdateLayout() comes last because it may empty the hidden ones.
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        EmptyUnknownSlots();
        AfterLoad();
        UpdateLayout();
        return;
    }
    // Returns before StoreError is touched, so a read-only configuration leaves an earlier value
    // standing.
    if (Doc().CfgKunde.ViewOnly == 1) return;
    Doc().StoreError = 0;
    // Taken before StoreRecord(), which may have written some fields by the time it refuses. The
    // snapshot covers only the area of this frame's rows; whatever a derived store writes
    // elsewhere is not taken back.
    const fields::TAreaSnapshot before(Doc(), {rows_.Area});
    if (!StoreRecord()) {
        before.Restore();
        Doc().StoreError = 1;
    }
}

// The SIA option takes precedence over the special-function mode. With neither, no branch touches
// the code word and it stays hidden as BuildControls() left it. The line number depends on its own
// option alone.
void TFaultRecordFrame::UpdateLayout() {
    const TCfgKunde& k = Doc().CfgKunde;
    LabelStoeRNb->SetVisible(k.OptLiNr != 0);
    EditStoeRNb->SetVisible(k.OptLiNr != 0);
    EditSiaMldgArt->SetVisible(Sia());
    LabelCode->SetVisible(Sia());
    LabelStoeRNb->SetCaption(Texts().Text(Sia() ? "LabelRSiaNb" : "LabelRNSLNb"));
    if (Sia()) {
        LabelKwz3->SetVisible(false);
        EditKwz3->SetVisible(false);
    } else if (SoAktiv()) {
        LabelKwz3->SetVisible(k.OptLiNr != 0);
        EditKwz3->SetVisible(k.OptLiNr != 0);
    }
    ArrangeDestCombos();
}

void TFaultRecordFrame::ArrangeDestCombos() {
    // With the arranging option off, the slots keep whatever arrangement they had.
    if (!SlotsArranged()) return;
    const bool pairs = (Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
    for (int j = 0; j < 8; ++j) {
        // The test j < 6 also keeps the index inside the three entries of kPairColumns. With
        // pairs, slot 5 (j = 4) moves to 672 and slot 6 below it; both are labelled 3, for the
        // third pair.
        const int left = pairs && j < 6 ? kPairColumns[j / 2] : kColumns[j / 2];
        CBoxR2WegZ[j]->SetLeft(left);
        LabelSlot[j]->SetLeft(left - 10);
        LabelSlot[j]->SetCaption(std::to_string(pairs ? j / 2 + 1 : j + 1));
        const bool shown = !pairs || j < 6;
        CBoxR2WegZ[j]->SetVisible(shown);
        LabelSlot[j]->SetVisible(shown);
        // The hidden slots store no destination.
        if (!shown && CBoxR2WegZ[j]->Items().Count() > 0) CBoxR2WegZ[j]->SetItemIndex(0);
    }
    LabelPrim2->SetVisible(pairs);
    LabelSek2->SetVisible(pairs);
}

// ---- Handlers ---------------------------------------------------------------------------------------

void TFaultRecordFrame::ButtonSekMinClick() {
    // Only the caption changes; the record's word follows at the next store. The numbers in the
    // delay edits are not converted, so 30 seconds become 30 minutes.
    ButtonSekMin->SetCaption(ButtonSekMin->Caption() == textMinutes_ ? textSeconds_ : textMinutes_);
}

void TFaultRecordFrame::CodeWordChange() {
    // The value FF is never kept.
    const std::string t = EditKwz3->Text();
    // Compared as text: "FE" sorts before "FF" and stays, "FF" becomes "0". Setting "0" may raise
    // the change again, but that text meets neither condition, so it ends there.
    if (t == "ff" || (t.size() == 2 && t >= "FF")) EditKwz3->SetText("0");
}

void TFaultRecordFrame::SiaCodeExit() {
    // An empty or one-character code is replaced by the default when the edit is left; two or
    // three characters stay as typed.
    if (EditSiaMldgArt->Text().size() < 2) EditSiaMldgArt->SetText(DefaultRoutineCode());
}
