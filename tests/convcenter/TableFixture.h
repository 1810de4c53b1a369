#pragma once
// A folder of its own for each test, rows built by field name, the python3-dbf oracle of the
// tables and the perl one of their indexes.
#include "convcenter/DeviceFields.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace convcenter_tests {

using convcenter::TDeviceRow;

/// A row with the given fields set (texts in code page 1252).
TDeviceRow Row(std::initializer_list<std::pair<int, const char*>> fields);

class TableTest : public testing::Test {
protected:
    TableTest();
    ~TableTest() override;
    /// The test folder in the program's path form, ending with "\".
    std::string Base() const { return base_; }
    /// The same folder as the file system names it, ending with "/".
    std::string Dir() const { return dir_; }
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;

private:
    std::string dir_;
    std::string base_;
};

/// What python3-dbf reads from a table: "name:type:width" per field, the code page name and
/// the rows with their padding blanks gone.
struct TOracleTable {
    std::vector<std::string> Fields;
    std::string CodePage;
    std::vector<std::vector<std::string>> Rows;
};
TOracleTable OracleRead(const std::string& fsPath);
/// What the perl dBASE module (libdbd-xbase-perl) reads from a table's multiple index: its
/// tag names, and per tag "OK name count" or "BAD name why" (see mdx_oracle.pl).
struct TOracleIndex {
    std::vector<std::string> Tags;
    std::vector<std::string> Verdicts;
};
TOracleIndex OracleReadIndex(const std::string& dbfPath, const std::string& mdxPath);
/// python3-dbf writes a table of the older ("old") or the current ("current") layout.
void OracleWrite(const std::string& fsPath, const std::string& layout,
                 const std::vector<std::vector<std::string>>& rows);

} // namespace convcenter_tests
