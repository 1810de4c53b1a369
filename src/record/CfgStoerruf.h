#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// A fault call record (the fault call page edits records 0 to 3). `CfgData.Stoerruf` holds 8 of them back to
/// back. Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgStoerruf {
    std::uint8_t Raw[172];
};

#pragma pack(pop)
