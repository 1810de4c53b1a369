// The conversion center's grid: posting an edit under the duplicate rule, sorting on a title
// click, the edit rules per column, the keys, the way and update-file pop-ups, the search
// field, the locate routine and the navigator.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/GridKeyFilter.h"
#include "convcenter/WriteBehind.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "vcl/Button.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <algorithm>

using namespace convcenter;

// The grid row is a position in the sorted and possibly narrowed view, while the table's edits
// take record numbers. This turns one into the other and gives -1 when the grid stands on no row,
// as with an empty view, so callers test for a negative result before they touch the table.
int TFormConversion_Center::CurrentRecord() const {
    const int row = DBGrid1->Row();
    return row < 0 || row >= table_.ViewCount() ? -1 : table_.ViewRecord(row);
}

// The reverse of CurrentRecord: a record number becomes a grid row. A record that is not in the
// view leaves the cursor where it was and gives false.
bool TFormConversion_Center::GotoRecord(int record) {
    const int position = table_.ViewPosition(record);
    if (position < 0) return false;
    DBGrid1->SetRow(position);
    return true;
}

void TFormConversion_Center::RefreshGrid() {
    DBGrid1->DataChanged();
    LayoutGrid(0);
}

// Writes the whole table and reports a failure to the operator itself. It does not undo the change
// in memory: each caller keeps what it needs to restore the table when this returns false.
bool TFormConversion_Center::SaveTable() {
    // An edit during a read-mode run: the older tables queued behind the run go first.
    if (writer_) writer_->Drain();
    if (store_->Save(table_)) return true;
    Tell(Text("MsgTableWrite") + " " + rtl::ToFsPath(store_->TablePath()));
    return false;
}

// The way a changed cell reaches the file: the new value is tried on a copy of the row, checked
// for duplicates, then set in the table and saved. False means that nothing was changed, because
// the table is not writable, the record is out of range, the row would be a duplicate or the save
// failed.
bool TFormConversion_Center::PostField(int record, int field, const std::string& cp1252) {
    if (!store_->Writable() || record < 0 || record >= table_.RecordCount()) return false;
    TDeviceRow candidate = table_.Row(record);
    candidate[static_cast<std::size_t>(field)] = FitField(field, cp1252);
    // The comparison comes after FitField, so a value that equals the stored one once fitted
    // counts as done, without a write or a duplicate check.
    if (candidate == table_.Row(record)) return true;
    // Way and number are compared as two fields; a duplicate is refused, never stored.
    if (host_.Doc().FramesReady != 0 && !table_.Filtered() && !ReadMode() &&
        table_.CountDuplicates(record, candidate) > 0) {
        Tell(MsgTxt[5]);
        return false;
    }
    // Copied before SetField overwrites the cell, so that a failed save can put the old value
    // back.
    const TDeviceRow stored = table_.Row(record);
    table_.SetField(record, field, candidate[static_cast<std::size_t>(field)]);
    if (!SaveTable()) {
        table_.SetField(record, field, stored[static_cast<std::size_t>(field)]);
        RefreshGrid();
        return false;
    }
    // The row keeps the cursor when the edit moved it in the active order.
    RefreshGrid();
    GotoRecord(record);
    return true;
}

// Pins the row to its present position before posting, so that a change to the sorted column does
// not move it away while the operator fills in further cells. Only one row is held at a time: a
// second edit of the held row keeps the hold, an edit of another row releases it first. A narrowed
// table is edited without a hold.
bool TFormConversion_Center::EditField(int record, int field, const std::string& cp1252) {
    if (record >= 0 && record < table_.RecordCount() && !table_.Filtered() && table_.HeldRecord() != record) {
        ReleaseEditedRow();
        // Looked up only after the release, which can reorder the view and so change this row's
        // position.
        const int position = table_.ViewPosition(record);
        if (position >= 0) table_.HoldPlace(record, position);
    }
    return PostField(record, field, cp1252);
}

