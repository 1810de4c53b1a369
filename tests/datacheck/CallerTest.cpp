// The callers of the plausibility check and what each does with its flags: the data-transfer
// button (which Ignore re-enters) and its menu item, the key sends, and the conversion
// center's check before it connects to a device.
#include "DialogFixture.h"

#include "../cryptoforms/CryptoFormsFixture.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using datachecktest::DialogTest;
using Strings = std::vector<std::string>;

/// The conversion center's check before it connects to a device: the dialog (created on
/// first use, owned by the main window) checks; errors show it without Ignore and refuse the
/// connection, warnings alone do not count.
bool ConversionCenterCheck(TMainForm& main) {
    if (main.DataCheck == nullptr)
        main.DataCheck = new TData_Check(&main, main.DataCheckHost());
    else
        main.DataCheck->CheckCfg();
    if (!main.DataCheck->ErrorFound) return true;
    main.DataCheck->ButtonIgnore->Hide();
    main.DataCheck->Show();
    return false;
}

class CallerTest : public DialogTest {
protected:
    CallerTest() {
        form->OnKeyTransferReady = [this](int action, bool sendAllowed) {
            keySends.emplace_back(action, sendAllowed);
        };
    }
    /// The user sends an AES key: the key prompt is filled in and confirmed.
    void SendAesKey() {
        modal.Then<TFormPwd_Check>([](TFormPwd_Check& p) {
            p.EditPwd->UserType("7");
            p.EditPwd1->UserClick();
            p.EditPwd1->UserType("000102030405060708090a0b0c0d0e0f");
            p.ButtonOk->UserClick();
        });
        form->MenuItem(TMenuId::MenuExtraAES)->UserClick();
    }

    cryptotest::ModalScript modal;
    std::vector<std::pair<int, bool>> keySends;
};

