// The IPv4 address entry over four bytes of a record: what it shows, what it refuses, what it
// writes, and typing an address with its periods.
#include "KitFixture.h"

#include "core/CfgDocument.h"
#include "ui/kit/FrameIpAdr.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

#include <array>
#include <cstdint>
#include <memory>

namespace {

// Tests the IPv4 entry on its own, without a page around it. Make builds it over the fixture's
// addr, alt and portValue, and its constructor already fills the fields, so addr and ViewOnly are
// set before Make, or LoadStore(0) is called to show a later change. LoadStore(1) checks the
// fields and writes them to the record, or reports a refusal through StoreError and a box.
class IpAdrEntry : public kittest::KitTest {
protected:
    IpAdrEntry() : KitTest("[IpTest]\nLabelGateway=Gateway\n") {}

    TFrameIP_Adr& Make(bool emptyIs255, bool port = false, bool label = true) {
        TFrameIP_Adr::TSpec spec;
        spec.LangSection = "IpTest";
        spec.LangKey = label ? "LabelGateway" : "";
        // The entry works on the fixture's own bytes, so its writes show up in addr and portValue
        // directly. It is declared after them and so destroyed first.
        spec.Addr = kit::TFieldAt{addr.data()};
        spec.AltAddr = alt.data();
        spec.ErrorText = "not an address";
        spec.Port = kit::TFieldAt{&portValue};
        spec.AltPort = 80;
        spec.HasPort = port;
        spec.EmptyIs255 = emptyIs255;
        entry = std::make_unique<TFrameIP_Adr>(&harness.Form(), spec, harness.Args());
        entry->SetParent(&harness.Form());
        return *entry;
    }
    void Type(const std::array<const char*, 4>& octets) {
        for (int i = 0; i < 4; ++i)
            entry->EditAdr[i]->UserSetText(octets[static_cast<std::size_t>(i)]);
    }
    std::string Shown() const {
        std::string s;
        for (TEdit* e : entry->EditAdr)
            s += "[" + e->Text() + "]";
        return s;
    }

    std::array<std::uint8_t, 4> addr{192, 168, 1, 20};
    std::array<std::uint32_t, 4> alt{255, 255, 255, 0};
    std::uint32_t portValue = 8080;
    std::unique_ptr<TFrameIP_Adr> entry;
};

TEST_F(IpAdrEntry, ShowsTheRecordAndNoAddressAsEmptyFieldsWhereAsked) {
    Make(false);
    EXPECT_EQ(Shown(), "[192][168][1][20]");
    addr = {255, 255, 255, 255};
    entry->LoadStore(0);
    EXPECT_EQ(Shown(), "[255][255][255][255]");
    Make(true);
    EXPECT_EQ(Shown(), "[][][][]");
    EXPECT_EQ(harness.Doc().CfgModified, 0) << "showing marks nothing modified";
}

TEST_F(IpAdrEntry, StoresWhatWasTypedAndRefusesWhatIsNoAddress) {
    struct Case {
        std::array<const char*, 4> typed;
        bool emptyIs255;
        bool refused;
        std::array<std::uint8_t, 4> stored;
    };
    const Case cases[] = {
        {{"10", "0", "0", "1"}, false, false, {10, 0, 0, 1}},
        {{"000", "255", "7", "7"}, false, false, {0, 255, 7, 7}},
        {{"", "", "", ""}, true, false, {255, 255, 255, 255}},
        {{"", "", "", ""}, false, true, {192, 168, 1, 20}},
        {{"10", "0", "0", ""}, false, true, {192, 168, 1, 20}},
        {{"10", "0", "0", ""}, true, true, {192, 168, 1, 20}},
        {{"256", "0", "0", "1"}, false, true, {192, 168, 1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed[0]) + "." + c.typed[3]);
        addr = {192, 168, 1, 20};
        Make(c.emptyIs255);
        Type(c.typed);
        if (c.refused) dialogs.ExpectBox("Gateway --> not an address");
        entry->LoadStore(1);
        EXPECT_EQ(harness.Doc().StoreError, c.refused ? 1 : 0);
        EXPECT_EQ(addr, c.stored);
        // No page's store pass resets the flag here, and the next round would still see the old
        // refusal.
        harness.Doc().StoreError = 0;
    }
}

TEST_F(IpAdrEntry, PortZeroAndPortsAboveTheRangeAreRefused) {
    for (const auto& [port, refused] :
         {std::pair{"0", true}, {"65535", false}, {"65536", true}, {"", true}}) {
        SCOPED_TRACE(port);
        Make(false, true);
        entry->EditPort->UserSetText(port);
        if (refused) dialogs.ExpectBox("not an address");
        entry->LoadStore(1);
        EXPECT_EQ(harness.Doc().StoreError, refused ? 1 : 0);
        // 65535 is the one port of the list that is accepted, so it can stand here as the stored
        // value.
        EXPECT_EQ(portValue, refused ? 8080u : 65535u);
        portValue = 8080;
        harness.Doc().StoreError = 0;
    }
}

TEST_F(IpAdrEntry, WithoutALabelTheMessageIsTheErrorTextAlone) {
    Make(false, false, false);
    EXPECT_FALSE(entry->LabelAdr->Visible());
    EXPECT_EQ(entry->Width(), 115);
    entry->EditAdr[2]->UserSetText("");
    dialogs.ExpectBox("not an address");
    entry->LoadStore(1);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, "not an address");
}

TEST_F(IpAdrEntry, PeriodsTypedMoveToTheNextOctetAndAreNeverEntered) {
    addr = {255, 255, 255, 255};
    Make(true);
    // As in the VCL, a control can take the focus only once its form is shown.
    harness.Form().Show();
    entry->EditAdr[0]->SetFocus();
    for (char c : std::string("192.168.1.10")) {
        // The focus is looked up again for each character because a period moves it: after "192."
        // the next digit has to reach the second field.
        TWinControl* focused = entry->EditAdr[0];
        for (TEdit* e : entry->EditAdr)
            if (e->Focused()) focused = e;
        focused->UserType(std::string(1, c));
    }
    EXPECT_EQ(Shown(), "[192][168][1][10]");
    entry->EditAdr[3]->UserType(".");
    EXPECT_TRUE(entry->EditAdr[3]->Focused()) << "the fourth octet has no next";
    EXPECT_EQ(entry->EditAdr[3]->Text(), "10");
    entry->EditAdr[3]->UserType("x");
    EXPECT_EQ(entry->EditAdr[3]->Text(), "10");
    // Nine digits were entered and this is still 1: it is a flag, not a count.
    EXPECT_EQ(harness.Doc().CfgModified, 1);
}

TEST_F(IpAdrEntry, ASwitchedOffEntryStoresTheAlternativeAddressWithoutACheck) {
    Make(false);
    entry->EnableEntry(0);
    EXPECT_EQ(Shown(), "[255][255][255][0]");
    entry->LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(addr, (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
}

TEST_F(IpAdrEntry, AReadOnlyViewDisablesTheEntryAndWritesNothing) {
    harness.Doc().CfgKunde.ViewOnly = 1;
    Make(false);
    EXPECT_FALSE(entry->Enabled());
    entry->EditAdr[0]->SetText("1");
    entry->LoadStore(1);
    EXPECT_EQ(addr, (std::array<std::uint8_t, 4>{192, 168, 1, 20}));
}

} // namespace
