#include "screenshot/AppForms.h"

#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Registry.h"
#include "screenshot/Screenshot.h"
#include "ui/customer/FrameKunde.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"
#include "ui/report/FormReport.h"
#include "ui/report/ReportHost.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormIniEdit.h"
#include "ui/transfer/FormSystem.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <cstdlib>
#include <string>

namespace screenshot {

namespace {

/// A user folder of its own, so that the picture never depends on the machine's settings.
void UseFreshFolders() {
    static std::string base;
    if (!base.empty()) return;
    std::string pattern = "/tmp/orvell-screenshot-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    base = pattern;
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    rtl::SetRegistryFile(base + "/registry.ini");
}

/// The main window after its first activation; it lives as long as the tool.
TMainForm* ActivatedMainForm() {
    static TMainForm* form = nullptr;
    if (form != nullptr) return form;
    UseFreshFolders();
    TMainFormStart start;
    start.ProgramFolder = ORVELL_SOURCE_DIR;
    form = new TMainForm(nullptr, start);
    form->Show();
    return form;
}

} // namespace

void RegisterAppForms() {
    // The new-customer dialog with the board choice on and an IP device chosen, so that all
    // three lists show.
    RegisterForm("kundeneu", [] {
        TMainForm* main = ActivatedMainForm();
        main->Ctx().IsBgAuswahl = 1;
        auto* dialog = new TFormKundeNeu(main);
        dialog->CBoxType->UserSelect(4); // IP
        return static_cast<TCustomForm*>(dialog);
    });
    // The main window with a new configuration whose customer page was opened from the tree;
    // the phone numbers are written as older files hold them.
    RegisterForm("kunde", [] {
        TMainForm* main = ActivatedMainForm();
        // The standard announcements of a new record, so that no message interrupts it.
        static const char* const keys[16] = {
            "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",
            "AnsIDX_EvtAck",  "AnsIDX_Code",  "AnsIDX_CR",      "AnsIDX_Back",
            "AnsIDX_Error",   "AnsIDX_Open",  "AnsIDX_Close",   "AnsIDX_FS_Schalt",
            "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};
        rtl::TIniFile settings(rtl::ToFsPath(main->SettingsFileName()));
        for (int i = 0; i < 16; ++i)
            settings.WriteString("G_Ansagen", keys[i], "G_Std" + std::to_string(i + 1));
        {
            TFormKundeNeu dialog(main);
            dialog.ButtonKndOK->UserClick();
        }
        TCfgKunde& k = main->Doc().CfgKunde;
        rtl::ToRecordText(k.KndName, "Muster Sicherheitstechnik");
        rtl::ToRecordText(k.Firma, "Muster GmbH & Co. KG");
        rtl::ToRecordText(k.Strasse, "Hauptstraße 12");
        rtl::ToRecordText(k.Plz, "80331");
        rtl::ToRecordText(k.Ort, "München");
        rtl::ToRecordText(k.Fernzu, "0891234567");
        rtl::ToRecordText(k.KndNr, "4711");
        rtl::ToRecordText(k.TelNr, "+49 89 123456");
        rtl::ToRecordText(k.Fax, "089 123457");
        rtl::ToRecordText(k.Handy, "01701234567");
        rtl::ToRecordText(k.EMail, "service@muster.example");
        rtl::ToRecordText(k.Memo, "Zentrale im Keller\r\nSchlüssel beim Hausmeister");
        const std::string& customerNode = main->Ctx().TreeNodeText[17];
        TTreeNodes& nodes = main->TreeView->Items();
        for (int i = 0; i < nodes.Count(); ++i)
            if (nodes.Item(i)->Text() == customerNode) nodes.Item(i)->SetSelected(true);
        main->LoadFrames(); // the page shows the customer data written above
        if (dynamic_cast<TFrame_Kunde*>(main->PageFrame[static_cast<int>(TPageSlot::Kunde)]) == nullptr)
            return static_cast<TCustomForm*>(nullptr);
        return static_cast<TCustomForm*>(main);
    });
    RegisterForm("main", [] {
        UseFreshFolders();
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR; // its data/ holds the shipped files
        auto* form = new TMainForm(nullptr, start);
        form->Show(); // the first activation gives the texts, as at the program's start
        return static_cast<TCustomForm*>(form);
    });
    RegisterForm("main-type2", [] {
        UseFreshFolders();
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR;
        auto* form = new TMainForm(nullptr, start);
        form->Show();
        // A new configuration of device type 2 (ISDN and IP) as the new-customer dialog leaves
        // it: a JQW board with its base module, receiving centres and SMS on.
        TCfgData& d = form->Doc().CfgData;
        TCfgKunde& k = form->Doc().CfgKunde;
        record::ClearWorkingBlocks(d, k);
        rtl::ToRecordText(d.Kopf.CfgName, form->Ctx().KndUnbekanntText);
        d.Geraet.DevTyp = 2;
        d.Modul[0].Typ = 1;
        k.Length = sizeof(TCfgKunde);
        k.DevKind = 4;
        k.Numbering = 1;
        k.UseNsl = 1;
        k.UseSms = 1;
        record::TakeSnapshot(d, k, form->Doc().CfgSnapshot);
        form->EnableCfgMenus(true);
        form->GlobalFkt->BuildTreeView();
        return static_cast<TCustomForm*>(form);
    });
    // The configuration report of a new configuration of device type 2 with a customer, at the
    // size the Extra menu gives it.
    RegisterForm("report", [] {
        TMainForm* main = ActivatedMainForm();
        {
            TFormKundeNeu dialog(main);
            dialog.CBoxType->UserSelect(2);
            dialog.ButtonKndOK->UserClick();
        }
        rtl::ToRecordText(main->Doc().CfgKunde.KndName, "Muster Sicherheitstechnik");
        rtl::ToRecordText(main->Doc().CfgKunde.Ort, "München");
        static struct QuietHost final : TReportHost {
            void SetHelpContext(int) override {}
            std::string KyzTypCaption() const override { return {}; }
        } host;
        auto* report = new TFormReport(main, main->Doc(), main->Ctx(), *main->GlobalFkt, host);
        report->SetBounds(0, 0, 900, 700);
        return static_cast<TCustomForm*>(report);
    });
    // The dial program's settings with a host, a prefix and a modem profile.
    RegisterForm("pararudo", [] {
        TMainForm* main = ActivatedMainForm();
        rtl::TIniFile settings(rtl::ToFsPath(main->SettingsFileName()));
        settings.WriteStrings("Rudo", {{"RudoHost", "127.0.0.1"}, {"Amt", "0"}, {"MSN", "4711"}});
        settings.WriteString("Modem", "ModemPath", "Modem\\fast56k.ini");
        return static_cast<TCustomForm*>(new TFormParaRudo(main));
    });
    // The transfer dialog registered at the central server, waiting for the device id.
    RegisterForm("transfer-server", [] {
        TMainForm* main = ActivatedMainForm();
        main->Ctx().KZVVisible = 1;
        main->OpenDatTransfer("1");
        TFormDatTransfer* d = main->FormDatTransfer;
        d->RadioButtonKZV->UserClick();
        d->ShowConnectState(true);
        d->ServerRegistered();
        return static_cast<TCustomForm*>(d);
    });
    // The transfer dialog's side dialogs.
    RegisterForm("programsettings", [] {
        return static_cast<TCustomForm*>(
            new TFormSystem(ActivatedMainForm(), ActivatedMainForm()->TransferArgs()));
    });
    RegisterForm("iniedit", [] {
        TMainForm* main = ActivatedMainForm();
        rtl::TIniFile(rtl::ToFsPath(main->SettingsFileName()))
            .WriteString("COM Bezeichner", "BezCOM3", "USB adapter");
        return static_cast<TCustomForm*>(new TFormIni_Edit(main, main->Ctx(), "COM Bezeichner", "BezCOM3"));
    });
    RegisterForm("remotedebug", [] {
        TMainForm* main = ActivatedMainForm();
        rtl::WriteFileAtomic(rtl::ToFsPath(main->Ctx().UserPath + "OrvellExtHlpDskDebug.ini"),
                             std::string("[Debug1]\nName=%1 path\nModul=3\nMaske=1\n[Debug2]\nName=%2 modem\n"
                                         "Modul=4\nMaske=15\n[Debug]\nAktiv=1\n"));
        return static_cast<TCustomForm*>(new TFormHlpdskDbg(main, main->TransferArgs(), "2", "ISDN", "IP"));
    });
    // The terminal after a short exchange with the device.
    RegisterForm("terminal", [] {
        TFormTerm& t = ActivatedMainForm()->Terminal();
        t.Command = nullptr;
        t.Show();
        const std::string text = "ver\r\nJQ III V7.62 build 0528\r\nSerial 12345678\r\n> ";
        for (std::size_t i = 0; i < text.size(); ++i)
            t.ReceiveChar(static_cast<std::uint8_t>(text[i]), i, text.size());
        t.ShowText();
        return static_cast<TCustomForm*>(&t);
    });
    RegisterPasswortForm();
    RegisterDataCheckForms();
    RegisterKitForms();
}

} // namespace screenshot
