// The line page's rules between its controls that a review found missing: the SIA restore
// code typed in lower case, the line-number column by tab, the number check and the player
// when a tab is left, the row checks on a resize, the line delay's digits check, and the
// announcement choice with its player, its conversion and its keys.
#include "LinePageFixture.h"

#include "core/CfgView.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

/// The main window's announcement player as the service object sees it.
class PlayerView : public TCfgView {
public:
    std::vector<std::string> shown;
    bool visible = false;
    void ShowAnsagePlayer(const std::string& name) override {
        shown.push_back(name);
        visible = true;
    }
    bool AnsagePlayerShown() const override { return visible; }
    void HideAnsagePlayer() override { visible = false; }
    // The rest of the window this test has none of.
    bool HasPageTree() const override { return false; }
    void BeginPageTree() override {}
    void LoadPageTree(const std::string&) override {}
    void EnableMainControls(bool) override {}
    void ShowViewOnlyState(std::uint32_t) override {}
    void UpdateServiceCenterMenu(bool, bool) override {}
    void CloseCfgView() override {}
    void ShowSerialNumber(const std::string&) override {}
    void SetPageTreeFontRed() override {}
    std::string SelectedHlpDskText() const override { return {}; }
    void SendSwitchOrClock(std::uint8_t, int, int, const std::string&) override {}
    void ReloadLinePage() override {}
};

class LinePageRules : public LinePage {
protected:
    LinePageRules() {
        harness.Gf().View = &view;
        const std::filesystem::path folder = rtl::ToFsPath(harness.Ctx().AnsagePath);
        std::filesystem::create_directories(folder);
        for (const char* name : {"Gate.wav", "Hall.wav"})
            std::ofstream(folder / name) << "RIFF";
    }
    ~LinePageRules() override { harness.Gf().View = nullptr; }
    PlayerView view;
};

TEST_F(LinePageRules, SiaRestoreCodesAreUpperCasedTyped) {
    K().OptFlags |= kCfgOptSia;
    LinieP& page = Open();
    page.EditCodeAusg[1]->UserFocus();
    page.EditCodeAusg[1]->UserSetText("ba"); // pasted: the store still upper-cases it
    TEdit* ruhe = page.EditCodeRuhe[1];
    ruhe->UserFocus();
    ruhe->SetText("");
    ruhe->UserType("rb");
    EXPECT_EQ(ruhe->Text(), "RB");
    page.EditLiTxt[1]->UserFocus();
    page.CBoxNSLL[0][1]->UserSelect(1);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(U32(&D().LinieNsl[page.FirstLine() + 1], 8), 'B' * 256u + 'A');
    EXPECT_EQ(U32(&D().LinieNsl[page.FirstLine() + 1], 12), 'R' * 256u + 'B');
}

TEST_F(LinePageRules, TheLineNumberColumnShowsWhereNumbersAreEditedAndIsCheckedOnLeaving) {
    K().OptLiNr1 = 1;
    K().OptLiNr = 1;
    LinieP& page = Open();
    ASSERT_EQ(page.ActiveTab(), LinieP::TabNsl);
    EXPECT_TRUE(page.CBoxVritLi[0]->Visible());
    EXPECT_TRUE(page.LabelVirtLi->Visible());
    // A number above the list is corrected as the receiving-centre tab is left: the store
    // that follows takes 255 rather than refusing the number.
    page.CBoxVritLi[2]->UserFocus();
    page.CBoxVritLi[2]->UserSetText("300");
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSms));
    EXPECT_EQ(page.CBoxVritLi[2]->Text(), "255");
    EXPECT_EQ(U32(&D().Linie[page.FirstLine() + 2], 16), 254u);
    EXPECT_FALSE(page.CBoxVritLi[0]->Visible()) << "the SMS rows have no numbers";
    EXPECT_FALSE(page.LabelVirtLi->Visible());
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetNSL));
    EXPECT_TRUE(page.CBoxVritLi[0]->Visible());
}

