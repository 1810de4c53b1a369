/*
 * Reads and edits INI files while leaving untouched lines as they are on disk. Objects opened on
 * the same path share one Document, which holds the raw lines and an index of sections and keys
 * built from them. The member functions for reading and writing lock it, call Refresh to reload a
 * file that changed on disk, and then look up or edit. Edits are staged on a copy of the lines and
 * reach the file through Commit. The static functions ReadOneString, ForEachValue, SectionSpans
 * and ForEachValueIn parse bytes directly and need no Document. In both ways names ignore letter
 * case and the first copy of a section or key wins.
 */
#include "rtl/IniFile.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <sys/stat.h>

namespace rtl {
namespace {

// None occurs only on a last line without a line feed; the other two let a file with mixed line
// ends be written back unchanged.
enum class Eol : unsigned char { None, Lf, CrLf };

struct Line {
    std::string text; // as on disk, without the line end
    Eol eol;
};

// One key line of a section. Later copies of a key are kept as well, since deleting the key has to
// find them all.
struct Entry {
    std::string key;
    std::string value;
    // Index into Document::lines, valid until the lines change and Index runs again.
    std::size_t line;
    bool first; // not hidden by an earlier copy of the key
};

struct Section {
    std::string name;
    std::size_t header;
    // A new key is inserted right after this line.
    std::size_t lastKeyLine; // the header when the section has no key
    bool first;              // not hidden by an earlier section of that name
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> firstEntry; // folded key -> entries index
};

// What a file looked like when it was read; any change means it has to be read again.
struct Signature {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    // Catches a change that leaves size and modification time alone, such as a copy that restores
    // the time. Device and inode catch a file that was replaced by a rename.
    timespec ctime{};

