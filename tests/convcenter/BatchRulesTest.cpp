// The batch run's rules without a window: a row's way and number as the engine's link type
// and address, the modems a provider query asks, versions as numbers, the provider texts and
// the questions before a send.
#include "convcenter/BatchRules.h"

#include "core/CfgDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace convcenter;
using Kind = TWayTarget::Kind;

TEST(BatchRules, AWayAndNumberGiveTheLinkTypeAndDialString) {
    struct TCase {
        const char* Way;
        const char* Number;
        Kind WantKind;
        int LinkType;
        const char* Address;
        const char* Refusal;
    };
    const TCase cases[] = {
        {"ISDN", "0301234", Kind::Dial, 0, "00301234C18", ""},
        {"GSM", "01701234", Kind::Dial, 0, "001701234C11", ""},
        {"PSTN", "0301234", Kind::Dial, 1, "00301234C4", ""},
        {"IP", "10.0.0.5:2101", Kind::Tcp, 3, "10.0.0.5:2101", ""},
        {"KZV", "4711", Kind::Server, 3, "", ""},
        // Nothing is dialled that reaches no device: an empty or non-digit number, an
        // address that is none (0.0.0.0 would reach this computer), a way nobody knows.
        {"ISDN", "", Kind::Refused, -1, "", "MsgIsdnNotationError"},
        {"PSTN", "+49301234", Kind::Refused, -1, "", "MsgIsdnNotationError"},
        {"IP", "10.0.0.5", Kind::Refused, -1, "", "MsgIPPortError"},
        {"IP", "10.0.0.300:1", Kind::Refused, -1, "", "MsgIPPortError"},
        {"KZV", "", Kind::Refused, -1, "", "MsgKZVIPError"},
        {"X31", "1234", Kind::Refused, -1, "", "MsgNoWay"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Way) + " " + c.Number);
        const TWayTarget t = WayTarget(c.Way, c.Number, "0");
        EXPECT_EQ(t.WayKind, c.WantKind);
        EXPECT_EQ(t.LinkType, c.LinkType);
        EXPECT_EQ(t.Address, c.Address);
        EXPECT_EQ(t.Refusal, c.Refusal);
    }
}

TEST(BatchRules, TheProviderQueryAsksTheModemsOfTheDeviceType) {
    // {type, with IP function 2, without}
    const int table[][3] = {{0, 255, 255}, {1, 1, 1},     {2, 1, 255}, {3, 2, 1},     {4, 1, 1},
                            {5, 1, 255},   {6, 255, 255}, {7, 2, 1},   {8, 1, 1},     {9, 0, 255},
                            {10, 0, 0},    {11, 2, 2},    {12, 2, 2},  {13, 255, 255}};
    for (const auto& row : table) {
        EXPECT_EQ(GsmQueryKind(static_cast<std::uint32_t>(row[0]), 2), row[1]) << row[0];
        EXPECT_EQ(GsmQueryKind(static_cast<std::uint32_t>(row[0]), 0), row[2]) << row[0];
    }
}

TEST(BatchRules, VersionsCompareAsNumbers) {
    EXPECT_EQ(VersionNumber("5.14"), 514);
    EXPECT_EQ(VersionNumber("4.99"), 499);
    // As text "1000" would come before "514": a newer device would lose its query.
    EXPECT_EQ(VersionNumber("10.00"), 1000);
    EXPECT_GE(VersionNumber("10.00"), kProviderQueryFrom);
    EXPECT_EQ(VersionNumber("2.09"), kFirmwareUpdateFrom);
    EXPECT_EQ(VersionNumber(""), 0);
    EXPECT_EQ(VersionNumber("V2.x"), 0);
}

TModemAnswer Answer(bool umts, std::uint32_t configured, std::uint32_t listed, std::uint32_t quality,
                    std::uint32_t net = 0) {
    TModemAnswer a;
    a.Present = true;
    a.Umts = umts;
    a.ConfiguredCode = configured;
    a.FirstListCode = listed;
    a.Quality = quality;
    a.NetKind = net;
    a.Sim = "8949";
    a.Imsi = "26201";
    return a;
}

TEST(BatchRules, TheProviderTextsTakeTheCodeTheDeviceUses) {
    // No code configured: the first of the device's list; configured: that one, whatever the
    // list holds.
    EXPECT_EQ(ProviderText(Answer(false, 0, 26201, 50), true), "Code:26201/ SIM:8949/ IMSI:26201");
    EXPECT_EQ(ProviderText(Answer(false, 26202, 26201, 50), true), "Code:26202/ SIM:8949/ IMSI:26201");
    // The UMTS record's configured code reads as a signed number.
    EXPECT_EQ(ProviderText(Answer(true, 0xFFFFFFFFu, 26201, 50), false), "Code:-1/ SIM8949/ IMSI:26201");
    EXPECT_EQ(QualityText("UMTS", Answer(true, 0, 0, 71, 1)), "UMTS(2G) 71%");
    EXPECT_EQ(QualityText("UMTS", Answer(true, 0, 0, 71, 2)), "UMTS(3G) 71%");
    EXPECT_EQ(QualityText("GSM", Answer(false, 0, 0, 40, 2)), "GSM 40%");
}