TEST_F(LinePageRules, LeavingTheVoiceTabHidesThePlayer) {
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    page.CBoxVoice[0]->UserFocus();
    page.CBoxVoice[0]->UserSelect(1);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.shown.back(), "Gate");
    page.CBoxVoice[0]->UserSelect(0);
    page.CBoxVoAusl[0]->UserFocus();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetSms));
    EXPECT_FALSE(view.visible);
}

TEST_F(LinePageRules, AnAnnouncementThatCannotBeConvertedIsNotKept) {
    std::vector<std::string> converted;
    harness.Ctx().VoiceFileConverter = [&](const std::string& name, int toWav, int pstn, int caller) {
        EXPECT_EQ(toWav, 0);
        EXPECT_EQ(pstn, 0);
        EXPECT_EQ(caller, 2);
        converted.push_back(name);
        return name == "Gate";
    };
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    page.CBoxVoice[1]->UserSelect(1);
    EXPECT_EQ(page.CBoxVoice[1]->Text(), "Gate");
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Gate (Voice)");
    page.CBoxVoice[1]->UserSelect(2);
    EXPECT_EQ(page.CBoxVoice[1]->Text(), "-----") << "Hall does not convert";
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Line" + std::to_string(page.FirstLine() + 2));
    EXPECT_EQ(converted, (std::vector<std::string>{"Gate", "Hall"}));
}

TEST_F(LinePageRules, ALineNamedByNumberInAnOlderFileIsNamedByItsMessageLikeAnUnnamedOne) {
    harness.Ctx().VoiceFileConverter = [](const std::string&, int, int, int) { return true; };
    LinieP& page = Open();
    // Files of earlier versions hold the German word; the page shows this language's.
    rtl::ToRecordText(D().Linie[page.FirstLine() + 1].Txt, "Linie" + std::to_string(page.FirstLine() + 2));
    page.LoadStore(0);
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    page.CBoxVoice[1]->UserSelect(1);
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Gate (Voice)");
    page.CBoxVoice[1]->UserSelect(0);
    EXPECT_EQ(page.EditLiTxt[1]->Text(), "Line" + std::to_string(page.FirstLine() + 2));
}

TEST_F(LinePageRules, AnnouncementCombosTakeNoDeletingKeys) {
    LinieP& page = Open();
    ASSERT_TRUE(page.PageControlLinie->UserSelectTab(page.TabSheetVoice));
    TComboBox* c = page.CBoxVoice[2];
    c->UserFocus();
    c->UserSelect(2);
    for (WORD key : {VK_DELETE, VK_BACK}) {
        WORD k = key;
        c->OnKeyDown(c, k, 0);
        EXPECT_EQ(k, 0) << "swallowed";
    }
    // Should a Backspace get through to the list's search text, its release gives the
    // announcement back.
    c->SetItemIndex(-1);
    WORD back = VK_BACK;
    c->OnKeyUp(c, back, 0);
    EXPECT_EQ(c->Text(), "Hall");
    char blank = ' ';
    c->OnKeyPress(c, blank);
    EXPECT_EQ(blank, 0);
}

TEST_F(LinePageRules, AResizeRunsTheRowExitRules) {
    LinieP& page = Open();
    page.EditCodeAusg[0]->UserFocus();
    page.EditCodeAusg[0]->UserSetText("4");
    page.SetBounds(page.Left(), page.Top(), page.Width() + 10, page.Height());
    EXPECT_EQ(page.EditCodeAusg[0]->Text(), "40");
}

TEST_F(LinePageRules, TheLineDelayTakesDigitsOnly) {
    K().OptLiVerz = 1;
    LinieP& page = Open();
    TEdit* delay = page.EditLVerz[0];
    ASSERT_TRUE(delay->Visible());
    delay->UserFocus();
    delay->SetText("");
    delay->UserType("1x2");
    EXPECT_EQ(delay->Text(), "12") << "typed keys other than digits are dropped";
    delay->UserSetText("1x"); // pasted
    dialogs.ExpectBox(harness.Gf().MsgText[Global_Fkt::MsgOnlyNumeric]);
    page.EditLiTxt[0]->UserFocus();
    EXPECT_EQ(delay->Text(), "");
    EXPECT_TRUE(dialogs.AllUsed());
}

} // namespace
