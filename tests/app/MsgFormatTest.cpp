// The standard message formats of the settings file and the format symbols.
#include "AppFixture.h"

#include <cstring>

namespace {

// A number counts only once a comma closes it: "10,3,23" gives 10, 3, 0 and a lone "7" gives 0. An
// empty or non-numeric item becomes 0 and keeps its place.
TEST(ItemListTest, Parsing) {
    struct Case {
        const char* list;
        std::vector<std::uint32_t> first;
    };
    const Case cases[] = {
        {"10,3,23,3,30,", {10, 3, 23, 3, 30, 0}},
        {"10,,23,", {10, 0, 23, 0}},
        {"10,3,23", {10, 3, 0}},
        {"7", {0, 0}},
        {"x,5,", {0, 5, 0}},
        {"", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        std::uint32_t row[256];
        // The non-zero fill makes an entry that ParseItemList leaves unwritten fail where a zero
        // is expected.
        std::memset(row, 0xEE, sizeof row);
        ParseItemList(c.list, row);
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(row[i], c.first[i]) << i;
    }
    // With 300 items for 256 entries the surplus is dropped, and the last entry holds 256, so a
    // full row has no closing zero.
    std::string many;
    for (int i = 1; i <= 300; ++i)
        many += std::to_string(i) + ",";
    std::uint32_t row[256];
    ParseItemList(many, row);
    EXPECT_EQ(row[0], 1u);
    EXPECT_EQ(row[255], 256u);
}

// Without an opening bracket the text is taken from the start, so "ab)" gives "ab"; without a
// closing one after it the result is empty.
TEST(BracketTextTest, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"Comma (, )", ", "}, {"(x)", "x"}, {"ab)", "ab"}, {"(ab", ""},      {")a(", ""},
        {"plain", ""},        {"()", ""},   {"( )", " "},  {"a(; )b", "; "}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TProgramContext::ExtractBracketText(in), out) << in;
}

class MsgFormatTest : public apptest::AppTest {
protected:
    // Start is left to each test, so that files can be written before the program reads them.
    MsgFormatTest() { UseRegistryFolder(); }
};

TEST_F(MsgFormatTest, DefaultsWithoutSettings) {
    TMainForm& f = Start();
    const std::uint32_t sms[] = {10, 3, 23, 3, 30, 0};
    const std::uint32_t email[] = {23, 3, 30, 0};
    for (int n = 0; n < 15; ++n) {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypSMS[n][i], sms[i]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypEMail[n][i], email[i]);
        EXPECT_STREQ(f.Ctx().StdMsgFormat.FTxt1Sms[n], "");
    }
    const char* symbols[] = {", ", "-", "/", " ", ".", ":", "h"};
    for (int k = 0; k < 7; ++k)
        EXPECT_STREQ(f.Ctx().FmtSymbol[k], symbols[k]);
}

TEST_F(MsgFormatTest, SettingsAndLanguageTextsAreTaken) {
    // Keys count from 1 and rows from 0, so EvtTypSms4 fills row 3. A list of "**" or nothing
    // keeps the default, while a text of "**" becomes empty.
    tmp.Write("user/OrvellExtHlpDsk.ini",
              "[TxtFormate]\r\nEvtTypSms4=1,2,\r\nEvtTypSMS5=**\r\nEvtTypEMail1=\r\n"
              "FTxt1Sms2=Alarm at\r\nFTxt2Sms2=**\r\nFTxt1EMail3=123456789012345678901234\r\n");
    tmp.Write("user/OrvellExtHlpDsk.txt", apptest::ShippedLanguageFile());
    std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
    {
        rtl::TIniFile lang(tmp / "user/OrvellExtHlpDsk.txt");
        lang.WriteString("FormatTxt", "Fmt3", "Semicolon (; )");
        lang.WriteString("FormatTxt", "Fmt4", "Nothing ()");
        lang.WriteString("FormatTxt", "Fmt5", "Long (abcdefg)");
    }
    TMainForm& f = Start();
    EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypSMS[3][0], 1u);
    EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypSMS[3][1], 2u);
    EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypSMS[3][2], 0u);
    EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypSMS[4][0], 10u);
    EXPECT_EQ(f.Ctx().StdMsgFormat.EvtTypEMail[0][0], 23u);
    EXPECT_STREQ(f.Ctx().StdMsgFormat.FTxt1Sms[1], "Alarm at");
    EXPECT_STREQ(f.Ctx().StdMsgFormat.FTxt2Sms[1], "");
    // The 24 characters typed above are cut to 20.
    EXPECT_STREQ(f.Ctx().StdMsgFormat.FTxt1EMail[2], "12345678901234567890");
    // Fmt3 lands in symbol 0. Empty brackets in Fmt4 leave the "-", and Fmt5 is cut to four
    // characters.
    EXPECT_STREQ(f.Ctx().FmtSymbol[0], "; ");
    EXPECT_STREQ(f.Ctx().FmtSymbol[1], "-");
    EXPECT_STREQ(f.Ctx().FmtSymbol[2], "abcd");
}

} // namespace
