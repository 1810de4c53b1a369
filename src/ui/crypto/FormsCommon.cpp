#include "ui/crypto/FormsCommon.h"

#include "core/Globalfkt.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

namespace cryptoforms {

std::string LangText(const std::string& section, const std::string& key) {
    return MainForm->GlobalFkt->ReadLangText(section, key);
}

std::string MsgAllgText(const std::string& key) {
    return MainForm != nullptr ? MainForm->MsgAllgText(key) : std::string("**");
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
