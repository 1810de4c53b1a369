// Path types by device type and the path-name placeholders.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"

#include <gtest/gtest.h>

#include <memory>

namespace core_tests {
namespace {

// Looks up the names of a device type's two transmission paths and puts them into texts with
// placeholders. The names are read from this language file while a Global_Fkt is being built, so
// the fixture writes the file first and then creates its own object. After that a test only
// changes the device type in the document and asks again. Type numbers without an entry are tried
// too.
const char* kLang = "[MainForm]\r\n"
                    "JQTYP_ISDN=ISDN\r\nJQTYP_GSM=GSM\r\nJQTYP_IP=IP\r\nJQTYP_X31=X.31\r\n"
                    "JQTYP_PSTN=Analog\r\nJQTYP_GPRS=GPRS\r\nJQTYP_UMTS=UMTS\r\n";

class GlobalfktPathNames : public CoreTest {
protected:
    GlobalfktPathNames() {
        WriteFile(LanguageFile(), kLang);
        g = std::make_unique<Global_Fkt>(doc, ctx);
    }
    void Dev(std::uint32_t t) { doc.CfgData.Geraet.DevTyp = t; }
    std::unique_ptr<Global_Fkt> g;
};

TEST_F(GlobalfktPathNames, NamesOfEveryDeviceType) {
    // The row is the device type; an empty second name means that the device has only one path.
    const char* expected[13][2] = {{"ISDN", "X.31"},  {"ISDN", "GSM"},  {"ISDN", "IP"}, {"IP", "GSM"},
                                   {"Analog", "GSM"}, {"Analog", "IP"}, {"Analog", ""}, {"IP", "GPRS"},
                                   {"ISDN", "GPRS"},  {"IP", ""},       {"GSM", ""},    {"UMTS", "GSM"},
                                   {"UMTS", "GPRS"}};
    for (std::uint32_t t = 0; t < 13; ++t) {
        Dev(t);
        // The dashes show that an empty second name is really written and not just left over.
        std::string first = "-", second = "-";
        g->GetWegTypNames(&first, &second);
        EXPECT_EQ(first, expected[t][0]) << t;
        EXPECT_EQ(second, expected[t][1]) << t;
        // In a text the missing second path appears as "----", not as nothing.
        const std::string shown = *expected[t][1] ? expected[t][1] : "----";
        EXPECT_EQ(g->InsertWegTypNames("1: %1, 2: %2"), std::string("1: ") + expected[t][0] + ", 2: " + shown)
            << t;
    }
    // For an unknown device type the outputs keep their old contents, while placeholders are
    // replaced by empty text.
    Dev(13);
    std::string first = "keep", second = "keep";
    g->GetWegTypNames(&first, &second);
    EXPECT_EQ(first, "keep");
    EXPECT_EQ(second, "keep");
    EXPECT_EQ(g->InsertWegTypNames("[%1|%2]"), "[|]");
}

TEST_F(GlobalfktPathNames, PlaceholdersOnceEach) {
    Dev(1);
    EXPECT_EQ(g->InsertWegTypNames("%1 %1 %2 %2"), "ISDN %1 GSM %2");
    EXPECT_EQ(g->InsertWegTypNames("ohne"), "ohne");
    // A first name holding "%2" is filled in turn.
    g->WegTypName[Global_Fkt::WegTypISDN] = "I%2";
    // "%1" is filled before "%2": the text first becomes "I%2" and then "IGSM".
    EXPECT_EQ(g->InsertWegTypNames("%1"), "IGSM");
}

TEST_F(GlobalfktPathNames, MissingLanguageFileGivesStars) {
    ctx.BasePath = dir + "Fehlt";
    // The names already held by g would hide the missing file, so a new object is built after the
    // path has changed.
    const auto fresh = std::make_unique<Global_Fkt>(doc, ctx);
    Dev(2);
    std::string first, second;
    fresh->GetWegTypNames(&first, &second);
    EXPECT_EQ(first, "**");
    EXPECT_EQ(second, "**");
    EXPECT_EQ(fresh->InsertWegTypNames("%1/%2"), "**/**");
}

TEST_F(GlobalfktPathNames, IsWegTyp) {
    Dev(6);
    // Type 5 is the analog path, the only one of device 6; the value 255 asks whether the second
    // path is absent.
    EXPECT_TRUE(gf.IsWegTyp(5, 0));
    EXPECT_TRUE(gf.IsWegTyp(255, 1));
    Dev(0);
    EXPECT_TRUE(gf.IsWegTyp(4, 1));
    EXPECT_FALSE(gf.IsWegTyp(4, 0));
    EXPECT_TRUE(gf.IsWegTyp(1, 0));
    // Paths are numbered 0 and 1; another path number gives false, as does the unknown device type
    // 40 below.
    EXPECT_FALSE(gf.IsWegTyp(1, 2));
    Dev(12);
    EXPECT_TRUE(gf.IsWegTyp(7, 0));
    EXPECT_TRUE(gf.IsWegTyp(6, 1));
    Dev(40);
    EXPECT_FALSE(gf.IsWegTyp(1, 0));
}

TEST_F(GlobalfktPathNames, NumberIpWegName) {
    // Only the first IP name gets the number; the second one stays as it is.
    EXPECT_EQ(g->NumberIpWegName("Weg IP und IP", 2), "Weg IP2 und IP");
    EXPECT_EQ(g->NumberIpWegName("Weg GSM", 2), "Weg GSM");
    EXPECT_EQ(g->NumberIpWegName("IP", -1), "IP-1");
    g->WegTypName[Global_Fkt::WegTypIP] = "LAN-IP";
    EXPECT_EQ(g->NumberIpWegName("via LAN-IP", 1), "via LA1N-IP");
}

} // namespace
} // namespace core_tests
