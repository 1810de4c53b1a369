#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An e-mail server account. `CfgData.EMailKonto` holds 8 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgEMailKonto {
    std::uint8_t Raw[312];
};

#pragma pack(pop)
