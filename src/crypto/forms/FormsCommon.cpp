/*
 * Helpers for dialogs that take texts, style and help context from the main form, and that cope
 * with its absence.
 */
#include "crypto/forms/FormsCommon.h"

#include "app/Main.h"
#include "app/MainTextKeys.h"
#include "core/Globalfkt.h"
#include "vcl/StyledControls.h"

#include <string_view>

namespace cryptoforms {

std::string LangText(const std::string& section, const std::string& key) {
    return Global_Fkt::ReadLangText(section, key);
}

std::string MsgAllgText(const std::string& key) {
    if (MainForm == nullptr) return "**";
    // The key's index in kMsgAllg is also its text's index in MsgAllg, so both must keep one
    // order; an unlisted key is read from the language section Allg.
    for (int i = 0; i < 155; ++i)
        if (std::string_view(mainform_keys::kMsgAllg[i]) == key) return MainForm->MsgAllg[i];
    return LangText("Allg", key);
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
