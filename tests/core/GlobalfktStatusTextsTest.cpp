// The status words and the standard message formats a new record starts with.
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace core_tests {
namespace {

// Fills the message-format record with its status words and its standard formats, then reads the
// raw bytes back by offset. The record is first filled with a pattern, so bytes that were not
// written can be told from those that were. Status words come from the two path names, a fixed
// word and the language file; the format tables are copied from the context. Both calls share one
// record and must leave each other's part alone.
class GlobalfktStatusTexts : public CoreTest {
protected:
    // The path names are read when the object is built, so the file has to exist before
    // make_unique.
    GlobalfktStatusTexts() {
        WriteFile(LanguageFile(), "[MainForm]\r\nJQTYP_PSTN=Analog\r\n"
                                  "[FormatTxt]\r\n"
                                  "FmtSpgName(Netz)=Netz\r\nFmtSpgName(Bat)=Akku\r\nFmtStatusTxt(0)=Ruhe\r\n"
                                  "FmtStatusTxt(1)=Alarm\r\nFmtStatusWay0=gest\xF6rt\r\nFmtStatusWay1=ok\r\n"
                                  "FmtStatusPassiv=passiv\r\nFmtStatusActiv=aktiv\r\n");
        g = std::make_unique<Global_Fkt>(doc, ctx);
    }
    void Dev(std::uint32_t t) { doc.CfgData.Geraet.DevTyp = t; }
    // Slots have a fixed width and follow each other from StatusTxtOfs. The length is passed
    // along, so reading stops at the slot's end even without a terminator.
    std::string Status(int slot) const {
        const auto& f = doc.CfgData.MsgFormat;
        return rtl::FromRecordText(reinterpret_cast<const char*>(f.Raw + TCfgMsgFormat::StatusTxtOfs +
                                                                 slot * TCfgMsgFormat::TextLen),
                                   TCfgMsgFormat::TextLen);
    }
    std::unique_ptr<Global_Fkt> g;
};

TEST_F(GlobalfktStatusTexts, StatusWords) {
    std::memset(&doc.CfgData.MsgFormat, 0x5A, sizeof doc.CfgData.MsgFormat);
    Dev(6);
    std::string first, second;
    g->GetWegTypNames(&first, &second);
    g->SetStatusTxtDefaults(first, second);
    // Slots 0 and 1 take the path names and slot 2 a fixed word. The rest come from the language
    // file in slot order, where Akku stands before Netz and aktiv before passiv. The file's cp1252
    // umlaut arrives as UTF-8.
    const char* expected[11] = {"Analog",         "",   "ETH2",  "Akku",  "Netz", "Ruhe", "Alarm",
                                "gest\xC3\xB6rt", "ok", "aktiv", "passiv"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Status(i), expected[i]) << i;
    // The formats in front stay as they were.
    EXPECT_EQ(doc.CfgData.MsgFormat.Raw[TCfgMsgFormat::StatusTxtOfs - 1], 0x5A);

    // A name longer than the slot is cut to 20 characters and the slot stays terminated.
    g->SetStatusTxtDefaults(std::string(30, 'x'), "GSM");
    // A slot of 21 bytes leaves 20 characters beside the terminator, so 30 are cut to 20.
    EXPECT_EQ(Status(0), std::string(20, 'x'));
    EXPECT_EQ(Status(1), "GSM");
}

TEST_F(GlobalfktStatusTexts, CopyMsgFormatTables) {
    // The variable is called std, but std::snprintf and the like still work, because a name in
    // front of :: is looked up only among namespaces and types.
    TStdMsgFormat& std = ctx.StdMsgFormat;
    for (int t = 0; t < 15; ++t) {
        for (int k = 0; k < 256; ++k) {
            // Each cell gets its own value, up to 14 * 1000 + 255 = 14255, and the e-mail table
            // lies 0x10000 higher. A swapped row, column or table would therefore show.
            std.EvtTypSMS[t][k] = 1000u * t + k;
            std.EvtTypEMail[t][k] = 0x10000u + 1000u * t + k;
        }
        std::snprintf(std.FTxt1Sms[t], 21, "s1-%d", t);
        std::snprintf(std.FTxt2Sms[t], 21, "s2-%d", t);
        std::snprintf(std.FTxt1EMail[t], 21, "e1-%d", t);
        // The copy must take all 21 bytes as they are; a string copy would read on past the slot
        // or cut the last character.
        std::memset(std.FTxt2EMail[t], 'z', 21); // a full slot without terminator
    }
    std::memset(&doc.CfgData.MsgFormat, 0xA5, sizeof doc.CfgData.MsgFormat);
    g->CopyMsgFormatTables();

    const std::uint8_t* raw = doc.CfgData.MsgFormat.Raw;
    EXPECT_EQ(std::memcmp(raw + TCfgMsgFormat::EvtTypSMSOfs, std.EvtTypSMS, sizeof std.EvtTypSMS), 0);
    EXPECT_EQ(std::memcmp(raw + TCfgMsgFormat::EvtTypEMailOfs, std.EvtTypEMail, sizeof std.EvtTypEMail), 0);
    auto text = [&](std::size_t ofs, int t) {
        return rtl::FromRecordText(reinterpret_cast<const char*>(raw + ofs + t * 21), 21);
    };
    for (int t = 0; t < 15; ++t) {
        EXPECT_EQ(text(TCfgMsgFormat::FTxt1SmsOfs, t), "s1-" + std::to_string(t));
        EXPECT_EQ(text(TCfgMsgFormat::FTxt2SmsOfs, t), "s2-" + std::to_string(t));
        EXPECT_EQ(text(TCfgMsgFormat::FTxt1EMailOfs, t), "e1-" + std::to_string(t));
        EXPECT_EQ(text(TCfgMsgFormat::FTxt2EMailOfs, t), std::string(21, 'z'));
    }
    // The status words are not touched.
    EXPECT_EQ(raw[TCfgMsgFormat::StatusTxtOfs], 0xA5);
    EXPECT_EQ(raw[sizeof(TCfgMsgFormat) - 1], 0xA5);
}

TEST_F(GlobalfktStatusTexts, MissingTextsReadAsStars) {
    ctx.BasePath = dir + "Fehlt";
    // The object was built while the file existed, yet stars appear, so these words are read at
    // the call. "ETH2" does not depend on the file.
    g->SetStatusTxtDefaults("ISDN", "GSM");
    EXPECT_EQ(Status(2), "ETH2");
    for (int i = 3; i < 11; ++i)
        EXPECT_EQ(Status(i), "**") << i;
}

} // namespace
} // namespace core_tests
