#pragma once
// Which lines the image carries: the writer's rule, asked also by the line page, which tells the
// user of a line the file would leave out; and the number name older files give a line.
#include <string>

struct TCfgData;
struct TCfgKunde;

namespace lines {

/// Whether the image keeps line `index` (of the virtual lines when `virtualLine`): only while it
/// reports to a destination of a channel in use (or is released for ESPA), or, for a module
/// line, has a line function or sounds the siren. Any other line is left out with all its values.
bool LineKept(const TCfgData& d, const TCfgKunde& k, int index, bool virtualLine);

/// The number name older configurations carry for line `index` (from 0) without a text of the
/// user's: "Linie1"... (the line page now gives the language file's name, "Line1").
std::string DefaultLineText(int index);

} // namespace lines
