// Masked edits: the layout of Text and EditText per mask, typing into the places, and the
// edit rules from code and from the user.
#include "vcl/MaskEdit.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

class MaskEditTest : public LoopTest {
protected:
    TMaskEdit* Make(const std::string& mask) {
        auto* edit = new TMaskEdit(form.get());
        edit->SetParent(form.get());
        edit->SetEditMask(mask);
        edit->OnChange = [this](TObject*) { ++changes; };
        return edit;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    int changes = 0;
};

struct LayoutCase {
    const char* mask;
    const char* typed;  // by the user, from the first place; nullptr: set from code instead
    const char* source; // the text set from code
    const char* text;
    const char* editText;
};

TEST_F(MaskEditTest, TextKeepsOrStripsLiteralsAndReadsUnfilledPlacesAsBlanks) {
    const std::vector<LayoutCase> cases = {
        // Literals kept (the default) and the default blank.
        {"90,0", nullptr, "", "  , ", "__,_"},
        {"90,0", nullptr, "12,3", "12,3", "12,3"},
        {"90,0", "5", nullptr, "5 , ", "5_,_"},
        {"90,0", "5,7", nullptr, "5 ,7", "5_,7"}, // the comma steps over the unfilled place
        // Literals stripped, blank " ": the value 20 shows as "02,0".
        {"90,0;0; ", nullptr, "020", "020", "02,0"},
        {"90,0;0; ", nullptr, "", "", "  , "},
        {"90,0;0; ", "5", nullptr, "5", "5 , "},
        {"99,99;1; ", nullptr, "45,00", "45,00", "45,00"},
        {"99,99;1; ", nullptr, "", "  ,  ", "  ,  "},
        {"99,99;1; ", "1,5", nullptr, "1 ,5 ", "1 ,5 "},
        {"99,99;1; ", nullptr, "4500", "45,0 ", "45,0 "}, // one character per place, literals too
        // Unfilled places show the blank "0" and read as blanks; a typed 0 is a character.
        {"cc-cc-cc-cc-cc-cc;1;0", nullptr, "", "  -  -  -  -  -  ", "00-00-00-00-00-00"},
        {"cc-cc-cc-cc-cc-cc;1;0", nullptr, "12-34-56-78-9A-BC", "12-34-56-78-9A-BC", "12-34-56-78-9A-BC"},
        {"cc-cc-cc-cc-cc-cc;1;0", "a0b", nullptr, "a0-b -  -  -  -  ", "a0-b0-00-00-00-00"},
        {"cc-cc-cc-cc-cc-cc;1;0", nullptr, "00-1", "00-1 -  -  -  -  ", "00-10-00-00-00-00"},
        // Case conversion, escaped literals and the "!" of stripped texts.
        {">LL<ll", "abCD", nullptr, "ABcd", "ABcd"},
        {"\\A-99;1;_", "7", nullptr, "A-7 ", "A-7_"},
        {"!99:99;0;_", nullptr, "123", "123", "_1:23"}, // a short text fills the last places
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::string("mask \"") + c.mask + "\" " + (c.typed ? "typed " : "set ") +
                     (c.typed ? c.typed : c.source));
        TMaskEdit* edit = Make(c.mask);
        if (c.typed)
            edit->UserType(c.typed);
        else
            edit->SetText(c.source);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->EditText(), c.editText);
        delete edit;
    }
}

TEST_F(MaskEditTest, TypingFillsTheNextPlaceAndRefusesWhatThePlaceDoesNotTake) {
    TMaskEdit* edit = Make("99,99;1; ");
    edit->UserType("1x2");
    EXPECT_EQ(edit->EditText(), "12,  ");
    EXPECT_EQ(edit->SelStart(), 3); // past the literal
    EXPECT_EQ(changes, 2);
    edit->UserType("345");
    EXPECT_EQ(edit->Text(), "12,34"); // no place left for the 5
    EXPECT_EQ(changes, 4);

    edit->UserKeyPress('\b');
    EXPECT_EQ(edit->Text(), "12,3 ");
    edit->UserKeyPress('\b');
    edit->UserKeyPress('\b'); // over the literal to the place before it
    EXPECT_EQ(edit->Text(), "1 ,  ");
    EXPECT_EQ(edit->SelStart(), 1);
    edit->SetSelStart(0);
    edit->UserKeyDown(VK_DELETE);
    EXPECT_EQ(edit->Text(), "  ,  ");
    EXPECT_EQ(edit->SelStart(), 0);

    // A selection is cleared by what replaces it.
    edit->SetText("12,34");
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    edit->UserType("9");
    EXPECT_EQ(edit->EditText(), "19, 4");

    edit->SetReadOnly(true);
    edit->UserType("5");
    edit->UserKeyDown(VK_DELETE);
    EXPECT_EQ(edit->EditText(), "19, 4");
}

