// The exit with the line page open on lines whose areas lock each other: a locked
// configuration or a page the user did not change stores nothing and so refuses nothing, and
// the program ends as for any unchanged file; a changed page shows the refusal and stays open.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "core/ProgramContext.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLinie.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <memory>

namespace apptest {
namespace {

class ExitLinePage : public AppTest {
protected:
    void SetUp() override {
        Start({}, true);
        ASSERT_FALSE(form->Exited);
        RegisterProgramPages();
        form->CfgImageWriter = [](int, const std::string&) { return true; };
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        dlg->ButtonKndOK->UserClick();
    }
    /// Opens the first line page of the tree; its first line, in area 5, arms area 7, where
    /// line 101 blocks area 5.
    TFrame_Linie* OpenCrossedLines() {
        // The page offers areas and the arming function, so a store keeps both.
        form->Doc().CfgKunde.OptBereich = 1;
        form->Doc().CfgKunde.OptLiFkt = 1;
        for (int i = 0; i < form->TreeView->Items().Count(); ++i) {
            form->TreeView->SetSelected(form->TreeView->Items().Item(i));
            if (auto* page =
                    dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)])) {
                TCfgLinie& l = form->Doc().CfgData.Linie[page->FirstLine()];
                l.LiFkt = 2;
                l.Bereich = 5;
                l.SecBereich[7] = 1;
                TCfgLinie& other = form->Doc().CfgData.Linie[100];
                other.LiFkt = 4;
                other.Bereich = 7;
                other.SecBereich[5] = 1;
                page->LoadStore(0);
                return page;
            }
        }
        return nullptr;
    }
    std::string Refusal() { return form->Ctx().Text("Linie", "MsgBereichError") + "5/7"; }
};

TEST_F(ExitLinePage, ALockedConfigurationEndsWithoutARefusal) {
    ASSERT_NE(OpenCrossedLines(), nullptr);
    form->Doc().CfgKunde.ViewOnly = 1;
    form->Doc().CfgModified = 0;
    form->BitBtnBeendenClick(form->BitBtnBeenden);
    EXPECT_TRUE(dialogs.Shown().empty()) << "nothing is stored, so nothing is refused";
    EXPECT_TRUE(form->Exited);
}

TEST_F(ExitLinePage, AChangedPageShowsTheRefusalAndStaysOpen) {
    TFrame_Linie* page = OpenCrossedLines();
    ASSERT_NE(page, nullptr);
    page->EditLiTxt[0]->UserSetText("Changed");
    ASSERT_EQ(form->Doc().CfgModified, 1);
    dialogs.ExpectBox(Refusal());
    form->BitBtnBeendenClick(form->BitBtnBeenden);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_FALSE(form->Exited);
    EXPECT_EQ(form->PageFrame[static_cast<int>(TPageSlot::Linie)], page) << "the page stays open";
    // Mended, the exit asks to save as it should.
    form->Doc().CfgData.Linie[100].SecBereich[5] = 0;
    page->LoadStore(0);
    dialogs.ExpectBox(form->MsgAllgText("MsgMainFileSpeichern"), rtl::IDCANCEL);
    form->BitBtnBeendenClick(form->BitBtnBeenden);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_FALSE(form->Exited);
}

} // namespace
} // namespace apptest
