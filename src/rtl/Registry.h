#pragma once
// The registry stand-in: the few keys the program keeps there live in a small INI file, one
// section per key ("HKEY_LOCAL_MACHINE\\SOFTWARE\\QEV\\{code}"), and the serial-port list that
// the platform keeps under HARDWARE\\DEVICEMAP\\SERIALCOMM comes from /dev.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtl {

inline constexpr std::string_view HKEY_LOCAL_MACHINE = "HKEY_LOCAL_MACHINE";
inline constexpr std::string_view HKEY_CURRENT_USER = "HKEY_CURRENT_USER";

/// The backing file: AppConfigFolder()/registry.ini unless SetRegistryFile chose another
/// (tests do). An empty path returns to the default.
std::string RegistryFile();
void SetRegistryFile(std::string path);

/// Key paths and value names compare without regard to letter case, as on the platform.
/// Values are strings; integers are kept as decimal text. A key without values is not
/// stored, so a created key that stays empty is gone when the key is opened again.
/// Every call reads and writes the file at once (see TIniFile), so objects never go stale.
class TRegistry {
public:
    TRegistry() = default;

    /// HKEY_CURRENT_USER until set, as the VCL's.
    const std::string& RootKey() const { return root_; }
    void SetRootKey(std::string_view root);

    /// A key starting with '\\' is taken from the root, any other from the open key. Without
    /// `create` the key must exist (have values itself or below it).
    bool OpenKey(std::string_view key, bool create);
    void CloseKey();
    /// The open key's path below the root, "" when none is open.
    const std::string& CurrentPath() const { return path_; }
    bool KeyExists(std::string_view key) const;

    /// "" when the value does not exist or no key is open.
    std::string ReadString(std::string_view name) const;
    int ReadInteger(std::string_view name, int defaultValue = 0) const;
    /// False when no key is open or the file could not be written.
    bool WriteString(std::string_view name, std::string_view value);
    bool WriteInteger(std::string_view name, int value);
    bool ValueExists(std::string_view name) const;
    bool DeleteValue(std::string_view name);
    std::vector<std::string> GetValueNames() const;

private:
    std::string Section(std::string_view path) const;
    std::string Absolute(std::string_view key) const;

    std::string root_{HKEY_CURRENT_USER};
    std::string path_;
    bool open_ = false;
};

/// The COM name for a device path of /dev, "" for anything else: ttySn is COM(n+1) for n up
/// to 15, ttyUSBn COM(n+17) for n up to 15, ttyACMn COM(n+33), so that the three kinds
/// never share a name and a port keeps its name when another kind is plugged in.
std::string ComNameForDevice(std::string_view devicePath);

/// The serial ports as (device path, "COMn"): the ttyS ports that have a UART (the driver
/// reports a port type), every ttyUSB and ttyACM, then the entries of the registry key
/// HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM (value name = device path, value =
/// COM name), which is how a pseudo-terminal gets a COM name. Sorted by COM number; when two
/// devices claim one COM name the registry entry wins.
std::vector<std::pair<std::string, std::string>> EnumerateSerialDevices();

} // namespace rtl