    bool operator==(const Signature& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// A missing file and an empty path both give the default signature, so two looks at an absent file
// compare equal and cause no reload.
Signature SignatureOf(const std::string& fsPath) {
    Signature sig;
    struct stat st;
    if (fsPath.empty() || ::stat(fsPath.c_str(), &st) != 0) return sig;
    sig.exists = true;
    sig.dev = st.st_dev;
    sig.ino = st.st_ino;
    sig.size = st.st_size;
    sig.mtime = st.st_mtim;
    sig.ctime = st.st_ctim;
    return sig;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A carriage return counts as blank, so a stray one at the end of a line does not become part of a
// value.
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

// Removes one pair of equal quotes. A single quote mark or a mixed pair stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Makes the lookup form of a caller's name. The index is built with LowerCase on names that
// ParseLine has trimmed, so both sides agree.
std::string Fold(std::string_view s) {
    return LowerCase(Trim(s));
}

enum class Kind { Other, Section, Key };

// The views point into the parsed line and are valid only as long as its text.
struct ParsedLine {
    Kind kind = Kind::Other;
    std::string_view name;      // section name or key
    std::string_view value;     // unquoted
    std::size_t valueStart = 0; // where a rewritten value begins: after '=' and its blanks
};

// Sorts a line into header, key or other; comments, blank lines and malformed lines are Other and
// carry no name. For the line Name = "x" the key is Name, the value is x without quotes, and
// valueStart is 7, where the opening quote stands.
ParsedLine ParseLine(std::string_view raw) {
    ParsedLine p;
    // A NUL ends the text as far as any reader of the platform is concerned.
    if (const std::size_t nul = raw.find('\0'); nul != std::string_view::npos) raw = raw.substr(0, nul);
    const std::string_view t = Trim(raw);
    if (t.empty() || t.front() == ';') return p;
    if (t.front() == '[') {
        const std::size_t close = t.find(']');
        // A line that starts with '[' is never a key, even if it contains '='.
        if (close == std::string_view::npos) return p;
        p.kind = Kind::Section;
        // Text after the first ']' is ignored.
        p.name = Trim(t.substr(1, close - 1));
        return p;
    }
    const std::size_t eq = raw.find('=');
    if (eq == std::string_view::npos) return p;
    p.name = Trim(raw.substr(0, eq));
    // A line such as "=5" has no key and is left alone.
    if (p.name.empty()) return p;
    p.kind = Kind::Key;
    p.valueStart = eq + 1;
    while (p.valueStart < raw.size() && (raw[p.valueStart] == ' ' || raw[p.valueStart] == '\t'))
        ++p.valueStart;
    // Blanks around the value go before the quotes do, so blanks inside the quotes survive.
    p.value = Unquote(Trim(raw.substr(eq + 1)));
    return p;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The length is given because a NUL inside the literal would otherwise end the set early.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

// Text written into a value stays on its line and ends where a C string would.
std::string CleanValue(std::string_view value) {
    // Without a NUL find returns npos, and substr then takes the whole value.
    std::string v(value.substr(0, value.find('\0')));
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    return v;
}

// A ']' would close the header early, and a line break would split it. An empty name is allowed
// and gives "[]".
bool ValidSection(std::string_view section) {
    return section.find(']') == std::string_view::npos && !HasLineBreakOrNul(section);
}

// Refuses keys that ParseLine would read back as something else: a leading '[' makes a header, a
// leading ';' a comment, and '=' would cut the key short.
bool ValidKey(std::string_view key) {
    return !key.empty() && key.front() != '[' && key.front() != ';' &&
           key.find('=') == std::string_view::npos && !HasLineBreakOrNul(key);
}

// Accepts decimal, 0x and $ forms: "0x1F" gives 31 and "$FF" gives 255. The whole text must be a
// number, so "12px" fails. `out` is set only on success.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2), base = 16;
    } else if (s.size() > 1 && s[0] == '$') {
        s.remove_prefix(1), base = 16;
    }
    if (s.empty()) return false;
    if (base == 16) {
        // Up to 32 bits, wrapping into the signed range as the VCL's reader does.
        unsigned int u = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), u, 16);
        if (ec != std::errc() || end != s.data() + s.size()) return false;
        // "0xFFFFFFFF" becomes -1.
        out = static_cast<int>(u);
        return true;
    }
    if (s[0] == '+') s.remove_prefix(1);
    // Parsed wider than int, so that a number out of range is refused by the comparison below.
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || end != s.data() + s.size() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

// The shared state of one file. Its methods do not lock: the caller holds `mutex` and has called
// Refresh. Pointers returned by Find last only until Index runs again.
struct TIniFile::Document {
    std::mutex mutex;
    std::string fsPath;
    bool loaded = false;
    // The state of the file that `lines` was read from or last written to.
    Signature sig;
    bool utf8 = false; // the file starts with a UTF-8 byte order mark
    std::vector<Line> lines;
    std::vector<Section> sections;
    // Holds only the first section of each name, so lookups do not see the later ones.
    std::unordered_map<std::string, std::size_t> firstSection; // folded name -> sections index

    std::string FromDisk(std::string_view s) const { return utf8 ? std::string(s) : Cp1252ToUtf8(s); }
    std::string ToDisk(std::string_view s) const { return utf8 ? std::string(s) : Utf8ToCp1252(s); }

    // Reloads only when the signature differs, so repeated reads cost one stat. A missing file
    // gives no lines: reads then return defaults, and a write creates the file.
    void Refresh() {
        Signature now = SignatureOf(fsPath);
        if (loaded && now == sig) return;
        // The signature is taken before reading, so a change during the read is seen next time.
        sig = now;
        loaded = true;
        std::string bytes;
        if (!now.exists || !ReadFileBytes(fsPath, bytes)) bytes.clear();
        Split(bytes);
        Index();
    }

    // Cuts the bytes so that joining text and line ends gives them back exactly: "a\r\nb" becomes
    // "a" with CrLf and "b" with None. A final line feed adds no empty line, and a byte order mark
    // stays in the first line's text.
    void Split(std::string_view bytes) {
        lines.clear();
        utf8 = bytes.substr(0, kBom.size()) == kBom;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t lf = bytes.find('\n', start);
            if (lf == std::string_view::npos) {
                lines.push_back({std::string(bytes.substr(start)), Eol::None});
                break;
            }
            const bool cr = lf > start && bytes[lf - 1] == '\r';
            lines.push_back(
                {std::string(bytes.substr(start, lf - start - (cr ? 1 : 0))), cr ? Eol::CrLf : Eol::Lf});
            start = lf + 1;
        }
    }

