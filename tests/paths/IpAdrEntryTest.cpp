// The IPv4 address entry of the remote-access rows typed and pasted through its controls: four
// octets 0 to 255 are taken, anything else is refused with the message and writes nothing; an
// entry with a port takes ports 1 to 65535.
#include "PathsFixture.h"

#include "ui/kit/FrameIpAdr.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <array>

namespace pathstest {
namespace {

// The entry under test works on pointers into this fixture, so a store shows directly in addr or
// portValue. The entry is declared last and therefore destroyed first, while its targets still
// exist.
class IpAdrInput : public PathsTest {
protected:
    // Replaces the entry of an earlier round with a new one on the same storage. Tests set addr or
    // portValue before the call, so that the new entry starts from known values.
    TFrameIP_Adr& Make(bool port) {
        TFrameIP_Adr::TSpec spec;
        spec.Addr = kit::TFieldAt{addr.data()};
        spec.AltAddr = alt.data();
        spec.ErrorText = "no address";
        spec.Port = kit::TFieldAt{&portValue};
        spec.HasPort = port;
        entry = std::make_unique<TFrameIP_Adr>(&harness.Form(), spec, harness.Args());
        entry->SetParent(&harness.Form());
        return *entry;
    }
    std::array<std::uint8_t, 4> addr{1, 2, 3, 4};
    std::array<std::uint32_t, 4> alt{0, 0, 0, 0};
    std::uint32_t portValue = 80;
    std::unique_ptr<TFrameIP_Adr> entry;
};

TEST_F(IpAdrInput, FourOctetsOfDigitsAreTakenAndNothingElseIsWritten) {
    // Typing and pasting are kept apart because typed keys pass a filter and pasted text does not:
    // a typed "1x" arrives as 1 and is taken, while a pasted "+12" arrives whole and must be
    // refused by the store.
    struct Case {
        std::array<const char*, 4> octets;
        bool pasted;
        bool taken;
        std::array<std::uint8_t, 4> stored;
    };
    const Case cases[] = {
        {{"10", "20", "30", "40"}, false, true, {10, 20, 30, 40}},
        {{"0", "0", "0", "0"}, false, true, {0, 0, 0, 0}},
        {{"255", "255", "255", "255"}, false, true, {255, 255, 255, 255}},
        {{"007", "1", "1", "1"}, false, true, {7, 1, 1, 1}},
        {{"256", "1", "1", "1"}, false, false, {1, 2, 3, 4}},
        {{"999", "1", "1", "1"}, false, false, {1, 2, 3, 4}},
        {{"1", "1", "", "1"}, false, false, {1, 2, 3, 4}},
        {{"", "", "", ""}, false, false, {1, 2, 3, 4}},
        {{"1x", "1", "1", "1"}, false, true, {1, 1, 1, 1}}, // the key filter drops the letter
        {{"+12", "1", "1", "1"}, true, false, {1, 2, 3, 4}},
        {{"-0", "1", "1", "1"}, true, false, {1, 2, 3, 4}},
        {{"1", "2", "3", "4:5"}, true, false, {1, 2, 3, 4}},
        {{"1", "2.", "3", "4"}, true, false, {1, 2, 3, 4}},
        {{" 1", "2", "3", "4"}, true, false, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.octets[0]) + "." + c.octets[1] + "." + c.octets[2] + "." + c.octets[3]);
        addr = {1, 2, 3, 4};
        Make(false);
        for (int i = 0; i < 4; ++i) {
            TEdit* e = entry->EditAdr[i];
            // The field holds the loaded octet, which must go first or the new text would mix with
            // it.
            e->UserSetText("");
            if (c.pasted)
                e->UserPaste(c.octets[static_cast<std::size_t>(i)]);
            else
                e->UserType(c.octets[static_cast<std::size_t>(i)]);
        }
        // The box has to be announced before the store, which is what brings it up.
        if (!c.taken) dialogs.ExpectBox("no address");
        entry->LoadStore(1);
        EXPECT_EQ(Doc().StoreError, c.taken ? 0 : 1);
        EXPECT_EQ(addr, c.stored);
        // The error flag belongs to the document and outlives the entry, so a refused case would
        // otherwise mark the next one.
        Doc().StoreError = 0;
    }
}

TEST_F(IpAdrInput, APortIsOneTo65535InDigits) {
    // The limits are tried from both sides: 1 and 65535 are taken, 0 and 65536 refused. If the
    // colon in "8:0" were dropped, the result would be 80, equal to the start value, so there the
    // expected message is what tells a refusal from a store.
    for (const auto& [port, taken, stored] : {std::tuple{"1", true, 1u},
                                              {"65535", true, 65535u},
                                              {"0", false, 80u},
                                              {"65536", false, 80u},
                                              {"", false, 80u},
                                              {"8:0", false, 80u}}) {
        SCOPED_TRACE(port);
        portValue = 80;
        Make(true);
        entry->EditPort->UserSetText("");
        entry->EditPort->UserPaste(port);
        if (!taken) dialogs.ExpectBox("no address");
        entry->LoadStore(1);
        EXPECT_EQ(portValue, stored);
        Doc().StoreError = 0;
    }
}

// Switching the entry off does not spare it the check. Just the second octet is wrong, the others
// hold their loaded values, and the count of shown boxes makes sure that the fault is not reported
// twice.
TEST_F(IpAdrInput, ASwitchedOffEntryRefusesAnOctetAbove255BeforeWritingWithOneMessage) {
    Make(false);
    entry->EditAdr[1]->UserSetText("300");
    entry->EnableControls(0);
    dialogs.ExpectBox("no address");
    entry->LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 1);
    EXPECT_EQ(addr, (std::array<std::uint8_t, 4>{1, 2, 3, 4})) << "nothing written";
    EXPECT_EQ(dialogs.Shown().size(), 1u) << "one message";
}

} // namespace
} // namespace pathstest
