#pragma once
// Keys and passwords that earlier generations built into the program are settings of section
// [Crypto] of the settings file. Their defaults are the values that files, devices and the
// central server already rely on, so a settings file without them works as before.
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
    /// The maker's service password: at most 20 characters.
    MakerServicePwd,
    /// The service password that password row 1 of a new configuration gets: at most 20
    /// characters.
    NewCfgServicePwd,
};

enum class SecretForm { Hex32, Ascii20, Password20 };

struct SecretSettingInfo {
    Secret secret;
    std::string_view key;
    SecretForm form;
    std::string_view defaultValue;
};

inline constexpr std::string_view kSecretSection = "Crypto";

/// The shipped defaults of the [Crypto] settings, in one place. A settings file the program
/// ships may list the same values; it must not list others, or existing files and devices
/// stop matching.
inline constexpr SecretSettingInfo kSecretSettings[] = {
    {Secret::BuiltInServerKey, "BuiltInServerKey", SecretForm::Hex32, "7b04c6e2a95d1f80c3b7e64a02d9815c"},
    {Secret::UsrFileKey, "UsrFileKey", SecretForm::Hex32, "3c915e0b7d2468fa1e9c05b7d3a86241"},
    {Secret::KeyFileDefaultKey, "KeyFileDefaultKey", SecretForm::Ascii20, "QWPZKVNYUXCTRMOGAILE"},
    {Secret::MakerServicePwd, "MakerServicePwd", SecretForm::Password20, "QEV"},
    {Secret::NewCfgServicePwd, "NewCfgServicePwd", SecretForm::Password20, "XJW"},
};

const SecretSettingInfo& SecretInfo(Secret secret);

/// True when the text has the setting's form.
bool HasSecretForm(SecretForm form, std::string_view value);

struct SecretValue {
    /// UTF-8, as every text in memory.
    std::string value;
    /// The settings file holds the key (whether or not its value was taken).
    bool fromFile = false;
    /// The file's value does not have the setting's form; the default was taken instead, and
    /// the caller may say so.
    bool malformed = false;
};

/// The setting from [Crypto] of `settingsFile`, or its default when the file or the key is
/// missing or the value has the wrong form. Never logs the value.
SecretValue ReadSecretSetting(const std::string& settingsFile, Secret secret);

} // namespace crypto
