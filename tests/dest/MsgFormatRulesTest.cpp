// The message formats without a window: which fields each channel offers for an event type and
// at which tree level, the example each field gives, the standard formats' texts, the tables of
// the configuration (at most 256 entries, free texts within their 21 bytes) and the settings
// file's value of a standard format.
#include "core/MsgFormatRules.h"
#include "record/CfgMsgFormat.h"
#include "rtl/IniFile.h"
#include "support/ProcessTemp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace msgformat;

/// Display names "F1" .. "F42"; the editor matches entries by name.
std::vector<std::string> Names() {
    std::vector<std::string> n;
    for (int k = 1; k <= kFields; ++k)
        n.push_back("F" + std::to_string(k));
    return n;
}

TPreviewTexts Texts() {
    TPreviewTexts t;
    t.TxtFehlt = "<no device text>";
    t.EreignisText = "Event";
    t.StatusTxt0 = "On";
    t.StatusWay0 = "Way ok";
    t.StatusActiv = "Active";
    t.SpgNameBat = "Battery";
    t.EMailAdresse = "mail@example.com";
    t.DeviceText = "Plant 7";
    t.Separators = {", ", "-", "/", " ", ".", ":", "h"};
    t.FreeText1 = "Hello";
    t.FreeText2 = "World";
    return t;
}

TEST(MsgFormatRulesTest, FieldsOfferedPerChannelAndEventType) {
    struct Case {
        int channel;
        int field;
        int eventType; // 1-based, as the table of fields counts them
        int level;     // -1: not offered
    };
    const Case cases[] = {
        {kSms, 1, 1, 0},     {kSms, 2, 9, 1},    {kSms, 4, 15, 1},   {kSms, 10, 3, 0},    {kEMail, 10, 3, -1},
        {kEMail, 36, 1, -1}, {kSms, 36, 1, 0},   {kSms, 11, 11, -1}, {kSms, 11, 10, 0},   {kSms, 12, 14, 0},
        {kSms, 12, 3, -1},   {kSms, 13, 6, 0},   {kSms, 13, 14, -1}, {kSms, 14, 2, 0},    {kSms, 14, 3, -1},
        {kSms, 15, 3, 1},    {kSms, 15, 1, -1},  {kSms, 15, 10, 1},  {kSms, 17, 2, 0},    {kSms, 18, 7, -1},
        {kSms, 19, 12, -1},  {kSms, 19, 13, 0},  {kEMail, 20, 3, 0}, {kEMail, 20, 4, -1}, {kEMail, 21, 4, 0},
        {kSms, 22, 13, 0},   {kSms, 22, 12, -1}, {kSms, 24, 5, 1},   {kSms, 30, 5, 0},    {kSms, 35, 5, 1},
        {kSms, 37, 6, 0},    {kSms, 40, 15, 0},  {kSms, 40, 1, -1},  {kEMail, 41, 7, 0},  {kEMail, 42, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) + " field " + std::to_string(c.field) + " type " +
                     std::to_string(c.eventType));
        EXPECT_EQ(Level(c.channel, c.field, c.eventType - 1), c.level);
    }
}

TEST(MsgFormatRulesTest, SourceTreeIndentsChildrenUnderTheirTopNode) {
    const std::string tree = SourceTreeText(kEMail, 2, Names()); // event type 3
    EXPECT_EQ(tree.substr(0, 12), "F1\n\tF2\nF3\n\tF");
    EXPECT_EQ(tree.find("F10\n"), std::string::npos);
    EXPECT_NE(tree.find("\nF20\n"), std::string::npos);
    EXPECT_NE(tree.find("\n\tF15\n"), std::string::npos);
    EXPECT_EQ(tree.find("\nF21\n"), std::string::npos);
}

TEST(MsgFormatRulesTest, ExamplesOfTheFields) {
    const TPreviewTexts t = Texts();
    struct Case {
        int field;
        int eventType; // 1-based
        const char* example;
    };
    const Case cases[] = {
        {1, 1, "\n"},
        {2, 1, ",\n"},
        {3, 1, ", "},
        {4, 1, "-"},
        {9, 1, "h"},
        {10, 1, "Plant 7"},
        {11, 1, "Event*"},
        {12, 1, "01*"},
        {13, 1, "02*"},
        {14, 1, "03*"},
        {15, 3, "Inst*"},
        {16, 1, "L2*"},
        {17, 1, "L005*"},
        {18, 1, "S-1*"},
        {19, 3, "Way ok*"},
        {19, 8, "Active*"},
        {19, 1, "On*"},
        {20, 3, "Ip*"},
        {21, 4, "Battery*"},
        {22, 6, "GMA*"},
        {23, 1, "01.01.12*"},
        {24, 1, "01.01.2013*"},
        {25, 1, "2013.01.01*"},
        {26, 1, "31*"},
        {27, 1, "12*"},
        {28, 1, "13*"},
        {29, 1, "2013*"},
        {30, 1, "11:15:03*"},
        {31, 1, "11:15*"},
        {32, 1, "11h15*"},
        {33, 1, "23*"},
        {34, 1, "45*"},
        {35, 1, "50*"},
        {36, 1, "mail@example.com*"},
        {37, 6, "0*"},
        {38, 6, "Alarm*"},
        {39, 6, "Eingang*"},
        {40, 6, "Nr A*"},
        {41, 1, "Hello"},
        {42, 1, "World"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Example(c.field, c.eventType - 1, t), c.example);
    }
    TPreviewTexts noDevice = t;
    noDevice.DeviceText.clear();
    EXPECT_EQ(Example(10, 0, noDevice), "<no device text>");
    // Separator 3 shows two characters, the others one.
    TPreviewTexts longSeps = t;
    longSeps.Separators = {";;;;", "ab", "cd", "ef", "gh", "ij", "kl"};
    EXPECT_EQ(Example(3, 0, longSeps), ";;");
    EXPECT_EQ(Example(4, 0, longSeps), "a");
}

