#include "core/UpdateIni.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <utility>

namespace update {

namespace {

// An update file names a few thousand keys at most; anything far bigger is no update file.
constexpr std::size_t kMaxBytes = 4u << 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

std::size_t TUpdateIni::TFoldedName::operator()(std::string_view s) const {
    return rtl::FoldedHash(s);
}

bool TUpdateIni::TFoldedName::operator()(std::string_view a, std::string_view b) const {
    return rtl::SameText(a, b);
}

void TUpdateIni::Clear() {
    text_.clear();
    entries_.clear();
    sections_.clear();
}

bool TUpdateIni::Parse(std::string_view bytes, std::string& error) {
    Clear();
    if (bytes.size() > kMaxBytes) {
        error = "the file is too big for an update file";
        return false;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        error = "the file holds NUL bytes: it is no text file";
        return false;
    }
    // Code page 1252 is decoded once for the whole text; most files are plain ASCII.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        text_.assign(bytes.substr(3));
    else if (IsAscii(bytes))
        text_.assign(bytes);
    else
        text_ = rtl::Cp1252ToUtf8(bytes);
    std::string_view rest = text_;
    const auto lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    entries_.reserve(lines);
    // Each entry notes the keys it goes to (null for none) until all are read: a key is
    // indexed as spelt in its entry.
    std::vector<TKeys*> keysOf;
    keysOf.reserve(lines);
    std::string_view section;
    TKeys* keys = nullptr; // the current section's, null while it is a later copy
    bool inSection = false;
    std::size_t lineNo = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // Keys below a broken section line would land in the section before it.
                error = "line " + std::to_string(lineNo) + ": a section name without its closing bracket";
                Clear();
                return false;
            }
            section = Trim(line.substr(1, close - 1));
            inSection = true;
            const auto [it, added] = sections_.try_emplace(section);
            keys = added ? &it->second : nullptr;
            continue;
        }
        const std::size_t eq = line.find('=');
        TEntry& entry = entries_.emplace_back();
        if (inSection) entry.Section = section;
        entry.Key = Trim(line.substr(0, eq));
        if (eq != std::string_view::npos) entry.Value = Unquote(Trim(line.substr(eq + 1)));
        // A line without '=' and a key before the first section are never read.
        keysOf.push_back(eq == std::string_view::npos ? nullptr : keys);
    }
    // A later copy of a section or key is hidden by the first.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].Shadowed = keysOf[i] == nullptr || !keysOf[i]->try_emplace(entries_[i].Key, i).second;
    return true;
}

const TUpdateIni::TKeys* TUpdateIni::Keys(std::string_view section) const {
    const auto it = sections_.find(section);
    return it == sections_.end() || it->second.empty() ? nullptr : &it->second;
}

const TUpdateIni::TEntry* TUpdateIni::Find(const TKeys* keys, std::string_view key) const {
    if (keys == nullptr) return nullptr;
    const auto it = keys->find(key);
    return it == keys->end() ? nullptr : &entries_[it->second];
}

} // namespace update
