// The IP path page on the real X server: chosen in the tree with the mouse, its LAN address
// typed, the static routes opened with their button, a route typed with the keys and stored.
#include "Steps.h"

#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "ui/ipnet/FrameStaticR.h"
#include "ui/ipnet/FrameWegIP.h"
#include "ui/ipnet/FrameWegIPExtern.h"
#include "ui/ipnet/FrameWegIPIntern.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace xreal {

// Plays a user at the IP page: clicks and typing go through the User, while the program's data and
// controls are read or set through Ask. NewIpDeviceOnItsIpPage must run first, as it prepares the
// configuration and opens the page the other steps work on. TypeOctets does not scroll, so a field
// that may lie out of view needs ScrollTo before it. Both gateway tests share
// SaveAGatewayOutsideTheNetwork and hand the text it caught to ExpectTheGatewayRefusal, differing
// only in language.
class IpPathPage : public Steps {
protected:
    /// Scrolls the window's area to the control, as a user on a small screen does first.
    static void ScrollTo(User& u, const TControl& control) {
        u.Ask([&control] {
            QWidget* w = vclqt::WidgetOf(control);
            // The walk goes on to the top instead of ending at the first scroll area, so a control
            // inside nested areas is brought into view in each of them, the innermost first.
            for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w);
            return 0;
        });
        u.SettleWindowManager();
    }
    /// Clicks into the octet and types its number.
    static void TypeOctets(User& u, TFrameIP_Adr& entry, const std::array<const char*, 4>& octets) {
        // Keys go to whichever control has the focus, so each octet waits for it before the first
        // key.
        for (int i = 0; i < 4; ++i) {
            TEdit& edit = *entry.EditAdr[i];
            u.Click(edit);
            ASSERT_TRUE(u.WaitFor([&edit] { return HasFocus(edit); }, "the focus on " + edit.Name()));
            // Four presses are one more than the three digits of an octet. BackSpace takes only
            // what stands before the caret, so a digit left behind it would fail the exact
            // comparison below.
            for (int k = 0; k < 4; ++k)
                u.Key("BackSpace");
            u.Type(octets[static_cast<std::size_t>(i)]);
            // Waiting for the whole text keeps the next click from moving the focus while digits
            // are still on their way.
            const std::string want = octets[static_cast<std::size_t>(i)];
            ASSERT_TRUE(u.WaitFor([&edit, want] { return edit.Text() == want; }, want + " typed"));
        }
    }
    /// A new configuration made an IP device (type 3) with WAN 1 on and without DHCP, with
    /// what the test sets besides, and its IP page chosen in the tree.
    TFrame_WegIP* NewIpDeviceOnItsIpPage(User& u, const std::function<void(TCfgData&)>& more) {
        NewConfiguration(u);
        // The caller's settings run after the defaults, so they can override them, and before
        // BuildTreeView, so the tree is built with the final values in place.
        u.Ask([this, &more] {
            TCfgData& d = form->Doc().CfgData;
            d.Geraet.DevTyp = 3;
            d.Geraet.DevSubTyp = 0;
            form->Doc().CfgKunde.DevKind = 2;
            d.WegIP.WanAktiv = 1;
            d.WegIP.DhcpIP = 0;
            more(d);
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        // The node's caption is read from the program instead of being written here, so the same
        // step works after the switch to German.
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[5]; }));
        // The cast gives null when another page, or none, is open; callers assert on it before
        // using the page.
        return u.Ask([this] { return dynamic_cast<TFrame_WegIP*>(form->OpenPage()); });
    }
    /// The refusal names the gateway, the network it must lie in, the address and its mask.
    static void ExpectTheGatewayRefusal(const std::string& text, const std::string& lead, const std::string& todo) {
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the text begins with the lead.
        EXPECT_EQ(text.rfind(lead, 0), 0u) << text;
        for (const char* part : {"192.168.1.1", "10.20.30.0", "10.20.30.40", "255.255.255.0"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        EXPECT_NE(text.find(todo), std::string::npos) << text;
    }
    /// WAN 1 as Ethernet without DHCP, an address of one network and a gateway of another
    /// typed, then Save: the refusal's box text, with the box answered.
    void SaveAGatewayOutsideTheNetwork(User& u, bool german, std::string& boxText) {
        // The box text comes back through a parameter because the ASSERT macros need a function
        // that returns void. It stays as the caller passed it if a step before the box fails.
        WaitForMainWindow(u);
        // The switch comes before the page is opened, and it relies on German having been offered
        // before the program started.
        if (german) {
            ASSERT_TRUE(SwitchToGerman(u));
        }
        TFrame_WegIP* page = NewIpDeviceOnItsIpPage(u, [](TCfgData& d) { d.WegIP.TcpFct = 0; });
        ASSERT_NE(page, nullptr);
        TFrameIpExtern* wan = page->Frame1IpExtern;
        ASSERT_NE(wan, nullptr);
        ASSERT_TRUE(u.Ask([wan] { return wan->FrameGate1Adr->Visible() && wan->FrameSubAdr->Visible(); }))
            << "the mask and gateway of WAN 1 without DHCP";
        ScrollTo(u, *wan->FrameOwnAdr->EditAdr[0]);
        TypeOctets(u, *wan->FrameOwnAdr, {"10", "20", "30", "40"});
        ScrollTo(u, *wan->FrameSubAdr->EditAdr[0]);
        TypeOctets(u, *wan->FrameSubAdr, {"255", "255", "255", "0"});
        ScrollTo(u, *wan->FrameGate1Adr->EditAdr[0]);
        TypeOctets(u, *wan->FrameGate1Adr, {"192", "168", "1", "1"});
        u.Click(*form->AdvSmoothButtonSave);
        ASSERT_NE(WaitForQtDialog(u, "the refusal", "QMessageBox"), 0u);
        // The text must be read while the box is still up. If the active modal widget is no
        // message box the result is empty, and the caller's check of the lead then fails.
        boxText = u.Ask([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box ? box->text().toStdString() : std::string();
        });
        // Each language has its own picture name, so the two tests do not write over each other's.
        Shot(u, german ? "ip-gateway-outside-german" : "ip-gateway-outside");
        AnswerBox(u, QMessageBox::Ok);
        ExpectBackAtTheMainWindow(u, nullptr);
        // A stored gateway would show 192 here, the first octet typed.
        EXPECT_EQ(u.Ask([this] { return form->Doc().CfgData.WegIP.Gate1Adr[0]; }), 0)
            << "nothing of the refused page is stored";
    }
};

// Follows one route from the keys to the stored configuration, and checks on the way that the LAN
// address typed on the page is stored by the time the routes dialog is up.
TEST_F(IpPathPage, TheTreeOpensThePageAndItsButtonTheStaticRoutes) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        TFrame_WegIP* page = NewIpDeviceOnItsIpPage(u, [](TCfgData& d) {
            d.WegIP.LanFunction = 2;
            // The starting address differs from the one typed later in every octet, so a value
            // seen afterwards cannot be this one left over.
            const std::uint8_t own[4] = {10, 0, 0, 5};
            std::memcpy(d.WegIP.OwnAdr, own, 4);
            const std::uint8_t mask[4] = {255, 255, 255, 0};
            std::memcpy(d.WegIP.LanMask, mask, 4);
            // Every byte of the route table starts as 0xFF, so the 20, 192 and 1 found at the end
            // can only come from the dialog.
            std::memset(&d.StaticRoute, 0xFF, sizeof d.StaticRoute);
        });
        ASSERT_NE(page, nullptr);
        TFrameIpIntern* lan = page->FrameIpIntern;
        ASSERT_NE(lan, nullptr);
        ASSERT_TRUE(u.Ask([lan] { return lan->ButtonStaticR->Visible(); }))
            << "the routes button of the IP router";
        ScrollTo(u, *lan->ButtonStaticR);
        TypeOctets(u, *lan->FrameOwnAdr, {"192", "168", "100", "254"});
        // Three digits fit their octet whole: none scrolls out of sight.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(u.Ask([lan, i] {
                auto* w = qobject_cast<QLineEdit*>(vclqt::WidgetOf(*lan->FrameOwnAdr->EditAdr[i]));
                // The text's advance plus 4 px has to fit the room inside the field: digits 21 px
                // wide need at least 25 px.
                return w != nullptr &&
                       w->fontMetrics().horizontalAdvance(w->text()) + 4 <= w->contentsRect().width();
            })) << "octet "
                << i << ": " << u.Ask([lan, i] {
                       auto* w = qobject_cast<QLineEdit*>(vclqt::WidgetOf(*lan->FrameOwnAdr->EditAdr[i]));
                       return std::to_string(w->fontMetrics().horizontalAdvance(w->text())) + " in " +
                              std::to_string(w->contentsRect().width()) + " " + std::to_string(w->width());
                   });
        Shot(u, "ip-path-page");

        u.Click(*lan->ButtonStaticR);
        // The lambda yields null until the modal form is a TFormNeutral, so another modal form
        // does not end the wait.
        ASSERT_TRUE(WaitForModal(
            u, [] { return dynamic_cast<TFormNeutral*>(Screen->ModalForm()); }, "the static routes"));
        // Index 2 is the third octet of the typed 192.168.100.254.
        EXPECT_EQ(u.Ask([this] { return form->Doc().CfgData.WegIP.LanAdr[2]; }), 100)
            << "the LAN address is stored before the routes see it";
        auto* dlg = u.Ask([] { return dynamic_cast<TFormNeutral*>(Screen->ModalForm()); });
        auto* routes = u.Ask([dlg] { return static_cast<TFrameStaticR*>(dlg->FrameStaticR); });
        ASSERT_NE(routes, nullptr);
        TypeOctets(u, *routes->Rows[0]->NetAdr, {"10", "20", "0", "0"});
        TypeOctets(u, *routes->Rows[0]->NetMask, {"255", "255", "0", "0"});
        TypeOctets(u, *routes->Rows[0]->RouterAdr, {"192", "168", "100", "1"});
        Shot(u, "ip-path-static-routes");
        u.Click(*u.Ask([dlg] { return dlg->ButtonStore; }));
        ExpectBackAtTheMainWindow(u, nullptr);
        // The lambda returns a copy of the route, so the checks below do not touch the live
        // document.
        const auto route = u.Ask([this] { return form->Doc().CfgData.StaticRoute.Route[0]; });
        EXPECT_EQ(route.NetAdr[1], 20);
        EXPECT_EQ(route.NetMask[1], 255);
        EXPECT_EQ(route.RouterAdr[0], 192);
        EXPECT_EQ(route.RouterAdr[3], 1);
    });
}

TEST_F(IpPathPage, AGatewayOutsideTheAddresssNetworkIsRefusedWithTheNetworkAndWhatToChange) {
    StartProgram();
    RunUser([&](User& u) {
        std::string text;
        SaveAGatewayOutsideTheNetwork(u, false, text);
        ExpectTheGatewayRefusal(text, "Invalid IP configuration: ", "Enter a gateway");
    });
}

TEST_F(IpPathPage, InGermanAGatewayOutsideTheAddresssNetworkIsRefusedWithTheNetworkAndWhatToChange) {
    // This has to precede StartProgram, since the helper later picks German in the running
    // program.
    OfferTheGermanLanguage();
    StartProgram();
    RunUser([&](User& u) {
        std::string text;
        SaveAGatewayOutsideTheNetwork(u, true, text);
        // The box text arrives as UTF-8, so the u umlaut is spelled as its two bytes. The second
        // escape ends by itself, as the l after it is no hex digit.
        ExpectTheGatewayRefusal(text, "Ung\xC3\xBCltige IP-Konfiguration: ", "Geben Sie ein Gateway");
    });
}

} // namespace xreal
