#pragma once
// Update instruction files: a small profile text that names changes to a configuration,
// section by section, applied to the record of a document. Every key's target, kind and range
// are the field catalogue's, so a key can never store what the page of the same field would
// refuse.
#include <string>
#include <string_view>
#include <vector>

class TCfgDocument;
struct TCfgData;
struct TCfgKunde;

namespace update {

/// A field that an update changed, for the log and the device table: the values as the update
/// files write them.
struct TUpdateChange {
    std::string Section;
    std::string Key;
    std::string Old;
    std::string New;
};

/// Something the update has to say about a section or key (the key is empty for the whole
/// section or file). A refused value left its field as it was.
struct TUpdateMessage {
    std::string Section;
    std::string Key;
    std::string Text;
    bool Refused = false;
};

struct TUpdateResult {
    /// The file was read and its sections applied; false for a missing, unreadable or damaged
    /// file, which changes nothing.
    bool Read = false;
    std::vector<TUpdateChange> Changes;
    std::vector<TUpdateMessage> Messages;
};

/// Applies the sections of an update file's bytes (code page 1252, or UTF-8 after a byte order
/// mark) to the record, in their fixed order. Keys apply one by one: a value that its field
/// does not take is refused and reported, the others are applied.
TUpdateResult ApplyUpdateText(TCfgData& data, TCfgKunde& kunde, std::string_view bytes);

/// Reads the file and applies it to the document's record; the document counts as modified
/// once the file was read. A file that cannot be read changes nothing and says so.
TUpdateResult ApplyUpdateFile(TCfgDocument& doc, const std::string& path);

/// The path of an update file named in the device table: the update folder below `basePath`
/// (which ends with a separator) and the name. Empty when the name is no plain file name (a
/// folder part, "..", a drive) or is blank.
std::string UpdateFilePath(const std::string& basePath, std::string_view name);

} // namespace update
