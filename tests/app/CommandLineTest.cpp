// The command line of the unattended helpdesk run, and its secrets kept out of the log.
#include "AppFixture.h"

#include "ui/main/AutoHlpDskParams.h"
#include "vcl/Edit.h"

namespace {

// One command line with its expected reading. The columns from `connType` on count only where
// `fields` is true.
struct CmdLineCase {
    const char* line;
    bool noCheck;
    bool fields;
    std::uint32_t connType;
    const char* password;
    const char* devPassword;
    std::uint32_t extra;
    const char* rest;
};

TEST(CmdLineTest, GrammarTable) {
    // A semicolon is what makes fields: "NOCHECK" has none, "NOCHECK;" has them and still sets the
    // flag. The rest starts behind the eighth semicolon, so it keeps the ninth field's text, but
    // that field is read as a number only when a semicolon closes it: "7;" gives 7, a bare "7"
    // gives 0. A first field that is no number, such as "x", counts as 0.
    const CmdLineCase cases[] = {
        {"", false, false, 0, "", "", 0, ""},
        {"NOCHECK", true, false, 0, "", "", 0, ""},
        {"NOCHECK;", true, true, 0, "", "", 0, ""},
        {"5;pw;0301;10.0.0.1;user;key;srv;dev;7;", false, true, 5, "pw", "dev", 7, "7;"},
        {"5;pw;0301;10.0.0.1;user;key;srv;dev;7", false, true, 5, "pw", "dev", 0, "7"},
        {"1;;;", false, true, 1, "", "", 0, ""},
        {"x;a b ; c;", false, true, 0, "a b ", "", 0, ""},
        {"9;;;;;;;;-3;tail", false, true, 9, "", "", static_cast<std::uint32_t>(-3), "-3;tail"},
    };
    for (const CmdLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CmdLineHasNoCheck(c.line), c.noCheck);
        EXPECT_EQ(CmdLineHasFields(c.line), c.fields);
        if (!c.fields) continue;
        TAutoHlpDskParams p;
        const std::string rest = ReadCmdLineFields(c.line, p);
        EXPECT_EQ(p.ConnType, c.connType);
        EXPECT_EQ(p.Password, c.password);
        EXPECT_EQ(p.DevPassword, c.devPassword);
        EXPECT_EQ(p.Extra, c.extra);
        EXPECT_EQ(rest, c.rest);
    }
}

// Every field has a value of its own here, so two swapped fields show up; the table above compares
// only some of them.
TEST(CmdLineTest, FieldsLandInTheirPlaces) {
    TAutoHlpDskParams p;
    ReadCmdLineFields("7;pw;0301;10.0.0.1;user;key;srv;dev;2;", p);
    EXPECT_EQ(p.ConnType, 7u);
    EXPECT_EQ(p.Password, "pw");
    EXPECT_EQ(p.CallNumber, "0301");
    EXPECT_EQ(p.IpAddress, "10.0.0.1");
    EXPECT_EQ(p.User, "user");
    EXPECT_EQ(p.Key, "key");
    EXPECT_EQ(p.ServerId, "srv");
    EXPECT_EQ(p.DevPassword, "dev");
    EXPECT_EQ(p.Extra, 2u);
}

using apptest::AppTest;

TEST_F(AppTest, StartReadsTheCommandLine) {
    TMainForm& f = Start("NOCHECK");
    EXPECT_EQ(f.Ctx().NoCheck, 1);
    EXPECT_EQ(f.AutoHlpDskParams.ConnType, 0u);
    EXPECT_EQ(f.AutoHlpDskStep, 1u);
    // Destroys the first form before the second is built; `Start` alone would construct the new
    // one while the old still exists. `f` must not be used from here on.
    form.reset();
    TMainForm& g = Start("6;;;;;;;;;");
    EXPECT_EQ(g.Ctx().NoCheck, 0);
    EXPECT_EQ(g.AutoHlpDskParams.ConnType, 6u);
}

TEST_F(AppTest, ACommandLinesUserNameIsCutToTheFieldByCharacters) {
    UseRegistryFolder();
    Start("0;;;;Jürgen Müller-Lüdenscheid;;;;;", true);
    // The name has 25 characters and the expected text 20, which take 23 bytes in UTF-8. A cut at
    // 20 bytes would already end at "Lüd".
    ASSERT_TRUE(loop.AdvanceUntil(
        [&] { return form->AutoHlpDskStep == 4 && form->FormDatTransfer != nullptr; }, 5000));
    // As many letters as the field counts, umlauts whole.
    EXPECT_EQ(form->FormDatTransfer->EditUser->Text(), "Jürgen Müller-Lüdens");
    LeaveTheStartsHelpdesk();
}

TEST_F(AppTest, PasswordsKeysAndPinsOfTheCommandLineNeverReachTheLog) {
    TMainForm& f = Start("5;Geheim77;0301;10.0.0.1;hans;A1B2C3D4;srv;PinPin9;0;");
    f.Ctx().TraceLevel = 1;
    f.WriteLog("login with Geheim77 and key A1B2C3D4, device PinPin9; user hans");
    f.CloseLogFiles();
    const std::string log = ReadUserFile("OrvellExtHlpDsk.log");
    EXPECT_EQ(log.find("Geheim77"), std::string::npos);
    EXPECT_EQ(log.find("A1B2C3D4"), std::string::npos);
    EXPECT_EQ(log.find("PinPin9"), std::string::npos);
    // The searches above would also succeed on an empty or unreadable log, so this one proves that
    // the line was written, with the secrets masked and the user name kept.
    EXPECT_NE(log.find("login with **** and key ****, device ****; user hans"), std::string::npos);
}

} // namespace
