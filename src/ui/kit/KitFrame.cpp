/*
 * Gives a frame a kit of its own, built on the document, context and service object of its page,
 * so that control bindings are looked up in the frame's kit.
 */
#include "ui/kit/KitFrame.h"

#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"

#include <stdexcept>

namespace kit {

TKitFrame::TKitFrame(TCfgPage& page, std::string section)
    : TFrame(&page), page_(page),
      kit_(std::make_unique<TPageKit>(page.Doc(), page.Ctx(), page.Gf(), std::move(section))) {}

TKitFrame::~TKitFrame() = default;

TBinding& TKitFrame::Binding(const TControl* control) const {
    TBinding* binding = Bindings().Find(control);
    if (binding == nullptr) throw std::logic_error("the control has no binding");
    return *binding;
}

} // namespace kit
