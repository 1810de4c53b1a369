#pragma once
// A new configuration (ISDN unless the test names another type) on the main window, as the new-customer dialog makes it, with the
// standard announcements named (so that no message about them comes between the steps), and
// its Save and Open as the buttons run them, and its report as the Edit menu shows it.
#include "AppFixture.h"

#include "app/ProgramPages.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest {

class SavedConfigTest : public AppTest {
protected:
    /// The device type the new-customer dialog is given; -1 keeps its first.
    virtual int DeviceType() const { return -1; }
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        ASSERT_FALSE(form->Exited);
        static constexpr const char* kAnnouncementKeys[16] = {
            "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",  "AnsIDX_EvtAck",
            "AnsIDX_Code",    "AnsIDX_CR",    "AnsIDX_Back",    "AnsIDX_Error",  "AnsIDX_Open",
            "AnsIDX_Close",   "AnsIDX_FS_Schalt", "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis",
            "AnsIDX_FS_PSts"};
        rtl::TIniFile ini(rtl::ToFsPath(form->SettingsFileName()));
        for (int i = 0; i < 16; ++i)
            ini.WriteString("G_Ansagen", kAnnouncementKeys[i], "G_Std" + std::to_string(i + 1));
        RegisterProgramPages();
        form->BindFileCommands();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Daten"));
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        if (DeviceType() >= 0)
            for (int i = 0; i < dlg->CBoxType->Items().Count(); ++i)
                if (dlg->TypeList[i] == static_cast<std::uint32_t>(DeviceType())) dlg->CBoxType->UserSelect(i);
        dlg->ButtonKndOK->UserClick();
        ASSERT_TRUE(form->TreeView->Visible());
    }
    /// Saves under `name` with the Save button and opens the written file again.
    void SaveAndOpen(const std::string& name) {
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, name);
        form->AdvSmoothButtonSave->Click();
        ASSERT_EQ(form->Doc().CfgModified, 0) << "not saved";
        const std::string file = form->Ctx().UserPath + "Daten/" + name + "." +
                                 form->Ctx().TypText[form->Doc().CfgData.Geraet.DevTyp];
        ASSERT_TRUE(rtl::FileExists(rtl::ToFsPath(file)));
        ASSERT_EQ(form->OpenCfg(file), 0);
    }
    /// The report's lines as the report window shows them, opened from the Edit menu.
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        Application->OnModalBegin = [&](TCustomForm& f) {
            auto* report = dynamic_cast<TFormReport*>(&f);
            if (report == nullptr) return;
            for (int i = 0; i < report->RichEdit1->Lines().Count(); ++i)
                lines.push_back(report->RichEdit1->Lines()[i]);
            report->ButtonAbb->UserClick();
        };
        form->MenuItem(TMenuId::MenuBearbeitenReport)->Click();
        Application->OnModalBegin = nullptr;
        return lines;
    }
};

} // namespace apptest
