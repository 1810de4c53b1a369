#pragma once
// Small rules of the ISDN, PSTN and X.31 path pages that need no window.
#include <cstdint>
#include <string>

struct TCfgData;

namespace paths {

/// The device type has a packet-data path (types 2, 3, 5, 7, 8, 9, 11 and 12) and is not of
/// variant 5.
bool HasPacketPath(const TCfgData& d);

/// The X.31 channel check of a store: while X.31 is on, the internal part is offered and the
/// access is shared, the external channels must exceed the internal ones.
bool X31ChannelsValid(bool on, bool internalOffered, bool shared, int external, int internal);

/// The ring count as the PSTN page stores it: an empty text or 0 becomes "2".
std::string RingCountText(const std::string& typed);

} // namespace paths
