#pragma once
// Keys and passwords that earlier generations built into the program are settings of section
// [Crypto] of the settings file. The program carries none of their values: the settings file
// it ships (data/OrvellExtHlpDsk.ini) holds the ones that files, devices and the central
// server rely on, and a user folder takes them over from it. A missing or malformed value is
// refused with a message naming the key, and the feature that needs it does not run.
#include <string>
#include <string_view>

namespace crypto {

enum class Secret {
    /// The central-server key: 32 hexadecimal digits (16 bytes, first byte first).
    BuiltInServerKey,
    /// The key of the address and user-data file: 32 hexadecimal digits.
    UsrFileKey,
    /// The key of key files read without a passphrase: 20 ASCII characters.
    KeyFileDefaultKey,
    /// The maker's service password: 1 to 20 characters.
    MakerServicePwd,
    /// The service password that password row 1 of a new configuration gets: 1 to 20
    /// characters.
    NewCfgServicePwd,
};

enum class SecretForm { Hex32, Ascii20, Password20 };

struct SecretSettingInfo {
    Secret secret;
    std::string_view key;
    SecretForm form;
    /// The form in words, for messages.
    std::string_view formText;
};

inline constexpr std::string_view kSecretSection = "Crypto";

inline constexpr SecretSettingInfo kSecretSettings[] = {
    {Secret::BuiltInServerKey, "BuiltInServerKey", SecretForm::Hex32, "32 hexadecimal digits"},
    {Secret::UsrFileKey, "UsrFileKey", SecretForm::Hex32, "32 hexadecimal digits"},
    {Secret::KeyFileDefaultKey, "KeyFileDefaultKey", SecretForm::Ascii20, "20 ASCII characters"},
    {Secret::MakerServicePwd, "MakerServicePwd", SecretForm::Password20, "a password of 1 to 20 characters"},
    {Secret::NewCfgServicePwd, "NewCfgServicePwd", SecretForm::Password20,
     "a password of 1 to 20 characters"},
};

const SecretSettingInfo& SecretInfo(Secret secret);

/// True when the text has the setting's form (an empty text never has).
bool HasSecretForm(SecretForm form, std::string_view value);

struct SecretValue {
    /// UTF-8, as every text in memory; empty unless ok.
    std::string value;
    bool ok = false;
    /// Why the value was refused, for the user: the file, the key and what is wrong with the
    /// value (its length, never its characters); "" when ok.
    std::string problem;
};

/// The setting from [Crypto] of `settingsFile`. A missing file, key or value, and a value of
/// the wrong form, are refused. Never logs or shows the value.
SecretValue ReadSecretSetting(const std::string& settingsFile, Secret secret);

/// The same check of a value the caller has read; `source` names where it came from in the
/// problem text ("the settings file ..."). Never logs or shows the value.
SecretValue CheckSecretValue(Secret secret, std::string value, std::string_view source);

/// Copies the [Crypto] values `settingsFile` lacks from `shippedFile` (the settings file the
/// program ships); a value the user's file holds is kept, also a malformed one. The keys copied.
int SeedSecretSettings(const std::string& settingsFile, const std::string& shippedFile);

} // namespace crypto
