// An opened file of an older generation browsed page by page without a change: every node of
// the tree opens its page and is left again without a message, and the configuration stays
// unmodified (Save and Back stay off). Its lines hold what the older programs let a user store
// and the line page refuses after a change: lines that arm or block each other's areas.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "legacy/fixtures/CrossedAreasFile.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLinie.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {
namespace {

class OlderFileBrowse : public AppTest, public ::testing::WithParamInterface<legacyfx::TGen> {
protected:
    OlderFileBrowse() {
        UseRegistryFolder();
        Start({}, true);
        form->BindFileCommands();
        RegisterProgramPages();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Daten"));
    }

    std::string WriteCrossedAreasFile() {
        const std::vector<std::uint8_t> image = legacyfx::CrossedAreasImage(GetParam());
        const std::string file = rtl::ToFsPath(form->Ctx().UserPath + "Daten/Alt.ISDNIP");
        EXPECT_TRUE(rtl::WriteFileAtomic(file, std::string(image.begin(), image.end())));
        return file;
    }

    void OpenWithTheMenu(const std::string& file) {
        // Opening tells of the announcements the fresh settings lack; that is the open's.
        dialogs.AnswerAllBoxes(rtl::IDOK);
        dialogs.ExpectOpen({file});
        form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
        ASSERT_TRUE(dialogs.AllUsed());
        ASSERT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 0u) << "the case must open editable";
        ASSERT_EQ(form->Doc().CfgModified, 0);
    }

    TFrame_Linie* LinePage() const {
        return dynamic_cast<TFrame_Linie*>(form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
    }
};

TEST_P(OlderFileBrowse, EveryPageOpensAndIsLeftWithoutAMessageOrAChange) {
    OpenWithTheMenu(WriteCrossedAreasFile());
    const std::size_t before = dialogs.Shown().size();
    TTreeNodes& nodes = form->TreeView->Items();
    int linePages = 0;
    for (int i = 1; i < nodes.Count(); ++i) {
        TTreeNode* node = nodes.Item(i);
        SCOPED_TRACE(node->Text());
        form->TreeView->UserSelect(node);
        EXPECT_EQ(form->TreeView->Selected(), node) << "the tree stayed on the page before";
        EXPECT_EQ(dialogs.Shown().size(), before) << dialogs.Shown().back().text;
        if (dialogs.Shown().size() != before) break;
        EXPECT_EQ(form->Doc().CfgModified, 0) << "Save turned on";
        EXPECT_EQ(form->Doc().BackEnabled, 0) << "Back turned on";
        if (LinePage() != nullptr && LinePage()->AdvGroupBox1->Visible()) ++linePages;
    }
    EXPECT_GE(linePages, 3) << "the base board and the modules have line pages";
    // Leaving the last page stores nothing either.
    form->TreeView->UserSelect(nodes.Item(1));
    EXPECT_EQ(dialogs.Shown().size(), before);
}

TEST_P(OlderFileBrowse, AChangeOnTheLinePageNamesTheLinesThatBlockEachOtherAndBackLetsGo) {
    OpenWithTheMenu(WriteCrossedAreasFile());
    // The base board's two lines of the second group, 9 and 11, block each other.
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Linie[9].Txt), "Scharf");
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Linie[11].Txt), "Sperre");
    // The line page that shows lines 0 to 3.
    TTreeNodes& nodes = form->TreeView->Items();
    TFrame_Linie* page = nullptr;
    for (int i = 1; i < nodes.Count() && page == nullptr; ++i) {
        form->TreeView->UserSelect(nodes.Item(i));
        if (LinePage() != nullptr && LinePage()->AdvGroupBox1->Visible() && LinePage()->FirstLine() == 0)
            page = LinePage();
    }
    ASSERT_NE(page, nullptr);
    const std::string text = page->EditLiTxt[0]->Text();
    page->EditLiTxt[0]->UserSetText(text + " 2");
    ASSERT_EQ(form->Doc().CfgModified, 1);
    const std::size_t before = dialogs.Shown().size();
    form->TreeView->UserSelect(nodes.Item(1));
    ASSERT_EQ(dialogs.Shown().size(), before + 1);
    const std::string told = dialogs.Shown().back().text;
    EXPECT_NE(told.find(form->Ctx().Text("Linie", "MsgBereichError") + "5/0"), std::string::npos) << told;
    EXPECT_NE(told.find("Line 10 (area 5) and line 12 (area 0)"), std::string::npos) << told;
    EXPECT_EQ(told.find("**"), std::string::npos) << told;
    EXPECT_EQ(LinePage(), page);
    ASSERT_TRUE(page->AdvGroupBox1->Visible()) << "the page stays with the user's change";
    // Back takes the change away, and the page lets the user go.
    ASSERT_EQ(form->Doc().BackEnabled, 1);
    form->AdvSmoothButtonBack->UserClick();
    EXPECT_EQ(page->EditLiTxt[0]->Text(), text);
    form->TreeView->UserSelect(nodes.Item(1));
    EXPECT_EQ(dialogs.Shown().size(), before + 1) << dialogs.Shown().back().text;
    EXPECT_EQ(form->TreeView->Selected(), nodes.Item(1));
}

INSTANTIATE_TEST_SUITE_P(Generations, OlderFileBrowse,
                         ::testing::Values(legacyfx::TGen::V680, legacyfx::TGen::V700),
                         [](const ::testing::TestParamInfo<legacyfx::TGen>& gen) { return gen.param == legacyfx::TGen::V680 ? "V680" : "V700"; });

} // namespace
} // namespace apptest
