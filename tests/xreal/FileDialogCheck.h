#pragma once
// Looks at the running file dialog of Qt's as a user reading its detail view does: every column
// shows its title and its texts whole inside the list, the dialog lies on the screen, and the
// texts it shows come from the language file.
#include "User.h"

#include <set>
#include <string>
#include <vector>

namespace xreal {

/// Waits until the running file dialog lists at least `entries` entries of its folder (Qt
/// reads a folder on a thread of its own); false (with a failure) when it does not.
bool WaitForFileList(User& u, int entries, const std::string& what);

/// What keeps the running file dialog's columns from showing whole, or the dialog from lying
/// on the screen, one line each; empty when nothing does. Asked on the UI thread.
std::vector<std::string> FileDialogColumnFindings();

/// The texts of the running file dialog's own that hold a word `words` lacks: its title, its
/// labels and buttons, its column titles, the types of the entries it lists, its filters.
/// Asked on the UI thread.
std::vector<std::string> FileDialogForeignTexts(const std::set<std::string>& words, const std::string& where);

} // namespace xreal
