#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// An announcement slot of the voice functions: the name of a WAV file of the announcement folder
/// without its extension. `CfgData.AnsageName` holds 16 of them; an empty name means none.
struct TCfgAnsageName {
    char Name[50]; ///< zero-terminated, at most 49 characters
};

#pragma pack(pop)

static_assert(sizeof(TCfgAnsageName) == 50);
static_assert(offsetof(TCfgAnsageName, Name) == 0);
