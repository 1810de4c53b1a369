#include "ui/crypto/FormsCommon.h"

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

void ApplyDialogLayout(TCustomForm& form, TControl* panel) {
    if (panel != nullptr) {
        panel->SetVisible(true);
        panel->SetBounds(0, -1, panel->Width(), panel->Height());
    }
    if (MainForm != nullptr) form.SetStyleIndex(static_cast<int>(MainForm->StyleIndex));
}

void SetMainHelpContext(int context) {
    if (MainForm != nullptr) MainForm->HelpContext = context;
}

} // namespace cryptoforms
