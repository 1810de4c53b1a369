/*
 * Keeps the language file's texts in a hash map under folded section and key names. Load stores
 * the raw bytes and records only where each section lies; the first lookup, insertion or count
 * that needs a section moves its texts into the map. Merged and set texts go into the same map and
 * win over the file's. One mutex guards all of this, and the helpers ReadSection, FindLocked,
 * ClearLocked and Insert expect it to be held already.
 */
#include "core/TextService.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <cstring>

namespace {

// The carriage return counts as blank, so lines ending in CR LF lose it when trimmed.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

/// Appends the folded form of a section or key: ASCII directly, anything else through the
/// profile files' letter rules.
void AppendFolded(std::string& out, std::string_view name) {
    // The name is trimmed before it is folded, so " Allg " and "ALLG" give the same "allg".
    name = Trim(name);
    const std::size_t at = out.size();
    out.append(name);
    for (std::size_t i = at; i < out.size(); ++i) {
        const char c = out[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // One byte outside ASCII discards the part folded so far and folds the whole name
            // again. Text in front of `at`, such as the section of a full key, stays untouched.
            out.resize(at);
            out += rtl::LowerCase(name);
            return;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
}

/// How many lines `bytes` has, about.
std::size_t LineCount(std::string_view bytes) {
    // Counts the line feeds plus one, so "a\nb\n" gives 3. The number only sizes the table, where
    // a little too much does no harm.
    std::size_t lines = 1;
    for (const char* p = bytes.data(); const void* at = std::memchr(p, '\n', bytes.data() + bytes.size() - p);
         p = static_cast<const char*>(at) + 1)
        ++lines;
    return lines;
}

// The separator keeps pairs apart that would otherwise join to the same string, such as "ab" with
// "c" and "a" with "bc".
std::string FoldedKey(std::string_view section, std::string_view key) {
    std::string folded;
    folded.reserve(section.size() + key.size() + 1);
    AppendFolded(folded, section);
    folded += '\x1f';
    AppendFolded(folded, key);
    return folded;
}

// Only a matching pair is removed, and only one. Since Merge trims before it calls this, quotes
// are the way to keep blanks at the ends of a text: `" a "` gives " a ".
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

void TTextService::Load(const std::string& path) {
    std::string bytes;
    // The file is read before the lock is taken, so lookups of other threads do not wait for the
    // disk.
    const bool exists = !path.empty() && rtl::ReadFileBytes(rtl::ResolveCase(path), bytes);
    const std::lock_guard lock(mutex_);
    // A missing file counts as the same only if it was missing before too; an empty file has the
    // same bytes but a different `existed_`.
    if (loaded_ && asLoaded_ && path == path_ && exists == existed_ && bytes == bytes_) return;
    ClearLocked();
    path_ = path;
    loaded_ = true;
    bytes_ = std::move(bytes);
    existed_ = exists;
    asLoaded_ = true;
    if (!existed_) return;
    // About a text a line: the table is sized once, not grown step by step.
    texts_.reserve(LineCount(bytes_));
    for (rtl::TIniFile::SectionSpan& span : rtl::TIniFile::SectionSpans(bytes_)) {
        utf8_ = span.utf8;
        std::string folded;
        AppendFolded(folded, span.name);
        // Of two sections whose names fold alike, the first one found is kept.
        sections_.try_emplace(std::move(folded), Section{span.begin, span.end, true});
    }
}

// Changes the mutable maps although it is const, because lookups that are const themselves trigger
// it. An unknown section or one already taken in returns at once, so repeated lookups cost no
// second parse.
void TTextService::ReadSection(const std::string& folded) const {
    const auto it = sections_.find(folded);
    if (it == sections_.end() || !it->second.pending) return;
    it->second.pending = false;
    const rtl::TIniFile::SectionSpan span{std::string(), it->second.begin, it->second.end, utf8_};
    std::string prefix = folded;
    prefix += '\x1f';
    rtl::TIniFile::ForEachValueIn(bytes_, span, [this, &prefix](const std::string& key, std::string value) {
        std::string full = prefix;
        AppendFolded(full, key);
        // A text merged or set over the file's before its section was read in stays.
        texts_.try_emplace(std::move(full), std::move(value));
    });
}

// Keys before the first header go to the section with the empty name. A header without a closing
// bracket is skipped, and the keys after it still belong to the section before.
void TTextService::Merge(std::string_view iniText) {
    const std::lock_guard lock(mutex_);
    std::string section;
    while (!iniText.empty()) {
        const std::size_t end = iniText.find('\n');
        std::string_view line = iniText.substr(0, end);
        iniText = end == std::string_view::npos ? std::string_view() : iniText.substr(end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos) section = std::string(Trim(line.substr(1, close - 1)));
            continue;
        }
        // The first '=' splits the line, so "a=b=c" sets key "a" to "b=c". Lines without one, or
        // with a blank key, are skipped.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)).empty()) continue;
        Insert(section, line.substr(0, eq), std::string(Unquote(Trim(line.substr(eq + 1)))), true);
    }
}

void TTextService::Set(std::string_view section, std::string_view key, std::string value) {
    const std::lock_guard lock(mutex_);
    Insert(section, key, std::move(value), true);
}

void TTextService::Clear() {
    const std::lock_guard lock(mutex_);
    ClearLocked();
}

// The entries of `sections_` are offsets into `bytes_`, so both must be emptied together. It takes
// no lock because Load already holds the mutex, which cannot be locked twice by one thread.
void TTextService::ClearLocked() {
    texts_.clear();
    sections_.clear();
    bytes_.clear();
    path_.clear();
    loaded_ = false;
    asLoaded_ = false;
}

void TTextService::Insert(std::string_view section, std::string_view key, std::string value, bool replace) {
    // A text merged or set over the file's goes with the next load.
    if (replace) asLoaded_ = false;
    std::string folded = FoldedKey(section, key);
    // The file's texts of the section first: of a key in both, the one set here counts.
    ReadSection(folded.substr(0, folded.find('\x1f')));
    if (replace)
        texts_.insert_or_assign(std::move(folded), std::move(value));
    else
        texts_.try_emplace(std::move(folded), std::move(value));
}

// The pointer leads into the map and is used after the lock is gone. It ends with the next Clear
// or with a Load that replaces the texts; Text returns a copy and has no such limit.
const std::string* TTextService::Find(std::string_view section, std::string_view key) const {
    const std::lock_guard lock(mutex_);
    return FindLocked(section, key);
}

const std::string* TTextService::FindLocked(std::string_view section, std::string_view key) const {
    std::string folded;
    folded.reserve(section.size() + key.size() + 1);
    // The section is folded first and alone, since ReadSection needs that name without the
    // separator and key.
    AppendFolded(folded, section);
    ReadSection(folded);
    folded += '\x1f';
    AppendFolded(folded, key);
    const auto it = texts_.find(folded);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string TTextService::Text(std::string_view section, std::string_view key) const {
    return Text(section, key, kMissing);
}

std::string TTextService::Text(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    const std::lock_guard lock(mutex_);
    const std::string* text = FindLocked(section, key);
    return text != nullptr ? *text : std::string(fallback);
}

bool TTextService::HasSection(std::string_view section) const {
    std::string prefix;
    AppendFolded(prefix, section);
    const std::lock_guard lock(mutex_);
    ReadSection(prefix);
    // With the separator at its end the prefix matches whole names only: "sys" does not find the
    // texts of "sysmeld".
    prefix += '\x1f';
    for (const auto& entry : texts_)
        if (entry.first.starts_with(prefix)) return true;
    return false;
}

std::size_t TTextService::Count() const {
    const std::lock_guard lock(mutex_);
    // Takes in the sections still pending, so the count covers the whole file and not just what
    // was looked up. ReadSection adds to `texts_` alone, which keeps this walk over `sections_`
    // valid.
    for (const auto& [folded, section] : sections_)
        if (section.pending) ReadSection(folded);
    return texts_.size();
}
