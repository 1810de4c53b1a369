// The passwords page as the main window opens it from its tree node.
#include "CryptoFormsFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstring>

namespace {

// The tree of a device of type 2 with all channels: node 10 is the passwords node.
constexpr int kCustomer = 1, kPasswords = 10;

class PasswortInTree : public cryptotest::CryptoFormsTest {
protected:
    PasswortInTree() {
        pages::RegisterPage(TPageSlot::Passwort, &MakePasswortPage);
        TCfgKunde& k = form->Doc().CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.Numbering = 1;
        k.DevKind = 4;
        k.OptWartHlpdsk = 1;
        form->Doc().CfgData.Geraet.DevTyp = 2;
        TCfgPasswort& first = form->Doc().CfgData.Passwort[0];
        const std::string scrambled = Global_Fkt::ScrambleText("first");
        std::memcpy(first.Pwd, scrambled.data(), scrambled.size());
        first.Sp[8] = 1;
        form->GlobalFkt->BuildTreeView();
    }
    ~PasswortInTree() override { form.reset(); }
    TFrame_Passwort* Page() const {
        return dynamic_cast<TFrame_Passwort*>(form->PageFrame[static_cast<int>(TPageSlot::Passwort)]);
    }
    void Select(int node) { form->TreeView->UserSelect(form->TreeView->Items().Item(node)); }
};

TEST_F(PasswortInTree, ARowWithoutRightsKeepsThePageUntilItHasOne) {
    Select(kPasswords);
    TFrame_Passwort* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->AdvGroupBox1->Parent(), form->AdvSmoothPanelMain);
    EXPECT_EQ(page->EditPassw[0]->Text(), "first");
    EXPECT_EQ(form->HelpContext, 7);

    page->ButtonPwd->UserClick();
    modal.Then<TFormPwd_Test>([](TFormPwd_Test& d) {
        d.EditPwd->UserType("ew");
        d.EditPwd1->UserType("new");
        d.ButtonOk->UserClick();
    });
    page->EditPassw[1]->UserType("n");
    dialogs.ExpectBox("needs at least one right");
    Select(kCustomer);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(form->Doc().StoreError, 1);

    page->Box(8, 2)->UserClick();
    Select(kCustomer);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(form->HelpContext, 1);
    const TCfgPasswort& stored = form->Doc().CfgData.Passwort[1];
    EXPECT_EQ(rtl::Cp1252ToUtf8(Global_Fkt::ScrambleText(stored.Pwd)), "new");
    const std::uint32_t right8 = stored.Sp[7];
    EXPECT_EQ(right8, 1u);
}

} // namespace
