#pragma once
// The device table's production index "ConvCfg.mdx": a dBASE IV multiple index with one tag
// per field, named like its field, whose key expression is the field's name. The program sorts
// and searches the table in memory and never reads the index; it writes it beside every table
// it writes, so that other dBASE tools find the table's orders, and makes it anew whenever the
// one on disk is not the one the table gives.
#include "convcenter/DeviceFields.h"

#include <string>
#include <vector>

namespace convcenter {

/// The index file of a table of these rows (record numbers from 1 in their order): each tag
/// lists every record, ascending by its blank-padded key, equal keys in record order.
std::string WriteProductionIndex(const std::vector<TDeviceRow>& rows);

/// Whether `file` is the index these rows give (its dates aside): anything else, a damaged or
/// an older index among it, is not to be trusted.
bool IndexInStep(const std::string& file, const std::vector<TDeviceRow>& rows);

} // namespace convcenter
