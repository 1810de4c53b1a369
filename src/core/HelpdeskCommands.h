#pragma once
// The rules of the helpdesk view's commands that need no window: when a device password prompt
// may be skipped, when a fault simulation would cut the connection's own path, when the
// maintenance extension is offered, which VPN tunnel a name selects, which module a line
// simulation names, and the text that opens a status page of the device's console.
#include <cstdint>
#include <string>

struct TCfgData;
struct TCfgPasswort;

namespace hdcmd {

/// The right words of a password record the prompts consult, by byte offset.
inline constexpr int kRightConsole = 0, kRightConsoleDetails = 4, kRightMaintenance = 8, kRightQueues = 36,
                     kRightService = 44, kRightMaintenanceTest = 48;
/// The right word at that byte offset of a password record (0 for an offset outside it).
std::uint32_t RightWord(const TCfgPasswort& record, int offset);
/// Over a serial or USB link, record 0 granting the right lets the prompt go unasked.
bool PromptSkipped(const TCfgData& cfg, bool localLink, int rightOffset);
/// Some record grants the right.
bool AnyRecordGrants(const TCfgData& cfg, int rightOffset);

/// A path fault simulation would end the connection: the connection runs over that path
/// (wayCode equals its type), or over the central server whose link uses that path (from
/// firmware 7.40 on).
bool SimulationCutsOwnPath(int wayCode, int pathType, int pathNumber, int kzvState, int version);

/// The maintenance extension is offered: lead time and extension configured, the remaining
/// minutes within the lead time, not asked yet in this countdown, the button usable.
bool OfferExtension(const TCfgData& cfg, int restMinutes, bool asked, bool buttonEnabled);

/// The VPN tunnel index whose name is `name`; 8 when none.
int VpnTunnel(const TCfgData& cfg, const std::string& name);

/// The number of a helpdesk tree node's text "(n) ...": the characters after the first up to
/// the first ")"; 0 when they are no number.
int NodeNumber(const std::string& nodeText);

/// The console's password: that of the first record granting the console, unscrambled; empty
/// when none does.
std::string ConsolePassword(const TCfgData& cfg);
/// The keys that log into the console, open a status page and log out again:
/// "L" password CR "s" page CR "l". The device's console takes its password only so, in clear.
std::string ConsolePageText(const std::string& password, char page);
/// The console text buffer the device takes in one piece.
inline constexpr std::size_t kConsoleTextMax = 29;

} // namespace hdcmd
