// The behaviours the pages rely on, one row per rule, each driven from code.
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "support/TestLoop.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LoopTest;

// A form with a few controls, deleted with the test.
struct Page {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    template <class T> T* Add(const char* name, TWinControl* parent = nullptr) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent ? parent : form.get());
        return c;
    }
};

struct Rule {
    int number;
    const char* what;
    std::function<void()> check;
};

class ControlRules : public LoopTest {};

TEST_F(ControlRules, EachRuleHoldsWhenDrivenFromCode) {
    const std::vector<Rule> rules = {
        {1, "Checked from code fires OnClick only on change; radio siblings uncheck; chains settle",
         [] {
             Page p;
             auto* a = p.Add<TCheckBox>("A");
             auto* b = p.Add<TCheckBox>("B");
             int clicksA = 0, clicksB = 0;
             a->OnClick = [&](TObject*) {
                 ++clicksA;
                 b->SetChecked(a->Checked());
             };
             b->OnClick = [&](TObject*) {
                 ++clicksB;
                 a->SetChecked(b->Checked()); // back again: no change, so no further click
             };
             a->SetChecked(true);
             a->SetChecked(true);
             EXPECT_EQ(clicksA, 1);
             EXPECT_EQ(clicksB, 1);
             EXPECT_TRUE(b->Checked());

             auto* r1 = p.Add<TRadioButton>("R1");
             auto* r2 = p.Add<TRadioButton>("R2");
             auto* panel = p.Add<TForm>("Elsewhere");
             auto* r3 = p.Add<TRadioButton>("R3", panel);
             int radioClicks = 0;
             r1->OnClick = r2->OnClick = [&](TObject*) { ++radioClicks; };
             r3->SetChecked(true);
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
             e->SetText("abcdef");
             EXPECT_EQ(e->Text(), "abc");
             EXPECT_EQ(changes, 2);
             e->SetText("abc");
             EXPECT_EQ(changes, 2);
         }},
        {4, "Handlers are plain functions called with any Sender; controls are found by Name",
         [] {
             Page p;
             auto* e = p.Add<TEdit>("EditKunde");
             TObject* seen = e;
             e->OnChange = [&](TObject* sender) { seen = sender; };
             e->OnChange(nullptr);
             EXPECT_EQ(seen, nullptr);
             EXPECT_EQ(p.form->FindComponent("editkunde"), e);
             EXPECT_EQ(p.form->FindChildControl("EditKunde"), e);
         }},
        {5, "Visible and Enabled read back as set; a disabled parent blocks input; CanFocus needs the chain",
         [] {
             Page p;
             auto* box = p.Add<TForm>("Box");
             auto* inner = p.Add<TCheckBox>("Inner", box);
             p.form->Show();
             box->SetEnabled(false);
             EXPECT_TRUE(inner->Enabled());
             EXPECT_FALSE(inner->CanFocus());
             inner->UserClick();
             EXPECT_FALSE(inner->Checked());
             box->SetEnabled(true);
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
             label->SetParent(other);
             EXPECT_EQ(resizes, 3);
             EXPECT_EQ(label->Owner(), p.form.get());
             EXPECT_EQ(other->Controls(0), label);
             EXPECT_EQ(panel->ControlCount(), 0);
             auto* second = new TLabel(p.form.get());
             second->SetParent(other);
             EXPECT_EQ(other->Controls(1), second);
         }},
        {7, "KeyPress by reference, 0 drops; KeyDown 0 suppresses the action only; paste skips KeyPress; "
            "MaxLength limits typing only",
         [] {
             Page p;
             auto* e = p.Add<TEdit>("E");
             int keyPresses = 0, changes = 0;
             e->OnKeyPress = [&](TObject*, char& key) {
                 ++keyPresses;
                 if (key == 'x') key = 0;
                 if (key == 'a') key = 'A';
             };
             e->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
                 if (key == VK_DELETE || key == 'B') key = 0;
             };
             e->OnChange = [&](TObject*) { ++changes; };
             e->UserType("axb");
             EXPECT_EQ(e->Text(), "Ab");
             EXPECT_EQ(keyPresses, 3);
             e->SetSelStart(0);
             e->UserKeyDown(VK_DELETE);
             EXPECT_EQ(e->Text(), "Ab");
             const int beforePaste = keyPresses;
             e->SetSelStart(2);
             e->UserPaste("12");
             EXPECT_EQ(e->Text(), "Ab12");
             EXPECT_EQ(keyPresses, beforePaste);
             EXPECT_EQ(changes, 3);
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
             a->SetFocus();
             b->SetFocus();
             EXPECT_EQ(order, (std::vector<std::string>{"exit A", "enter B"}));
             EXPECT_EQ(p.form->ActiveControl(), b);
             EXPECT_TRUE(b->Focused());
             // An OnExit that keeps the focus (a refused entry) wins.
             order.clear();
             b->OnExit = [&](TObject*) {
                 order.push_back("exit B");
                 b->SetFocus();
             };
             a->OnEnter = [&](TObject*) { order.push_back("enter A"); };
             a->SetFocus();
             EXPECT_EQ(order, (std::vector<std::string>{"exit B"}));
             EXPECT_EQ(p.form->ActiveControl(), b);
         }},
        {12, "A timer goes on ticking during a modal run that a tick ends",
         [] {
             Page p;
             TTimer timer(nullptr);
             timer.SetInterval(1000);
             int ticks = 0;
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
             p.form->Hide();
             p.form->OnClose = [&](TObject*, TCloseAction& action) {
                 ++closes;
                 if (!allow) action = TCloseAction::caNone;
             };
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
             Application->OnModalBegin = nullptr;
             EXPECT_EQ(closes, 4);
         }},
        {14, "Message boxes return the platform's answer codes",
         [] {
             testing_support::ScriptedDialogs* script =
                 dynamic_cast<testing_support::ScriptedDialogs*>(&rtl::Dialogs());
             ASSERT_NE(script, nullptr);
             script->ExpectBox("save?", rtl::IDYES).ExpectBox("really?", rtl::IDNO).ExpectBox("", rtl::IDCANCEL);
             EXPECT_EQ(Application->MessageBox("save?", "", rtl::MB_YESNOCANCEL), 6);
             EXPECT_EQ(Application->MessageBox("really?", "", rtl::MB_YESNO), 7);
             EXPECT_EQ(rtl::MsgBox("closed", "", rtl::MB_OKCANCEL), 2);
             EXPECT_EQ(rtl::IDOK, 1);
         }},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE("rule " + std::to_string(rule.number) + ": " + rule.what);
        rule.check();
    }
}

} // namespace
