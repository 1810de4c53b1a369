/*
 * Sorts password records by whether they are in use: Used classifies each one, RowRecords derives
 * the row order, and CloseUp rearranges the records to match it.
 */
#include "core/PasswordRecords.h"

#include "core/FormatMasks.h"
#include "record/CfgData.h"

#include <cstring>

namespace passwords {

bool Used(const TCfgPasswort& record) {
    // Only the first character decides: the clear text never needs to exist here.
    const auto first = static_cast<unsigned char>(record.Pwd[0]);
    // A raw 0 and the mask byte itself, which unscrambles to 0, both mean an empty password.
    return first != 0 && (first ^ core::kPasswordMask) != 0;
}

std::array<int, kRecords> RowRecords(const TCfgData& d) {
    std::array<int, kRecords> rows{};
    int n = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kRecords; ++i)
            if (Used(d.Passwort[i]) == (pass == 0)) rows[static_cast<std::size_t>(n++)] = i;
    return rows;
}

void CloseUp(TCfgData& d) {
    const std::array<int, kRecords> rows = RowRecords(d);
    // Copying in place would overwrite records still to be read.
    TCfgPasswort moved[kRecords];
    for (int r = 0; r < kRecords; ++r)
        std::memcpy(&moved[r], &d.Passwort[rows[static_cast<std::size_t>(r)]], sizeof(TCfgPasswort));
    std::memcpy(d.Passwort, moved, sizeof moved);
}

} // namespace passwords
