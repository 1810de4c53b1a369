/*
 * Looks up the settings that hold keys and passwords, checks a value against its required form,
 * and fills a user's settings file from a shipped one. The table kSecretSettings drives the
 * look-up, the form check and the seeding loop. ReadSecretSetting fetches the text and leaves the
 * verdict to CheckSecretValue, which callers with a value of their own can use directly. The
 * result carries either the value or a message that does not quote it. Nothing is kept between
 * calls.
 */
#include "crypto/SecretSettings.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cctype>

namespace crypto {

const SecretSettingInfo& SecretInfo(Secret secret) {
    for (const auto& info : kSecretSettings)
        if (info.secret == secret) return info;
    // Reached only for a number outside the enumeration, as each enumerator has its row; a
    // reference has to be returned in any case.
    return kSecretSettings[0];
}

bool HasSecretForm(SecretForm form, std::string_view value) {
    switch (form) {
    case SecretForm::Hex32:
        return value.size() == 32 &&
               std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    case SecretForm::Ascii20:
        // The bounds admit 0x21 to 0x7E, so a space or a control character is refused.
        return value.size() == 20 &&
               std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    // The limit counts code page 1252 bytes: twenty "ä" take 40 bytes in UTF-8 but 20 after the
    // conversion, and pass.
    case SecretForm::Password20: {
        const std::size_t n = rtl::Utf8ToCp1252(value).size();
        return n >= 1 && n <= 20;
    }
    }
    return false;
}

SecretValue CheckSecretValue(Secret secret, std::string value, std::string_view source) {
    const SecretSettingInfo& info = SecretInfo(secret);
    const std::string name = "[" + std::string(kSecretSection) + "] " + std::string(info.key);
    SecretValue result;
    if (value.empty()) {
        result.problem = std::string(source) + " holds no value " + name + " (" + std::string(info.formText) +
                         "); the function that needs it does not run.";
        return result;
    }
    if (!HasSecretForm(info.form, value)) {
        // The value itself may be a secret that is nearly right: only its length is named.
        result.problem = "The value " + name + " of " + std::string(source) + " has " +
                         std::to_string(value.size()) + " characters and is not " +
                         std::string(info.formText) + "; the function that needs it does not run.";
        std::fill(value.begin(), value.end(), '\0');
        return result;
    }
    result.value = std::move(value);
    result.ok = true;
    return result;
}

SecretValue ReadSecretSetting(const std::string& settingsFile, Secret secret) {
    const SecretSettingInfo& info = SecretInfo(secret);
    const bool fileThere = !settingsFile.empty() && rtl::FileExists(settingsFile);
    // Without a file the value stays empty, and CheckSecretValue words the refusal just as for a
    // missing key.
    const rtl::TIniFile ini(fileThere ? settingsFile : std::string());
    std::string value = fileThere ? ini.ReadString(kSecretSection, info.key, "") : std::string();
    const std::string source = "the settings file " + settingsFile;
    SecretValue result = CheckSecretValue(secret, std::move(value), source);
    // The messages have always begun with the file.
    if (!result.ok && result.problem.rfind("the settings file", 0) == 0) result.problem[0] = 'T';
    return result;
}

int SeedSecretSettings(const std::string& settingsFile, const std::string& shippedFile) {
    if (settingsFile.empty() || shippedFile.empty() || !rtl::FileExists(shippedFile)) return 0;
    const rtl::TIniFile shipped(shippedFile);
    rtl::TIniFile ini(settingsFile);
    int copied = 0;
    for (const auto& info : kSecretSettings) {
        // Whether the key exists decides, not whether its value is valid.
        if (ini.ValueExists(kSecretSection, info.key) || !shipped.ValueExists(kSecretSection, info.key))
            continue;
        std::string value = shipped.ReadString(kSecretSection, info.key, "");
        // A failed write is not counted, and the loop goes on with the next key.
        if (ini.WriteString(kSecretSection, info.key, value)) ++copied;
        std::fill(value.begin(), value.end(), '\0');
    }
    return copied;
}

} // namespace crypto
