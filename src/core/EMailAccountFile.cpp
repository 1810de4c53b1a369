/*
 * Carries e-mail accounts between the records of a configuration and an ini file. SaveAccounts
 * collects all values with their passwords protected, writes them into a copy beside the file and
 * then renames the copy over it. LoadAccounts reads and checks all entries before it fills the
 * first record, so a refused load changes none. Both use the same key table, whose order ties
 * together the key names, the field sizes and the record fields.
 */
#include "core/EMailAccountFile.h"

#include "record/CfgEMailKonto.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace mailfile {

namespace {

constexpr std::string_view kSection = "E_Mail";

// The values index kKeyInfo and the arrays in Fields and RecordText, so a new key must take the
// same place in all of them; kKeys stays last because it is their count.
enum TKey { KeyBez, KeyAdr, KeyAbs, KeyAbsPort, KeyUser, KeyPwd, kKeys };

// The keys in the order they are written; each with the most the record field takes.
struct TKeyInfo {
    const char* Stem;
    std::size_t Capacity;
};
constexpr TKeyInfo kKeyInfo[kKeys] = {
    {"EditBez", sizeof(TCfgEMailKonto::Bez)},   {"EditAdr", sizeof(TCfgEMailKonto::Adr)},
    {"EditAbs", sizeof(TCfgEMailKonto::Abs)},   {"EditAbsPort", sizeof(TCfgEMailKonto::AbsPort)},
    {"EditUser", sizeof(TCfgEMailKonto::User)}, {"EditPwd", sizeof(TCfgEMailKonto::Pwd)},
};

std::string Key(TKey key, int n) {
    return kKeyInfo[key].Stem + std::to_string(n);
}

struct TFields {
    char* At[kKeys];
};

TFields Fields(TCfgEMailKonto& k) {
    return {{k.Bez, k.Adr, k.Abs, k.AbsPort, k.User, k.Pwd}};
}

std::string RecordText(const TCfgEMailKonto& k, TKey key) {
    const char* at[kKeys] = {k.Bez, k.Adr, k.Abs, k.AbsPort, k.User, k.Pwd};
    return rtl::FromRecordText(at[key], kKeyInfo[key].Capacity);
}

bool ValidPort(const std::string& port) {
    // An account may leave its port empty. The limit of five digits keeps stoul from overflowing;
    // "0" and "65536" pass that limit but fail the range test below.
    if (port.empty()) return true;
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long v = std::stoul(port);
    return v >= 1 && v <= 65535;
}

std::string Entry(int n, const std::string& name) {
    return "entry " + std::to_string(n) + " (\"" + name + "\")";
}

} // namespace

TResult SaveAccounts(const std::string& path, const TCfgEMailKonto* records, const TPasswordCodec& codec) {
    TResult r;
    // Every value is ready before the file is touched: a password that cannot be protected
    // writes nothing.
    std::vector<std::pair<std::string, std::string>> values;
    for (int n = 0; n < kRecords; ++n) {
        const TCfgEMailKonto& k = records[n];
        // A record counts as used here when it has a name, not by `Aktiv`. The key number is the
        // record's index, so skipped records leave gaps in the numbering.
        if (k.Bez[0] == '\0') continue;
        for (int key = 0; key < kKeys; ++key) {
            std::string value = RecordText(k, static_cast<TKey>(key));
            if (key == KeyPwd) {
                // An empty password goes through Protect as well, and a failure here returns
                // before any file is opened.
                auto sealed = codec.Protect(value);
                if (!sealed) {
                    r.problem = Entry(n, RecordText(k, KeyBez)) + ": the password could not be protected";
                    return r;
                }
                value = std::move(*sealed);
            }
            values.emplace_back(Key(static_cast<TKey>(key), n), std::move(value));
        }
    }
    // The changes go into a copy beside the file, which then replaces it in one step.
    const std::string temp = path + ".new";
    // Stays empty when there is no file yet, so the copy then starts out as an empty file.
    std::string old;
    if (rtl::FileExists(path) && !rtl::ReadFileBytes(path, old)) {
        r.problem = path + ": the file could not be read";
        return r;
    }
    // The copy begins with the old content because WriteString sets single keys; whatever is not
    // rewritten must already be there.
    if (!rtl::WriteFileAtomic(temp, old)) {
        r.problem = path + ": the file could not be written";
        return r;
    }
    {
        // The inner block ends the life of the TIniFile before the copy is renamed.
        rtl::TIniFile ini(temp);
        for (const auto& [key, value] : values)
            if (!ini.WriteString(kSection, key, value)) {
                // The file at `path` is still untouched at this point, so removing the copy is all
                // the undoing needed.
                std::remove(rtl::ToFsPath(temp).c_str());
                r.problem = path + ": the file could not be written";
                return r;
            }
    }
    // rename() replaces the old file in one step: a reader sees the old file or the new one.
    std::error_code ec;
    std::filesystem::rename(rtl::ToFsPath(temp), rtl::ToFsPath(path), ec);
    if (ec) {
        std::remove(rtl::ToFsPath(temp).c_str());
        r.problem = path + ": the file could not be replaced";
        return r;
    }
    r.ok = true;
    return r;
}

