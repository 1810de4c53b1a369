/*
 * Emulates a registry on top of an INI file and derives the list of serial ports from it and from
 * /dev. A TRegistry object holds just a root, a path below it and whether a key is open; values
 * are read from and written to the file on each call. Key names pass through NormalizeKey and
 * Absolute to become a path, and Section puts the root in front to give the INI section.
 * EnumerateSerialDevices reads its section directly, without a TRegistry.
 */
#include "rtl/Registry.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace rtl {
namespace {

// Guards the override path alone, not the contents of the file.
std::mutex fileMutex;
std::string fileOverride;

constexpr std::string_view kSerialComm = "HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Without empty parts and without delimiters at either end.
std::string NormalizeKey(std::string_view key) {
    std::string out;
    std::size_t start = 0;
    // "\A\\B\" becomes "A\B": an empty part has end equal to start and is skipped. After the last
    // part start is size + 1, which ends the loop.
    while (start <= key.size()) {
        std::size_t end = key.find('\\', start);
        if (end == std::string_view::npos) end = key.size();
        if (end > start) {
            if (!out.empty()) out += '\\';
            out += key.substr(start, end - start);
        }
        start = end + 1;
    }
    return out;
}

// The platform's unnamed default value has no key form in an INI file.
std::string ValueKey(std::string_view name) {
    return name.empty() ? std::string("@") : std::string(name);
}

bool StartsWithText(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

// The number of "COMn", or -1.
int ComNumber(std::string_view name) {
    // "COM3" gives 3. "COM", "COM0", "COM3x" and a number too large for an int give -1, which the
    // sort uses to put such names last.
    if (name.size() < 4 || !SameText(name.substr(0, 3), "COM")) return -1;
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
    return (ec == std::errc() && end == name.data() + name.size() && n > 0) ? n : -1;
}

// ttyS entries exist for every possible 8250 port; only those with a UART behind them are ports.
bool HasUart(const std::string& device) {
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the controlling terminal. A port that cannot be opened, for example for lack of
    // rights, counts as having no UART.
    const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool uart = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return uart;
}

// The number must fill the whole text: "3" is taken, while "3a", an empty text or an overflowing
// number fails.
bool ParseIndex(std::string_view digits, int& n) {
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size();
}

} // namespace

std::string RegistryFile() {
    std::lock_guard lock(fileMutex);
    return fileOverride.empty() ? AppConfigFolder() + "/registry.ini" : fileOverride;
}

void SetRegistryFile(std::string path) {
    std::lock_guard lock(fileMutex);
    fileOverride = std::move(path);
}

void TRegistry::SetRootKey(std::string_view root) {
    // The open path is relative to the old root, so it must not survive the change.
    root_ = NormalizeKey(root);
    CloseKey();
}

std::string TRegistry::Section(std::string_view path) const {
    // The root itself is a section too: an empty path gives "HKEY_CURRENT_USER", the path "A\B"
    // gives "HKEY_CURRENT_USER\A\B".
    return path.empty() ? root_ : root_ + "\\" + std::string(path);
}

std::string TRegistry::Absolute(std::string_view key) const {
    // With "A\B" open, "C" gives "A\B\C", "\C" gives "C" and an empty key gives "A\B" itself. The
    // leading delimiter is tested on the original key because NormalizeKey removes it.
    const std::string rel = NormalizeKey(key);
    if ((!key.empty() && key.front() == '\\') || !open_ || path_.empty()) return rel;
    return rel.empty() ? path_ : path_ + "\\" + rel;
}

bool TRegistry::KeyExists(std::string_view key) const {
    const std::string section = Section(Absolute(key));
    // The delimiter at the end keeps "A\BC" from counting as a key below "A\B". A parent without
    // values of its own exists through the sections below it.
    const std::string below = section + "\\";
    for (const std::string& s : TIniFile(RegistryFile()).ReadSections())
        if (SameText(s, section) || StartsWithText(s, below)) return true;
    return false;
}

bool TRegistry::OpenKey(std::string_view key, bool create) {
    const std::string path = Absolute(key);
    // The path is already resolved, so the added delimiter stops KeyExists from resolving it a
    // second time: with "A" open, "B" would otherwise be sought as "A\A\B". On failure the key
    // that was open stays open. Creating writes nothing to the file.
    if (!create && !path.empty() && !KeyExists("\\" + path)) return false;
    path_ = path;
    open_ = true;
    return true;
}

void TRegistry::CloseKey() {
    path_.clear();
    // The flag is needed beside the path, since an open root key has an empty path as well.
    open_ = false;
}

std::string TRegistry::ReadString(std::string_view name) const {
    if (!open_) return {};
    return TIniFile(RegistryFile()).ReadString(Section(path_), ValueKey(name), "");
}

int TRegistry::ReadInteger(std::string_view name, int defaultValue) const {
    if (!open_) return defaultValue;
    return TIniFile(RegistryFile()).ReadInteger(Section(path_), ValueKey(name), defaultValue);
}

bool TRegistry::WriteString(std::string_view name, std::string_view value) {
    if (!open_) return false;
    const std::string file = RegistryFile();
    // The folder may not exist before the first write.
    ForceDirectories(ExtractFilePath(file));
    // Quoted, so that blanks and quotes at either end of the value survive the INI rules.
    std::string quoted(1, '"');
    quoted += value;
    quoted += '"';
    return TIniFile(file).WriteString(Section(path_), ValueKey(name), quoted);
}

bool TRegistry::WriteInteger(std::string_view name, int value) {
    // Goes through WriteString, so integers are quoted in the file and need an open key in the
    // same way.
    return WriteString(name, std::to_string(value));
}

bool TRegistry::ValueExists(std::string_view name) const {
    return open_ && TIniFile(RegistryFile()).ValueExists(Section(path_), ValueKey(name));
}

bool TRegistry::DeleteValue(std::string_view name) {
    return open_ && TIniFile(RegistryFile()).DeleteKey(Section(path_), ValueKey(name));
}

std::vector<std::string> TRegistry::GetValueNames() const {
    if (!open_) return {};
    // "@" is turned back into the empty name, the reverse of ValueKey, so that the names can be
    // passed to the read methods as they are.
    std::vector<std::string> names = TIniFile(RegistryFile()).ReadSection(Section(path_));
    for (std::string& n : names)
        if (n == "@") n.clear();
    return names;
}

std::string ComNameForDevice(std::string_view devicePath) {
    constexpr std::string_view dev = "/dev/";
    if (devicePath.substr(0, dev.size()) != dev) return {};
    const std::string_view name = devicePath.substr(dev.size());
    struct Kind {
        std::string_view prefix;
        int first;
        int count;
    };
    // The ranges adjoin without overlapping: ttyS0 to ttyS15 give COM1 to COM16, ttyUSB0 to
    // ttyUSB15 COM17 to COM32, and ttyACM0 starts at COM33. So ttyUSB2 is 17 + 2, COM19, and
    // ttyUSB16 has no name. The large last count keeps the sum far from overflowing. Changing a
    // first number renames ports that users may have stored.
    static constexpr Kind kinds[] = {{"ttyS", 1, 16}, {"ttyUSB", 17, 16}, {"ttyACM", 33, 1 << 20}};
    for (const Kind& k : kinds) {
        int n = 0;
        if (name.substr(0, k.prefix.size()) == k.prefix && ParseIndex(name.substr(k.prefix.size()), n) &&
            n < k.count)
            return "COM" + std::to_string(k.first + n);
    }
    return {};
}

std::vector<std::pair<std::string, std::string>> EnumerateSerialDevices() {
    std::vector<std::pair<std::string, std::string>> found;
    // If /dev cannot be read, the list still gets the registry's entries.
    if (DIR* dir = ::opendir("/dev")) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string device = std::string("/dev/") + e->d_name;
            std::string com = ComNameForDevice(device);
            if (com.empty()) continue;
            // Only ttyS devices are opened for this test; the other kinds are listed without being
            // touched.
            if (std::string_view(e->d_name).substr(0, 4) == "ttyS" && !HasUart(device)) continue;
            found.emplace_back(device, std::move(com));
        }
        ::closedir(dir);
    }
    for (const auto& entry : TIniFile(RegistryFile()).ReadSectionValues(kSerialComm)) {
        // Plain names, not a structured binding: older compilers let no lambda capture one.
        const std::string& device = entry.first;
        const std::string& com = entry.second;
        // The registry entry replaces any device of the same COM name and any other name
        // of the same device.
        std::erase_if(found, [&](const auto& f) { return SameText(f.second, com) || f.first == device; });
        // Entries added earlier in this loop can be replaced too, so of two registry entries with
        // one COM name the later one stays.
        found.emplace_back(device, com);
    }
    // Compares numbers, not text, so COM2 comes before COM10. Names without a number follow the
    // numbered ones, and ties fall to the name's text and then the device path, which makes the
    // order independent of how readdir lists them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const int na = ComNumber(a.second);
        const int nb = ComNumber(b.second);
        if ((na < 0) != (nb < 0)) return nb < 0;
        if (na != nb) return na < nb;
        const int c = CompareText(a.second, b.second);
        return c != 0 ? c < 0 : a.first < b.first;
    });
    return found;
}

} // namespace rtl
