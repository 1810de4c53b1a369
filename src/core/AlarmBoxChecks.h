#pragma once
// The alarm box's store: its TCP port, its longest connection and ten networks, each an address
// with its mask. Everything is checked before anything is written, so a refused store leaves the
// record as it was.
#include "core/IpOctets.h"

#include <array>
#include <string>

class TProgramContext;
struct TCfgAlarmBoxNetz;

namespace ipnet {

inline constexpr int kAlarmBoxNets = 10;

/// What the alarm-box page shows.
struct TAlarmBoxTexts {
    std::string Port;
    /// The duration list's item, 0 for 2 minutes; -1 for none selected.
    int DurationItem = -1;
    std::array<TOctetTexts, kAlarmBoxNets> Adr;
    std::array<TOctetTexts, kAlarmBoxNets> Mask;
};

/// The caption of network k's address entry (k from 0): its number, a point, blanks and the
/// label text, so that the ten captions line up.
std::string AlarmBoxNetLabel(int net, const TProgramContext& ctx);
/// The port text is a whole number from 1 to 65535.
bool AlarmBoxPortValid(const std::string& port);

struct TAlarmBoxVerdict {
    /// Empty when the page may be stored.
    std::string Message;
    /// The entry that takes the focus after a refusal: the network (from 0), its address or its
    /// mask; -1 when none does (the port).
    int Net = -1;
    bool FocusMask = false;
    /// The values to write once nothing was refused.
    std::uint32_t Port = 0;
    std::uint32_t MaxVbDauer = 0;
    std::array<std::array<std::uint8_t, 4>, kAlarmBoxNets> NetAdr{};
    std::array<std::array<std::uint8_t, 4>, kAlarmBoxNets> NetMask{};

    bool Refused() const { return !Message.empty(); }
};

/// The checks in their order: the port, then network by network its mask (given, valid), its
/// address and mask as entries, and the address as a network address under its mask. A network
/// whose address is empty or 0.0.0.0 is no network and is written as 0.0.0.0 with mask 0.0.0.0.
TAlarmBoxVerdict CheckAlarmBox(const TAlarmBoxTexts& page, const TProgramContext& ctx);

} // namespace ipnet