// Lets the held row go to its sorted place and keeps the cursor on the same record. The record is
// read before the release because the same grid row may show another device afterwards. True only
// if a row was held.
bool TFormConversion_Center::ReleaseEditedRow() {
    if (table_.HeldRecord() < 0) return false;
    const int record = CurrentRecord();
    table_.ReleasePlace();
    RefreshGrid();
    if (record >= 0) GotoRecord(record);
    return true;
}

int TFormConversion_Center::FindDuplicateNumber() const {
    const int record = CurrentRecord();
    return record < 0 ? 0 : table_.CountDuplicates(record, table_.Row(record));
}

// Puts the cursor on the row that matches up to three field and value pairs. Names that
// FieldOfName does not know are dropped, so a caller can leave a pair unused.
void TFormConversion_Center::LocateRecord(const std::string& field1, const std::string& field2,
                                          const std::string& field3, const std::string& value1,
                                          const std::string& value2, const std::string& value3) {
    TCfgDocument& doc = host_.Doc();
    // With FramesReady at 0 the row change below loads no configuration; it goes back to 1 once
    // the cursor stands.
    doc.FramesReady = 0;
    std::vector<TFieldValue> prefixes;
    for (const auto& [name, value] :
         {std::pair{&field1, &value1}, std::pair{&field2, &value2}, std::pair{&field3, &value3}}) {
        const int field = FieldOfName(*name);
        if (field >= 0) prefixes.emplace_back(field, *value);
    }
    const int position = table_.Locate(prefixes);
    if (position >= 0) DBGrid1->SetRow(position);
    doc.FramesReady = 1;
    host_.ShowPageTree();
}

void TFormConversion_Center::DBGrid1TitleClick(TColumn* Column) {
    EditSurch->SetEnabled(false);
    Image1->SetEnabled(false);
    const int record = CurrentRecord();
    table_.SetActiveIndex(Column->Index);
    RefreshGrid();
    if (record >= 0) GotoRecord(record);
    // The search field works on the site order, so it is open only while that column sorts the
    // grid.
    if (Column->Index == fStandort) {
        EditSurch->SetEnabled(true);
        Image1->SetEnabled(true);
    }
}

void TFormConversion_Center::DBGrid1CellClick(TColumn* Column) {
    SetColumnEditMode(Column, 99);
}

// Sets the grid's editing rules for one column and remembers it in CurColumn, which the key filter
// and the way menu read later. Index 99 means that the column object decides; another index is
// taken as it is. It has to run again whenever the cursor changes column or row type, since the
// rules also depend on the row's device type.
void TFormConversion_Center::SetColumnEditMode(TColumn* column, int index) {
    TDBGridOptions options = dgEditing | dgTitles | dgIndicator | dgColLines | dgRowLines | dgTabs |
                             dgConfirmDelete | dgCancelOnExit;
    if (ReadMode()) options |= dgRowSelect | dgMultiSelect;
    DBGrid1->SetOptions(options);
    DBGrid1->PopupMenu = nullptr;
    CurColumn = index == 99 && column != nullptr ? column->Index : index;
    if (CurColumn < 0 || CurColumn >= kFieldCount) return;
    const int record = CurrentRecord();
    const std::string jqTyp = record < 0 ? std::string() : table_.Row(record)[fJQTyp];
    const std::string* typText = host_.Ctx().TypText;
    // A device with one transmission path has no second number and no second way.
    const bool onePath =
        !jqTyp.empty() && (jqTyp == rtl::Utf8ToCp1252(typText[10]) ||
                           jqTyp == rtl::Utf8ToCp1252(typText[0]) || jqTyp == rtl::Utf8ToCp1252(typText[6]));
    // Columns start as read-only. The way and update-file columns stay so, because their values
    // come from the pop-up menus through EditField and not from typing.
    bool readOnly = true;
    TPopupMenu* popup = nullptr;
    switch (CurColumn) {
    case fStandort:
    case fRufnummer:
    case fGSMQuall:
        readOnly = false;
        break;
    case fWeg:
        popup = PopupMenuWeg;
        break;
    case fRufnummer2:
        readOnly = onePath;
        break;
    case fWeg2:
        if (!onePath) popup = PopupMenuWeg;
        break;
    case fUpdate:
        popup = PopupMenuUpdate;
        break;
    case fSerienNr:
    case fSimNr1:
    case fSimNr2:
    case fDate:
        // Not read-only, but without cell editing: nothing is typed there.
        readOnly = false;
        options &= ~static_cast<unsigned>(dgEditing);
        DBGrid1->SetOptions(options);
        break;
    default:
        break;
    }
    // While the table is narrowed to a connected device's row nothing is edited.
    DBGrid1->SetReadOnly(readOnly || table_.Filtered() || !store_->Writable());
    if (popup != nullptr) {
        popup->AutoPopup = true;
        DBGrid1->PopupMenu = popup;
    }
}

