// The static routing page: what it shows of the record, the routes it writes, and every refusal
// with its message and the record left as it was.
#include "IpNetPageFixture.h"

#include "support/Golden.h"
#include "ui/ipnet/FrameStaticR.h"
#include "ui/kit/ControlTree.h"
#include "vcl/Label.h"

#include <cstring>
#include <memory>

namespace ipnettest {
namespace {

// Fixture for the static routing tests. It starts from a record without routes and a known LAN,
// types routes into the page's rows, and compares the record's bytes before and after a store.
class StaticRoutes : public IpNetPageTest {
protected:
    StaticRoutes() {
        std::memset(&Cfg().StaticRoute, 0xFF, sizeof Cfg().StaticRoute);
        SetAddress(Cfg().WegIP.LanAdr, {192, 168, 1, 1});
        SetAddress(Cfg().WegIP.LanMask, {255, 255, 255, 0});
    }
    TFrameStaticR& Open() { return static_cast<TFrameStaticR&>(harness.OpenHosted("6")); }
    // An empty string clears the address boxes, which store as 255.255.255.255.
    void Type(TFrameStaticR& page, int row, const char* net, const char* mask, const char* router) {
        TypeAddress(*page.Rows[row]->NetAdr, net);
        TypeAddress(*page.Rows[row]->NetMask, mask);
        TypeAddress(*page.Rows[row]->RouterAdr, router);
    }
    bool Unchanged(const TCfgStaticRoute& before) const {
        return std::memcmp(&before, &Cfg().StaticRoute, sizeof before) == 0;
    }
};

TEST_F(StaticRoutes, ShowsUnsetRoutesEmptyAndWritesWhatWasTyped) {
    Cfg().StaticRoute.Route[2] = {{10, 0, 0, 0}, {255, 0, 0, 0}, {192, 168, 1, 254}};
    TFrameStaticR& page = Open();
    // Four empty boxes joined by their three dots.
    EXPECT_EQ(Shown(*page.Rows[0]->NetAdr), "...");
    EXPECT_EQ(Shown(*page.Rows[2]->RouterAdr), "192.168.1.254");
    EXPECT_EQ(page.Rows[3]->LabelNr->Caption(), "4.");
    // The three headings stand 133 apart: 38, 171, 304.
    EXPECT_EQ(page.LabelNetIpAdr->Left(), 38);
    EXPECT_EQ(page.LabelNetMask->Left(), 171);
    EXPECT_EQ(page.LabelRouter->Left(), 304);
    EXPECT_EQ(harness.Doc().CfgModified, 0) << "filling marks nothing modified";

    Type(page, 0, "172.16.0.0", "255.240.0.0", "192.168.1.2");
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    Type(page, 1, "0.0.0.0", "0.0.0.0", "0.0.0.0"); // counts as empty, written as typed
    // Row 2 held a route when the page opened, so emptying it shows that a stored route can be
    // removed again.
    Type(page, 2, "", "", "");
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    const TCfgStaticRoute& r = Cfg().StaticRoute;
    EXPECT_EQ(Dotted(r.Route[0].NetAdr), "172.16.0.0");
    EXPECT_EQ(Dotted(r.Route[0].NetMask), "255.240.0.0");
    EXPECT_EQ(Dotted(r.Route[0].RouterAdr), "192.168.1.2");
    // A row of zeros keeps its zeros and is not turned into the unset value.
    EXPECT_EQ(Dotted(r.Route[1].RouterAdr), "0.0.0.0");
    EXPECT_EQ(Dotted(r.Route[2].NetAdr), "255.255.255.255");
    EXPECT_EQ(Dotted(r.Route[3].RouterAdr), "255.255.255.255");
}

TEST_F(StaticRoutes, ARefusalShowsItsMessageAndWritesNothing) {
    struct Case {
        const char* Name;
        int Row;
        const char* Net;
        const char* Mask;
        const char* Router;
        std::string Message;
    };
    const std::string router = Text("StaticRouting", "MsgNetzRouterError");
    const Case cases[] = {
        {"no router", 0, "10.0.0.0", "255.0.0.0", "", "1 --> " + Msg("MsgKonfigError")},
        {"a bad mask", 1, "10.0.0.0", "255.255.255.254", "192.168.1.2", "2 --> " + Msg("MsgIpSubError")},
        {"router outside", 0, "10.0.0.0", "255.0.0.0", "192.168.2.1", "1 --> " + router},
        {"router .255", 3, "10.0.0.0", "255.0.0.0", "192.168.1.255",
         "4 --> " + Text("StaticRouting", "MsgRouterError")},
        // The checks pass; the network entry itself refuses its empty boxes, and the route before
        // it that was written goes back too.
        {"a partly typed network", 1, "10...", "255.0.0.0", "192.168.1.2", Msg("MsgIPAdrError")},
    };
    for (const Case& c : cases) {
        TFrameStaticR& page = Open();
        // Row 0 first gets a valid route. Cases for a later row thus have a good route ahead of
        // the bad one, while cases for row 0 type over it.
        Type(page, 0, "172.16.0.0", "255.240.0.0", "192.168.1.2");
        Type(page, c.Row, c.Net, c.Mask, c.Router);
        // Taken after typing and just before the store, so the comparison covers only what
        // LoadStore(1) does to the record.
        const auto before = std::make_unique<TCfgStaticRoute>(Cfg().StaticRoute);
        dialogs.ExpectBox(c.Message);
        page.LoadStore(1);
        EXPECT_EQ(harness.Doc().StoreError, 1) << c.Name;
        EXPECT_TRUE(Unchanged(*before)) << c.Name;
        // Calling back() on an empty list is undefined, so the test stops here if no box appeared.
        // The last entry is the one compared because earlier cases may have left theirs.
        ASSERT_FALSE(dialogs.Shown().empty()) << c.Name;
        EXPECT_EQ(dialogs.Shown().back().text, c.Message) << c.Name;
    }
}

TEST_F(StaticRoutes, AReadOnlyConfigurationShowsTheRoutesAndStoresNothing) {
    harness.Doc().CfgKunde.ViewOnly = 1;
    TFrameStaticR& page = Open();
    EXPECT_FALSE(page.Enabled());
    // The missing router would be refused on an editable page, as the "no router" case shows. A
    // StoreError of 0 here means that the input was not even checked.
    Type(page, 0, "10.0.0.0", "255.0.0.0", "");
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(Dotted(Cfg().StaticRoute.Route[0].NetAdr), "255.255.255.255");
}

TEST_F(StaticRoutes, GoldenControlTree) {
    // One set route beside the unset ones puts both filled and empty address boxes into the dump.
    Cfg().StaticRoute.Route[0] = {{10, 0, 0, 0}, {255, 0, 0, 0}, {192, 168, 1, 254}};
    Open();
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "StaticRoutes", harness.Dump());
}

} // namespace
} // namespace ipnettest
