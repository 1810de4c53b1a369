#include "ui/crypto/FormsCommon.h"

#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

namespace cryptoforms {

const TTextService& ProgramTexts() {
    if (MainForm != nullptr) return MainForm->Ctx().Texts();
    static const TTextService none;
    return none;
}

const std::string* ServiceTexts::Find(std::string_view section, std::string_view key) const {
    return texts_.Find(section, key);
}

namespace {

void PlacePanel(TControl* panel) {
    if (panel == nullptr) return;
    panel->SetVisible(true);
    panel->SetBounds(0, -1, panel->Width(), panel->Height());
}

} // namespace

void ApplyDialogLayout(TCustomForm& form, TControl* panel) {
    PlacePanel(panel);
    if (MainForm != nullptr) form.SetStyleIndex(static_cast<int>(MainForm->StyleIndex));
}

void ApplyDialogLayout(TCustomForm& form, TControl* panel, const TProgramContext& ctx) {
    PlacePanel(panel);
    form.SetStyleIndex(static_cast<int>(ctx.StyleIndex));
}

void SetMainHelpContext(int context) {
    if (MainForm != nullptr) MainForm->HelpContext = context;
}

} // namespace cryptoforms
