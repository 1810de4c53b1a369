#pragma once
// The extension modules of the two buses that need no window: which slot holds a module of a
// bus, which lines and ports of a module's range are in use before a change moves them, a line
// before the range that refers to a moved module, and the S/U ML line of a JIV module.
#include <cstdint>

class Global_Fkt;
class TCfgDocument;
struct TCfgData;
struct TCfgModul;

namespace modules {

inline constexpr int kLines = 256;
inline constexpr int kPorts = 152;

/// Whether a slot holds a module of bus `bus` (5 X1, 3 X3X5; an interface number 0 counts as
/// X3X5) rather than an entry the interface page derives or another bus's module.
bool OnBus(const TCfgModul& m, int bus);

/// Lines from `firstLine` (from 1) in use (NSL routing or a function), and the last of them
/// (from 0; 0 when none). A first line of 0 or beyond the lines names no range.
bool LinesUsedFrom(const TCfgData& d, const Global_Fkt& gf, int firstLine);
int LastUsedLineFrom(const TCfgData& d, const Global_Fkt& gf, int firstLine);
/// The same for the output ports from `firstPort`.
bool PortsUsedFrom(const TCfgData& d, int firstPort);
int LastUsedPortFrom(const TCfgData& d, int firstPort);

/// A line before `firstLine` whose function switches a port of slot `slot` or a later one:
/// moving those modules would leave it pointing elsewhere.
bool LineBeforeSwitchesMovedPort(const TCfgData& d, int firstLine, int slot);

/// The S/U ML set-up of slot `s`: its last line and its last two ports; and the undo. A slot
/// whose range has no line or fewer than two ports is left alone.
void SetUpSuML(TCfgDocument& doc, int s);
void UndoSuML(TCfgDocument& doc, int s);

} // namespace modules
