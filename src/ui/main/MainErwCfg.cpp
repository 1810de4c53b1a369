// The Extra menu's extended configuration options.
#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"
#include "ui/system/FormErwCfg.h"

void TMainForm::MenuExtraErwCfgClick(TObject*) {
    if (AlarmBox) return;
    // The options decide how the configuration is saved: it starts stored and saved.
    if (!GlobalFkt->BuildAnsageDir(0)) return;
    StoreFrames();
    if (StoreError != 0) return; // the page showed why it cannot be stored
    if (!QuerySaveCfg(2)) return;
    TErwCfgHost host;
    host.Save = [this] { AdvSmoothButtonSaveClick(nullptr); };
    host.Back = [this] { AdvSmoothButtonBackClick(nullptr); };
    host.SaveResult = [this] { return DialogResult; };
    host.OpenPage = OpenPage();
    TFormErw_Cfg dialog(this, Doc(), Ctx(), *GlobalFkt, host);
    dialog.ShowModal();
    DialogResult = 0;
}
