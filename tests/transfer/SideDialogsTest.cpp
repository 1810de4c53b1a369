// The transfer dialog's side dialogs driven through their controls: the settings-key editor
// opened from the serial-port button, the address file on the central-server way and the
// remote-debug dialog.
#include "TransferFixture.h"

#include "rtl/IniFile.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormIniEdit.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <gtest/gtest.h>

#include <functional>

namespace transfertest {

// Checks three helpers of the transfer dialog by what they leave behind in files, fields and
// commands. The settings-key editor is opened modally from the serial-port button, with the test's
// steps posted into its loop, or built directly where only its OK handler matters. The
// address-file tests type a password, address and port, start a connection that can't succeed, and
// look at the stored bytes and at the key a later entry brings back. The remote-debug tests write
// an INI file first, then build the dialog from it and record the commands it would send.
class IniEditTest : public TransferTest {
protected:
    // EditPortName can return early on a failed assertion with its hook still installed; this
    // removes it before the fixture is gone.
    ~IniEditTest() override { Application->OnModalBegin = nullptr; }
    rtl::TIniFile Settings() const { return rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())); }
    /// Presses the serial-port button of the dialog with COM3 chosen; `drive` acts on the
    /// editor while it is shown modally.
    void EditPortName(const std::function<void(TFormIni_Edit&)>& drive) {
        TFormDatTransfer& d = Open();
        // The chosen port decides which key the editor opens: COM3 leads to "BezCOM3".
        ChooseSerial(d, "COM3");
        bool shown = false;
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* e = dynamic_cast<TFormIni_Edit*>(&f);
            ASSERT_NE(e, nullptr);
            shown = true;
            // The steps wait in the event loop until the editor's modal run turns it. They have to
            // close the editor, or UserClick() below doesn't return.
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
    // This value has 37 characters. The limit of 20 applies to typing, not to what is loaded from
    // the file.
    Settings().WriteString("COM Bezeichner", "BezCOM3", "a name of more than twenty characters");
    std::string before;
    rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), before);
    EditPortName([](TFormIni_Edit& e) {
        EXPECT_EQ(e.EditIniSchluessel->Text(), "a name of more than twenty characters");
        // The text is changed before cancelling, so a cancel that saved anyway would show up in
        // the byte comparison.
        e.EditIniSchluessel->SetText("");
        e.ButtonAbb->UserClick();
    });
    std::string after;
    rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), after);
    EXPECT_EQ(after, before);
}

TEST_F(IniEditTest, AnEmptyTextIsWrittenAsAnEmptyValueAndProviderSectionsKeepTheirLabel) {
    Settings().WriteString("GSM Provider", "Provider2", "Netz");
    TFormIni_Edit e(form.get(), form->Ctx(), "GSM Provider", "Provider2");
    EXPECT_EQ(e.LabelSchlBeschreibung->Caption(), "Name");
    EXPECT_EQ(e.EditIniSchluessel->Text(), "Netz");
    e.EditIniSchluessel->SetText("");
    e.ButtonOKClick(nullptr);
    // Emptying the text must keep the key with an empty value, not remove it; for a missing key
    // the read below would return "-".
    EXPECT_TRUE(Settings().ValueExists("GSM Provider", "Provider2"));
    EXPECT_EQ(Settings().ReadString("GSM Provider", "Provider2", "-"), "");
}

TEST_F(IniEditTest, AKeyTheFileCannotHoldIsToldAndTheDialogStaysOpen) {
    // In an INI file the first "=" ends the key, so a line for this key would read back as key
    // "Bez" with the value "COM3=x".
    TFormIni_Edit e(form.get(), form->Ctx(), "COM Bezeichner", "Bez=COM3");
    e.EditIniSchluessel->UserType("x");
    dialogs.ExpectBox("could not be written");
    e.ButtonOKClick(nullptr);
    EXPECT_TRUE(dialogs.AllUsed());
    // mrNone means that no modal result was set, which keeps a modal dialog open so the user can
    // correct or cancel.
    EXPECT_EQ(e.ModalResult(), mrNone);
}

} // namespace transfertest

