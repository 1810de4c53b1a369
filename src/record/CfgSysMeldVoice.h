#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// System messages by voice. `CfgData.SysMeldVoice` holds 4 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgSysMeldVoice {
    std::uint8_t Raw[696];
};

#pragma pack(pop)