    ParsedLine ParseAt(std::size_t i) const {
        std::string_view raw = lines[i].text;
        if (i == 0 && utf8) raw.remove_prefix(kBom.size());
        return ParseLine(raw);
    }

    // Rebuilds the sections from `lines` and must run after each change to them, because entries
    // refer to lines by number. Keys before the first header belong to no section and are skipped.
    void Index() {
        sections.clear();
        firstSection.clear();
        Section* current = nullptr;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ParsedLine p = ParseAt(i);
            if (p.kind == Kind::Section) {
                sections.push_back({FromDisk(p.name), i, i, false, {}, {}});
                // Adding a section may move the earlier ones in memory, so the pointer is taken
                // again each time.
                current = &sections.back();
                current->first =
                    firstSection.try_emplace(LowerCase(current->name), sections.size() - 1).second;
            } else if (p.kind == Kind::Key && current) {
                Entry& e =
                    current->entries.emplace_back(Entry{FromDisk(p.name), FromDisk(p.value), i, false});
                e.first =
                    current->firstEntry.try_emplace(LowerCase(e.key), current->entries.size() - 1).second;
                current->lastKeyLine = i;
            }
        }
    }

    const Section* Find(std::string_view section) const {
        const auto it = firstSection.find(Fold(section));
        return it == firstSection.end() ? nullptr : &sections[it->second];
    }

    // Accepts a null section, so the result of the section lookup can be passed on unchecked.
    static const Entry* Find(const Section* s, std::string_view key) {
        if (!s) return nullptr;
        const auto it = s->firstEntry.find(Fold(key));
        return it == s->firstEntry.end() ? nullptr : &s->entries[it->second];
    }

    // Takes the line end of the first line that has one, so added lines match the file.
    Eol Style() const {
        for (const Line& l : lines)
            if (l.eol != Eol::None) return l.eol;
        return Eol::CrLf; // what the platform writes
    }

    // Inserts whole lines before `pos`; at the end of a file without a final line feed the
    // new last line goes without one too.
    void Insert(std::vector<Line>& out, std::size_t pos, const std::vector<std::string>& texts) const {
        const Eol style = Style();
        bool keepOpenEnd = false;
        if (pos == out.size() && !out.empty() && out.back().eol == Eol::None) {
            // Without a line end here the first new line would be glued to the old last line.
            out.back().eol = style;
            keepOpenEnd = true;
        }
        std::vector<Line> added;
        for (const std::string& t : texts)
            added.push_back({t, style});
        // Needs at least one text in `texts`; both calls in Stage pass one or more.
        if (keepOpenEnd) added.back().eol = Eol::None;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(pos), added.begin(), added.end());
    }

    // Writes the lines and takes them over in memory only after the write succeeded, so after a
    // failure `lines` still shows the old content.
    bool Commit(std::vector<Line> next) {
        // The file holds these lines already: nothing to write.
        if (sig.exists &&
            std::equal(next.begin(), next.end(), lines.begin(), lines.end(),
                       [](const Line& a, const Line& b) { return a.eol == b.eol && a.text == b.text; }))
            return true;
        std::string bytes;
        for (const Line& l : next) {
            bytes += l.text;
            if (l.eol == Eol::CrLf) bytes += "\r\n";
            if (l.eol == Eol::Lf) bytes += '\n';
        }
        if (!WriteFileAtomic(fsPath, bytes)) return false;
        lines = std::move(next);
        Index();
        // Keeps the next Refresh from reading back what was just written.
        sig = SignatureOf(fsPath);
        return true;
    }

    bool Write(std::string_view section, std::string_view key, std::string_view value) {
        std::vector<Line> next;
        return Stage(section, key, value, next) && Commit(std::move(next));
    }

