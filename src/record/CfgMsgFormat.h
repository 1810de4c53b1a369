#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// SMS and e-mail message formats and status texts.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgMsgFormat {
    std::uint8_t Raw[32211];
};

#pragma pack(pop)
