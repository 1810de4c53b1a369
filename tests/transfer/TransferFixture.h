#pragma once
// The transfer dialog on a running main window against the simulated device: the dialog is
// opened as the data-transfer button opens it and driven through its controls as a user
// would, on the virtual clock.
#include "../app/AppFixture.h"

#include "link/EngineHarness.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"

#include "SimDevice.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace transfertest {

using Bytes = std::vector<std::uint8_t>;

class TransferTest : public apptest::AppTest {
protected:
    TransferTest() {
        UseRegistryFolder();
        Restart({});
    }
    /// The program (again) with this command line, on a named configuration. Without a
    /// command line the start's helpdesk run is left as a user leaves it, so the test begins
    /// at the configuration editor.
    void Restart(const std::string& commandLine) {
        if (form) delete form->FormDatTransfer;
        Start(commandLine, true);
        if (commandLine.empty()) LeaveTheStartsHelpdesk();
        // A named configuration of the simulated device's board, so that sending is offered.
        std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
        form->Doc().CfgKunde.DevKind = 2;
        form->Ctx().TraceLevel = 9;
        form->Doc().CfgKunde.FernzuOn = 1;
        std::strcpy(form->Doc().CfgKunde.SerNo, "12345678");
        form->CfgImageWriter = [this](int, const std::string&) {
            ++imagesWritten;
            return rtl::WriteFileAtomic(UserFile("Konfig.bin"), image);
        };
    }
    ~TransferTest() override {
        // The dialog ends its connection before the simulated device goes.
        if (form) delete form->FormDatTransfer;
        if (form) form->FormDatTransfer = nullptr;
    }
    TFormDatTransfer& Open(const std::string& mode = "1") {
        form->OpenDatTransfer(mode);
        return *form->FormDatTransfer;
    }
    /// Way and fields as a user picks and types them.
    void ChooseTcp(TFormDatTransfer& d, std::uint16_t port) {
        d.RadioButtonTCP->UserClick();
        d.EditRufNr->SetText("");
        d.EditRufNr->UserType("127.0.0.1");
        d.EditIp5->SetText("");
        d.EditIp5->UserType(std::to_string(port));
    }
    void ChooseSerial(TFormDatTransfer& d, const std::string& port) {
        d.RadioButtonSeriell->UserClick();
        d.ComboBoxSerielle->Items().Add(port);
        d.ComboBoxSerielle->SetItemIndex(d.ComboBoxSerielle->Items().Count() - 1);
    }
    void StartAction(TFormDatTransfer& d, TRadioButton* action) {
        action->UserClick();
        if (d.EditUser->Enabled() && d.EditUser->Text().empty()) d.EditUser->UserType("tech");
        d.EditPassw->SetText("");
        d.EditPassw->UserType("1234");
        d.ButtonDatTransOK->UserClick();
    }
    /// Until the connection has ended and the dialog takes the next start.
    static bool Idle(TFormDatTransfer& d) {
        return d.ResetDone != 0 && d.ButtonDatTransOK->Enabled() && !d.ButtonVerbTrennen->Enabled() &&
               !d.DestroyClass->Enabled();
    }
    /// Until `done`: virtual time moves on to the next timer whenever the dialog, the link
    /// threads and the simulated peers all wait, up to `bound` of virtual time.
    bool RunUntilVirtual(const std::function<bool()>& done,
                         std::chrono::seconds bound = std::chrono::seconds(400)) {
        return loop.AdvanceUntil(done, static_cast<std::uint64_t>(bound.count()) * 1000);
    }
    bool RunToIdle(TFormDatTransfer& d, std::chrono::seconds bound = std::chrono::seconds(400)) {
        const bool ok = RunUntilVirtual([&] { return Idle(d); }, bound);
        // A missing language text would show as "**" in the connection log.
        for (int i = 0; i < d.RichEditVerbInfos->Lines().Count(); ++i)
            EXPECT_EQ(d.RichEditVerbInfos->Lines()[i].find("**"), std::string::npos)
                << d.RichEditVerbInfos->Lines()[i];
        for (const auto& box : dialogs.Shown())
            EXPECT_EQ(box.text.find("**"), std::string::npos) << box.text;
        if (!ok) {
            const std::string log = Log();
            ADD_FAILURE() << "not idle: engine " << (d.CfgClass != nullptr) << " active "
                          << int(d.CfgClassActive) << " start " << d.ButtonDatTransOK->Enabled() << "\n"
                          << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
        }
        return ok;
    }
    std::string Log() const { return ReadUserFile("OrvellExtHlpDsk.log"); }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    bool InfoHas(TFormDatTransfer& d, const std::string& part) const {
        for (int i = 0; i < d.RichEditVerbInfos->Lines().Count(); ++i)
            if (d.RichEditVerbInfos->Lines()[i].find(part) != std::string::npos) return true;
        return false;
    }
    std::string Text(const char* section, const char* key) const { return form->Ctx().Text(section, key); }
    /// The announcement names a new configuration takes from the settings file.
    void SeedAnnouncementIndex() {
        rtl::TIniFile ini(rtl::ToFsPath(form->SettingsFileName()));
        const char* const keys[16] = {"AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
                                      "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
                                      "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
                                      "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};
        for (const char* prefix : {"G_", "F_", "E_", "I_"})
            for (int i = 0; i < 16; ++i)
                ini.WriteString(std::string(prefix) + "Ansagen", keys[i], "Std" + std::to_string(i + 1));
    }

    Bytes image = enginetest::ImageWithSum(3000, 5);
    int imagesWritten = 0;
};

} // namespace transfertest
