#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// The UMTS path; its layout is that of the GSM path.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgWegUMTS {
    std::uint8_t Raw[1198];
};

#pragma pack(pop)
