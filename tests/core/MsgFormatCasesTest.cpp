// Cases for the SMS and e-mail message formats: the fields each channel offers per event type
// and their tree levels, the preview's examples, the configuration's tables and free texts, and
// the standard formats in the settings file with their built-in defaults and separators,
// written from the description of the editor, not from the code.
#include "core/CoreFixture.h"
#include "core/MsgFormatRules.h"
#include "record/CfgMsgFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace msg_format_cases {
namespace {

using msgformat::kEMail;
using msgformat::kSms;

/// Field names "F1" .. "F42".
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int k = 1; k <= 42; ++k) {
        names.push_back("F" + std::to_string(k));
    }
    return names;
}

/// The level of a field for a 1-based event type, as the editor's table gives it.
int ExpectedLevel(int channel, int field, int type) {
    auto in = [type](std::initializer_list<int> types) { return std::set<int>(types).count(type) > 0; };
    switch (field) {
    case 1:
    case 3:
    case 23:
    case 30:
    case 41:
    case 42:
        return 0;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        return 1;
    case 10:
    case 36:
        return channel == kSms ? 0 : -1;
    case 11:
        return in({11, 15}) ? -1 : 0;
    case 12:
        return in({1, 2, 5, 6, 14, 15}) ? 0 : -1;
    case 13:
        return in({1, 2, 5, 6}) ? 0 : -1;
    case 14:
    case 16:
    case 17:
        return in({1, 2}) ? 0 : -1;
    case 15:
        return in({3, 4, 5, 7, 9, 10}) ? 1 : -1;
    case 18:
    case 19:
        return in({7, 10, 11, 12}) ? -1 : 0;
    case 20:
        return type == 3 ? 0 : -1;
    case 21:
        return type == 4 ? 0 : -1;
    case 22:
        return in({6, 13, 14, 15}) ? 0 : -1;
    case 37:
    case 38:
    case 39:
    case 40:
        return in({6, 14, 15}) ? 0 : -1;
    }
    return -1;
}

// ---- The fields offered -------------------------------------------------------------------

TEST(MsgFormatCases, LevelOfEveryFieldForEveryEventType) {
    for (int channel : {kSms, kEMail}) {
        for (int field = 1; field <= 42; ++field) {
            for (int type = 1; type <= 15; ++type) {
                EXPECT_EQ(msgformat::Level(channel, field, type - 1), ExpectedLevel(channel, field, type))
                    << "channel " << channel << ", field " << field << ", event type " << type;
            }
        }
    }
}

TEST(MsgFormatCases, SourceTreeText) {
    const std::vector<std::string> names = Names();
    // Event type 3 offers field 20 and, below field 11, field 15; e-mail leaves out 10 and 36.
    const std::string common1 = "F1\n\tF2\nF3\n\tF4\n\tF5\n\tF6\n\tF7\n\tF8\n\tF9\n";
    const std::string common2 = "F11\n\tF15\nF18\nF19\nF20\nF23\n\tF24\n\tF25\n\tF26\n\tF27\n\tF28\n\tF29\n"
                                "F30\n\tF31\n\tF32\n\tF33\n\tF34\n\tF35\n";
    EXPECT_EQ(msgformat::SourceTreeText(kSms, 2, names), common1 + "F10\n" + common2 + "F36\nF41\nF42");
    EXPECT_EQ(msgformat::SourceTreeText(kEMail, 2, names), common1 + common2 + "F41\nF42");

    // Event type 4 offers field 21, not 20.
    const std::string t4 = msgformat::SourceTreeText(kEMail, 3, names);
    EXPECT_NE(t4.find("\nF21\n"), std::string::npos) << t4;
    EXPECT_EQ(t4.find("F20"), std::string::npos) << t4;
    EXPECT_EQ(t4.find("F10"), std::string::npos) << t4;
    EXPECT_EQ(t4.find("F36"), std::string::npos) << t4;
}

// ---- Examples and preview ----------------------------------------------------------------

msgformat::TPreviewTexts Texts() {
    msgformat::TPreviewTexts t;
    t.TxtFehlt = "MISSING";
    t.EreignisText = "EVENT";
    t.StatusTxt0 = "STATUS0";
    t.StatusWay0 = "WAY0";
    t.StatusActiv = "ACTIVE";
    t.SpgNameBat = "BATTERY";
    t.EMailAdresse = "MAIL";
    t.DeviceText = "Device 7";
    t.Separators = {", ", "-", "/", " ", ".", ":", "h"};
    t.FreeText1 = "free one";
    t.FreeText2 = "free two";
    return t;
}

