#pragma once
// The plausibility dialog and its callers on a running main window: a configuration open
// (the page tree visible) whose record a test makes faultless, warning-only or faulty, and an
// editor page whose store the test can refuse or use to correct the record, as a user's page
// would.
#include "../app/AppFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace datachecktest {

/// A page the user changed: every leave stores it.
class TouchedPage : public TCfgPage {
public:
    explicit TouchedPage(TComponent* owner) : TCfgPage(owner) {}
    void StorePage() override { LoadStore(1); }
};

/// An open editor page: its store runs `onStore` (a correction the user typed) or refuses.
class StorePage : public TouchedPage {
public:
    explicit StorePage(TComponent* owner) : TouchedPage(owner) {}
    void LoadStore(int dir) override {
        if (dir != 1) return;
        ++stores;
        if (onStore) onStore();
        if (refuse) MainForm->Doc().StoreError = 1;
    }
    int stores = 0;
    bool refuse = false;
    std::function<void()> onStore;
};

class DialogTest : public apptest::AppTest {
protected:
    enum class Cfg { Clean, WarningsOnly, Errors };

    DialogTest() {
        UseRegistryFolder();
        Start({}, true);
        form->TreeView->SetVisible(true);
        Make(Cfg::Clean);
        form->Doc().CfgModified = 0;
        // An open configuration enables the transfer commands.
        form->AdvSmoothButtonDatTrans->SetEnabled(true);
        form->MenuItem(TMenuId::MenuBearbeitenDatentransfer)->SetEnabled(true);
        form->OnOpenTransferDialog = [this](const std::string& action) { opened.push_back(action); };
    }

    /// Device type 1 (ISDN first, GSM second) with only the ISDN path on and nothing routed
    /// is faultless; an SMS destination over a fixed-network server adds a warning; all paths
    /// off is an error.
    void Make(Cfg cfg) {
        TCfgData& d = form->Doc().CfgData;
        std::memset(static_cast<void*>(&d), 0, sizeof d);
        std::memset(static_cast<void*>(&form->Doc().CfgKunde), 0, sizeof form->Doc().CfgKunde);
        for (TCfgLinieNsl& l : d.LinieNsl) {
            l.Code = 255;
            l.CodeRuhe = 255;
        }
        d.WegIP.LanPppZiel = 255;
        form->Ctx().SoAktiv = 0;
        d.Geraet.DevTyp = 1;
        d.WegISDN.Protokoll = cfg == Cfg::Errors ? 0 : 1;
        if (cfg == Cfg::WarningsOnly) AddWarning();
    }
    void AddWarning() {
        TCfgZielSms& z = form->Doc().CfgData.ZielSms[0];
        std::strncpy(z.Name, "Service", sizeof z.Name - 1);
        z.ServerCode = 2;
    }

    /// Opens an editor page in the main window's slot of the customer page.
    StorePage& OpenPage() {
        auto* page = new StorePage(form.get());
        page->PageSlot = static_cast<int>(TPageSlot::Kunde);
        form->PageFrame[page->PageSlot] = page;
        return *page;
    }

    /// The user presses the data-transfer button.
    void PressTransfer() { form->AdvSmoothButtonDatTrans->UserClick(); }
    /// The save question, answered No (the transfer goes on without saving).
    void ExpectSaveQuestion() { dialogs.ExpectBox(form->MsgAllgText("MsgMainFileSpeichern"), rtl::IDNO); }

    TData_Check* Check() const { return form->DataCheck; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const TStrings& lines = form->DataCheck->REditDataCh->Lines();
        for (int i = 0; i < lines.Count(); ++i)
            out.push_back(lines[i]);
        return out;
    }

    /// The actions the transfer dialog was opened with, in order.
    std::vector<std::string> opened;
};

} // namespace datachecktest
