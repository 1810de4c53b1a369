/*
 * Drives the password entry dialog with simulated user input and checks the texts, the result and
 * the messages it leaves behind. Each test queues a step with modal.Then, and ShowModal runs it
 * against the open dialog. The dialog outlives that call, so its entries can be read afterwards,
 * while the verdict is read from the form's DialogResult: 2 after OK, 5 after the cancel button, 0
 * after the close box.
 */
#include "ui/crypto/FormPwdTest.h"
#include "CryptoFormsFixture.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <memory>

namespace {

using cryptotest::CryptoFormsTest;

class PwdTestDialog : public CryptoFormsTest {
protected:
    /// Runs the dialog opened by `key`, with `preset` put into the first entry first.
    void Run(std::uint16_t key, std::function<void(TFormPwd_Test&)> step, const std::string& preset = {}) {
        // The dialog gets the address of the parameter, which stays valid until Run returns. The
        // step must be queued before ShowModal, since that call does not come back until the
        // dialog closes.
        dialog = std::make_unique<TFormPwd_Test>(form.get(), &key);
        if (!preset.empty()) dialog->EditPwd->SetText(preset);
        modal.Then<TFormPwd_Test>(std::move(step));
        dialog->ShowModal();
    }
    std::unique_ptr<TFormPwd_Test> dialog;
};

TEST_F(PwdTestDialog, StartsWithTheTypedCharacterAndTheCaretAfterIt) {
    Run('a', [](TFormPwd_Test& d) {
        EXPECT_EQ(d.EditPwd->Text(), "a");
        EXPECT_EQ(d.EditPwd->PasswordChar, '*');
        EXPECT_EQ(d.EditPwd->SelStart(), 1);
        EXPECT_TRUE(d.EditPwd->Focused());
        d.EditPwd->UserType("bc");
        d.EditPwd1->UserType("abc");
        d.ButtonOk->UserClick();
    });
    EXPECT_EQ(form->DialogResult, 2u);
    EXPECT_EQ(dialog->EditPwd1->Text(), "abc");
}

TEST_F(PwdTestDialog, BackspaceEnterAndPasteKeepTheCallersFirstEntry) {
    for (std::uint16_t key : {8, 13, 22}) {
        Run(
            key,
            [](TFormPwd_Test& d) {
                EXPECT_EQ(d.EditPwd->Text(), "start");
                d.ButtonAbb->UserClick();
            },
            "start");
        EXPECT_EQ(form->DialogResult, 5u);
        EXPECT_EQ(dialog->EditPwd->Text(), "");
        // The form is shared by the passes, so a left-over 5 would satisfy the next one's check.
        form->DialogResult = 0;
    }
}

TEST_F(PwdTestDialog, RefusedEntriesKeepTheDialogOpenAndClearTheRepetition) {
    struct Case {
        const char* first;
        const char* second;
        const char* message;
    };
    for (const Case c :
         {Case{"", "", "Please enter a password"}, Case{"abc", "", "The two entries differ"},
          Case{"", "abc", "The two entries differ"}, Case{"Secret", "secret", "The two entries differ"}}) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        dialogs.ExpectBox(c.message);
        Run(8, [&c](TFormPwd_Test& d) {
            d.EditPwd->SetText("");
            d.EditPwd->UserType(c.first);
            d.EditPwd1->UserType(c.second);
            d.ButtonOk->UserClick();
            EXPECT_TRUE(d.Visible());
            EXPECT_EQ(d.EditPwd->Text(), c.first);
            EXPECT_EQ(d.EditPwd1->Text(), "");
            // A refused OK leaves the dialog open, so the step has to close it itself.
            d.UserClose();
        });
        // The close box sets nothing: neither accepted nor cancelled.
        EXPECT_EQ(form->DialogResult, 0u);
    }
}

TEST_F(PwdTestDialog, NineteenCharactersAreTheLimit) {
    Run(8, [](TFormPwd_Test& d) {
        // Twenty characters are typed and the last, T, is dropped from both entries, so they still
        // match.
        d.EditPwd->UserType("abcdefghijklmnopqrsT");
        d.EditPwd1->UserType("abcdefghijklmnopqrsT");
        EXPECT_EQ(d.EditPwd->Text(), "abcdefghijklmnopqrs");
        d.ButtonOk->UserClick();
    });
    EXPECT_EQ(form->DialogResult, 2u);
    EXPECT_EQ(dialog->EditPwd1->Text(), "abcdefghijklmnopqrs");
}

} // namespace
