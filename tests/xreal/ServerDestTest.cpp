// The central-server destinations page reached from the tree, the message format editor from
// the Edit menu, the IP receiver destination from the hidden Edit item, its event groups from
// the tree and the panel IP destinations from the interface page's button, on the real X
// server: typed into, looked at, a field added with the mouse and one removed with the keys,
// stored and closed.
#include "LayoutCheck.h"
#include "Steps.h"

#include "core/Globalfkt.h"
#include "core/MsgFormatRules.h"
#include "rtl/Cp1252.h"
#include "rtl/EventLoop.h"
#include "ui/dest/FormFormatTxt.h"
#include "ui/dest/FrameIpGMA.h"
#include "ui/dest/FrameIpGMAZiel.h"
#include "ui/dest/FrameJulK5.h"
#include "ui/dest/FrameJulK5Evt.h"
#include "ui/dest/FrameJulK5ZielEvt.h"
#include "ui/dest/FrameKZV.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QTreeWidget>

#include <tuple>

namespace xreal {

namespace {
// Null unless the modal form is the format editor, so it serves both as the condition to wait for
// and as the way to the form afterwards.
TForm_FormatTxt* Editor() {
    return dynamic_cast<TForm_FormatTxt*>(Screen->ModalForm());
}
// Null while no form, or one of another type, is modal. It does not tell which page the host
// carries.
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
        // The device type, the visibility and the option are set before BuildTreeView, so that the
        // rebuilt tree offers the node chosen next.
        u.Ask([this] {
            form->Doc().CfgData.Geraet.DevTyp = 7;
            form->Ctx().KZVVisible = 1;
            form->Doc().CfgKunde.OptFlags |= kCfgOptDNSName;
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        // The caption comes from the program's own table, so the test finds the node by whatever
        // text the tree was given.
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[40]; }));
        auto* page = u.Ask([this] { return dynamic_cast<TFrame_KZV*>(form->OpenPage()); });
        ASSERT_NE(page, nullptr);
        // CheckLayout returns one text for each finding; an empty list means the layout passed,
        // otherwise the lines go into the failure message.
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        TFrameKZV_Ziel* row = u.Ask([page] { return page->Rows[0]; });
        ASSERT_TRUE(TypeInto(u, *row->EditName1, "north"));
        ASSERT_TRUE(TypeInto(u, *row->EditKZVAdr1, "kzv.example.net"));
        // Tab goes from the address to its port.
        u.Key("Tab");
        // Without this wait the digits could still land in the address field, since the keys reach
        // the program with a delay.
        ASSERT_TRUE(u.WaitFor([row] { return row->EditKZVPort1->Focused(); }, "Tab to the port"));
        u.Type("4000");
        ASSERT_TRUE(TypeInto(u, *row->EditKZVId, "4711"));
        Shot(u, "kzv-page");
        // The page stays open, so its fields are brought into the document by calling StorePage
        // directly.
        u.Ask([page] {
            page->StorePage();
            return 0;
        });
        // Address and port were typed into two fields and are stored as one text, joined by a
        // colon.
        EXPECT_EQ(u.Ask([this] { return std::string(form->Doc().CfgData.CentralServerZiel[0].AdrPort); }),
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
        // The counts below are relative to this one: one more after adding, back to it after
        // deleting. The test does not depend on how long the list is at the start.
        const int shown = u.Ask([f] { return f->ListBox->Items().Count(); });

        // A field added with the mouse: the tree's first node, then the add button.
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonAdd); }));
        ASSERT_TRUE(
            u.WaitFor([f, shown] { return f->ListBox->Items().Count() == shown + 1; }, "a field added"));
        // One removed with the keys: the first entry chosen with a click, then Delete.
        const int firstRow = u.Ask([f] { return f->ListBox->ItemHeight() / 2 + 2; });
        // The height aims into the first row: with rows 16 px high it is 16 / 2 + 2 = 10.
        u.ClickOn([f] { return vclqt::WidgetOf(*f->ListBox); }, 20, firstRow);
        // Delete acts on the chosen entry of the focused list, so both focus and index 0 have to
        // be there before the key is sent.
        ASSERT_TRUE(u.WaitFor([f] { return f->ListBox->Focused() && f->ListBox->ItemIndex() == 0; },
                              "the first entry chosen"));
        u.Key("Delete");
        ASSERT_TRUE(
            u.WaitFor([f, shown] { return f->ListBox->Items().Count() == shown; }, "an entry removed"));
        Shot(u, "format-editor-edited");
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonStore); }));
        // The store button turning disabled is the sign that storing is done; only then is the
        // editor closed with OK.
        ASSERT_TRUE(u.WaitFor([f] { return !f->ButtonStore->Enabled(); }, "the list stored"));
        u.Click(*u.Ask([f] { return static_cast<TControl*>(f->ButtonOk); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        // Read from the document after the editor has gone, so it shows what was stored and not
        // what the list box held. The comparison covers the order of the entries as well.
        const std::vector<int> stored =
            u.Ask([this] { return msgformat::ListOf(form->Doc().CfgData.MsgFormat, msgformat::kSms, 0); });
        EXPECT_EQ(stored, (std::vector<int>{3, 23, 3, 30, 1}));
    });
}

