#pragma once
// The device passwords as the passwords page shows them: the records holding a password first,
// in their order, then the free ones. A store of the page closes the free records up.
#include <array>

struct TCfgData;
struct TCfgPasswort;

namespace passwords {

inline constexpr int kRecords = 10;

/// Whether a record holds a password (its password, unscrambled, is not empty).
bool Used(const TCfgPasswort& record);
/// The record each row shows: the used records in their order, then the free ones.
std::array<int, kRecords> RowRecords(const TCfgData& d);
/// Moves whole records so that record r is the one row r shows (RowRecords).
void CloseUp(TCfgData& d);

} // namespace passwords
