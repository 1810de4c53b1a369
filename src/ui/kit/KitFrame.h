#pragma once
// A frame inside a page with bindings of its own (the interface page's bus frames, the panel
// status frame): its own kit on the page's document, filled and stored when the page says, so
// that the page keeps the order of its exchange.
#include "ui/kit/PageKit.h"
#include "vcl/Form.h"

#include <memory>
#include <string>

class TCfgPage;

namespace kit {

class TBinding;

class TKitFrame : public TFrame {
public:
    /// A frame of `page` whose captions come from language section `section`.
    TKitFrame(TCfgPage& page, std::string section);
    ~TKitFrame() override;
    const char* ClassName() const override { return "TKitFrame"; }

    TCfgPage& Page() const { return page_; }
    TPageKit& Kit() const { return *kit_; }
    TCfgDocument& Doc() const { return kit_->Doc(); }
    TProgramContext& Ctx() const { return kit_->Ctx(); }
    Global_Fkt& Gf() const { return kit_->Gf(); }
    TBindings& Bindings() const { return kit_->Bindings(); }
    TPageTexts& Texts() const { return kit_->Texts(); }
    /// The binding of a control its layout bound; throws std::logic_error for one without.
    TBinding& Binding(const TControl* control) const;

private:
    TCfgPage& page_;
    std::unique_ptr<TPageKit> kit_;
};

} // namespace kit
