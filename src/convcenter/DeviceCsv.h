#pragma once
// Device lists as semicolon-separated text (RFC 4180 with ";" for ","): the import of new
// sites with their numbers (or of the program's own export), and the export of the whole
// table. Texts stay in code page 1252.
#include "convcenter/DeviceFields.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace convcenter {

class TDeviceTable;

/// The records of a text: fields separated by ";", records by CR LF, CR or LF (the last one
/// may end without); a field in double quotes may hold ";", line breaks and doubled quotes.
/// Empty lines give no record.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);
/// One record, each field quoted when it holds ";", a quote, CR or LF, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

/// The first line of an import file: the import's own header ("Object", the way of the
/// second cells, the way of the third), or the header line of the program's export, whose data
/// lines carry every field but the password with a way of their own.
enum class TCsvLayout { Unknown, Object, Export };

struct TCsvImport {
    TCsvLayout Layout = TCsvLayout::Unknown;
    /// The file was in one of the two layouts; without one nothing was imported.
    bool HeaderOk = false;
    /// Data lines read, and rows appended for them.
    int Lines = 0;
    int Added = 0;
    /// Lines whose site the table had already (or an earlier line had brought).
    int Existing = 0;
    /// Records (the header is 1) left out because a value is longer than its field.
    std::vector<int> TooLong;
};

/// The import of one file a number of lines at a time, so that a window can show how far it
/// has come. Nothing of the table changes until Apply.
class TCsvImporter {
public:
    TCsvImporter(std::string_view text, const TDeviceTable& table);
    TCsvLayout Layout() const { return result_.Layout; }
    /// Reads up to `lines` more data lines; false once every line has been read.
    bool Step(int lines);
    const TCsvImport& Result() const { return result_; }
    /// Appends the rows read to the table; its active order stays.
    void Apply(TDeviceTable& table);

private:
    void Take(const std::vector<std::string>& record, int recordNumber);

    std::vector<std::vector<std::string>> records_;
    std::size_t next_ = 1;
    std::string way1_, way2_;
    std::unordered_set<std::string> sites_;
    std::vector<TDeviceRow> added_;
    TCsvImport result_;
};

/// Appends a row for every data line whose site is new. In the import's own layout:
/// `Standort` the site, `Rufnummer` and `Rufnummer2` the second and third cells, each with the
/// way of its header cell (an address of the way "IP" without a port gets ":23"). In the
/// export's layout: the fields of the line as the export wrote them (the header lines of the
/// exports appended to the same file are skipped). Existing rows are never
/// changed; lines with an empty site add nothing. No row is appended when the layout is
/// neither.
TCsvImport ImportCsv(std::string_view text, TDeviceTable& table);

/// The header line of the export, and one data line of it: every field but `Passwort`.
std::string ExportHeader();
std::string ExportLine(const TDeviceRow& row);
/// The header line and one line per row, in the table's active order.
std::string ExportCsv(const TDeviceTable& table);

} // namespace convcenter
