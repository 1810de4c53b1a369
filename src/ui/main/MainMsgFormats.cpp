// The standard message formats of the settings file, the format symbols of the language file,
// and the message format editor.
#include "ui/dest/FormFormatTxt.h"
#include "ui/main/Main.h"

std::string TMainForm::ExtractBracketText(const std::string& text) {
    return TProgramContext::ExtractBracketText(text);
}

void TMainForm::LoadTxtFormate() {
    ctx_->LoadTxtFormate();
}

void TMainForm::MenuBearbeitenSmsFormatClick(TObject*) {
    if (Ctx().AlarmBox) return;
    StoreFrames({});
    TForm_FormatTxt editor(this, *doc_, *ctx_, *GlobalFkt);
    editor.ShowModal();
}
