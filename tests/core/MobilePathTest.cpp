// The mobile paths' rules without a window: the settings file's providers, the device's report
// sorted for the page, the modem's interface port record and the GPRS access point name.
#include "CoreFixture.h"

#include "core/MobilePath.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

/// A word of a packed record, copied out for a check to bind to.
std::uint32_t W(std::uint32_t v) {
    return v;
}

class MobilePath : public core_tests::CoreTest {
protected:
    // Set before the test body runs, since the tests here ask for SettingsFile() and dir straight
    // away.
    MobilePath() { UseBasePath(); }
};

TEST_F(MobilePath, TheSettingsFileListsProvidersByKeyNumberWithTheirApns) {
    // Keys 2, 4, 5 and 100 yield no provider: 2 is absent, 4 holds only asterisks, 5 is empty and
    // 100 lies past the last key read. A gap does not end the search, as 7, 8 and 99 are still
    // found. Key 8 stands last in the file yet comes before 99 in the list, so the key number sets
    // the order and not the position in the file.
    WriteFile(SettingsFile(), "[GSM Provider]\r\n"
                              "Provider1=Alpha Mobil;26201\r\n"
                              "ProviderAPN1=internet.alpha\r\n"
                              "Provider3=Beta;26202\r\n"
                              "Provider4=**\r\n"
                              "Provider5=\r\n"
                              "Provider7=26203\r\n"
                              "ProviderAPN7=gamma\r\n"
                              "Provider99=Last;1\r\n"
                              "Provider100=Beyond;2\r\n"
                              "Provider8=" +
                                  std::string(45, 'N') + ";26204\r\n" +
                                  "ProviderAPN8=" + std::string(45, 'a') + "\r\n");
    const std::vector<mobile::TProvider> list = mobile::ReadProviders(SettingsFile());
    // Five providers from keys 1, 3, 7, 8 and 99, plus the fixed entry at index 0.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].Name, "----");
    EXPECT_EQ(list[0].OpCode, "");
    EXPECT_EQ(list[0].Apn, "----");
    EXPECT_EQ(list[1].Name, "Alpha Mobil");
    EXPECT_EQ(list[1].OpCode, "26201");
    EXPECT_EQ(list[1].Apn, "internet.alpha");
    EXPECT_EQ(list[2].Name, "Beta");
    EXPECT_EQ(list[2].Apn, "") << "a missing APN key is empty";
    EXPECT_EQ(list[3].Name, "") << "a value without ';' is a code without a name";
    EXPECT_EQ(list[3].OpCode, "26203");
    // Names and access points of 45 characters are cut to 40.
    EXPECT_EQ(list[4].Name, std::string(40, 'N'));
    EXPECT_EQ(list[4].Apn, std::string(40, 'a'));
    EXPECT_EQ(list[5].Name, "Last");
    // The result is an index into the list and not the key number: Beta has key 3 but index 2.
    // Codes that are not found, the empty one included, fall back to entry 0, so a caller cannot
    // tell unknown from none chosen.
    EXPECT_EQ(mobile::ProviderOfCode(list, "26202"), 2);
    EXPECT_EQ(mobile::ProviderOfCode(list, "0"), 0);
    EXPECT_EQ(mobile::ProviderOfCode(list, ""), 0);
    EXPECT_EQ(mobile::ProviderOfCode(list, "99999"), 0);
    // A missing file is no error; the list still has its entry 0, so index 0 can be used in any
    // case.
    EXPECT_EQ(mobile::ReadProviders(dir + "missing.ini").size(), 1u);
}

TEST_F(MobilePath, TheReportSortsUsableProvidersFromTheOthers) {
    // Slots 6 and 7 stay zeroed. State 0 alone would put them among the others, as it does slot 5,
    // so it is their empty name that keeps them out.
    TCfgGsmProvider table[8]{};
    const auto put = [&](int i, std::uint8_t state, const char* name) {
        table[i].State = state;
        // Copies without a length check, so a name added here must fit the record's field.
        std::strcpy(table[i].Name, name);
        table[i].OpCode = 26200u + static_cast<std::uint32_t>(i);
    };
    put(0, 2, "Current");
    put(1, 3, "Forbidden");
    put(2, 1, "Available");
    put(3, 9, "Strange");
    put(4, 1, "");
    put(5, 0, "Unknown");
    const mobile::TReportedProviders r = mobile::SortReported(table);
    // Both lists hold indices into the reported table, in table order. States 1 and 2 are usable
    // and 3 and 0 go to the others; state 9 and the nameless slot 4 appear in neither.
    EXPECT_EQ(r.Usable, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.Others, (std::vector<int>{1, 5}));
}

