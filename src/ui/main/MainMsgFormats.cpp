// The standard message formats of the settings file, the format symbols of the language file,
// and the message format editor.
#include "ui/dest/FormFormatTxt.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"

void TMainForm::LoadTxtFormate() {
    ctx_->LoadTxtFormate();
}

void TMainMenuCommands::MenuBearbeitenSmsFormat(TMainForm& w, TObject*) {
    if (w.Ctx().AlarmBox) return;
    w.StoreFrames({});
    TForm_FormatTxt editor(&w, *w.doc_, *w.ctx_, *w.GlobalFkt);
    editor.ShowModal();
}
