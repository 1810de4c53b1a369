#pragma once
// What the page table (ui/kit/PageTable.def) says about each page: the slot enum of the main
// window, the pages of the page host dialog, and each page's fixed facts.
#include "ui/kit/PageSlot.h"

#include <span>
#include <string_view>

/// The page slots of the main window, in slot order.
enum class TPageSlot : int {
#define ORVELL_SLOT_PAGE(slot, ...) slot,
#define ORVELL_HOSTED_PAGE(...)
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
};

/// The pages of the page host dialog.
enum class THostedPage : int {
#define ORVELL_SLOT_PAGE(...)
#define ORVELL_HOSTED_PAGE(id, ...) id,
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
};

inline constexpr int kPageSlotCount = 0
#define ORVELL_SLOT_PAGE(...) +1
#define ORVELL_HOSTED_PAGE(...)
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
    ;

inline constexpr int kHostedPageCount = 0
#define ORVELL_SLOT_PAGE(...)
#define ORVELL_HOSTED_PAGE(...) +1
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
    ;

/// How the main window enables and disables a page: through its `EnableControls`, or by
/// enabling its content group only.
enum class TPageEnableKind { Controls, ContentGroup };

/// Whether a page lives for its node only or is kept across the nodes of its slot.
enum class TPageLife { PerNode, Kept };

/// What the main window asks of a page besides showing it; a role other than None belongs to
/// one slot at most.
enum class TPageRole : int {
    None,
    /// Made once; its content group is placed again and shown each time its node opens.
    GroupOnly,
    /// The page of a module node under the lines heading, and under the ports heading.
    LineModules,
    PortModules,
    /// Shows the provider list of the GSM path, and of the UMTS path.
    GsmProviders,
    UmtsProviders,
};

/// A row of the page table.
struct TPageInfo {
    /// The row's name: the slot or hosted page ("Kunde", "DhcpServer").
    const char* Name;
    const char* ClassName;
    TPageEnableKind Enable;
    /// Place in the main window's list order; -1 for a page of the page host dialog.
    int ListPosition;
    /// The main window's help context while the page exists; 0 when the page sets none.
    int HelpContext;
    /// The language section of the page's texts ("" while the page is not built).
    const char* Section;
    /// The page host dialog's kind text ("" for a slot page).
    const char* Kind;
    /// The tree nodes that open the page (none for a hosted page).
    std::span<const int> Nodes;
    TPageLife Life = TPageLife::PerNode;
    TPageRole Role = TPageRole::None;
};

namespace pages {

const TPageInfo& Info(TPageSlot slot);
const TPageInfo& Info(THostedPage page);

/// The slots in list order, the order in which pages are shown, hidden and deleted.
std::span<const TPageSlot> ListOrder();
/// The slot a tree node opens; -1 for a node that opens no page of its own.
int SlotOfNode(int node);
/// The slot whose row has the role; -1 when none has it (and for TPageRole::None).
int SlotOfRole(TPageRole role);
/// The hosted page of a kind text; -1 for a kind no page has.
int HostedOfKind(std::string_view kind);
/// The slot or hosted page of a row name ("Kunde"); -1 when no row has it. Tools take pages
/// by name.
int SlotOfName(std::string_view name);
int HostedOfName(std::string_view name);

} // namespace pages
