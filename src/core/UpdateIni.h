#pragma once
// The profile text of an update file as the platform's profile reader reads it: section and
// key names without regard to letter case, blanks around names and values and one pair of
// enclosing quotes removed, of a section or key written twice the first one counts.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace update {

class TUpdateIni {
public:
    struct TEntry {
        std::string Section; ///< as spelt in the file, UTF-8
        std::string Key;
        std::string Value;
        /// Hidden by an earlier copy of its key or section, or outside any section.
        bool Shadowed = false;
        /// Taken by a reader (or known and passed over on purpose).
        mutable bool Used = false;
    };
    /// The keys of one section that count, folded, to their entries' indexes.
    using TKeys = std::unordered_map<std::string, std::size_t>;

    /// Reads the bytes; false with the reason when they are no profile text (a NUL byte, a
    /// section line without its closing bracket, a file far too big for an update file).
    bool Parse(std::string_view bytes, std::string& error);

    /// The keys of a section; null when the file holds none of it.
    const TKeys* Keys(std::string_view section) const;
    /// The entry of a key of those keys, or null when the file does not hold it.
    const TEntry* Find(const TKeys* keys, std::string_view key) const;
    const TEntry* Find(std::string_view section, std::string_view key) const {
        return Find(Keys(section), key);
    }
    const std::vector<TEntry>& Entries() const { return entries_; }

private:
    /// A name as the index compares it (upper case).
    static std::string Fold(std::string_view name);
    void Clear();

    std::vector<TEntry> entries_;
    /// Folded section name to its keys.
    std::unordered_map<std::string, TKeys> sections_;
};

} // namespace update
