// A received configuration that goes to a customer file the operator has saved before: the
// file takes the device's configuration, and what it held before stays in the history, below
// the copy of what replaced it. Cancel in the site question keeps the site and nothing else.
#include "ConvRunFixture.h"

#include "ui/helpdesk/FrameHlpDsk.h"

#include <map>

namespace convrun {
namespace {

using namespace convcenter;

class OverwriteKeepsPreviousTest : public ConvRunTest {
protected:
    /// The history copies by their number.
    std::map<int, Bytes> History() const {
        const std::string folder = form->Ctx().DataPath + "History\\";
        std::map<int, Bytes> copies;
        for (const std::string& name : rtl::FindFiles(folder, "*.*")) {
            Bytes bytes;
            EXPECT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(folder + name), bytes));
            copies[std::stoi(name.substr(name.find_last_of('~') + 1))] = bytes;
        }
        return copies;
    }
    Bytes CustomerFile() const {
        Bytes bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().DataPath + "Trial.ISDN"), bytes));
        return bytes;
    }
    /// The operator's last save of Trial, the device's configuration of the same name, and the
    /// row of an imported site on the device's address.
    sim::SimDevice& Prepare(Bytes& saved) {
        saved = DeviceImage(0, "Trial", "ACME");
        const Bytes fromDevice = DeviceImage(0, "Trial", "Trial");
        EXPECT_NE(saved, fromDevice);
        // Only what the center writes from here on counts.
        const std::string history = form->Ctx().DataPath + "History\\";
        for (const std::string& name : rtl::FindFiles(history, "*.*"))
            EXPECT_TRUE(rtl::DeleteFile(rtl::ToFsPath(history + name)));
        EXPECT_TRUE(rtl::WriteFileAtomic(rtl::ToFsPath(form->Ctx().DataPath + "Trial.ISDN"), saved));
        sim::SimDevice& device = Device(fromDevice);
        Table({RowOf({{fStandort, "Alpha"}, {fWeg, "IP"}, {fRufnummer, OnTcp(device)}})});
        return device;
    }
    /// The file holds the device's configuration; the history keeps the saved one and, above
    /// it, the copy of the new file.
    void ExpectPreviousKept(const Bytes& saved) {
        const Bytes now = CustomerFile();
        EXPECT_NE(now, saved) << "the received configuration is stored";
        const std::map<int, Bytes> copies = History();
        ASSERT_EQ(copies.size(), 2u) << Info() << LogTail();
        EXPECT_EQ(copies.begin()->second, saved) << "the saved configuration is kept first";
        EXPECT_EQ(copies.rbegin()->second, now) << "then the copy of what replaced it";
    }
};

TEST_F(OverwriteKeepsPreviousTest, CancelKeepsTheSiteAndTheSavedFileStaysInTheHistory) {
    Bytes saved;
    Prepare(saved);
    TFormConversion_Center& cc = Open();
    ASSERT_TRUE(cc.RadioButtonEmpf->Checked());
    dialogs.ExpectBox(Text("MsgStandortChange") + " Trial", rtl::IDCANCEL);
    cc.ButtonAnwahl->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return Live(form->HlpDskFrame); }, 120 * 1000)) << Info() << LogTail();
    const TDeviceRow& row = RowOfSite("Alpha");
    EXPECT_EQ(row[fDateiname], "Trial");
    ExpectPreviousKept(saved);
    cc.ButtonTrennen->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr && cc.CfgDaten_ISDN1 == nullptr; },
                                  30 * 1000));
}

TEST_F(OverwriteKeepsPreviousTest, AReadModeRunKeepsTheSavedFileInTheHistory) {
    Bytes saved;
    Prepare(saved);
    Open();
    RunReadMode({"Alpha"});
    EXPECT_TRUE(InfoHas(Text("MsgAllRecLoaded"))) << Info();
    ExpectPreviousKept(saved);
}

} // namespace
} // namespace convrun
