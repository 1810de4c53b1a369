#pragma once
// The rules of the line functions that act on areas: at most one arming or blocking line per
// area, which areas are still free for one, whether areas are in use at all, and what the
// switchable and release boxes of a row allow with its function. The line page keeps the
// controls; these rules see the rows it shows as plain values.
#include <array>
#include <cstdint>
#include <span>

struct TCfgData;

namespace lineareas {

constexpr int kAreas = 16;

/// A row the line page shows: its line record, the function code its combo shows and the area
/// its combo shows (-1 when none is chosen).
struct TShownRow {
    int Line = 0;
    std::uint32_t Code = 0;
    int Area = -1;
};

/// Arming (2) and blocking (4): the functions of which an area holds at most one.
constexpr bool AreaBound(std::uint32_t code) {
    return code == 2 || code == 4;
}

/// The other arming or blocking lines in row `row`'s area: the shown rows as their combos
/// show them, every other line as stored. `LastLine` is the last one found (-1: none).
struct TConflicts {
    int Count = 0;
    int LastLine = -1;
};
TConflicts AreaConflicts(const TCfgData& d, std::span<const TShownRow> rows, int row);

/// The areas an arming or blocking line already holds (stored lines and shown rows alike);
/// areas outside 0..15 mark nothing.
std::array<bool, kAreas> HeldAreas(const TCfgData& d, std::span<const TShownRow> rows);

/// Areas are in use while some line arms, blocks or is a key switch (codes 2, 4, 9): the
/// shown rows by their combos, the other lines as stored.
bool AreasInUse(const TCfgData& d, std::span<const TShownRow> rows);

/// No line is switchable while areas are not in use, in every module.
void ClearSwitchable(TCfgData& d);

/// The switchable box, the release box and the area combo of one row.
struct TRowBoxes {
    bool AbsEnabled = true;
    bool AbsChecked = false;
    bool ScharfEnabled = true;
    bool ScharfChecked = false;
    bool AreaEnabled = true;
    int AreaItem = -1;
};

/// Fits a row's boxes to its function `code` (`stored` is the record's function) on the node
/// kinds whose rows carry both boxes.
void FitRowBoxes(TRowBoxes& b, std::uint32_t code, std::uint32_t stored, bool areasInUse);

/// The node kinds on which the function decides the row's boxes (not 34, 43, 46 and 47).
bool FunctionFitsBoxes(int nodeKind);

} // namespace lineareas

namespace lineareas {

/// An area box of a row's security function: whether it may be ticked and whether it is.
struct TAreaBox {
    bool Enabled = false;
    bool Checked = false;
};
/// The sixteen area boxes of row `row`'s arming or blocking function: an area it may act on is
/// one some other line arms or blocks and that is no key switch's; its own area never.
std::array<TAreaBox, kAreas> SecFktAreaBoxes(const TCfgData& d, std::span<const TShownRow> rows, int row,
                                             bool virtualLines);

} // namespace lineareas
