#pragma once
// Which editor page the main window creates for a page slot, and which page the page host
// dialog creates for a kind. Pages register themselves here; the main window and the host
// dialog know only the slots, the kinds and the roles of TCfgPage.
#include <functional>
#include <string>

class Global_Fkt;
class TCfgDocument;
class TCfgPage;
class TComponent;
class TProgramContext;

/// The 22 page slots of the main window, in page order: the open page is the first existing
/// one in this order, the line page excepted (it is always handled on its own, last).
enum class TPageSlot : int {
    System_All,
    System_Schnittst,
    Kunde,
    Passwort,
    Routine,
    SysMeldg,
    Ziele,
    FernzugaAllg,
    Port,
    PPP,
    EinzelMelder,
    TranspZiele,
    StroerrufKOZD,
    WegISDN,
    WegX31,
    WegPSTN,
    WegGSM,
    WegUMTS,
    WegIP,
    KZV,
    JulK5Evt,
    Linie,
};

inline constexpr int kPageSlotCount = 22;

/// The slots in list order, the order in which pages are shown, hidden and deleted.
inline constexpr TPageSlot kPageListOrder[kPageSlotCount] = {
    TPageSlot::System_All,    TPageSlot::Kunde,       TPageSlot::SysMeldg,     TPageSlot::Linie,
    TPageSlot::Ziele,         TPageSlot::Port,        TPageSlot::Routine,      TPageSlot::Passwort,
    TPageSlot::FernzugaAllg,  TPageSlot::PPP,         TPageSlot::EinzelMelder, TPageSlot::WegISDN,
    TPageSlot::WegX31,        TPageSlot::WegPSTN,     TPageSlot::WegGSM,       TPageSlot::WegIP,
    TPageSlot::StroerrufKOZD, TPageSlot::WegUMTS,     TPageSlot::KZV,          TPageSlot::System_Schnittst,
    TPageSlot::JulK5Evt,      TPageSlot::TranspZiele,
};

/// What a page's constructor gets besides its owner.
struct TPageArgs {
    /// The tree node the page is opened for (node index 0..50); -1 in the page host dialog.
    int Node = -1;
    /// Module slot of the line and port pages; the tunnel number of a VPN page (kind "2"); the
    /// row count of the panel IP destinations page (kind "8", always 1); otherwise 0.
    int Module = 0;
    /// The node's text (main window) or the dialog kind; placeholder pages show it.
    std::string Caption;
    /// The document the page edits, the program context and the service object bound to both;
    /// the main window and the page host dialog hand their own. Null: the main window's.
    TCfgDocument* Doc = nullptr;
    TProgramContext* Ctx = nullptr;
    Global_Fkt* GlobalFkt = nullptr;
};

/// Creates a page with `owner` as its owner. The page fills its controls itself
/// (`LoadStore(0)` in its constructor) while change tracking is off.
using TPageFactory = std::function<TCfgPage*(TComponent* owner, const TPageArgs& args)>;

/// How the main window enables and disables a page: through its `EnableControls`, or by
/// enabling its content group only.
enum class TPageEnableKind { Controls, ContentGroup };

/// Fixed facts about a slot: its class name and how it is enabled.
struct TPageSlotInfo {
    const char* ClassName;
    TPageEnableKind Enable;
};

namespace pages {

/// The class name and enable kind of a slot.
const TPageSlotInfo& SlotInfo(TPageSlot slot);

/// Registers the page of a slot; a later registration replaces an earlier one. The line
/// page (TPageSlot::Linie) is kept across page changes and re-initialised through
/// `TCfgPage::Reinit` instead of being rebuilt; RegisterLinePage is the same registration.
void RegisterPage(TPageSlot slot, TPageFactory factory);
void RegisterLinePage(TPageFactory factory);
/// The factory of a slot; empty when no page registered (the main window then shows a
/// placeholder page with the node's text).
const TPageFactory& PageFactory(TPageSlot slot);

/// Registers the page of a page host dialog kind ("0" to "8"; "2" is created once per VPN
/// tunnel 0..7 with the tunnel in `TPageArgs::Module`). Returns false for another kind.
bool RegisterHostedPage(const std::string& kind, TPageFactory factory);
/// The factory of a kind; empty when none registered (the dialog shows a placeholder page).
const TPageFactory& HostedPageFactory(const std::string& kind);

/// Forgets every registration (tests).
void ClearRegistry();

/// Registers a page class at program start: `static pages::TAutoRegister reg(slot, factory);`
/// in the page's own source file. (A static library drops unreferenced objects, so a page
/// that lives in one should also be named by the program's page list.)
struct TAutoRegister {
    TAutoRegister(TPageSlot slot, TPageFactory factory) { RegisterPage(slot, std::move(factory)); }
};

} // namespace pages
