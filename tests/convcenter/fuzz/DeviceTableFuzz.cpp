// Feeds arbitrary bytes to the device table's reader and to the CSV import. A table that
// reads must write and read back to the same rows; an import must keep every row the table
// had and fit every text to its field. With ORVELL_FUZZ_WRITE_SEEDS=<folder> it only writes
// seed files (tables of both layouts, CSV lists) and ends.
#include "convcenter/DbfCodec.h"
#include "convcenter/DeviceCsv.h"
#include "convcenter/DeviceTable.h"
#include "rtl/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace convcenter;

TDeviceRow Sample(int n) {
    TDeviceRow row;
    for (int f = 0; f < kFieldCount; ++f)
        row[static_cast<std::size_t>(f)] = std::string(FieldName(f)).substr(0, 2 + (n + f) % 5) + "\xE4";
    return row;
}

/// A table of the older layout: the current writer's header with the three newer fields gone.
std::string OldTable(const std::vector<TDeviceRow>& rows) {
    std::string b = WriteDeviceTable({});
    std::string header = b.substr(0, 32);
    std::string descriptors;
    for (int f = 0; f < kFieldCount; ++f)
        if (f != fJQHw && f != fSimNr1 && f != fSimNr2)
            descriptors += b.substr(32 + 32 * static_cast<std::size_t>(f), 32);
    int recordLength = 1;
    for (TDeviceField f : kOldLayout)
        recordLength += FieldWidth(f);
    const int headerLength = 32 + static_cast<int>(descriptors.size()) + 1;
    header[4] = static_cast<char>(rows.size());
    header[5] = header[6] = header[7] = 0;
    header[8] = static_cast<char>(headerLength & 0xFF);
    header[9] = static_cast<char>(headerLength >> 8);
    header[10] = static_cast<char>(recordLength & 0xFF);
    header[11] = static_cast<char>(recordLength >> 8);
    std::string out = header + descriptors + "\r";
    for (const TDeviceRow& row : rows) {
        out += ' ';
        for (TDeviceField f : kOldLayout) {
            std::string text = row[static_cast<std::size_t>(f)];
            text.resize(static_cast<std::size_t>(FieldWidth(f)), ' ');
            out += text;
        }
    }
    return out + "\x1A";
}

int WriteSeeds(const std::string& folder) {
    rtl::ForceDirectories(folder);
    const std::vector<std::string> seeds = {
        WriteDeviceTable({}),
        WriteDeviceTable({Sample(0), Sample(1), Sample(2)}),
        OldTable({Sample(3), Sample(4)}),
        "Object;IP;GSM\r\nA;10.0.0.5;0301234\r\nB;;0172\r\n",
        "Object;ISDN;KZV\n\"S\xFC"
        "d;\"\"Ost\"\"\";030;12\nC;1;2",
    };
    int n = 0;
    for (const std::string& s : seeds)
        if (rtl::WriteFileAtomic(folder + "/table-seed-" + std::to_string(n) + ".bin", s)) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ORVELL_FUZZ_WRITE_SEEDS"); seeds != nullptr && *seeds != 0) {
        const int written = WriteSeeds(seeds);
        std::printf("%d device table seeds written to %s\n", written, seeds);
        std::exit(written > 0 ? 0 : 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TDbfRead read = ReadDeviceTable(bytes);
    if (read.Ok()) {
        const TDbfRead back = ReadDeviceTable(WriteDeviceTable(read.Rows));
        if (!back.Ok() || back.Layout != TDbfLayout::Current || back.Rows.size() != read.Rows.size())
            std::abort();
        for (std::size_t r = 0; r < read.Rows.size(); ++r)
            for (int f = 0; f < kFieldCount; ++f) {
                // Trailing blanks are dBASE's padding and never come back.
                std::string text = read.Rows[r][static_cast<std::size_t>(f)];
                while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
                    text.pop_back();
                if (back.Rows[r][static_cast<std::size_t>(f)] != text) std::abort();
            }
    } else if (!read.Rows.empty()) {
        std::abort(); // a refused file delivers nothing
    }

    TDeviceTable table;
    table.SetRows({Sample(0), Sample(1)});
    const std::vector<TDeviceRow> before = table.Rows();
    const TCsvImport result = ImportCsv(bytes, table);
    if (table.RecordCount() != static_cast<int>(before.size()) + result.Added) std::abort();
    for (std::size_t r = 0; r < before.size(); ++r)
        if (table.Row(static_cast<int>(r)) != before[r]) std::abort();
    for (const TDeviceRow& row : table.Rows())
        for (int f = 0; f < kFieldCount; ++f)
            if (row[static_cast<std::size_t>(f)].size() > static_cast<std::size_t>(FieldWidth(f)))
                std::abort();
    return 0;
}
