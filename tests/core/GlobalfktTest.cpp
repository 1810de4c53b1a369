// The service object itself: its texts from the language file and its zeroed tables.
#include "core/Globalfkt.h"

#include "core/CoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace core_tests {
namespace {

// Builds Global_Fkt objects under different language files and base paths and looks at what they
// hold right after construction. Message texts and path names are read once by the constructor, so
// each test prepares the file or path first and then creates its own object. A text that cannot be
// found becomes "**" and does not stop construction. The last test covers the large tables, which
// are reached through the object but belong to the document.
class GlobalfktObject : public CoreTest {};

// Looks at each byte, so padding between fields has to be zero as well.
bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

TEST_F(GlobalfktObject, ReadsItsTextsInKeyOrder) {
    // The order in the file differs from the index order on purpose: Schwellwerte stands first
    // here but has index 8. Lookup must go by key.
    WriteFile(LanguageFile(), "[Allg]\r\n"
                              "MsgCheckSchwellwerte=Schwellwerte\r\n"
                              "MsgKndgesperrt=Kunde gesperrt\r\n"
                              "MsgZielCfgError=Ziel\r\n"
                              "MsgDateiError=Datei\r\n"
                              "MsgOnlyNumeric=Nur Ziffern\r\n"
                              "MsgCfgPwdError=Passwort\r\n"
                              "MsgDHCPFirstChar=DHCP\r\n"
                              "MsgCodePageError=Codepage %1\r\n"
                              "MsgAnsagenIniError=Ans\xE4tze\r\n" // cp1252 on disk
                              "[MainForm]\r\n"
                              "JQTYP_ISDN=ISDN\r\nJQTYP_GSM=GSM\r\nJQTYP_IP=IP\r\nJQTYP_X31=X.31\r\n"
                              "JQTYP_PSTN=Analog\r\nJQTYP_GPRS=GPRS\r\nJQTYP_UMTS=UMTS\r\n");
    const auto g = std::make_unique<Global_Fkt>(doc, ctx);
    // The expected texts are in index order and in UTF-8; the file's single byte 0xE4 becomes 0xC3
    // 0xA4.
    const char* msgs[] = {"Kunde gesperrt", "Ziel",        "Datei",          "Nur Ziffern", "Passwort",
                          "DHCP",           "Codepage %1", "Ans\xC3\xA4tze", "Schwellwerte"};
    for (int i = 0; i < Global_Fkt::MsgTextCount; ++i)
        EXPECT_EQ(g->MsgText[i], msgs[i]) << i;
    const char* wege[] = {"ISDN", "GSM", "IP", "X.31", "Analog", "GPRS", "UMTS"};
    for (int i = 0; i < Global_Fkt::WegTypCount; ++i)
        EXPECT_EQ(g->WegTypName[i], wege[i]) << i;
    EXPECT_EQ(g->ReplacePlaceholder(g->MsgText[Global_Fkt::MsgCodePageError], "%1", "'850'"),
              "Codepage '850'");
}

TEST_F(GlobalfktObject, MissingTextsReadAsStars) {
    // MsgOnlyNumeric exists, but under another section, so it must not be found.
    WriteFile(LanguageFile(), "[Andere]\r\nMsgOnlyNumeric=x\r\n[MainForm]\r\nJQTYP_IP=IP\r\n");
    const auto g = std::make_unique<Global_Fkt>(doc, ctx);
    for (const std::string& m : g->MsgText)
        EXPECT_EQ(m, "**");
    EXPECT_EQ(g->WegTypName[Global_Fkt::WegTypIP], "IP");
    EXPECT_EQ(g->WegTypName[Global_Fkt::WegTypGSM], "**");
    // Here gf reads the file at the call; it does not use the texts it took in when it was built.
    EXPECT_EQ(gf.ReadLangText("MainForm", "JQTYP_IP"), "IP");
    EXPECT_EQ(gf.ReadLangText("MainForm", "Fehlt"), "**");

    // Before the context knows its base path (the start-up instance), and with no
    // language file at all.
    ctx.BasePath.clear();
    EXPECT_EQ(gf.LanguageFileName(), "");
    const auto early = std::make_unique<Global_Fkt>(doc, ctx);
    EXPECT_EQ(early->MsgText[Global_Fkt::MsgCodePageError], "**");
    EXPECT_EQ(early->WegTypName[Global_Fkt::WegTypIP], "**");
    // Here the base path is set but no file lies behind it; the result is the same as with no
    // path.
    UseBasePath("NoSuchFile");
    const auto none = std::make_unique<Global_Fkt>(doc, ctx);
    EXPECT_EQ(none->WegTypName[Global_Fkt::WegTypUMTS], "**");
}

TEST_F(GlobalfktObject, FilesAreNamedAfterTheBasePath) {
    // Only the extension is exchanged, .exe for .txt or .ini; folder and base name stay.
    ctx.BasePath = "C:\\Users\\qev\\OrvellExtHlpDsk.exe";
    EXPECT_EQ(gf.LanguageFileName(), "C:\\Users\\qev\\OrvellExtHlpDsk.txt");
    EXPECT_EQ(gf.SettingsFileName(), "C:\\Users\\qev\\OrvellExtHlpDsk.ini");
}

TEST_F(GlobalfktObject, EveryInstanceStartsWithZeroedTables) {
    // The tables belong to the document: every document starts with them zeroed.
    for (int round = 0; round < 2; ++round) {
        // Both rounds need a new document, because the tables live there and the first round fills
        // them with a pattern.
        auto fresh = std::make_unique<TCfgDocument>();
        // The document has to outlive the object, which refers to its tables; delete runs before
        // fresh goes out of scope.
        auto* g = new Global_Fkt(*fresh, ctx);
        EXPECT_TRUE(AllZero(&g->AnsageDir, sizeof g->AnsageDir));
        EXPECT_TRUE(AllZero(&g->LegacyAnsageNames, sizeof g->LegacyAnsageNames));
        EXPECT_TRUE(AllZero(g->ZielIndex, sizeof g->ZielIndex));
        EXPECT_TRUE(g->TreeText.empty());
        // Dirty it, so that an instance built in the same memory would show leftovers.
        std::memset(&g->AnsageDir, 0xAB, sizeof g->AnsageDir);
        std::memset(&g->LegacyAnsageNames, 0xCD, sizeof g->LegacyAnsageNames);
        delete g;
    }
    // The sizes are fixed at compile time, so a changed field or packing stops the build. The
    // names table is 4 + 1024 * 67 = 68612 bytes.
    static_assert(sizeof(Global_Fkt::TAnsageEntry) == 72);
    static_assert(sizeof(Global_Fkt::TLegacyAnsageNames) == 4 + 1024 * 67);
}

} // namespace
} // namespace core_tests
