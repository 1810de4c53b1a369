/*
 * Works out where list entries went after an edit by comparing the current texts with a snapshot
 * of those seen last. Update builds this old-to-new map, takes a fresh snapshot and, for a sorted
 * list, chains the map with the one that Sort returns. Both leave the snapshot equal to the
 * current entries, and the next comparison depends on that.
 */
#include "vcl/ItemTracker.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <numeric>

int FollowIndex(const std::vector<int>& map, int index) {
    if (index < 0 || index >= static_cast<int>(map.size())) return -1;
    return map[static_cast<std::size_t>(index)];
}

int FindText(const TStrings& items, const std::string& text) {
    for (int i = 0; i < items.Count(); ++i)
        if (rtl::SameText(items[i], text)) return i;
    return -1;
}

std::vector<int> TItemTracker::MapFromSnapshot() const {
    const int before = static_cast<int>(snapshot_.size());
    const int after = items_.Count();
    std::vector<int> map(static_cast<std::size_t>(before), -1);
    if (after == 0) return map;
    auto same = [&](int oldIndex, int newIndex) {
        return snapshot_[static_cast<std::size_t>(oldIndex)] == items_[newIndex];
    };
    int first = 0; // first place where the lists differ
    while (first < before && first < after && same(first, first))
        ++first;
    // A count that differs by one is tried as a single removal or insertion at first. From [a, b,
    // c] to [a, c] first is 1 and the map is [0, -1, 1]; from [a, b] to [a, x, b] it is [0, 2]. If
    // the rest does not line up, the comparison place by place below decides.
    if (after == before - 1 || after == before + 1) {
        const int removed = after < before ? 1 : 0;
        bool oneStep = true;
        for (int i = first; oneStep && i < std::min(before, after); ++i)
            oneStep = removed ? same(i + 1, i) : same(i, i + 1);
        if (oneStep) {
            for (int i = 0; i < before; ++i) {
                int to = i;
                if (removed && i == first) to = -1;
                if (removed && i > first) to = i - 1;
                if (!removed && i >= first) to = i + 1;
                map[static_cast<std::size_t>(i)] = to;
            }
            return map;
        }
    }
    for (int i = 0; i < before && i < after; ++i)
        if (same(i, i)) map[static_cast<std::size_t>(i)] = i;
    return map;
}

std::vector<int> TItemTracker::Sort() {
    const int n = items_.Count();
    std::vector<int> order(static_cast<std::size_t>(n)); // order[newIndex] = oldIndex
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return rtl::CompareText(items_[a], items_[b]) < 0; });
    // The inverse of order: for [c, a, b] order is [1, 2, 0] and moved is [2, 0, 1].
    std::vector<int> moved(static_cast<std::size_t>(n));
    for (int to = 0; to < n; ++to)
        moved[static_cast<std::size_t>(order[static_cast<std::size_t>(to)])] = to;
    // Apply the permutation by exchanges so that each entry's object travels with it.
    busy_ = true;
    items_.BeginUpdate();
    std::vector<int> at(static_cast<std::size_t>(n)); // at[place] = old index now standing there
    std::vector<int> where(static_cast<std::size_t>(n));
    std::iota(at.begin(), at.end(), 0);
    std::iota(where.begin(), where.end(), 0);
    for (int to = 0; to < n; ++to) {
        const int wanted = order[static_cast<std::size_t>(to)];
        // Earlier exchanges may have moved the wanted entry, so its present place comes from
        // where, not from its old index.
        const int from = where[static_cast<std::size_t>(wanted)];
        if (from == to) continue;
        items_.Exchange(to, from);
        const int displaced = at[static_cast<std::size_t>(to)];
        std::swap(at[static_cast<std::size_t>(to)], at[static_cast<std::size_t>(from)]);
        where[static_cast<std::size_t>(wanted)] = to;
        where[static_cast<std::size_t>(displaced)] = from;
    }
    // Ends the update while busy_ is still set, so that a change raised here counts as the
    // tracker's own.
    items_.EndUpdate();
    busy_ = false;
    snapshot_ = items_.ToVector();
    return moved;
}

std::vector<int> TItemTracker::Update(bool sorted) {
    std::vector<int> map = MapFromSnapshot();
    snapshot_ = items_.ToVector();
    if (!sorted) return map;
    const std::vector<int> moved = Sort();
    for (int& to : map)
        to = FollowIndex(moved, to);
    return map;
}
