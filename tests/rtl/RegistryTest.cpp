/*
 * Checks a registry kept in an ini file, and the serial port list that takes part of its entries
 * from it. The fixture points the registry at a file in a temporary folder before each of its
 * tests, so values written through one TRegistry object can be read through another, or looked up
 * in the file's text. The port names derived from device paths need no registry and are tested
 * without the fixture.
 */
#include "rtl/Registry.h"

#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include <fcntl.h>
#include <unistd.h>

using namespace rtl;
using rtltest::TempFolder;

namespace {

// The registry file is a setting shared by the whole process. TearDown runs before tmp is
// destroyed, so the setting is changed before its folder goes away.
class RegistryTest : public ::testing::Test {
protected:
    // The conf folder does not exist yet; the first write has to create it.
    void SetUp() override { SetRegistryFile(tmp / "conf/registry.ini"); }
    void TearDown() override { SetRegistryFile(""); }

    TempFolder tmp;
};

TEST_F(RegistryTest, ValuesRoundTripUnderAKeyInAnyLetterCase) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\QEV\\{code}", true));
    // The outer spaces and the quotes are what a plain ini reader would trim or strip.
    ASSERT_TRUE(reg.WriteString("UserPath", " /home/u/Daten \"x\" "));
    ASSERT_TRUE(reg.WriteInteger("Count", -3));
    reg.CloseKey();

    TRegistry other;
    other.SetRootKey(HKEY_LOCAL_MACHINE);
    // A leading or trailing backslash and other letter case still lead to the same key.
    ASSERT_TRUE(other.OpenKey("\\software\\qev\\{CODE}\\", false));
    EXPECT_EQ(other.ReadString("userpath"), " /home/u/Daten \"x\" ");
    EXPECT_EQ(other.ReadInteger("COUNT"), -3);
    EXPECT_EQ(other.ReadInteger("Missing", 9), 9);
    EXPECT_EQ(other.ReadString("Missing"), "");
    EXPECT_TRUE(other.ValueExists("UserPath"));
    // Names come back in the order written and with their first spelling, though lookups ignore
    // case.
    EXPECT_EQ(other.GetValueNames(), (std::vector<std::string>{"UserPath", "Count"}));
    ASSERT_TRUE(other.DeleteValue("count"));
    EXPECT_FALSE(other.ValueExists("Count"));

    const std::string file = tmp.Read("conf/registry.ini");
    // The section keeps the spelling used when the key was created, not that of the later open.
    EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QEV\\{code}]"), std::string::npos) << file;
}

TEST_F(RegistryTest, KeysExistThroughTheirValuesOrSubkeysAndRootsAreSeparate) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKey("SOFTWARE\\QEV", false));
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\QEV", true));
    ASSERT_TRUE(reg.OpenKey("Sub", true)); // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\QEV\\Sub");
    ASSERT_TRUE(reg.WriteString("v", "1"));
    reg.CloseKey();
    // This key holds no value itself; it exists because Sub below it has one.
    EXPECT_TRUE(reg.KeyExists("software\\qev"));
    EXPECT_TRUE(reg.OpenKey("software\\qev", false));
    EXPECT_FALSE(reg.KeyExists("software\\qe")); // a prefix of a name is not a parent

    TRegistry user; // HKEY_CURRENT_USER
    EXPECT_FALSE(user.OpenKey("SOFTWARE\\QEV\\Sub", false));
    // The failed open left no key open, so a write is refused and a read gives an empty string.
    EXPECT_FALSE(user.WriteString("v", "no key open"));
    EXPECT_EQ(user.ReadString("v"), "");
}

// ttyS counts from COM1, ttyUSB from COM17 and ttyACM from COM33, so ttyUSB15 is 17 + 15 = COM32.
// Number 16 of the first two kinds gets no name, as it would run into the next range: ttyS16 would
// be COM17, which is ttyUSB0. The full /dev/ path and nothing after the digits are required.
TEST(ComNames, FollowTheDeviceKind) {
    const struct {
        const char* device;
        const char* com;
    } cases[] = {
        {"/dev/ttyS0", "COM1"},    {"/dev/ttyS15", "COM16"},   {"/dev/ttyS16", ""},
        {"/dev/ttyUSB0", "COM17"}, {"/dev/ttyUSB15", "COM32"}, {"/dev/ttyUSB16", ""},
        {"/dev/ttyACM0", "COM33"}, {"/dev/ttyACM2", "COM35"},  {"/dev/ttyS", ""},
        {"/dev/ttyS1x", ""},       {"/dev/pts/3", ""},         {"ttyS0", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComNameForDevice(c.device), c.com) << c.device;
}

TEST_F(RegistryTest, SerialDevicesIncludeRegistryEntriesSortedAndTheRegistryWins) {
    // A pseudo terminal supplies a device that exists on any machine. Its master stays open until
    // the list has been made, because closing it removes the other end.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string pts = ::ptsname(master);

    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("HARDWARE\\DEVICEMAP\\SERIALCOMM", true));
    ASSERT_TRUE(reg.WriteString(pts, "COM40"));
    ASSERT_TRUE(reg.WriteString("/dev/fake-a", "COM5"));
    ASSERT_TRUE(reg.WriteString("/dev/fake-b", "COM1")); // whatever ttyS0 there is, this is COM1

    const auto ports = EnumerateSerialDevices();
    ::close(master);
    // Skips "COM" and compares numbers: as text, COM40 would sort before COM5.
    auto number = [](const std::string& com) { return std::atoi(com.c_str() + 3); };
    EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end(), [&](const auto& a, const auto& b) {
        return number(a.second) < number(b.second);
    }));
    // insert reports false for a name already seen, for example when a real ttyS0 also claimed
    // COM1.
    std::set<std::string> names;
    for (const auto& [device, com] : ports)
        EXPECT_TRUE(names.insert(com).second) << "twice: " << com;
    auto deviceOf = [&](const char* com) {
        const auto it =
            std::find_if(ports.begin(), ports.end(), [&](const auto& p) { return p.second == com; });
        return it == ports.end() ? std::string() : it->first;
    };
    EXPECT_EQ(deviceOf("COM40"), pts);
    EXPECT_EQ(deviceOf("COM5"), "/dev/fake-a");
    EXPECT_EQ(deviceOf("COM1"), "/dev/fake-b");
}

} // namespace
