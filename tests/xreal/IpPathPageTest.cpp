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
#include "vcl/qt/QtPlatform.h"

#include <QLineEdit>
#include <QScrollArea>

#include <array>
#include <cstring>

namespace xreal {

class IpPathPage : public Steps {
protected:
    /// Scrolls the window's area to the control, as a user on a small screen does first.
    static void ScrollTo(User& u, const TControl& control) {
        u.Ask([&control] {
            QWidget* w = vclqt::WidgetOf(control);
            for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w);
            return 0;
        });
        u.SettleWindowManager();
    }
    /// Clicks into the octet and types its number.
    static void TypeOctets(User& u, TFrameIP_Adr& entry, const std::array<const char*, 4>& octets) {
        for (int i = 0; i < 4; ++i) {
            TEdit& edit = *entry.EditAdr[i];
            u.Click(edit);
            ASSERT_TRUE(u.WaitFor([&edit] { return HasFocus(edit); }, "the focus on " + edit.Name()));
            for (int k = 0; k < 4; ++k)
                u.Key("BackSpace");
            u.Type(octets[static_cast<std::size_t>(i)]);
            const std::string want = octets[static_cast<std::size_t>(i)];
            ASSERT_TRUE(u.WaitFor([&edit, want] { return edit.Text() == want; }, want + " typed"));
        }
    }
};

TEST_F(IpPathPage, TheTreeOpensThePageAndItsButtonTheStaticRoutes) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            TCfgData& d = form->Doc().CfgData;
            d.Geraet.DevTyp = 3;
            d.Geraet.DevSubTyp = 0;
            form->Doc().CfgKunde.DevKind = 2;
            d.WegIP.WanAktiv = 1;
            d.WegIP.DhcpIP = 0;
            d.WegIP.LanFunction = 2;
            const std::uint8_t own[4] = {10, 0, 0, 5};
            std::memcpy(d.WegIP.OwnAdr, own, 4);
            const std::uint8_t mask[4] = {255, 255, 255, 0};
            std::memcpy(d.WegIP.LanMask, mask, 4);
            std::memset(&d.StaticRoute, 0xFF, sizeof d.StaticRoute);
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[5]; }));
        auto* page = u.Ask([this] { return dynamic_cast<TFrame_WegIP*>(form->OpenPage()); });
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
        ASSERT_TRUE(WaitForModal(
            u, [] { return dynamic_cast<TFormNeutral*>(Screen->ModalForm()); }, "the static routes"));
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
        const auto route = u.Ask([this] { return form->Doc().CfgData.StaticRoute.Route[0]; });
        EXPECT_EQ(route.NetAdr[1], 20);
        EXPECT_EQ(route.NetMask[1], 255);
        EXPECT_EQ(route.RouterAdr[0], 192);
        EXPECT_EQ(route.RouterAdr[3], 1);
    });
}

} // namespace xreal
