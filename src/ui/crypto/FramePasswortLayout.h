#pragma once
// The passwords page's layout: its fixed controls and the row of one password.
#include "ui/kit/Layout.h"

#include <span>

class TFrame_Passwort;

namespace passwort_layout {

inline constexpr int kRowsTop = 92;
inline constexpr int kRowHeight = 25;
inline constexpr int kRowLeft = 8;
inline constexpr int kFieldLeft = 6;
inline constexpr int kFieldTop = 2;
inline constexpr int kBoxesLeft = 165;
/// A column holds its right's heading centred over the box: the longest single word ("Helpdesk")
/// whole, and a gap a reader sees to the short word beside it.
inline constexpr int kColumnStep = 54;
inline constexpr int kLabelWidth = 52;
/// The combos of the wrong-entry reaction below the ten rows, and the maintenance times beside them.
inline constexpr int kComboTop = kRowsTop + 10 * kRowHeight + 36;
inline constexpr int kWartungLeft = 270;
/// Screen position of each right's column (rights 1..14 at index 0..13).
inline constexpr int kColumnPos[14] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 11, 12, 4};

/// The controls outside the rows.
std::span<const kit::TCtl<TFrame_Passwort>> Fixed();
/// The fourteen right labels, one "row" each.
std::span<const kit::TCtl<TFrame_Passwort>> RightLabel();
/// The six group labels.
std::span<const kit::TCtl<TFrame_Passwort>> GroupLabel();
/// One password row: its panel, the field and the fourteen right boxes.
std::span<const kit::TCtl<TFrame_Passwort>> Row();
/// The add button and the wrong-entry combos below the rows.
std::span<const kit::TCtl<TFrame_Passwort>> BelowRows();

} // namespace passwort_layout
