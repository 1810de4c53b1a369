#pragma once
// The call-number and address history lists of the transfer dialog, apart from any window: one
// entry per line in the system's 8-bit code page with CR LF, the newest first, at most five.
#include <string>
#include <vector>

namespace transfer {

inline constexpr std::size_t kHistoryEntries = 5;

/// The entries of a history file; a missing or unreadable file is an empty history.
std::vector<std::string> ReadHistoryFile(const std::string& path);
/// Writes the list whole (or not at all); false when it could not be written.
bool WriteHistoryFile(const std::string& path, const std::vector<std::string>& entries);
/// `entry` first, every other copy of it removed, the list cut to five; an empty entry changes
/// nothing.
void PushHistoryEntry(std::vector<std::string>& entries, const std::string& entry);
/// A TCP history entry split at its first ":" into address and port; without ":" the port is
/// empty.
void SplitAddressEntry(const std::string& entry, std::string& address, std::string& port);

/// The text of a serial port list entry with the user's name for the port: the port name padded
/// with blanks to 9 (a name of 4 characters), 8 (5 characters) or 7 characters, and a longer
/// name followed by one blank, then the name in brackets; the bare port name when the name is
/// empty or "**".
std::string PortEntryText(const std::string& port, const std::string& name);

} // namespace transfer
