// Every row of the page table as the program and the next pages rely on it: its nodes lead
// back to it, its language section exists, and a built page opens on a document in memory,
// sets its help context, finds a text for every caption and gives the help context back.
#include "KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"

#include <string>

namespace {

class PageTable : public kittest::KitTest {
protected:
    PageTable() { RegisterProgramPages(); }
    ~PageTable() override { pages::ClearRegistry(); }
};

TEST_F(PageTable, RowsAreFoundByNodeKindAndName) {
    for (int s = 0; s < kPageSlotCount; ++s) {
        const TPageInfo& info = pages::Info(static_cast<TPageSlot>(s));
        SCOPED_TRACE(info.Name);
        for (int node : info.Nodes)
            EXPECT_EQ(pages::SlotOfNode(node), s);
        EXPECT_EQ(pages::SlotOfName(info.Name), s);
        EXPECT_EQ(pages::ListOrder()[static_cast<std::size_t>(info.ListPosition)], static_cast<TPageSlot>(s));
    }
    for (int h = 0; h < kHostedPageCount; ++h) {
        const TPageInfo& info = pages::Info(static_cast<THostedPage>(h));
        EXPECT_EQ(pages::HostedOfKind(info.Kind), h) << info.Name;
        EXPECT_EQ(pages::HostedOfName(info.Name), h);
    }
    EXPECT_EQ(pages::SlotOfNode(0), -1) << "the root node opens no page";
    EXPECT_EQ(pages::HostedOfKind("7"), -1);
}

TEST_F(PageTable, SectionsAreInTheLanguageFile) {
    const TTextService& texts = harness.Ctx().Texts();
    ASSERT_GT(texts.Count(), 100u);
    for (int s = 0; s < kPageSlotCount; ++s) {
        const TPageInfo& info = pages::Info(static_cast<TPageSlot>(s));
        if (pages::PageFactory(static_cast<TPageSlot>(s))) {
            EXPECT_TRUE(texts.HasSection(info.Section)) << info.Name;
        }
    }
}

TEST_F(PageTable, EveryBuiltPageOpensInTheHarness) {
    int built = 0;
    for (int s = 0; s < kPageSlotCount; ++s) {
        const auto slot = static_cast<TPageSlot>(s);
        if (!pages::PageFactory(slot)) continue;
        const TPageInfo& info = pages::Info(slot);
        SCOPED_TRACE(info.Name);
        ++built;
        TCfgPage& page = harness.Open(slot, info.Nodes.empty() ? -1 : info.Nodes[0]);
        EXPECT_STREQ(page.ClassName(), info.ClassName);
        EXPECT_EQ(page.Info(), &info);
        if (info.HelpContext != 0) {
            EXPECT_EQ(harness.HelpContext(), info.HelpContext);
        }
        const std::string dump = harness.Dump();
        EXPECT_EQ(dump.find("\"**\""), std::string::npos) << "a caption without a text:\n" << dump;
        EXPECT_EQ(harness.Doc().CfgModified, 0) << "opening marks nothing modified";
        harness.Close();
        if (info.HelpContext != 0) {
            EXPECT_EQ(harness.HelpContext(), 1);
        }
    }
    EXPECT_GE(built, 2);
}

} // namespace
