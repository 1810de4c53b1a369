// The standard message formats of the settings file and the format symbols of the language
// file.
#include "ui/main/Main.h"

std::string TMainForm::ExtractBracketText(const std::string& text) {
    return TProgramContext::ExtractBracketText(text);
}

void TMainForm::LoadTxtFormate() {
    ctx_->LoadTxtFormate();
}

void TMainForm::MenuBearbeitenSmsFormatClick(TObject*) {
    if (AlarmBox) return;
    StoreFrames({});
    // The format editor opens here once it exists.
}
