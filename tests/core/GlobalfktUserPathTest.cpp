// The user folder from the registry stand-in, and device text in the program log.
#include "core/Globalfkt.h"

#include "core/CoreFixture.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"

#include <gtest/gtest.h>

#include <sstream>

namespace core_tests {
namespace {

// Exercises two things on the fixture's gf object: the lookup of the user folder under the upgrade
// code's registry key, and the splitting of device text into log lines. SetValue writes a value,
// Read switches ctx.UpgradeCode and asks again, so within one test each step sees what the earlier
// ones stored. The splitting is tested first on the static function and then through LogLines down
// to the file on disk.
class GlobalfktUserPath : public CoreTest {
protected:
    // ASSERT_TRUE leaves only this helper, not the calling test, and needs a void return type.
    void SetValue(const std::string& code, const std::string& name, const std::string& value) {
        rtl::TRegistry reg;
        reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
        // The second argument lets the open create the key, which does not exist before the first
        // write for a code.
        ASSERT_TRUE(reg.OpenKey("SOFTWARE\\QEV\\" + code, true));
        ASSERT_TRUE(reg.WriteString(name, value));
    }
    std::string Read(const std::string& code) {
        ctx.UpgradeCode = code;
        return gf.ReadUserPath();
    }
};

TEST_F(GlobalfktUserPath, ValueOfTheUpgradeCodesKey) {
    EXPECT_EQ(Read("{A1}"), ""); // no key at all
    SetValue("{A1}", "Andere", "x");
    EXPECT_EQ(Read("{A1}"), ""); // key without the value
    SetValue("{B2}", "UserPath", "/home/qev/Daten");
    EXPECT_EQ(Read("{B2}"), "/home/qev/Daten\\");
    // Asked again after {B2} was filled: the value of one code must not show up under another.
    EXPECT_EQ(Read("{A1}"), "");
    SetValue("{C3}", "UserPath", "C:\\QEV\\Daten\\");
    EXPECT_EQ(Read("{C3}"), "C:\\QEV\\Daten\\\\"); // the caller removes the second one
    SetValue("{D4}", "UserPath", "");
    EXPECT_EQ(Read("{D4}"), "");
    SetValue("{E5}", "userpath", "/falsch");
    EXPECT_EQ(Read("{E5}"), ""); // the value name must match exactly
    SetValue("", "UserPath", "/ohne/code");
    EXPECT_EQ(Read(""), "/ohne/code\\");
}

TEST(GlobalfktLogLines, SplitsAtCarriageReturns) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"eine Zeile", {"P:eine Zeile"}},
        {"eins\r\nzwei", {"P:eins", "P:zwei"}},
        {"eins\r\nzwei\r\n", {"P:eins", "P:zwei"}},
        {"eins\r\n\r\nzwei", {"P:eins", "P:zwei"}}, // an empty line logs nothing
        {"\r\n\r\n", {}},
        {"eins\rzwei\rdrei", {"P:eins", "P:zwei", "P:drei"}}, // bare CR keeps every character
        {"eins\n zwei\r\n", {"P:eins\n zwei"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Global_Fkt::SplitLogLines(c.text, "P:"), c.lines) << c.text;
}

TEST_F(GlobalfktUserPath, LogLinesReachTheProgramLogOneByOne) {
    gf.LogLines("OK\r\nATZ\r\n\r\nRING\r\n", "SerielVERB:");
    // The log is closed before it is read back, so the read sees a finished file.
    ctx.Log.CloseLogFiles();
    std::string log;
    ASSERT_TRUE(rtl::ReadFileBytes(ctx.UserPath + "OrvellExtHlpDsk.log", log));
    std::vector<std::string> ours;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Whatever stands before the prefix in a log line is cut off, and lines without the prefix
        // are skipped.
        if (const auto at = line.find("SerielVERB:"); at != std::string::npos)
            ours.push_back(line.substr(at));
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"SerielVERB:OK", "SerielVERB:ATZ", "SerielVERB:RING"}));
}

} // namespace
} // namespace core_tests
