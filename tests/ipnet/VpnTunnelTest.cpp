// One VPN tunnel's page: what it shows of the record, the tunnel it writes, a refusal that writes
// nothing of the tunnel, the activation boxes and the change between the net tabs.
#include "IpNetPageFixture.h"

#include "rtl/Cp1252.h"
#include "support/Golden.h"
#include "ui/ipnet/FrameWegIpIntVpn.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <cstring>
#include <functional>
#include <memory>

namespace ipnettest {
namespace {

// Drives one VPN tunnel's page over a record the test fills itself, then checks the texts shown,
// the fields stored and the boxes opened. The constructor prepares device and customer data, SetUp
// makes tunnel 3 valid where a test needs that, and Open builds the page from the record, so
// record values have to be in place before Open. After that the tests act on the controls as a
// user would, and LoadStore(1) carries the entries back into Cfg().Vpn.
class VpnTunnel : public IpNetPageTest {
protected:
    VpnTunnel() {
        Cfg().Geraet.DevTyp = 2;
        rtl::ToRecordText(harness.Doc().CfgKunde.KndNr, "123456");
        // Four bytes of 255 mean no address in the net fields: the page shows them as "...", while
        // an untouched server address shows 0.0.0.0.
        for (TCfgVpn& v : Cfg().Vpn) {
            std::memset(v.Net1Adr, 0xFF, 4);
            std::memset(v.Net1Mask, 0xFF, 4);
            std::memset(v.Net2Adr, 0xFF, 4);
            std::memset(v.Net2Mask, 0xFF, 4);
        }
    }
    TFrameWegIPInt_Vpn& Open(int tunnel) {
        return static_cast<TFrameWegIPInt_Vpn&>(harness.OpenHosted("2", tunnel));
    }
    /// A static tunnel 3 that passes every check.
    TCfgVpn& SetUp() const {
        // GoogleTest does not run this by itself: being const, it hides the framework's virtual
        // SetUp instead of overriding it. A test has to call it, and before Open.
        TCfgVpn& v = Cfg().Vpn[3];
        v.Typ = 1;
        SetAddress(v.ServAdr, {10, 0, 0, 1});
        v.ServerPort = 500;
        rtl::ToRecordText(v.DevID, "4711");
        rtl::ToRecordText(v.Ident, "device");
        rtl::ToRecordText(v.AuthKey, "auth");
        rtl::ToRecordText(v.VPNKey, "key");
        SetAddress(v.Net1Adr, {192, 168, 1, 0});
        SetAddress(v.Net1Mask, {255, 255, 255, 0});
        return v;
    }
};

TEST_F(VpnTunnel, ATunnelWithoutServerShowsNotSetUpAndTheCustomerNumberAsId) {
    TFrameWegIPInt_Vpn& page = Open(5);
    EXPECT_EQ(page.TunnelNr, 5);
    EXPECT_EQ(page.CBoxVPNFKT->ItemIndex(), 0);
    EXPECT_EQ(Shown(*page.ServAdr), "0.0.0.0");
    EXPECT_EQ(Shown(*page.Net1Adr), "...");
    EXPECT_EQ(page.EditVPNBez->Text(), "") << "a tunnel not set up keeps no designation";
    EXPECT_EQ(page.EditDevID->Text(), "123456");
    EXPECT_FALSE(page.PanelActivator->Visible());
    EXPECT_EQ(harness.Doc().CfgModified, 0) << "filling, the device id too, marks nothing modified";
    EXPECT_EQ(rtl::FromRecordText(Cfg().Vpn[5].DevID), "");
}

TEST_F(VpnTunnel, WritesWhatWasTyped) {
    SetUp();
    TFrameWegIPInt_Vpn& page = Open(3);
    EXPECT_EQ(Shown(*page.ServAdr), "10.0.0.1");
    EXPECT_EQ(page.EditDevID->Text(), "4711");
    EXPECT_EQ(page.EditVPNBez->Text(), "VPN:3");
    // Leaving the first tab checks its masks, so this works only because SetUp stored a valid
    // Net1Mask.
    ASSERT_TRUE(page.PageControlVPN->UserSelectTab(page.TabSheetVPN2));
    TypeAddress(*page.Net2Adr, "172.16.0.0");
    TypeAddress(*page.Net2Mask, "255.255.0.0");
    page.EditServerPort->UserSetText("4500");
    page.EditIdent->UserSetText("branch");
    page.CBoxKeyLen->UserSelect(1);
    page.CBoxVPNFKT->UserSelect(2);
    EXPECT_TRUE(page.PanelActivator->Visible()) << "a dynamic tunnel shows what activates it";
    page.ChBoxKZV->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0) << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);
    const TCfgVpn& v = Cfg().Vpn[3];
    EXPECT_EQ(std::uint32_t{v.Typ}, 2u);
    EXPECT_EQ(std::uint32_t{v.ServerPort}, 4500u);
    EXPECT_EQ(rtl::FromRecordText(v.Ident), "branch");
    EXPECT_EQ(std::uint32_t{v.KeyLen}, 1u);
    EXPECT_EQ(Dotted(v.Net2Adr), "172.16.0.0");
    EXPECT_EQ(Dotted(v.Net2Mask), "255.255.0.0");
    EXPECT_EQ(std::uint32_t{v.KZV}, 1u);
    EXPECT_EQ(std::uint32_t{v.Freig1}, 1u);
    EXPECT_EQ(std::uint32_t{v.Weg}, 1u) << "the device type's one IP path";
    // SetUp gives no designation; the page showed VPN:3 on opening, and the store writes it
    // although nothing was typed there.
    EXPECT_EQ(rtl::FromRecordText(v.VPNBez), "VPN:3");
}