TEST(MsgFormatCases, ExampleOfEachField) {
    const msgformat::TPreviewTexts t = Texts();
    struct Case {
        int field;
        const char* example;
    } cases[] = {
        {1, "\n"},
        {2, ",\n"},
        {3, ", "},
        {4, "-"},
        {5, "/"},
        {6, " "},
        {7, "."},
        {8, ":"},
        {9, "h"},
        {10, "Device 7"},
        {11, "EVENT*"},
        {12, "01*"},
        {13, "02*"},
        {14, "03*"},
        {15, "Inst*"},
        {16, "L2*"},
        {17, "L005*"},
        {18, "S-1*"},
        {20, "Ip*"},
        {21, "BATTERY*"},
        {22, "GMA*"},
        {23, "01.01.12*"},
        {24, "01.01.2013*"},
        {25, "2013.01.01*"},
        {26, "31*"},
        {27, "12*"},
        {28, "13*"},
        {29, "2013*"},
        {30, "11:15:03*"},
        {31, "11:15*"},
        {32, "11h15*"},
        {33, "23*"},
        {34, "45*"},
        {35, "50*"},
        {36, "MAIL*"},
        {37, "0*"},
        {38, "Alarm*"},
        {39, "Eingang*"},
        {40, "Nr A*"},
        {41, "free one"},
        {42, "free two"},
        {0, ""},
        {43, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msgformat::Example(c.field, 0, t), c.example) << "field " << c.field;
    }

    // The status word of field 19 by event type (1-based in the comments).
    for (int type = 1; type <= 15; ++type) {
        std::string want = "STATUS0*";
        if (type == 3 || type == 4 || type == 5) {
            want = "WAY0*";
        } else if (type == 8 || type == 11 || type == 15) {
            want = "ACTIVE*";
        }
        EXPECT_EQ(msgformat::Example(19, type - 1, t), want) << "event type " << type;
    }

    // Separators give their first two (3) or first character (4 to 9) only.
    msgformat::TPreviewTexts longer = t;
    longer.Separators = {";; ", "-+", "//", "__", "..", "::", "hh"};
    EXPECT_EQ(msgformat::Example(3, 0, longer), ";;");
    EXPECT_EQ(msgformat::Example(4, 0, longer), "-");
    EXPECT_EQ(msgformat::Example(9, 0, longer), "h");

    // An empty SMS device text is shown as missing.
    msgformat::TPreviewTexts noDevice = t;
    noDevice.DeviceText.clear();
    EXPECT_EQ(msgformat::Example(10, 0, noDevice), "MISSING");
}

TEST(MsgFormatCases, Preview) {
    const std::vector<std::string> names = Names();
    const msgformat::TPreviewTexts t = Texts();
    EXPECT_EQ(msgformat::Preview({}, names, 0, t), "Beispiel-Text");
    EXPECT_EQ(msgformat::Preview({"nothing"}, names, 0, t), "Beispiel-Text");
    EXPECT_EQ(msgformat::Preview({"F10", "F3", "F23", "F3", "F30"}, names, 0, t),
              "Device 7, 01.01.12*, 11:15:03*");
    // A field may appear several times; entries of no field give nothing.
    EXPECT_EQ(msgformat::Preview({"F12", "unknown", "F12", "F1", "F41"}, names, 0, t), "01*01*\nfree one");

    // Two fields of one name both give their example.
    std::vector<std::string> twice = names;
    twice[12] = "F12"; // field 13 carries the name of field 12
    EXPECT_EQ(msgformat::Preview({"F12"}, twice, 0, t), "01*02*");
}

// ---- The configuration's tables --------------------------------------------------------

TEST(MsgFormatCases, EntriesMapToTheFirstFieldOfTheirName) {
    std::vector<std::string> names = Names();
    names[29] = "F23"; // field 30 carries the name of field 23
    EXPECT_EQ(msgformat::FieldsOf({"F23", "F3", "F1", "F42", "nothing", "F3"}, names),
              (std::vector<int>{23, 3, 1, 42, 3}));
    EXPECT_TRUE(msgformat::FieldsOf({}, names).empty());

    const std::vector<std::string> many(300, "F5");
    EXPECT_EQ(msgformat::FieldsOf(many, names), std::vector<int>(256, 5));
}

