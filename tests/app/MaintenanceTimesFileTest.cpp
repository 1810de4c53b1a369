// The maintenance times of a new configuration as the user drives them: typed on the passwords
// page, kept through Save and Open, shown by the page again and printed by the report.
#include "SavedConfigFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/crypto/FrameWartungsParameter.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

class MaintenanceTimesFile : public SavedConfigTest {
protected:
    void TearDown() override { Application->OnModalBegin = nullptr; }

    /// Selects the passwords node; its page.
    TFrame_Passwort* OpenPasswords() {
        for (int i = 0; i < form->TreeView->Items().Count(); ++i) {
            form->TreeView->SetSelected(form->TreeView->Items().Item(i));
            if (auto* page =
                    dynamic_cast<TFrame_Passwort*>(form->PageFrame[static_cast<int>(TPageSlot::Passwort)])) {
                node_ = i;
                return page;
            }
        }
        return nullptr;
    }
    /// The tree's next node: the page stores, and a refusal keeps it open.
    bool Leave() {
        form->TreeView->SetSelected(form->TreeView->Items().Item(node_ + 1));
        return form->PageFrame[static_cast<int>(TPageSlot::Passwort)] == nullptr;
    }
    static void Type(TEdit* edit, const std::string& text) {
        edit->UserFocus();
        edit->SelectAll();
        edit->UserType(text);
    }
    /// The report line of a maintenance label, or "" when there is none.
    std::string ReportLine(const std::vector<std::string>& lines, const char* key) const {
        const std::string label = form->Ctx().Text("WartungsPara", key);
        for (const std::string& line : lines)
            if (line.rfind(label, 0) == 0) return line;
        return {};
    }

    int node_ = -1;
};

TEST_F(MaintenanceTimesFile, TypedTimesComeBackThroughTheFileAndThePageAndTheReportPrintsThem) {
    // A fresh configuration has none, and its report says nothing of them.
    EXPECT_EQ(ReportLine(ReportLines(), "LabelTimeMax"), "");
    TFrame_Passwort* page = OpenPasswords();
    ASSERT_NE(page, nullptr);
    TFrameWartungsParameter* times = page->FrameWartung;
    ASSERT_NE(times, nullptr);
    EXPECT_FALSE(times->EditTimeLead->Enabled());

    // A lead time as long as the maximum is refused, and the page stays.
    Type(times->EditTimeMax, "90");
    Type(times->EditTimeLead, "90");
    Type(times->EditTimeEnlarge, "30");
    dialogs.ExpectBox(form->Ctx().Text("WartungsPara", "MsgTimeMax"));
    EXPECT_FALSE(Leave());
    EXPECT_TRUE(dialogs.AllUsed());
    Type(times->EditTimeLead, "10");
    ASSERT_TRUE(Leave());

    SaveAndOpen("wartung");
    const TCfgWartung w = form->Doc().CfgData.Wartung;
    EXPECT_EQ(w.TimeMax, 90u);
    EXPECT_EQ(w.TimeLead, 10u);
    EXPECT_EQ(w.TimeEnlarge, 30u);

    page = OpenPasswords();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FrameWartung->EditTimeMax->Text(), "90");
    EXPECT_EQ(page->FrameWartung->EditTimeLead->Text(), "10");
    EXPECT_EQ(page->FrameWartung->EditTimeEnlarge->Text(), "30");
    // The file as opened is unchanged; a time typed changes it.
    ASSERT_FALSE(form->AdvSmoothButtonSave->Enabled());
    Type(page->FrameWartung->EditTimeEnlarge, "45");
    EXPECT_TRUE(form->AdvSmoothButtonSave->Enabled());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(form->Doc().CfgData.Wartung.TimeEnlarge, 45u);
    Type(OpenPasswords()->FrameWartung->EditTimeEnlarge, "30");
    ASSERT_TRUE(Leave());

    const std::vector<std::string> lines = ReportLines();
    for (const auto& [key, value] : {std::pair{"LabelTimeMax", "90"}, {"LabelTimeLead", "10"},
                                     {"LabelTimeEnlarge", "30"}}) {
        const std::string line = ReportLine(lines, key);
        ASSERT_FALSE(line.empty()) << key;
        EXPECT_EQ(line.substr(line.size() - std::string(value).size()), value) << line;
    }
}

} // namespace
} // namespace apptest
