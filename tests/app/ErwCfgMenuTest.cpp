// The Extra menu's extended options: nothing in alarm-box mode; otherwise the dialog on the
// stored configuration, and its Cancel leaves the record as it was.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "core/Globalfkt.h"
#include "rtl/Timer.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/iface/FrameSystemSchnittstErw.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/system/FormErwCfg.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <functional>
#include <memory>

namespace apptest {
namespace {

class ErwCfgMenuTest : public AppTest {
protected:
    void SetUp() override {
        Start({}, true);
        ASSERT_FALSE(form->Exited);
        form->Doc().CfgKunde.OptLiVerz = 1;
        form->Doc().CfgData.Linie[3].LiVerz = 40;
        form->EnableCfgMenus(true); // as with an open configuration
    }
    void TearDown() override { Application->OnModalBegin = nullptr; }
    /// A new customer's configuration with the program's pages.
    void NewCustomer() {
        RegisterProgramPages();
        form->CfgImageWriter = [](int, const std::string&) { return true; };
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        dlg->ButtonKndOK->UserClick();
    }
    /// The Extra menu's dialog on the new configuration (saved first, under a name), `clicks`
    /// made inside its loop, then OK.
    void OptionsOk(const std::function<void(TFormErw_Cfg&)>& clicks) {
        dialogs.AnswerAllBoxes(rtl::IDYES);
        dialogs.ExpectSave(form->Ctx().DataPath + "Options.ISDN");
        TFormErw_Cfg* shown = nullptr;
        TTimer ok(nullptr);
        ok.SetEnabled(false);
        ok.SetInterval(10);
        ok.OnTimer = [&](TObject*) {
            ok.SetEnabled(false);
            clicks(*shown);
            shown->ButtonSystemOK->UserClick();
        };
        Application->OnModalBegin = [&](TCustomForm& f) {
            shown = dynamic_cast<TFormErw_Cfg*>(&f);
            ok.SetEnabled(true);
        };
        form->MenuItem(TMenuId::MenuExtraErwCfg)->Click();
        ASSERT_NE(shown, nullptr);
    }
};

TEST_F(ErwCfgMenuTest, AlarmBoxModeOpensNothing) {
    form->Ctx().AlarmBox = 1;
    bool opened = false;
    Application->OnModalBegin = [&opened](TCustomForm&) { opened = true; };
    form->MenuItem(TMenuId::MenuExtraErwCfg)->Click();
    EXPECT_FALSE(opened);
}

TEST_F(ErwCfgMenuTest, CancelLeavesTheRecordAsItWas) {
    const auto before = std::make_unique<TCfgData>(form->Doc().CfgData);
    TFormErw_Cfg* shown = nullptr;
    bool cleared = false;
    // The user's steps run inside the dialog's loop, each on a timer of its own.
    TTimer uncheck(nullptr), cancel(nullptr);
    for (TTimer* t : {&uncheck, &cancel})
        t->SetEnabled(false);
    uncheck.SetInterval(10);
    cancel.SetInterval(20);
    uncheck.OnTimer = [&](TObject*) {
        uncheck.SetEnabled(false);
        shown->ChBoxLiVerz->UserClick();
        cleared = form->Doc().CfgData.Linie[3].LiVerz == 0;
    };
    cancel.OnTimer = [&](TObject*) {
        cancel.SetEnabled(false);
        shown->ButtonSystemAbb->UserClick();
    };
    Application->OnModalBegin = [&](TCustomForm& f) {
        shown = dynamic_cast<TFormErw_Cfg*>(&f);
        uncheck.SetEnabled(true);
        cancel.SetEnabled(true);
    };
    form->MenuItem(TMenuId::MenuExtraErwCfg)->Click();
    ASSERT_NE(shown, nullptr) << "the menu opens the dialog";
    EXPECT_TRUE(cleared) << "the line-delay rule cleared the delays while the dialog was open";
    EXPECT_EQ(std::memcmp(before.get(), &form->Doc().CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.OptLiVerz}, 1u);
    EXPECT_EQ(form->Doc().CfgModified, 0) << "the clicks mark nothing modified, OK does";
}

// The dialog's OK has the open page and the kept line page arrange themselves for the options:
// each through its own routine, whichever pages the window shows.
TEST_F(ErwCfgMenuTest, OkArrangesTheOpenPageAndTheKeptLinePage) {
    NewCustomer();
    auto open = [&](TPageSlot slot) {
        for (int i = 0; i < form->TreeView->Items().Count(); ++i) {
            form->TreeView->SetSelected(form->TreeView->Items().Item(i));
            if (TCfgPage* page = form->PageFrame[static_cast<int>(slot)]) return page;
        }
        return static_cast<TCfgPage*>(nullptr);
    };
    auto* line = dynamic_cast<TFrame_Linie*>(open(TPageSlot::Linie));
    ASSERT_NE(line, nullptr);
    auto* passwords = dynamic_cast<TFrame_Passwort*>(open(TPageSlot::Passwort));
    ASSERT_NE(passwords, nullptr);
    ASSERT_EQ(form->KeptPages().size(), 1u) << "the line page stays while the passwords page is open";
    ASSERT_TRUE(passwords->Box(3, 2)->Enabled()) << "a new customer has the maintenance option";
    ASSERT_FALSE(line->LabelSirene->Visible());

    OptionsOk([](TFormErw_Cfg& d) {
        d.ChWartHlpdsk->UserClick();
        d.ChBoxLiFkt->UserClick();
    });
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.OptWartHlpdsk}, 0u);
    EXPECT_FALSE(passwords->Box(3, 2)->Enabled()) << "the passwords page's option column follows";
    EXPECT_TRUE(line->LabelSirene->Visible()) << "the kept line page shows the line functions";
}

