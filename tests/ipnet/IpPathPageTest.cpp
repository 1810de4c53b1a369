// The IP path page with its WAN and LAN interfaces: which interfaces a device gets, every field
// typed through the controls into the record's bytes and back through an image, the refusals
// with their messages and the record left as it was, the rules by which WAN and LAN restrict
// each other, and the dialogs the page's buttons open.
#include "IpNetPageFixture.h"
#include "paths/PathsFixture.h"

#include "core/fields/WegIP.h"
#include "rtl/Cp1252.h"
#include "support/Golden.h"
#include "ui/iface/FormDSLModem.h"
#include "ui/ipnet/FrameWegIP.h"
#include "ui/ipnet/FrameWegIPExtern.h"
#include "ui/ipnet/FrameWegIPIntern.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageTable.h"
#include "ui/paths/FramePPP.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <functional>
#include <string>

namespace ipnettest {
namespace {

// Adds the program-wide message texts to the paths fixture, since the expected boxes are looked up
// there by key.
class IpPathPage : public pathstest::PathsTest {
protected:
    IpPathPage() { ReadMsgAllg(harness); }

    /// A device of a new kind whose WAN 1 runs Ethernet with fixed addresses.
    void Wired(std::uint32_t type = 3, std::uint32_t variant = 0) {
        Device(type, variant);
        K().DevKind = 2;
        TCfgWegIP& ip = D().WegIP;
        ip.WanAktiv = 1;
        SetAddress(ip.OwnAdr, {10, 0, 0, 5});
        SetAddress(ip.SubAdr, {255, 255, 255, 0});
        SetAddress(ip.Gate1Adr, {10, 0, 0, 1});
        rtl::ToRecordText(ip.NtpServ, "0.0.0.0");
        ip.NtpInterv = 1440;
        ip.PingRetries = 3;
        ip.PingRetryDelay = 60;
    }
    // AfterCreate gets the same 5 as the harness and runs before a test touches a control. The
    // cast holds only while the WegIP slot creates this page class.
    TFrame_WegIP& Open() {
        auto& p = static_cast<TFrame_WegIP&>(harness.Open(TPageSlot::WegIP, 5));
        p.AfterCreate(5);
        return p;
    }
    std::string Msg(const char* key) const { return harness.Ctx().MsgAllgText(key); }
    std::string Text(const char* section, const char* key) const { return harness.Ctx().Text(section, key); }
};

// Opens the page for five devices and checks which interface frames exist. A frame the device
// lacks stays null, so code that uses one has to know the device or test the pointer.
TEST_F(IpPathPage, TheDeviceDecidesWhichInterfacesItHas) {
    struct Case {
        std::uint32_t Type, Variant, Kind;
        bool Wan1, Wan2, Lan;
        const char* Label1;
        const char* Label2;
    };
    // Type, variant and kind decide together: type 2 gets only a LAN as variant 4 with kind 0, and
    // no interface at all as variant 1 with kind 1. The labels change to the two WAN names only
    // where both WANs exist.
    const Case cases[] = {
        {3, 0, 2, true, false, true, "IpExtern", "IPIntern"},
        {7, 5, 4, true, true, false, "IpWAN1", "IPWAN2"},
        {2, 4, 0, false, false, true, "IpExtern", "IPIntern"},
        {5, 0, 1, true, false, false, "IpExtern", "IPIntern"},
        {2, 1, 1, false, false, false, "IpExtern", "IPIntern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + "/" + std::to_string(c.Variant) + "/" + std::to_string(c.Kind));
        Device(c.Type, c.Variant);
        K().DevKind = c.Kind;
        TFrame_WegIP& p = Open();
        EXPECT_EQ(p.Frame1IpExtern != nullptr, c.Wan1);
        EXPECT_EQ(p.Frame2IpExtern != nullptr, c.Wan2);
        EXPECT_EQ(p.FrameIpIntern != nullptr, c.Lan);
        EXPECT_EQ(p.LabelIp1->Caption(), Text("FrameWeg", c.Label1));
        EXPECT_EQ(p.LabelIp2->Caption(), Text("FrameWeg", c.Label2));
        EXPECT_EQ(p.LabelWeg->Caption(), Text("MainForm", "JQTYP_IP"));
        // Without a WAN the left place is free, and the LAN panel moves into it.
        if (c.Type == 2 && c.Variant == 4) {
            EXPECT_EQ(p.PanelIP2->Left(), p.PanelIP1->Left()) << "LAN at the left";
        }
        EXPECT_FALSE(p.PanelPPP->Visible());
        EXPECT_EQ(Doc().CfgModified, 0) << "filling marks nothing modified";
        // The whole configuration is compared, not just the IP path, so a page with missing frames
        // must not write defaults for them or touch other records.
        const TCfgData before = D();
        p.StorePage();
        EXPECT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0) << "an untouched page stores nothing";
    }
}

// Types every WAN field through its control and reads the record back by byte offset. The offsets
// pin the record's layout, which a check by field name would not notice changing.
TEST_F(IpPathPage, WanFieldsAreTheRecordsBytesAndSurviveTheImage) {
    Device(3);
    K().DevKind = 2;
    // The three DHCP switches are set while WAN 1 is off, so the page opens with its entries
    // disabled.
    D().WegIP.DhcpIP = D().WegIP.DhcpNTP = D().WegIP.DhcpDNS = 1;
    TFrame_WegIP& p = Open();
    TFrameIpExtern& w = *p.Frame1IpExtern;
    EXPECT_EQ(w.CBoxTcpFct->ItemIndex(), 0);
    EXPECT_EQ(w.CBoxTcpFct->Items().Count(), 4) << "device type 3 offers the external unit";
    EXPECT_FALSE(w.FrameOwnAdr->EditAdr[0]->Enabled()) << "off: every entry disabled";
    // Item 0 means off. The other items store WanAktiv 1 and a TcpFct one below the item: 1 gives
    // 0 for Ethernet, 2 gives 1 for PPPoE and 3 gives 2 for the external unit.
    w.CBoxTcpFct->UserSelect(1);
    EXPECT_TRUE(w.ChBoxDhcpIP->Checked()) << "a new function starts with DHCP";
    EXPECT_FALSE(w.FrameOwnAdr->EditAdr[0]->Enabled());
    // Typed while DHCP is still on. The name is stored all the same, although the next step
    // switches DHCP off.
    w.EditDHCPName->UserSetText("orvell-1");
    // The click switches the address off DHCP, which takes NTP and DNS with it and opens the
    // address entries for typing.
    w.ChBoxDhcpIP->UserClick();
    EXPECT_FALSE(w.ChBoxDhcpNTP->Checked()) << "no NTP by DHCP without an address by DHCP";
    EXPECT_FALSE(w.ChBoxDhcpNTP->Enabled());
    EXPECT_FALSE(w.ChBoxDhcpDNS->Checked());
    EXPECT_TRUE(w.FrameOwnAdr->EditAdr[0]->Enabled());
    TypeAddress(*w.FrameOwnAdr, "192.168.10.20");
    TypeAddress(*w.FrameSubAdr, "255.255.255.0");
    TypeAddress(*w.FrameGate1Adr, "192.168.10.1");
    TypeAddress(*w.FrameDns1Adr, "192.168.10.53");
    TypeAddress(*w.FrameDns2Adr, "8.8.8.8");
    TypeAddress(*w.FrameNtpAdr, "010.1.2.3");
    w.EditNtp->UserSetText("60");
    w.EditSourcePort->UserSetText("4000");
    w.EditTcpRPort->UserSetText("2323");
    w.CBoxLanMode->UserSelect(3);
    w.ChBoxFireWall->UserClick();
    w.ChBoxPing->UserClick();
    // Set after the page was opened. A store that wrote back a copy of the record made at opening
    // would lose this byte; the page may write its own fields only.
    D().WegIP.Res012[0] = 0xA5; // a byte of another editor
    ASSERT_TRUE(Store());
    const TCfgWegIP& ip = D().WegIP;
    EXPECT_EQ(Dotted(ip.OwnAdr), "192.168.10.20");
    EXPECT_EQ(Dotted(ip.SubAdr), "255.255.255.0");
    EXPECT_EQ(Dotted(ip.Gate1Adr), "192.168.10.1");
    EXPECT_EQ(ip.Res012[0], 0xA5);
    // The two DNS addresses lie side by side, bytes 24 to 27 and 28 to 31.
    EXPECT_EQ(Dotted(&reinterpret_cast<const std::uint8_t*>(&ip)[24]), "192.168.10.53");
    EXPECT_EQ(Dotted(&reinterpret_cast<const std::uint8_t*>(&ip)[28]), "8.8.8.8");
    // The interval, the NTP address and the NTP text follow each other at 40, 44 and 48. The text
    // takes 42 bytes and ends at 90, where the source port begins. That offset is no multiple of
    // four, so the record has no padding here.
    EXPECT_EQ(U32(&ip, 40), 60u);
    EXPECT_EQ(Dotted(&reinterpret_cast<const std::uint8_t*>(&ip)[44]), "10.1.2.3");
    EXPECT_EQ(Txt(&ip, 48, 42), "10.1.2.3") << "the text rebuilt without leading zeros";
    EXPECT_EQ(U32(&ip, 90), 4000u);
    EXPECT_EQ(U32(&ip, 94), 2323u);
    EXPECT_EQ(U32(&ip, 106), 1u) << "on";
    EXPECT_EQ(U32(&ip, 110), 0u) << "Ethernet";
    EXPECT_EQ(U32(&ip, 114), 3u);
    EXPECT_EQ(U32(&ip, 118), 1u);
    EXPECT_EQ(U32(&ip, 122), 1u);
    EXPECT_EQ(U32(&ip, 130), 0u);
    EXPECT_EQ(U32(&ip, 134), 0u);
    EXPECT_EQ(U32(&ip, 138), 0u);
    EXPECT_EQ(Txt(&ip, 142, 63), "orvell-1");
    EXPECT_EQ(Doc().CfgModified, 1);
    namespace F = fields::WegIP;
    auto back = ThroughImage();
    // The text leads; the address follows it when the page shows the record.
    ExpectSameFields(*back, {F::OwnAdr, F::SubAdr, F::Gate1Adr, F::Dns1Adr, F::Dns2Adr, F::NtpInterv,
                             F::NtpServ, F::SourcePort, F::TcpRPort, F::WanAktiv, F::TcpFct, F::WanLanMode,
                             F::FireWall, F::Ping, F::DhcpIP, F::DhcpNTP, F::DhcpDNS});
    // The image carries the DHCP host name only while the address comes by DHCP.
}

// Does the same for the LAN half of the record, after switching the LAN to an IP router. That
// choice reaches into WAN 1 as well: it shows the port forwarding button and takes the DHCP client
// away.
TEST_F(IpPathPage, LanFieldsAreTheRecordsBytesAndSurviveTheImage) {
    Wired();
    TFrame_WegIP& p = Open();
    TFrameIpIntern& l = *p.FrameIpIntern;
    ASSERT_TRUE(l.CBoxTCPActiv->Enabled()) << "WAN 1 is on";
    ASSERT_EQ(l.CBoxTCPActiv->Items().Count(), 5);
    EXPECT_FALSE(p.Frame1IpExtern->ButtonPortForW->Visible());
    // The router's item number is also its stored value, 2 at offset 637. This does not hold for
    // the whole list: the switch is item 4 but is stored as 5.
    l.CBoxTCPActiv->UserSelect(2); // IP router
    EXPECT_TRUE(p.Frame1IpExtern->ButtonPortForW->Visible());
    EXPECT_TRUE(l.ChBoxPassThrough->Visible());
    EXPECT_TRUE(l.ButtonStaticR->Visible());
    EXPECT_FALSE(p.Frame1IpExtern->ChBoxDhcpIP->Enabled()) << "an IP router needs WAN 1's own address";
    TypeAddress(*l.FrameOwnAdr, "192.168.1.1");
    TypeAddress(*l.FrameSubAdr, "255.255.255.0");
    l.CBoxLanMode->UserSelect(4);
    l.ChBoxFireWall->UserClick();
    l.ChBoxPing->UserClick();
    l.ChBoxPassThrough->UserClick();
    // Minutes and seconds form one interval. The attempts field opens once that interval is not
    // zero, here with 5 minutes and 30 seconds, so the interval has to be typed first.
    EXPECT_FALSE(l.EditRetrys2Trbl->Enabled()) << "no interval, no attempts";
    l.EditIntMin->UserSetText("5");
    l.EditIntSek->UserSetText("30");
    EXPECT_TRUE(l.EditRetrys2Trbl->Enabled());
    l.EditRetrys2Trbl->UserSetText("4");
    l.EditRetryDelay->UserSetText("20");
    TypeAddress(*l.FrameCheckAdr, "192.168.1.9");
    ASSERT_TRUE(Store());
    const TCfgWegIP& ip = D().WegIP;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&ip);
    // The LAN address and its mask take four bytes each, at 597 and 601. The function, mode,
    // firewall and ping values start at 637 in steps of four, and the pass-through switch is at
    // 657. The supervision's interval, attempts, delay and address run from 728 to 747.
    EXPECT_EQ(Dotted(b + 597), "192.168.1.1");
    EXPECT_EQ(Dotted(b + 601), "255.255.255.0");
    EXPECT_EQ(U32(&ip, 637), 2u);
    EXPECT_EQ(U32(&ip, 641), 4u);
    EXPECT_EQ(U32(&ip, 645), 1u);
    EXPECT_EQ(U32(&ip, 649), 1u);
    EXPECT_EQ(U32(&ip, 653), 0u);
    EXPECT_EQ(U32(&ip, 657), 1u);
    EXPECT_EQ(U32(&ip, 728), 5u);
    EXPECT_EQ(U32(&ip, 732), 30u);
    EXPECT_EQ(U32(&ip, 736), 4u);
    EXPECT_EQ(U32(&ip, 740), 20u);
    EXPECT_EQ(Dotted(b + 744), "192.168.1.9");
    EXPECT_EQ(U32(&ip, 130), 0u) << "WAN 1's DHCP client went off with the IP router";
    namespace F = fields::WegIP;
    auto back = ThroughImage();
    ExpectSameFields(*back, {F::LanAdr, F::LanMask, F::LanFunction, F::LanMode, F::LanFirewall, F::LanPing,
                             F::LanPassThrough, F::PingIntMin, F::PingIntSek, F::PingRetries,
                             F::PingRetryDelay, F::PingCheckAdr});
}

TEST_F(IpPathPage, NoPingIntervalStoresTheSupervisionsDefaults) {
    Wired();
    TFrame_WegIP& p = Open();
    TFrameIpIntern& l = *p.FrameIpIntern;
    l.CBoxTCPActiv->UserSelect(2);
    TypeAddress(*l.FrameOwnAdr, "192.168.1.1");
    TypeAddress(*l.FrameSubAdr, "255.255.255.0");
    l.EditIntSek->UserSetText("75");
    // The limit is applied when the field is left, so the test calls the exit handler itself; 75
    // then becomes 59, the highest number of seconds.
    l.EditIntSek->OnExit(l.EditIntSek);
    EXPECT_EQ(l.EditIntSek->Text(), "59");
    l.EditIntSek->UserSetText("0");
    // SetText puts a value into the field without acting as the user. The 9 must not reach the
    // record, because there is no interval.
    l.EditRetrys2Trbl->SetText("9");
    // Plants an old check address at offset 744 so that the store has something to reset.
    SetAddress(&reinterpret_cast<std::uint8_t*>(&D().WegIP)[744], {1, 2, 3, 4});
    ASSERT_TRUE(Store());
    EXPECT_EQ(U32(&D().WegIP, 736), 3u);
    EXPECT_EQ(U32(&D().WegIP, 740), 60u);
    EXPECT_EQ(Dotted(&reinterpret_cast<const std::uint8_t*>(&D().WegIP)[744]), "0.0.0.0");
}

// Starts each case from a path that can be stored, spoils it through the controls and expects one
// box. A refused store has to be all or nothing: values accepted before the failing check must not
// reach the record either.
TEST_F(IpPathPage, ARefusalShowsItsMessageAndLeavesTheRecord) {
    struct Case {
        const char* Name;
        std::function<void(TFrame_WegIP&)> Do;
        std::string Message;
    };
    const Case cases[] = {
        {"source port", [](TFrame_WegIP& p) { p.Frame1IpExtern->EditSourcePort->UserSetText("70000"); },
         Msg("MsgIPSourceError")},
        {"remote port", [](TFrame_WegIP& p) { p.Frame1IpExtern->EditTcpRPort->UserSetText("70000"); },
         Msg("MsgIPPortError")},
        {"equal ports",
         [](TFrame_WegIP& p) {
             // Each port is valid alone; only their being equal is refused.
             p.Frame1IpExtern->EditSourcePort->UserSetText("4000");
             p.Frame1IpExtern->EditTcpRPort->UserSetText("4000");
         },
         Msg("MsgPortError")},
        {"no mask", [](TFrame_WegIP& p) { TypeAddress(*p.Frame1IpExtern->FrameSubAdr, "255.0.255.0"); },
         Msg("MsgIpSubError")},
        {"gateway outside",
         [](TFrame_WegIP& p) { TypeAddress(*p.Frame1IpExtern->FrameGate1Adr, "10.0.1.1"); },
         // The refusal names the gateway, the network it must lie in, the address and the mask.
         "Invalid IP configuration: the gateway 10.0.1.1 lies outside the network 10.0.0.0 of the IP address "
         "10.0.0.5 with the subnet mask 255.255.255.0. Enter a gateway in that network, or correct the IP "
         "address or the subnet mask."},
        // Nothing to place in a subnet: refused with the entry's text instead of a failure.
        {"gateway and an empty own address",
         [](TFrame_WegIP& p) { TypeAddress(*p.Frame1IpExtern->FrameOwnAdr, ""); },
         Text("FrameWeg", "LabelTCPAdr") + " --> " + Msg("MsgIPAdrError")},
        {"external unit not configured", [](TFrame_WegIP& p) { p.Frame1IpExtern->CBoxTcpFct->UserSelect(3); },
         Text("FrameWeg", "MsgZOQCfgError")},
        {"router without address",
         [](TFrame_WegIP& p) {
             // The mask is valid, so the missing address is the only thing wrong with the router.
             p.FrameIpIntern->CBoxTCPActiv->UserSelect(2);
             TypeAddress(*p.FrameIpIntern->FrameOwnAdr, "0.0.0.0");
             TypeAddress(*p.FrameIpIntern->FrameSubAdr, "255.255.255.0");
         },
         Msg("MsgIpFktError")},
        {"switch without mask", [](TFrame_WegIP& p) { p.FrameIpIntern->CBoxTCPActiv->UserSelect(4); },
         Msg("MsgIpSubError")},
        {"VPN without a tunnel",
         [](TFrame_WegIP& p) {
             // Address and mask are complete, so the check gets as far as the missing tunnel.
             p.FrameIpIntern->CBoxTCPActiv->UserSelect(3);
             TypeAddress(*p.FrameIpIntern->FrameOwnAdr, "192.168.1.1");
             TypeAddress(*p.FrameIpIntern->FrameSubAdr, "255.255.255.0");
         },
         Msg("MsgVPNError")},
        {"LAN octet above 255",
         [](TFrame_WegIP& p) {
             p.FrameIpIntern->CBoxTCPActiv->UserSelect(2);
             TypeAddress(*p.FrameIpIntern->FrameOwnAdr, "192.168.1.1");
             TypeAddress(*p.FrameIpIntern->FrameSubAdr, "255.255.255.0");
             p.FrameIpIntern->EditIntMin->UserSetText("5");
             TypeAddress(*p.FrameIpIntern->FrameCheckAdr, "192.168.1.300");
         },
         Msg("MsgIPAdrError")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Wired();
        // Taken before Open, so the comparison below also catches a page that writes while it
        // fills its controls.
        const TCfgData before = D();
        TFrame_WegIP& p = Open();
        EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0) << "opening writes nothing";
        c.Do(p);
        // The expectation has to stand before Store, because the box appears during that call.
        // AllUsed then proves that it was shown.
        dialogs.ExpectBox(c.Message);
        EXPECT_FALSE(Store());
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(std::memcmp(&before.WegIP, &D().WegIP, sizeof before.WegIP), 0) << "the path as it was";
        EXPECT_EQ(std::memcmp(&before.PppZiel, &D().PppZiel, sizeof before.PppZiel), 0);
    }
}

TEST_F(IpPathPage, AnNtpServerWithoutIntervalAsksAndYesTakesTheDefault) {
    // No refuses the store and leaves the path as it was. Yes stores the typed server with an
    // interval of 1440 in place of the 0.
    for (const int answer : {rtl::IDNO, rtl::IDYES}) {
        SCOPED_TRACE(answer);
        Wired();
        const TCfgWegIP before = D().WegIP;
        TFrame_WegIP& p = Open();
        TypeAddress(*p.Frame1IpExtern->FrameNtpAdr, "10.1.2.3");
        p.Frame1IpExtern->EditNtp->UserSetText("0");
        dialogs.ExpectBox(Msg("MsgNtpIntvError"), answer);
        EXPECT_EQ(Store(), answer == rtl::IDYES);
        if (answer == rtl::IDNO) {
            EXPECT_EQ(std::memcmp(&before, &D().WegIP, sizeof before), 0);
        } else {
            EXPECT_EQ(W(D().WegIP.NtpInterv), 1440u);
            EXPECT_EQ(Txt(&D().WegIP, 48, 42), "10.1.2.3");
        }
    }
}

TEST_F(IpPathPage, TheNtpServerMayBeAHostNameWhereTheOptionAllowsIt) {
    Wired();
    // The option bit has to be set before Open, which decides between the free text field and the
    // four-octet entry.
    K().OptFlags |= kCfgOptDNSName;
    rtl::ToRecordText(D().WegIP.NtpServ, "ntp.example.org");
    // A marker: a host name yields no address, so the store must leave these bytes alone.
    SetAddress(D().WegIP.NtpAdr, {9, 9, 9, 9});
    D().WegIP.NtpInterv = 60;
    TFrame_WegIP& p = Open();
    TFrameIpExtern& w = *p.Frame1IpExtern;
    EXPECT_TRUE(w.EditNtpAdr->Visible());
    EXPECT_FALSE(w.FrameNtpAdr->Visible());
    EXPECT_EQ(w.EditNtpAdr->Text(), "ntp.example.org");
    w.EditNtpAdr->UserSetText("time.example.net");
    ASSERT_TRUE(Store());
    EXPECT_EQ(Txt(&D().WegIP, 48, 42), "time.example.net");
    EXPECT_EQ(Dotted(D().WegIP.NtpAdr), "9.9.9.9") << "the address is not the text's";

    // The option switched off: a dotted text becomes the address again.
    w.EditNtpAdr->UserSetText("10.2.3.4");
    // Clearing the bit changes nothing on the open page until UpdateLayout runs. That call swaps
    // the fields and reads the typed text into the octets.
    K().OptFlags &= ~kCfgOptDNSName;
    p.UpdateLayout();
    EXPECT_TRUE(w.FrameNtpAdr->Visible());
    EXPECT_EQ(Shown(*w.FrameNtpAdr), "10.2.3.4");
    ASSERT_TRUE(Store());
    EXPECT_EQ(Txt(&D().WegIP, 48, 42), "10.2.3.4");
}

TEST_F(IpPathPage, PppoeShowsThePppListAndTakesTheSwitchAway) {
    Wired();
    // The stored value 5 is the switch, shown as item 4.
    D().WegIP.LanFunction = 5;
    TFrame_WegIP& p = Open();
    TFrameIpExtern& w = *p.Frame1IpExtern;
    TFrameIpIntern& l = *p.FrameIpIntern;
    ASSERT_EQ(l.CBoxTCPActiv->ItemIndex(), 4) << "the switch";
    // Remembered before the change, so the later checks measure the move and not a fixed position.
    const int ntpHome = w.EditNtp->Top();
    // PPPoE shortens both panels from 556 to 400 and places the PPP list 410 below their top,
    // which leaves a gap of 10. The NTP field moves up by 200, and the address entries disappear.
    w.CBoxTcpFct->UserSelect(2);
    EXPECT_EQ(p.PanelIP1->Height(), 400);
    EXPECT_EQ(p.PanelIP2->Height(), 400);
    ASSERT_NE(p.FramePPP, nullptr);
    EXPECT_TRUE(p.PanelPPP->Visible());
    EXPECT_EQ(p.PanelPPP->Top(), p.PanelIP1->Top() + 410);
    EXPECT_EQ(l.CBoxTCPActiv->Items().Count(), 4) << "no switch behind PPPoE";
    // The selected switch is no longer in the list, so the choice falls back to off and the store
    // below writes LanFunction 0.
    EXPECT_EQ(l.CBoxTCPActiv->ItemIndex(), 0);
    EXPECT_EQ(w.EditNtp->Top(), ntpHome - 200);
    EXPECT_FALSE(w.FrameOwnAdr->Visible());
    EXPECT_EQ(w.ButtonModem->Caption(), Text("FrameWeg", "ButtonDSLModem"));
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegIP.TcpFct), 1u);
    EXPECT_EQ(W(D().WegIP.LanFunction), 0u);

    // Back on Ethernet, the heights, the NTP field's place and the fifth LAN item return, so the
    // PPPoE layout can be undone on the open page.
    w.CBoxTcpFct->UserSelect(1);
    EXPECT_EQ(p.PanelIP1->Height(), 556);
    EXPECT_FALSE(p.PanelPPP->Visible());
    EXPECT_EQ(l.CBoxTCPActiv->Items().Count(), 5);
    EXPECT_EQ(w.EditNtp->Top(), ntpHome);

    w.CBoxTcpFct->UserSelect(0);
    EXPECT_EQ(l.CBoxTCPActiv->ItemIndex(), 0) << "WAN 1 off locks the LAN off";
    EXPECT_FALSE(l.CBoxTCPActiv->Enabled());
}

