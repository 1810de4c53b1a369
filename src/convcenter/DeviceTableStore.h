#pragma once
// The device table on disk: the conversion center's base folder, opening (with the creation
// of a missing table and the upgrade of a table of the older layout), writing the whole file
// at once with its production index beside it, and the numbered history copies an import
// makes first.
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

    /// Fills the table from the file (the index "Standort" active). An index file that is not
    /// the one the table gives (missing, damaged, older) is made anew from the table.
    TTableOpen Open(TDeviceTable& table);
    /// The last Open found the index file out of step with the table and wrote it anew, or
    /// could not write it (the table is usable all the same; the next Save tries again).
    bool IndexRebuilt() const { return indexRebuilt_; }
    bool IndexFailed() const { return indexFailed_; }
    /// Why the last Open refused the file.
    TDbfRefusal Refusal() const { return refusal_; }
    /// Whether Save may write: false after a refused open.
    bool Writable() const { return writable_; }
    /// Writes the whole table in one step (a crash or a full disk leaves the previous file),
    /// then its index; false when either could not be written, or when the table was refused.
    /// An index left behind a crash between the two is made anew by the next Open.
    bool Save(const TDeviceTable& table) const;
    /// Copies the table file (and an index file, when one lies beside it) into "dbf\History\"
    /// as "ConvCfg.dbf.~n" ("ConvCfg.mdx.~n"), n one above the highest number there.
    bool SaveHistory() const;

private:
    std::string basePath_;
    /// Writes the index of the table's rows; false when it could not.
    bool SaveIndex(const TDeviceTable& table) const;

    TDbfRefusal refusal_ = TDbfRefusal::None;
    bool writable_ = false;
    bool indexRebuilt_ = false;
    bool indexFailed_ = false;
};

} // namespace convcenter
