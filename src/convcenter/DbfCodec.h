#pragma once
// The device table's file as bytes: read and written through shapelib's dBASE interface over
// memory (its file hooks), so that a file is checked whole before anything takes it and is
// written to disk in one step by the caller.
#include "convcenter/DeviceFields.h"

#include <string>
#include <vector>

namespace convcenter {

enum class TDbfLayout { Current, Old };

/// Why a file is not taken; the window names the reason in its message.
enum class TDbfRefusal {
    None,
    Short,  ///< shorter than its header or its records say
    Header, ///< not a dBASE table header that the program reads
    Level7, ///< a dBASE level 7 table (48-byte field descriptors)
    Layout, ///< fields neither of the current nor of the older layout
    Library, ///< the library that reads dBASE tables could not be loaded
};

/// The file name of the library that reads and writes the tables, loaded when first used.
const char* DbfLibraryFileName();

struct TDbfRead {
    TDbfRefusal Refusal = TDbfRefusal::None;
    TDbfLayout Layout = TDbfLayout::Current;
    /// The rows not marked deleted, in record order, in the current layout (an older table's
    /// rows carried over field by field, the three newer fields empty).
    std::vector<TDeviceRow> Rows;
    /// The header's production index flag (byte 28) was set.
    bool HadProductionIndex = false;
    bool Ok() const { return Refusal == TDbfRefusal::None; }
};

/// Reads a whole file's bytes; never touches anything else.
TDbfRead ReadDeviceTable(const std::string& bytes);

/// The file of the current layout with these rows: dBASE III/IV header, language driver
/// 0x57 (ANSI, code page 1252), the production index flag set (the table is always written
/// with its index "ConvCfg.mdx"), today's date, the end-of-file mark. Texts longer than their
/// field are cut.
std::string WriteDeviceTable(const std::vector<TDeviceRow>& rows);
/// Changes a file WriteDeviceTable made into the one it makes after one row changed: that
/// record written again and today's date, without encoding the other rows. False (the file
/// untouched) when the file is not one of those or has no such record.
bool PatchDeviceRecord(std::string& file, std::size_t record, const TDeviceRow& row);

} // namespace convcenter