TEST(MsgFormatCases, TablesAndFreeTextsInTheRecord) {
    auto f = std::make_unique<TCfgMsgFormat>();
    std::memset(f.get(), 0, sizeof *f);
    auto u32At = [&](std::size_t ofs) {
        std::uint32_t v;
        std::memcpy(&v, f->Raw + ofs, 4);
        return v;
    };
    auto setU32 = [&](std::size_t ofs, std::uint32_t v) { std::memcpy(f->Raw + ofs, &v, 4); };

    // Event type 3 of the e-mail channel lies at 15360 + 2 x 1024.
    msgformat::StoreList(*f, kEMail, 2, {23, 3, 30});
    EXPECT_EQ(u32At(15360 + 2048 + 0), 23u);
    EXPECT_EQ(u32At(15360 + 2048 + 4), 3u);
    EXPECT_EQ(u32At(15360 + 2048 + 8), 30u);
    EXPECT_EQ(u32At(15360 + 2048 + 12), 0u);
    EXPECT_EQ(msgformat::Entry(*f, kEMail, 2, 1), 3u);
    EXPECT_EQ(msgformat::ListOf(*f, kEMail, 2), (std::vector<int>{23, 3, 30}));
    EXPECT_TRUE(msgformat::ListOf(*f, kSms, 2).empty());

    // 70 entries replaced by 5 leave exactly the 5.
    msgformat::StoreList(*f, kSms, 14, std::vector<int>(70, 12));
    EXPECT_EQ(msgformat::ListOf(*f, kSms, 14).size(), 70u);
    msgformat::StoreList(*f, kSms, 14, {1, 2, 3, 4, 5});
    EXPECT_EQ(msgformat::ListOf(*f, kSms, 14), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(u32At(14 * 1024 + 5 * 4), 0u);
    EXPECT_EQ(u32At(14 * 1024 + 69 * 4), 0u);

    // At most 256 entries; the next event type's table stays.
    setU32(1024 * 1, 9);
    msgformat::StoreList(*f, kSms, 0, std::vector<int>(300, 7));
    EXPECT_EQ(msgformat::ListOf(*f, kSms, 0), std::vector<int>(256, 7));
    EXPECT_EQ(u32At(1024 * 1), 9u);

    // Zeros and values outside 1 to 42 are skipped when listed.
    setU32(5 * 1024 + 0, 4);
    setU32(5 * 1024 + 4, 0);
    setU32(5 * 1024 + 8, 43);
    setU32(5 * 1024 + 12, 42);
    setU32(5 * 1024 + 255 * 4, 1);
    EXPECT_EQ(msgformat::ListOf(*f, kSms, 5), (std::vector<int>{4, 42, 1}));

    // Free texts: channel, event type and slot pick one 21-byte field.
    struct Slot {
        int channel, which;
        std::size_t ofs;
    } slots[] = {{kSms, 0, 30720}, {kSms, 1, 31035}, {kEMail, 0, 31350}, {kEMail, 1, 31665}};
    for (const Slot& s : slots) {
        msgformat::SetFreeText(*f, s.channel, 4, s.which, "Hallo");
        EXPECT_STREQ(reinterpret_cast<const char*>(f->Raw + s.ofs + 4 * 21), "Hallo") << s.ofs;
        EXPECT_EQ(msgformat::FreeText(*f, s.channel, 4, s.which), "Hallo") << s.ofs;
    }
    // A longer text keeps 20 characters and its terminator; the next slot is untouched.
    std::memcpy(f->Raw + 31665 + 7 * 21, "next", 5);
    msgformat::SetFreeText(*f, kEMail, 6, 1, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(msgformat::FreeText(*f, kEMail, 6, 1), "abcdefghijklmnopqrst");
    EXPECT_EQ(f->Raw[31665 + 6 * 21 + 20], 0);
    EXPECT_EQ(msgformat::FreeText(*f, kEMail, 7, 1), "next");
    // The status words behind the last free text are left alone.
    std::memcpy(f->Raw + 31980, "status", 7);
    msgformat::SetFreeText(*f, kEMail, 14, 1, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(reinterpret_cast<const char*>(f->Raw + 31980), "status");
}

// ---- Standard formats in the settings file --------------------------------------------

class MsgFormatStandardCases : public core_tests::CoreTest {
protected:
    MsgFormatStandardCases() { WriteFile(LanguageFile(), "[Version]\r\nVers=2.3\r\n"); }
    std::vector<std::uint32_t> Row(const std::uint32_t (&row)[256]) const {
        std::vector<std::uint32_t> v(row, row + 256);
        while (!v.empty() && v.back() == 0) {
            v.pop_back();
        }
        return v;
    }
    const TStdMsgFormat& Std() const { return ctx.StdMsgFormat; }
};

TEST_F(MsgFormatStandardCases, WithoutTheSectionEveryEventTypeHasTheBuiltInDefault) {
    WriteFile(SettingsFile(), "[Other]\r\nKey=1\r\n");
    ctx.LoadTxtFormate();
    for (int e = 0; e < 15; ++e) {
        EXPECT_EQ(Row(Std().EvtTypSMS[e]), (std::vector<std::uint32_t>{10, 3, 23, 3, 30})) << e;
        EXPECT_EQ(Row(Std().EvtTypEMail[e]), (std::vector<std::uint32_t>{23, 3, 30})) << e;
        EXPECT_STREQ(Std().FTxt1Sms[e], "") << e;
        EXPECT_STREQ(Std().FTxt2Sms[e], "") << e;
        EXPECT_STREQ(Std().FTxt1EMail[e], "") << e;
        EXPECT_STREQ(Std().FTxt2EMail[e], "") << e;
    }
}

TEST_F(MsgFormatStandardCases, ReadingTheValues) {
    std::string many;
    for (int i = 0; i < 260; ++i) {
        many += std::to_string(i % 42 + 1) + ",";
    }
    WriteFile(SettingsFile(), "[TxtFormate]\r\n"
                              "EvtTypSMS1=1,,5,\r\n" // an empty item keeps its place
                              "EvtTypSMS2=7,8\r\n"   // the number after the last comma is lost
                              "EvtTypSMS3=\r\n"      // empty: the default
                              "EvtTypSMS4=**\r\n"    // not set: the default
                              "evttypsms5=4,\r\n"    // keys match without regard to case
                              "EvtTypSMS6=x,12,\r\n" // no number gives 0
                              "EvtTypSMS7=" +
                                  many +
                                  "\r\n"
                                  "EvtTypSMS8=8\r\n" // no comma at all: an empty row
                                  "EvtTypEMail1=41,42,\r\n"
                                  "EVTTYPEMAIL2=30,\r\n"
                                  "FTxt1Sms1=**\r\n"
                                  "FTxt2Sms1=Hallo\r\n"
                                  "FTxt1EMail1=Text eins\r\n"
                                  "ftxt2email1=Text zwei\r\n"
                                  "FTxt1Sms2=\r\n");
    ctx.LoadTxtFormate();
    const std::vector<std::uint32_t> smsDefault = {10, 3, 23, 3, 30};
    EXPECT_EQ(Row(Std().EvtTypSMS[0]), (std::vector<std::uint32_t>{1, 0, 5}));
    EXPECT_EQ(Row(Std().EvtTypSMS[1]), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(Row(Std().EvtTypSMS[2]), smsDefault);
    EXPECT_EQ(Row(Std().EvtTypSMS[3]), smsDefault);
    EXPECT_EQ(Row(Std().EvtTypSMS[4]), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(Row(Std().EvtTypSMS[5]), (std::vector<std::uint32_t>{0, 12}));
    std::vector<std::uint32_t> first256;
    for (int i = 0; i < 256; ++i) {
        first256.push_back(std::uint32_t(i % 42 + 1));
    }
    EXPECT_EQ(Row(Std().EvtTypSMS[6]), first256);
    EXPECT_TRUE(Row(Std().EvtTypSMS[7]).empty());
    EXPECT_EQ(Row(Std().EvtTypSMS[8]), smsDefault);
    EXPECT_EQ(Row(Std().EvtTypEMail[0]), (std::vector<std::uint32_t>{41, 42}));
    EXPECT_EQ(Row(Std().EvtTypEMail[1]), (std::vector<std::uint32_t>{30}));
    EXPECT_EQ(Row(Std().EvtTypEMail[2]), (std::vector<std::uint32_t>{23, 3, 30}));
    EXPECT_STREQ(Std().FTxt1Sms[0], "");
    EXPECT_STREQ(Std().FTxt2Sms[0], "Hallo");
    EXPECT_STREQ(Std().FTxt1EMail[0], "Text eins");
    EXPECT_STREQ(Std().FTxt2EMail[0], "Text zwei");
    EXPECT_STREQ(Std().FTxt1Sms[1], "");
}

TEST_F(MsgFormatStandardCases, OverlongFreeTextsStayInTheirField) {
    WriteFile(SettingsFile(), "[TxtFormate]\r\n"
                              "FTxt1EMail3=abcdefghijklmnopqrstuvwxyz\r\n"
                              "FTxt1EMail4=next\r\n");
    ctx.LoadTxtFormate();
    EXPECT_LE(std::strlen(Std().FTxt1EMail[2]), 20u);
    EXPECT_STREQ(Std().FTxt1EMail[3], "next");
}

TEST_F(MsgFormatStandardCases, WrittenStandardIsReadBack) {
    WriteFile(SettingsFile(), "[Other]\r\nKey=1\r\n"
                              "[txtformate]\r\n"
                              "evttypsms1=1,2,\r\n"
                              "EvtTypSMS2=4,\r\n"
                              "FTxt1Sms2=keep\r\n");
    // The editor's SMS key is spelt "EvtTypSms", the reader's "EvtTypSMS": one key.
    ASSERT_TRUE(msgformat::WriteStandard(SettingsFile(), kSms, 0, "23,30,", "eins", "zwei"));
    ASSERT_TRUE(msgformat::WriteStandard(SettingsFile(), kEMail, 14, "41,", "", "x"));
    ctx.LoadTxtFormate();
    EXPECT_EQ(Row(Std().EvtTypSMS[0]), (std::vector<std::uint32_t>{23, 30}));
    EXPECT_STREQ(Std().FTxt1Sms[0], "eins");
    EXPECT_STREQ(Std().FTxt2Sms[0], "zwei");
    EXPECT_EQ(Row(Std().EvtTypEMail[14]), (std::vector<std::uint32_t>{41}));
    EXPECT_STREQ(Std().FTxt2EMail[14], "x");
    // Nothing else changed.
    EXPECT_EQ(Row(Std().EvtTypSMS[1]), (std::vector<std::uint32_t>{4}));
    EXPECT_STREQ(Std().FTxt1Sms[1], "keep");
    const std::string file = ReadFile(SettingsFile());
    EXPECT_NE(file.find("Key=1"), std::string::npos) << file;
    // The old value of the first SMS key is gone, not kept beside the new one.
    EXPECT_EQ(file.find("1,2,"), std::string::npos) << file;

    // An empty list written as standard reads as the built-in default.
    ASSERT_TRUE(msgformat::WriteStandard(SettingsFile(), kSms, 0, "", "", ""));
    ctx.LoadTxtFormate();
    EXPECT_EQ(Row(Std().EvtTypSMS[0]), (std::vector<std::uint32_t>{10, 3, 23, 3, 30}));
}

TEST_F(MsgFormatStandardCases, StandardValueOfAList) {
    std::vector<std::string> names = Names();
    EXPECT_EQ(msgformat::StandardValue({}, names), "");
    EXPECT_EQ(msgformat::StandardValue({"F10", "F3", "F23"}, names), "10,3,23,");
    EXPECT_EQ(msgformat::StandardValue({"F1", "unknown", "F1"}, names), "1,1,");
    // Every field of the entry's name is written.
    names[41] = "F41";
    EXPECT_EQ(msgformat::StandardValue({"F41"}, names), "41,42,");
}

TEST_F(MsgFormatStandardCases, SeparatorsFromTheLanguageTexts) {
    WriteFile(LanguageFile(), "[Version]\r\nVers=2.3\r\n"
                              "[FormatTxt]\r\n"
                              "Fmt3=Komma ()\r\n"           // empty between the brackets: default
                              "Fmt4=Strich (;)\r\n"         // the bracketed text
                              "Fmt5=Schraegstrich\r\n"      // no brackets: default
                              "Fmt6=Leer (#) (+)\r\n"       // the first pair
                              "Fmt7=Punkt (abcdefghij)\r\n" // too long for its field
                              "Fmt9=Stunde (H)\r\n");
    WriteFile(SettingsFile(), "");
    ctx.LoadTxtFormate();
    // Entries for fields 3 to 9; field 8 has no text and keeps its default.
    EXPECT_STREQ(ctx.FmtSymbol[0], ", ");
    EXPECT_STREQ(ctx.FmtSymbol[1], ";");
    EXPECT_STREQ(ctx.FmtSymbol[2], "/");
    EXPECT_STREQ(ctx.FmtSymbol[3], "#");
    EXPECT_LE(std::strlen(ctx.FmtSymbol[4]), 4u);
    EXPECT_STREQ(ctx.FmtSymbol[5], ":");
    EXPECT_STREQ(ctx.FmtSymbol[6], "H");

    EXPECT_EQ(TProgramContext::ExtractBracketText("Strich (;)"), ";");
    EXPECT_EQ(TProgramContext::ExtractBracketText("Leer (#) (+)"), "#");
}

} // namespace
} // namespace msg_format_cases
