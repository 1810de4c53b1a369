// The Extra menu's extended configuration options.
#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/system/FormErwCfg.h"

void TMainMenuCommands::MenuExtraErwCfg(TMainForm& w, TObject*) {
    if (w.Ctx().AlarmBox) return;
    // The options decide how the configuration is saved: it starts stored and saved.
    if (!w.GlobalFkt->BuildAnsageDir(0)) return;
    w.StoreFrames();
    if (w.Doc().StoreError != 0) return; // the page showed why it cannot be stored
    if (!w.QuerySaveCfg(2)) return;
    TErwCfgHost host;
    host.Save = [&w] { w.AdvSmoothButtonSaveClick(nullptr); };
    host.Back = [&w] { w.AdvSmoothButtonBackClick(nullptr); };
    host.SaveResult = [&w] { return w.DialogResult; };
    // The open page and the kept pages (the line page) arrange themselves for the options.
    host.ApplyOptions = [&w](const TOptionsChange& change) {
        if (TCfgPage* page = w.OpenPage()) page->ApplyOptions(change);
        for (TCfgPage* page : w.KeptPages())
            page->ApplyOptions(change);
    };
    host.RefillPages = [&w] {
        if (TCfgPage* page = w.OpenPage()) page->FillPage();
        for (TCfgPage* page : w.KeptPages())
            page->FillPage();
    };
    TFormErw_Cfg dialog(&w, w.Doc(), w.Ctx(), *w.GlobalFkt, host);
    dialog.ShowModal();
    w.DialogResult = 0;
}
