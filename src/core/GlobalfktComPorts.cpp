// The serial-port choice of the data-transfer dialog: the ports the system reports joined with
// the ports the user enabled by hand in settings section "COM", sorted by number.
#include "core/Globalfkt.h"

#include "rtl/IniFile.h"
#include "rtl/Registry.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kPortSlots = 50; // COM0 to COM49; the device links know no others

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

std::vector<std::string> Global_Fkt::ReportedComPorts() {
    std::vector<std::string> reported;
    for (const auto& device : rtl::EnumerateSerialDevices())
        reported.push_back(device.second);
    return reported;
}

Global_Fkt::TComPortChoice Global_Fkt::ComPortChoice(const std::vector<std::string>& reportedPorts) const {
    std::vector<std::string> found;
    for (const std::string& name : reportedPorts)
        if (name.find("COM") != std::string::npos && !Contains(found, name)) found.push_back(name);

    std::optional<rtl::TIniFile> settings;
    if (const std::string file = SettingsFileName(); !file.empty()) settings.emplace(file);
    // A "ComAnz" that is not a number counts as 0, so that the settings add only COM0.
    const int comAnz = settings ? settings->ReadInteger("COM", "ComAnz", 0) : 0;
    for (int n = 0; n <= std::min(comAnz, kPortSlots - 1); ++n) {
        const std::string name = "COM" + std::to_string(n);
        if (!Contains(found, name) && settings &&
            settings->ReadString("COM", "Com" + std::to_string(n), "**") == "1")
            found.push_back(name);
    }

    TComPortChoice choice;
    for (int j = 0; j < kPortSlots; ++j)
        if (const std::string name = "COM" + std::to_string(j); Contains(found, name))
            choice.Ports.push_back(name);
    if (choice.Ports.empty()) return choice;

    const std::string last = settings ? settings->ReadString("COM", "ComPort", "") : std::string();
    choice.Selected = 0;
    for (std::size_t i = 0; i < choice.Ports.size(); ++i)
        if (choice.Ports[i] == last) {
            choice.Selected = static_cast<int>(i);
            break;
        }
    return choice;
}
