#include "convcenter/DbfCodec.h"

#include "rtl/ByteCursor.h"
#include "rtl/RunTimeLibrary.h"

#include <shapefil.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace convcenter {

const char* DbfLibraryFileName() {
    return ORVELL_SHAPELIB_LIBRARY;
}

namespace {

/// shapelib's routines, from the library loaded when a table is first read or written: a start
/// that opens none neither loads nor relocates it. Null when it cannot be loaded.
struct Shapelib {
#define ORVELL_SHAPELIB_ROUTINES(X) X(DBFAddField) X(DBFClose) X(DBFCreateLL) X(DBFGetFieldInfo) X(DBFOpenLL) X(DBFReadTuple) X(DBFSetLastModifiedDate) X(DBFWriteTuple) X(SASetupDefaultHooks)
    ORVELL_SHAPELIB_ROUTINES(ORVELL_ROUTINE_MEMBER)
    bool Find(void* library) { return true ORVELL_SHAPELIB_ROUTINES(ORVELL_ROUTINE_FIND); }
#undef ORVELL_SHAPELIB_ROUTINES
};

const Shapelib* LoadedShapelib() {
    return rtl::LoadRoutines<Shapelib>(DbfLibraryFileName());
}


// ---- shapelib's file hooks over memory ------------------------------------------------------
// The hooks are plain functions without a context argument: the files of the one read or
// write in progress on this thread are found through a thread-local pointer.

struct MemFile {
    std::string* Data;
    std::size_t Pos = 0;
};

struct MemFs {
    std::map<std::string, std::string> Files;
};

thread_local MemFs* tFs = nullptr;

SAFile MemOpen(const char* name, const char* access) {
    if (tFs == nullptr) return nullptr;
    auto it = tFs->Files.find(name);
    if (access[0] == 'w') {
        it = tFs->Files.insert_or_assign(name, std::string()).first;
    } else if (it == tFs->Files.end()) {
        return nullptr;
    }
    return reinterpret_cast<SAFile>(new MemFile{&it->second});
}

MemFile& Of(SAFile file) {
    return *reinterpret_cast<MemFile*>(file);
}

SAOffset MemRead(void* p, SAOffset size, SAOffset count, SAFile file) {
    MemFile& f = Of(file);
    if (size == 0) return 0;
    const std::size_t left = f.Pos < f.Data->size() ? f.Data->size() - f.Pos : 0;
    const std::size_t items = std::min<std::size_t>(count, left / size);
    bytes::ReadOver(*f.Data).CopyAt(f.Pos, p, items * size);
    f.Pos += items * size;
    return items;
}

SAOffset MemWrite(void* p, SAOffset size, SAOffset count, SAFile file) {
    MemFile& f = Of(file);
    const std::size_t bytes = size * count;
    if (f.Data->size() < f.Pos + bytes) f.Data->resize(f.Pos + bytes, '\0');
    bytes::WriteOver(*f.Data).CopyAt(f.Pos, p, bytes);
    f.Pos += bytes;
    return count;
}

SAOffset MemSeek(SAFile file, SAOffset offset, int whence) {
    MemFile& f = Of(file);
    const std::size_t base = whence == SEEK_CUR ? f.Pos : whence == SEEK_END ? f.Data->size() : 0;
    f.Pos = base + offset;
    return 0;
}

SAOffset MemTell(SAFile file) {
    return Of(file).Pos;
}

int MemFlush(SAFile) {
    return 0;
}

int MemClose(SAFile file) {
    delete reinterpret_cast<MemFile*>(file);
    return 0;
}

int MemRemove(const char* name) {
    if (tFs != nullptr) tFs->Files.erase(name);
    return 0;
}

void MemError(const char*) {
    // Refusals are told by the caller from what it checked; shapelib's text adds nothing.
}

SAHooks MemHooks(const Shapelib& lib) {
    SAHooks hooks;
    lib.SASetupDefaultHooks(&hooks);
    hooks.FOpen = MemOpen;
    hooks.FRead = MemRead;
    hooks.FWrite = MemWrite;
    hooks.FSeek = MemSeek;
    hooks.FTell = MemTell;
    hooks.FFlush = MemFlush;
    hooks.FClose = MemClose;
    hooks.Remove = MemRemove;
    hooks.Error = MemError;
    return hooks;
}

/// Makes `fs` the files the hooks see while it lives.
class FsScope {
public:
    explicit FsScope(MemFs& fs) : previous_(tFs) { tFs = &fs; }
    ~FsScope() { tFs = previous_; }
    FsScope(const FsScope&) = delete;
    FsScope& operator=(const FsScope&) = delete;

private:
    MemFs* previous_;
};

struct DbfCloser {
    // A handle is only ever made with the loaded library.
    void operator()(DBFInfo* handle) const { LoadedShapelib()->DBFClose(handle); }
};
using DbfPtr = std::unique_ptr<DBFInfo, DbfCloser>;

constexpr const char* kMemName = "ConvCfg.dbf";
constexpr std::size_t kFileHeader = 32;
constexpr std::size_t kFieldDescriptor = 32;
constexpr std::size_t kProductionIndexFlagAt = 28;

// The file header: the version at 0, last change YY MM DD at 1, the record count at 4, the
// header's and a record's length at 8 and 10.
constexpr std::size_t kTableVersionAt = 0;
constexpr std::size_t kChangedAt = 1;
constexpr std::size_t kRecordCountAt = 4;
constexpr std::size_t kHeaderLengthAt = 8;
constexpr std::size_t kRecordLengthAt = 10;

/// Today's date where the header keeps the last change.
void PutChangeDate(bytes::TByteWriter& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    file.Put8At(kChangedAt, static_cast<std::uint32_t>(local.tm_year));
    file.Put8At(kChangedAt + 1, static_cast<std::uint32_t>(local.tm_mon + 1));
    file.Put8At(kChangedAt + 2, static_cast<std::uint32_t>(local.tm_mday));
}

/// The fields of a row into a record's bytes, each from its offset, cut to its width; the rest
/// stays blank.
template <class OffsetOf> void PutRow(bytes::TByteWriter& tuple, const TDeviceRow& row, OffsetOf offsetOf) {
    for (int f = 0; f < kFieldCount; ++f) {
        const std::string& text = row[static_cast<std::size_t>(f)];
        tuple.CopyAt(offsetOf(f), text.data(),
                     std::min(text.size(), static_cast<std::size_t>(FieldWidth(f))));
    }
}

/// The field layout of the file: every field a character field of the expected name and
/// width, in order.
bool LayoutIs(const Shapelib& lib, DBFInfo& dbf, const TDeviceField* fields, int count) {
    if (dbf.nFields != count) return false;
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        if (lib.DBFGetFieldInfo(&dbf, i, name, &width, &decimals) == FTInvalid) return false;
        if (dbf.pachFieldType[i] != 'C' || FieldOfName(name) != fields[i] || width != FieldWidth(fields[i]))
            return false;
    }
    return true;
}