// Switching the areas off puts every line back into area 0: the open line page shows area 0
// (a later store of the page keeps it there) and its arming row's sub-page offers no areas.
TEST_F(ErwCfgMenuTest, AreasSwitchedOffLeaveTheLinePageInAreaZero) {
    NewCustomer();
    form->Doc().CfgKunde.OptBereich = 1;
    TFrame_Linie* line = nullptr;
    for (int i = 0; i < form->TreeView->Items().Count() && line == nullptr; ++i) {
        form->TreeView->SetSelected(form->TreeView->Items().Item(i));
        line = dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
    }
    ASSERT_NE(line, nullptr);
    const int first = line->FirstLine();
    line->CBoxBereich[0]->UserFocus();
    line->CBoxBereich[0]->UserSelect(3);
    line->CBoxLiFkt[0]->UserFocus();
    line->CBoxLiFkt[0]->UserSelect(line->FunctionCodeToItem(2));
    line->EditLiTxt[0]->UserFocus();
    auto* rows = static_cast<TLinieSecFktRows*>(line->SubPages());
    ASSERT_NE(rows->Frame(0), nullptr);
    ASSERT_TRUE(rows->Frame(0)->PanelBereich->Visible());

    OptionsOk([](TFormErw_Cfg& d) { d.ChBoxBereich->UserClick(); });
    ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.OptBereich}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Linie[first].Bereich}, 0u);
    EXPECT_EQ(line->CBoxBereich[0]->ItemIndex(), 0);
    ASSERT_NE(rows->Frame(0), nullptr);
    EXPECT_FALSE(rows->Frame(0)->PanelBereich->Visible());
    // The user goes on editing the row; its store keeps the line in area 0.
    line->EditLiTxt[0]->UserSetText("Back door");
    line->LoadStore(1);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Linie[first].Bereich}, 0u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Linie[first].LiFkt}, 2u);
}

// A change of the offered line functions rebuilds the function lists of the open line page:
// each row still shows, and the save after OK stores, the function its line has.
TEST_F(ErwCfgMenuTest, NewFunctionListsKeepTheLinesFunctions) {
    NewCustomer();
    TFrame_Linie* line = nullptr;
    for (int i = 0; i < form->TreeView->Items().Count() && line == nullptr; ++i) {
        form->TreeView->SetSelected(form->TreeView->Items().Item(i));
        line = dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
    }
    ASSERT_NE(line, nullptr);
    const int first = line->FirstLine();
    line->CBoxLiFkt[1]->UserFocus();
    line->CBoxLiFkt[1]->UserSelect(line->FunctionCodeToItem(10)); // maintenance
    line->EditLiTxt[1]->UserFocus();
    ASSERT_EQ(line->RowFunctionCode(1), 10u);

    OptionsOk([](TFormErw_Cfg& d) { d.ChBoxLiFkt->UserClick(); });
    ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.OptLiFkt}, 1u);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Linie[first + 1].LiFkt}, 10u);
    EXPECT_EQ(line->RowFunctionCode(1), 10u);
    line->LoadStore(1);
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Linie[first + 1].LiFkt}, 10u);
}

// On the interface page the OK lays the extension bus rows out again: with the line functions
// switched on a JIV module's row offers its S/U ML line.
TEST_F(ErwCfgMenuTest, OkLaysOutTheInterfacePagesBusRows) {
    NewCustomer();
    form->Doc().CfgData.SchnittstPort[5].Funktion = 1; // the X1 bus
    form->Doc().CfgData.Modul[1].Typ = 2;              // a JIV module on it
    form->Doc().CfgData.Modul[1].SchnittstNr = 5;
    form->Doc().CfgKunde.OptLiFkt = 0;
    form->GlobalFkt->BuildTreeView();
    TFrame_System_Schnittst* page = nullptr;
    for (int i = 0; i < form->TreeView->Items().Count() && page == nullptr; ++i) {
        form->TreeView->SetSelected(form->TreeView->Items().Item(i));
        page = dynamic_cast<TFrame_System_Schnittst*>(
            form->PageFrame[static_cast<int>(TPageSlot::System_Schnittst)]);
    }
    ASSERT_NE(page, nullptr);
    TFrame_System_Schnittst_Erw& x1 = *page->FrameErw(TFrame_System_Schnittst_Erw::kBusX1);
    ASSERT_TRUE(x1.Shown());
    ASSERT_FALSE(x1.ChBoxSuML[0]->Visible());

    OptionsOk([](TFormErw_Cfg& d) { d.ChBoxLiFkt->UserClick(); });
    ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.OptLiFkt}, 1u);
    EXPECT_TRUE(x1.ChBoxSuML[0]->Visible()) << "the bus rows follow the option";
    EXPECT_TRUE(x1.LabelSU_ML->Visible());
}

} // namespace
} // namespace apptest
