// The history list under the address field on the central-server way: it stays open while
// the focus goes into it, closes when a field is left for anything else or on a double click,
// and leaving it after a choice looks the module key of the chosen address up. And the
// device id the dialog presets from the configuration.
#include "TransferFixture.h"

#include "ui/transfer/TransferHistory.h"
#include "vcl/ListBox.h"

#include <gtest/gtest.h>

namespace transfertest {
namespace {

constexpr const char* kKey = "0123456789ABCDEF0123456789ABCDEF";

class TransferHistoryListTest : public TransferTest {
protected:
    TransferHistoryListTest() { form->Ctx().KZVVisible = 1; }
};

TEST_F(TransferHistoryListTest, LeavingTheListAfterAChoiceFillsTheKeyOfThatAddress) {
    rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
    ASSERT_TRUE(transfer::WriteHistoryFile(form->Ctx().UserPath + "TCPIPLISTE.ini",
                                           {"10.0.0.1:2101", "10.0.0.2:2102"}));
    TFormDatTransfer& d = Open();
    d.RadioButtonKZV->UserClick();
    // The second address has a module key in the address file.
    d.EditPassw->SetText("pw");
    d.EditRufNr->SetText("10.0.0.2");
    d.EditIp5->SetText("2102");
    d.EditKey->SetText(kKey);
    d.ReadWriteUsrFile(0);
    d.EditKey->SetText("");
    d.EditRufNr->SetText("10.0.0.1");
    d.EditIp5->SetText("2101");

    d.EditRufNr->UserFocus();
    d.EditRufNr->UserClick();
    ASSERT_TRUE(d.AuswListe->Visible());
    d.EditPassw->UserFocus();
    EXPECT_FALSE(d.AuswListe->Visible()) << "the field was left for another field";
    d.EditIp5->UserClick();
    ASSERT_TRUE(d.AuswListe->Visible());
    d.EditIp5->UserDblClick();
    EXPECT_FALSE(d.AuswListe->Visible());

    d.EditRufNr->UserFocus();
    d.EditRufNr->UserClick();
    d.AuswListe->UserFocus();
    EXPECT_TRUE(d.AuswListe->Visible()) << "the focus went into the list";
    d.AuswListe->UserSelect(1);
    EXPECT_EQ(d.EditRufNr->Text(), "10.0.0.2");
    EXPECT_EQ(d.EditIp5->Text(), "2102");
    EXPECT_EQ(d.EditKey->Text(), "");
    d.EditPassw->UserFocus();
    EXPECT_EQ(d.EditKey->Text(), kKey);
    EXPECT_FALSE(d.AuswListe->Visible());
}

TEST_F(TransferHistoryListTest, TheDeviceIdPresetSkipsIdsTheFieldWouldNotTake) {
    std::strcpy(form->Doc().CfgData.CentralServerZiel[1].DevId, "12AB");
    std::strcpy(form->Doc().CfgData.CentralServerZiel[3].DevId, "555");
    TFormDatTransfer& d = Open();
    d.RadioButtonTCP->UserClick();
    d.PresetServerDeviceId();
    EXPECT_EQ(d.EditKZV_ID->Text(), "555");
    EXPECT_TRUE(dialogs.Shown().empty()) << "no message for a value the user never typed";
}

} // namespace
} // namespace transfertest
