#include "convcenter/DeviceCsv.h"

#include "convcenter/DeviceTable.h"

#include <unordered_set>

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

} // namespace

TCsvImport ImportCsv(std::string_view text, TDeviceTable& table) {
    TCsvImport result;
    const std::vector<std::vector<std::string>> records = ParseCsv(text);
    if (records.empty() || Cell(records[0], 0) != "Object") return result;
    result.HeaderOk = true;
    const std::string way1 = Cell(records[0], 1), way2 = Cell(records[0], 2);
    std::unordered_set<std::string> sites;
    for (const TDeviceRow& row : table.Rows())
        sites.insert(row[fStandort]);
    std::vector<TDeviceRow> rows = table.Rows();
    for (std::size_t line = 1; line < records.size(); ++line) {
        const std::vector<std::string>& record = records[line];
        ++result.Lines;
        const std::string site = Cell(record, 0);
        if (site.empty()) continue;
        if (sites.count(site) != 0) {
            ++result.Existing;
            continue;
        }
        TDeviceRow row;
        row[fStandort] = site;
        for (const auto& [cell, numberField, wayField, way] :
             {std::tuple{std::size_t{1}, fRufnummer, fWeg, &way1},
              std::tuple{std::size_t{2}, fRufnummer2, fWeg2, &way2}}) {
            std::string number = Cell(record, cell);
            if (number.empty()) continue;
            if (*way == "IP" && number.find(':') == std::string::npos) number += ":23";
            row[static_cast<std::size_t>(numberField)] = number;
            row[static_cast<std::size_t>(wayField)] = *way;
        }
        bool fits = true;
        for (int f = 0; f < kFieldCount; ++f)
            fits = fits && row[static_cast<std::size_t>(f)].size() <= static_cast<std::size_t>(FieldWidth(f));
        if (!fits) {
            result.TooLong.push_back(static_cast<int>(line) + 1);
            continue;
        }
        sites.insert(site);
        rows.push_back(std::move(row));
        ++result.Added;
    }
    if (result.Added > 0) {
        const int index = table.ActiveIndex();
        table.SetRows(std::move(rows));
        table.SetActiveIndex(index);
    }
    return result;
}

std::string ExportCsv(const TDeviceTable& table) {
    std::string text =
        "Standort ; Dateiname ; NrWeg1 ; TypWeg1 ; NrWeg2 ; TypWeg2 ; JQTyp ; JQHw ; Dongel ; Update ; "
        "Lw ; Orvl ; GSMQual ; SerienNr ; SimNr1 ; SimNr2 ; Bearbeiter ; KonfigZeit \r\n";
    std::vector<std::string> fields;
    for (int position = 0; position < table.ViewCount(); ++position) {
        const TDeviceRow& row = table.Row(table.ViewRecord(position));
        fields.clear();
        for (int f = 0; f < kFieldCount; ++f)
            if (f != fPasswort) fields.push_back(row[static_cast<std::size_t>(f)]);
        text += CsvLine(fields);
    }
    return text;
}

} // namespace convcenter
