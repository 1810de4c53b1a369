// The serial-port choice: reported ports joined with the ports enabled in the settings.
#include "core/Globalfkt.h"
#include "ui/core/GlobalfktControls.h"

#include "rtl/IniFile.h"
#include "rtl/Registry.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/ComboBox.h"

#include <gtest/gtest.h>

namespace uicore_tests {
namespace {

using Names = std::vector<std::string>;

class GlobalfktComPorts : public UiCoreTest {
protected:
    // Created without an owner, so the unique_ptr is the one that frees it.
    std::unique_ptr<TComboBox> combo = std::make_unique<TComboBox>(nullptr);
};

TEST_F(GlobalfktComPorts, ListAndSelection) {
    // Each row gives the reported ports and the settings, then the expected list and selection. In
    // the first row COM3 and COM1 are reported and Com2=1 adds COM2; sorted, that makes COM1,
    // COM2, COM3, and the stored COM2 sits at index 1. A stored port that is not in the list falls
    // back to index 0.
    const struct {
        const char* what;
        Names reported;
        // ComAnz is an inclusive upper bound counted from Com0: with ComAnz=1, Com0 and Com1 are
        // read and Com2 is not. Text that is no number counts as 0, which still reads Com0.
        std::string settings; // section [COM]
        Names items;
        int index;
    } cases[] = {
        {"joined and sorted",
         {"COM3", "COM1"},
         "ComAnz=4\r\nCom2=1\r\nComPort=COM2\r\n",
         {"COM1", "COM2", "COM3"},
         1},
        {"listed once", {"COM2", "COM2"}, "ComAnz=2\r\nCom2=1\r\nComPort=COM2\r\n", {"COM2"}, 0},
        {"stored port gone", {"COM3", "COM1"}, "ComPort=COM9\r\n", {"COM1", "COM3"}, 0},
        {"no stored port", {"COM4", "COM7"}, "", {"COM4", "COM7"}, 0},
        {"ComAnz bounds the settings",
         {},
         "ComAnz=1\r\nCom0=1\r\nCom1=1\r\nCom2=1\r\nComPort=COM1\r\n",
         {"COM0", "COM1"},
         1},
        {"only the value 1 enables", {}, "ComAnz=3\r\nCom1=ja\r\nCom2=0\r\nCom3= 1 \r\n", {"COM3"}, 0},
        {"COM50 and above dropped", {"COM50", "COM49", "COM127"}, "ComAnz=60\r\nCom55=1\r\n", {"COM49"}, 0},
        {"ComAnz not a number counts 0",
         {"COM5"},
         "ComAnz=vier\r\nCom0=1\r\nCom1=1\r\n",
         {"COM0", "COM5"},
         0},
        {"names that are no COM number", {"COM03", "com4", "/dev/ttyS0", "COM", "COM8"}, "", {"COM8"}, 0},
        {"the stored name is compared exactly", {"COM1", "COM2"}, "ComPort=com2\r\n", {"COM1", "COM2"}, 0},
    };
    for (const auto& c : cases) {
        WriteFile(SettingsFile(), "[COM]\r\n" + c.settings);
        // Left in the combo from before the call, so a fill that appended instead of replacing
        // would show up in every row.
        combo->Items().Add("COM30"); // replaced, not kept
        GlobalFktControls::FillComPortCombo(*MainForm->GlobalFkt, combo.get(), c.reported);
        EXPECT_EQ(combo->Items().ToVector(), c.items) << c.what;
        EXPECT_EQ(combo->ItemIndex(), c.index) << c.what;
    }
}

TEST_F(GlobalfktComPorts, NothingToOfferLeavesTheComboEmpty) {
    UseBasePath("NoSettings");
    combo->Items().Add("COM1");
    // Starts with a valid selection, so the -1 below shows that the fill resets it and does not
    // leave an index into an empty list.
    combo->SetItemIndex(0);
    GlobalFktControls::FillComPortCombo(*MainForm->GlobalFkt, combo.get(), {});
    EXPECT_EQ(combo->Items().Count(), 0);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(GlobalfktComPorts, SystemListIncludesTheRegistryEntries) {
    {
        // The registry is an INI file here: the key path is the section, the device is the value
        // name and the port is its data. The block ends the writer before the ports are listed.
        rtl::TIniFile reg(registry);
        ASSERT_TRUE(
            reg.WriteString("HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM", "/dev/pts/41", "COM41"));
    }
    WriteFile(SettingsFile(), "[COM]\r\nComPort=COM41\r\n");
    // Without the third argument the ports come from the system, so the machine running the test
    // may add its own. The checks therefore look for COM41 and its selection, not for an exact
    // list.
    GlobalFktControls::FillComPortCombo(*MainForm->GlobalFkt, combo.get());
    const Names items = combo->Items().ToVector();
    ASSERT_NE(std::find(items.begin(), items.end(), "COM41"), items.end());
    EXPECT_EQ(combo->Text(), "COM41");
}

} // namespace
} // namespace uicore_tests
