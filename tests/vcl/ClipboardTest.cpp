// Copy and paste through the in-memory clipboard: the selection goes out, a password field
// gives nothing away, and a paste keeps the field's length, read-only state and line breaks.
#include "vcl/Clipboard.h"
#include "support/TestLoop.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Memo.h"

#include <memory>

namespace {

using testing_support::LoopTest;

// Moves text between edit fields and the clipboard and checks what arrives on either side. Both
// tests work on the one clipboard behind Clipboard(), so each puts a known text there first and a
// refused copy shows as that text left unchanged.
class ClipboardTest : public LoopTest {
protected:
    // The form owns the new control, so callers keep a plain pointer and do not delete it.
    template <class T> T* Make(const std::string& text) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetText(text);
        return c;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
};

TEST_F(ClipboardTest, CopyTakesTheSelectionAndAPasswordFieldNothing) {
    Clipboard().SetText("before");
    TEdit* edit = Make<TEdit>("device 4711");
    edit->CopyToClipboard();
    EXPECT_EQ(Clipboard().Text(), "before") << "nothing selected, nothing copied";
    // Start 7 and length 4: "device " fills positions 0 to 6, so the selection is "4711".
    edit->UserSetSelection(7, 4);
    edit->CopyToClipboard();
    EXPECT_EQ(Clipboard().Text(), "4711");

    TEdit* secret = Make<TEdit>("geheim");
    secret->PasswordChar = '*';
    secret->SelectAll();
    secret->CopyToClipboard();
    // "4711" is still there from the first field, which proves that the password copy wrote
    // nothing, not even an empty text.
    EXPECT_EQ(Clipboard().Text(), "4711");
}

TEST_F(ClipboardTest, PasteKeepsTheFieldsRules) {
    Clipboard().SetText("123456789");
    TEdit* edit = Make<TEdit>("");
    // Nine characters are pasted and the first five stay.
    edit->MaxLength = 5;
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "12345");

    TEdit* fixed = Make<TEdit>("kept");
    fixed->SetReadOnly(true);
    fixed->PasteFromClipboard();
    EXPECT_EQ(fixed->Text(), "kept");

    Clipboard().SetText("a\nb");
    TMemo* memo = Make<TMemo>("");
    memo->PasteFromClipboard();
    // The lone \n becomes \r\n, and the memo counts two lines.
    EXPECT_EQ(memo->Text(), "a\r\nb");
    EXPECT_EQ(memo->Lines().Count(), 2);
}

} // namespace
