// The SMS service-centre number: the default read from and written to the settings file by
// device type, the result the caller reads, and numbers that are no numbers refused.
#include "IfaceDialogsFixture.h"

#include "core/ServerNumbers.h"
#include "rtl/IniFile.h"
#include "ui/iface/FormServerEdit.h"

namespace {

// Opens the dialog for a service-centre number and checks the text in its field, the Result its
// caller reads and the default in the settings file. Open() sets the device type before it builds
// the dialog, and an empty number makes the dialog load the stored default. Setting() reads the
// same file back to show what Store wrote. A message box has to be announced with ExpectBox()
// before the click that raises it.
class ServerEditTest : public ifacetest::IfaceDialogTest {
protected:
    TFormServer_Edit& Open(int centre, const std::string& number, std::uint32_t devTyp = 2) {
        h.Doc().CfgData.Geraet.DevTyp = devTyp;
        dlg = std::make_unique<TFormServer_Edit>(&h.Form(), h.Doc(), h.Ctx(), h.Gf(), centre, number);
        dlg->Show();
        return *dlg;
    }
    std::string Setting(const char* section, const char* key) const {
        // The file is opened anew on each call, and the fallback "(none)" tells a missing key from
        // one stored with an empty value.
        return rtl::TIniFile(h.Ctx().SettingsFileName()).ReadString(section, key, "(none)");
    }
    std::unique_ptr<TFormServer_Edit> dlg;
};

TEST_F(ServerEditTest, SectionAndKeyFollowDeviceTypeAndServiceCentre) {
    struct Case {
        std::uint32_t devTyp;
        int centre;
        const char* section;
        const char* key;
    };
    // In these rows the device type alone picks the section, Server for 0, 1 and 8 and ServerPstn
    // for 2, 6, 9 and 12, while the centre alone picks the key.
    const Case cases[] = {{0, 1, "Server", "Serv_GSM"},
                          {1, 6, "Server", "Serv_AnyWay"},
                          {8, 0, "Server", "None"},
                          {2, 3, "ServerPstn", "Serv_VODAFONE"},
                          {12, 4, "ServerPstn", "Serv_SWISSCOM"},
                          {6, 5, "ServerPstn", "Serv_EPLUS"},
                          {9, 2, "ServerPstn", "Serv_TCOM"}};
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets its own number, 49170, 49171 and so on, so a value left by an earlier row
        // cannot satisfy a later one.
        const std::string number = "4917" + std::to_string(n++);
        TFormServer_Edit& d = Open(c.centre, number, c.devTyp);
        dialogs.ExpectBox("Store this call number", rtl::IDYES);
        d.ButtonStore->UserClick();
        // Store answered with Yes accepts the number by itself; OK is not clicked.
        EXPECT_EQ(d.Result, TFormServer_Edit::kAccepted);
        EXPECT_EQ(Setting(c.section, c.key), number) << c.section << " " << c.key;
        // Opening with an empty number loads it again.
        EXPECT_EQ(Open(c.centre, "", c.devTyp).EditRuf->Text(), number);
    }
}

TEST_F(ServerEditTest, AMissingDefaultShowsStarsWhichOkAndStoreRefuse) {
    TFormServer_Edit& d = Open(4, "");
    EXPECT_EQ(d.EditRuf->Text(), "**");
    dialogs.ExpectBox("only digits");
    d.ButtonOk->UserClick();
    EXPECT_TRUE(d.Visible());
    // A refused OK leaves the dialog open and Result at 0.
    EXPECT_EQ(d.Result, 0u);
    dialogs.ExpectBox("only digits");
    d.ButtonStore->UserClick();
    EXPECT_EQ(Setting("ServerPstn", "Serv_SWISSCOM"), "(none)");
    // A leading plus passes the check for digits.
    Type(d.EditRuf, "+41794999000");
    d.ButtonOk->UserClick();
    EXPECT_EQ(d.Result, TFormServer_Edit::kAccepted);
    EXPECT_EQ(d.EditRuf->Text(), "+41794999000");
}

TEST_F(ServerEditTest, StoreAnswersDecideTheResultAndTheFile) {
    // No, then OK: accepted, nothing written.
    TFormServer_Edit& d = Open(1, "01721234567");
    dialogs.ExpectBox("Store this call number", rtl::IDNO);
    d.ButtonStore->UserClick();
    EXPECT_EQ(d.Result, TFormServer_Edit::kCancelled);
    d.ButtonOk->UserClick();
    EXPECT_EQ(d.Result, TFormServer_Edit::kAccepted);
    EXPECT_EQ(Setting("ServerPstn", "Serv_GSM"), "(none)");
    // Yes, then Cancel: the file keeps the default, the caller its own number.
    TFormServer_Edit& e = Open(1, "01729999999");
    dialogs.ExpectBox("Store this call number", rtl::IDYES);
    e.ButtonStore->UserClick();
    e.ButtonAbb->UserClick();
    // Cancel overrides the acceptance that Store had set, but does not take back what was written
    // to the file.
    EXPECT_EQ(e.Result, TFormServer_Edit::kCancelled);
    EXPECT_EQ(Setting("ServerPstn", "Serv_GSM"), "01729999999");
    // An empty number is not stored.
    TFormServer_Edit& f = Open(1, "0172");
    Type(f.EditRuf, "");
    dialogs.ExpectBox("Please enter the call number");
    f.ButtonStore->UserClick();
    // The refused Store leaves the earlier entry for the same centre in place instead of emptying
    // it.
    EXPECT_EQ(Setting("ServerPstn", "Serv_GSM"), "01729999999");
}

TEST_F(ServerEditTest, TypingMarksTheConfigurationModified) {
    h.Doc().ClearCfgModified();
    TFormServer_Edit& d = Open(2, "0800");
    // Filling the field on opening does not count as an edit; the flag is set once the user types.
    EXPECT_EQ(h.Doc().CfgModified, 0);
    Type(d.EditRuf, "0801");
    EXPECT_EQ(h.Doc().CfgModified, 1);
}

TEST(ServerNumbersTest, CallNumbers) {
    // Nineteen digits pass and twenty do not, and a plus needs at least one digit behind it.
    const std::pair<const char*, bool> cases[] = {
        {"0172", true},
        {"+49172", true},
        {"", false},
        {"**", false},
        {"+", false},
        {"12a", false},
        {"1234567890123456789", true},
        {"12345678901234567890", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(servers::IsCallNumber(text), ok) << text;
    // There is no key for centre 7, so the write below has no place to go and reports false.
    EXPECT_EQ(servers::NumberKey(7), "");
    EXPECT_FALSE(servers::WriteDefaultNumber("unused.ini", 0, 7, "1"));
}

TEST_F(ServerEditTest, ControlTree) {
    Open(3, "01722270333");
    systest::ExpectGolden("FormServerEdit", kit::DumpControlTree(*dlg));
}

} // namespace
