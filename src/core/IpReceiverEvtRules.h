#pragma once
// The IP receiver's event groups without a window: which state each of a group's 32 boxes
// shows, which boxes lie on the extension panel, and the group list's entries.
#include <string>
#include <string_view>

namespace julk5evt {

inline constexpr int kGroups = 4;
inline constexpr int kStates = 32;

/// The state box `box` (0 to 31, the box numbered box + 1) shows.
int StateOfBox(int box);
/// The box (0 to 31) that shows `state`.
int BoxOfState(int state);
/// Whether box `box` (0 to 31) lies on the extension panel, which stays closed until one of its
/// boxes is ticked or the user opens it.
bool OnExtensionPanel(int box);
/// Group `group`'s (0 to 3) entry in the group list: its name, or its number from 1 while it has
/// none.
std::string GroupEntry(std::string_view name, int group);

} // namespace julk5evt
