// Memos: the text and its lines in step, line breaks as typed, and the edit rules from code
// and from the user.
#include "vcl/Memo.h"
#include "support/TestLoop.h"
#include "vcl/Button.h"
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// Checks that a memo's text and its list of lines stay two views of one content, whichever side is
// changed, and that OnChange follows real changes only. Edits come from code through SetText and
// Lines, or from the user through the typing, key and paste calls, and the two obey different
// rules. The fixture counts changes, so a test can compare the count before and after a step.
// Positions given to SetSelStart count characters of the text, with a line break as two.
class MemoTest : public LoopTest {
protected:
    MemoTest() {
        memo->SetParent(form.get());
        memo->OnChange = [this](TObject*) { ++changes; };
    }
    std::vector<std::string> Lines() const { return memo->Lines().ToVector(); }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TMemo* memo = new TMemo(form.get());
    int changes = 0;
};

TEST_F(MemoTest, TextAndLinesFollowEachOther) {
    // A lone LF, a CRLF and a lone CR each count as one break. The break at the end closes "c" and
    // does not add an empty fourth line.
    memo->SetText("a\nb\r\nc\r");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\n"); // every break is CRLF
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(changes, 1);

    memo->Lines().Add("d");
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(changes, 2);
    memo->Lines().Delete(0);
    memo->Lines().SetString(0, "B");
    EXPECT_EQ(memo->Text(), "B\r\nc\r\nd\r\n");
    // Two from before, one for the Delete and one for the SetString.
    EXPECT_EQ(changes, 4);
    memo->Lines().Add("e\r\nf"); // a line with a break becomes two
    EXPECT_EQ(Lines(), (std::vector<std::string>{"B", "c", "d", "e", "f"}));

    // An open last line stays open, as on the platform.
    memo->SetText("one\r\ntwo");
    // The last line "two" has no break, so Add puts one before the new line and none after it.
    memo->Lines().Add("three");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
    // Removes only the text of the last line. The break after "two" stays, so that line is now
    // closed.
    memo->Lines().Delete(2);
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\n");

    memo->SetText("x\r\n\r\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"x", ""}));
    memo->Lines().Clear();
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(MemoTest, SetTextFromCodeFiresOnChangeOnlyWhenTheTextDiffers) {
    memo->SetText("one\r\ntwo");
    memo->SetText("one\r\ntwo");
    memo->SetText("one\ntwo"); // the same text once its break is CRLF
    EXPECT_EQ(changes, 1);
    memo->Lines().SetString(1, "two"); // the same line
    EXPECT_EQ(changes, 1);
}

TEST_F(MemoTest, AHandlerThatRewritesItsOwnTextSettlesAndSeesItsLines) {
    std::vector<std::string> seen;
    memo->OnChange = [&](TObject*) {
        seen.push_back(memo->Text() + "|" + std::to_string(memo->Lines().Count()));
        // Deleting a line fires OnChange again from inside the handler. The nested call finds two
        // lines and stops, which is why three Adds give four entries, the last one being the text
        // after the deletion.
        if (memo->Lines().Count() > 2) memo->Lines().Delete(0); // keeps the last two lines
    };
    memo->Lines().Add("1");
    memo->Lines().Add("2");
    memo->Lines().Add("3");
    EXPECT_EQ(memo->Text(), "2\r\n3\r\n");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1\r\n|1", "1\r\n2\r\n|2", "1\r\n2\r\n3\r\n|3", "2\r\n3\r\n|2"}));
}

TEST_F(MemoTest, KeyEventsComeFirstAndPasteAndMaxLengthKeepTheEditRules) {
    std::vector<char> pressed;
    memo->OnKeyPress = [&](TObject*, char& key) {
        // Recorded before the key is changed, so the vector holds what was typed: 'x' is listed
        // although setting it to 0 swallows it.
        pressed.push_back(key);
        if (key == 'x') key = 0;
        if (key == 'y') key = 'Y';
    };
    memo->UserType("axy");
    EXPECT_EQ(memo->Text(), "aY");
    EXPECT_EQ(pressed, (std::vector<char>{'a', 'x', 'y'}));

    memo->OnKeyDown = [](TObject*, WORD& key, TShiftState) { key = 0; };
    memo->SetSelStart(0);
    memo->UserKeyDown(VK_DELETE); // suppressed
    EXPECT_EQ(memo->Text(), "aY");
    memo->UserType("b"); // its character still follows
    EXPECT_EQ(memo->Text(), "baY");
    memo->OnKeyDown = nullptr;

    pressed.clear();
    changes = 0;
    // The caret stands at 1, after the "b" just typed. The LF goes in as CRLF, OnKeyPress is not
    // asked, and the whole paste counts as one change.
    memo->UserPaste("1\n2");
    EXPECT_EQ(memo->Text(), "b1\r\n2aY");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(changes, 1);

    memo->MaxLength = 4;
    memo->SetText("ab");
    memo->SetSelStart(2);
    memo->UserKeyPress('c');
    // The text is "abc" with a limit of 4, so the break is refused whole, and the "d" after it
    // still fits.
    memo->UserKeyPress('\r'); // a break needs two characters; one is left
    memo->UserKeyPress('d');
    EXPECT_EQ(memo->Text(), "abcd");
    // The limit applies to typing. Text set from code is kept at full length.
    memo->SetText("a much longer text");
    EXPECT_EQ(memo->Text(), "a much longer text");
}

TEST_F(MemoTest, ReturnBreaksTheLineOnlyWhenTheMemoWantsIt) {
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    ok->Default = true;
    int okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };

    memo->UserType("a");
    memo->UserKeyDown(VK_RETURN);
    // Return is sent as a key and as a character, yet only one break appears.
    memo->UserKeyPress('\r');
    memo->UserType("b");
    EXPECT_EQ(memo->Text(), "a\r\nb");
    EXPECT_EQ(okClicks, 0);

    memo->WantReturns = false;
    // With WantReturns off, the key goes to the form's default button, and the character after it
    // adds neither a break nor a second click.
    memo->UserKeyDown(VK_RETURN);
    memo->UserKeyPress('\r');
    EXPECT_EQ(memo->Text(), "a\r\nb");
    EXPECT_EQ(okClicks, 1);
}

TEST_F(MemoTest, TheCaretMovesByLinesAndABreakGoesAsOne) {
    // Offsets used below: "first" starts at 0, "ab" at 7 and "third" at 11. The breaks lie at 5
    // and 9, two characters each.
    memo->SetText("first\r\nab\r\nthird");
    memo->SetSelStart(3); // "fir|st"
    memo->UserKeyDown(VK_DOWN);
    EXPECT_EQ(memo->CaretLine(), 1);
    EXPECT_EQ(memo->CaretColumn(), 2); // the end of the short line
    memo->UserKeyDown(VK_DOWN);
    // The column is 2, not the 3 it started from: the short line has cut it, and the old column is
    // not remembered.
    EXPECT_EQ(memo->SelStart(), 11 + 2);
    memo->UserKeyDown(VK_HOME);
    EXPECT_EQ(memo->SelStart(), 11);
    memo->UserKeyDown(VK_LEFT); // over the whole break
    EXPECT_EQ(memo->SelStart(), 9);
    memo->UserKeyDown(VK_END);
    EXPECT_EQ(memo->SelStart(), 9);
    memo->UserKeyDown(VK_UP);
    EXPECT_EQ(memo->SelStart(), 2);

    memo->SetSelStart(11);
    // The caret is just behind a break. Backspace takes both of its characters, so no stray CR is
    // left.
    memo->UserKeyPress('\b');
    EXPECT_EQ(memo->Text(), "first\r\nabthird");
    memo->SetSelStart(5);
    memo->UserKeyDown(VK_DELETE);
    EXPECT_EQ(memo->Text(), "firstabthird");
    EXPECT_EQ(memo->Lines().Count(), 1);
}

TEST_F(MemoTest, AReadOnlyMemoIsReadWithTheKeysByPageAndToItsEnds) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "end";
    memo->SetText(text);
    memo->SetReadOnly(true);
    // 8 points are 11 pixels and 13 a line: 130 pixels show 10 lines, a page moves 9.
    memo->SetBounds(0, 0, 200, 130);
    memo->SetSelStart(3); // "lin|e 0"
    struct TStep {
        WORD Key;
        TShiftState Shift;
        int Line, Column;
    };
    for (const TStep& s : {TStep{VK_NEXT, 0, 9, 3}, TStep{VK_NEXT, 0, 18, 3}, TStep{VK_PRIOR, 0, 9, 3},
                           TStep{VK_END, ssCtrl, 100, 3}, TStep{VK_NEXT, 0, 100, 3},
                           TStep{VK_PRIOR, 0, 91, 3}, TStep{VK_HOME, ssCtrl, 0, 0}, TStep{VK_PRIOR, 0, 0, 0},
                           TStep{VK_END, 0, 0, 6}, TStep{VK_DOWN, 0, 1, 6}, TStep{VK_RIGHT, 0, 2, 0}}) {
        memo->UserKeyDown(s.Key, s.Shift);
        EXPECT_EQ((std::pair{memo->CaretLine(), memo->CaretColumn()}), (std::pair{s.Line, s.Column}))
            << "key " << s.Key << " shift " << s.Shift;
    }
    EXPECT_EQ(memo->Text(), text);
    // The one change is the SetText at the start. Moving the caret in a read-only memo adds none.
    EXPECT_EQ(changes, 1);
}

} // namespace
