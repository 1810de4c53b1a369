/*
 * Expands the page table into two constant arrays, slots and hosted pages, and answers lookups by
 * node, role, kind or name with a linear scan. Row order yields both the enum value and the array
 * index, so a slot cast to int finds its row. The static_asserts stop the build when list
 * positions, nodes or roles clash. Searches return -1 without a match, while Info indexes
 * unchecked and needs a valid enumerator.
 */
#include "ui/kit/PageTable.h"

#include <algorithm>
#include <array>

namespace {

// The tree nodes of each slot, one array per row.
namespace nodes {
// TPageInfo::Nodes is a span and owns nothing, so each row's nodes need a named array with static
// storage to point at.
#define ORVELL_SLOT_PAGE(slot, cls, enable, life, role, list, help, section, factory, ...)                         \
    constexpr int slot[] = {__VA_ARGS__};
#define ORVELL_HOSTED_PAGE(...)
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
} // namespace nodes

// Filled by position: the order must follow the members of TPageInfo.
constexpr TPageInfo kSlots[kPageSlotCount] = {
#define ORVELL_SLOT_PAGE(slot, cls, enable, life, role, list, help, section, factory, ...)                         \
    {#slot, cls, TPageEnableKind::enable, list, help, section, "", nodes::slot, TPageLife::life, TPageRole::role},
#define ORVELL_HOSTED_PAGE(...)
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
};

constexpr TPageInfo kHosted[kHostedPageCount] = {
#define ORVELL_SLOT_PAGE(...)
#define ORVELL_HOSTED_PAGE(id, kind, cls, help, section, factory)                                            \
    {#id, cls, TPageEnableKind::ContentGroup, -1, help, section, kind, {}},
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
};

// Inverts ListPosition: slot 2 with position 0 becomes order[0]. This needs the positions to be a
// permutation, or entries would be overwritten and others left at slot 0.
constexpr std::array<TPageSlot, kPageSlotCount> MakeListOrder() {
    std::array<TPageSlot, kPageSlotCount> order{};
    for (int i = 0; i < kPageSlotCount; ++i)
        order[static_cast<std::size_t>(kSlots[i].ListPosition)] = static_cast<TPageSlot>(i);
    return order;
}

constexpr bool ListPositionsArePermutation() {
    std::array<int, kPageSlotCount> seen{};
    for (const TPageInfo& info : kSlots) {
        if (info.ListPosition < 0 || info.ListPosition >= kPageSlotCount) return false;
        // As many distinct positions as slots, all in range, leave no gap.
        if (seen[static_cast<std::size_t>(info.ListPosition)]++ != 0) return false;
    }
    return true;
}
static_assert(ListPositionsArePermutation(), "every slot needs a list position of its own");

constexpr bool NodesAreUnique() {
    std::array<int, 64> owner{};
    // Holds slot + 1 so that 0 can mean free: slot 0 claiming node 7 stores 1 there.
    for (int s = 0; s < kPageSlotCount; ++s)
        for (int node : kSlots[s].Nodes) {
            if (node < 0 || node >= 64 || owner[static_cast<std::size_t>(node)] != 0) return false;
            owner[static_cast<std::size_t>(node)] = s + 1;
        }
    return true;
}
static_assert(NodesAreUnique(), "a tree node opens one slot");

constexpr bool RolesAreUnique() {
    // Indexed by role value; a role of 8 or more would need a larger array.
    std::array<int, 8> count{};
    for (const TPageInfo& info : kSlots)
        ++count[static_cast<std::size_t>(info.Role)];
    // Starts after None, which rows may share.
    for (std::size_t r = 1; r < count.size(); ++r)
        if (count[r] > 1) return false;
    return true;
}
static_assert(RolesAreUnique(), "a role other than None belongs to one slot");

constexpr std::array<TPageSlot, kPageSlotCount> kListOrder = MakeListOrder();

} // namespace

namespace pages {

int SlotCount() {
    return kPageSlotCount;
}

const TPageInfo& Info(TPageSlot slot) {
    return kSlots[static_cast<int>(slot)];
}

const TPageInfo& Info(THostedPage page) {
    return kHosted[static_cast<int>(page)];
}

std::span<const TPageSlot> ListOrder() {
    return kListOrder;
}

int SlotOfNode(int node) {
    // Nodes are unique across slots, so the first match is the only one.
    for (int s = 0; s < kPageSlotCount; ++s)
        if (std::ranges::find(kSlots[s].Nodes, node) != kSlots[s].Nodes.end()) return s;
    return -1;
}

int SlotOfRole(TPageRole role) {
    // Without this the scan would return the first slot that merely has no role.
    if (role == TPageRole::None) return -1;
    for (int s = 0; s < kPageSlotCount; ++s)
        if (kSlots[s].Role == role) return s;
    return -1;
}

int HostedOfKind(std::string_view kind) {
    for (int h = 0; h < kHostedPageCount; ++h)
        if (kind == kHosted[h].Kind) return h;
    return -1;
}

int SlotOfName(std::string_view name) {
    for (int s = 0; s < kPageSlotCount; ++s)
        if (name == kSlots[s].Name) return s;
    return -1;
}

int HostedOfName(std::string_view name) {
    for (int h = 0; h < kHostedPageCount; ++h)
        if (name == kHosted[h].Name) return h;
    return -1;
}

} // namespace pages
