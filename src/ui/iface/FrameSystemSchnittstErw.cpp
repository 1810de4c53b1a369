/*
 * Builds and runs one of the two extension bus frames: fifteen rows, each with a module type, a
 * switched-off box and an S/U ML box. The rows are filled from and written to the module slots,
 * which both frames share, so a row belongs to this frame by the bus number in its slot record. A
 * newly chosen type passes the page's module count check and the question about lines and ports in
 * use. It then becomes the row's accepted item, locks the row on the other bus and makes the page
 * store itself. The accepted items are the state a refused change falls back to.
 */
#include "ui/iface/FrameSystemSchnittstErw.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ModuleSlots.h"
#include "core/ProgramContext.h"
#include "core/fields/Modul.h"
#include "rtl/Dialogs.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <algorithm>

namespace {

namespace MD = fields::Modul;
using E = TFrame_System_Schnittst_Erw;
using kit::Entry;
using kit::Into;
using kit::kCaption;

// The first row starts below the 13 high headings, and the pitch equals the combo's height, so the
// rows stand without a gap. Row 14 has its top at 18 + 14 * 20 = 298.
constexpr int kRowTop = 18;
constexpr int kRowPitch = 20;
// Number, combo, the two boxes: a little wider than the slot column above.
constexpr int kRowWidth = 136;

// The offered module types in item order.
constexpr long long kTypeCode[E::kTypes] = {0, 4, 8, 15, 16, 5, 14, 13, 2, 6};

// The S/U ML heading starts hidden, because it shows just while a row has an S/U ML box to show.
constexpr kit::TCtl<E> kHead[] = {
    {Into<&E::LabelErw>, "LabelErw", {0, 0, 100, 13}, 0, -1, kCaption},
    {Into<&E::LabelErwAktiv>, "LabelErwAktiv", {100, 0, 22, 13}, 0, -1, kCaption},
    {Into<&E::LabelSU_ML>, "LabelSU_ML", {120, 0, 16, 13}, 0, -1, kCaption | kit::kHidden},
};

// Row r edits slot r + 1; the type combo is bound when its list is filled. The slot numbers
// stand right-aligned with a gap, so that "10" to "15" keep clear of their combos.
constexpr kit::TCtl<E> kRow[] = {
    {Into<&E::Label>, "Label%", {0, kRowTop + 3, 16, 13}},
    {Into<&E::CBoxType>, "CBoxType%", {20, kRowTop, 80, 20}, 0, -1, kit::kDropDownList},
    {Into<&E::ChBoxAbge>,
     "ChBoxAbge%",
     {102, kRowTop + 2, 16, 17},
     Entry(MD::Abgeschaltet).At(1),
     -1,
     kit::kDisabled},
    {Into<&E::ChBoxSuML>,
     "ChBoxSuML%",
     {120, kRowTop + 2, 16, 17},
     Entry(MD::SuML).At(1),
     -1,
     kit::kHidden | kit::kDisabled},
};

} // namespace

// The frame has the height of all fifteen rows, 18 + 14 * 20 + 30 = 328, and is at least 136 wide,
// so that the rightmost box fits. Frame and panel both start hidden; the page shows them through
// SetShown.
TFrame_System_Schnittst_Erw::TFrame_System_Schnittst_Erw(TFrame_System_Schnittst& page, TWinControl* parent,
                                                         int bus, int left, int top, int width)
    : TKitFrame(page, "FrameSystemSchnittSt"), page_(page), bus_(bus) {
    SetName(bus == kBusX1 ? "FrameErwX1" : "FrameErwX3X5");
    SetParent(parent);
    width = std::max(width, kRowWidth);
    SetBounds(left, top, width, kRowTop + (kRows - 1) * kRowPitch + 30);
    SetVisible(false);
    PanelErw = new TPanel(this);
    PanelErw->SetName("PanelErw");
    PanelErw->SetParent(this);
    PanelErw->SetBounds(0, 0, width, Height());
    PanelErw->SetBevelOuter(TBevelCut::bvNone);
    PanelErw->SetCaption("");
    PanelErw->SetVisible(false);
    kit::Build(*this, PanelErw, kHead, &Texts());
    kit::BuildRows(*this, PanelErw, kRow, kRows, 0, kRowPitch);
    Texts().Apply(*this);
    for (int r = 0; r < kRows; ++r) {
        const int slot = r + 1;
        // Loading goes by the slot record alone, but storing must also accept a row whose module
        // was just chosen: its record still names the old bus, or none, until LoadStore writes the
        // bus number after the bindings have run. A row set to none still writes while the slot is
        // this bus's, which is how a module is removed.
        const auto owns = [this, r, slot] {
            // The slot is this bus's once the row's module is stored.
            return (CBoxType[r]->Enabled() && CBoxType[r]->ItemIndex() > 0) || Belongs(slot);
        };
        Label[r]->SetCaption(std::to_string(slot));
        Label[r]->Alignment = TAlignment::taRightJustify;
        CBoxType[r]->TabOrder = r;
        kit::Bind(Kit(), *CBoxType[r], Entry(MD::Typ).At(slot))
            .When([this, r, slot] { return CBoxType[r]->Enabled() && Belongs(slot); },
                  [this, r, slot] {
                      return CBoxType[r]->Enabled() && (CBoxType[r]->ItemIndex() > 0 || Belongs(slot));
                  })
            .OnChange([this, r] { TypeChange(r); });
        Binding(ChBoxAbge[r]).When([this, slot] { return Belongs(slot); }, owns);
        Binding(ChBoxSuML[r]).When([this, slot] { return Belongs(slot); }, owns).OnChange([this, r] {
            SuMLClick(r);
        });
    }
}