TEST_F(ServerDest, IpReceiverFromTheHiddenEditItem) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgKunde.OptFlags |= kCfgOptDNSName;
            form->Doc().ClearCfgModified();
            return 0;
        });
        // The item is for the maker's staff and hidden: its click comes from the program.
        TMenuItem* item = u.Ask([this] { return form->MenuItem(TMenuId::MenuBearbeitenJulK5); });
        EXPECT_FALSE(u.Ask([item] { return item->Visible(); }));
        u.Ask([item] {
            // Click opens a modal dialog. Called straight inside u.Ask it would hold up the answer
            // until the dialog closed, and the script could never operate it; posted, it runs
            // after u.Ask has returned.
            rtl::EventLoop::Get().Post([item] { item->Click(); });
            return 0;
        });
        ASSERT_TRUE(WaitForModal(
            u, [] { return JulK5Host(); }, "the page host dialog"));
        // The host keeps the page under a more general type; the cast gives access to its row and
        // also proves that the right page was put in.
        auto* page = u.Ask([] { return dynamic_cast<TFrame_JulK5*>(JulK5Host()->FrameJulK5); });
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> findings = u.Ask([] { return CheckLayout(*JulK5Host()); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        ASSERT_TRUE(TypeInto(u, *page->Row->EditName1, "receiver"));
        ASSERT_TRUE(TypeInto(u, *page->Row->EditAdr, "rx.example.org"));
        Shot(u, "julk5-page");
        // One click both stores and closes: the main window is expected back with no further
        // button pressed.
        u.Click(*u.Ask([] { return static_cast<TControl*>(JulK5Host()->ButtonStore); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        // Only the host name was typed; the port 11113 is added by the program.
        EXPECT_EQ(u.Ask([this] { return std::string(form->Doc().CfgData.IpReceiver.Adr); }),
                  "rx.example.org:11113");
    });
}

TEST_F(ServerDest, EventGroupsFromTheTree) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgData.Geraet.GrpTyp = 1; // the IP receiver's group
            form->Doc().CfgKunde.UseSms = 1;
            // SMS is switched on and its first destination named before the page is opened, as a
            // destination is picked on it later.
            rtl::ToRecordText(form->Doc().CfgData.ZielSms[0].Name, "desk");
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[48]; }));
        auto* page = u.Ask([this] { return dynamic_cast<TFrame_JulK5Evt*>(form->OpenPage()); });
        ASSERT_NE(page, nullptr);
        const std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        // The second group: its name typed, a state ticked and a destination picked.
        Pick(u, *page->CBoxGrp, 1);
        // Groups counts from 0, like the entries of CBoxGrp, so entry 1 and Groups[1] are the same
        // group.
        TFrameJulK5_ZielEvt* group = u.Ask([page] { return page->Groups[1]; });
        ASSERT_TRUE(u.WaitFor([group] { return group->Visible(); }, "the second group"));
        ASSERT_TRUE(TypeInto(u, *group->EditName1, "night"));
        // The list shows the new name while the page is still open, so the typed text has reached
        // the page's handler before the test goes on.
        ASSERT_TRUE(u.WaitFor([page] { return page->CBoxGrp->Items()[1] == "night"; }, "the group list"));
        // A click on the box itself: the row is wider than its caption.
        ClickIndicator(u, *group->StateBox[0]);
        ASSERT_TRUE(u.WaitFor([group] { return group->StateBox[0]->Checked(); }, "the state ticked"));
        // Entry 1 of the first destination box; it is expected in the document as Ziel[0] = 1.
        Pick(u, *group->Ziele->CBoxNSLL1Z[0], 1);
        Shot(u, "event-groups");
        // StorePage is not called here: leaving the page for another node has to bring its entries
        // into the document.
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[17]; }));
        // Both parts are needed: without the null check, a moment with no page open would already
        // pass for the new page.
        ASSERT_TRUE(u.WaitFor(
            [this] {
                return form->OpenPage() != nullptr && !dynamic_cast<TFrame_JulK5Evt*>(form->OpenPage());
            },
            "the page left"));
        // The values are copied out within one u.Ask, so the checks below need no further access
        // to the document.
        const auto [name, state, ziel] = u.Ask([this] {
            const TCfgIpReceiverEvt& g = form->Doc().CfgData.IpReceiverEvt[1];
            const std::uint32_t s5 = g.State[5], z = g.Ziel[0];
            return std::tuple<std::string, std::uint32_t, std::uint32_t>(g.Name, s5, z);
        });
        EXPECT_EQ(name, "night");
        // The box index and the state index differ: StateBox[0] belongs to State[5].
        EXPECT_EQ(state, 1u) << "the first box reports state 5";
        EXPECT_EQ(ziel, 1u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

namespace {
// The same host form also carries the IP receiver page, so its type alone is not enough; the
// result is null unless its FrameIpGMA is set.
TFormNeutral* PanelHost() {
    auto* host = dynamic_cast<TFormNeutral*>(Screen->ModalForm());
    return host != nullptr && host->FrameIpGMA != nullptr ? host : nullptr;
}
} // namespace

TEST_F(ServerDest, PanelIpDestinationsFromTheInterfacePage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            // A panel group read from a file, on the device type with the IP group.
            form->Doc().CfgData.Geraet.DevTyp = 3;
            form->Doc().CfgData.Geraet.GrpTyp = 4;
            form->Doc().CfgKunde.OptFlags |= kCfgOptDNSName;
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        ChooseNode(u, "System interfaces");
        auto* iface = u.Ask([this] { return dynamic_cast<TFrame_System_Schnittst*>(form->OpenPage()); });
        ASSERT_NE(iface, nullptr);
        // A click on a disabled button would do nothing, and the wait for the dialog would then
        // fail for a reason hard to see.
        ASSERT_TRUE(u.WaitFor([iface] { return iface->ButtonCfg->Enabled(); }, "the destinations button"));
        u.Click(*iface->ButtonCfg);
        ASSERT_TRUE(WaitForModal(
            u, [] { return PanelHost(); }, "the panel IP destinations"));
        const std::vector<std::string> findings = u.Ask([] { return CheckLayout(*PanelHost()); });
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        // FrameIpGMA is not null here, as PanelHost returns the host only when it is set. Rows[0]
        // is the row stored as GmaIpZiel[0].
        TFrameIpGma_Ziel* row =
            u.Ask([] { return static_cast<TFrame_IpGMA*>(PanelHost()->FrameIpGMA)->Rows[0]; });
        ASSERT_TRUE(TypeInto(u, *row->EditName1, "panel"));
        // The test does not type into this field; the row shows 8 by itself.
        EXPECT_EQ(u.Ask([row] { return row->EditPoll->Text(); }), "8");
        ASSERT_TRUE(TypeInto(u, *row->EditAdr, "gma.example.org"));
        // The new port has to replace the field's text: the address stored below must end in
        // exactly ":5000".
        Retype(u, *row->EditPort, "5000");
        u.Click(*row->Status->ChBoxSum);
        ASSERT_TRUE(u.WaitFor([row] { return row->Status->ChBoxSum->Checked(); }, "the status ticked"));
        Shot(u, "panel-ip-destinations");
        u.Click(*u.Ask([] { return static_cast<TControl*>(PanelHost()->ButtonStore); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        // One click on the store button is expected to reach three places in the document: the
        // destination, the group's status and the module entry.
        const auto [name, adr, sum, typ] = u.Ask([this] {
            const TCfgGmaIpZiel& z = form->Doc().CfgData.GmaIpZiel[0];
            const std::uint32_t s = form->Doc().CfgData.GmaStatus.Sum, t = form->Doc().CfgData.Modul[1].Typ;
            return std::tuple<std::string, std::string, std::uint32_t, std::uint32_t>(z.Name, z.Adr, s, t);
        });
        EXPECT_EQ(name, "panel");
        EXPECT_EQ(adr, "gma.example.org:5000");
        EXPECT_EQ(sum, 1u);
        // The test does not write this type itself; it has to be 10 once the dialog has stored and
        // closed.
        EXPECT_EQ(typ, 10u);
        // The interface page is still the one opened before the dialog, and by now it has to hold
        // its status frame.
        EXPECT_TRUE(u.Ask([iface] { return iface->FrameGMASts != nullptr; }));
    });
}

} // namespace xreal
