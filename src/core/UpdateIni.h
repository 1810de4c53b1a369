#pragma once
// The profile text of an update file as the platform's profile reader reads it: section and
// key names without regard to letter case, blanks around names and values and one pair of
// enclosing quotes removed, of a section or key written twice the first one counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace update {

class TUpdateIni {
public:
    /// Names and values view the text the object holds: valid while it lives and reads no
    /// other file.
    struct TEntry {
        std::string_view Section; ///< as spelt in the file, UTF-8
        std::string_view Key;
        std::string_view Value;
        /// Hidden by an earlier copy of its key or section, or outside any section.
        bool Shadowed = false;
        /// Taken by a reader (or known and passed over on purpose).
        mutable bool Used = false;
    };
    /// Names compared as the profile reader compares them, without a folded copy of either.
    struct TFoldedName {
        std::size_t operator()(std::string_view s) const;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    /// The keys of one section that count, as spelt in the file, to their entries' indexes.
    using TKeys = std::unordered_map<std::string_view, std::size_t, TFoldedName, TFoldedName>;

    TUpdateIni() = default;
    // Entries and keys view the object's own text: a copy or a move would view another's.
    TUpdateIni(const TUpdateIni&) = delete;
    TUpdateIni& operator=(const TUpdateIni&) = delete;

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
    void Clear();

    /// The file's text as UTF-8, read once; everything else views it.
    std::string text_;
    std::vector<TEntry> entries_;
    /// Section name (its first spelling) to its keys.
    std::unordered_map<std::string_view, TKeys, TFoldedName, TFoldedName> sections_;
};

} // namespace update
