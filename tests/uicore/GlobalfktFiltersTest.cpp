// Key filters on a headless edit, the edit checks and the address, port and mask checks.
#include "core/Globalfkt.h"
#include "ui/core/GlobalfktControls.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace uicore_tests {
namespace {

using Filter = bool (*)(char&);

const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";

// Every printable ASCII character, then the euro sign, a German umlaut and U+0630 (its low
// byte is the code of "0"; code page 1252 has no form for it, so the edit refuses it).
std::string Candidates() {
    std::string s;
    for (char c = 0x20; c < 0x7F; ++c)
        s += c;
    // The three extra characters are written as UTF-8 bytes, so the result does not depend on the
    // encoding of the source. The loop ends before 0x7F, which keeps the delete character out.
    return s + "\xE2\x82\xAC\xC3\xA4\xD8\xB0";
}

// Gives each test an edit on a form that is not shown, and counts the characters the edit itself
// turns away. Those never reach a key filter, so they are counted apart from what a filter drops.
class GlobalfktFilters : public UiCoreTest {
protected:
    GlobalfktFilters() {
        edit = new TEdit(&host);
        edit->SetParent(&host);
        Application->OnTextRefused = [this](const std::string&) { ++refused; };
    }
    // The handler captures this fixture, so it must be taken off the global Application before the
    // fixture goes.
    ~GlobalfktFilters() override { Application->OnTextRefused = nullptr; }
    // Types the candidates through one filter and returns what stayed. The filter's bool result is
    // ignored here: a key is dropped because the filter sets it to 0, so the text shows the effect
    // a user would see.
    std::string TypeThrough(Filter f) {
        edit->SetText("");
        edit->OnKeyPress = [f](TObject*, char& key) { f(key); };
        edit->UserType(Candidates());
        return edit->Text();
    }
    TForm host{nullptr};
    TEdit* edit;
    int refused = 0;
};

int beeps = 0;
// Carries no state of its own, so the counter sits outside the fixture and a test must set it to 0
// before use.
void CountBeep() {
    ++beeps;
}

TEST_F(GlobalfktFilters, TypedCharactersKeptExactly) {
    struct Case {
        const char* name;
        Filter filter;
        std::string kept;
    };
    // The kept text has the order of typing, which is the ASCII order, so the expected strings
    // must be written that way: "#*," and "-." come before the digits, the colon after them, then
    // capitals before small letters.
    const Case cases[] = {
        {"Digits", Global_Fkt::KeyPressDigits, kDigits},
        {"DigitsW", Global_Fkt::KeyPressDigitsW, kDigits},
        {"Hex", Global_Fkt::KeyPressHex, kDigits + "ABCDEFabcdef"},
        {"HexW", Global_Fkt::KeyPressHexW, kDigits + "ABCDEFabcdef"},
        {"DialDigits", Global_Fkt::KeyPressDialDigits, "#*" + kDigits},
        {"DialDigitsComma", Global_Fkt::KeyPressDialDigitsComma, "#*," + kDigits},
        {"HostName", Global_Fkt::KeyPressHostName, "-" + kDigits + kUpper + kLower},
        {"HostAddress", Global_Fkt::KeyPressHostAddress, "-." + kDigits + kUpper + kLower},
        {"IpPort", Global_Fkt::KeyPressIpPort, "." + kDigits + ":"},
        {"AlnumW", Global_Fkt::KeyPressAlnumW, kDigits + kUpper + kLower},
        {"LettersHyphen", Global_Fkt::KeyPressLettersHyphen, "-" + kUpper + kLower},
        {"LettersHyphenW", Global_Fkt::KeyPressLettersHyphenW, "-" + kUpper + kLower},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeThrough(c.filter), c.kept) << c.name;
    // Each pass types U+0630 once, so twelve filters give twelve refusals. A filter that saw its
    // low byte 0x30 would have kept a second "0".
    EXPECT_EQ(refused, static_cast<int>(std::size(cases))) << "U+0630 is refused before any filter sees it";
}

TEST_F(GlobalfktFilters, ControlKeysAndZero) {
    // These filters must let through 8 (Backspace), 3 (Ctrl+C) and 22 (Ctrl+V), or editing and the
    // clipboard would stop working in the field. A key of 0 is accepted too and stays 0.
    const Filter withCopyPaste[] = {Global_Fkt::KeyPressDigits,        Global_Fkt::KeyPressHex,
                                    Global_Fkt::KeyPressDialDigits,    Global_Fkt::KeyPressDialDigitsComma,
                                    Global_Fkt::KeyPressHostName,      Global_Fkt::KeyPressHostAddress,
                                    Global_Fkt::KeyPressAlnumW,        Global_Fkt::KeyPressLettersHyphen,
                                    Global_Fkt::KeyPressLettersHyphenW};
    for (Filter f : withCopyPaste)
        for (char key : {char(0), char(8), char(3), char(22)}) {
            // The filters take the key by reference and may change it, so each call gets a fresh
            // copy to compare with the original.
            char k = key;
            EXPECT_TRUE(f(k));
            EXPECT_EQ(k, key);
        }
    // A refusal has two parts that callers may rely on: the result is false and the key becomes 0.
    // Enter is refused like a letter.
    char enter = 13, dropped = 'x';
    EXPECT_FALSE(Global_Fkt::KeyPressDigits(enter));
    EXPECT_EQ(enter, 0);
    EXPECT_FALSE(Global_Fkt::KeyPressDigits(dropped));
    EXPECT_EQ(dropped, 0);

    // The address-and-port cells keep Backspace only, and a refused key beeps.
    beeps = 0;
    // OnBeep is static and shared by all users of Global_Fkt, so it is set back to null at the end
    // of the test.
    Global_Fkt::OnBeep = CountBeep;
    char bs = 8, ctrlC = 3, ctrlV = 22, zero = 0;
    EXPECT_TRUE(Global_Fkt::KeyPressIpPort(bs));
    EXPECT_TRUE(Global_Fkt::KeyPressIpPort(zero));
    // Neither accepted key may beep. The two refused ones after this bring the count to exactly 2,
    // one beep for each refusal.
    EXPECT_EQ(beeps, 0);
    EXPECT_FALSE(Global_Fkt::KeyPressIpPort(ctrlV));
    EXPECT_FALSE(Global_Fkt::KeyPressIpPort(ctrlC));
    EXPECT_EQ(ctrlV, 0);
    EXPECT_EQ(beeps, 2);
    Global_Fkt::OnBeep = nullptr;
}

TEST_F(GlobalfktFilters, NumericEditChecks) {
    WriteFile(LanguageFile(), "[Allg]\r\nMsgOnlyNumeric=Nur Ziffern\r\nMsgDHCPFirstChar=Erstes Zeichen\r\n");
    // Built after the language file is written, so that its messages are the texts given there and
    // match the expected boxes.
    const auto g = std::make_unique<Global_Fkt>(MainForm->Doc(), MainForm->Ctx());
    TMaskEdit* mask = new TMaskEdit(&host);
    mask->SetParent(&host);

    edit->SetText("12a4");
    // The box has to be announced before the call that raises it, because the check shows it while
    // it runs.
    dialogs.ExpectBox("Nur Ziffern");
    GlobalFktControls::CheckNumericEdit(*g, edit);
    EXPECT_EQ(edit->Text(), "");
    edit->SetText("0815");
    GlobalFktControls::CheckNumericEdit(*g, edit); // no box
    EXPECT_EQ(edit->Text(), "0815");
    edit->SetText("-5"); // a sign is no digit
    EXPECT_FALSE(GlobalFktControls::IsNumericEdit(edit));
    edit->SetText("");
    // An empty edit counts as numeric. This matters because the checks empty a bad field, which
    // must then pass the next time.
    EXPECT_TRUE(GlobalFktControls::IsNumericEdit(edit));

    // A space between digits is enough to fail, and the mask edit is emptied just like the plain
    // one.
    mask->SetText("1 2");
    dialogs.ExpectBox("Nur Ziffern");
    GlobalFktControls::CheckNumericMaskEdit(*g, mask);
    EXPECT_EQ(mask->Text(), "");

    edit->SetText("9x");
    // This variant takes no Global_Fkt and shows no message. It puts the given default in place of
    // the bad text instead of emptying the field.
    GlobalFktControls::CheckNumericEditDefault(edit, "30");
    EXPECT_EQ(edit->Text(), "30");

    edit->SetText("*31#");
    // The last argument lists what is allowed besides digits, so "*31#" passes and "*31+" fails on
    // the plus sign. The flag picks the field: false checks the edit, true the mask edit.
    GlobalFktControls::CheckDigitsPlusEdit(*g, false, edit, mask, "#*");
    EXPECT_EQ(edit->Text(), "*31#");
    edit->SetText("*31+");
    dialogs.ExpectBox("Nur Ziffern");
    GlobalFktControls::CheckDigitsPlusEdit(*g, false, edit, mask, "#*");
    EXPECT_EQ(edit->Text(), "");
    // Both fields get the same bad text, so the untouched edit proves that the flag limits the
    // check to the mask edit.
    mask->SetText("12,3");
    edit->SetText("12,3");
    dialogs.ExpectBox("Nur Ziffern");
    GlobalFktControls::CheckDigitsPlusEdit(*g, true, edit, mask, "#*");
    EXPECT_EQ(mask->Text(), "");
    EXPECT_EQ(edit->Text(), "12,3");
}

TEST_F(GlobalfktFilters, DhcpNameFirstChar) {
    WriteFile(LanguageFile(), "[Allg]\r\nMsgDHCPFirstChar=Erstes Zeichen\r\n");
    const auto g = std::make_unique<Global_Fkt>(MainForm->Doc(), MainForm->Ctx());
    // Focus needs a visible form. It starts on another edit, so a focused name edit later can only
    // come from the check itself.
    host.SetVisible(true);
    TEdit* other = new TEdit(&host);
    other->SetParent(&host);
    other->SetFocus();

    edit->SetText("host1");
    GlobalFktControls::CheckDhcpNameFirstChar(*g, edit, false);
    EXPECT_FALSE(edit->Focused());

    edit->SetText("1host");
    GlobalFktControls::CheckDhcpNameFirstChar(*g, edit, true); // quiet: the user is going Back
    EXPECT_FALSE(edit->Focused());

    dialogs.ExpectBox("Erstes Zeichen");
    GlobalFktControls::CheckDhcpNameFirstChar(*g, edit, false);
    EXPECT_TRUE(edit->Focused());
    // Unlike the numeric checks, this one keeps the text and sends the user back to it for
    // correction.
    EXPECT_EQ(edit->Text(), "1host");
}

TEST(GlobalfktTextChecks, IpPortText) {
    struct Case {
        const char* text;
        bool portZero;
        bool ok;
    };
    const Case cases[] = {
        {"192.168.1.10:80", false, true},   {"192.168.1.10:0", false, false}, {"192.168.1.10:0", true, true},
        {"192.168.1.256:80", false, false}, {"1.2.3:80", false, false},       {"-1.2.3.4:80", false, false},
        {"0.0.0.0:65535", false, true},     {"1.2.3.4:65536", false, false},  {"1.2.3.4:", false, false},
        {"1.2.3.4", false, false},          {"1.2.3.4:8x", false, false},     {"1.2.3.4:80:90", false, true},
        {"1.2.3.4:5.6", false, false},      {"a.2.3.4:80", false, false},     {"", true, false},
        {"1.2..4:80", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Global_Fkt::CheckIpPortText(c.text, c.portZero), c.ok) << c.text << " " << c.portZero;
}

TEST(GlobalfktTextChecks, HostPortAndNumericIpPortAndHex) {
    // Here empty text is accepted, and so are an empty host and port 0, unlike in the
    // address-and-port check. The port is what follows the last colon: "a:b:80" passes with port
    // 80. A missing or non-numeric port fails, and 65536 is one too many.
    const std::pair<const char*, bool> hostPort[] = {
        {"", true},        {"host:80", true},  {"host:", false}, {"host", false}, {"a:b:80", true},
        {"h:65535", true}, {"h:65536", false}, {":0", true},     {"h:-1", false}, {"h:8o", false},
    };
    for (const auto& [t, ok] : hostPort)
        EXPECT_EQ(Global_Fkt::CheckHostPortText(t), ok) << t;

    // Dots and colons count as equal separators, and it takes five parts: "1.2:3:4:5" has five and
    // passes, "1:2:3:4" has four and fails. It does not replace the stricter check of octets and
    // port range.
    const std::pair<const char*, bool> numeric[] = {
        {"10.0.0.1:80", true}, {"10.0.0.1", false}, {"a.b.c.d:80", false}, {"10.0.0:1:2", true},
        {"1.2:3:4:5", true},   {"1:2:3:4", false},  {"1.2.3.4:8x", false}, {"1.2.3.4:8-", true},
    };
    for (const auto& [t, ok] : numeric)
        EXPECT_EQ(Global_Fkt::IsNumericIpPortText(t), ok) << t;

    // Empty text passes, so a caller that needs a value must test for that itself. A foreign
    // character fails at the start, in the middle or at the end.
    const std::pair<const char*, bool> hex[] = {
        {"", true}, {"09afAF", true}, {"12G", false}, {"G12", false}, {"1 2", false}};
    for (const auto& [t, ok] : hex)
        EXPECT_EQ(Global_Fkt::IsHexText(t), ok) << t;
}

TEST(GlobalfktTextChecks, SubnetMask) {
    struct Case {
        const char *m1, *m2, *m3, *m4;
        bool ok;
    };
    // The set bits must run from the top without a gap: 128 is 10000000 and passes, 64 is 01000000
    // and fails, and 127 after 255 breaks the run. The run must also leave at least two host bits,
    // so 252 (11111100) passes in the last octet while 254 fails. Empty, non-numeric and too large
    // octets fail, and so does a mask of zeros.
    const Case cases[] = {
        {"255", "255", "255", "0", true},   {"255", "0", "255", "0", false},
        {"255", "127", "0", "0", false},    {"255", "255", "255", "254", false},
        {"255", "255", "255", "252", true}, {"64", "0", "0", "0", false},
        {"128", "0", "0", "0", true},       {"255", "", "0", "0", false},
        {"255", "x", "0", "0", false},      {"255", "1000", "0", "0", false},
        {"000", "0", "0", "0", false},      {"255", "255", "0", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Global_Fkt::IsValidSubnetMask(c.m1, c.m2, c.m3, c.m4), c.ok)
            << c.m1 << "." << c.m2 << "." << c.m3 << "." << c.m4;
}

TEST(GlobalfktTextChecks, SameSubnetAndNetworkAddress) {
    // The arguments are one address, the mask and the other address, four octets each. Both
    // addresses are masked before they are compared, so the differing last octets 77 and 3 do not
    // matter under a mask octet of 0.
    EXPECT_TRUE(
        Global_Fkt::IsSameSubnet("192", "168", "1", "77", "255", "255", "255", "0", "192", "168", "1", "3"));
    EXPECT_FALSE(
        Global_Fkt::IsSameSubnet("192", "168", "1", "77", "255", "255", "255", "0", "192", "168", "2", "77"));
    EXPECT_TRUE(Global_Fkt::IsSameSubnet("10", "1", "2", "3", "255", "0", "0", "0", "10", "9", "9", "9"));
    // The mask 252 splits the last octet into blocks of four: 3 & 252 is 0 but 4 & 252 is 4, so
    // neighbouring addresses end up in different networks.
    EXPECT_FALSE(
        Global_Fkt::IsSameSubnet("10", "1", "2", "3", "255", "255", "255", "252", "10", "1", "2", "4"));

    struct Case {
        const char* a[4];
        const char* m[4];
        const char* net;
    };
    const Case cases[] = {
        {{"192", "168", "1", "77"}, {"255", "255", "255", "0"}, "192.168.1.0"},
        {{"192", "168", "1", "77"}, {"255", "255", "255", "255"}, ""},
        {{"192", "168", "1", "0"}, {"255", "255", "255", "0"}, ""},
        {{"172", "16", "5", "9"}, {"255", "240", "0", "0"}, "172.16.0.0"},
        {{"172", "31", "5", "9"}, {"255", "240", "0", "0"}, "172.16.0.0"},
        {{"10", "1", "2", "3"}, {"254", "0", "0", "0"}, "10.0.0.0"},
        {{"11", "1", "2", "3"}, {"254", "0", "0", "0"}, "10.0.0.0"},
        // A first octet that masks to 0 gives the computed 0, not the mask's text.
        {{"1", "2", "3", "4"}, {"128", "0", "0", "0"}, "0.0.0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Global_Fkt::NetworkAddressText(c.a[0], c.a[1], c.a[2], c.a[3], c.m[0], c.m[1], c.m[2], c.m[3]),
            c.net)
            << c.a[0] << "." << c.a[1] << "." << c.a[2] << "." << c.a[3];
}

} // namespace
} // namespace uicore_tests
