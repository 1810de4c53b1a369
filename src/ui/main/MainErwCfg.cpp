// The Extra menu's extended configuration options.
#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"
#include "ui/system/FormErwCfg.h"

void TMainForm::MenuExtraErwCfgClick(TObject*) {
    if (Ctx().AlarmBox) return;
    // The options decide how the configuration is saved: it starts stored and saved.
    if (!GlobalFkt->BuildAnsageDir(0)) return;
    StoreFrames();
    if (Doc().StoreError != 0) return; // the page showed why it cannot be stored
    if (!QuerySaveCfg(2)) return;
    TErwCfgHost host;
    host.Save = [this] { AdvSmoothButtonSaveClick(nullptr); };
    host.Back = [this] { AdvSmoothButtonBackClick(nullptr); };
    host.SaveResult = [this] { return DialogResult; };
    // The open page and the kept pages (the line page) arrange themselves for the options.
    host.ApplyOptions = [this](const TOptionsChange& change) {
        if (TCfgPage* page = OpenPage()) page->ApplyOptions(change);
        for (TCfgPage* page : KeptPages())
            page->ApplyOptions(change);
    };
    host.RefillPages = [this] {
        if (TCfgPage* page = OpenPage()) page->FillPage();
        for (TCfgPage* page : KeptPages())
            page->FillPage();
    };
    TFormErw_Cfg dialog(this, Doc(), Ctx(), *GlobalFkt, host);
    dialog.ShowModal();
    DialogResult = 0;
}