TEST_F(MobilePath, TheGsmModemTakesPortRecordTwo) {
    struct Case {
        std::uint32_t devTyp, devKind, aktiv;
        std::uint32_t function, baud, handshake;
        const char* name;
    };
    // Device type 10 with kind 7 keeps function 9 but runs at 115200 with the handshake on, where
    // type 1 has 9600 without. The type 12 case is inactive and its record is still filled in
    // completely, so only Aktiv tells whether the port is used.
    const Case cases[] = {
        {1, 0, 1, 9, 9600, 0, "GSM"},
        {7, 0, 1, 10, 19200, 0, "GPRS"},
        {12, 0, 0, 10, 19200, 0, "GPRS"},
        {10, 7, 1, 9, 115200, 1, "GSM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.devTyp);
        TCfgData d{};
        d.Geraet.DevTyp = c.devTyp;
        d.WegGSM.Aktiv = c.aktiv;
        mobile::WriteGsmModemPort(d, c.devKind);
        // Always record 2, whose SchnittstNr equals its index.
        const TCfgSchnittstPort p = d.SchnittstPort[2];
        EXPECT_EQ(W(p.Aktiv), c.aktiv);
        EXPECT_EQ(W(p.SchnittstNr), 2u);
        EXPECT_EQ(W(p.Funktion), c.function);
        EXPECT_EQ(W(p.Baudrate), c.baud);
        EXPECT_EQ(W(p.DatenBits), 8u);
        EXPECT_EQ(W(p.StopBits), 1u);
        EXPECT_EQ(W(p.Paritaet), 110u);
        EXPECT_EQ(W(p.PortOption), c.handshake);
        EXPECT_STREQ(p.TypName, c.name);
    }
}

TEST_F(MobilePath, TheUmtsModemReusesItsRecordOrTakesAFreeOne) {
    struct Case {
        std::uint32_t f3, f4, f5;
        bool askKind;
        std::uint32_t devKind;
        int record;
    };
    // A record that already has function 11 wins over a free one: {0, 11, 0} gives 4 although 3 is
    // free. Otherwise {0, 2, 0} gives 3 with askKind set and devKind 2, but 5 if either differs,
    // passing over the free record 3. With {5, 6, 7} nothing is free and record 4 is overwritten.
    const Case cases[] = {
        {0, 2, 0, true, 2, 3}, {0, 2, 0, true, 0, 5},  {0, 11, 0, true, 2, 4},
        {5, 6, 7, true, 0, 4}, {0, 2, 0, false, 2, 5}, {0, 0, 11, true, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.f3) + "," + std::to_string(c.f4) + "," + std::to_string(c.f5));
        TCfgData d{};
        d.SchnittstPort[3].Funktion = c.f3;
        d.SchnittstPort[4].Funktion = c.f4;
        d.SchnittstPort[5].Funktion = c.f5;
        EXPECT_EQ(mobile::WriteUmtsModemPort(d, c.askKind, c.devKind), c.record);
        const TCfgSchnittstPort p = d.SchnittstPort[c.record];
        EXPECT_EQ(W(p.Aktiv), 1u);
        // The number in the record must follow the index chosen, so it changes with the case.
        EXPECT_EQ(W(p.SchnittstNr), static_cast<std::uint32_t>(c.record));
        EXPECT_EQ(W(p.Funktion), 11u);
        EXPECT_EQ(W(p.Baudrate), 115200u);
        EXPECT_STREQ(p.TypName, "UMTS");
    }
}

TEST_F(MobilePath, TheGprsApnGoesToThePacketDestinationOfTheDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        const char* apn;
        int record; // -1: no destination takes it
    };
    // Types 7 and 8 write to destination 0 and type 12 to destination 1; type 3 has none. An empty
    // name and the "----" of the provider list's entry 0 both mean no access point and must not
    // overwrite a node.
    const Case cases[] = {{7, "web.example", 0}, {8, "web.example", 0}, {12, "web.example", 1},
                          {12, "----", -1},      {7, "", -1},           {3, "web.example", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.devTyp) + " " + c.apn);
        TCfgData d{};
        d.Geraet.DevTyp = c.devTyp;
        // Destination 0 starts with a name and a node and destination 1 with neither, so the cases
        // show both what is kept and what is filled in.
        rtl::ToRecordText(d.PppZiel[0].Name, "UMTS");
        rtl::ToRecordText(d.PppZiel[0].EinwKnoten, "umts.node");
        // Taken after the setup, so that the comparison below covers the whole configuration and
        // catches a stray write to any record.
        const TCfgData before = d;
        mobile::CopyGprsApn(d, c.apn);
        if (c.record < 0) {
            EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
            continue;
        }
        // For types 7 and 8 this replaces the node umts.node set above, although the destination
        // keeps its name.
        EXPECT_STREQ(d.PppZiel[c.record].EinwKnoten, c.apn);
        EXPECT_STREQ(d.PppZiel[c.record].Name, c.record == 0 ? "UMTS" : "GPRS")
            << "a named destination keeps its name, an unnamed one is the GPRS one";
        if (c.record == 1) {
            EXPECT_STREQ(d.PppZiel[0].EinwKnoten, "umts.node") << "the UMTS destination keeps its node";
        }
    }
}

} // namespace
