#pragma once
// The device table as the grid's data set: the table's view (active order, filter) row by
// row, texts converted between the table's code page 1252 and the controls' UTF-8, and the
// grid's edits posted through the window's rules.
#include "vcl/DBGrid.h"

#include <functional>

namespace convcenter {
class TDeviceTable;
}

class TDeviceGridData : public TGridData {
public:
    /// `post` stores one field of a record (cp1252); false when refused.
    TDeviceGridData(const convcenter::TDeviceTable& table,
                    std::function<bool(int record, int field, const std::string& cp1252)> post);
    int RowCount() const override;
    std::string CellText(int column, int row) const override;
    bool SetCellText(int column, int row, const std::string& utf8) override;

private:
    const convcenter::TDeviceTable& table_;
    std::function<bool(int, int, const std::string&)> post_;
};
