/*
 * Maps grid columns directly to field numbers and grid rows, through the table's view, to record
 * numbers, converting text on the way in and out.
 */
#include "ui/convcenter/DeviceGridData.h"

#include "convcenter/DeviceTable.h"
#include "rtl/Cp1252.h"

TDeviceGridData::TDeviceGridData(const convcenter::TDeviceTable& table,
                                 std::function<bool(int record, int field, const std::string& cp1252)> post)
    : table_(table), post_(std::move(post)) {}

int TDeviceGridData::RowCount() const {
    return table_.ViewCount();
}

std::string TDeviceGridData::CellText(int column, int row) const {
    // A position outside the view or the fields yields empty text, so a grid may ask for a row of
    // an empty table.
    if (row < 0 || row >= table_.ViewCount() || column < 0 || column >= convcenter::kFieldCount) return {};
    return rtl::Cp1252ToUtf8(table_.Row(table_.ViewRecord(row))[static_cast<std::size_t>(column)]);
}

bool TDeviceGridData::SetCellText(int column, int row, const std::string& utf8) {
    if (row < 0 || row >= table_.ViewCount() || column < 0 || column >= convcenter::kFieldCount) return false;
    return post_(table_.ViewRecord(row), column, rtl::Utf8ToCp1252(utf8));
}
