#include "convcenter/DeviceCsv.h"

#include "convcenter/DeviceTable.h"

#include <array>
#include <iterator>
#include <tuple>

namespace convcenter {

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;   // inside a quoted field
    bool anything = false; // the record has a character or a separator
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
    };
    auto endRecord = [&] {
        if (!anything) return; // an empty line
        endField();
        records.push_back(std::move(record));
        record.clear();
        anything = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == '"' && field.empty()) {
            // A quote opens a quoted field only at the field's start; elsewhere it is text.
            quoted = anything = true;
        } else if (c == ';') {
            endField();
            anything = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
        } else {
            field += c;
            anything = true;
        }
    }
    endRecord();
    return records;
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ';';
        const std::string& f = fields[i];
        if (f.find_first_of(";\"\r\n") == std::string::npos) {
            line += f;
            continue;
        }
        line += '"';
        for (const char c : f) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += "\r\n";
    return line;
}

namespace {

std::string Cell(const std::vector<std::string>& record, std::size_t index) {
    return index < record.size() ? record[index] : std::string();
}

/// The export's column titles, in the order of its cells.
constexpr const char* kExportTitles[kFieldCount - 1] = {
    "Standort", "Dateiname", "NrWeg1", "TypWeg1", "NrWeg2",   "TypWeg2", "JQTyp",  "JQHw",       "Dongel",
    "Update",   "Lw",        "Orvl",   "GSMQual", "SerienNr", "SimNr1",  "SimNr2", "Bearbeiter", "KonfigZeit",
};

/// The fields of the export's cells: every field but the password, in field order.
constexpr std::array<TDeviceField, kFieldCount - 1> kExportFields = [] {
    std::array<TDeviceField, kFieldCount - 1> fields{};
    std::size_t at = 0;
    for (int f = 0; f < kFieldCount; ++f)
        if (f != fPasswort) fields[at++] = static_cast<TDeviceField>(f);
    return fields;
}();

std::string Trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

TCsvLayout LayoutOf(const std::vector<std::vector<std::string>>& records) {
    if (records.empty()) return TCsvLayout::Unknown;
    const std::vector<std::string>& header = records[0];
    if (Cell(header, 0) == "Object") return TCsvLayout::Object;
    // The export writes its titles between " ; ".
    if (header.size() != std::size(kExportTitles)) return TCsvLayout::Unknown;
    for (std::size_t i = 0; i < header.size(); ++i)
        if (Trimmed(header[i]) != kExportTitles[i]) return TCsvLayout::Unknown;
    return TCsvLayout::Export;
}

} // namespace

TCsvImporter::TCsvImporter(std::string_view text, const TDeviceTable& table) : records_(ParseCsv(text)) {
    result_.Layout = LayoutOf(records_);
    result_.HeaderOk = result_.Layout != TCsvLayout::Unknown;
    if (!result_.HeaderOk) {
        next_ = records_.size();
        return;
    }
    way1_ = Cell(records_[0], 1);
    way2_ = Cell(records_[0], 2);
    for (const TDeviceRow& row : table.Rows())
        sites_.insert(row[fStandort]);
}

bool TCsvImporter::Step(int lines) {
    for (int i = 0; i < lines && next_ < records_.size(); ++i, ++next_)
        Take(records_[next_], static_cast<int>(next_) + 1);
    return next_ < records_.size();
}

void TCsvImporter::Take(const std::vector<std::string>& record, int recordNumber) {
    ++result_.Lines;
    // Exports append to one file: the header of a later one is no site.
    if (result_.Layout == TCsvLayout::Export && LayoutOf({record}) == TCsvLayout::Export) return;
    const std::string site = Cell(record, 0);
    if (site.empty()) return;
    if (sites_.count(site) != 0) {
        ++result_.Existing;
        return;
    }
    TDeviceRow row;
    if (result_.Layout == TCsvLayout::Export) {
        for (std::size_t i = 0; i < kExportFields.size(); ++i)
            row[static_cast<std::size_t>(kExportFields[i])] = Cell(record, i);
    } else {
        row[fStandort] = site;
        for (const auto& [cell, numberField, wayField, way] :
             {std::tuple{std::size_t{1}, fRufnummer, fWeg, &way1_},
              std::tuple{std::size_t{2}, fRufnummer2, fWeg2, &way2_}}) {
            std::string number = Cell(record, cell);
            if (number.empty()) continue;
            if (*way == "IP" && number.find(':') == std::string::npos) number += ":23";
            row[static_cast<std::size_t>(numberField)] = number;
            row[static_cast<std::size_t>(wayField)] = *way;
        }
    }
    for (int f = 0; f < kFieldCount; ++f)
        if (row[static_cast<std::size_t>(f)].size() > static_cast<std::size_t>(FieldWidth(f))) {
            result_.TooLong.push_back(recordNumber);
            return;
        }
    sites_.insert(site);
    added_.push_back(std::move(row));
    ++result_.Added;
}

void TCsvImporter::Apply(TDeviceTable& table) {
    if (added_.empty()) return;
    std::vector<TDeviceRow> rows = table.Rows();
    rows.insert(rows.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
    const int index = table.ActiveIndex();
    table.SetRows(std::move(rows));
    table.SetActiveIndex(index);
}

TCsvImport ImportCsv(std::string_view text, TDeviceTable& table) {
    TCsvImporter importer(text, table);
    while (importer.Step(1000)) {
    }
    importer.Apply(table);
    return importer.Result();
}

std::string ExportHeader() {
    std::string header;
    for (const char* title : kExportTitles)
        header += std::string(header.empty() ? "" : " ; ") + title;
    return header + " \r\n";
}

std::string ExportLine(const TDeviceRow& row) {
    std::vector<std::string> fields;
    fields.reserve(kExportFields.size());
    for (const TDeviceField f : kExportFields)
        fields.push_back(row[static_cast<std::size_t>(f)]);
    return CsvLine(fields);
}

std::string ExportCsv(const TDeviceTable& table) {
    std::string text = ExportHeader();
    for (int position = 0; position < table.ViewCount(); ++position)
        text += ExportLine(table.Row(table.ViewRecord(position)));
    return text;
}

} // namespace convcenter