/// A field's text from the raw record: the padding blanks (and NULs some tools leave) go, the
/// leading blanks stay.
std::string FieldText(const bytes::TByteCursor& record, int offset, int size) {
    std::string text(static_cast<std::size_t>(size), '\0');
    record.CopyAt(static_cast<std::size_t>(offset), text.data(), text.size());
    const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

TDbfRead ReadDeviceTable(const std::string& bytes) {
    TDbfRead result;
    auto refuse = [&result](TDbfRefusal why) {
        result.Refusal = why;
        result.Rows.clear();
        return result;
    };
    const bytes::TByteCursor file = bytes::ReadOver(bytes);
    const bytes::TByteCursor head = file.SubAt(0, kFileHeader);
    if (!file.Ok()) return refuse(TDbfRefusal::Short);
    const std::uint8_t version = head.U8At(kTableVersionAt);
    if (version == 0x04 || version == 0x8C) return refuse(TDbfRefusal::Level7);
    // dBASE III and IV tables, with or without a memo file; character fields only here.
    if ((version & 0x07) != 0x03) return refuse(TDbfRefusal::Header);
    const std::uint32_t records = head.U32At(kRecordCountAt);
    const unsigned headerLength = head.U16At(kHeaderLengthAt);
    const unsigned recordLength = head.U16At(kRecordLengthAt);
    if (headerLength < kFileHeader + kFieldDescriptor + 1 || recordLength < 2 || records > 0x7FFFFFFF)
        return refuse(TDbfRefusal::Header);
    if (bytes.size() < headerLength + static_cast<std::uint64_t>(records) * recordLength)
        return refuse(TDbfRefusal::Short);
    result.HadProductionIndex = head.U8At(kProductionIndexFlagAt) != 0;

    // Without the library the file is not taken, and the message names the library.
    const Shapelib* loaded = LoadedShapelib();
    if (loaded == nullptr) return refuse(TDbfRefusal::Library);
    const Shapelib& lib = *loaded;
    MemFs fs;
    fs.Files[kMemName] = bytes;
    FsScope scope(fs);
    SAHooks hooks = MemHooks(lib);
    DbfPtr dbf(lib.DBFOpenLL(kMemName, "rb", &hooks));
    if (!dbf) return refuse(TDbfRefusal::Header);
    if (LayoutIs(lib, *dbf, kOldLayout.data(), kOldFieldCount)) {
        result.Layout = TDbfLayout::Old;
    } else {
        static constexpr std::array<TDeviceField, kFieldCount> kCurrent = [] {
            std::array<TDeviceField, kFieldCount> all{};
            for (int f = 0; f < kFieldCount; ++f)
                all[static_cast<std::size_t>(f)] = static_cast<TDeviceField>(f);
            return all;
        }();
        if (!LayoutIs(lib, *dbf, kCurrent.data(), kFieldCount)) return refuse(TDbfRefusal::Layout);
    }
    if (dbf->nRecords != static_cast<int>(records)) return refuse(TDbfRefusal::Header);
    result.Rows.reserve(records);
    for (int r = 0; r < dbf->nRecords; ++r) {
        const char* tuple = lib.DBFReadTuple(dbf.get(), r);
        if (tuple == nullptr) return refuse(TDbfRefusal::Short);
        // The fields' places come from the file's own descriptors: held to the record's length.
        const bytes::TByteCursor record(reinterpret_cast<const std::uint8_t*>(tuple),
                                        static_cast<std::size_t>(dbf->nRecordLength));
        if (record.U8At(0) == '*') continue; // deleted: the table shows it no more
        TDeviceRow row;
        for (int i = 0; i < dbf->nFields; ++i) {
            const int field = result.Layout == TDbfLayout::Old ? kOldLayout[static_cast<std::size_t>(i)] : i;
            row[static_cast<std::size_t>(field)] =
                FieldText(record, dbf->panFieldOffset[i], dbf->panFieldSize[i]);
        }
        if (!record.Ok()) return refuse(TDbfRefusal::Layout);
        result.Rows.push_back(std::move(row));
    }
    return result;
}

bool PatchDeviceRecord(std::string& file, std::size_t record, const TDeviceRow& row) {
    // A record is the deletion mark and the fields in order.
    const bytes::TByteCursor bytes = bytes::ReadOver(file);
    const bytes::TByteCursor head = bytes.SubAt(0, kFileHeader);
    if (!bytes.Ok()) return false;
    const std::size_t count = head.U32At(kRecordCountAt);
    const std::size_t header = head.U16At(kHeaderLengthAt);
    const std::size_t length = head.U16At(kRecordLengthAt);
    std::size_t width = 1;
    std::array<std::size_t, kFieldCount> offsets{};
    for (int f = 0; f < kFieldCount; ++f) {
        offsets[static_cast<std::size_t>(f)] = width;
        width += static_cast<std::size_t>(FieldWidth(f));
    }
    if (length != width || header < kFileHeader || record >= count) return false;
    bytes::TByteWriter out = bytes::WriteOver(file);
    // The table must hold every record its header counts, not only the one replaced.
    out.SubAt(header, count * length);
    if (!out.Ok()) return false;
    bytes::TByteWriter tuple = out.SubAt(header + record * length, length);
    tuple.FillAt(0, ' ', length);
    PutRow(tuple, row, [&offsets](int f) { return offsets[static_cast<std::size_t>(f)]; });
    PutChangeDate(out);
    return out.Ok();
}

std::string WriteDeviceTable(const std::vector<TDeviceRow>& rows) {
    const Shapelib* loaded = LoadedShapelib();
    if (loaded == nullptr) return {};
    const Shapelib& lib = *loaded;
    MemFs fs;
    FsScope scope(fs);
    SAHooks hooks = MemHooks(lib);
    {
        // Language driver 87 (0x57): ANSI, code page 1252.
        DbfPtr dbf(lib.DBFCreateLL(kMemName, "LDID/87", &hooks));
        if (!dbf) return {};
        for (int f = 0; f < kFieldCount; ++f)
            lib.DBFAddField(dbf.get(), FieldName(f), FTString, FieldWidth(f), 0);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        lib.DBFSetLastModifiedDate(dbf.get(), local.tm_year, local.tm_mon + 1, local.tm_mday);
        std::string tuple(static_cast<std::size_t>(dbf->nRecordLength), ' ');
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::fill(tuple.begin(), tuple.end(), ' ');
            bytes::TByteWriter out = bytes::WriteOver(tuple);
            PutRow(out, rows[r], [&dbf](int f) { return static_cast<std::size_t>(dbf->panFieldOffset[f]); });
            if (!out.Ok() || !lib.DBFWriteTuple(dbf.get(), static_cast<int>(r), tuple.data())) return {};
        }
        // An empty table has its header written by the close.
    }
    std::string& file = fs.Files[kMemName];
    // dBASE tools open "ConvCfg.mdx" with the table when this flag says it has one.
    bytes::WriteOver(file).Put8At(kProductionIndexFlagAt, 1);
    return std::move(file);
}

} // namespace convcenter
