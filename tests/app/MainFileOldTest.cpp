// Files of the generations 4.30, 4.25, 3.30, 3.28 and 2.91 through the program's own file commands: the
// fixture builder's every-field image opens with File > Open, and a refused old file leaves the
// open configuration and its page tree as they were. (The readers' tests check the record field
// by field and the save as a current image.)
#include "AppFixture.h"

#include "OldCases.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

using namespace legacy_fixtures;

class MainFileOldTest : public AppTest, public ::testing::WithParamInterface<OldGen> {
protected:
    MainFileOldTest() {
        UseRegistryFolder();
        Start({}, true);
        EXPECT_FALSE(form->Exited);
        form->BindFileCommands();
        rtl::ForceDirectories(Fs(form->Ctx().UserPath + "Daten"));
        dialogs.AnswerAllBoxes(rtl::IDOK);
    }
    std::string Fs(const std::string& path) const { return rtl::ToFsPath(path); }
    std::string Data(const std::string& name) const { return Fs(form->Ctx().UserPath + "Daten/" + name); }
    void OpenWithTheMenu(const std::string& path) {
        dialogs.ExpectOpen({path});
        form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    }
    const GoldenCase Case(const char* suffix) const {
        for (const GoldenCase& c : GoldenCases(GetParam()))
            if (c.name.size() > std::strlen(suffix) &&
                c.name.compare(c.name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                return c;
        ADD_FAILURE() << "no case " << suffix;
        return {};
    }
};

TEST_P(MainFileOldTest, AnOldFileOpensThroughTheMenu) {
    const GoldenCase c = Case("_Full");
    ASSERT_FALSE(c.env.soAktiv);
    const std::string old = Data("Alt.old");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.file.begin(), c.file.end())));
    OpenWithTheMenu(old);
    // The customer and the device of the file are open; the rest is the readers' tests' subject.
    std::string shown;
    for (const auto& box : dialogs.Shown())
        shown += box.text + " / ";
    ASSERT_NE(rtl::FromRecordText(form->Doc().CfgKunde.KndName), "") << shown;
    EXPECT_EQ(std::uint32_t{form->Doc().CfgData.Geraet.DevTyp}, std::uint32_t{c.file[5]});
    // Files up to 4.30 enabled a receiving centre by its mode alone, and a routine call with a
    // time rang on every day.
    const TCfgData& d = form->Doc().CfgData;
    for (const auto& z : d.ZielNsl) {
        const std::uint32_t on = z.Kozd, mode = z.IpModus;
        EXPECT_EQ(on, mode == 1 && form->Doc().CfgKunde.DevKind != 3 ? 1u : 0u);
    }
    for (const auto& r : d.RoutineNsl) {
        if (r.AuslStd != 0 || r.AuslMin != 0) {
            for (std::size_t k = 0; k < sizeof r.WTag / sizeof r.WTag[0]; ++k)
                EXPECT_EQ(std::uint32_t{r.WTag[k]}, 1u);
        }
    }
    // The file was locked on opening; unlocked, it is an open configuration like any other.
    form->MenuItem(TMenuId::MenuDateiEntSperren)->Click();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 0u);
}

// A file of the oldest generation is to be saved in the current form: after File > Open it
// counts as modified with Save enabled; a file of every later generation opens unmodified.
TEST_P(MainFileOldTest, OnlyTheOldestGenerationOpensModified) {
    const GoldenCase c = Case("_Full");
    const std::string old = Data("Alt.old");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.file.begin(), c.file.end())));
    form->Doc().CfgModified = 0;
    OpenWithTheMenu(old);
    ASSERT_NE(rtl::FromRecordText(form->Doc().CfgKunde.KndName), "");
    const bool oldest = GetParam() == OldGen::G291;
    EXPECT_EQ(form->Doc().CfgModified != 0, oldest);
    EXPECT_EQ(form->AdvSmoothButtonSave->Enabled(), oldest);
}