    // Several edits, one commit: each edit is applied in memory, so the next one finds what the
    // last one added; a failure puts the lines back as they were.
    bool WriteMany(const std::vector<TIniValue>& values) {
        // Edits are staged straight into `lines`, so the old state is kept to return to.
        const std::vector<Line> saved = lines;
        bool ok = true;
        for (const TIniValue& v : values) {
            std::vector<Line> next;
            if (!Stage(v.section, v.key, v.value, next)) {
                ok = false;
                break;
            }
            lines = std::move(next);
            // The edit may have moved lines, and the next Stage looks up by the new numbers.
            Index();
        }
        std::vector<Line> staged = std::move(lines);
        // Put back even on success: Commit compares the staged lines with `lines`, which must be
        // what the file holds.
        lines = saved;
        Index();
        return ok && Commit(std::move(staged));
    }

    // The file's lines with the key set; nothing is written.
    bool Stage(std::string_view section, std::string_view key, std::string_view value,
               std::vector<Line>& next) {
        section = Trim(section);
        key = Trim(key);
        if (!ValidSection(section) || !ValidKey(key) || fsPath.empty()) return false;
        const std::string diskValue = ToDisk(CleanValue(value));
        next = lines;
        const Section* s = Find(section);
        if (const Entry* e = Find(s, key)) {
            const ParsedLine p = ParseAt(e->line);
            std::string& text = next[e->line].text;
            const std::size_t bom = (e->line == 0 && utf8) ? kBom.size() : 0;
            // Keeps the key's spelling and the blanks around '='. Writing y over the line Name =
            // "x" gives Name = y, and the old quotes go with the old value.
            text = text.substr(0, bom + p.valueStart) + diskValue;
        } else if (s) {
            // Goes behind the last key and not to the section's end, so blank lines and comments
            // that follow stay between it and the next header.
            Insert(next, s->lastKeyLine + 1, {ToDisk(key) + "=" + diskValue});
        } else {
            std::vector<std::string> texts;
            // Puts one empty line before the new header, unless the file is empty or already ends
            // with a blank line.
            if (!next.empty() && !Trim(next.back().text).empty()) texts.emplace_back();
            std::string& header = texts.emplace_back(1, '[');
            header += ToDisk(section);
            header += ']';
            texts.push_back(ToDisk(key) + "=" + diskValue);
            Insert(next, next.size(), texts);
        }
        return true;
    }

    // Removes the marked lines; a file that ended without a line feed still does.
    bool Remove(const std::vector<bool>& drop) {
        const bool openEnd = !lines.empty() && lines.back().eol == Eol::None;
        std::vector<Line> next;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!drop[i]) next.push_back(lines[i]);
        if (openEnd && !next.empty()) next.back().eol = Eol::None;
        return Commit(std::move(next));
    }

    bool EraseSection(std::string_view section) {
        const std::string folded = Fold(section);
        std::vector<bool> drop(lines.size(), false);
        bool any = false;
        // Goes through all sections of that name, since a hidden copy would otherwise come into
        // view once the first is gone.
        for (const Section& s : sections) {
            if (LowerCase(s.name) != folded) continue;
            any = true;
            // Removal ends at the last key and the blank lines after it, so a comment that follows
            // stays. With "[A]", "x=1", an empty line and "[B]", the first three lines go.
            std::size_t end = s.lastKeyLine + 1;
            // Blank lines after the section go with it, so the neighbours keep one gap.
            while (end < lines.size() && Trim(lines[end].text).empty())
                ++end;
            for (std::size_t i = s.header; i < end; ++i)
                drop[i] = true;
        }
        // A section that is not there counts as erased, and nothing is written.
        return !any || Remove(drop);
    }

    bool DeleteKey(std::string_view section, std::string_view key) {
        const Section* s = Find(section);
        if (!Find(s, key)) return true;
        const std::string folded = Fold(key);
        std::vector<bool> drop(lines.size(), false);
        // Drops each copy of the key in this section, or a hidden one would take effect after the
        // deletion.
        for (const Entry& e : s->entries)
            if (LowerCase(e.key) == folded) drop[e.line] = true;
        return Remove(drop);
    }
};

