#pragma once
// The conversion center on a running main window against simulated devices: each row of the
// device table reaches a device of its own, over TCP, behind the stand-in dial program or
// behind the stand-in central server. Device configurations are made with the program's own
// new-customer dialog and writer; the run is driven through the window's controls on the
// virtual clock.
#include "app/AppFixture.h"
#include "ui/main/MainMenuTable.h"

#include "SimCentralServer.h"
#include "SimDevice.h"
#include "SimDialProgram.h"
#include "TcpAttachment.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "convcenter/DbfCodec.h"
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace convrun {

using Bytes = std::vector<std::uint8_t>;
using convcenter::TDeviceRow;

inline TDeviceRow RowOf(std::initializer_list<std::pair<int, std::string>> fields) {
    TDeviceRow row;
    for (const auto& [field, text] : fields)
        row[static_cast<std::size_t>(field)] = text;
    return row;
}

class ConvRunTest : public apptest::AppTest {
protected:
    ConvRunTest() {
        user = UseRegistryFolder();
        RegisterProgramPages();
        Start({}, true);
        LeaveTheStartsHelpdesk();
        form->Ctx().TraceLevel = 9;
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().DataPath));
        rtl::ForceDirectories(tmp / "devices");
        SeedAnnouncementIndex();
    }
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
    ~ConvRunTest() override {
        if (std::getenv("CONVRUN_LOG") != nullptr)
            std::fprintf(stderr, "%s\n", ReadUserFile("OrvellExtHlpDsk.log").c_str());
        // The window ends its connections before the simulated peers go.
        if (form && form->ConvCenter != nullptr)
            form->RunMenuCommand(TMenuId::MenuServiceCenterdeaktivieren, nullptr);
    }

    /// A device's configuration of type `devTyp` named `name`: the new-customer dialog's fresh
    /// configuration with the customer name `site`, written by the program's writer.
    Bytes DeviceImage(int devTyp, const std::string& name, const std::string& site) {
        std::unique_ptr<TFormKundeNeu> dlg(new TFormKundeNeu(form.get()));
        for (int i = 0; i < dlg->CBoxType->Items().Count(); ++i)
            if (static_cast<int>(dlg->TypeList[i]) == devTyp) dlg->CBoxType->SetItemIndex(i);
        dlg->CBoxTypeChange(nullptr);
        dlg->ButtonKndOK->UserClick();
        loop.RunUntilIdle();
        EXPECT_EQ(static_cast<int>(form->Doc().CfgData.Geraet.DevTyp), devTyp);
        form->Doc().CfgKunde.UseVoice = 0;
        // The board of the simulated device.
        form->Doc().CfgKunde.DevKind = 2;
        // A device with a GSM path has it switched on.
        if (devTyp == 1 || devTyp == 3 || devTyp == 4 || devTyp == 7 || devTyp == 8 || devTyp == 10)
            form->Doc().CfgData.WegGSM.Aktiv = 1;
        rtl::ToRecordText(form->Doc().CfgKunde.KndName, site);
        rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, name);
        const std::string file = tmp / ("devices/" + name + ".bin");
        EXPECT_TRUE(Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file).Ok());
        form->GlobalFkt->ClearCfgModified();
        Bytes bytes;
        EXPECT_TRUE(rtl::ReadFileBytes(file, bytes));
        return bytes;
    }

    /// A simulated device with that configuration; `change` sets it up further.
    sim::SimDevice& Device(const Bytes& image, const std::function<void(sim::SimSettings&)>& change = {}) {
        sim::SimSettings s;
        if (change) change(s);
        devices.push_back(std::make_unique<sim::SimDevice>(s));
        devices.back()->SetStoredImage(image);
        return *devices.back();
    }
    /// The device listens on a TCP port of its own; the row's number is its address and port.
    std::string OnTcp(sim::SimDevice& device) {
        tcps.push_back(std::make_unique<sim::TcpAttachment>(device));
        EXPECT_TRUE(tcps.back()->Listen());
        return "127.0.0.1:" + std::to_string(tcps.back()->Port());
    }
    sim::TcpAttachment& TcpOf(std::size_t i) { return *tcps.at(i); }

    /// The stand-in dial program, named in the settings as the program's dial program.
    sim::SimDialProgram& Dial() {
        if (!dial) {
            sim::DialSettings s;
            s.commandPort = 0;
            s.dataPort = 0;
            dial = std::make_unique<sim::SimDialProgram>(s);
            std::string error;
            EXPECT_TRUE(dial->Start(&error)) << error;
            rtl::TIniFile ini(form->SettingsFileName());
            EXPECT_TRUE(ini.WriteStrings("Rudo", {{"RudoHost", "127.0.0.1"},
                                                  {"CmdPort", std::to_string(dial->CommandPort())},
                                                  {"DataPort", std::to_string(dial->DataPort())},
                                                  {"ServerPort", "0"},
                                                  {"AutoStart", "0"},
                                                  {"PausePSTN", "0"}}));
        }
        return *dial;
    }

    /// The stand-in central server with its registration password; plain messages.
    sim::SimCentralServer& Server() {
        if (!server) {
            sim::ServerSettings s;
            std::string error;
            EXPECT_TRUE(sim::ReadBuiltInServerKey(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.ini",
                                                  s.builtInServerKey, &error))
                << error;
            s.password = kServerPassword;
            server = std::make_unique<sim::SimCentralServer>(s);
            EXPECT_TRUE(server->Start(&error)) << error;
        }
        return *server;
    }
    static constexpr const char* kServerPassword = "reg-pass-2026";

    void Table(const std::vector<TDeviceRow>& rows) {
        tmp.Write("user/dbf/ConvCfg.dbf", convcenter::WriteDeviceTable(rows));
    }
    std::vector<TDeviceRow> StoredRows() {
        std::string bytes;
        rtl::ReadFileBytes(user + "dbf/ConvCfg.dbf", bytes);
        return convcenter::ReadDeviceTable(bytes).Rows;
    }

    /// The service-centre mode's window, with the password and user of the connections.
    TFormConversion_Center& Open() {
        form->Ctx().KZVVisible = 1;
        form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
        EXPECT_NE(form->ConvCenter, nullptr);
        TFormConversion_Center& cc = *form->ConvCenter;
        cc.DBEditPwd->UserType("1234");
        cc.DBEditUser->UserType("tech");
        if (server) {
            cc.EditKZVPwd->SetText("");
            cc.EditKZVPwd->UserType(kServerPassword);
            cc.EditKZVAdr->SetText("127.0.0.1");
            cc.EditKZVPort->SetText(std::to_string(server->Port()));
        }
        return cc;
    }
    /// The grid position of the record whose site is `site`.
    int PositionOf(const std::string& site) {
        TFormConversion_Center& cc = *form->ConvCenter;
        for (int p = 0; p < cc.Table().ViewCount(); ++p)
            if (cc.Table().Row(cc.Table().ViewRecord(p))[convcenter::fStandort] == site) return p;
        return -1;
    }
    const TDeviceRow& RowOfSite(const std::string& site) {
        TFormConversion_Center& cc = *form->ConvCenter;
        return cc.Table().Row(cc.Table().ViewRecord(PositionOf(site)));
    }
    /// Read mode on, the rows of these sites selected with Ctrl and a click, and Dial.
    void RunReadMode(const std::vector<std::string>& sites, const std::function<void()>& meanwhile = {}) {
        TFormConversion_Center& cc = *form->ConvCenter;
        cc.ChBoxReadModus->UserClick();
        ASSERT_TRUE(cc.ChBoxReadModus->Checked());
        for (const std::string& site : sites)
            cc.DBGrid1->UserClickCell(0, PositionOf(site), ssCtrl);
        ASSERT_EQ(cc.DBGrid1->SelectedRows().size(), sites.size());
        cc.ButtonAnwahl->UserClick();
        const bool ended = loop.AdvanceUntil(
            [&] {
                if (meanwhile) meanwhile();
                return cc.SelCount == 0 && !cc.ChBoxReadModus->Checked();
            },
            3600 * 1000);
        EXPECT_TRUE(ended) << Info() << "\n" << LogTail();
    }
    std::string Info() const {
        std::string s;
        const TRichEdit& r = *form->ConvCenter->RichEditVerbInfos;
        for (int i = 0; i < r.Lines().Count(); ++i)
            s += r.Lines()[i] + "\n";
        return s;
    }
    bool InfoHas(const std::string& part) const { return Info().find(part) != std::string::npos; }
    std::string LogTail() const {
        const std::string log = ReadUserFile("OrvellExtHlpDsk.log");
        return log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    }
    std::string Text(const char* key) const { return form->Ctx().Text("FormConversionCenter", key); }
    /// The helpdesk view shows a logged-in session whose status has come.
    static bool Live(const TFrame_HlpDsk* v) {
        return v != nullptr && v->Visible() && v->ButtonTrennen->Caption() == v->TxtTrennen &&
               v->GerStatusSeen != 0;
    }
    static int Shown(const TImage* led) { return led->ImageIndexShown(); }

    std::string user;
    // The devices outlive the attachments and peers that serve them.
    std::vector<std::unique_ptr<sim::SimDevice>> devices;
    std::vector<std::unique_ptr<sim::TcpAttachment>> tcps;
    std::unique_ptr<sim::SimDialProgram> dial;
    std::unique_ptr<sim::SimCentralServer> server;
};

} // namespace convrun
