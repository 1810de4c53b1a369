// The bit patterns of a bit-pattern module: what a pattern decides of its line (function and
// switch-off flag), and the bit-pattern file: what it reads, what it refuses whole, and that it
// writes only the lines and ports of the module's own range.
#include "core/BitMusterFile.h"
#include "core/BitMusterRules.h"
#include "core/CfgDocument.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Packed record fields are compared by value.
std::uint32_t U(std::uint32_t v) {
    return v;
}

class BitMuster : public testing::Test {
protected:
    std::unique_ptr<TCfgData> d = std::make_unique<TCfgData>();
    TModulRange range{6, 9, 16, 5, 8}; // lines 9 to 16, ports 5 to 8
    void Pattern(int slot, int entry, const char* text) {
        auto* entries = reinterpret_cast<char(*)[5]>(&d->BitMuster[slot]);
        std::strncpy(entries[entry], text, 5);
    }
};

TEST_F(BitMuster, APatternSetsItsLinesFunctionAndSwitchOffFlag) {
    struct Case {
        int input;
        const char* pattern;
        std::uint32_t fkt;        // 99: left as it was
        std::uint32_t switchable; // 99: left as it was
    };
    const Case cases[] = {
        {0, "", 99, 99},   {1, "0", 99, 99},  {2, "0000", 99, 99},
        {3, "0010", 6, 0}, {4, "0011", 0, 0}, {7, "0011", 2, 0}, // the range's last line arms
        {5, "0090", 6, 1}, {6, "00A1", 0, 0},                    // A to F are no decimal digit
    };
    for (const Case& c : cases) {
        Pattern(3, c.input, c.pattern);
        d->Linie[8 + c.input].LiFkt = 99;
        d->Linie[8 + c.input].Abschaltbar = 99;
    }
    bitmuster::ApplyFunctions(*d, range, 3);
    bitmuster::ApplySwitchable(*d, range, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(U(d->Linie[8 + c.input].LiFkt), c.fkt);
        EXPECT_EQ(U(d->Linie[8 + c.input].Abschaltbar), c.switchable);
    }
    // Inputs past the module's own lines belong to the next module.
    Pattern(3, 8, "0010");
    d->Linie[16].LiFkt = 99;
    bitmuster::ApplyFunctions(*d, range, 3);
    EXPECT_EQ(U(d->Linie[16].LiFkt), 99u);
}

TEST_F(BitMuster, AFileReadsPatternsNamesAndDefaults) {
    const std::string text =
        "; exported\r\n[Linie]\r\nL3=0010;Door\r\nl15 = 0011\r\nL4=0000;\r\n"
        "[PORT]\r\nP2=0F0F;Sir\xE8ne\r\nP1=0F0F\r\n[Setzart]\r\nS1=1;2\r\n[Zustand]\r\nZ3=\"00FF\"\r\n";
    bitmuster::TFile f;
    std::string error;
    // The set modes take the whole value: "1;2" is no pattern.
    ASSERT_FALSE(bitmuster::ParseFile(text, f, error));
    EXPECT_NE(error.find("[Setzart] S1"), std::string::npos) << error;

    const std::string good = text.substr(0, text.find("S1=")) + "S1=0001\r\n[Zustand]\r\nZ3=\"00FF\"\r\n";
    ASSERT_TRUE(bitmuster::ParseFile(good, f, error)) << error;
    EXPECT_EQ(f.Linie[2].Pattern, "0010");
    EXPECT_TRUE(f.Linie[2].HasName);
    EXPECT_EQ(f.Linie[2].Name, "Door");
    EXPECT_EQ(f.Linie[14].Pattern, "0011");
    EXPECT_FALSE(f.Linie[14].HasName);
    EXPECT_TRUE(f.Linie[3].HasName) << "an empty name after \";\" empties the line's name";
    EXPECT_EQ(f.Linie[0].Pattern, "0000") << "a missing key";
    EXPECT_EQ(f.Port[1].Name, "Sir\xC3\xA8ne") << "code page 1252 read as such";
    EXPECT_FALSE(f.Port[0].HasName);
    EXPECT_EQ(f.Setzart[0], "0001");
    EXPECT_EQ(f.Setzart[3], "0000");
    EXPECT_EQ(f.Zustand[2], "00FF");

    ASSERT_TRUE(bitmuster::ParseFile("", f, error)) << "an empty file has no keys";
    EXPECT_EQ(f.Port[7].Pattern, "0000");
}

