/*
 * Works out which areas the arming and blocking lines hold, and what a row's controls may offer as
 * a result. The page's rows can differ from the stored records, so most rules take both and use
 * Shown to let a row stand in for its record; HeldAreas and the key switch search also read the
 * records of shown lines. FitRowBoxes works on plain box values alone, and ClearSwitchable is the
 * one function that changes the records.
 */
#include "core/LinieAreas.h"

#include "record/CfgData.h"

namespace lineareas {
namespace {

bool Shown(std::span<const TShownRow> rows, int line) {
    for (const TShownRow& r : rows)
        if (r.Line == line) return true;
    return false;
}

} // namespace

TConflicts AreaConflicts(const TCfgData& d, std::span<const TShownRow> rows, int row) {
    TConflicts c;
    const TShownRow& self = rows[static_cast<std::size_t>(row)];
    // A row that neither arms nor blocks, or has no area chosen, cannot conflict. `row` must be a
    // valid index into `rows`.
    if (!AreaBound(self.Code) || self.Area < 0) return c;
    // The shown rows count as the user has set them, not as they were stored: a row that
    // just gave up its arming function no longer holds the area.
    for (int l = 0; l < static_cast<int>(std::size(d.Linie)); ++l) {
        if (l == self.Line || Shown(rows, l)) continue;
        const TCfgLinie& line = d.Linie[l];
        if (static_cast<int>(line.Bereich) == self.Area && AreaBound(line.LiFkt)) {
            ++c.Count;
            c.LastLine = l;
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<int>(r) == row || rows[r].Line == self.Line) continue;
        if (rows[r].Area == self.Area && AreaBound(rows[r].Code)) {
            ++c.Count;
            c.LastLine = rows[r].Line;
        }
    }
    return c;
}

// Unlike in AreaConflicts, the records of shown lines count as well: an area given up only on the
// page is still held until its record changes.
std::array<bool, kAreas> HeldAreas(const TCfgData& d, std::span<const TShownRow> rows) {
    std::array<bool, kAreas> held{};
    for (const TCfgLinie& l : d.Linie)
        if (AreaBound(l.LiFkt) && l.Bereich < kAreas) held[l.Bereich] = true;
    for (const TShownRow& r : rows)
        if (AreaBound(r.Code) && r.Area >= 0 && r.Area < kAreas)
            held[static_cast<std::size_t>(r.Area)] = true;
    return held;
}

bool AreasInUse(const TCfgData& d, std::span<const TShownRow> rows) {
    const auto uses = [](std::uint32_t code) { return code == 2 || code == 4 || code == 9; };
    for (const TShownRow& r : rows)
        if (uses(r.Code)) return true;
    for (int l = 0; l < static_cast<int>(std::size(d.Linie)); ++l)
        if (!Shown(rows, l) && uses(d.Linie[l].LiFkt)) return true;
    return false;
}

void ClearSwitchable(TCfgData& d) {
    for (TCfgLinie& l : d.Linie)
        l.Abschaltbar = 0;
}

// Entries in `b` are the row's present state, and some results depend on it. No branch opens the
// area combo again, so after codes 8 and 10 to 12 that is left to the caller.
void FitRowBoxes(TRowBoxes& b, std::uint32_t code, std::uint32_t stored, bool areasInUse) {
    const bool changed = code != stored;
    if (code == 0 || code == 1 || code == 3) {
        if (areasInUse) b.AbsEnabled = true;
        if (changed) b.ScharfChecked = b.AbsChecked = false;
        // This must read ScharfEnabled before the next line sets it. With 1 stored, choosing 9
        // ticks and locks the box; going back to 1 is no change against the record, and only the
        // lock shows that the tick was forced.
        if (!b.ScharfEnabled) b.ScharfChecked = false;
        b.ScharfEnabled = true;
        return;
    }
    // Codes above 12 leave the boxes as they are; 2 and 4 to 12 all lose the switchable box.
    if (code > 12) return;
    b.AbsChecked = false;
    b.AbsEnabled = false;
    switch (code) {
    case 5:
    case 6:
        if (changed || !b.ScharfEnabled) b.ScharfChecked = false;
        b.ScharfEnabled = true;
        break;
    case 2:
    case 4:
        // With the stored function unchanged the tick stays visible, though the box is locked.
        if (changed) b.ScharfChecked = false;
        b.ScharfEnabled = false;
        break;
    case 7:
    case 9:
        b.ScharfChecked = true;
        b.ScharfEnabled = false;
        break;
    case 8:
        b.AreaItem = 0;
        b.AreaEnabled = false;
        b.ScharfChecked = false;
        b.ScharfEnabled = false;
        break;
    default: // 10, 11, 12
        b.AreaItem = 0;
        b.AreaEnabled = false;
        break;
    }
}

bool FunctionFitsBoxes(int nodeKind) {
    return (nodeKind >= 25 && nodeKind <= 33) || nodeKind == 35 || (nodeKind >= 37 && nodeKind <= 39) ||
           nodeKind == 45 || nodeKind == 49;
}

} // namespace lineareas

namespace lineareas {

std::array<TAreaBox, kAreas> SecFktAreaBoxes(const TCfgData& d, std::span<const TShownRow> rows, int row,
                                             bool virtualLines) {
    std::array<bool, kAreas> occupied{}, arming{}, keySwitch{};
    const auto mark = [](std::array<bool, kAreas>& set, long area) {
        if (area >= 0 && area < kAreas) set[static_cast<std::size_t>(area)] = true;
    };
    for (const TShownRow& r : rows) {
        mark(occupied, r.Area);
        if (AreaBound(r.Code)) mark(arming, r.Area);
    }
    for (int l = 0; l < static_cast<int>(std::size(d.Linie)); ++l) {
        const TCfgLinie& line = d.Linie[l];
        if (!Shown(rows, l)) {
            mark(occupied, line.Bereich);
            if (AreaBound(line.LiFkt)) mark(arming, line.Bereich);
        }
        // Key switches are taken from the stored records, even for lines the page shows.
        if (!AreaBound(line.LiFkt) || line.ModulArt != 6) continue;
        if (!virtualLines)
            mark(keySwitch, line.Bereich);
        else if (line.VirtLiNr >= 1 && line.VirtLiNr <= std::size(d.VirtLinie))
            mark(keySwitch, d.VirtLinie[line.VirtLiNr - 1].Bereich);
    }
    const TShownRow& self = rows[static_cast<std::size_t>(row)];
    const TCfgLinie& own = d.Linie[self.Line];
    std::array<TAreaBox, kAreas> boxes{};
    for (int a = 0; a < kAreas; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // The row itself has marked its own area as arming above, so that area must be left out
        // here.
        if (a == self.Area || !occupied[i] || !arming[i] || keySwitch[i]) continue;
        // The tick comes from the stored record; a skipped area shows unticked even when its
        // SecBereich is set.
        boxes[i] = {true, own.SecBereich[a] != 0};
    }
    return boxes;
}

} // namespace lineareas