TEST_F(CallerTest, FaultlessPressCreatesTheCheckOnceAndNeverShowsIt) {
    form->Doc().CfgModified = 1;
    ExpectSaveQuestion();
    PressTransfer();
    ASSERT_NE(Check(), nullptr);
    EXPECT_FALSE(Check()->Visible());
    EXPECT_EQ(opened, Strings{"1"});

    // The menu item does the same with the instance already there.
    TData_Check* first = Check();
    ExpectSaveQuestion();
    form->MenuItem(TMenuId::MenuBearbeitenDatentransfer)->UserClick();
    EXPECT_EQ(Check(), first);
    EXPECT_FALSE(Check()->Visible());
    EXPECT_EQ(opened, (Strings{"1", "1"}));

    // Without a transfer dialog to open the press still checks and stops quietly.
    form->OnOpenTransferDialog = nullptr;
    form->Doc().CfgModified = 0;
    PressTransfer();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(CallerTest, WarningsStopAtTheDialogAndIgnoreAsksToSaveThenSends) {
    Make(Cfg::WarningsOnly);
    form->Doc().CfgModified = 1;
    PressTransfer();
    ASSERT_NE(Check(), nullptr);
    EXPECT_TRUE(Check()->Visible());
    EXPECT_TRUE(Check()->ButtonIgnore->Visible());
    EXPECT_TRUE(opened.empty());

    ExpectSaveQuestion();
    Check()->ButtonIgnore->UserClick();
    EXPECT_EQ(opened, Strings{"1"});
    EXPECT_FALSE(Check()->Visible());
    EXPECT_FALSE(Check()->Ignored); // acted on once
}

TEST_F(CallerTest, IgnoredErrorsOpenTheTransferWithoutSendingAndTheNextPressChecksAfresh) {
    Make(Cfg::Errors);
    form->Doc().CfgModified = 1;
    PressTransfer();
    EXPECT_TRUE(Check()->Visible());
    EXPECT_TRUE(opened.empty());

    // Nothing can be sent, so there is no save question (an unexpected box fails the test).
    Check()->ButtonIgnore->UserClick();
    EXPECT_EQ(opened, Strings{"0"});
    EXPECT_FALSE(Check()->Visible());
    EXPECT_FALSE(Check()->Ignored);

    // The errors are still there: the next press stops at the dialog again.
    PressTransfer();
    EXPECT_TRUE(Check()->Visible());
    EXPECT_EQ(opened.size(), 1u);

    // Corrected, the press after closing the dialog checks again and sends.
    Check()->ButtonAbb->UserClick();
    form->Doc().CfgData.WegISDN.Protokoll = 1;
    ExpectSaveQuestion();
    PressTransfer();
    EXPECT_FALSE(Check()->Visible());
    EXPECT_EQ(opened, (Strings{"0", "1"}));
}

TEST_F(CallerTest, CheckAgainHidesTheCleanDialogAndTheNextPressSends) {
    Make(Cfg::WarningsOnly);
    datachecktest::StorePage& page = OpenPage();
    PressTransfer();
    EXPECT_EQ(page.stores, 1);
    ASSERT_TRUE(Check()->Visible());

    page.onStore = [this] { form->Doc().CfgData.ZielSms[0].ServerCode = 1; };
    Check()->ButtonCheck->UserClick();
    EXPECT_EQ(page.stores, 2);
    EXPECT_FALSE(Check()->Visible());
    EXPECT_TRUE(opened.empty());

    PressTransfer();
    EXPECT_EQ(opened, Strings{"1"});
}

TEST_F(CallerTest, ConversionCenterRefusesOnErrorsOnlyAndCannotIgnoreThem) {
    Make(Cfg::Errors);
    EXPECT_FALSE(ConversionCenterCheck(*form));
    ASSERT_NE(Check(), nullptr);
    EXPECT_TRUE(Check()->Visible());
    EXPECT_FALSE(Check()->ButtonIgnore->Visible());
    Check()->ButtonAbb->UserClick();

    Make(Cfg::WarningsOnly);
    EXPECT_TRUE(ConversionCenterCheck(*form));
    EXPECT_FALSE(Check()->Visible());

    // The next data transfer that shows the dialog offers Ignore again.
    PressTransfer();
    EXPECT_TRUE(Check()->Visible());
    EXPECT_TRUE(Check()->ButtonIgnore->Visible());
    EXPECT_TRUE(opened.empty());
}

TEST_F(CallerTest, KeySendsCheckWithoutShowingAndAllowSendingOnlyWithoutErrors) {
    const std::pair<Cfg, bool> cases[] = {
        {Cfg::Errors, false}, {Cfg::WarningsOnly, true}, {Cfg::Clean, true}, {Cfg::Errors, false}};
    for (const auto& [cfg, allowed] : cases) {
        Make(cfg);
        SendAesKey();
        ASSERT_FALSE(keySends.empty());
        EXPECT_EQ(keySends.back(), std::make_pair(16, allowed));
        ASSERT_NE(Check(), nullptr);
        EXPECT_FALSE(Check()->Visible());
    }
    EXPECT_EQ(keySends.size(), 4u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(CallerTest, RefusedPageStoreStopsEveryCallerBeforeTheCheck) {
    Make(Cfg::Errors);
    datachecktest::StorePage& page = OpenPage();
    page.refuse = true;
    PressTransfer();
    EXPECT_EQ(Check(), nullptr);
    form->MenuItem(TMenuId::MenuExtraAES)->UserClick(); // stops before its key prompt
    EXPECT_EQ(form->KeyXferState[0], 1u);
    EXPECT_EQ(Check(), nullptr);
    EXPECT_TRUE(keySends.empty());

    // With the dialog there, a refused store leaves its old list as it was.
    page.refuse = false;
    PressTransfer();
    ASSERT_NE(Check(), nullptr);
    Check()->ButtonAbb->UserClick();
    const Strings before = Lines();
    Make(Cfg::Clean);
    page.refuse = true;
    PressTransfer();
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(Check()->Visible());
    EXPECT_TRUE(opened.empty());
}

TEST_F(CallerTest, IgnoreStoppedByARefusedStoreIsNotCarriedOverToLaterChanges) {
    Make(Cfg::WarningsOnly);
    datachecktest::StorePage& page = OpenPage();
    PressTransfer();
    ASSERT_TRUE(Check()->Visible());

    // Ignore re-enters the transfer, whose store the page refuses.
    page.refuse = true;
    Check()->ButtonIgnore->UserClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Check()->Ignored);

    // The user corrects the refused value and in doing so switches the path off: the next
    // press checks the changed configuration instead of acting on the old warnings.
    page.refuse = false;
    page.onStore = [this] { form->Doc().CfgData.WegISDN.Protokoll = 0; };
    PressTransfer();
    EXPECT_TRUE(Check()->Visible());
    EXPECT_TRUE(Check()->ErrorFound);
    EXPECT_TRUE(opened.empty());
}

TEST_F(CallerTest, WithoutAnOpenConfigurationTheTransferGoesOn) {
    Make(Cfg::Errors);
    form->TreeView->SetVisible(false);
    PressTransfer();
    ASSERT_NE(Check(), nullptr);
    EXPECT_FALSE(Check()->Visible());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(opened, Strings{"1"});
}

} // namespace
