#include "core/UpdateIni.h"

#include "rtl/Cp1252.h"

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

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

std::string TUpdateIni::Fold(std::string_view name) {
    return rtl::UpperCase(name);
}

bool TUpdateIni::Parse(std::string_view bytes, std::string& error) {
    entries_.clear();
    index_.clear();
    sections_.clear();
    if (bytes.size() > kMaxBytes) {
        error = "the file is too big for an update file";
        return false;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        error = "the file holds NUL bytes: it is no text file";
        return false;
    }
    std::string text;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        text = std::string(bytes.substr(3));
    else
        text = rtl::Cp1252ToUtf8(bytes);

    std::unordered_set<std::string> sectionsSeen;
    std::string section;
    bool sectionShadowed = false;
    bool inSection = false;
    std::size_t lineNo = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                // Keys below a broken section line would land in the section before it.
                error = "line " + std::to_string(lineNo) + ": a section name without its closing bracket";
                entries_.clear();
                index_.clear();
                sections_.clear();
                return false;
            }
            section = std::string(Trim(line.substr(1, close - 1)));
            inSection = true;
            sectionShadowed = !sectionsSeen.insert(Fold(section)).second;
            continue;
        }
        const std::size_t eq = line.find('=');
        TEntry entry;
        entry.Section = inSection ? section : std::string();
        entry.Key = std::string(Trim(line.substr(0, eq)));
        if (eq != std::string_view::npos) entry.Value = std::string(Unquote(Trim(line.substr(eq + 1))));
        const std::string id = Fold(entry.Section) + '\n' + Fold(entry.Key);
        // A line without '=' and a key before the first section are never read; a later copy
        // of a section or key is hidden by the first.
        entry.Shadowed =
            !inSection || eq == std::string_view::npos || sectionShadowed || index_.count(id) != 0;
        if (!entry.Shadowed) {
            index_.emplace(id, entries_.size());
            sections_.insert(Fold(entry.Section));
        }
        entries_.push_back(std::move(entry));
    }
    return true;
}

bool TUpdateIni::HasSection(std::string_view section) const {
    return sections_.count(Fold(section)) != 0;
}

const TUpdateIni::TEntry* TUpdateIni::Find(std::string_view section, std::string_view key) const {
    const auto it = index_.find(Fold(section) + '\n' + Fold(key));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

} // namespace update
