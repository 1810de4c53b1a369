// The line page's sub-pages on the real X server, worked with the mouse and the keys: a
// virtual line chosen in a row's number list, its dialog opened with the row's "+", named and
// saved; and a row given the VPN-status function, whose security sub-page offers the tunnels
// a line activates.
#include "LineSteps.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FormVirtLi.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/FrameLinie.h"
#include "ui/lines/LinieSecFktRows.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

#include <cstdint>
#include <string>

namespace xreal {

namespace {
TCustomForm* VirtualLineDialog() {
    return dynamic_cast<TFormVirtuelleLi*>(Screen->ModalForm());
}
} // namespace

using LineSubPages = LineSteps;

TEST_F(LineSubPages, ThePlusOfARowOpensTheVirtualLineAndSaveStoresIt) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgData.SchnittstAllg.LiBuendel = 1; // the lines report through virtual lines
            return true;
        });
        TFrame_Linie* page = OpenLines(u);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(u.Ask([page] { return page->ButtonVirtCfg[0]->Visible(); }));
        Pick(u, *page->CBoxVritLi[0], 2); // virtual line 2
        u.Click(*page->ButtonVirtCfg[0]);
        ASSERT_TRUE(WaitForModal(u, VirtualLineDialog, "the virtual-line dialog"));
        auto* dlg = u.Ask([] { return static_cast<TFormVirtuelleLi*>(VirtualLineDialog()); });
        TFrame_Linie* one = u.Ask([dlg] { return dlg->Page(); });
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(u.Ask([one] { return one->EditLiTxt[0]->Text(); }), "Virt. line2");
        Retype(u, *one->EditLiTxt[0], "Side gate");
        Shot(u, "virtual-line");
        u.Click(*dlg->ButtonSpeichern);
        ASSERT_TRUE(u.WaitFor([] { return VirtualLineDialog() == nullptr; }, "the dialog closed"));
        EXPECT_EQ(u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgData.VirtLinie[1].Txt); }),
                  "Side gate");
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([page] { return page->CBoxVritLi[0]->ItemIndex(); }), 2)
            << "the row keeps its choice";
    });
}

TEST_F(LineSubPages, TheVpnStatusFunctionOffersTheTunnelsALineActivates) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgData.Geraet.DevTyp = 3; // a device type with VPN tunnels
            for (int k : {1, 3}) {
                TCfgVpn& v = form->Doc().CfgData.Vpn[k];
                rtl::ToRecordText(v.VPNBez, k == 1 ? "Office" : "Depot");
                v.Typ = 2;
                v.Line = 1;
            }
            return true;
        });
        TFrame_Linie* page = OpenLines(u);
        ASSERT_NE(page, nullptr);
        const int vpnItem = u.Ask([page] { return page->FunctionCodeToItem(11); });
        ASSERT_GT(vpnItem, 0);
        Pick(u, *page->CBoxLiFkt[1], vpnItem);
        u.Click(*page->EditLiTxt[1]); // leaving the function's list
        ClickTab(u, *page->PageControlLinie, *page->TabSheetSecFct);
        TFrame_SecFkt* sub =
            u.Ask([page] { return static_cast<TLinieSecFktRows*>(page->SubPages())->Frame(1); });
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(u.WaitFor([sub] { return sub->CoBoxVPN->Visible(); }, "the tunnel choice"));
        // Leaving the tab stored the new line with no tunnel matched, which shows as the last.
        EXPECT_EQ(u.Ask([sub] { return sub->CoBoxVPN->Text(); }), "Depot");
        EXPECT_EQ(u.Ask([sub] { return sub->CoBoxVPN->Items().ToVector(); }),
                  (std::vector<std::string>{"Office", "Depot"}));
        // The list is editable: a click puts the keys into its text, the arrow key moves on.
        u.Click(*sub->CoBoxVPN);
        ASSERT_TRUE(u.WaitFor([sub] { return sub->CoBoxVPN->Focused(); }, "the keys in the tunnel choice"));
        u.Key("Up");
        ASSERT_TRUE(
            u.WaitFor([sub] { return sub->CoBoxVPN->Text() == "Office"; }, "the first tunnel chosen"));
        Shot(u, "line-vpn-status");
        // Storing the page (a click on another node) writes the tunnel's number.
        ChooseNode(u, "Customer");
        const int line = u.Ask([page] { return page->FirstLine() + 1; });
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].LiFkt}; }), 11u);
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].Vpn}; }), 1u);
    });
}

// With virtual lines the module page has no routing tabs; a row given a function with settings
// brings the security tab up alone, whose sub-page takes what is typed.
TEST_F(LineSubPages, WithVirtualLinesARowsSecurityFunctionShowsItsTabAlone) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgData.SchnittstAllg.LiBuendel = 1;
            return true;
        });
        TFrame_Linie* page = OpenLines(u);
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(u.Ask([page] { return page->PageControlLinie->Visible(); }));
        Pick(u, *page->CBoxLiFkt[0], u.Ask([page] { return page->FunctionCodeToItem(1); }));
        u.Click(*page->EditLiTxt[0]);
        ASSERT_TRUE(u.WaitFor(
            [page] {
                return page->PageControlLinie->Visible() &&
                       page->PageControlLinie->ActivePage() == page->TabSheetSecFct;
            },
            "the security tab"));
        TFrame_SecFkt* sub =
            u.Ask([page] { return static_cast<TLinieSecFktRows*>(page->SubPages())->Frame(0); });
        ASSERT_NE(sub, nullptr);
        Retype(u, *sub->EditFreigabe, "33");
        Shot(u, "line-virtual-security");
        ChooseNode(u, "Customer");
        const int line = u.Ask([page] { return page->FirstLine(); });
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].LiFkt}; }), 1u);
        EXPECT_EQ(u.Ask([this, line] { return std::uint32_t{form->Doc().CfgData.Linie[line].Freigabe}; }),
                  33u);
    });
}

} // namespace xreal