void TFormConversion_Center::DBGrid1KeyDown(TObject*, WORD& Key, TShiftState) {
    const int col = DBGrid1->Col();
    auto next = [this](int from, int step) {
        // Skips hidden columns and stays put at either edge: from column 2 with column 3 hidden, a
        // step of 1 gives 4.
        for (int c = from + step; c >= 0 && c < DBGrid1->ColumnCount(); c += step)
            if (DBGrid1->Columns(c)->Visible) return c;
        return from;
    };
    // Tab is passed on as a right arrow. The rules of the target column are set here, before the
    // grid handles the key and moves.
    if (Key == VK_TAB) {
        Key = VK_RIGHT;
        SetColumnEditMode(DBGrid1->Columns(next(col, 1)), next(col, 1));
    } else if (!DBGrid1->EditorMode() && (Key == VK_RIGHT || Key == VK_LEFT)) {
        const int to = next(col, Key == VK_RIGHT ? 1 : -1);
        SetColumnEditMode(DBGrid1->Columns(to), to);
    }
    if (Key == VK_DOWN && table_.Filtered()) Key = 0;
}

void TFormConversion_Center::DBGrid1KeyPress(TObject*, char& Key) {
    const int record = CurrentRecord();
    if (record < 0) return;
    FilterGridKey(CurColumn, table_.Row(record), Key);
}

void TFormConversion_Center::DBGrid1ColExit(TObject*) {
    DBGrid1->PopupMenu = nullptr;
}

// Shows only the ways that the current row's device type can use. A row without a type gets the
// first four; a type text that matches none of the 13 leaves the menu as it was.
void TFormConversion_Center::SetWegMenuItems() {
    const int record = CurrentRecord();
    const std::string jqTyp = record < 0 ? std::string() : table_.Row(record)[fJQTyp];
    if (jqTyp.empty()) {
        for (int i = 0; i < 4; ++i)
            WegItem[i]->SetVisible(true);
        return;
    }
    // The row's device type, as its type text names it.
    const std::string* typText = host_.Ctx().TypText;
    int devTyp = -1;
    for (int t = 0; t < 13; ++t)
        if (rtl::Utf8ToCp1252(typText[t]) == jqTyp) devTyp = t;
    // GSM, ISDN, IP, PSTN, KZV per device type.
    static constexpr bool kShown[13][5] = {
        {0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 1, 1, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 1, 0},
        {0, 0, 1, 1, 1}, {0, 0, 0, 1, 0}, {0, 0, 1, 0, 1}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 1},
        {1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 0, 0, 0, 1},
    };
    if (devTyp < 0) return;
    // The table's columns, WegItem and kWayNames share one order. Type 4, for example, has {1, 0,
    // 0, 1, 0} and so offers GSM and PSTN.
    for (int i = 0; i < 5; ++i)
        WegItem[i]->SetVisible(kShown[devTyp][i]);
}

