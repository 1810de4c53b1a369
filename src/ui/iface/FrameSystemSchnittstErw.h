#pragma once
// The extension bus frame of the interface page: fifteen module positions of one bus (X1 or
// X3X5), each with a module type, a switched-off box and an S/U ML box.
#include "ui/kit/KitFrame.h"

#include <array>

class TCheckBox;
class TComboBox;
class TLabel;
class TPanel;
class TWinControl;
class TFrame_System_Schnittst;

/// Row r edits module slot r + 1 of `CfgData.Modul`, bound by the catalogue's module rows.
/// Both bus frames share the fifteen slots; a slot belongs to the bus its `SchnittstNr` names
/// (5 X1, 3 or 0 X3X5), and a row holding a module on one bus is locked on the other.
///
/// A module change first checks what it moves: lines and ports of the changed range that are
/// in use are reset only after the user agreed, and a line before the range that refers to
/// the moved modules refuses the change. The row keeps its old module whenever the change is
/// refused.
class TFrame_System_Schnittst_Erw : public kit::TKitFrame {
public:
    static constexpr int kRows = 15;
    static constexpr int kTypes = 10;
    /// The bus numbers of `CfgData.Modul.SchnittstNr`.
    static constexpr int kBusX1 = 5;
    static constexpr int kBusX3X5 = 3;

    /// A frame on the page's content group at (left, top), `width` wide; hidden until its slot
    /// becomes an extension bus.
    TFrame_System_Schnittst_Erw(TFrame_System_Schnittst& page, TWinControl* parent, int bus, int left,
                                int top, int width);
    const char* ClassName() const override { return "TFrame_System_Schnittst_Erw"; }

    int Bus() const { return bus_; }
    /// 0 fills the rows from the slots (while shown), 1 stores them (nothing in a read-only
    /// view).
    void LoadStore(int dir);
    /// Rows 0..count-1 shown, the S/U ML column as `showSuML`.
    void ShowRows(int count, bool showSuML);
    /// Fills the type lists of rows 0..lastRow, keeping each row's item.
    void FillTypeLists(int lastRow);
    /// The module panel shown or hidden; `Shown` is what the page asks.
    void SetShown(bool shown);
    bool Shown() const;
    /// The type code of a list item (0 for none or an item outside the list).
    static int TypeOfItem(int item);
    /// The list item of a type code (item 0 for a type the list does not offer).
    static int ItemOfType(int type);
    /// The type the row's combo shows.
    int RowType(int row) const;
    /// Some shown row has a module.
    bool HasModuleSelected() const;
    int ModulesSelected() const;
    void UpdateAbgeBoxes(int row, bool single);
    /// The S/U ML boxes shown for JIV modules while the line functions option is on. A change
    /// (a type, the option) clears the flag of a box it hides; a fill keeps what was read.
    void UpdateSuMLBoxes(bool fill = false);
    /// Locks the row while the other bus has a module there (partnerItem above 0), unlocks it
    /// for 0; a negative item changes nothing.
    void EnableRow(int row, int partnerItem);
    /// Every row to no module, boxes cleared (the page's store for a bus that went).
    void ClearAllRows();
    /// Every row to no module without touching the record (before a reload).
    void ResetRowsForReload();
    /// Puts a row back to no module without asking (the page's module count check).
    void ResetRow(int row);
    /// Puts a row back to its last accepted module.
    void Restore(int row);
    /// The check and question before a module change of `row` moves the ranges behind it;
    /// false restores the row.
    bool ConfirmRangeShift(int row);

    TPanel* PanelErw = nullptr;
    TLabel* LabelErw = nullptr;
    TLabel* LabelErwAktiv = nullptr;
    TLabel* LabelSU_ML = nullptr;
    TLabel* Label[kRows] = {};
    TComboBox* CBoxType[kRows] = {};
    TCheckBox* ChBoxAbge[kRows] = {};
    TCheckBox* ChBoxSuML[kRows] = {};

private:
    bool Belongs(int slot) const;
    bool Ready() const;
    void TypeChange(int row);
    void SuMLClick(int row);

    TFrame_System_Schnittst& page_;
    int bus_;
    std::array<int, kRows> accepted_{};
    bool quiet_ = false;
};
