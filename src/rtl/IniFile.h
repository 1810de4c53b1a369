#pragma once
// Profile files (settings, language file) with the platform's private-profile rules, kept
// as they were written: a change rewrites only the line it concerns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtl {

/// One key of a several-section write.
struct TIniValue {
    std::string section;
    std::string key;
    std::string value;
};

/// Sections and keys compare without regard to letter case (code page 1252 letters, so "Grün"
/// is "GRÜN"); blanks and tabs around section names, keys and values do not count, neither in
/// the file nor in the arguments; one pair of enclosing quotes around a value is removed on
/// read. Lines starting with ';' are comments, lines without '=' are ignored, and of a key or
/// section written twice the first one counts. Damaged files (NUL bytes, broken lines, no
/// final line feed) read as far as they can; a missing file reads as empty.
///
/// The file is cp1252 on disk (UTF-8 when it starts with a UTF-8 byte order mark), the API is
/// UTF-8. Each write goes to the disk at once, replacing the whole file atomically, and keeps
/// every other line, comment, blank line and the file's line ends as they were; a write that
/// changes no line leaves the file untouched. All objects
/// on one path share one cached copy, which is read again when the file changes on disk, so
/// they see each other's writes. Safe to use from several threads.
class TIniFile {
public:
    explicit TIniFile(std::string path);
    ~TIniFile();
    TIniFile(const TIniFile&) = default;
    TIniFile& operator=(const TIniFile&) = default;

    /// The path as given to the constructor.
    const std::string& FileName() const { return path_; }

    /// A key that is present with an empty value reads as "", not as the default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    /// Decimal, or hexadecimal after "0x" or "$" (up to 32 bits, as the VCL reads them);
    /// anything else, an out-of-range number included, gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    /// Any integer other than 0 is true; a value that is no integer gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    /// An existing key gets the new value on its own line; a new key goes after the last key of
    /// its section, a new section at the end of the file. Line breaks in the value become
    /// blanks. False when the file could not be written (it is then unchanged) or when the
    /// section or key could not be read back (a key with '=', a section with ']').
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    /// Several keys of one section in one replacement of the file: all of them or, when one
    /// cannot be written, none (the file is then unchanged).
    bool WriteStrings(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& keyValues);
    /// Keys of any sections in one replacement of the file, all or none, in order.
    bool WriteStrings(const std::vector<TIniValue>& values);
    /// Writes "1" or "0".
    bool WriteBool(std::string_view section, std::string_view key, bool value);

    /// Keys of the section in file order, as spelt in the file.
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;
    /// As the VCL's: true when the section holds at least one key.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    /// One value read straight from the file by the rules above, without the shared copy: a
    /// caller that wants one key of a large file (a language file's language) neither splits
    /// and indexes the whole file nor keeps it in memory. A missing file gives the default.
    static std::string ReadOneString(const std::string& path, std::string_view section, std::string_view key,
                                     std::string_view defaultValue);
    /// Every key a reader of these file bytes sees (of a section or key written twice the first
    /// one), in file order, as UTF-8: for a caller that takes a whole file in once (the language
    /// file's texts) and keeps no shared copy of it.
    static void ForEachValue(std::string_view bytes,
                             const std::function<void(const std::string& section, const std::string& key,
                                                      std::string value)>& visit);
    /// Where a section's keys lie in a file's bytes: the lines after its header up to the next
    /// header, and whether the file is UTF-8 (else code page 1252).
    struct SectionSpan {
        std::string name; ///< as UTF-8, as spelt in the file
        std::size_t begin = 0;
        std::size_t end = 0;
        bool utf8 = false;
    };
    /// The sections ForEachValue would visit (of a section written twice the first one), in file
    /// order, found without parsing their keys: a caller that needs few of a large file's
    /// sections reads only those.
    static std::vector<SectionSpan> SectionSpans(std::string_view bytes);
    /// The keys ForEachValue gives for the section of `span` (of `bytes`), in file order.
    static void ForEachValueIn(std::string_view bytes, const SectionSpan& span,
                               const std::function<void(const std::string& key, std::string value)>& visit);

    /// Removes every occurrence of the section with its keys and the comments among them.
    bool EraseSection(std::string_view section);
    /// Removes the key (and any later copy of it in the same section).
    bool DeleteKey(std::string_view section, std::string_view key);

private:
    struct Document;
    /// The one shared copy for the file, keyed by its absolute path in the letter case found on disk.
    static std::shared_ptr<Document> Open(const std::string& path);

    std::string path_;
    std::shared_ptr<Document> doc_;
};

} // namespace rtl
