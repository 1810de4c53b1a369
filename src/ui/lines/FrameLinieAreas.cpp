// The line functions that act on areas: one arming or blocking line per area (with the area
// choice when areas are offered), the exit checks of the function and area combos, and the
// switchable and release boxes that follow the functions.
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieAreas.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/kit/PageHost.h"
#include "ui/lines/FormBereichAuswahl.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"

#include <memory>

namespace {

bool ModuleFunctionKind(int nodeKind) {
    return nodeKind == 30 || nodeKind == 31;
}

// On these node kinds CheckBlockScharfArea returns empty text before it looks at the row, which
// its callers read as accepted.
bool NoAreaRuleKind(int nodeKind) {
    return nodeKind == 30 || nodeKind == 31 || nodeKind == 39 || nodeKind == 45;
}

} // namespace

// Reads the function from the combo and not from the record, so a choice that is not stored yet
// counts. No selection, or an item past the end of the code list, gives 0.
std::uint32_t TFrame_Linie::RowFunctionCode(int r) const {
    // On the function-module kinds the third combo carries the line function of every row.
    const TComboBox* c = CBoxLiFkt[ModuleFunctionKind(nodeKind_) ? 2 : r];
    const int item = c->ItemIndex();
    if (item < 0 || item >= static_cast<int>(liFktCodes_.size())) return 0;
    return liFktCodes_[static_cast<std::size_t>(item)];
}

// Describes the rows as the controls show them, so that the area rules can judge choices before
// they are stored. Line index 255 is the last one: with firstLine_ at 254 at most rows 0 and 1 are
// returned.
std::vector<lineareas::TShownRow> TFrame_Linie::ShownRows() const {
    std::vector<lineareas::TShownRow> rows;
    for (int r = 0; r < RowLimit() && firstLine_ + r < 256; ++r)
        rows.push_back({firstLine_ + r, RowFunctionCode(r), CBoxBereich[r]->ItemIndex()});
    return rows;
}

// Checks one row after its function combo (mode 0) or its area combo (mode 1) was left. Empty text
// means accepted, otherwise the result is the conflict message. With report false nothing is shown
// and the choice stays in the combo; with report true the user is told, and a choice still in
// conflict is taken back.
std::string TFrame_Linie::CheckBlockScharfArea(int row, int mode, bool report) {
    if (NoAreaRuleKind(nodeKind_) || areaGuard_ || row < 0 || row >= RowLimit()) return {};
    // The dialogs and the focus change below can make a combo lose the focus and fire its exit
    // handler while this check is still running. The flag lets such a nested call return at once,
    // and the guard object clears it on every way out.
    areaGuard_ = true;
    struct TGuard {
        bool& flag;
        ~TGuard() { flag = false; }
    } guard{areaGuard_};
    TCfgData& d = Doc().CfgData;
    const int line = firstLine_ + row;
    if (line > 255) return {};
    const std::uint32_t code = RowFunctionCode(row);
    const int area = CBoxBereich[row]->ItemIndex();
    // The comparison is with the record: a choice that equals the stored value is accepted without
    // looking for conflicts.
    if (mode == 0 && code == d.Linie[line].LiFkt) return {};
    if (mode == 1 && area == static_cast<int>(d.Linie[line].Bereich)) return {};
    // Only the function codes 2, 4 and 9 are held to the area rule, except on node kind 34, where
    // a row with any code is checked.
    if (code != 2 && code != 4 && code != 9 && nodeKind_ != 34) return {};
    const std::vector<lineareas::TShownRow> rows = ShownRows();
    const lineareas::TConflicts conflicts = lineareas::AreaConflicts(d, rows, row);
    if (conflicts.Count == 0) {
        UpdateBereichControls();
        return {};
    }
    const std::string message = Text("MsgNurEineBlSuJeBereich");
    if (!report) {
        UpdateBereichControls();
        return message;
    }
    // Kept for the comparison after the dialog, which gets the same document: a changed area in
    // the record is the sign that the conflict was solved there.
    const std::uint32_t storedArea = d.Linie[line].Bereich;
    if (Doc().CfgKunde.OptBereich != 0) {
        const int other = conflicts.LastLine + 1;
        const std::string name =
            d.SchnittstAllg.Uebertragung != 0 ? std::to_string(other) : Gf().LinieAddressText(other);
        const std::string text = message + "  " + LabelLinien->Caption() + ":" + name;
        if (PageControlLinie->CanFocus()) PageControlLinie->SetFocus();
        TPageArgs args;
        args.Doc = &Doc();
        args.Ctx = &Ctx();
        auto box = std::make_unique<TFormBereichAuswahl>(Host() != nullptr ? Host()->DialogOwner() : nullptr,
                                                         args, line, text, rows);
        box->ShowModal();
    } else {
        rtl::ShowMessage(message);
    }
    if (d.Linie[line].Bereich != storedArea) {
        // The line was moved into a free area: the row follows it.
        CBoxBereich[row]->SetItemIndex(static_cast<int>(d.Linie[line].Bereich));
        prevAreaPos_ = CBoxBereich[row]->ItemIndex();
        Modified();
        AreasChanged();
        UpdateBereichControls();
        return {};
    }
    // Still in conflict: a function goes back to the one in the record, an area to prevAreaPos_,
    // the position noted on entering the combo or at its last accepted exit. The sub-page row is
    // chosen by the function code, so it is loaded again with the old one.
    if (mode == 0) {
        CBoxLiFkt[row]->SetItemIndex(FunctionCodeToItem(d.Linie[line].LiFkt));
        prevFktPos_ = CBoxLiFkt[row]->ItemIndex();
        if (subPages_) subPages_->LoadRow(TLinieSubPages::SecFkt, row, line, SecFktCode(row));
        RefreshSecFktTab();
    } else {
        CBoxBereich[row]->SetItemIndex(prevAreaPos_);
        AreasChanged();
    }
    UpdateBereichControls();
    return message;
}

