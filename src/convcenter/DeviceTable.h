#pragma once
// The device table in memory: its rows in record order, the active index (one per field, as
// the table's index tags were), an equality filter, and the searches the window and the batch
// run make. Ordering, searching and filtering happen here, so no index file is needed.
#include "convcenter/DeviceFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace convcenter {

/// A field and the text it must hold.
using TFieldValue = std::pair<int, std::string>;

class TDeviceTable {
public:
    TDeviceTable();

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    /// The row of a record number (0 = first record of the file).
    const TDeviceRow& Row(int record) const { return rows_.at(static_cast<std::size_t>(record)); }
    const std::vector<TDeviceRow>& Rows() const { return rows_; }
    /// Replaces every row; texts longer than their field are cut to it.
    void SetRows(std::vector<TDeviceRow> rows);
    /// Appends a row (texts cut to their fields) and returns its record number.
    int Append(TDeviceRow row);
    /// One field of one record, cut to the field's width.
    void SetField(int record, int field, std::string_view cp1252);
    void Delete(int record);
    /// Counts every change of the rows (a field, a row more or less, all rows), so that what
    /// was made of them can tell whether it is still theirs.
    std::uint64_t Changes() const { return changes_; }

    /// The field whose order the view follows; "Standort" after opening.
    int ActiveIndex() const { return index_; }
    /// Ascending by the field's text, byte by byte (case counts), records of equal text in
    /// record order.
    void SetActiveIndex(int field);

    /// While the user edits a record it keeps its place in the order, at `position`, whatever
    /// its key becomes; the other records keep the active order. Released (also by a new
    /// active index or new rows), it goes to its place. -1 when no record is held.
    void HoldPlace(int record, int position);
    void ReleasePlace();
    int HeldRecord() const { return held_; }

    /// The rows the grid shows: the active order, through the filter when it is on.
    int ViewCount() const { return static_cast<int>(view_.size()); }
    int ViewRecord(int position) const { return view_.at(static_cast<std::size_t>(position)); }
    /// The position of a record in the view; -1 when the filter hides it.
    int ViewPosition(int record) const;

    /// Shows only the rows whose fields equal all the given texts (compared as plain text).
    void SetFilter(std::vector<TFieldValue> equals);
    void ClearFilter();
    bool Filtered() const { return filtered_; }

    /// The view position of the first row whose active field is not less than `key`; the
    /// last row when every row is less; -1 when the view is empty.
    int Nearest(std::string_view key) const;
    /// The view position of the first row (in the active order) whose fields begin with the
    /// given texts; pairs with an empty text take no part; -1 when none matches (or when
    /// every text is empty).
    int Locate(const std::vector<TFieldValue>& prefixes) const;
    /// How many other records carry `candidate`'s first way and number (`Weg` and `Rufnummer`
    /// compared as two fields), or, when none does, its second (`Weg2` and `Rufnummer2`); a
    /// pair with an empty way or number is not checked. `record` is the row being edited (-1
    /// for a new one); it never counts against itself.
    int CountDuplicates(int record, const TDeviceRow& candidate) const;

private:
    bool Less(int a, int b) const;
    bool PassesFilter(int record) const;
    void Reorder();
    void RebuildView();

    std::vector<TDeviceRow> rows_;
    int index_ = fStandort;
    std::vector<int> order_; // record numbers in the active order
    std::vector<int> view_;  // order_ through the filter
    std::vector<TFieldValue> filter_;
    bool filtered_ = false;
    std::uint64_t changes_ = 0;
    int held_ = -1;
    int heldAt_ = 0;
};

/// A text cut to the width of its field.
std::string FitField(int field, std::string_view cp1252);

} // namespace convcenter
