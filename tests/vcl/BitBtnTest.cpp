// Picture buttons: a kind brings the platform's caption, modal result and roles; speed
// buttons stay down one per group.
#include "vcl/BitBtn.h"
#include "TestPictures.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/ImageList.h"
#include "vcl/SpeedButton.h"

#include <memory>

namespace {

// Drives picture and speed buttons through calls that stand for code and calls that stand for the
// user, then reads back their properties and a click counter. Each fixture builds its form first
// and gives it to the buttons as owner and parent, so the raw button pointers stay valid as long
// as the form and are not deleted by the tests. The handlers raise the fixture's counter, which
// shows whether OnClick ran or a built-in action took its place. Later steps in a test often rely
// on the state left by earlier ones.
class BitBtnTest : public testing_support::LoopTest {
protected:
    BitBtnTest() {
        button = new TBitBtn(form.get());
        button->SetParent(form.get());
        button->OnClick = [this](TObject*) { ++clicks; };
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TBitBtn* button = nullptr;
    int clicks = 0;
};

TEST_F(BitBtnTest, KindSetsCaptionModalResultAndRoles) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        int modalResult;
        bool isDefault, isCancel;
    };
    const Case cases[] = {
        {TBitBtnKind::bkOK, "OK", mrOk, true, false},
        {TBitBtnKind::bkCancel, "Cancel", mrCancel, false, true},
        {TBitBtnKind::bkYes, "&Yes", mrYes, true, false},
        {TBitBtnKind::bkNo, "&No", mrNo, false, true},
        {TBitBtnKind::bkHelp, "&Help", mrNone, false, false},
        {TBitBtnKind::bkClose, "&Close", mrNone, false, false},
        {TBitBtnKind::bkAbort, "Abort", mrAbort, false, false},
        {TBitBtnKind::bkRetry, "&Retry", mrRetry, false, false},
        {TBitBtnKind::bkIgnore, "&Ignore", mrIgnore, false, false},
        {TBitBtnKind::bkAll, "&All", mrAll, false, false},
    };
    // One button takes on all the kinds in turn, so a role left over from the kind before would
    // show: bkCancel must clear the Default that bkOK set.
    for (const Case& c : cases) {
        button->SetKind(c.kind);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->ModalResult, c.modalResult) << c.caption;
        EXPECT_EQ(button->Default, c.isDefault) << c.caption;
        EXPECT_EQ(button->Cancel, c.isCancel) << c.caption;
    }
    button->SetCaption("&Übernehmen");
    button->SetKind(TBitBtnKind::bkCustom);
    EXPECT_EQ(button->Caption(), "&Übernehmen") << "custom keeps what was set";
    // bkAll was the last kind in the table, so its mrAll must survive the change to bkCustom.
    EXPECT_EQ(button->ModalResult, mrAll);
}

TEST_F(BitBtnTest, OkButtonClickSetsTheFormsModalResultAndRunsOnClick) {
    button->SetKind(TBitBtnKind::bkOK);
    button->UserClick();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitBtnTest, CloseButtonClosesTheFormInsteadOfOnClick) {
    // bkClose carries mrNone, so the form closes through OnClose and not through a modal result.
    button->SetKind(TBitBtnKind::bkClose);
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
    form->Show();
    button->UserClick();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(BitBtnTest, HelpButtonAsksForTheNearestHelpContext) {
    button->SetKind(TBitBtnKind::bkHelp);
    std::intptr_t asked = 0;
    form->OnHelp = [&](WORD, std::intptr_t context, bool&) {
        asked = context;
        return true;
    };
    // Neither button nor form has a help context yet, so OnHelp is not needed and OnClick counts
    // 1.
    button->Click();
    EXPECT_EQ(clicks, 1) << "without a help context the click is an ordinary one";
    // The context is set on the form, not the button, so 120 can only be found by looking up from
    // the button. The counter stays at 1 because help replaces OnClick.
    form->HelpContext = 120;
    button->Click();
    EXPECT_EQ(asked, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitBtnTest, GlyphStripSetsNumGlyphsAndTheDisabledCell) {
    // A strip 32 wide and 16 high gives 32 / 16 = 2 square cells: the enabled one at 0, the
    // disabled one at 16.
    button->Glyph().LoadFromData(vcltest::MakeBmp(32, 16));
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->GlyphCell(true).CellLeft(), 0);
    EXPECT_EQ(button->GlyphCell(false).CellLeft(), 16);
    EXPECT_EQ(button->GlyphCell(false).Width(), 16);
    button->SetKind(TBitBtnKind::bkOK);
    EXPECT_TRUE(button->Glyph().Empty()) << "the kind brings its own glyph";
}

TEST_F(BitBtnTest, GlyphFromAnImageListTellsItsIndex) {
    TImageList icons(form.get());
    TPicture picture;
    picture.LoadFromData(vcltest::MakeBmp(48, 16)); // three 16 x 16 icons
    icons.Add(picture);
    // Index 2 is the third icon, counted from 0. The checks below need the glyph it fills, hence
    // ASSERT.
    ASSERT_TRUE(icons.GetBitmap(2, button->Glyph()));
    EXPECT_EQ(button->Glyph().SourceList(), &icons);
    EXPECT_EQ(button->Glyph().SourceIndex(), 2);
    EXPECT_EQ(button->Glyph().Width(), 16);
}

class SpeedButtonTest : public testing_support::LoopTest {
protected:
    SpeedButtonTest() {
        for (int i = 0; i < 3; ++i) {
            auto* b = new TSpeedButton(form.get());
            b->SetParent(form.get());
            // All three buttons share group 1, a number other than 0, which is what makes them
            // exclude each other.
            b->SetGroupIndex(1);
            b->OnClick = [this](TObject*) { ++clicks; };
            group[i] = b;
        }
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TSpeedButton* group[3] = {};
    int clicks = 0;
};

TEST_F(SpeedButtonTest, OneButtonOfAGroupIsDown) {
    group[0]->SetDown(true);
    group[2]->SetDown(true);
    EXPECT_FALSE(group[0]->Down());
    EXPECT_TRUE(group[2]->Down());
    EXPECT_EQ(clicks, 0) << "Down from code fires nothing";
    group[1]->UserClick();
    EXPECT_TRUE(group[1]->Down());
    EXPECT_FALSE(group[2]->Down());
    EXPECT_EQ(clicks, 1);
    group[1]->UserClick();
    EXPECT_TRUE(group[1]->Down()) << "without AllowAllUp the down button stays down";
    // Click from code runs the handler too: two user clicks and this one make 3, although the
    // second user click left the button down.
    group[1]->Click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(SpeedButtonTest, AllowAllUpLetsTheDownButtonGoUp) {
    // Set on button 0, read on button 2 and used on button 1, so the setting must reach the whole
    // group. The first click puts button 1 down, the second lifts it.
    group[0]->SetAllowAllUp(true);
    EXPECT_TRUE(group[2]->AllowAllUp()) << "shared within the group";
    group[1]->UserClick();
    group[1]->UserClick();
    EXPECT_FALSE(group[1]->Down());
}

TEST_F(SpeedButtonTest, AButtonWithoutAGroupNeverStaysDown) {
    TSpeedButton single(nullptr);
    single.SetDown(true);
    EXPECT_FALSE(single.Down());
}

} // namespace