void TFormConversion_Center::WegItemClick(TObject* Sender) {
    const int record = CurrentRecord();
    if (record < 0) return;
    for (int i = 0; i < 5; ++i)
        if (Sender == WegItem[i])
            EditField(record, CurColumn == fWeg ? fWeg : fWeg2, kWayNames[static_cast<std::size_t>(i)]);
}

void TFormConversion_Center::Datei1Click(TObject* Sender) {
    const int record = CurrentRecord();
    if (record < 0) return;
    // This entry clears the update file by storing three blanks, not an empty text.
    if (Sender == None) {
        EditField(record, fUpdate, "   ");
        return;
    }
    for (std::size_t i = 0; i < UpdateFiles.size(); ++i)
        if (Sender == Datei[i]) EditField(record, fUpdate, UpdateFiles[i]);
}

void TFormConversion_Center::Image1Click(TObject*) {
    if (EditSurch->Text().empty()) return;
    ReleaseEditedRow();
    const int record = CurrentRecord();
    table_.SetActiveIndex(fStandort);
    RefreshGrid();
    // The cursor returns to its record after the re-sort, so a search without a result leaves the
    // operator on the same device.
    if (record >= 0) GotoRecord(record);
    const int position = table_.Nearest(rtl::Utf8ToCp1252(EditSurch->Text()));
    if (position >= 0) DBGrid1->SetRow(position);
}

// The open editor is closed before any button acts, so moving, inserting and deleting do not run
// with a cell still being edited.
void TFormConversion_Center::DBNavigatorClick(int button) {
    DBGrid1->CloseEditor(button != 7);
    // The navigator moves in the table's order, with the edited row in its place.
    if (button != 6 && button != 7) ReleaseEditedRow();
    const int last = table_.ViewCount() - 1;
    switch (button) {
    case 0:
        DBGrid1->SetRow(0);
        break;
    case 1:
        DBGrid1->SetRow(DBGrid1->Row() - 1);
        break;
    case 2:
        DBGrid1->SetRow(DBGrid1->Row() + 1);
        break;
    case 3:
        DBGrid1->SetRow(last);
        break;
    case 4: {
        // A new row is stored empty at once; its cells are then edited like any other's.
        if (!store_->Writable() || table_.Filtered()) return;
        // The new row comes above the current one and stays there while it is filled in.
        const int at = std::max(DBGrid1->Row(), 0);
        // The record is appended at the end of the table and only shown at the held position: with
        // 5 records and the cursor on row 2, it becomes record 5 and appears in row 2.
        const int record = table_.Append({});
        table_.HoldPlace(record, at);
        if (!SaveTable()) {
            table_.Delete(record);
            RefreshGrid();
            return;
        }
        RefreshGrid();
        GotoRecord(record);
        SetColumnEditMode(DBGrid1->Columns(fStandort), fStandort);
        DBGrid1->SetCol(fStandort);
        break;
    }
    case 5: {
        const int record = CurrentRecord();
        if (record < 0 || !store_->Writable() || table_.Filtered()) return;
        if (!Confirm(MsgTxt[0])) return;
        // Kept because the record is gone from memory before the save shows whether the deletion
        // can stand.
        const TDeviceRow removed = table_.Row(record);
        table_.Delete(record);
        if (!SaveTable()) {
            // Back in its place: the record numbers of the file stay as they were.
            std::vector<TDeviceRow> rows = table_.Rows();
            // Deleting record 3 of 6 moves records 4 and 5 down to 3 and 4; inserting at 3 gives
            // them their old numbers again.
            rows.insert(rows.begin() + record, removed);
            const int index = table_.ActiveIndex();
            table_.SetRows(std::move(rows));
            table_.SetActiveIndex(index);
        }
        RefreshGrid();
        break;
    }
    default: // post and cancel act on the open cell editor
        break;
    }
}