// While the document does not report its frames as ready, type changes, ClearAllRows and the range
// check return without effect.
bool TFrame_System_Schnittst_Erw::Ready() const {
    return Doc().FramesReady != 0;
}

// Show the frame before loading it: LoadStore(0) returns at once while the panel is hidden.
void TFrame_System_Schnittst_Erw::SetShown(bool shown) {
    PanelErw->SetVisible(shown);
    SetVisible(shown);
}

bool TFrame_System_Schnittst_Erw::Shown() const {
    return PanelErw->Visible();
}

// Item 1 gives type 4 and item 8 gives type 2. Item 0, -1 (nothing selected) and 10 give 0, so
// callers need no range check of their own.
int TFrame_System_Schnittst_Erw::TypeOfItem(int item) {
    return item > 0 && item < kTypes ? static_cast<int>(kTypeCode[item]) : 0;
}

// Type 13 gives item 7. A type outside the table, such as 7, gives 0 and can't be told from an
// empty row by the result.
int TFrame_System_Schnittst_Erw::ItemOfType(int type) {
    const auto* at = std::find(std::begin(kTypeCode), std::end(kTypeCode), type);
    return at != std::end(kTypeCode) ? static_cast<int>(at - std::begin(kTypeCode)) : 0;
}

int TFrame_System_Schnittst_Erw::RowType(int row) const {
    return TypeOfItem(CBoxType[row]->ItemIndex());
}

// Reads the stored record, not the combo, so a module just chosen counts for this bus after the
// store and not before.
bool TFrame_System_Schnittst_Erw::Belongs(int slot) const {
    return modules::OnBus(Doc().CfgData.Modul[slot], bus_);
}

// The count is held to 1 to 15, so that the last row's index is valid even for 0. For 4 rows the
// last combo stands at 18 + 3 * 20 = 78 and the panel becomes 108 high. The S/U ML boxes are
// switched for whole rows here; UpdateSuMLBoxes narrows them to the rows whose type has one.
void TFrame_System_Schnittst_Erw::ShowRows(int count, bool showSuML) {
    count = std::clamp(count, 1, kRows);
    for (int r = 0; r < kRows; ++r) {
        const bool shown = r < count;
        Label[r]->SetVisible(shown);
        CBoxType[r]->SetVisible(shown);
        ChBoxAbge[r]->SetVisible(shown);
        ChBoxSuML[r]->SetVisible(shown && showSuML);
    }
    LabelSU_ML->SetVisible(showSuML);
    PanelErw->SetHeight(CBoxType[count - 1]->Top() + 30);
}

// The item is read before the list is filled again and set back afterwards; one outside the ten
// types becomes 0. Items 1 and 2, types 4 and 8, are renamed after the fill, since the fill would
// put the general names back.
void TFrame_System_Schnittst_Erw::FillTypeLists(int lastRow) {
    // Devices of kinds 2 and 7 name the first two types after their own board.
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    const bool q4 = kind == 2 || kind == 7;
    for (int r = 0; r <= std::min(lastRow, kRows - 1); ++r) {
        TComboBox* c = CBoxType[r];
        const int item = c->ItemIndex();
        kit::Offer(Binding(c), kTypeCode);
        if (q4) {
            c->Items().SetString(1, Texts().Text("ZusatzBg", "TYP_JIQ4"));
            c->Items().SetString(2, Texts().Text("ZusatzBg", "TYP_JIQ4EM"));
        }
        c->SetItemIndex(item >= 0 && item < kTypes ? item : 0);
    }
}

bool TFrame_System_Schnittst_Erw::HasModuleSelected() const {
    return ModulesSelected() > 0;
}

// Rows hidden by ShowRows keep their item but are not counted.
int TFrame_System_Schnittst_Erw::ModulesSelected() const {
    return static_cast<int>(std::count_if(std::begin(CBoxType), std::end(CBoxType), [](const TComboBox* c) {
        return c->Visible() && c->ItemIndex() > 0;
    }));
}

