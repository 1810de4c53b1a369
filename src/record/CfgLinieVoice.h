#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The voice routing of one line. `CfgData.LinieVoice` holds 256 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgLinieVoice {
    std::uint8_t Raw[122];
};

#pragma pack(pop)
