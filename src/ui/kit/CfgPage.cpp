/*
 * Moves values between a page's controls and the configuration record by running the declared
 * bindings, with the derived page's hooks before or after them. Construction only builds the kit
 * and an empty content group; filling is left to a later LoadStore(0). StoreError in the document
 * carries the outcome of a store back to the caller.
 */
#include "ui/kit/CfgPage.h"

#include "core/CfgDocument.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/StyledControls.h"

#include <stdexcept>

namespace {

/// The args with the defaults filled in; a page cannot live without a document.
TPageArgs Complete(const TPageArgs& args) {
    TPageArgs done = pages::Completed(args);
    if (done.Doc == nullptr || done.Ctx == nullptr || done.GlobalFkt == nullptr)
        throw std::logic_error("a page needs a document, a context and a service object");
    return done;
}

} // namespace

// The delegated constructor has already set the kit and host, so both can be used here.
TCfgPage::TCfgPage(TComponent* owner, const TPageArgs& args, const TPageInfo& info) : TCfgPage(owner, args) {
    info_ = &info;
    Texts().SetSection(info.Section);
    if (host_ != nullptr && info.HelpContext != 0) host_->SetHelpContext(info.HelpContext);
}

TCfgPage::TCfgPage(TComponent* owner, const TPageArgs& args) : TFrame(owner) {
    const TPageArgs done = Complete(args);
    kit_ = std::make_unique<kit::TPageKit>(*done.Doc, *done.Ctx, *done.GlobalFkt, std::string());
    host_ = done.Host;
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);
}

TCfgPage::~TCfgPage() {
    if (host_ == nullptr) return;
    host_->PageGone(*this);
    if (info_ != nullptr && info_->HelpContext != 0) host_->SetHelpContext(1);
}

void TCfgPage::LoadStore(int dir) {
    if (dir == 0) {
        {
            // The inner block ends the guard before MarkFilled runs; AfterLoad still runs under
            // it.
            const TFillGuard fill(*kit_);
            Bindings().Load();
            AfterLoad();
        }
        kit_->MarkFilled();
        return;
    }
    // A locked page returns before StoreError is cleared, so an earlier value stays.
    if (StoreLocked()) return;
    Doc().StoreError = 0;
    if (!CheckStore()) {
        Doc().StoreError = 1;
        return;
    }
    // Bindings().Store() has set the error flag itself; fields ahead of the refused one stay
    // written.
    if (!Bindings().Store()) return;
    AfterStore();
}

void TCfgPage::StorePage() {
    if (Touched())
        LoadStore(1);
    else
        Doc().StoreError = 0;
}

kit::TBinding& TCfgPage::Binding(const TControl* control) const {
    kit::TBinding* binding = Bindings().Find(control);
    if (binding == nullptr) throw std::logic_error("the control has no binding");
    return *binding;
}

bool TCfgPage::StoreLocked() const {
    return Doc().CfgKunde.ViewOnly == 1;
}

void TCfgPage::ApplyTexts() {
    Texts().Apply(*this);
}

void TCfgPage::EnableControls(bool enable) {
    AdvGroupBox1->SetEnabled(enable);
}

void TCfgPage::Reinit(const TPageArgs& args) {
    // Set before the fill so that load hooks see the new node; the document in args is ignored.
    PageModule = args.Module;
    PageNode = args.Node;
    LoadStore(0);
}

void TCfgPage::ShowContent(bool show) {
    AdvGroupBox1->SetVisible(show);
}
