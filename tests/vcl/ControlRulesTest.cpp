// The behaviours the pages rely on, one row per rule, each driven from code.
#include "TestPictures.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "support/TestLoop.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// A form with a few controls, deleted with the test.
struct Page {
    // Created without an owner, so this pointer alone decides when the form dies. The controls
    // made by Add name the form as owner and go with it, which is why the rules keep plain
    // pointers to them and never delete.
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    // The form owns the control whatever the parent is; the parent only decides where it sits.
    // Without a parent argument the form takes both parts. T needs a constructor that accepts the
    // form as owner.
    template <class T> T* Add(const char* name, TWinControl* parent = nullptr) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent ? parent : form.get());
        return c;
    }
};

struct Rule {
    // Number and text serve only the failure trace; the loop runs the rules in the order of the
    // table, not by number.
    int number;
    const char* what;
    std::function<void()> check;
};

// Rules 12 and 13 need the event loop of the base fixture, since timer ticks and posted calls
// arrive while ShowModal is running.
class ControlRules : public LoopTest {};

// Each check is a lambda returning void, so a failing ASSERT inside it leaves that rule only, and
// the loop goes on to the next one. Each rule builds its own Page, which keeps controls and
// handlers from leaking from one rule into another.
TEST_F(ControlRules, EachRuleHoldsWhenDrivenFromCode) {
    const std::vector<Rule> rules = {
        {1, "Checked from code fires OnClick only on change; radio siblings uncheck; chains settle",
         [] {
             Page p;
             auto* a = p.Add<TCheckBox>("A");
             auto* b = p.Add<TCheckBox>("B");
             int clicksA = 0, clicksB = 0;
             // The two handlers set each other's box, which would recurse without end if an
             // unchanged value fired OnClick. Setting A to true clicks A, which sets B and clicks
             // B, which sets A to the true it already has, and there the chain stops with one
             // click each.
             a->OnClick = [&](TObject*) {
                 ++clicksA;
                 b->SetChecked(a->Checked());
             };
             b->OnClick = [&](TObject*) {
                 ++clicksB;
                 a->SetChecked(b->Checked()); // back again: no change, so no further click
             };
             a->SetChecked(true);
             // The same value a second time must leave both counters at 1.
             a->SetChecked(true);
             EXPECT_EQ(clicksA, 1);
             EXPECT_EQ(clicksB, 1);
             EXPECT_TRUE(b->Checked());

             auto* r1 = p.Add<TRadioButton>("R1");
             auto* r2 = p.Add<TRadioButton>("R2");
             // A second form serves as a plain container here. R3 shares the owner with R1 and R2
             // but not the parent, and it is the parent that forms the radio group.
             auto* panel = p.Add<TForm>("Elsewhere");
             auto* r3 = p.Add<TRadioButton>("R3", panel);
             int radioClicks = 0;
             r1->OnClick = r2->OnClick = [&](TObject*) { ++radioClicks; };
             r3->SetChecked(true);
             // Checking R1 and then R2 gives one click each; R1 loses its mark through R2 without
             // a click of its own, hence 2 and not 3.
             r1->SetChecked(true);
             r2->SetChecked(true);
             EXPECT_FALSE(r1->Checked());
             EXPECT_TRUE(r2->Checked());
             EXPECT_TRUE(r3->Checked()); // another parent
             EXPECT_EQ(radioClicks, 2);  // the unchecked sibling fires nothing
         }},
        {2, "Text from code fires OnChange only when it differs, also inside its own OnChange",
         [] {
             Page p;
             auto* e = p.Add<TEdit>("E");
             int changes = 0;
             e->OnChange = [&](TObject*) {
                 ++changes;
                 if (e->Text().size() > 3) e->SetText(e->Text().substr(0, 3)); // settles
             };
             // Traced: "abcdef" raises changes to 1, the handler cuts it to "abc", which raises it
             // to 2 from within the first call. The nested call finds three characters and sets
             // nothing, so the recursion ends.
             e->SetText("abcdef");
             EXPECT_EQ(e->Text(), "abc");
             EXPECT_EQ(changes, 2);
             e->SetText("abc");
             EXPECT_EQ(changes, 2);
         }},
        {3,
         "ItemIndex from code fires nothing; the user's choice fires OnClick, then OnChange; "
         "a drop-down list shows no text without a selection",
         [] {
             Page p;
             auto* c = p.Add<TComboBox>("CoBox");
             std::vector<std::string> events;
             c->OnClick = [&](TObject*) { events.push_back("click"); };
             c->OnChange = [&](TObject*) { events.push_back("change"); };
             for (const char* item : {"ISDN", "GSM", "IP"})
                 c->Items().Add(item);
             // From here on the text can only be an item of the list, so with nothing selected it
             // reads as empty.
             c->SetStyle(TComboBoxStyle::csDropDownList);
             EXPECT_EQ(c->Text(), "");
             c->SetItemIndex(1);
             EXPECT_EQ(c->Text(), "GSM");
             // A text that matches no item also drops the earlier selection of "GSM": the index
             // goes to -1 rather than staying at 1.
             c->SetText("X.31"); // not in the list
             EXPECT_EQ(c->ItemIndex(), -1);
             EXPECT_EQ(c->Text(), "");
             // Covers the index and the text set above: neither has called a handler up to this
             // point. Only the user's choice below fills the list.
             EXPECT_TRUE(events.empty());
             c->UserSelect(2);
             EXPECT_EQ(events, (std::vector<std::string>{"click", "change"}));
             // The edit part now takes free text. The index stays at -1 because the text is no
             // item, but unlike before, the text itself is kept.
             c->SetStyle(TComboBoxStyle::csDropDown); // switched at run time
             c->SetText("free text");
             EXPECT_EQ(c->Text(), "free text");
             EXPECT_EQ(c->ItemIndex(), -1);
         }},
        {4, "Handlers are plain functions called with any Sender; controls are found by Name",
         [] {
             Page p;
             auto* e = p.Add<TEdit>("EditKunde");
             // Starts as the edit, not as null, so that a null afterwards proves the handler ran
             // and passed its Sender through.
             TObject* seen = e;
             e->OnChange = [&](TObject* sender) { seen = sender; };
             e->OnChange(nullptr);
             EXPECT_EQ(seen, nullptr);
             // The lower-case spelling finds the control too: names compare without regard to
             // case. FindComponent looks among what the form owns, FindChildControl among the
             // controls placed on it.
             EXPECT_EQ(p.form->FindComponent("editkunde"), e);
             EXPECT_EQ(p.form->FindChildControl("EditKunde"), e);
         }},
        {5, "Visible and Enabled read back as set; a disabled parent blocks input; CanFocus needs the chain",
         [] {
             Page p;
             auto* box = p.Add<TForm>("Box");
             auto* inner = p.Add<TCheckBox>("Inner", box);
             // Shown first, so that the refusals below come from the box alone and not from a
             // hidden form.
             p.form->Show();
             // Disabling the box leaves the check box's own Enabled at true; only what depends on
             // the parents, focus and user input, is blocked. Code that wants to know whether
             // input is possible must ask CanFocus, not Enabled.
             box->SetEnabled(false);
             EXPECT_TRUE(inner->Enabled());
             EXPECT_FALSE(inner->CanFocus());
             inner->UserClick();
             EXPECT_FALSE(inner->Checked());
             box->SetEnabled(true);
             // The same split for visibility: Visible is the control's own setting, Showing takes
             // the parents into account.
             box->SetVisible(false);
             EXPECT_TRUE(inner->Visible());
             EXPECT_FALSE(inner->Showing());
             EXPECT_FALSE(inner->CanFocus());
             box->SetVisible(true);
             EXPECT_TRUE(inner->CanFocus());
             inner->UserClick();
             EXPECT_TRUE(inner->Checked());
         }},
        {6, "Bounds read back as set, OnResize at once, owner and parent apart, z-order by insertion",
         [] {
             Page p;
             auto* panel = p.Add<TForm>("Panel");
             // Built by hand instead of through Add, because OnResize has to be attached before
             // SetParent for the first of the counted calls to be seen.
             auto* label = new TLabel(p.form.get());
             int resizes = 0;
             label->OnResize = [&](TObject*) { ++resizes; };
             label->SetParent(panel);
             label->SetBounds(3, 4, 50, 13);
             label->SetLeft(3);
             EXPECT_EQ(resizes, 2); // parent and bounds; the unchanged Left fires nothing
             EXPECT_EQ(label->Left(), 3);
             EXPECT_EQ(label->Top(), 4);
             auto* other = p.Add<TForm>("Other");
             // Moving to another parent counts as a third resize. The label leaves the old
             // parent's list and enters the new one's, while its owner, and with it its lifetime,
             // stays the form.
             label->SetParent(other);
             EXPECT_EQ(resizes, 3);
             EXPECT_EQ(label->Owner(), p.form.get());
             EXPECT_EQ(other->Controls(0), label);
             EXPECT_EQ(panel->ControlCount(), 0);
             // Added after the label, so it takes index 1; Controls lists children in the order
             // they were inserted.
             auto* second = new TLabel(p.form.get());
             second->SetParent(other);
             EXPECT_EQ(other->Controls(1), second);
         }},
        {7,
         "KeyPress by reference, 0 drops; KeyDown 0 suppresses the action only; paste skips KeyPress; "
         "MaxLength limits typing only",
         [] {
             Page p;
             auto* e = p.Add<TEdit>("E");
             int keyPresses = 0, changes = 0;
             // The key comes by reference, so the handler can change or drop it. From "axb", a is
             // stored as A, x becomes 0 and vanishes, b passes: three calls, but only two
             // characters and two changes.
             e->OnKeyPress = [&](TObject*, char& key) {
                 ++keyPresses;
                 if (key == 'x') key = 0;
                 if (key == 'a') key = 'A';
             };
             // Clearing the key here stops the action bound to it, such as Delete, but not the
             // character: the b typed below still arrives although 'B' is cleared.
             e->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
                 if (key == VK_DELETE || key == 'B') key = 0;
             };
             e->OnChange = [&](TObject*) { ++changes; };
             e->UserType("axb");
             EXPECT_EQ(e->Text(), "Ab");
             EXPECT_EQ(keyPresses, 3);
             // With the caret in front of "A", Delete would remove a character if the handler did
             // not clear the key.
             e->SetSelStart(0);
             e->UserKeyDown(VK_DELETE);
             EXPECT_EQ(e->Text(), "Ab");
             const int beforePaste = keyPresses;
             e->SetSelStart(2);
             // The paste goes in as one piece: OnChange fires once, bringing the count from 2 to
             // 3, and OnKeyPress is not asked, so a filter written there does not see pasted text.
             e->UserPaste("12");
             EXPECT_EQ(e->Text(), "Ab12");
             EXPECT_EQ(keyPresses, beforePaste);
             EXPECT_EQ(changes, 3);
             // Four characters are present, so of "345" only the 3 fits. Text set from code is not
             // cut, and the 16 characters below stay whole.
             e->MaxLength = 5;
             e->UserType("345");
             EXPECT_EQ(e->Text(), "Ab123");
             e->SetText("longer than five");
             EXPECT_EQ(e->Text(), "longer than five");
         }},
        {8, "SetFocus moves the focus; the control losing it gets OnExit first; the form knows the focus",
         [] {
             Page p;
             auto* a = p.Add<TEdit>("A");
             auto* b = p.Add<TEdit>("B");
             p.form->Show();
             std::vector<std::string> order;
             a->OnExit = [&](TObject*) { order.push_back("exit A"); };
             b->OnEnter = [&](TObject*) { order.push_back("enter B"); };
             // Gives A the focus first; otherwise B would have no control to take it from and
             // "exit A" could not appear.
             a->SetFocus();
             b->SetFocus();
             EXPECT_EQ(order, (std::vector<std::string>{"exit A", "enter B"}));
             EXPECT_EQ(p.form->ActiveControl(), b);
             EXPECT_TRUE(b->Focused());
             // An OnExit that keeps the focus (a refused entry) wins.
             order.clear();
             // Runs while A is asking for the focus. Setting it back to B cancels the move: A gets
             // no OnEnter, and B gets neither a second OnExit nor another OnEnter, so the list
             // holds a single entry.
             b->OnExit = [&](TObject*) {
                 order.push_back("exit B");
                 b->SetFocus();
             };
             a->OnEnter = [&](TObject*) { order.push_back("enter A"); };
             a->SetFocus();
             EXPECT_EQ(order, (std::vector<std::string>{"exit B"}));
             EXPECT_EQ(p.form->ActiveControl(), b);
         }},
        {9, "A masked edit keeps literals in or out of Text as the mask says; unfilled places read as blanks",
         [] {
             Page p;
             auto* m = p.Add<TMaskEdit>("M");
             // Text is what the program reads, shown is what stands in the field. They differ when
             // the mask keeps literals out or names a visible character for empty places.
             struct Row {
                 const char* mask;
                 const char* typed;
                 const char* text;
                 const char* shown;
             };
             // In the mask, the part after the first semicolon says whether literals belong to
             // Text (1) or not (0), and the last part is the character shown in unfilled places.
             // In the fourth row that character is 0: the field shows "00" for an empty pair, but
             // Text still has two blanks there.
             const Row rows[] = {
                 {"90,0;0; ", "123", "123", "12,3"}, // the comma stays out of Text
                 {"99,99;1; ", "1234", "12,34", "12,34"},
                 {"99,99;1; ", "1", "1 ,  ", "1 ,  "}, // kept in; unfilled places are blanks
                 {"cc-cc-cc-cc-cc-cc;1;0", "1A2B", "1A-2B-  -  -  -  ", "1A-2B-00-00-00-00"},
             };
             for (const auto& r : rows) {
                 SCOPED_TRACE(r.mask);
                 // One control serves the four rows, so text and caret are reset after each new
                 // mask; otherwise the typing would start where the last row ended.
                 m->SetEditMask(r.mask);
                 m->SetText("");
                 m->SetSelStart(0);
                 m->UserType(r.typed);
                 EXPECT_EQ(m->Text(), r.text);
                 EXPECT_EQ(m->EditText(), r.shown);
             }
         }},
        {10,
         "A tree loads from tab-indented text, keeps images per node, and selection from code asks "
         "OnChanging, which can refuse, then OnChange",
         [] {
             Page p;
             auto* tree = p.Add<TTreeView>("TreeView");
             // One leading tab puts a node below the last one without a tab. Items counts nodes of
             // both levels in reading order: Kunde 0, System 1, Schnittstellen 2, Zusatzbaugruppen
             // 3, Linien 4. The final line break adds no node.
             tree->LoadFromText("Kunde\nSystem\n\tSchnittstellen\n\tZusatzbaugruppen\nLinien\n");
             ASSERT_EQ(tree->Items().Count(), 5);
             TTreeNode* node = tree->Items().Item(3);
             EXPECT_EQ(node->Text(), "Zusatzbaugruppen");
             EXPECT_EQ(node->Level(), 1);
             EXPECT_EQ(node->Parent(), tree->Items().Item(1));
             EXPECT_EQ(node->AbsoluteIndex(), 3);
             node->SetImageIndex(4);
             node->SetSelectedIndex(5);
             EXPECT_EQ(node->ImageIndex(), 4);
             EXPECT_EQ(node->SelectedIndex(), 5);
             bool allow = false;
             int changes = 0;
             // Reads allow at the time of the call, so the same handler refuses the first
             // selection and admits the second.
             tree->OnChanging = [&](TObject*, TTreeNode*, bool& allowChange) { allowChange = allow; };
             tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
             // Refused: the selection stays empty and OnChange is not called, which is why the
             // count further down is 1 and not 2.
             tree->SetSelected(node);
             EXPECT_EQ(tree->Selected(), nullptr);
             allow = true;
             tree->SetSelected(node);
             EXPECT_EQ(tree->Selected(), node);
             EXPECT_EQ(changes, 1);
         }},
        {11, "A page control fires nothing from code; the user's switch asks OnChanging, then OnChange",
         [] {
             Page p;
             auto* pages = p.Add<TPageControl>("Pages");
             TTabSheet* sheets[3];
             // The loop variable is a reference to the pointer, so the new sheets land in the
             // array. Their order of insertion gives the page indexes 0 to 2.
             for (auto*& sheet : sheets) {
                 sheet = new TTabSheet(p.form.get());
                 sheet->SetPageControl(pages);
             }
             std::vector<std::string> events;
             bool allow = false;
             pages->OnChanging = [&](TObject*, bool& allowChange) {
                 events.push_back("changing");
                 allowChange = allow;
             };
             pages->OnChange = [&](TObject*) { events.push_back("change"); };
             pages->SetActivePage(sheets[2]);
             EXPECT_TRUE(events.empty());
             // A refused switch returns false, keeps the page and leaves a lone "changing" in the
             // list.
             EXPECT_FALSE(pages->UserSelectTab(sheets[0]));
             EXPECT_EQ(pages->ActivePage(), sheets[2]);
             allow = true;
             // A hidden tab shifts the tab numbers the user counts by, but not the page indexes:
             // visible tab 1 is now the sheet with page index 2, while the hidden sheet keeps
             // index 1.
             sheets[1]->SetTabVisible(false);
             EXPECT_TRUE(pages->UserSelectTab(0));
             EXPECT_EQ(pages->ActivePage(), sheets[0]);
             EXPECT_TRUE(pages->UserSelectTab(1)); // the second visible tab is the third sheet's
             EXPECT_EQ(pages->ActivePage(), sheets[2]);
             EXPECT_EQ(sheets[1]->PageIndex(), 1);
             // The first "changing" is the refused switch; the two pairs after it are the admitted
             // ones. SetActivePage from code adds nothing.
             EXPECT_EQ(events,
                       (std::vector<std::string>{"changing", "changing", "change", "changing", "change"}));
         }},
        {12, "A timer goes on ticking during a modal run that a tick ends",
         [] {
             Page p;
             // Has no owner and lives on the stack, so it ends with this rule.
             TTimer timer(nullptr);
             timer.SetInterval(1000);
             int ticks = 0;
             // The third tick sets the ModalResult, and that alone lets ShowModal return. If ticks
             // stopped during the modal run, the call below would never come back.
             timer.OnTimer = [&](TObject*) {
                 if (++ticks == 3) p.form->SetModalResult(mrOk);
             };
             EXPECT_EQ(p.form->ShowModal(), mrOk);
             EXPECT_EQ(ticks, 3);
             EXPECT_FALSE(p.form->Visible());
         }},
        {13, "OnClose with caNone refuses every way of closing",
         [] {
             Page p;
             int closes = 0;
             // The action is passed by reference; caNone turns the closing down. The handler is
             // asked by Close and by the user's close box alike, hence two calls for two attempts.
             p.form->OnClose = [&](TObject*, TCloseAction& action) {
                 ++closes;
                 action = TCloseAction::caNone;
             };
             p.form->Show();
             p.form->Close();
             EXPECT_TRUE(p.form->Visible());
             EXPECT_FALSE(p.form->UserClose());
             EXPECT_TRUE(p.form->Visible());
             EXPECT_EQ(closes, 2);
             // Modal: the close box and a ModalResult are refused alike until OnClose allows.
             bool allow = false;
             // ShowModal expects a form that is not yet visible. Hiding does not ask OnClose, so
             // closes stays at 2 even though the refusing handler is still attached.
             p.form->Hide();
             p.form->OnClose = [&](TObject*, TCloseAction& action) {
                 ++closes;
                 if (!allow) action = TCloseAction::caNone;
             };
             // ShowModal blocks, so the steps are posted here and run inside its loop. The inner
             // post waits for a later turn, by which time the close box has been handled and the
             // form must still be visible. Only then does allow become true and the ModalResult
             // end the run.
             Application->OnModalBegin = [&](TCustomForm& f) {
                 rtl::EventLoop::Get().Post([&] {
                     f.UserClose();
                     rtl::EventLoop::Get().Post([&] {
                         EXPECT_TRUE(f.Visible());
                         allow = true;
                         f.SetModalResult(mrOk);
                     });
                 });
             };
             EXPECT_EQ(p.form->ShowModal(), mrOk);
             // Application outlives this rule, while the handler refers to its local variables, so
             // it has to be removed before they go.
             Application->OnModalBegin = nullptr;
             // Two from the part without a modal run, one for the refused close box, one for the
             // admitted ModalResult.
             EXPECT_EQ(closes, 4);
         }},
        {14, "Message boxes return the platform's answer codes",
         [] {
             // The answers come from the scripted dialogs of the test support. Without them the
             // cast gives null and the rule stops before a box is asked for.
             testing_support::ScriptedDialogs* script =
                 dynamic_cast<testing_support::ScriptedDialogs*>(&rtl::Dialogs());
             ASSERT_NE(script, nullptr);
             // Answers are queued in the order the boxes appear, and both ways of asking,
             // Application and rtl, draw on the same script.
             script->ExpectBox("save?", rtl::IDYES)
                 .ExpectBox("really?", rtl::IDNO)
                 .ExpectBox("", rtl::IDCANCEL);
             // The results are compared with bare numbers, not with the constants, so that a
             // changed constant fails here.
             EXPECT_EQ(Application->MessageBox("save?", "", rtl::MB_YESNOCANCEL), 6);
             EXPECT_EQ(Application->MessageBox("really?", "", rtl::MB_YESNO), 7);
             EXPECT_EQ(rtl::MsgBox("closed", "", rtl::MB_OKCANCEL), 2);
             EXPECT_EQ(rtl::IDOK, 1);
         }},
        {15, "A picture from an image list keeps its index, so a test can ask which LED shows",
         [] {
             Page p;
             auto* leds = new TImageList(p.form.get());
             leds->SetWidth(4);
             leds->SetHeight(4);
             // The pictures have the size set for the list, and their order gives the index: grey
             // 0, green 1, red 2.
             for (std::uint32_t rgb : {0x808080u, 0x00FF00u, 0xFF0000u}) {
                 TPicture picture;
                 ASSERT_TRUE(picture.LoadFromData(vcltest::MakeBmp(4, 4, rgb)));
                 leds->Add(picture);
             }
             auto* led = p.Add<TImage>("ImageLed");
             // The image remembers both the index and the list it came from; the next call
             // replaces the index.
             leds->GetBitmap(2, led);
             EXPECT_EQ(led->ImageIndexShown(), 2);
             EXPECT_EQ(led->ShownFrom(), leds);
             leds->GetBitmap(1, led);
             EXPECT_EQ(led->ImageIndexShown(), 1);
         }},
        {16,
         "The mouse's button and moves reach the control with its point, never while it cannot take input",
         [] {
             Page p;
             auto* panel = p.Add<TPanel>("Panel");
             auto* e = p.Add<TEdit>("E", panel);
             std::vector<std::string> seen;
             // Button, shift state and point go into one string, so a single comparison covers
             // values and order. The right button with Shift reads "down 1 17 3,4".
             e->OnMouseDown = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                 EXPECT_EQ(s, e);
                 seen.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(sh) +
                                " " + std::to_string(x) + "," + std::to_string(y));
             };
             e->OnMouseMove = [&](TObject*, TShiftState sh, int x, int y) {
                 seen.push_back("move " + std::to_string(sh) + " " + std::to_string(x) + "," +
                                std::to_string(y));
             };
             e->UserMouseDown(TMouseButton::mbRight, ssRight | ssShift, 3, 4);
             e->UserMouseMove(ssLeft, 5, 6);
             // First the edit itself is disabled, then only its parent. Neither the press nor the
             // move in these states may add an entry, so the list ends with the two events from
             // before.
             e->SetEnabled(false);
             e->UserMouseDown(TMouseButton::mbLeft, ssLeft, 1, 1);
             e->SetEnabled(true);
             panel->SetEnabled(false); // a parent that takes no input
             e->UserMouseMove(0, 1, 1);
             EXPECT_EQ(seen, (std::vector<std::string>{"down 1 17 3,4", "move 8 5,6"}));
         }},
    };
    for (const auto& rule : rules) {
        // Names the rule in the output of a failure, since the sixteen share one test.
        SCOPED_TRACE("rule " + std::to_string(rule.number) + ": " + rule.what);
        rule.check();
    }
}

} // namespace
