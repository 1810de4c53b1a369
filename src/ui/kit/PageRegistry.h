#pragma once
// Which editor page the main window creates for a page slot, and which page the page host
// dialog creates for a kind. The program's page list (app/ProgramPages.cpp) registers every
// row of the page table; the main window and the host dialog know only the slots, the kinds
// and the roles of TCfgPage.
#include "ui/kit/PageSlot.h"

#include <functional>
#include <string>

class Global_Fkt;
class TCfgDocument;
class TCfgPage;
class TComponent;
class TPageHost;
class TProgramContext;

/// What a page's constructor gets besides its owner.
struct TPageArgs {
    /// The tree node the page is opened for (node index 0..50); -1 in the page host dialog.
    int Node = -1;
    /// Module slot of the line and port pages; the tunnel number of a VPN page (kind "2"); the
    /// row count of the panel IP destinations page (kind "8", always 1); otherwise 0.
    int Module = 0;
    /// The node's text (main window) or the dialog kind; placeholder pages show it.
    std::string Caption;
    /// The document the page edits, the program context and the service object bound to both,
    /// and the window that shows the page (help context, dialogs). Null: the default args'
    /// (the main window's while one exists).
    TCfgDocument* Doc = nullptr;
    TProgramContext* Ctx = nullptr;
    Global_Fkt* GlobalFkt = nullptr;
    TPageHost* Host = nullptr;
};

/// Creates a page with `owner` as its owner. The page fills its controls itself
/// (`LoadStore(0)` in its constructor) while change tracking is off.
using TPageFactory = std::function<TCfgPage*(TComponent* owner, const TPageArgs& args)>;

namespace pages {

/// Registers the page of a slot; a later registration replaces an earlier one. A page the page
/// table keeps across nodes (the line page) is re-initialised through `TCfgPage::Reinit`
/// instead of being rebuilt; RegisterLinePage is the registration of the line slot.
void RegisterPage(TPageSlot slot, TPageFactory factory);
void RegisterLinePage(TPageFactory factory);
/// The factory of a slot; empty when no page registered (the main window then shows a
/// placeholder page with the node's text).
const TPageFactory& PageFactory(TPageSlot slot);

/// Registers the page of a page host dialog kind (a kind of the page table; "2" is created
/// once per VPN tunnel 0..7 with the tunnel in `TPageArgs::Module`). False for another kind.
bool RegisterHostedPage(const std::string& kind, TPageFactory factory);
void RegisterHostedPage(THostedPage page, TPageFactory factory);
/// The factory of a kind; empty when none registered (the dialog shows a placeholder page).
const TPageFactory& HostedPageFactory(const std::string& kind);

/// Forgets every registration (tests).
void ClearRegistry();

/// What a page gets for what its args leave null: the main window installs its document,
/// context, service object and itself while it exists.
void SetDefaultArgs(const TPageArgs& args);
const TPageArgs& DefaultArgs();
/// The args with every null member taken from the default args.
TPageArgs Completed(const TPageArgs& args);

} // namespace pages
