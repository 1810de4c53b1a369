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
