#pragma once
// What the main window and the page host dialog need of every editor page, and what the kit
// gives every page: its bindings, its texts and the filling guard.
#include "ui/kit/PageKit.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <memory>

class TAdvGroupBox;
class TPageHost;
namespace linemess {
class TMeasurement;
}

namespace kit {
class TBinding;
class TBindings;
class TPageTexts;
} // namespace kit

/// What the extended options' OK changed, for the pages that arrange themselves by the options.
struct TOptionsChange {
    /// The line bundling or the first-line-number option changed.
    bool Layout = false;
    /// The line functions or the helpdesk maintenance option changed.
    bool LineFunctions = false;
    /// The dialog's rules changed record data the pages show.
    bool Refill = false;
};

/// An editor page: a frame whose content group covers the whole page and which moves its
/// values between its controls and the configuration record.
///
/// The main window creates a page when its node is selected and deletes it when the node is
/// left, after `LoadStore(1)`; the page host dialog does the same for pages without a node.
/// While `TCfgKunde::ViewOnly` is set a page fills its controls but never stores.
///
/// A page of the kit declares which control edits which field (`Bindings()`, in storing order),
/// which controls take their caption from the language file (`Texts()`), and builds its
/// controls from layout tables (ui/kit/Layout.h). The default `LoadStore` fills and stores
/// the bindings and calls the page's hooks around them; handwritten code is left for the
/// rules between controls.
class TCfgPage : public TFrame {
public:
    /// A page of the page table: `info` names its help context (set while the page exists)
    /// and its language section. The page edits the document `args` names (the default args'
    /// when it names none).
    TCfgPage(TComponent* owner, const TPageArgs& args, const TPageInfo& info);
    /// A page without a row of the table (placeholders, probes of the tests).
    explicit TCfgPage(TComponent* owner, const TPageArgs& args = {});
    /// Empties the page's slot in its host and gives the host back help context 1.
    ~TCfgPage() override;
    const char* ClassName() const override { return "TCfgPage"; }

    /// The document the page reads and writes, the program context, and the service object
    /// bound to both. Pages use these rather than the main window's members.
    TCfgDocument& Doc() const { return kit_->Doc(); }
    TProgramContext& Ctx() const { return kit_->Ctx(); }
    Global_Fkt& Gf() const { return kit_->Gf(); }
    /// The window that shows the page; null without one.
    TPageHost* Host() const { return host_; }
    /// The page's row of the page table; null for a page without one.
    const TPageInfo* Info() const { return info_; }

    // ---- The kit ---------------------------------------------------------------------------
    kit::TPageKit& Kit() const { return *kit_; }
    /// The page's bindings in storing order.
    kit::TBindings& Bindings() const { return kit_->Bindings(); }
    /// The binding of a control the layout bound (to give it the page's rule); throws
    /// std::logic_error for a control without one.
    kit::TBinding& Binding(const TControl* control) const;
    /// The page's texts: its language section, aliases, captioned controls.
    kit::TPageTexts& Texts() const { return kit_->Texts(); }
    /// A text of the page's section; "**" when missing.
    std::string Text(std::string_view key) const { return kit_->Text(key); }
    /// While the page fills its controls (see kit::TPageKit::TFillGuard).
    bool Filling() const { return kit_->Filling(); }
    using TFillGuard = kit::TPageKit::TFillGuard;
    /// Shows a refused value's message and sets the store-error flag.
    void Refuse(const std::string& message) { kit_->Refuse(message); }

    // ---- The three roles ---------------------------------------------------------------
    /// dir 0 fills the controls from the record; dir 1 stores them. A value the page refuses
    /// while storing shows the page's own message and sets the document's StoreError to 1; the
    /// fields before it may be stored already, the caller decides what survives.
    ///
    /// The default: dir 0 fills every binding under the filling guard, then `AfterLoad`
    /// (still under it), and marks the page filled. dir 1, unless `StoreLocked`: clears StoreError,
    /// `CheckStore`, the bindings in order, then `AfterStore`; the first refusal ends it.
    virtual void LoadStore(int dir);
    /// Enables or disables the page's inputs (locking, helpdesk, conversion center). The
    /// default enables or disables the content group.
    virtual void EnableControls(bool enable);
    /// Arranges the controls for what the record now holds; the default does nothing.
    virtual void UpdateLayout() {}
    /// The extended options changed (the main window calls it on the open page and on the
    /// kept pages after the options dialog's OK). Default: UpdateLayout, and FillPage when
    /// the dialog changed record data.
    virtual void ApplyOptions(const TOptionsChange& change) {
        UpdateLayout();
        if (change.Refill) FillPage();
    }

