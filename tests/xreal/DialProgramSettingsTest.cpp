// The dial program's settings dialog on the real X server: opened from the Extras menu, typed
// into, closed with OK and with Cancel, and looked at.
#include "LayoutCheck.h"
#include "Steps.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace xreal {

namespace {
TFormParaRudo* Dialog() {
    return dynamic_cast<TFormParaRudo*>(Screen->ModalForm());
}
} // namespace

class DialProgramSettings : public Steps {
protected:
    /// Extras, then the dial program's item, with the mouse.
    void OpenFromTheMenu(User& u) {
        ChooseMenu(u, "E&xtras", "&Dial program...");
        ASSERT_TRUE(WaitForModal(
            u, [] { return Dialog(); }, "the dial program's settings"));
    }
    /// A click into the field, and once it has the focus, the keys.
    void TypeInto(User& u, const std::function<TEdit*()>& field, const std::string& keys) {
        TEdit* edit = u.Ask(field);
        u.Click(*edit);
        ASSERT_TRUE(u.WaitFor([edit] { return edit->Focused(); }, edit->Name() + " focused"));
        u.Type(keys);
    }
    std::string SettingsBytes(User& u) {
        return u.Ask([this] {
            std::string b;
            rtl::ReadFileBytes(rtl::ToFsPath(form->SettingsFileName()), b);
            return b;
        });
    }
};

TEST_F(DialProgramSettings, OpensFromTheExtrasMenuAndItsButtonsCloseIt) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        u.Ask([this] {
            rtl::TIniFile(form->SettingsFileName()).EraseSection("Rudo");
            return rtl::TIniFile(form->SettingsFileName())
                .WriteString("Modem", "ModemPath", "Modem\\fast56k.ini");
        });
        OpenFromTheMenu(u);
        const std::vector<std::string> findings = u.Ask([] { return CheckLayout(*Dialog()); });
        EXPECT_TRUE(findings.empty()) << findings.front();
        Shot(u, "dial-program-settings");

        // The host typed into its field, the prefix's letters dropped, then OK.
        TypeInto(
            u, [] { return Dialog()->EditRudoHost; }, "dialhost");
        TypeInto(
            u, [] { return Dialog()->EditAmt; }, "0x9");
        EXPECT_TRUE(
            u.WaitFor([] { return Dialog() && Dialog()->EditAmt->Text() == "09"; }, "the prefix typed"));
        Shot(u, "dial-program-settings-typed");
        u.Click(*u.Ask([] { return static_cast<TControl*>(Dialog()->ButtonOK); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(u.Ask([this] {
            return rtl::TIniFile(form->SettingsFileName()).ReadString("Rudo", "RudoHost", "");
        }),
                  "dialhost");
        EXPECT_EQ(
            u.Ask([this] { return rtl::TIniFile(form->SettingsFileName()).ReadString("Rudo", "Amt", ""); }),
            "09");

        // Again: what was stored shows; Cancel leaves the file as it is.
        const std::string before = SettingsBytes(u);
        OpenFromTheMenu(u);
        EXPECT_EQ(u.Ask([] { return Dialog()->EditRudoHost->Text(); }), "dialhost");
        u.Click(*u.Ask([] { return static_cast<TControl*>(Dialog()->ChBoxAuto); }));
        u.Click(*u.Ask([] { return static_cast<TControl*>(Dialog()->ButtonAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
        EXPECT_EQ(SettingsBytes(u), before);

        // Enter is OK.
        OpenFromTheMenu(u);
        u.Key("Return");
        ExpectBackAtTheMainWindow(u, nullptr);

        // Without a modem profile the modem's place says where one is chosen, whole.
        u.Ask([this] { return rtl::TIniFile(form->SettingsFileName()).DeleteKey("Modem", "ModemPath"); });
        OpenFromTheMenu(u);
        EXPECT_EQ(u.Ask([] { return Dialog()->LModemTyp->Caption(); }), "none chosen (Extras menu)");
        const std::vector<std::string> without = u.Ask([] { return CheckLayout(*Dialog()); });
        EXPECT_TRUE(without.empty()) << FindingLines(without);
        Shot(u, "dial-program-settings-no-modem");
        u.Click(*u.Ask([] { return static_cast<TControl*>(Dialog()->ButtonAbb); }));
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
