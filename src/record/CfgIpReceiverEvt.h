#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An event group of the IP receiver. `CfgData.IpReceiverEvt` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgIpReceiverEvt {
    std::uint8_t Raw[520];
};

#pragma pack(pop)
