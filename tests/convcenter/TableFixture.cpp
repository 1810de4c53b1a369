/*
 * Gives the table tests a private folder and an independent check of table and index files. Each
 * oracle runs an outside script through a pipe and either parses the lines it prints into a struct
 * or feeds it rows to write. Field values travel as hexadecimal text separated by tabs, so tabs,
 * line ends and code page bytes inside them cannot break the line format. A script that fails
 * shows up as a gtest failure after pclose, and a reading caller still gets whatever was parsed.
 */
#include "convcenter/TableFixture.h"

#include "rtl/Files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace convcenter_tests {

TDeviceRow Row(std::initializer_list<std::pair<int, const char*>> fields) {
    TDeviceRow row;
    for (const auto& [field, text] : fields)
        row[static_cast<std::size_t>(field)] = text;
    return row;
}

TableTest::TableTest() {
    // A writable array is needed because mkdtemp puts the folder's final name into it.
    char pattern[] = "/tmp/orvell-convcenter-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    base_ = dir_;
}

TableTest::~TableTest() {
    std::system(("rm -rf '" + dir_ + "'").c_str());
}

void TableTest::WriteFile(const std::string& relative, const std::string& bytes) const {
    const std::string path = dir_ + relative;
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    // The temporary stream closes at the end of this statement, so the bytes are handed over
    // before the method returns; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TableTest::ReadFile(const std::string& relative) const {
    std::string bytes;
    rtl::ReadFileBytes(dir_ + relative, bytes);
    return bytes;
}

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // unsigned char keeps the shifted value within 0 to 15: byte 0xE9 gives 14 and 9, so "e9".
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline gives no part after a final separator, so it is added here: "41" and a tab yield
    // "41" and an empty text. Without it a row would lose its empty last field.
    if (!line.empty() && line.back() == separator) parts.emplace_back();
    return parts;
}

const std::string kOracle = ORVELL_DBF_ORACLE;
const std::string kPython = ORVELL_DBF_PYTHON;

} // namespace

TOracleTable OracleRead(const std::string& fsPath) {
    TOracleTable table;
    FILE* pipe = ::popen((kPython + " '" + kOracle + "' read '" + fsPath + "'").c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return table;
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << "python3-dbf could not read " << fsPath;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind limited to position 0 tests the start of the line without searching further. Rows
        // in hexadecimal cannot begin with either keyword.
        if (line.rfind("FIELDS ", 0) == 0) {
            table.Fields = Split(line.substr(7), ' ');
        } else if (line.rfind("CODEPAGE ", 0) == 0) {
            table.CodePage = line.substr(9);
        } else {
            std::vector<std::string> row;
            for (const std::string& hex : Split(line, '\t'))
                row.push_back(Unhex(hex));
            table.Rows.push_back(std::move(row));
        }
    }
    return table;
}

TOracleIndex OracleReadIndex(const std::string& dbfPath, const std::string& mdxPath) {
    TOracleIndex index;
    FILE* pipe = ::popen(
        (std::string(ORVELL_MDX_PERL) + " '" + ORVELL_MDX_ORACLE + "' '" + dbfPath + "' '" + mdxPath + "'").c_str(),
        "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr) return index;
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << "the perl dBASE module could not read " << mdxPath << ":\n" << out;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("TAGS ", 0) == 0)
            index.Tags = Split(line.substr(5), ' ');
        else
            index.Verdicts.push_back(line);
    }
    return index;
}

void OracleWrite(const std::string& fsPath, const std::string& layout,
                 const std::vector<std::vector<std::string>>& rows) {
    FILE* pipe = ::popen((kPython + " '" + kOracle + "' write '" + fsPath + "' " + layout).c_str(), "w");
    // ASSERT leaves this void function and not the test, so a caller goes on after a failure.
    ASSERT_NE(pipe, nullptr);
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i ? "\t" : "") + Hex(row[i]);
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), pipe);
    }
    // Closing the pipe gives the script its end of input; pclose then waits for it to exit, so the
    // caller can open the table right after this returns.
    ASSERT_EQ(::pclose(pipe), 0) << "python3-dbf could not write " << fsPath;
}

} // namespace convcenter_tests
