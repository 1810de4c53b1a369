// The transfer dialog's side dialogs driven through their controls: the settings-key editor
// opened from the serial-port button.
#include "TransferFixture.h"

#include "rtl/IniFile.h"
#include "ui/transfer/FormIniEdit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <gtest/gtest.h>

#include <functional>

namespace transfertest {

class IniEditTest : public TransferTest {
protected:
    ~IniEditTest() override { Application->OnModalBegin = nullptr; }
    rtl::TIniFile Settings() const { return rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())); }
    /// Presses the serial-port button of the dialog with COM3 chosen; `drive` acts on the
    /// editor while it is shown modally.
    void EditPortName(const std::function<void(TFormIni_Edit&)>& drive) {
        TFormDatTransfer& d = Open();
        ChooseSerial(d, "COM3");
        bool shown = false;
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* e = dynamic_cast<TFormIni_Edit*>(&f);
            ASSERT_NE(e, nullptr);
            shown = true;
            rtl::EventLoop::Get().Post([e, &drive] { drive(*e); });
        };
        ASSERT_TRUE(d.ButtonEditIni->Enabled());
        d.ButtonEditIni->UserClick();
        Application->OnModalBegin = nullptr;
        EXPECT_TRUE(shown);
    }
};

TEST_F(IniEditTest, AMissingKeyOpensEmptyAndOkCreatesIt) {
    EditPortName([](TFormIni_Edit& e) {
        EXPECT_EQ(e.Section, "COM Bezeichner");
        EXPECT_EQ(e.Key, "BezCOM3");
        EXPECT_EQ(e.LabelIniSektion->Caption(), "[COM Bezeichner]");
        EXPECT_EQ(e.LabelSchlBeschreibung->Caption(), "Name of the serial port");
        EXPECT_EQ(e.Caption(), "Edit setting");
        EXPECT_FALSE(e.PanelInfo->Visible());
        EXPECT_EQ(e.PanelSchluessel->Top(), 8);
        EXPECT_EQ(e.EditIniSchluessel->Text(), "");
        e.EditIniSchluessel->UserType("USB adapter in the van, left");
        e.ButtonOK->UserClick();
    });
    // Typing stops at 20 characters.
    EXPECT_EQ(Settings().ReadString("COM Bezeichner", "BezCOM3", "-"), "USB adapter in the v");
}

TEST_F(IniEditTest, ALongerStoredValueShowsWholeAndCancelLeavesTheFileUntouched) {
    Settings().WriteString("COM Bezeichner", "BezCOM3", "a name of more than twenty characters");
    std::string before;
    rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), before);
    EditPortName([](TFormIni_Edit& e) {
        EXPECT_EQ(e.EditIniSchluessel->Text(), "a name of more than twenty characters");
        e.EditIniSchluessel->SetText("");
        e.ButtonAbb->UserClick();
    });
    std::string after;
    rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), after);
    EXPECT_EQ(after, before);
}

TEST_F(IniEditTest, AnEmptyTextIsWrittenAsAnEmptyValueAndProviderSectionsKeepTheirLabel) {
    Settings().WriteString("GSM Provider", "Provider2", "Netz");
    TFormIni_Edit e(form.get(), "GSM Provider", "Provider2");
    EXPECT_EQ(e.LabelSchlBeschreibung->Caption(), "Name");
    EXPECT_EQ(e.EditIniSchluessel->Text(), "Netz");
    e.EditIniSchluessel->SetText("");
    e.ButtonOKClick(nullptr);
    EXPECT_TRUE(Settings().ValueExists("GSM Provider", "Provider2"));
    EXPECT_EQ(Settings().ReadString("GSM Provider", "Provider2", "-"), "");
}

TEST_F(IniEditTest, AKeyTheFileCannotHoldIsToldAndTheDialogStaysOpen) {
    TFormIni_Edit e(form.get(), "COM Bezeichner", "Bez=COM3");
    e.EditIniSchluessel->UserType("x");
    dialogs.ExpectBox("could not be written");
    e.ButtonOKClick(nullptr);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(e.ModalResult(), mrNone);
}

} // namespace transfertest