TEST_F(BitMuster, ADamagedOrForeignFileIsRefusedWhole) {
    const std::string longName(61, 'x');
    struct Case {
        const char* what;
        std::string text;
        const char* place; // a part of the error
    };
    const Case cases[] = {
        {"NUL byte", std::string("[Linie]\r\nL1=0010\0\r\n", 18), "NUL"},
        {"broken section line", "[Linie\r\nL1=0010\r\n", "bracket"},
        {"foreign section", "[Linie]\r\nL1=0010\r\n[General]\r\nName=x\r\n", "[General]"},
        {"key before a section", "L1=0010\r\n[Linie]\r\n", "L1"},
        {"key past the inputs", "[Linie]\r\nL17=0010\r\n", "L17"},
        {"port past the outputs", "[Port]\r\nP9=0010\r\n", "P9"},
        {"key of another section", "[Zustand]\r\nL1=0010\r\n", "L1"},
        {"leading zero key", "[Linie]\r\nL01=0010\r\n", "L01"},
        {"pattern too long", "[Linie]\r\nL2=00100\r\n", "[Linie] L2"},
        {"no hexadecimal digits", "[Port]\r\nP3=00G0;Lamp\r\n", "[Port] P3"},
        {"line name too long", "[Linie]\r\nL1=0010;" + longName + "\r\n", "[Linie] L1"},
        {"port name too long", "[Port]\r\nP1=0010;" + std::string(21, 'p') + "\r\n", "[Port] P1"},
        {"semicolon in a name", "[Linie]\r\nL5=0011;Door;back\r\n", "[Linie] L5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bitmuster::TFile f;
        std::string error;
        EXPECT_FALSE(bitmuster::ParseFile(c.text, f, error));
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
    // Sixty characters fill the line's field exactly and are taken.
    bitmuster::TFile f;
    std::string error;
    EXPECT_TRUE(bitmuster::ParseFile("[Linie]\r\nL1=0010;" + longName.substr(1) + "\r\n", f, error)) << error;
}

TEST_F(BitMuster, TheImportWritesOnlyTheModulesOwnLinesAndPorts) {
    bitmuster::TFile f;
    for (int i = 0; i < 16; ++i) {
        f.Linie[static_cast<std::size_t>(i)] = {"0010", true, "L" + std::to_string(i + 1)};
    }
    for (int i = 0; i < 8; ++i)
        f.Port[static_cast<std::size_t>(i)] = {"0F0F", true, "P" + std::to_string(i + 1)};
    f.Linie[14].Pattern = "0011";
    f.Linie[0] = {"0000", false, ""}; // no pattern, no name: the line stays as it was
    rtl::ToRecordText(d->Linie[8].Txt, "Kept");
    d->Linie[8].LiFkt = 3;
    d->Port[8].PortNr = 77;
    bitmuster::ApplyToRecords(*d, range, 3, f);

    EXPECT_EQ(rtl::FromRecordText(d->Linie[8].Txt), "Kept");
    EXPECT_EQ(U(d->Linie[8].LiFkt), 3u);
    const TCfgLinie& third = d->Linie[10];
    EXPECT_EQ(rtl::FromRecordText(third.Txt), "L3");
    EXPECT_EQ(U(third.LiFkt), 6u);
    EXPECT_EQ(U(third.ModulIdx), 3u);
    EXPECT_EQ(U(third.ModulArt), 6u);
    EXPECT_EQ(U(third.ModulAdr), 2u);
    EXPECT_EQ(rtl::FromRecordText(d->Linie[15].Txt), "L8");
    EXPECT_EQ(d->Linie[16].Txt[0], '\0') << "the ninth input has no line in an eight-line module";
    EXPECT_EQ(U(d->Linie[22].LiFkt), 0u) << "nor the fifteenth";

    const TCfgPort& p2 = d->Port[5];
    EXPECT_EQ(rtl::FromRecordText(p2.Bez), "P2");
    EXPECT_EQ(U(p2.Modul), 3u);
    EXPECT_EQ(U(p2.ModulTyp), 6u);
    EXPECT_EQ(U(p2.ModulPos), 1u);
    EXPECT_EQ(U(p2.PortNr), 5u);
    EXPECT_EQ(U(d->Port[8].PortNr), 77u) << "the fifth output has no port in a module of four";
    EXPECT_EQ(d->Port[8].Bez[0], '\0');

    // A module at the end of the lines and ports never writes past the areas.
    const TModulRange last{6, 250, 300, 150, 160};
    bitmuster::ApplyToRecords(*d, last, 15, f);
    EXPECT_EQ(rtl::FromRecordText(d->Linie[255].Txt), "L7");
    EXPECT_EQ(rtl::FromRecordText(d->Port[151].Bez), "P3");
}

} // namespace
