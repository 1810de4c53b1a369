/*
 * Checks how system error numbers become readable texts. The functions under test get their
 * wording from a callable that maps a section and a key to a text, so most checks use the real
 * language file and one uses a tiny table made on the spot.
 */
#include "rtl/SystemError.h"

#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The file is loaded on the first call and kept for later ones. "**" comes back for a missing key,
// which marks it as having no text.
const rtl::TextOf kEnglish = [](std::string_view section, std::string_view key) {
    static const rtl::TIniFile language(ORVELL_DATA_DIR "/OrvellExtHlpDsk.txt");
    return language.ReadString(section, key, "**");
};

TEST(SystemError, EveryNamedNumberHasItsOwnTextInTheLanguageFile) {
    for (int code = 1; code < 200; ++code) {
        const std::string_view name = rtl::SystemErrorName(code);
        // Numbers without a name are skipped; they have no key to look up.
        if (name.empty()) continue;
        SCOPED_TRACE(std::string(name));
        const std::string text = rtl::SystemErrorText(code, kEnglish);
        EXPECT_NE(text, kEnglish("SystemError", "EOTHER")) << "no text of its own";
        // A meaning and what to do: "what it is: what to check".
        EXPECT_NE(text.find(':'), std::string::npos) << text;
    }
}

// Compares only a telling fragment, so the wording around it may change.
TEST(SystemError, NamesTheMeaningAndWhatToCheck) {
    struct Case {
        int code;
        const char* says;
    } const cases[] = {
        {ECONNREFUSED, "the address and the port"},
        {ETIMEDOUT, "switched on"},
        {EHOSTUNREACH, "network connection"},
        {EACCES, "dialout"},
        {EBUSY, "another program"},
        {ENOENT, "does not exist"},
        {ENOSPC, "disk is full"},
    };
    for (const Case& c : cases)
        EXPECT_NE(rtl::SystemErrorText(c.code, kEnglish).find(c.says), std::string::npos)
            << c.code << ": " << rtl::SystemErrorText(c.code, kEnglish);
}

TEST(SystemError, KeepsTheShownMessageAndItsNumber) {
    // The original message stays untouched in front, followed by a colon, a space and the text.
    EXPECT_EQ(rtl::WithSystemError("Connection error Error:111", ECONNREFUSED, kEnglish),
              "Connection error Error:111: " + kEnglish("SystemError", "ECONNREFUSED"));
    // A number without a name, or one the language file has no text for, still tells its number.
    EXPECT_EQ(rtl::SystemErrorText(9999, kEnglish), "system error 9999.");
    // Knows EOTHER alone, so ECONNREFUSED falls back to it and %1 becomes the number: "error 111"
    // on Linux.
    const rtl::TextOf sparse = [](std::string_view, std::string_view key) {
        return key == "EOTHER" ? std::string("error %1") : std::string("**");
    };
    EXPECT_EQ(rtl::SystemErrorText(ECONNREFUSED, sparse), "error " + std::to_string(ECONNREFUSED));
}

} // namespace
