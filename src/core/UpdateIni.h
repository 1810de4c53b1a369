#pragma once
// The profile text of an update file as the platform's profile reader reads it: section and
// key names without regard to letter case, blanks around names and values and one pair of
// enclosing quotes removed, of a section or key written twice the first one counts.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace update {

class TUpdateIni {
public:
    struct TEntry {
        std::string Section; ///< as spelt in the file, UTF-8
        std::string Key;
        std::string Value;
        /// Hidden by an earlier copy of its key or section.
        bool Shadowed = false;
        /// Taken by a reader (or known and passed over on purpose).
        mutable bool Used = false;
    };

    /// Reads the bytes; false with the reason when they are no profile text (a NUL byte, a
    /// section line without its closing bracket, a file far too big for an update file).
    bool Parse(std::string_view bytes, std::string& error);

    /// The entry of a key, or null when the file does not hold it.
    const TEntry* Find(std::string_view section, std::string_view key) const;
    /// Whether the file holds a key of the section that counts.
    bool HasSection(std::string_view section) const;
    const std::vector<TEntry>& Entries() const { return entries_; }

private:
    static std::string Fold(std::string_view name);

    std::vector<TEntry> entries_;
    /// Folded "section\nkey" to the entry's index.
    std::unordered_map<std::string, std::size_t> index_;
    /// Folded names of the sections with keys that count.
    std::unordered_set<std::string> sections_;
};

} // namespace update