TEST_F(IpPathPage, AnIpRouterTakesWan1OffTheExternalUnit) {
    Wired(7);
    // The value 2 is the external unit, shown as item 3.
    D().WegIP.TcpFct = 2;
    TFrame_WegIP& p = Open();
    TFrameIpExtern& w = *p.Frame1IpExtern;
    ASSERT_EQ(w.CBoxTcpFct->ItemIndex(), 3);
    EXPECT_TRUE(w.ChBoxDhcpIP->Checked()) << "the external unit assigns the address";
    EXPECT_EQ(w.CBoxLanMode->ItemIndex(), 1);
    EXPECT_FALSE(w.EditTcpRPort->Visible());
    // A router needs an address of WAN 1's own, and the external unit assigns one by DHCP. The
    // page settles the conflict by moving WAN 1 to Ethernet, item 1, and locking DHCP off.
    p.FrameIpIntern->CBoxTCPActiv->UserSelect(2);
    EXPECT_EQ(w.CBoxTcpFct->ItemIndex(), 1);
    EXPECT_FALSE(w.ChBoxDhcpIP->Checked());
    EXPECT_FALSE(w.ChBoxDhcpIP->Enabled());
}

TEST_F(IpPathPage, TheExternalUnitLocksTheEthernetModeUnlessTheSettingsLetTheInstallerChoose) {
    for (const std::uint8_t choose : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(int(choose));
        Wired(7);
        // The setting lives in the program's context, not in the record, and has to be in place
        // when the page opens.
        harness.Ctx().Change_ZOQ_Ip_Betriebsart = choose;
        D().WegIP.TcpFct = 2;
        // The record holds mode 3, but the locked page shows 1, so the stored mode counts only
        // when the installer may choose.
        D().WegIP.WanLanMode = 3;
        // The external unit must be configured, or the store below would be refused with the
        // message for a missing configuration.
        rtl::ToRecordText(D().ExtUnit.Apn, "internet");
        D().ExtUnit.OpCode = 26201;
        TFrame_WegIP& p = Open();
        TFrameIpExtern& w = *p.Frame1IpExtern;
        ASSERT_EQ(w.CBoxTcpFct->ItemIndex(), 3);
        EXPECT_EQ(w.CBoxLanMode->ItemIndex(), choose != 0 ? 3 : 1);
        EXPECT_EQ(w.CBoxLanMode->Enabled(), choose != 0);
        // With the mode locked there is nothing to select, so only the second round stores.
        if (choose == 0) continue;
        w.CBoxLanMode->UserSelect(4);
        p.StorePage();
        ASSERT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(W(D().WegIP.WanLanMode), 4u);
    }
}

