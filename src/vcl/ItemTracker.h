#pragma once
// List controls keep their selection on an entry while the page edits the entries around it.
// TStrings only says that something changed, so the tracker compares the entries with the
// ones it saw last and works out where each went.
#include "rtl/Classes.h"

#include <string>
#include <vector>

class TItemTracker {
public:
    explicit TItemTracker(TStrings& items) : items_(items) {}

    /// Call from the list's OnChange. Sorts the entries first when `sorted` (case-insensitive,
    /// stable, objects kept with their text). Returns, for each entry seen before, its index
    /// now, or -1 when it is gone: one entry removed or inserted shifts the rest, a replaced
    /// entry is gone, and after a larger change an entry stays only where the same text still
    /// stands at the same place (equal neighbours cannot be told apart).
    std::vector<int> Update(bool sorted);
    /// True while Update rearranges the entries; the OnChange that this raises is its own.
    bool Busy() const { return busy_; }
    /// Where each entry went after sorting the entries now (for switching Sorted on).
    std::vector<int> Sort();

private:
    std::vector<int> MapFromSnapshot() const;
    TStrings& items_;
    std::vector<std::string> snapshot_;
    bool busy_ = false;
};

/// The index `index` moved to by `map` (-1 stays -1; out of range is gone).
int FollowIndex(const std::vector<int>& map, int index);
/// The first entry of that text without regard to letter case, umlauts included; -1 when none.
int FindText(const TStrings& items, const std::string& text);