void TFrame_Linie::LiFktEnter(int row) {
    prevFktPos_ = CBoxLiFkt[row]->ItemIndex();
}

void TFrame_Linie::LiFktExit(int row) {
    CheckBlockScharfArea(row, 0, true);
}

void TFrame_Linie::BereichEnter(int row) {
    prevAreaPos_ = CBoxBereich[row]->ItemIndex();
}

void TFrame_Linie::BereichExit(int row) {
    if (singleLine_ != 0) return;
    // An accepted area becomes the position a later refusal falls back to, even if the combo is
    // not entered anew.
    if (CheckBlockScharfArea(row, 1, true).empty()) prevAreaPos_ = CBoxBereich[row]->ItemIndex();
}

// Returns false if the focused combo holds a refused choice; StoreRows then gives up before it
// touches the record.
bool TFrame_Linie::CheckPendingExits() {
    // A store from a menu or button comes while a function or area combo still has the focus:
    // its exit check runs first, as leaving it would.
    const TCustomForm* form = ParentForm();
    const TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    if (focused == nullptr) return true;
    for (int r = 0; r < RowLimit(); ++r) {
        if (focused == CBoxLiFkt[r]) return CheckBlockScharfArea(r, 0, true).empty();
        if (focused == CBoxBereich[r] && singleLine_ == 0) return CheckBlockScharfArea(r, 1, true).empty();
    }
    return true;
}

void TFrame_Linie::UpdateBereichControls() {
    TCfgData& d = Doc().CfgData;
    const TCfgKunde& k = Doc().CfgKunde;
    if (k.ViewOnly == 1) return;
    // Everything is enabled first, because the steps below only take away: a box disabled by an
    // earlier call would otherwise stay so, and FitRowBoxes would start from that old state.
    for (int r = 0; r < kRows; ++r) {
        ChBoxScharf[r]->SetEnabled(true);
        ChBoxAbs[r]->SetEnabled(true);
    }
    const std::vector<lineareas::TShownRow> rows = ShownRows();
    const bool inUse = lineareas::AreasInUse(d, rows);
    if (!inUse) {
        for (TCheckBox* b : ChBoxAbs) {
            b->SetChecked(false);
            b->SetEnabled(false);
        }
        // A switchable flag means nothing without areas, in any module; only what the user
        // does changes the record (opening the page does not).
        if (!Filling()) lineareas::ClearSwitchable(d);
    }
    if (k.OptBereich != 0)
        for (TComboBox* c : CBoxBereich)
            c->SetEnabled(true);
    if (!lineareas::FunctionFitsBoxes(nodeKind_)) return;
    for (int r = 0; r < RowLimit() && firstLine_ + r < 256; ++r) {
        // FitRowBoxes works on a plain copy of the row's box states and gets both the function
        // shown and the stored one. Its result is written back to the controls whole.
        lineareas::TRowBoxes b{ChBoxAbs[r]->Enabled(),    ChBoxAbs[r]->Checked(),
                               ChBoxScharf[r]->Enabled(), ChBoxScharf[r]->Checked(),
                               CBoxBereich[r]->Enabled(), CBoxBereich[r]->ItemIndex()};
        lineareas::FitRowBoxes(b, RowFunctionCode(r), d.Linie[firstLine_ + r].LiFkt, inUse);
        ChBoxAbs[r]->SetChecked(b.AbsChecked);
        ChBoxAbs[r]->SetEnabled(b.AbsEnabled);
        ChBoxScharf[r]->SetChecked(b.ScharfChecked);
        ChBoxScharf[r]->SetEnabled(b.ScharfEnabled);
        CBoxBereich[r]->SetItemIndex(b.AreaItem);
        CBoxBereich[r]->SetEnabled(b.AreaEnabled);
    }
}

// One visible row with a function that needs the page is enough to show it for the whole group.
void TFrame_Linie::RefreshSecFktTab() {
    secFktShown_ = false;
    for (int r = 0; r < RowLimit(); ++r)
        if (CBoxLiFkt[r]->Visible() && NeedsSecFktItem(r)) secFktShown_ = true;
    ShowSecFktPage(secFktShown_);
}