std::shared_ptr<TIniFile::Document> TIniFile::Open(const std::string& path) {
    std::string key;
    if (!path.empty()) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(ResolveCase(path), ec);
        // Makes different spellings of a path meet in one Document: "a/../b.ini" and "b.ini" give
        // the same key. An empty path keeps an empty key, and its Document has nothing to read and
        // refuses writes.
        key = (ec ? std::filesystem::path(ResolveCase(path)) : p).lexically_normal().string();
    }
    // Never emptied: the program opens a handful of files, often one object per access.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<Document>> cache;
    // Guards only the map; the content of each Document has its own mutex.
    std::lock_guard lock(mutex);
    auto& doc = cache[key];
    if (!doc) {
        doc = std::make_shared<Document>();
        doc->fsPath = key;
    }
    return doc;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)), doc_(Open(path_)) {}

TIniFile::~TIniFile() = default;

// The default is used only when the key is missing; a key with an empty value gives "".
std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    const Entry* e = Document::Find(doc_->Find(section), key);
    return e ? e->value : std::string(defaultValue);
}

namespace {

/// Each line of a file's bytes, parsed, the byte order mark and line ends left out; `visit`
/// returns false to stop.
template <class Visit> void ForEachParsedLine(std::string_view bytes, Visit visit) {
    std::size_t start = bytes.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        start = end + 1;
        if (!visit(ParseLine(raw))) return;
    }
}

} // namespace

// Reads the file afresh without the shared Document and stops parsing as soon as the answer is
// known, for a caller that needs one value.
std::string TIniFile::ReadOneString(const std::string& path, std::string_view section, std::string_view key,
                                    std::string_view defaultValue) {
    std::string bytes;
    if (path.empty() || !ReadFileBytes(ResolveCase(path), bytes)) return std::string(defaultValue);
    const bool utf8 = std::string_view(bytes).substr(0, kBom.size()) == kBom;
    const auto fromDisk = [utf8](std::string_view s) { return utf8 ? std::string(s) : Cp1252ToUtf8(s); };
    const std::string wantedSection = Fold(section);
    const std::string wantedKey = Fold(key);
    bool inSection = false;
    std::optional<std::string> found;
    ForEachParsedLine(bytes, [&](const ParsedLine& p) {
        if (p.kind == Kind::Section) {
            // Only the first section of the name counts: where it ends, the key is not there.
            if (inSection) return false;
            inSection = LowerCase(fromDisk(p.name)) == wantedSection;
        } else if (p.kind == Kind::Key && inSection && LowerCase(fromDisk(p.name)) == wantedKey) {
            found = fromDisk(p.value);
            return false;
        }
        return true;
    });
    return found ? *found : std::string(defaultValue);
}

void TIniFile::ForEachValue(std::string_view bytes,
                            const std::function<void(const std::string& section, const std::string& key,
                                                     std::string value)>& visit) {
    // A section written again is hidden, as are the keys of it written again.
    for (const SectionSpan& span : SectionSpans(bytes))
        ForEachValueIn(bytes, span, [&](const std::string& key, std::string value) { visit(span.name, key, std::move(value)); });
}