TEST(BatchRules, TheProviderFieldsOfOneAndTwoModems) {
    TModemAnswer none;
    const TModemAnswer gsm = Answer(false, 0, 26201, 40);
    const TModemAnswer umts = Answer(true, 26203, 0, 71, 1);

    // Two modems: the first way's quality, "%," and the second way's text; a SIM text each.
    TProviderFields f = ProviderFields(2, gsm, umts, false, 700, "UMTS", "GSM");
    EXPECT_EQ(f.Quality, "UMTS(2G) 71%,GSM 40%");
    EXPECT_EQ(f.Sim1, "Code:26203/ SIM8949/ IMSI:26201");
    EXPECT_EQ(f.Sim2, "Code:26201/ SIM:8949/ IMSI:26201");
    // Below 7.00 the SIM texts are emptied; the quality stays.
    f = ProviderFields(2, gsm, umts, false, 699, "UMTS", "GSM");
    EXPECT_EQ(f.Sim1, "");
    EXPECT_EQ(f.Sim2, "");
    // A first way without its record present leaves SIM 1 as it was.
    f = ProviderFields(2, gsm, none, false, 700, "UMTS", "GSM");
    EXPECT_EQ(f.Quality, "GSM 40%");
    EXPECT_FALSE(f.Sim1.has_value());

    // One modem: the GSM text without a colon when its code came from the list.
    f = ProviderFields(1, gsm, none, false, 711, "IP", "GSM");
    EXPECT_EQ(f.Quality, "GSM 40%");
    EXPECT_EQ(f.Sim1, "Code:26201/ SIM8949/ IMSI:26201");
    EXPECT_FALSE(f.Sim2.has_value());
    // The IP function 2 makes the UMTS data count even when its record is not present.
    TModemAnswer umtsOff = umts;
    umtsOff.Present = false;
    f = ProviderFields(0, none, umtsOff, true, 711, "UMTS", "UMTS");
    EXPECT_EQ(f.Quality, "UMTS(2G) 71%");
    // An empty answer writes nothing.
    f = ProviderFields(1, none, none, false, 711, "IP", "GSM");
    EXPECT_FALSE(f.Quality || f.Sim1 || f.Sim2);
}

TEST(BatchRules, ASendAsksWhereTheRowsNumbersAndAddressesDifferFromTheConfiguration) {
    auto doc = std::make_unique<TCfgDocument>();
    std::strcpy(doc->CfgData.WegISDN.WegNr, "0301234");
    TDeviceRow row;
    row[fWeg] = "ISDN";
    row[fRufnummer] = "1234"; // part of the configured number: no question
    row[fWeg2] = "IP";
    row[fRufnummer2] = "10.0.0.5:2101";
    EXPECT_TRUE(SendAddressQuestions(row, *doc).empty());

    row[fRufnummer] = "5678";
    const std::uint8_t own[4] = {10, 0, 0, 6};
    std::memcpy(doc->CfgData.WegIP.OwnAdr, own, 4);
    doc->CfgData.WegIP.TcpRPort = 2102;
    const auto q = SendAddressQuestions(row, *doc);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].Prefix + q[0].Key, "ISDN: MsgSendRufNrError");
    EXPECT_EQ(q[1].Prefix + q[1].Key, "IP: MsgSendIPAdrError");
    EXPECT_EQ(q[2].Prefix + q[2].Key, "IP: MsgSendIPAdrPortError");
}

TEST(BatchRules, ACustomerFileStaysInTheDataFolder) {
    const std::string types[13] = {"ISDN",   "ISDNGSM",  "ISDNIP", "IPGSM", "PSTNGSM", "PSTNIP",  "PSTN",
                                   "IPGPRS", "ISDNGPRS", "IP",     "GSM",   "UMTSGSM", "UMTSGPRS"};
    EXPECT_EQ(CustomerFile("/d/", "Meier", 9, types), "/d/Meier.IP");
    EXPECT_EQ(CustomerFile("/d/",
                           "M\xFC"
                           "ller",
                           3, types),
              "/d/M\xC3\xBCller.IPGSM");
    for (const char* bad : {"", "..", "a/b", "a\\b", "c:x"})
        EXPECT_EQ(CustomerFile("/d/", bad, 9, types), "") << bad;
    EXPECT_EQ(CustomerFile("/d/", "Meier", 13, types), "");
}

} // namespace
