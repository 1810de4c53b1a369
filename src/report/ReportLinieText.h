#pragma once
// What the line blocks share: their labels, the line-number column and the destination list.
#include "report/ReportLines.h"

#include <cstdint>
#include <string>

namespace report {

class TReport;

/// A label of the line page's section.
std::string LinieLabel(const TReport& r, const char* key);
/// The label of the line-number column; the SIA numbering has its own.
std::string LiNrLabel(const TReport& r);
/// The line's number by module and place and ":", in 7 columns.
std::string LineColumn(const TReport& r, int line);
/// The destination numbers of a record's 12 slots that hold one, each followed by "/", or by
/// "*/" where the bit of its slot in `marked` is set. The record is packed: its words are read
/// one by one, never through a reference.
template <class TRecord> std::string SlotList(const TRecord& record, std::uint32_t marked = 0) {
    std::string list;
    for (int k = 0; k < 12; ++k)
        if (const std::uint32_t slot = record.Ziel[k]; slot != 0)
            list += IntToStr(slot) + ((marked >> k) & 1u ? "*/" : "/");
    return list;
}

} // namespace report