// Finds where each section's key lines lie, so that a caller can parse only the sections it wants.
// For "[A]\nx=1\n[B]\n" A covers bytes 4 to 8 and B the empty range at 12.
std::vector<TIniFile::SectionSpan> TIniFile::SectionSpans(std::string_view bytes) {
    const bool utf8 = bytes.substr(0, kBom.size()) == kBom;
    std::vector<SectionSpan> spans;
    std::unordered_set<std::string> seen;
    bool open = false;
    std::size_t start = utf8 ? kBom.size() : 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::size_t lineStart = start;
        start = end + 1;
        // Only a line whose first non-blank is '[' can be a header; ParseLine has the last word.
        std::size_t first = lineStart;
        while (first < end && IsBlank(bytes[first]))
            ++first;
        if (first == end || bytes[first] != '[') continue;
        std::string_view raw = bytes.substr(lineStart, end - lineStart);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const ParsedLine p = ParseLine(raw);
        if (p.kind != Kind::Section) continue;
        // Any header ends the open section, a repeated one included, so hidden lines do not fall
        // into the span before it.
        if (open) spans.back().end = lineStart;
        std::string name = utf8 ? std::string(p.name) : Cp1252ToUtf8(p.name);
        // A section written again is hidden: its lines belong to no span.
        open = seen.insert(LowerCase(name)).second;
        // A last header without a line feed leaves `start` one past the end, so it is capped. The
        // end is set to the end of the text until a later header moves it.
        if (open) spans.push_back({std::move(name), std::min(start, bytes.size()), bytes.size(), utf8});
    }
    return spans;
}

// `bytes` must be the text that the span was made from, since the span holds only offsets into it.
// The first copy of each key is visited, in file order.
void TIniFile::ForEachValueIn(std::string_view bytes, const SectionSpan& span,
                              const std::function<void(const std::string& key, std::string value)>& visit) {
    const auto fromDisk = [&span](std::string_view s) { return span.utf8 ? std::string(s) : Cp1252ToUtf8(s); };
    std::unordered_set<std::string> keysSeen;
    const std::string_view lines = bytes.substr(span.begin, span.end - span.begin);
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view raw = lines.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        start = end + 1;
        const ParsedLine p = ParseLine(raw);
        if (p.kind != Kind::Key) continue;
        std::string key = fromDisk(p.name);
        if (keysSeen.insert(LowerCase(key)).second) visit(key, fromDisk(p.value));
    }
}

// A missing key and a value that is not a number both give the default.
int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    const Entry* e = Document::Find(doc_->Find(section), key);
    int value = 0;
    return e && ParseInt(e->value, value) ? value : defaultValue;
}

// Any number other than 0 is true. A word such as "true" is not a number and gives the default.
bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::lock_guard lock(doc_->mutex);
    // Reloading first applies the edit to the file as it is now, so changes made elsewhere since
    // the last access are kept.
    doc_->Refresh();
    return doc_->Write(section, key, value);
}

bool TIniFile::WriteStrings(std::string_view section,
                            const std::vector<std::pair<std::string, std::string>>& keyValues) {
    std::vector<TIniValue> values;
    values.reserve(keyValues.size());
    for (const auto& [key, value] : keyValues)
        values.push_back({std::string(section), key, value});
    return WriteStrings(values);
}

// All values are written in one replacement of the file, or none is when one of the names is not
// valid.
bool TIniFile::WriteStrings(const std::vector<TIniValue>& values) {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    return doc_->WriteMany(values);
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

// Returns the keys in file order, spelled as in their first copy.
std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    std::vector<std::string> keys;
    if (const Section* s = doc_->Find(section))
        for (const Entry& e : s->entries)
            if (e.first) keys.push_back(e.key);
    return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    std::vector<std::string> names;
    for (const Section& s : doc_->sections)
        if (s.first) names.push_back(s.name);
    return names;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(std::string_view section) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    std::vector<std::pair<std::string, std::string>> values;
    if (const Section* s = doc_->Find(section))
        for (const Entry& e : s->entries)
            if (e.first) values.emplace_back(e.key, e.value);
    return values;
}

// A header without any key under it counts as not existing here, although ReadSections lists it.
bool TIniFile::SectionExists(std::string_view section) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    const Section* s = doc_->Find(section);
    return s && !s->entries.empty();
}

// A key with an empty value exists.
bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    return Document::Find(doc_->Find(section), key) != nullptr;
}

bool TIniFile::EraseSection(std::string_view section) {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    return doc_->EraseSection(section);
}

// Returns true when the key was not there, as its absence is what was asked for.
bool TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    std::lock_guard lock(doc_->mutex);
    doc_->Refresh();
    return doc_->DeleteKey(section, key);
}

} // namespace rtl
