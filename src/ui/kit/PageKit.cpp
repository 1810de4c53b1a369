/*
 * Ties a page to its document, texts and bindings, and tells whether the document was edited since
 * the last fill by comparing its Edits counter with a remembered value.
 */
#include "ui/kit/PageKit.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageTexts.h"

namespace kit {

TPageKit::TPageKit(TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf, std::string section)
    : doc_(doc), ctx_(ctx), gf_(gf), texts_(std::make_unique<TPageTexts>(ctx.Texts(), std::move(section))),
      bindings_(std::make_unique<TBindings>(*this)) {
    ShowRefusal = [](const std::string& message) { rtl::ShowMessage(message); };
    editsAtFill_ = doc.Edits;
}

TPageKit::~TPageKit() = default;

TPageKit::TFillGuard::TFillGuard(TPageKit& kit) : kit_(kit), ready_(kit.doc_.FramesReady) {
    ++kit_.filling_;
    // The old value was saved first: an inner guard finds 0 and puts back 0, so only the outermost
    // restores tracking.
    kit_.doc_.FramesReady = 0;
}

TPageKit::TFillGuard::~TFillGuard() {
    kit_.doc_.FramesReady = ready_;
    --kit_.filling_;
}

void TPageKit::MarkFilled() {
    editsAtFill_ = doc_.Edits;
}

bool TPageKit::Touched() const {
    return doc_.Edits != editsAtFill_;
}

std::string TPageKit::Text(std::string_view key) const {
    return texts_->Text(key);
}

void TPageKit::Refuse(const std::string& message) {
    if (ShowRefusal) ShowRefusal(message);
    // Set even when ShowRefusal is empty.
    doc_.StoreError = 1;
}

} // namespace kit