TEST_F(VpnTunnel, ARefusalShowsItsMessageAndWritesNothingOfTheTunnel) {
    struct Case {
        const char* Name;
        std::function<void(TFrameWegIPInt_Vpn&)> Type;
    };
    const Case cases[] = {
        {"a server port above 65535", [](TFrameWegIPInt_Vpn& p) { p.EditServerPort->UserSetText("70000"); }},
        {"no server", [](TFrameWegIPInt_Vpn& p) { TypeAddress(*p.ServAdr, ""); }},
        {"no identity", [](TFrameWegIPInt_Vpn& p) { p.EditIdent->UserSetText(""); }},
        {"a bad mask", [](TFrameWegIPInt_Vpn& p) { TypeAddress(*p.Net1Mask, "255.0.255.0"); }},
        {"a bad octet",
         [](TFrameWegIPInt_Vpn& p) {
             // The tab is changed while the Net1 mask is still valid, since a bad one would block
             // the change.
             p.PageControlVPN->UserSelectTab(p.TabSheetVPN2);
             TypeAddress(*p.Net2Adr, "10.0.0.300");
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        TFrameWegIPInt_Vpn& page = Open(3);
        page.EditVPNKey->UserSetText("other key"); // written only with the rest
        c.Type(page);
        // Copied after the typing and right before the store, so a difference can only come from
        // the store. The changed key exposes a partial write: the record must still hold "key".
        const auto before = std::make_unique<TCfgVpn>(Cfg().Vpn[3]);
        dialogs.AnswerAllBoxes(rtl::IDOK);
        const std::size_t shown = dialogs.Shown().size();
        page.LoadStore(1);
        EXPECT_EQ(harness.Doc().StoreError, 1) << c.Name;
        EXPECT_GT(dialogs.Shown().size(), shown) << c.Name << ": a message";
        EXPECT_EQ(std::memcmp(before.get(), &Cfg().Vpn[3], sizeof(TCfgVpn)), 0) << c.Name;
    }
}

TEST_F(VpnTunnel, AChannelIsTickedInOneRowAndALineSwitchedTunnelKeepsItsLineBox) {
    TCfgVpn& v = SetUp();
    v.Typ = 2;
    v.Line = 1;
    Cfg().Linie[6].LiFkt = 11;
    Cfg().Linie[6].Vpn = 3;
    TFrameWegIPInt_Vpn& page = Open(3);
    ASSERT_TRUE(page.PanelActivator->Visible());
    EXPECT_EQ(page.FindActivationLine(), 7);
    page.ChBoxHlpDsk->UserClick();
    page.ChBoxHlpDsk1->UserClick();
    EXPECT_TRUE(page.ChBoxHlpDsk1->Checked());
    EXPECT_FALSE(page.ChBoxHlpDsk->Checked()) << "one row at a time";

    const std::string inUse = Text("FrameWegIpIntern", "MsgVPNinUsed");
    // Without the placeholder, substr would keep the whole text and a 7 would be stuck to its end,
    // so the test stops here.
    ASSERT_NE(inUse.find("%1"), std::string::npos);
    const std::string message = inUse.substr(0, inUse.find("%1")) + "7";
    dialogs.ExpectBox(message);
    page.ChBoxLine->UserClick();
    EXPECT_TRUE(page.ChBoxLine->Checked()) << "line 7 switches the tunnel";
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so the text after the line
    // number is not compared.
    EXPECT_EQ(dialogs.Shown()[0].text.rfind(message, 0), 0u) << dialogs.Shown()[0].text;
}

TEST_F(VpnTunnel, TheOtherNetTabOpensOnlyWithValidMasks) {
    SetUp();
    TFrameWegIPInt_Vpn& page = Open(3);
    TypeAddress(*page.Net1Mask, "255.0.255.0");
    dialogs.AnswerAllBoxes(rtl::IDOK);
    EXPECT_FALSE(page.PageControlVPN->UserSelectTab(page.TabSheetVPN2));
    EXPECT_EQ(page.PageControlVPN->ActivePage(), page.TabSheetVPN1);
    EXPECT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(Dotted(Cfg().Vpn[3].Net1Mask), "255.255.255.0") << "the check writes nothing";
    TypeAddress(*page.Net1Mask, "255.255.0.0");
    EXPECT_TRUE(page.PageControlVPN->UserSelectTab(page.TabSheetVPN2));
}

TEST_F(VpnTunnel, GoldenControlTree) {
    SetUp();
    Open(3);
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "VpnTunnel", harness.Dump());
}

} // namespace
} // namespace ipnettest
