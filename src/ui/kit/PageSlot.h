#pragma once
// The page slots and hosted pages by name only. Their members and each page's facts stand in
// ui/kit/PageTable.h, which an edit of the page table recompiles with every file that includes
// it: a header that only passes slots on includes this one.
enum class TPageSlot : int;
enum class THostedPage : int;
enum class TPageRole : int;
struct TPageInfo;

namespace pages {

/// kPageSlotCount, for those that size by it without the page table.
int SlotCount();

} // namespace pages