// With `single` just `row` is handled, otherwise `row` is ignored and all rows are. An empty row
// loses its tick as well as its box's enabling, so no switched-off mark stays behind for the next
// module.
void TFrame_System_Schnittst_Erw::UpdateAbgeBoxes(int row, bool single) {
    for (int r = single ? row : 0; r < (single ? row + 1 : kRows); ++r) {
        const bool module = CBoxType[r]->ItemIndex() > 0;
        if (!module) ChBoxAbge[r]->SetChecked(false);
        ChBoxAbge[r]->SetEnabled(module);
    }
}

void TFrame_System_Schnittst_Erw::UpdateSuMLBoxes(bool fill) {
    const bool option = Doc().CfgKunde.OptLiFkt != 0;
    bool any = false;
    for (int r = 0; r < kRows; ++r) {
        TCheckBox* box = ChBoxSuML[r];
        // A box needs both the option and type 2. It follows its combo's visibility, so a row that
        // ShowRows hid does not keep the heading visible.
        if (option && RowType(r) == 2) {
            box->SetVisible(CBoxType[r]->Visible());
            box->SetEnabled(true);
            any = any || box->Visible();
            continue;
        }
        box->SetVisible(false);
        box->SetEnabled(false);
        box->SetChecked(false);
        // Only this bus's slots: the other bus's S/U ML flag is its own.
        if (!fill && Belongs(r + 1)) Doc().CfgData.Modul[r + 1].SuML = 0;
    }
    LabelSU_ML->SetVisible(any);
}

// The lock also protects the shared slot: a disabled combo is skipped when storing, so this frame
// does not write its type over the other bus's module.
void TFrame_System_Schnittst_Erw::EnableRow(int row, int partnerItem) {
    if (row < 0 || row >= kRows || partnerItem < 0) return;
    CBoxType[row]->SetEnabled(partnerItem == 0);
}

// The accepted item is cleared too, so choosing the old module again counts as a change. The row
// is unlocked without asking the other bus, and the S/U ML box is left to the caller.
void TFrame_System_Schnittst_Erw::ResetRow(int row) {
    CBoxType[row]->SetItemIndex(0);
    CBoxType[row]->SetEnabled(true);
    accepted_[static_cast<std::size_t>(row)] = 0;
    UpdateAbgeBoxes(row, true);
}

// Passing item 0 to the page for each row releases the matching row on the other bus.
void TFrame_System_Schnittst_Erw::ClearAllRows() {
    if (!Ready()) return;
    for (int r = 0; r < kRows; ++r) {
        CBoxType[r]->SetItemIndex(0);
        accepted_[static_cast<std::size_t>(r)] = 0;
        page_.SyncPartnerRow(r, 0, bus_);
        ChBoxAbge[r]->SetChecked(false);
        ChBoxSuML[r]->SetChecked(false);
        UpdateAbgeBoxes(r, true);
    }
}

// While `quiet_` is set, SuMLClick returns at once, so unticking the boxes here can't undo the S/U
// ML setup in the record.
void TFrame_System_Schnittst_Erw::ResetRowsForReload() {
    quiet_ = true;
    for (int r = 0; r < kRows; ++r) {
        ResetRow(r);
        ChBoxSuML[r]->SetChecked(false);
    }
    quiet_ = false;
}

// After a load the items read become the accepted ones, so a later refusal returns to what the
// record held. The boxes are updated last because they depend on the items. Storing does not ask
// whether the frame is shown, so the rows of a bus that went must be cleared first.
void TFrame_System_Schnittst_Erw::LoadStore(int dir) {
    if (dir == 0) {
        if (!Shown()) return;
        Bindings().Load();
        for (int r = 0; r < kRows; ++r) {
            // A type the list does not offer shows as none.
            if (CBoxType[r]->ItemIndex() < 0) CBoxType[r]->SetItemIndex(0);
            accepted_[static_cast<std::size_t>(r)] = CBoxType[r]->ItemIndex();
        }
        UpdateAbgeBoxes(0, false);
        UpdateSuMLBoxes(true);
        return;
    }
    if (dir != 1 || Doc().CfgKunde.ViewOnly == 1) return;
    Doc().StoreError = 0;
    Bindings().Store();
    // The type by item, not by text: two types of the same text stay apart.
    for (int r = 0; r < kRows; ++r)
        if (CBoxType[r]->Enabled() && CBoxType[r]->ItemIndex() > 0) {
            // The slot passes to this bus after the bindings have stored, as their conditions
            // still ask for the slot's former owner.
            TCfgModul& m = Doc().CfgData.Modul[r + 1];
            m.SchnittstNr = static_cast<std::uint32_t>(bus_);
            m.Anbindung = 0;
        }
}

