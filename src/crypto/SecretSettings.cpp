#include "crypto/SecretSettings.h"

#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cctype>

namespace crypto {

const SecretSettingInfo& SecretInfo(Secret secret) {
    for (const auto& info : kSecretSettings)
        if (info.secret == secret) return info;
    return kSecretSettings[0];
}

bool HasSecretForm(SecretForm form, std::string_view value) {
    switch (form) {
    case SecretForm::Hex32:
        return value.size() == 32 &&
               std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    case SecretForm::Ascii20:
        return value.size() == 20 &&
               std::all_of(value.begin(), value.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    case SecretForm::Password20:
        return rtl::Utf8ToCp1252(value).size() <= 20;
    }
    return false;
}

SecretValue ReadSecretSetting(const std::string& settingsFile, Secret secret) {
    const SecretSettingInfo& info = SecretInfo(secret);
    SecretValue result{std::string(info.defaultValue)};
    if (settingsFile.empty()) return result;
    const rtl::TIniFile ini(settingsFile);
    if (!ini.ValueExists(kSecretSection, info.key)) return result;
    result.fromFile = true;
    std::string value = ini.ReadString(kSecretSection, info.key, info.defaultValue);
    if (!HasSecretForm(info.form, value)) {
        result.malformed = true;
        return result;
    }
    result.value = std::move(value);
    return result;
}

} // namespace crypto
