// Editing by the user: an edit and a combo box's edit share the caret, selection and insert
// model, so each case runs against both.
#include "support/TestLoop.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::LoopTest;

template <class Control> class TextEntryTest : public LoopTest {
protected:
    TextEntryTest() {
        control->SetParent(form.get());
        control->OnChange = [this](TObject*) { ++changes; };
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    Control* control = new Control(form.get());
    int changes = 0;
};

using EntryControls = ::testing::Types<TEdit, TComboBox>;
TYPED_TEST_SUITE(TextEntryTest, EntryControls);

struct EditCase {
    const char* what;
    const char* text;
    int selStart;
    int selLength;
    int maxLength;
    std::function<void(TTextEntry&)> input;
    const char* expected;
    int caret;
};

TYPED_TEST(TextEntryTest, UserEditsReplaceTheSelectionAndMoveTheCaret) {
    const EditCase cases[] = {
        {"typing replaces the selection", "Hamburg", 1, 2, 0, [](TTextEntry& e) { e.UserType("e"); },
         "Heburg", 2},
        {"backspace takes the character before the caret", "Bonn", 2, 0, 0,
         [](TTextEntry& e) { e.UserKeyPress('\b'); }, "Bnn", 1},
        {"backspace at the start", "Bonn", 0, 0, 0, [](TTextEntry& e) { e.UserKeyPress('\b'); }, "Bonn", 0},
        {"delete takes the character after the caret", "Bonn", 1, 0, 0,
         [](TTextEntry& e) { e.UserKeyDown(VK_DELETE); }, "Bnn", 1},
        {"delete at the end", "Bonn", 4, 0, 0, [](TTextEntry& e) { e.UserKeyDown(VK_DELETE); }, "Bonn", 4},
        {"delete takes the selection", "Bonn", 1, 2, 0, [](TTextEntry& e) { e.UserKeyDown(VK_DELETE); }, "Bn",
         1},
        {"a character beyond ASCII is one", "Köln", 2, 0, 0, [](TTextEntry& e) { e.UserKeyPress('\b'); },
         "Kln", 1},
        {"typing a cp1252 letter", "Kln", 1, 0, 0, [](TTextEntry& e) { e.UserKeyPress('\xF6'); }, "Köln", 2},
        {"other control characters do not edit", "Bonn", 1, 0, 0,
         [](TTextEntry& e) { e.UserKeyPress('\x01'); }, "Bonn", 1},
        {"the selection is room under MaxLength", "Bonn", 0, 4, 4,
         [](TTextEntry& e) { e.UserPaste("Bremen"); }, "Brem", 4},
        {"a full MaxLength refuses typing", "Bonn", 4, 0, 4, [](TTextEntry& e) { e.UserType("x"); }, "Bonn",
         4},
        {"caret keys stop at the ends", "Bonn", 0, 0, 0,
         [](TTextEntry& e) {
             e.UserKeyDown(VK_LEFT);
             e.UserKeyDown(VK_RIGHT);
             e.UserKeyDown(VK_END);
             e.UserKeyDown(VK_RIGHT);
             e.UserKeyDown(VK_LEFT);
         },
         "Bonn", 3},
        {"home", "Bonn", 3, 0, 0, [](TTextEntry& e) { e.UserKeyDown(VK_HOME); }, "Bonn", 0},
    };
    auto* c = this->control;
    for (const EditCase& row : cases) {
        SCOPED_TRACE(row.what);
        c->MaxLength = 0;
        c->SetText(row.text);
        c->SetSelStart(row.selStart);
        c->SetSelLength(row.selLength);
        c->MaxLength = row.maxLength;
        this->changes = 0;
        row.input(*c);
        EXPECT_EQ(c->Text(), row.expected);
        EXPECT_EQ(c->SelStart(), row.caret);
        EXPECT_EQ(c->SelLength(), 0);
        EXPECT_EQ(this->changes, std::string(row.text) == row.expected ? 0 : 1);
    }
}

TYPED_TEST(TextEntryTest, SelectionFromCodeAndTheUserStaysInsideTheText) {
    auto* c = this->control;
    c->SetText("Bonn");
    c->SetSelStart(9);
    EXPECT_EQ(c->SelStart(), 4);
    c->SetSelStart(1);
    c->SetSelLength(9);
    EXPECT_EQ(c->SelLength(), 3);
    EXPECT_EQ(c->SelText(), "onn");
    c->UserSetSelection(-2, 2);
    EXPECT_EQ(c->SelStart(), 0);
    EXPECT_EQ(c->SelText(), "Bo");
    c->SelectAll();
    EXPECT_EQ(c->SelText(), "Bonn");
}

class EditRulesTest : public TextEntryTest<TEdit> {};

TEST_F(EditRulesTest, ShorterTextFromCodeKeepsTheSelectionInsideIt) {
    control->SetText("Hamburg");
    control->SetSelStart(3);
    control->SetSelLength(4);
    control->SetText("Bonn");
    EXPECT_EQ(control->SelStart(), 3);
    EXPECT_EQ(control->SelText(), "n");
    control->UserType("e");
    EXPECT_EQ(control->Text(), "Bone");
}

TEST_F(EditRulesTest, ReadOnlyKeepsTheTextButMovesTheCaret) {
    control->SetText("Bonn");
    changes = 0;
    control->SetReadOnly(true);
    control->SetSelStart(2);
    control->UserType("x");
    control->UserKeyPress('\b');
    control->UserKeyDown(VK_DELETE);
    control->UserPaste("Bremen");
    control->UserSetText("Bremen");
    EXPECT_EQ(control->Text(), "Bonn");
    control->UserKeyDown(VK_RIGHT);
    EXPECT_EQ(control->SelStart(), 3);
    EXPECT_EQ(changes, 0);
}

TEST_F(EditRulesTest, CharCaseAppliesToTypingPastingAndSelText) {
    control->CharCase = TEditCharCase::ecUpperCase;
    control->UserType("kö");
    control->UserPaste("ln");
    EXPECT_EQ(control->Text(), "KÖLN");
    control->CharCase = TEditCharCase::ecLowerCase;
    control->SelectAll();
    control->SetSelText("BONN");
    EXPECT_EQ(control->Text(), "bonn");
    control->SetText("Code Keeps Its Case");
    EXPECT_EQ(control->Text(), "Code Keeps Its Case");
}

// What the user puts in ends in code page 1252 fields and files: a character that code page
// lacks refuses the whole input, by key, paste or an edit Qt makes, and the program is told
// which character; the letters code page 1252 has go in.
TYPED_TEST(TextEntryTest, ACharacterCodePage1252LacksIsRefusedWholeAndTold) {
    std::vector<std::string> told;
    Application->OnTextRefused = [&told](const std::string& c) { told.push_back(c); };
    auto* c = this->control;
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"typed", [c] { c->UserType("aΩb"); }},
        {"pasted", [c] { c->UserPaste("aΩb"); }},
        {"set by Qt", [c] { c->UserSetText("Sankt Ωb"); }},
    };
    for (const auto& [what, input] : inputs) {
        SCOPED_TRACE(what);
        c->SetText("Tür");
        c->SetSelStart(3);
        told.clear();
        this->changes = 0;
        input();
        // Typing refuses the key only; a paste or an edit refuses all of it.
        EXPECT_EQ(c->Text(), std::string(what) == "typed" ? "Türab" : "Tür");
        EXPECT_EQ(told, std::vector<std::string>{"Ω"});
    }
    told.clear();
    c->SetText("");
    c->UserPaste("ä ö ü ß é € ‰ Š");
    EXPECT_EQ(c->Text(), "ä ö ü ß é € ‰ Š");
    EXPECT_TRUE(told.empty());
    Application->OnTextRefused = nullptr;
}

} // namespace
