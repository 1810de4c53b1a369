#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A voice destination. `CfgData.ZielVoice` holds 32 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgZielVoice {
    std::uint8_t Raw[133];
};

#pragma pack(pop)