    // ---- Hooks of the main window --------------------------------------------------------
    /// Leaving the node was requested, before the page stores (the line page gives its empty
    /// rows their default names). Default: nothing.
    virtual void PrepareLeave() {}
    /// Stores the page for a page change, a save, a check or a send. Default: LoadStore(1),
    /// unless the user changed nothing since the page was last filled (`Touched`): an untouched
    /// page leaves the record as it found it, whatever its store would normalise.
    virtual void StorePage();
    /// Whether the user changed anything on the page since its last fill. A page that fills
    /// without the default LoadStore(0) calls `Kit().MarkFilled()` at the end of its fill.
    bool Touched() const { return kit_->Touched(); }
    /// Fills the page again after the record was replaced underneath it (automatic update,
    /// conversion center, end of the helpdesk). Default: LoadStore(0).
    virtual void FillPage() { LoadStore(0); }
    /// Refills the page after Back restored the snapshot, with whatever follow-up handlers the
    /// page needs; runs while the document's Restoring is set. Default: LoadStore(0).
    virtual void Reload() { LoadStore(0); }
    /// Runs once after the page was created and placed for tree node `node` (path pages show
    /// their PPP panel, the interface page its pictures). Default: nothing.
    virtual void AfterCreate(int node) { (void)node; }
    /// True when the content group shall be shown only after AfterCreate. Default: false.
    virtual bool ShowAfterCreate(int node) const {
        (void)node;
        return false;
    }
    /// Shows or hides what the user sees of the page. Default: the content group.
    virtual void ShowContent(bool show);
    /// A provider query's list is in the record (the GSM or UMTS path's providers): the path
    /// page shows it and offers its take-over. Default: the page fills itself again.
    virtual void ShowProviderList() { FillPage(); }
    /// The level measurement of a fire-panel line that the page asked the device for (the
    /// line page); the connection's acknowledgement and report go to it. Default: none.
    virtual linemess::TMeasurement* Measurement() { return nullptr; }
    /// Exit checks that would run when the page loses the focus; the main window runs them
    /// when the mouse enters the tree or a main menu opens, those of kept pages first.
    /// Default: nothing.
    virtual void RunExitChecks() {}

    // ---- Pages kept across nodes (the page table's `Kept`) -------------------------------
    /// Re-initialises the kept page for another node of its slot instead of its being rebuilt.
    /// Default: takes the new module and node and fills the page.
    virtual void Reinit(const TPageArgs& args);
    /// Another page opens: the kept page lets go what belongs to the node it showed (the line
    /// page's sub-pages) and hides. Default: hides the content.
    virtual void Suspend() { ShowContent(false); }

    /// Content group covering the whole page; the host moves it onto its own panel, so it is
    /// what the user sees and what is shown and hidden.
    TAdvGroupBox* AdvGroupBox1 = nullptr;
    /// The main window's slot that holds the page; -1 for a page of the page host dialog.
    int PageSlot = -1;
    /// Module slot and tree node the page was created or last re-initialised for.
    int PageModule = 0;
    int PageNode = -1;

protected:
    // ---- Hooks of the default LoadStore ---------------------------------------------------
    /// After the bindings were filled, still under the filling guard: what no binding covers.
    virtual void AfterLoad() {}
    /// Before any binding stores: the page's own checks. False refuses the store (the page
    /// called Refuse, or showed its message and set StoreError itself).
    virtual bool CheckStore() { return true; }
    /// After every binding stored: what no binding covers, and the follow-ups of the store.
    virtual void AfterStore() {}
    /// Whether the configuration may not be stored: by default a read-only configuration
    /// (`CfgKunde.ViewOnly` 1).
    virtual bool StoreLocked() const;

    /// Applies the page's texts (captions of the controls marked captioned, hints).
    void ApplyTexts();

private:
    std::unique_ptr<kit::TPageKit> kit_;
    TPageHost* host_ = nullptr;
    const TPageInfo* info_ = nullptr;
};
