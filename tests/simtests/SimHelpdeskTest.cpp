// The module measurement, the deletion of the configuration, the key check and the GSM provider
// report, as the program's decoder reads them (the helpdesk side: SimHelpdeskSideTest.cpp).
#include "SimProgramLink.h"

#include "DeviceCommands.h"
#include "DeviceReports.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::Got;
using simtest::ProgramLink;
using Bytes = std::vector<std::uint8_t>;

TEST(SimHelpdesk, TheModuleMeasurementIsAcknowledgedAndReported) {
    SimSettings s;
    // These bytes follow the report code unchanged, so the payload of the 2q can be given exactly.
    s.helpdesk.measResult = {1, 2, 3};
    ProgramLink link(s);
    link.Login();
    const auto got = link.Send('2', HDREQ, {HDREQ_JEZ_MESS, 3, 0});
    // Acknowledgement, confirmation and result arrive in this order, and got[2] is read only once
    // all three are there.
    ASSERT_EQ(simtest::Show(got), "ACK 1b 2q");
    EXPECT_EQ(got[2].payload, (Bytes{HD_JEZ_MESS_RES, 1, 2, 3}));
}

TEST(SimHelpdesk, DeletingTheConfigurationIsConfirmedOnlyWhenSet) {
    // The setting decides about the 1b alone. The stored image is gone and the deletion counted in
    // both runs.
    for (bool confirm : {false, true}) {
        SimSettings s;
        s.confirmDelete = confirm;
        ProgramLink link(s);
        // An image has to be stored first, otherwise an empty one at the end would prove nothing.
        link.device.SetStoredImage(Bytes(100, 1));
        link.Login();
        EXPECT_EQ(simtest::Show(link.Send('2', BKMD_DELETE_CFG)), confirm ? "ACK 1b" : "ACK");
        EXPECT_TRUE(link.device.StoredImage().empty());
        EXPECT_EQ(link.device.ConfigDeletes(), 1);
    }
}

TEST(SimKeyCheck, AnswersTheCheckAndStoresTheKey) {
    for (std::uint8_t result : {1, 2, 3, 4}) {
        SimSettings s;
        s.keyCheckResult = result;
        ProgramLink link(s);
        link.Login();
        Bytes check(kKeyRequestSize, 0);
        check[0] = FCT_CHECK_KEY;
        const auto got = link.Send('2', BKMD_KEY_REQ, check);
        ASSERT_EQ(simtest::Show(got), "ACK 2s");
        // The braces make a list of one byte with the result's value; parentheses would make that
        // many zero bytes.
        EXPECT_EQ(got[1].payload, Bytes{result});
    }
    ProgramLink link;
    link.Login();
    Bytes save(kKeyRequestSize, 0);
    save[0] = FCT_SAVE_KEY;
    save[1] = 1;
    // Bytes 4 to 21 each get their own index as value, so a key stored shifted or cut would not
    // compare equal.
    for (std::size_t i = 4; i < 22; ++i)
        save[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(simtest::Show(link.Send('2', BKMD_KEY_REQ, save)), "ACK 1b");
    ASSERT_TRUE(link.device.StoredKey());
    // The device keeps the request without its first byte, the function code.
    EXPECT_EQ(*link.device.StoredKey(), Bytes(save.begin() + 1, save.end()));
}

TEST(SimGsmProvider, ReportCarriesTheEntriesAtTheirPlaces) {
    SimSettings s;
    s.gsm.status = 2;
    // The name has 19 characters; the first 16, "Netz-Drei-Mobil-", are what the report carries.
    s.gsm.entries[3] = {1, "Netz-Drei-Mobil-XYZ", 26203}; // longer than its 16 characters
    s.gsm.level1 = 25, s.gsm.level2 = 4, s.gsm.mode = 1;
    s.gsm.simNumber = "89490200001234567890";
    s.gsm.imsi = "262011234567890";
    ProgramLink link(s);
    link.Login();
    const auto got = link.Send('2', BKMD_GSM_PROVIDER_REQ, {1, 0});
    ASSERT_EQ(simtest::Show(got), "ACK 2t");
    const Bytes& p = got[1].payload;
    // Makes sure of the 15 digits of the last text and its closing zero before any byte is read.
    ASSERT_GE(p.size(), kProviderImsiAt + 16);
    EXPECT_EQ(p[0], 2);
    EXPECT_EQ(p[1], 0); // entry 0 not in use
    EXPECT_EQ(p[2], 0);
    // The entries follow the status byte at a fixed size, so entry 3 keeps its place although
    // entry 0 is not in use.
    const std::size_t e3 = 1 + 3 * kProviderEntrySize;
    EXPECT_EQ(p[e3], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[e3 + 1])), "Netz-Drei-Mobil-");
    // The number takes three bytes, low byte first: 26203 is 0x665B and travels as 0x5B, 0x66,
    // 0x00.
    EXPECT_EQ(p[e3 + 18] | (p[e3 + 19] << 8) | (p[e3 + 20] << 16), 26203);
    EXPECT_EQ(p[177], 25);
    EXPECT_EQ(p[178], 4);
    EXPECT_EQ(p[179], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[kProviderSimAt])), "89490200001234567890");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[kProviderImsiAt])), "262011234567890");
    // The device records the payload of each provider request, without the command.
    EXPECT_EQ(link.device.ProviderRequests(), (std::vector<Bytes>{{1, 0}}));
}

} // namespace
