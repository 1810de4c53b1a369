#pragma once
// The device table on disk: the conversion center's base folder, opening (with the creation
// of a missing table and the upgrade of a table of the older layout), writing the whole file
// at once, and the numbered history copies an import makes first.
#include "convcenter/DbfCodec.h"

#include <string>

namespace convcenter {

class TDeviceTable;

/// The conversion center's base folder, with a trailing separator: the program folder when it
/// holds a folder "dbf", else the user folder, where "dbf" is made when missing. The folder
/// "Update" below it is made when missing too.
std::string ChooseBasePath(const std::string& programPath, const std::string& userPath);

enum class TTableOpen {
    Opened,
    Created,     ///< there was no table: an empty one was written
    Upgraded,    ///< a table of the older layout: copied to "dbf\Bak\", rewritten in the current one
    Refused,     ///< a damaged table: left as it is, and never written while this store lives
    WriteFailed, ///< the new or upgraded table could not be written (the old one is untouched)
};

class TDeviceTableStore {
public:
    explicit TDeviceTableStore(std::string basePath);

    const std::string& BasePath() const { return basePath_; }
    std::string TablePath() const { return basePath_ + "dbf\\ConvCfg.dbf"; }
    std::string IndexPath() const { return basePath_ + "dbf\\ConvCfg.mdx"; }

    /// Fills the table from the file (the index "Standort" active).
    TTableOpen Open(TDeviceTable& table);
    /// Why the last Open refused the file.
    TDbfRefusal Refusal() const { return refusal_; }
    /// Whether Save may write: false after a refused open.
    bool Writable() const { return writable_; }
    /// Writes the whole table in one step (a crash or a full disk leaves the previous file);
    /// false when it could not, or when the table was refused.
    bool Save(const TDeviceTable& table) const;
    /// Copies the table file (and an index file, when one lies beside it) into "dbf\History\"
    /// as "ConvCfg.dbf.~n" ("ConvCfg.mdx.~n"), n one above the highest number there.
    bool SaveHistory() const;

private:
    std::string basePath_;
    TDbfRefusal refusal_ = TDbfRefusal::None;
    bool writable_ = false;
};

} // namespace convcenter