namespace transfertest {

/// The address file as the central-server way of the dialog uses it.
class UsrFileDialogTest : public TransferTest {
protected:
    UsrFileDialogTest() { form->KZVVisible = 1; }
    std::string UsrFile() const {
        std::string name = rtl::ToFsPath(form->SettingsFileName());
        return name.substr(0, name.rfind('.')) + ".usr";
    }
    std::string FileBytes() const {
        std::string bytes;
        rtl::ReadFileBytes(UsrFile(), bytes);
        return bytes;
    }
    /// The central-server way with its fields typed as the user types them, the port field
    /// left last.
    void Enter(TFormDatTransfer& d, const std::string& pwd, const std::string& addr, const std::string& port,
               bool chooseWay = true) {
        if (chooseWay) d.RadioButtonKZV->UserClick();
        for (TEdit* e : {static_cast<TEdit*>(d.EditPassw), d.EditIp5})
            e->SetText("");
        d.EditRufNr->SetText("");
        d.EditPassw->UserType(pwd);
        d.EditRufNr->UserType(addr);
        d.EditIp5->UserType(port);
        d.EditIp5->SetFocus();
        d.EditPassw->SetFocus();
    }
    /// A start on the central-server way with nothing listening: the combination is stored
    /// and the connection ends.
    void StartWithKey(TFormDatTransfer& d, const std::string& key) {
        d.EditKey->SetText("");
        d.EditKey->UserType(key);
        d.RadioButtonSenden->UserClick();
        if (d.EditUser->Text().empty()) d.EditUser->UserType("tech");
        d.ButtonDatTransOK->UserClick();
        RunToIdle(d);
    }
};

TEST_F(UsrFileDialogTest, AStartStoresTheCombinationAndTheNextEntryOfItFillsTheKey) {
    dialogs.AnswerAllBoxes(rtl::IDOK);
    const std::string key = "0123456789ABCDEF0123456789ABCDEF";
    {
        TFormDatTransfer& d = Open();
        Enter(d, "geheim", "127.0.0.1", "1");
        EXPECT_EQ(d.EditKey->Text(), ""); // no file yet: nothing changes
        StartWithKey(d, key);
        delete form->FormDatTransfer;
    }
    EXPECT_EQ(FileBytes().size(), 64u) << "one entry of 40 characters";
    EXPECT_EQ(rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).ReadString("UsrData", "CntPos", "-"),
              "0");

    TFormDatTransfer& d = Open();
    d.EditUser->SetText("somebody");
    Enter(d, "geheim", "127.0.0.1", "1");
    EXPECT_EQ(d.EditKey->Text(), key);
    EXPECT_EQ(d.EditUser->Text(), "somebody"); // a hit leaves the user
    // The same password and address with another port: no hit, key and user emptied.
    Enter(d, "geheim", "127.0.0.1", "2");
    EXPECT_EQ(d.EditKey->Text(), "");
    EXPECT_EQ(d.EditUser->Text(), "");
}

TEST_F(UsrFileDialogTest, AFileThatDoesNotOpenIsToldOnceAndKeptThroughAStart) {
    rtl::WriteFileAtomic(UsrFile(), std::string(64, '\x5a'));
    TFormDatTransfer& d = Open();
    d.RadioButtonKZV->UserClick();
    d.EditKey->UserType("ABCD");
    dialogs.ExpectBox("does not open with the key");
    Enter(d, "geheim", "127.0.0.1", "1", false);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(d.EditKey->Text(), "ABCD");        // nothing taken from a damaged file
    Enter(d, "geheim", "127.0.0.1", "1", false); // not told again
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartWithKey(d, "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(FileBytes(), std::string(64, '\x5a'));
}

TEST_F(UsrFileDialogTest, OtherWaysRewriteTheEntriesUnchanged) {
    dialogs.AnswerAllBoxes(rtl::IDOK);
    {
        TFormDatTransfer& d = Open();
        Enter(d, "geheim", "127.0.0.1", "1");
        StartWithKey(d, "0123456789ABCDEF0123456789ABCDEF");
        delete form->FormDatTransfer;
    }
    const std::string before = FileBytes();
    ASSERT_FALSE(before.empty());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, 1);
    StartAction(d, d.RadioButtonSenden);
    RunToIdle(d);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(UsrFileDialogTest, TheDeviceIdComesFromTheConfigurationUnlessTheUserTypedOne) {
    std::strcpy(form->CfgData.CentralServerZiel[2].DevId, "4711");
    std::strcpy(form->CfgData.CentralServerZiel[5].DevId, "999");
    TFormDatTransfer& d = Open();
    d.RadioButtonTCP->UserClick();
    d.PresetServerDeviceId();
    EXPECT_EQ(d.EditKZV_ID->Text(), "4711");
    d.LastTypedKZVId = "123";
    d.PresetServerDeviceId();
    EXPECT_EQ(d.EditKZV_ID->Text(), "123");
    d.RadioButtonKZV->UserClick();
    d.PresetServerDeviceId(); // a start is possible: the user enters the id
    EXPECT_EQ(d.EditKZV_ID->Text(), "");
}

} // namespace transfertest