// 2.91 announcement records of an older structure open, and the user is told so; no other
// file brings the warning.
TEST_P(MainFileOldTest, TheStructureWarningFollowsOnlyTheFileThatNeedsIt) {
    for (const GoldenCase& c : GoldenCases(GetParam())) {
        if (c.env.soAktiv) continue;
        if (!c.structWarning && c.name.find("_Full") == std::string::npos) continue;
        const std::string old = Data("Alt.old");
        ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(c.file.begin(), c.file.end())));
        const std::size_t before = dialogs.Shown().size();
        // A 2.91 file stays modified; the next open is not to ask about saving it.
        form->Doc().CfgModified = 0;
        OpenWithTheMenu(old);
        ASSERT_NE(rtl::FromRecordText(form->Doc().CfgKunde.KndName), "Vorher") << c.name;
        bool warned = false;
        for (std::size_t i = before; i < dialogs.Shown().size(); ++i)
            warned = warned || dialogs.Shown()[i].text == form->MsgAllgText("MsgStructError");
        EXPECT_EQ(warned, c.structWarning) << c.name;
        rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Vorher");
    }
}

TEST_P(MainFileOldTest, ARefusedOldFileLeavesTheOpenConfiguration) {
    const DamagedCase* refused = nullptr;
    const std::vector<DamagedCase> cases = DamagedCases(GetParam());
    for (const DamagedCase& d : cases)
        if (d.refusal.key == "MsgCfgBgJQWError") refused = &d;
    ASSERT_NE(refused, nullptr);
    const std::string old = Data("Alt.old");
    ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(refused->file.begin(), refused->file.end())));
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Vorher");
    auto before = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *before);
    form->Doc().CfgModified = 0;

    OpenWithTheMenu(old);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &before->Data, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgKunde, &before->Kunde, sizeof(TCfgKunde)), 0);
}

// A refused old file brings the open configuration back as it was, so its page tree stands as
// the user left it: not built again, only its first node and then its second selected, whose
// page shows.
TEST_P(MainFileOldTest, ARefusedOldFileLeavesThePageTreeAndSelectsItsFirstNodes) {
    const GoldenCase c = Case("_Full");
    const std::string open = Data("Offen.old");
    ASSERT_TRUE(rtl::WriteFileAtomic(open, std::string(c.file.begin(), c.file.end())));
    OpenWithTheMenu(open);
    TTreeView* tree = form->TreeView;
    ASSERT_TRUE(tree->Visible());
    ASSERT_GT(tree->Items().Count(), 3);

    std::vector<std::string> refusals = {"MsgCfgBgJQWError"};
    if (GetParam() != OldGen::G291) refusals.push_back("MsgCfgSoFktError");
    for (const std::string& key : refusals) {
        SCOPED_TRACE(key);
        const DamagedCase* refused = nullptr;
        const std::vector<DamagedCase> cases = DamagedCases(GetParam());
        for (const DamagedCase& d : cases)
            if (d.refusal.key == key && !d.env.soAktiv) refused = &d;
        ASSERT_NE(refused, nullptr);
        const std::string old = Data("Alt.old");
        ASSERT_TRUE(rtl::WriteFileAtomic(old, std::string(refused->file.begin(), refused->file.end())));

        // The user's tree: a branch collapsed, a node of the start picture's, the last page
        // selected.
        TTreeNode* branch = nullptr;
        for (int i = 1; i < tree->Items().Count() && branch == nullptr; ++i)
            if (tree->Items().Item(i)->Count() > 0) branch = tree->Items().Item(i);
        ASSERT_NE(branch, nullptr);
        branch->Collapse(false);
        int mark = 0;
        tree->Items().Item(0)->SetData(&mark);
        tree->Items().Item(tree->Items().Count() - 1)->SetSelected(true);
        auto before = std::make_unique<TCfgCopy>();
        record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *before);

        const std::size_t shown = dialogs.Shown().size();
        form->Doc().CfgModified = 0;
        OpenWithTheMenu(old);
        ASSERT_GT(dialogs.Shown().size(), shown); // the refusal was told
        EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &before->Data, sizeof(TCfgData)), 0);
        EXPECT_EQ(std::memcmp(&form->Doc().CfgKunde, &before->Kunde, sizeof(TCfgKunde)), 0);
        ASSERT_EQ(tree->Items().Item(0)->Data(), &mark) << "the tree was built again";
        EXPECT_FALSE(branch->Expanded());
        EXPECT_EQ(tree->Selected(), tree->Items().Item(1));
        EXPECT_NE(form->OpenPage(), nullptr);
        EXPECT_FALSE(form->ImageMain->Visible());
        branch->Expand(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Generations, MainFileOldTest,
                         ::testing::Values(OldGen::G430, OldGen::G425, OldGen::G330, OldGen::G328,
                                           OldGen::G291),
                         [](const ::testing::TestParamInfo<OldGen>& p) {
                             return std::string("G") + GenName(p.param);
                         });

} // namespace
} // namespace apptest