TEST(MsgFormatRulesTest, StandardFormatsGiveTheirTexts) {
    const std::vector<std::string> n = Names();
    const TPreviewTexts t = Texts();
    struct Case {
        std::vector<std::string> entries;
        const char* preview;
    };
    const Case cases[] = {
        {{"F10", "F3", "F23", "F3", "F30"}, "Plant 7, 01.01.12*, 11:15:03*"}, // the SMS standard
        {{"F23", "F3", "F30"}, "01.01.12*, 11:15:03*"},                       // the e-mail standard
        {{}, "Beispiel-Text"},
        {{"nothing like a field"}, "Beispiel-Text"},
        {{"F41", "F1", "F41"}, "Hello\nHello"}, // a field may appear twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(Preview(c.entries, n, 0, t), c.preview);
}

TEST(MsgFormatRulesTest, TablesOfTheConfiguration) {
    auto fmt = std::make_unique<TCfgMsgFormat>();
    std::memset(fmt->Raw, 0, sizeof fmt->Raw);
    const std::vector<std::string> n = Names();
    // 300 entries: at most 256 are written, unmatched entries are left out.
    std::vector<std::string> many{"unknown"};
    for (int i = 0; i < 300; ++i)
        many.push_back(n[static_cast<std::size_t>(i % kFields)]);
    StoreList(*fmt, kEMail, 14, FieldsOf(many, n));
    EXPECT_EQ(Entry(*fmt, kEMail, 14, 0), 1u);
    EXPECT_EQ(Entry(*fmt, kEMail, 14, 255), static_cast<std::uint32_t>(255 % kFields + 1));
    EXPECT_EQ(Entry(*fmt, kSms, 0, 0), 0u); // the other tables untouched
    // Five entries replace them all.
    StoreList(*fmt, kEMail, 14, FieldsOf({"F1", "F2", "F3", "F4", "F5"}, n));
    EXPECT_EQ(ListOf(*fmt, kEMail, 14), (std::vector<int>{1, 2, 3, 4, 5}));
    // The table's bytes: event type 15 of e-mail starts at 15360 + 14 * 1024.
    std::uint32_t word = 0;
    std::memcpy(&word, fmt->Raw + 15360 + 14 * 1024 + 4, 4);
    EXPECT_EQ(word, 2u);

    // Free texts keep at most 20 characters and their terminator; the next slot is untouched.
    SetFreeText(*fmt, kSms, 1, 0, "123456789012345678901234");
    SetFreeText(*fmt, kSms, 2, 0, "next");
    EXPECT_EQ(FreeText(*fmt, kSms, 1, 0), "12345678901234567890");
    EXPECT_EQ(fmt->Raw[30720 + 21 + 20], 0);
    EXPECT_EQ(FreeText(*fmt, kSms, 2, 0), "next");
    SetFreeText(*fmt, kEMail, 14, 1, "last");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fmt->Raw + 31665 + 14 * 21)), "last");
    EXPECT_EQ(fmt->Raw[31980], 0); // the status texts after it untouched
}

TEST(MsgFormatRulesTest, StandardValueAndTheSettingsFile) {
    const std::vector<std::string> n = Names();
    EXPECT_EQ(StandardValue({"F10", "F3", "x", "F30"}, n), "10,3,30,");
    EXPECT_EQ(StandardValue({}, n), "");
    // A name two fields share writes both numbers.
    std::vector<std::string> twice = n;
    twice[4] = "F4";
    EXPECT_EQ(StandardValue({"F4"}, twice), "4,5,");

    const std::string ini = testing_support::ProcessTempFile("msgformat.ini");
    {
        rtl::TIniFile f(ini);
        f.WriteString("Other", "Keep", "1");
    }
    WriteStandard(ini, kSms, 0, "10,3,", "A", "B");
    WriteStandard(ini, kEMail, 14, "23,", "", "");
    rtl::TIniFile f(ini);
    EXPECT_EQ(f.ReadString("TxtFormate", "EvtTypSMS1", "**"), "10,3,"); // any letter case
    EXPECT_EQ(f.ReadString("TxtFormate", "FTxt1Sms1", "**"), "A");
    EXPECT_EQ(f.ReadString("TxtFormate", "FTxt2Sms1", "**"), "B");
    EXPECT_EQ(f.ReadString("TxtFormate", "EvtTypEMail15", "**"), "23,");
    EXPECT_EQ(f.ReadString("Other", "Keep", "**"), "1");
}

} // namespace