TResult LoadAccounts(const std::string& path, TCfgEMailKonto* records, const TPasswordCodec& codec) {
    TResult r;
    if (!rtl::FileExists(path)) {
        r.ok = true;
        return r;
    }
    std::string bytes;
    if (!rtl::ReadFileBytes(path, bytes)) {
        r.problem = path + ": the file could not be read";
        return r;
    }
    // A zero byte marks content that is no plain text; UTF-16 text with Latin letters, for
    // example, is refused here.
    if (bytes.find('\0') != std::string::npos) {
        r.problem = path + ": the file is no text file";
        return r;
    }
    rtl::TIniFile ini(path);
    struct TRead {
        int n;
        std::array<std::string, kKeys> values;
    };
    std::vector<TRead> entries;
    bool taken[kRecords] = {};
    for (int n = 0; n < kRecords; ++n) {
        // Entry n is taken to belong to record n, so it is passed over while that record is
        // defined, even when other records are free.
        if (records[n].Aktiv != 0) continue;
        TRead e{n, {}};
        for (int key : {KeyBez, KeyAdr, KeyAbsPort, KeyAbs, KeyUser, KeyPwd})
            e.values[static_cast<std::size_t>(key)] =
                ini.ReadString(kSection, Key(static_cast<TKey>(key), n), "");
        const std::string& name = e.values[KeyBez];
        // The name decides whether an entry exists; without one its other keys are neither checked
        // nor loaded.
        if (name.empty()) continue;
        for (int key = 0; key < kKeys; ++key) {
            std::string& value = e.values[static_cast<std::size_t>(key)];
            // A value that is not in protected form is taken as the password itself.
            if (key == KeyPwd && codec.IsProtected(value)) {
                auto plain = codec.Reveal(value);
                if (!plain) {
                    r.problem =
                        path + ", " + Entry(n, name) +
                        ": the protected password does not decode (damaged, or written on another computer)";
                    return r;
                }
                value = std::move(*plain);
            }
            // The size is measured after conversion to code page 1252, and one byte is kept for
            // the terminating zero, so the longest text accepted has Capacity - 1 characters. A
            // password is measured after it has been revealed.
            if (rtl::Utf8ToCp1252(value).size() >= kKeyInfo[key].Capacity) {
                r.problem = path + ", " + Entry(n, name) + ": " + kKeyInfo[key].Stem + std::to_string(n) +
                            " is longer than " + std::to_string(kKeyInfo[key].Capacity - 1) + " characters";
                return r;
            }
        }
        if (!ValidPort(e.values[KeyAbsPort])) {
            r.problem = path + ", " + Entry(n, name) + ": the port is no number from 1 to 65535";
            return r;
        }
        entries.push_back(std::move(e));
    }
    // Every entry is sound: now they go in, each into the lowest record still free.
    for (int n = 0; n < kRecords; ++n)
        taken[n] = records[n].Aktiv != 0;
    for (TRead& e : entries) {
        int to = 0;
        while (to < kRecords && taken[to])
            ++to;
        // Each entry was read for a record that was free, so there are never more entries than
        // free records and this is only a guard. With records 0 and 3 defined, entries 1 and 5 go
        // into records 1 and 2.
        if (to == kRecords) break;
        taken[to] = true;
        TCfgEMailKonto& k = records[to];
        TFields f = Fields(k);
        for (int key = 0; key < kKeys; ++key)
            rtl::ToRecordText(f.At[key], kKeyInfo[key].Capacity, e.values[static_cast<std::size_t>(key)]);
        // Marks the record as defined, so a second load skips the entry of the same number and
        // does not use this record again.
        k.Aktiv = 1;
        ++r.loaded;
    }
    for (TRead& e : entries)
        for (std::string& v : e.values)
            std::fill(v.begin(), v.end(), '\0');
    r.ok = true;
    return r;
}

} // namespace mailfile