TEST_F(MaskEditTest, SetTextFromCodeFiresOnChangeOnlyWhenTheTextDiffers) {
    TMaskEdit* edit = Make("90,0;0; ");
    edit->SetText("020");
    edit->SetText("020");
    EXPECT_EQ(changes, 1);
    edit->SetEditText("02,0"); // the same text the other way
    EXPECT_EQ(changes, 1);
    edit->SetText("");
    EXPECT_EQ(changes, 2);
}

TEST_F(MaskEditTest, AHandlerThatRewritesItsOwnTextSettles) {
    TMaskEdit* edit = Make("99,99;1; ");
    std::vector<std::string> seen;
    edit->OnChange = [&](TObject*) {
        seen.push_back(edit->Text());
        std::string filled = edit->Text();
        for (char& c : filled)
            if (c == ' ') c = '0';
        edit->SetText(filled);
    };
    edit->UserType("4");
    EXPECT_EQ(seen, (std::vector<std::string>{"4 ,  ", "40,00"}));
    EXPECT_EQ(edit->Text(), "40,00");
}

TEST_F(MaskEditTest, KeyEventsComeFirstAndPasteAndMaxLengthKeepTheEditRules) {
    TMaskEdit* edit = Make("cccccc;0; ");
    std::vector<char> pressed;
    edit->OnKeyPress = [&](TObject*, char& key) {
        pressed.push_back(key);
        if (key == 'x') key = 0;
        if (key == 'y') key = 'Y';
    };
    edit->UserType("axy");
    EXPECT_EQ(edit->Text(), "aY");
    EXPECT_EQ(pressed, (std::vector<char>{'a', 'x', 'y'}));

    // OnKeyDown with 0 stops Delete, but the character of a key still comes through.
    edit->OnKeyDown = [](TObject*, WORD& key, TShiftState) { key = 0; };
    edit->SetSelStart(0);
    edit->UserKeyDown(VK_DELETE);
    EXPECT_EQ(edit->Text(), "aY");
    edit->SetSelStart(2);
    edit->UserType("b");
    EXPECT_EQ(edit->Text(), "aYb");
    edit->OnKeyDown = nullptr;

    // Paste fills places from the caret without OnKeyPress; OnChange follows once.
    pressed.clear();
    changes = 0;
    edit->UserPaste("cdx");
    EXPECT_EQ(edit->Text(), "aYbcdx");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(changes, 1);

    // MaxLength limits typing to the first places; text from code is kept whole.
    edit->MaxLength = 3;
    edit->SetText("");
    edit->SetSelStart(0);
    edit->UserType("12345");
    EXPECT_EQ(edit->Text(), "123");
    edit->SetText("123456");
    EXPECT_EQ(edit->Text(), "123456");
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheFilledCharactersInOrder) {
    TMaskEdit* edit = Make("cccccccc;0; ");
    edit->SetText("1234ABCD");
    changes = 0;
    edit->SetEditMask("cccc-cccc;1; ");
    EXPECT_EQ(edit->Text(), "1234-ABCD");
    EXPECT_EQ(changes, 1);
    edit->SetEditMask("");
    EXPECT_FALSE(edit->IsMasked());
    EXPECT_EQ(edit->Text(), "1234-ABCD");
    EXPECT_EQ(edit->EditText(), "1234-ABCD");
    EXPECT_EQ(changes, 1);
    // Without a mask it is a plain edit.
    edit->SetSelStart(9);
    edit->UserType("!");
    EXPECT_EQ(edit->Text(), "1234-ABCD!");
}

} // namespace