void TFrame_System_Schnittst_Erw::Restore(int row) {
    CBoxType[row]->SetItemIndex(accepted_[static_cast<std::size_t>(row)]);
    UpdateAbgeBoxes(row, true);
}

void TFrame_System_Schnittst_Erw::TypeChange(int row) {
    const int item = CBoxType[row]->ItemIndex();
    if (item == accepted_[static_cast<std::size_t>(row)] || !Ready()) return;
    // Neither refusal needs a Restore here: the count check has already cut modules back, and
    // ConfirmRangeShift has restored the row itself.
    if (page_.CheckModulCount(this, row) || !ConfirmRangeShift(row)) return;
    accepted_[static_cast<std::size_t>(row)] = item;
    UpdateAbgeBoxes(row, true);
    page_.SyncPartnerRow(row, item, bus_);
    const int type = RowType(row);
    if (Doc().CfgKunde.OptLiFkt == 0 && (type == 2 || type == 8 || type == 16))
        rtl::ShowMessage(Ctx().Text("FrameSystem", "MsgBgWithMoreFkt"));
    UpdateSuMLBoxes();
    // The page is stored here, so the loop below finds the new types in the records. It goes over
    // all fifteen slots, those of the other bus included.
    page_.ModulesChanged();
    for (int s = 1; s < 16; ++s) {
        const std::uint32_t t = Doc().CfgData.Modul[s].Typ;
        if (t == 5 || t == 14) {
            Gf().SetLinieDefaultsTyp5(s);
            Gf().SetModulPortDefaults(s);
        }
    }
}

bool TFrame_System_Schnittst_Erw::ConfirmRangeShift(int row) {
    if (!Ready()) return false;
    const TCfgDocument& doc = Doc();
    const TCfgData& d = doc.CfgData;
    const int n = row + 1;
    // The range of the row's module, or of the first later slot with lines for an empty row.
    int at = n;
    if (accepted_[static_cast<std::size_t>(row)] == 0)
        while (at < 16 && doc.ModulRange[at].FirstLine == 0)
            ++at;
    const int firstLine = at < 16 ? static_cast<int>(doc.ModulRange[at].FirstLine) : 0;
    const int firstPort = at < 16 ? static_cast<int>(doc.ModulRange[at].FirstPort) : 0;
    // Whether anything of the range is in use decides, not the last index: line 0 in use
    // has the last index 0 as well.
    if (!modules::LinesUsedFrom(d, Gf(), firstLine) && !modules::PortsUsedFrom(d, firstPort)) return true;
    // With no lines from this slot on, a module added to an empty row moves nothing, even if lines
    // are in use elsewhere.
    if (accepted_[static_cast<std::size_t>(row)] == 0 && firstLine == 0) return true;
    const int last = std::max(modules::LastUsedLineFrom(d, Gf(), firstLine), 0);
    const int lastPort = modules::LastUsedPortFrom(d, firstPort);
    const auto refuse = [this, row] {
        Restore(row);
        return false;
    };
    // This refuses without a question, because the reset covers lines from the range on and would
    // leave the earlier line's reference in place.
    if (modules::LineBeforeSwitchesMovedPort(d, firstLine, n)) {
        rtl::ShowMessage(Ctx().Text("FrameSystem", "MsgBgDelNotPosibel"));
        return refuse();
    }
    const std::string question =
        Ctx().Text("FormErwCfg", "MsgResetLinienPorts") + " Linien: " + std::to_string(firstLine) + " --> " +
        std::to_string(last == 0 ? firstLine + 1 : last) + " / Ports: " + std::to_string(firstPort) +
        " --> " + std::to_string(lastPort == 0 ? firstPort + 1 : lastPort);
    // Any answer but Yes restores the row. The reset takes the starts one lower than the ranges
    // give them: a first line of 33 resets from 32.
    if (rtl::MsgBox(question, "", rtl::MB_YESNO) != rtl::IDYES) return refuse();
    // A range that starts nowhere resets nothing (rather than everything from the start).
    Gf().ResetLinienFrom(firstLine > 0 ? firstLine - 1 : modules::kLines,
                         firstPort > 0 ? firstPort - 1 : modules::kPorts);
    return true;
}

// Unticking undoes the setup at once. Ticking sets it up just when the record's flag is still 0,
// so a box ticked to match a flag already set does not run the setup again.
void TFrame_System_Schnittst_Erw::SuMLClick(int row) {
    if (quiet_) return;
    const int s = row + 1;
    if (!ChBoxSuML[row]->Checked())
        modules::UndoSuML(Doc(), s);
    else if (Doc().CfgData.Modul[s].SuML == 0)
        modules::SetUpSuML(Doc(), s);
}
