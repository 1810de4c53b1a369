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

std::string TUpdateIni::Fold(std::string_view name) {
    // Names are nearly always ASCII: those need no code page's letters.
    std::string folded(name);
    for (char& c : folded) {
        if (static_cast<unsigned char>(c) >= 0x80) return rtl::UpperCase(name);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

void TUpdateIni::Clear() {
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
    const bool utf8 = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    std::string_view rest = utf8 ? bytes.substr(3) : bytes;
    entries_.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);

    std::string section;
    TKeys* keys = nullptr; // the current section's, null while it is a later copy
    bool inSection = false;
    std::size_t lineNo = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNo;
        // Lines with code page 1252 letters are decoded one by one; most lines are ASCII.
        std::string decoded;
        if (!utf8 && !IsAscii(raw)) {
            decoded = rtl::Cp1252ToUtf8(raw);
            raw = decoded;
        }
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // Keys below a broken section line would land in the section before it.
                error = "line " + std::to_string(lineNo) + ": a section name without its closing bracket";
                Clear();
                return false;
            }
            section = std::string(Trim(line.substr(1, close - 1)));
            inSection = true;
            const auto [it, added] = sections_.try_emplace(Fold(section));
            keys = added ? &it->second : nullptr;
            continue;
        }
        const std::size_t eq = line.find('=');
        TEntry entry;
        entry.Section = inSection ? section : std::string();
        entry.Key = std::string(Trim(line.substr(0, eq)));
        if (eq != std::string_view::npos) entry.Value = std::string(Unquote(Trim(line.substr(eq + 1))));
        // A line without '=' and a key before the first section are never read; a later copy
        // of a section or key is hidden by the first.
        entry.Shadowed = keys == nullptr || eq == std::string_view::npos ||
                         !keys->try_emplace(Fold(entry.Key), entries_.size()).second;
        entries_.push_back(std::move(entry));
    }
    return true;
}

const TUpdateIni::TKeys* TUpdateIni::Keys(std::string_view section) const {
    const auto it = sections_.find(Fold(section));
    return it == sections_.end() || it->second.empty() ? nullptr : &it->second;
}

const TUpdateIni::TEntry* TUpdateIni::Find(const TKeys* keys, std::string_view key) const {
    if (keys == nullptr) return nullptr;
    const auto it = keys->find(Fold(key));
    return it == keys->end() ? nullptr : &entries_[it->second];
}

} // namespace update
