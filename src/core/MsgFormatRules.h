#pragma once
// The SMS and e-mail message formats without a window: which of the 42 message fields each
// channel offers for an event type and at which level of the editor's tree, the example each
// field gives in the editor's preview, the configuration's tables of field numbers and free
// texts, and the standard formats' values in the settings file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TCfgMsgFormat;

namespace msgformat {

inline constexpr int kSms = 0;
inline constexpr int kEMail = 1;
inline constexpr int kFields = 42;
inline constexpr int kEventTypes = 15;
inline constexpr int kEntries = 256;
/// Characters of a free text (its slot holds one more, the terminator).
inline constexpr int kFreeText = 20;

/// The tree level of `field` (1..42) for event type `evt` (0..14) on `channel`: 0 a top node,
/// 1 a child of the top node before it, -1 not offered.
int Level(int channel, int field, int evt);

/// The fields offered, one display name a line ("\n" between), each preceded by a tab per level.
std::string SourceTreeText(int channel, int evt, const std::vector<std::string>& names);

/// What the preview shows besides fixed texts: language texts, the configuration's SMS device
/// text, separators 3 to 9 and the two free texts typed.
struct TPreviewTexts {
    std::string TxtFehlt;
    std::string EreignisText;
    std::string StatusTxt0;
    std::string StatusWay0;
    std::string StatusActiv;
    std::string SpgNameBat;
    std::string EMailAdresse;
    std::string DeviceText;
    std::array<std::string, 7> Separators;
    std::string FreeText1;
    std::string FreeText2;
};

/// The example of `field` for event type `evt` (0..14); "" for a field outside 1..42.
std::string Example(int field, int evt, const TPreviewTexts& texts);

/// The preview of a list of entries: for each entry, the example of every field of that name;
/// "Beispiel-Text" when that gives nothing.
std::string Preview(const std::vector<std::string>& entries, const std::vector<std::string>& names, int evt,
                    const TPreviewTexts& texts);

/// The field number of each entry: the first field of its name; entries of no field are left
/// out, and at most 256 numbers are kept.
std::vector<int> FieldsOf(const std::vector<std::string>& entries, const std::vector<std::string>& names);

/// Entry `i` of the table of (channel, evt).
std::uint32_t Entry(const TCfgMsgFormat& format, int channel, int evt, int i);
/// The field numbers 1..42 of the table in order (other values skipped).
std::vector<int> ListOf(const TCfgMsgFormat& format, int channel, int evt);
/// The table of (channel, evt) cleared and filled with `fields` from entry 0 (at most 256).
void StoreList(TCfgMsgFormat& format, int channel, int evt, const std::vector<int>& fields);
/// Free text `which` (0, 1) of (channel, evt).
std::string FreeText(const TCfgMsgFormat& format, int channel, int evt, int which);
/// Written with at most 20 characters and its terminator; nothing beyond its slot changes.
void SetFreeText(TCfgMsgFormat& format, int channel, int evt, int which, const std::string& text);

/// A standard format as the settings file keeps it: for each entry, the number of every field
/// of that name, each followed by ",".
std::string StandardValue(const std::vector<std::string>& entries, const std::vector<std::string>& names);
/// Writes the standard format of (channel, evt) into section [TxtFormate] of the settings file
/// `path`, changing no other key; false when the file could not be written.
bool WriteStandard(const std::string& path, int channel, int evt, const std::string& value,
                   const std::string& freeText1, const std::string& freeText2);

} // namespace msgformat