TEST_F(IpPathPage, AWanThatIsOffKeepsItsAddressesBehindAnIpRouter) {
    Wired();
    // A router behind an active WAN 1 forces fixed addresses there. Here WAN 1 is off, and neither
    // showing nor storing the page may empty the addresses it keeps for later.
    D().WegIP.WanAktiv = 0;
    D().WegIP.LanFunction = 2;
    SetAddress(D().WegIP.LanAdr, {192, 168, 1, 1});
    SetAddress(D().WegIP.LanMask, {255, 255, 255, 0});
    TFrame_WegIP& p = Open();
    EXPECT_EQ(Shown(*p.Frame1IpExtern->FrameOwnAdr), "10.0.0.5");
    // A change on the LAN side gives the store something to write, which shows that it really ran
    // while the WAN addresses stayed.
    p.FrameIpIntern->CBoxLanMode->UserSelect(2);
    p.StorePage();
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Dotted(D().WegIP.OwnAdr), "10.0.0.5");
    EXPECT_EQ(Dotted(D().WegIP.Gate1Adr), "10.0.0.1");
    EXPECT_EQ(W(D().WegIP.LanMode), 2u);
}

TEST_F(IpPathPage, SwitchingTheLanOffClearsItsEventSwitches) {
    Wired();
    D().WegIP.LanFunction = 2;
    SetAddress(D().WegIP.LanAdr, {192, 168, 1, 1});
    SetAddress(D().WegIP.LanMask, {255, 255, 255, 0});
    // Sets the LAN's entry in the collective fault record and, in the loop, in all four system
    // message records of both kinds.
    D().SumStoerPort.Lan2 = 1;
    for (int r = 0; r < 4; ++r) {
        D().SysMeldNsl[r].Ein[2] = 1;
        // One byte is enough to make the four bytes read at offset 8 differ from zero.
        std::memset(reinterpret_cast<std::uint8_t*>(&D().SysMeldSms[r]) + 8, 1, 1);
    }
    TFrame_WegIP& p = Open();
    EXPECT_EQ(W(D().SumStoerPort.Lan2), 1u) << "showing the page clears nothing";
    p.FrameIpIntern->CBoxTCPActiv->UserSelect(0);
    // Checked without a store: selecting off clears the switches in the record at once, so leaving
    // the page unstored does not bring them back.
    EXPECT_EQ(W(D().SumStoerPort.Lan2), 0u);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(W(D().SysMeldNsl[r].Ein[2]), 0u);
        EXPECT_EQ(U32(&D().SysMeldSms[r], 8), 0u);
    }
}

