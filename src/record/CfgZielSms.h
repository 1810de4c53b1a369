#pragma once
#include <cstdint>

#pragma pack(push, 1)

/// An SMS destination. `CfgData.ZielSms` holds 32 of them back to back.
/// Raw until the page that edits it names the fields; those replace `Raw` without changing the size.
struct TCfgZielSms {
    std::uint8_t Raw[222];
};

#pragma pack(pop)
