#pragma once
// The area rule of a virtual line: a virtual line whose line arms or blocks may not share its
// area with another arming or blocking line that reports through a virtual line.
#include <cstdint>

struct TCfgData;

namespace lineareas {

/// Whether storing virtual line `virtLine` (1..32) into `area` is refused: its line record
/// arms or blocks (as stored) and another line record that arms or blocks is assigned to a
/// virtual line of that area. A line assigned to no virtual line, or to a number outside
/// 1..32, takes no part.
bool VirtualAreaTaken(const TCfgData& d, int virtLine, int area);

} // namespace lineareas
