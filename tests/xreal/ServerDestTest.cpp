// The central-server destinations page reached from the tree, the message format editor from
// the Edit menu and the IP receiver destination from the hidden Edit item, on the real X
// server: typed into, looked at, a field added with the mouse and one removed with the keys,
// stored and closed.
#include "LayoutCheck.h"
#include "Steps.h"

#include "core/Globalfkt.h"
#include "core/MsgFormatRules.h"
#include "rtl/EventLoop.h"
#include "ui/dest/FormFormatTxt.h"
#include "ui/dest/FrameJulK5.h"
#include "ui/dest/FrameKZV.h"
#include "ui/kit/FormNeutral.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QTreeWidget>

namespace xreal {

namespace {
TForm_FormatTxt* Editor() {
    return dynamic_cast<TForm_FormatTxt*>(Screen->ModalForm());
}
TFormNeutral* JulK5Host() {
    return dynamic_cast<TFormNeutral*>(Screen->ModalForm());
}
} // namespace

class ServerDest : public Steps {};

TEST_F(ServerDest, CentralServerPageFromTheTree) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->CfgData.Geraet.DevTyp = 7;
            form->KZVVisible = 1;
            form->CfgKunde.OptFlags |= kCfgOptDNSName;
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        ChooseNode(u, u.Ask([this] { return form->TreeNodeText[40]; }));
        auto* page = u.Ask([this] { return dynamic_cast<TFrame_KZV*>(form->OpenPage()); });
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        TFrameKZV_Ziel* row = u.Ask([page] { return page->Rows[0]; });
        ASSERT_TRUE(TypeInto(u, *row->EditName1, "north"));
        ASSERT_TRUE(TypeInto(u, *row->EditKZVAdr1, "kzv.example.net"));
        // Tab goes from the address to its port.
        u.Key("Tab");
        ASSERT_TRUE(u.WaitFor([row] { return row->EditKZVPort1->Focused(); }, "Tab to the port"));
        u.Type("4000");
        ASSERT_TRUE(TypeInto(u, *row->EditKZVId, "4711"));
        Shot(u, "kzv-page");
        u.Ask([page] {
            page->StorePage();
            return 0;
        });
        EXPECT_EQ(u.Ask([this] { return std::string(form->CfgData.CentralServerZiel[0].AdrPort); }),
                  "kzv.example.net:4000");
    });
}

TEST_F(ServerDest, FormatEditorFromTheEditMenu) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ChooseMenu(u, "&Edit", "&SMS/e-mail formats...");
        ASSERT_TRUE(WaitForModal(
            u, [] { return Editor(); }, "the format editor"));
        const std::vector<std::string> findings = u.Ask([] { return CheckLayout(*Editor()); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        Shot(u, "format-editor");
        TForm_FormatTxt* f = u.Ask([] { return Editor(); });
        const int shown = u.Ask([f] { return f->ListBox->Items().Count(); });

        // A field added with the mouse: the tree's first node, then the add button.
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonAdd); }));
        ASSERT_TRUE(
            u.WaitFor([f, shown] { return f->ListBox->Items().Count() == shown + 1; }, "a field added"));
        // One removed with the keys: the first entry chosen with a click, then Delete.
        const QPoint first = u.Ask([f] {
            QWidget* w = vclqt::WidgetOf(*f->ListBox);
            return w->mapToGlobal(QPoint(20, f->ListBox->ItemHeight() / 2 + 2));
        });
        u.ClickAt(first.x(), first.y());
        ASSERT_TRUE(u.WaitFor([f] { return f->ListBox->Focused() && f->ListBox->ItemIndex() == 0; },
                              "the first entry chosen"));
        u.Key("Delete");
        ASSERT_TRUE(
            u.WaitFor([f, shown] { return f->ListBox->Items().Count() == shown; }, "an entry removed"));
        Shot(u, "format-editor-edited");
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonStore); }));
        ASSERT_TRUE(u.WaitFor([f] { return !f->ButtonStore->Enabled(); }, "the list stored"));
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonOk); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        const std::vector<int> stored =
            u.Ask([this] { return msgformat::ListOf(form->CfgData.MsgFormat, msgformat::kSms, 0); });
        EXPECT_EQ(stored, (std::vector<int>{3, 23, 3, 30, 1}));
    });
}

TEST_F(ServerDest, IpReceiverFromTheHiddenEditItem) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->CfgKunde.OptFlags |= kCfgOptDNSName;
            form->Doc().ClearCfgModified();
            return 0;
        });
        // The item is for the maker's staff and hidden: its click comes from the program.
        TMenuItem* item = u.Ask([this] { return form->MenuBearbeitenJulK5; });
        EXPECT_FALSE(u.Ask([item] { return item->Visible(); }));
        u.Ask([item] {
            rtl::EventLoop::Get().Post([item] { item->Click(); });
            return 0;
        });
        ASSERT_TRUE(WaitForModal(
            u, [] { return JulK5Host(); }, "the page host dialog"));
        auto* page = u.Ask([] { return dynamic_cast<TFrame_JulK5*>(JulK5Host()->FrameJulK5); });
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> findings = u.Ask([] { return CheckLayout(*JulK5Host()); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        ASSERT_TRUE(TypeInto(u, *page->Row->EditName1, "receiver"));
        ASSERT_TRUE(TypeInto(u, *page->Row->EditAdr, "rx.example.org"));
        Shot(u, "julk5-page");
        u.Click(*u.Ask([] { return static_cast<TControl*>(JulK5Host()->ButtonStore); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] { return std::string(form->CfgData.IpReceiver.Adr); }),
                  "rx.example.org:11113");
    });
}

} // namespace xreal
