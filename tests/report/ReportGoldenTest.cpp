// The whole report of a full configuration of every device type, as the saved file holds it
// (code page 1252, CRLF), against its golden file; and what a full configuration must show
// whatever its type: no text the language file lacks, every heading and closing line 102
// characters long.
#include "ReportFixture.h"

#include "report/fixtures/FullConfig.h"
#include "support/Golden.h"

namespace reporttest {
namespace {

/// "**" on its own, not a part of a password's mask.
bool LacksText(const std::string& line) {
    for (std::size_t at = line.find("**"); at != std::string::npos; at = line.find("**", at + 1))
        if ((at == 0 || line[at - 1] != '*') && (at + 2 >= line.size() || line[at + 2] != '*')) return true;
    return false;
}

std::string FileBytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

class ReportGolden : public ReportTest {
protected:
    void SetUp() override {
        UseShippedTexts();
        kzvVisible = true;
    }
};

TEST_F(ReportGolden, FullConfigurationOfEveryDeviceType) {
    for (std::uint32_t t = 0; t < 13; ++t) {
        SCOPED_TRACE("device type " + std::to_string(t));
        reportfx::FillFullConfig(doc, t);
        const Lines lines = Report();
        testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "full-type-" + std::to_string(t), FileBytes(lines));
        for (const std::string& line : lines) {
            EXPECT_FALSE(LacksText(line)) << "a text the language file lacks: " << line;
            if (line.rfind(std::string(40, '-'), 0) == 0) {
                EXPECT_EQ(line.size(), 102u) << line;
            }
        }
    }
}

} // namespace
} // namespace reporttest