namespace transfertest {

/// The address file as the central-server way of the dialog uses it.
class UsrFileDialogTest : public TransferTest {
protected:
    // Set before a test calls Open(), so the dialog is built with the central-server way switched
    // on.
    UsrFileDialogTest() { form->Ctx().KZVVisible = 1; }
    std::string UsrFile() const {
        std::string name = rtl::ToFsPath(form->SettingsFileName());
        // Same folder and base name as the settings file, with only the part from the last dot
        // replaced.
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
        // Focus enters the port field and leaves it again, so its exit comes when password,
        // address and port are all in place. The lookup in the address file depends on that
        // moment.
        d.EditIp5->SetFocus();
        d.EditPassw->SetFocus();
    }
    /// A start on the central-server way with nothing listening: the combination is stored
    /// and the connection ends.
    void StartWithKey(TFormDatTransfer& d, const std::string& key) {
        d.EditKey->SetText("");
        d.EditKey->UserType(key);
        d.RadioButtonSenden->UserClick();
        // A lookup without a hit empties the user field, so a name is typed only where none is
        // left; one that is already there stays.
        if (d.EditUser->Text().empty()) d.EditUser->UserType("tech");
        d.ButtonDatTransOK->UserClick();
        // The result is ignored on purpose: the connection is expected to fail, and only the
        // return to idle matters.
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
        // The next Open() has to start from a new dialog, so the key it shows must come from the
        // file and not from a field that kept its text. The reference `d` is dead from here on,
        // hence the block.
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
    // As long as the file with one entry in the test above, so the length alone doesn't give the
    // damage away.
    rtl::WriteFileAtomic(UsrFile(), std::string(64, '\x5a'));
    TFormDatTransfer& d = Open();
    d.RadioButtonKZV->UserClick();
    d.EditKey->UserType("ABCD");
    dialogs.ExpectBox("does not open with the key");
    // The way is already chosen, so it isn't clicked again; the key typed above has to survive the
    // failed lookup alone.
    Enter(d, "geheim", "127.0.0.1", "1", false);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(d.EditKey->Text(), "ABCD");        // nothing taken from a damaged file
    Enter(d, "geheim", "127.0.0.1", "1", false); // not told again
    // Installed only now: during the second entry above no answer was prepared for another
    // message.
    dialogs.AnswerAllBoxes(rtl::IDOK);
    StartWithKey(d, "0123456789ABCDEF0123456789ABCDEF");
    // The start had a complete combination to store, yet the unreadable file must stay byte for
    // byte as it was.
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
    // Without this guard, two empty reads would compare equal and the test would prove nothing.
    ASSERT_FALSE(before.empty());
    TFormDatTransfer& d = Open();
    ChooseTcp(d, 1);
    StartAction(d, d.RadioButtonSenden);
    RunToIdle(d);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(UsrFileDialogTest, TheDeviceIdComesFromTheConfigurationUnlessTheUserTypedOne) {
    // Two targets carry an id; the one expected below is from index 2, the earlier of the two.
    std::strcpy(form->Doc().CfgData.CentralServerZiel[2].DevId, "4711");
    std::strcpy(form->Doc().CfgData.CentralServerZiel[5].DevId, "999");
    TFormDatTransfer& d = Open();
    EXPECT_EQ(d.EditKZV_ID->Text(), "4711") << "preset when the dialog shows";
    d.EditKZV_ID->SetText("");
    d.RadioButtonTCP->UserClick();
    d.PresetServerDeviceId();
    EXPECT_EQ(d.EditKZV_ID->Text(), "4711");
    // A remembered typed id outranks the configuration: the preset now gives 123, not 4711.
    d.LastTypedKZVId = "123";
    d.PresetServerDeviceId();
    EXPECT_EQ(d.EditKZV_ID->Text(), "123");
    d.RadioButtonKZV->UserClick();
    d.PresetServerDeviceId(); // a start is possible: the user enters the id
    EXPECT_EQ(d.EditKZV_ID->Text(), "");
}

} // namespace transfertest

namespace transfertest {

// Runs the dialog without showing it. The INI file has to be written before Open(), because the
// entries are read while the dialog is constructed, and `sent` collects what would otherwise go to
// the device.
class RemoteDebugTest : public apptest::AppTest {
protected:
    RemoteDebugTest() {
        UseRegistryFolder();
        Start({}, true);
    }
    std::string DebugFile() const { return UserFile("OrvellExtHlpDskDebug.ini"); }
    void WriteDebugFile(const std::string& text) { rtl::WriteFileAtomic(DebugFile(), text); }
    std::unique_ptr<TFormHlpdskDbg> Open(const std::string& type) {
        // The last two arguments are the captions that replace %1 and %2 in entry names.
        auto d = std::make_unique<TFormHlpdskDbg>(form.get(), form->TransferArgs(), type, "ISDN", "GSM");
        // Each command becomes one comma-separated string, so module 7 with mask 255 is recorded
        // as "23,7,0,255".
        d->Command = [this](int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) {
            sent.push_back(std::to_string(cmd) + "," + std::to_string(a) + "," + std::to_string(b) + "," +
                           s1);
        };
        return d;
    }
    std::vector<std::string> Items(TFormHlpdskDbg& d) {
        std::vector<std::string> items;
        for (int i = 0; i < d.CoBoxDebug->Items().Count(); ++i)
            items.push_back(d.CoBoxDebug->Items()[i]);
        return items;
    }
    std::vector<std::string> sent;
};

TEST_F(RemoteDebugTest, EntriesAreOfferedByDeviceTypeAsASubstringAndOnlyForTypesUpTo12) {
    // The device type is searched as text within Typen: "10" contains "0", "1" and "10", whereas
    // "1" doesn't contain "10". An entry without Typen suits each type up to 12. The entries with
    // the name "**" or an empty name appear in none of the cases.
    WriteDebugFile("[Debug1]\nTypen=10\nName=ten\n[Debug2]\nTypen=1\nName=one\n[Debug3]\nName=all\n"
                   "[Debug4]\nTypen=2\nName=**\n[Debug5]\nTypen=A\nName=\n");
    const struct {
        const char* type;
        std::vector<std::string> items;
    } cases[] = {
        {"0", {"Off", "ten", "all"}},
        {"1", {"Off", "ten", "one", "all"}},
        {"10", {"Off", "ten", "all"}},
        {"2", {"Off", "all"}},
        {"13", {"Off"}},
        {"x", {"Off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto d = Open(c.type);
        EXPECT_EQ(Items(*d), c.items);
    }
}

TEST_F(RemoteDebugTest, NamesTakeThePathCaptionsOnceAndAreCutToTheirField) {
    WriteDebugFile("[Debug1]\nName=a %1 b %2 c %1\n[Debug2]\nName=" + std::string(60, 'n') + "\n");
    auto d = Open("3");
    ASSERT_EQ(d->Slots.size(), 3u);
    // Only the first %1 is replaced; the second stays as literal text.
    EXPECT_EQ(d->Slots[1].Name, "a ISDN b GSM c %1");
    // Of the 60 characters, 49 are kept.
    EXPECT_EQ(d->Slots[2].Name, std::string(49, 'n'));
}

TEST_F(RemoteDebugTest, ActivatingSendsModuleAndMaskStoresTheChoiceAndOffSendsZero) {
    WriteDebugFile("[Debug1]\nName=Modem\nModul=7\nMaske=255\n");
    auto d = Open("3");
    EXPECT_EQ(d->CoBoxDebug->ItemIndex(), 0);
    d->CoBoxDebug->UserSelect(1);
    d->ButtonAktivieren->UserClick();
    EXPECT_EQ(sent, (std::vector<std::string>{"23,7,0,255"}));
    EXPECT_EQ(rtl::TIniFile(DebugFile()).ReadString("Debug", "Aktiv", "-"), "1");
    // Shown again, the stored entry is selected.
    d->CoBoxDebug->SetItemIndex(0);
    d->SelectStored();
    EXPECT_EQ(d->CoBoxDebug->ItemIndex(), 1);
    d->CoBoxDebug->UserSelect(0);
    d->ButtonAktivieren->UserClick();
    // "Off" is sent as a command too, with module and mask zero, and is stored as choice 0.
    EXPECT_EQ(sent.back(), "23,0,0,0");
    EXPECT_EQ(rtl::TIniFile(DebugFile()).ReadString("Debug", "Aktiv", "-"), "0");
}

TEST_F(RemoteDebugTest, AnEntryWithoutModuleOrMaskIsRefusedAndNotStored) {
    // Aktiv=0 is stored in advance, so a refused entry that was saved anyway would change it to 1,
    // 2 or 3.
    WriteDebugFile("[Debug1]\nName=no module\nMaske=1\n[Debug2]\nName=bad mask\nModul=3\nMaske=abc\n"
                   "[Debug3]\nName=module past a byte\nModul=300\nMaske=1\n[Debug]\nAktiv=0\n");
    auto d = Open("3");
    const struct {
        int item;
        const char* box;
    } cases[] = {{1, "Choose a module"}, {2, "Enter a debug mask"}, {3, "Choose a module"}};
    // Entry 1 has no module and entry 2 a mask that is no number. The module 300 of entry 3
    // doesn't fit the 8-bit command argument, where it would wrap to 44, so it counts as missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        d->CoBoxDebug->UserSelect(c.item);
        dialogs.ExpectBox(c.box);
        d->ButtonAktivieren->UserClick();
        EXPECT_TRUE(dialogs.AllUsed());
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(rtl::TIniFile(DebugFile()).ReadString("Debug", "Aktiv", "-"), "0");
}

TEST_F(RemoteDebugTest, AStoredChoiceBeyondTheListSelectsNoneAndActivatingSendsNothing) {
    std::string file;
    for (int n = 1; n <= 100; ++n)
        file += "[Debug" + std::to_string(n) + "]\nName=e" + std::to_string(n) + "\nModul=1\n";
    // The list runs from index 0 to 99, so the stored 100 lies just one past its end.
    WriteDebugFile(file + "[Debug]\nAktiv=100\n");
    auto d = Open("3");
    // The "off" entry and 99 more: the table's hundred slots.
    EXPECT_EQ(d->Slots.size(), 100u);
    EXPECT_EQ(d->CoBoxDebug->ItemIndex(), -1);
    // With index -1 there is no slot to read, so activating must stop before it builds a command.
    d->ButtonAktivieren->UserClick();
    EXPECT_TRUE(sent.empty());
}

} // namespace transfertest
