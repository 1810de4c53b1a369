/*
 * Runs configuration pages without the main window, on a document and context held in memory and
 * files copied to a temporary folder. The constructor prepares texts, settings, service object and
 * form; the Open functions then close the current page, create the next through its registered
 * factory and pass it to Adopt. The form owns the page, while page_ only points to it, so whatever
 * deletes a page must also clear that pointer.
 */
#include "ui/kit/PageHarness.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Files.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/ControlTree.h"
#include "ui/kit/PageTable.h"
#include "vcl/Form.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kit {

namespace {

// mkdtemp overwrites the six X characters in place with a unique suffix, so the returned string
// names the folder just created and harnesses running side by side do not share one.
std::string NewFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "orvell-harness-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no folder for the page harness");
    return folder;
}

} // namespace

// The order matters: the files are copied before the context reads from the folder, and the extra
// texts are merged after ReadTexts so that they lie over the language file's.
TPageHarness::TPageHarness(const THarnessSetup& setup)
    : folder_(NewFolder()), doc_(std::make_unique<TCfgDocument>()),
      ctx_(std::make_unique<TProgramContext>()) {
    // The files lie in a user folder of the harness's own, so that nothing a page writes
    // reaches the files it was given.
    if (!setup.LanguageFile.empty())
        rtl::CopyFile(setup.LanguageFile, folder_ + "/OrvellExtHlpDsk.txt", false);
    if (!setup.SettingsFile.empty())
        rtl::CopyFile(setup.SettingsFile, folder_ + "/OrvellExtHlpDsk.ini", false);
    ctx_->SetUserFolder(folder_ + "\\");
    ctx_->TraceLevel = 0;
    if (!setup.SettingsFile.empty()) ctx_->ReadSettings();
    ctx_->ReadTexts();
    if (!setup.ExtraTexts.empty()) ctx_->Texts().Merge(setup.ExtraTexts);
    gf_ = std::make_unique<Global_Fkt>(*doc_, *ctx_);
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetName("PageHarness");
    // An open configuration: change tracking on.
    doc_->FramesReady = 1;
}

// The page goes first, while its form, service object and document still exist. Removing the
// folder reports into an error code, so a failure there cannot throw out of the destructor.
TPageHarness::~TPageHarness() {
    Close();
    form_.reset();
    gf_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

TPageArgs TPageHarness::Args(int node, int module, std::string caption) {
    TPageArgs args;
    args.Node = node;
    args.Module = module;
    args.Caption = std::move(caption);
    args.Doc = doc_.get();
    args.Ctx = ctx_.get();
    args.GlobalFkt = gf_.get();
    args.Host = this;
    return args;
}

TComponent* TPageHarness::Owner() const {
    return form_.get();
}

// The template Open constructs its page before calling this, so the old page may still be open
// here and is deleted now. The form takes the new page's size.
TCfgPage& TPageHarness::Adopt(TCfgPage* page) {
    if (page_ != nullptr && page_ != page) {
        // Cleared before the delete, so that a PageGone call during destruction finds nothing to
        // reset.
        TCfgPage* old = page_;
        page_ = nullptr;
        delete old;
    }
    page_ = page;
    page->SetParent(form_.get());
    form_->SetBounds(0, 0, page->Width(), page->Height());
    return *page;
}

TCfgPage& TPageHarness::Open(TPageSlot slot, int node, int module) {
    Close();
    // The previous page is already closed at this point, so a slot without a factory throws and
    // leaves no page open.
    const TPageFactory& factory = pages::PageFactory(slot);
    if (!factory)
        throw std::logic_error(std::string("no page registered for slot ") + pages::Info(slot).Name);
    TCfgPage* page = factory(form_.get(), Args(node, module, pages::Info(slot).Name));
    page->PageSlot = static_cast<int>(slot);
    page->PageNode = node;
    page->PageModule = module;
    return Adopt(page);
}

TCfgPage& TPageHarness::OpenHosted(std::string_view kind, int module) {
    Close();
    const TPageFactory& factory = pages::HostedPageFactory(std::string(kind));
    if (!factory) throw std::logic_error("no page registered for kind " + std::string(kind));
    TCfgPage* page = factory(form_.get(), Args(-1, module, std::string(kind)));
    page->PageModule = module;
    return Adopt(page);
}

void TPageHarness::Close() {
    TCfgPage* page = page_;
    page_ = nullptr;
    delete page;
}

// The comparison keeps a report from a replaced page from clearing the pointer to its successor.
void TPageHarness::PageGone(TCfgPage& page) {
    if (page_ == &page) page_ = nullptr;
}

TComponent* TPageHarness::DialogOwner() {
    return form_.get();
}

TControl* TPageHarness::FindControl(std::string_view name) const {
    if (page_ == nullptr) return nullptr;
    return dynamic_cast<TControl*>(page_->FindComponent(std::string(name)));
}

std::string TPageHarness::Dump() const {
    return page_ != nullptr ? DumpControlTree(*page_) : std::string();
}

} // namespace kit
