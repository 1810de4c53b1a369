/*
 * Rows stay in record order and only record numbers are sorted: order_ lists the records by the
 * active field, and view_ is what the filter leaves of order_. Reorder sorts anew and ends in
 * RebuildView; a change that leaves the sort intact calls RebuildView alone or nothing. Nearest
 * and Locate search view_ and return positions in it, while record numbers index rows_. At most
 * one record is held at a fixed place outside the sort.
 */
#include "convcenter/DeviceTable.h"

#include <algorithm>

namespace convcenter {

std::string FitField(int field, std::string_view cp1252) {
    return std::string(cp1252.substr(0, static_cast<std::size_t>(FieldWidth(field))));
}

namespace {

void FitRow(TDeviceRow& row) {
    for (int f = 0; f < kFieldCount; ++f) {
        std::string& text = row[static_cast<std::size_t>(f)];
        if (text.size() > static_cast<std::size_t>(FieldWidth(f)))
            text.resize(static_cast<std::size_t>(FieldWidth(f)));
    }
}

const std::string& FieldOf(const TDeviceRow& row, int field) {
    return row[static_cast<std::size_t>(field)];
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix fails, because substr stops at its end and the lengths then
    // differ.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

TDeviceTable::TDeviceTable() = default;

void TDeviceTable::SetRows(std::vector<TDeviceRow> rows) {
    ++changes_;
    // A held record number means nothing once the rows are replaced, so the hold is dropped before
    // Reorder reads it.
    held_ = -1;
    rows_ = std::move(rows);
    for (TDeviceRow& row : rows_)
        FitRow(row);
    Reorder();
}

int TDeviceTable::Append(TDeviceRow row) {
    ++changes_;
    FitRow(row);
    rows_.push_back(std::move(row));
    const int record = RecordCount() - 1;
    // A held record may stand out of sequence in order_, which rules out the binary search below,
    // so everything is sorted again around it.
    if (held_ >= 0) {
        Reorder();
        return record;
    }
    // Equal keys keep record order, so a new record goes behind the equal ones.
    order_.insert(
        std::upper_bound(order_.begin(), order_.end(), record, [this](int a, int b) { return Less(a, b); }),
        record);
    RebuildView();
    return record;
}

void TDeviceTable::SetField(int record, int field, std::string_view cp1252) {
    std::string& text = rows_.at(static_cast<std::size_t>(record))[static_cast<std::size_t>(field)];
    // The text is cut before it is compared, so one that differs only beyond the field's width
    // changes nothing and leaves changes_ alone.
    std::string fitted = FitField(field, cp1252);
    if (text == fitted) return;
    ++changes_;
    text = std::move(fitted);
    // Only the active field decides the order; a change in another field can at most alter what
    // the filter lets through.
    if (field == index_) {
        Reorder();
        return;
    }
    if (filtered_) RebuildView();
}

void TDeviceTable::Delete(int record) {
    ++changes_;
    // The record must exist. Those behind it move down by one, so the numbers in order_ are stale
    // until Reorder, and a held record 5 becomes 4 when record 2 goes.
    rows_.erase(rows_.begin() + record);
    if (held_ == record)
        held_ = -1;
    else if (held_ > record)
        --held_;
    Reorder();
}

void TDeviceTable::SetActiveIndex(int field) {
    if (field < 0 || field >= kFieldCount) return;
    index_ = field;
    held_ = -1;
    Reorder();
}

// The position counts in order_, before the filter, and is limited to the valid range by Reorder.
void TDeviceTable::HoldPlace(int record, int position) {
    if (record < 0 || record >= RecordCount()) return;
    held_ = record;
    heldAt_ = position;
    Reorder();
}

void TDeviceTable::ReleasePlace() {
    if (held_ < 0) return;
    held_ = -1;
    Reorder();
}

bool TDeviceTable::Less(int a, int b) const {
    // The order of the index tag on disk: the letters above 0x7F of code page 1252 sort after
    // ASCII, and a text sorts as its blank-padded key.
    const int c = CompareKeys(FieldOf(rows_[static_cast<std::size_t>(a)], index_),
                              FieldOf(rows_[static_cast<std::size_t>(b)], index_));
    // The record number settles equal keys, so no two records tie and std::sort, which is not
    // stable, still gives one definite order.
    return c != 0 ? c < 0 : a < b;
}

void TDeviceTable::Reorder() {
    order_.clear();
    order_.reserve(rows_.size());
    for (int i = 0; i < RecordCount(); ++i)
        if (i != held_) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) { return Less(a, b); });
    if (held_ >= 0) {
        // The held record was left out of the sort, so order_ is one shorter here: with 5 records
        // and heldAt_ 9 the place becomes 4, the end.
        const int at = std::clamp(heldAt_, 0, static_cast<int>(order_.size()));
        order_.insert(order_.begin() + at, held_);
    }
    RebuildView();
}

bool TDeviceTable::PassesFilter(int record) const {
    const TDeviceRow& row = rows_[static_cast<std::size_t>(record)];
    // An empty filter list lets every row through, although filtered_ stays true.
    return std::all_of(filter_.begin(), filter_.end(),
                       [&row](const TFieldValue& fv) { return FieldOf(row, fv.first) == fv.second; });
}

void TDeviceTable::RebuildView() {
    if (!filtered_) {
        view_ = order_;
        return;
    }
    view_.clear();
    for (int record : order_)
        if (PassesFilter(record)) view_.push_back(record);
}

int TDeviceTable::ViewPosition(int record) const {
    const auto it = std::find(view_.begin(), view_.end(), record);
    return it == view_.end() ? -1 : static_cast<int>(it - view_.begin());
}

void TDeviceTable::SetFilter(std::vector<TFieldValue> equals) {
    filter_ = std::move(equals);
    filtered_ = true;
    RebuildView();
}

void TDeviceTable::ClearFilter() {
    filter_.clear();
    filtered_ = false;
    RebuildView();
}

int TDeviceTable::Nearest(std::string_view key) const {
    if (view_.empty()) return -1;
    const auto below = [this](int record, std::string_view k) {
        return CompareKeys(FieldOf(rows_[static_cast<std::size_t>(record)], index_), k) < 0;
    };
    // The binary search needs view_ sorted by the active field, which filtering preserves while no
    // record is held out of sequence.
    const auto it = std::lower_bound(view_.begin(), view_.end(), key, below);
    if (it == view_.end()) return ViewCount() - 1;
    return static_cast<int>(it - view_.begin());
}

int TDeviceTable::Locate(const std::vector<TFieldValue>& prefixes) const {
    std::vector<TFieldValue> used;
    for (const TFieldValue& fv : prefixes)
        if (!fv.second.empty()) used.push_back(fv);
    // Without this check all_of over no conditions would be true and the first row would count as
    // a match.
    if (used.empty()) return -1;
    for (int position = 0; position < ViewCount(); ++position) {
        const TDeviceRow& row = rows_[static_cast<std::size_t>(view_[static_cast<std::size_t>(position)])];
        if (std::all_of(used.begin(), used.end(), [&row](const TFieldValue& fv) {
                return StartsWith(FieldOf(row, fv.first), fv.second);
            }))
            return position;
    }
    return -1;
}

int TDeviceTable::CountDuplicates(int record, const TDeviceRow& candidate) const {
    // The second pair is looked at only when the first gives no hit, and the counts are not added:
    // 2 hits on the first and 3 on the second give 2. Rows hidden by the filter count too.
    for (const auto& [numberField, wayField] : {std::pair{fRufnummer, fWeg}, std::pair{fRufnummer2, fWeg2}}) {
        const std::string& number = FieldOf(candidate, numberField);
        const std::string& way = FieldOf(candidate, wayField);
        if (number.empty() || way.empty()) continue;
        int count = 0;
        for (int other = 0; other < RecordCount(); ++other) {
            if (other == record) continue;
            const TDeviceRow& row = rows_[static_cast<std::size_t>(other)];
            if (FieldOf(row, numberField) == number && FieldOf(row, wayField) == way) ++count;
        }
        if (count > 0) return count;
    }
    return 0;
}

} // namespace convcenter
