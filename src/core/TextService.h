#pragma once
// The texts of the language file, read once and kept parsed. Every text the program shows is
// looked up here by section and key; a text the file lacks reads as "**".
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class TTextService {
public:
    /// What a text reads as when the language file lacks it. Also the "not set" value of the
    /// update files, so it is never shortened or translated.
    static constexpr std::string_view kMissing = "**";

    /// Reads the language file whole (the program's path form or a file-system path), replacing
    /// the texts read before. A missing file leaves no text, so every lookup reads "**".
    /// Only the sections are found here; a section's texts are taken from the bytes when one
    /// of them is first asked for (a start needs few of the file's sections).
    /// Sections and keys follow the profile-file rules: letter case and surrounding blanks do
    /// not count, and of a key written twice the first one counts. The file that was loaded
    /// last, with the same bytes on disk and no text merged or set over it since, is not parsed
    /// again: a start asks for its language file several times.
    void Load(const std::string& path);
    /// Reads profile text (UTF-8) on top of what is loaded: its keys replace those of the same
    /// name. Tests and the page harness add texts this way.
    void Merge(std::string_view iniText);
    /// Sets one text.
    void Set(std::string_view section, std::string_view key, std::string value);
    /// Forgets every text and the file.
    void Clear();

    /// Whether Load ran since the last Clear, and on which file.
    bool Loaded() const { return loaded_; }
    const std::string& FileName() const { return path_; }
    std::size_t Count() const;

    /// The text, "**" when the file lacks it.
    std::string Text(std::string_view section, std::string_view key) const;
    /// The text, or `fallback` when the file lacks it.
    std::string Text(std::string_view section, std::string_view key, std::string_view fallback) const;
    /// The text, or nullptr when the file lacks it.
    const std::string* Find(std::string_view section, std::string_view key) const;
    bool Has(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }
    /// Whether the file has a text in the section (a page's section that lacks one is misspelt).
    bool HasSection(std::string_view section) const;

private:
    /// A section of the loaded file, its texts not yet taken in while `pending`.
    struct Section {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool pending = true;
    };
    void Insert(std::string_view section, std::string_view key, std::string value, bool replace);
    void ClearLocked();
    /// Takes in the texts of the file's section of that folded name, once; under `mutex_`.
    void ReadSection(const std::string& folded) const;
    const std::string* FindLocked(std::string_view section, std::string_view key) const;

    std::string path_;
    bool loaded_ = false;
    /// The loaded file's bytes (none when it was missing), only valid while `asLoaded_`: a
    /// file is the same by its content, whatever its times say.
    std::string bytes_;
    bool existed_ = false;
    /// The texts are the file's as loaded: nothing merged or set since.
    bool asLoaded_ = false;
    bool utf8_ = false;
    /// Folded "section" -> where its lines lie in `bytes_`.
    mutable std::unordered_map<std::string, Section> sections_;
    /// Folded "section" + '\x1f' + folded "key" -> text. A text found stays where it is (the
    /// map's nodes do not move), so a pointer handed out holds while sections are read in.
    mutable std::unordered_map<std::string, std::string> texts_;
    /// Lookups may come from any thread, and a lookup may read a section in.
    mutable std::mutex mutex_;
};
