#pragma once
// Device lists as semicolon-separated text (RFC 4180 with ";" for ","): the import of new
// sites with their numbers, and the export of the whole table. Texts stay in code page 1252.
#include <string>
#include <string_view>
#include <vector>

namespace convcenter {

class TDeviceTable;

/// The records of a text: fields separated by ";", records by CR LF, CR or LF (the last one
/// may end without); a field in double quotes may hold ";", line breaks and doubled quotes.
/// Empty lines give no record.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);
/// One record, each field quoted when it holds ";", a quote, CR or LF, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

struct TCsvImport {
    /// The first cell of the first line was "Object"; without it nothing was imported.
    bool HeaderOk = false;
    /// Data lines read, and rows appended for them.
    int Lines = 0;
    int Added = 0;
    /// Lines whose site the table had already (or an earlier line had brought).
    int Existing = 0;
    /// Records (the header is 1) left out because a value is longer than its field.
    std::vector<int> TooLong;
};

/// Appends a row for every data line whose site is new: `Standort` the site, `Rufnummer`
/// and `Rufnummer2` the second and third cells, each with the way of its header cell (an
/// address of the way "IP" without a port gets ":23"). Existing rows are never changed; lines
/// with an empty site add nothing. No row is appended when the header is wrong.
TCsvImport ImportCsv(std::string_view text, TDeviceTable& table);

/// The header line and one line per row, in the table's active order, `Passwort` left out.
std::string ExportCsv(const TDeviceTable& table);

} // namespace convcenter