TEST_F(IpPathPage, TheButtonsOpenTheirDialogs) {
    struct Case {
        const char* Name;
        // Puts the page into the state in which the button is offered, then returns that button.
        std::function<TButton*(TFrame_WegIP&)> Button;
        std::string Kind;
    };
    const Case cases[] = {
        {"port forwarding", [](TFrame_WegIP& p) { return p.Frame1IpExtern->ButtonPortForW; }, "1"},
        {"routes", [](TFrame_WegIP& p) { return p.FrameIpIntern->ButtonStaticR; }, "6"},
        {"DHCP server", [](TFrame_WegIP& p) { return p.FrameIpIntern->ButtonDHCP; }, "0"},
        {"VPN tunnels",
         [](TFrame_WegIP& p) {
             p.FrameIpIntern->CBoxTCPActiv->UserSelect(3);
             return p.FrameIpIntern->ButtonVPNManu;
         },
         "2"},
        {"external unit",
         [](TFrame_WegIP& p) {
             // Not behind an IP router, which needs an address of its own.
             p.FrameIpIntern->CBoxTCPActiv->UserSelect(0);
             p.Frame1IpExtern->CBoxTcpFct->UserSelect(3);
             return p.Frame1IpExtern->ButtonModem;
         },
         "ZOQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Wired();
        // Starts as an IP router with its DHCP server on and a LAN address, which the first three
        // buttons work with. The routes in particular refuse to open without the address. The VPN
        // and external unit cases change the function themselves.
        D().WegIP.LanFunction = 2;
        D().WegIP.LanDhcp = 1;
        SetAddress(D().WegIP.LanAdr, {192, 168, 1, 1});
        SetAddress(D().WegIP.LanMask, {255, 255, 255, 0});
        TFrame_WegIP& p = Open();
        TButton* button = c.Button(p);
        ASSERT_TRUE(button->Visible());
        std::string kind;
        // The flag belongs to the fixture and would still be true from the previous round.
        modalShown = false;
        // Installed before the click, because the dialog runs inside it. The handler has to close
        // the form, or UserClick would not return. The cast throws if another kind of form opens.
        OnModal([&](TCustomForm& f) {
            kind = dynamic_cast<TFormNeutral&>(f).Kind;
            dynamic_cast<TFormNeutral&>(f).ButtonBack->UserClick();
        });
        button->UserClick();
        EXPECT_TRUE(modalShown);
        EXPECT_EQ(kind, c.Kind);
    }
}

TEST_F(IpPathPage, TheRoutesNeedTheLanAddressAndTheModemButtonOpensTheDslModem) {
    Wired();
    // The LAN is a router here but has no address, so the button answers with a box and opens no
    // dialog.
    D().WegIP.LanFunction = 2;
    TFrame_WegIP& p = Open();
    dialogs.ExpectBox(Text("FrameWegIpIntern", "MsgStaticRError"));
    p.FrameIpIntern->ButtonStaticR->UserClick();
    EXPECT_FALSE(modalShown);

    p.FrameIpIntern->CBoxTCPActiv->UserSelect(0);
    // Item 2 is PPPoE, for which the same button opens the DSL modem instead of the external unit.
    p.Frame1IpExtern->CBoxTcpFct->UserSelect(2);
    OnModal([&](TCustomForm& f) {
        auto& modem = dynamic_cast<TFormDSLModem&>(f);
        // The modem's own dialog is stored before OK closes it. The record then holds type 1, and
        // the page follows by checking and locking the firewall.
        modem.CBoxDslTyp->UserSelect(1);
        modem.ButtonStore->UserClick();
        modem.ButtonOK->UserClick();
    });
    p.Frame1IpExtern->ButtonModem->UserClick();
    EXPECT_TRUE(modalShown);
    EXPECT_EQ(W(D().DslModem.Typ), 1u);
    EXPECT_TRUE(p.Frame1IpExtern->ChBoxFireWall->Checked()) << "the modem brings its firewall";
    EXPECT_FALSE(p.Frame1IpExtern->ChBoxFireWall->Enabled());
}

TEST_F(IpPathPage, AReadOnlyViewLocksTheInputsButNotTheDialogs) {
    Wired();
    // Function 3 is the VPN, so that its button is among those that must stay usable in a
    // read-only view.
    D().WegIP.LanFunction = 3;
    // Has to be set before Open, which locks the inputs while it builds the page.
    K().ViewOnly = 1;
    TFrame_WegIP& p = Open();
    EXPECT_FALSE(p.Frame1IpExtern->CBoxTcpFct->Enabled());
    EXPECT_FALSE(p.FrameIpIntern->CBoxTCPActiv->Enabled());
    EXPECT_TRUE(p.Frame1IpExtern->ButtonPortForW->Enabled());
    EXPECT_TRUE(p.FrameIpIntern->ButtonVPNManu->Enabled());
    const TCfgWegIP before = D().WegIP;
    // Asks for a store directly; in a read-only view even this leaves the path's bytes alone.
    p.LoadStore(1);
    EXPECT_EQ(std::memcmp(&before, &D().WegIP, sizeof before), 0);
}

TEST_F(IpPathPage, Golden) {
    Wired();
    // The router state puts the controls that depend on it into the dump, such as the port
    // forwarding and route buttons.
    D().WegIP.LanFunction = 2;
    Open();
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "ip_path_page", harness.Dump());
}

} // namespace
} // namespace ipnettest
