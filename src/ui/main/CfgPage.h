#pragma once
// What the main window and the page host dialog need of every editor page.
#include "ui/main/PageRegistry.h"
#include "vcl/Form.h"

class TAdvGroupBox;
class Global_Fkt;
class TCfgDocument;
class TProgramContext;

/// An editor page: a frame whose content group covers the whole page and which moves its
/// values between its controls and the configuration record.
///
/// The main window creates a page when its node is selected and deletes it when the node is
/// left, after `LoadStore(1)`; the page host dialog does the same for pages without a node.
/// While `TCfgKunde::ViewOnly` is set a page fills its controls but never stores.
///
/// Besides the three roles a page may override the hooks below; their defaults fit every
/// page that needs nothing special, so most pages only register and implement the roles.
class TCfgPage : public TFrame {
public:
    /// The page edits the document `args` names (the main window's when it names none).
    explicit TCfgPage(TComponent* owner, const TPageArgs& args = {});
    /// Empties the page's slot in the main window.
    ~TCfgPage() override;
    const char* ClassName() const override { return "TCfgPage"; }

    /// The document the page reads and writes, the program context, and the service object
    /// bound to both. Pages use these rather than the main window's members.
    TCfgDocument& Doc() const { return *doc_; }
    TProgramContext& Ctx() const { return *ctx_; }
    Global_Fkt& Gf() const { return *gf_; }

    // ---- The three roles ---------------------------------------------------------------
    /// dir 0 fills the controls from the record; dir 1 stores them. A value the page refuses
    /// while storing shows the page's own message and sets `TMainForm::StoreError` to 1; the
    /// fields before it may be stored already, the caller decides what survives.
    virtual void LoadStore(int dir) = 0;
    /// Enables or disables the page's inputs (locking, helpdesk, conversion center). The
    /// default enables or disables the content group.
    virtual void EnableControls(bool enable);
    /// Arranges the controls for what the record now holds; the default does nothing.
    virtual void UpdateLayout() {}

    // ---- Hooks of the main window --------------------------------------------------------
    /// Leaving the node was requested, before the page stores (the line page gives its empty
    /// rows their default names). Default: nothing.
    virtual void PrepareLeave() {}
    /// Stores the page for a page change, a save, a check or a send. Default: LoadStore(1).
    virtual void StorePage() { LoadStore(1); }
    /// The line page's check after it stored without error. Default: nothing.
    virtual void CheckBeforeStore() {}
    /// Fills the page again after the record was replaced underneath it (automatic update,
    /// conversion center, end of the helpdesk). Default: LoadStore(0).
    virtual void FillPage() { LoadStore(0); }
    /// Refills the page after Back restored the snapshot, with whatever follow-up handlers the
    /// page needs; runs while `TMainForm::Restoring` is set. Default: LoadStore(0).
    virtual void Reload() { LoadStore(0); }
    /// Runs once after the page was created and placed for tree node `node` (path pages show
    /// their PPP panel, the interface page its pictures). Default: nothing.
    virtual void AfterCreate(int node) { (void)node; }
    /// True when the content group shall be shown only after AfterCreate. Default: false.
    virtual bool ShowAfterCreate(int node) const {
        (void)node;
        return false;
    }
    /// The line page is kept across page changes and re-initialised for the next line node
    /// instead of being rebuilt. Default: takes the new module and node and fills the page.
    virtual void Reinit(const TPageArgs& args);
    /// The kept line page lets its sub-pages go when another page opens. Default: nothing.
    virtual void FreeSecFktFrames() {}
    /// Shows or hides what the user sees of the page. Default: the content group.
    virtual void ShowContent(bool show);
    /// Exit checks that would run when the page loses the focus; the main window runs them
    /// when the mouse enters the tree or a main menu opens (for the line page only while
    /// virtual lines are offered: its virtual-line selectors). Default: nothing.
    virtual void RunExitChecks() {}
    /// The line page's row checks after the tree took the focus. Default: nothing.
    virtual void ValidateAfterFocus() {}

    /// Content group covering the whole page; the host moves it onto its own panel, so it is
    /// what the user sees and what is shown and hidden.
    TAdvGroupBox* AdvGroupBox1 = nullptr;
    /// The main window's slot that holds the page; -1 for a page of the page host dialog.
    int PageSlot = -1;
    /// Module slot and tree node the page was created or last re-initialised for.
    int PageModule = 0;
    int PageNode = -1;

private:
    TCfgDocument* doc_;
    TProgramContext* ctx_;
    Global_Fkt* gf_;
};
