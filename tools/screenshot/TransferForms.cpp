// The transfer dialog for the screenshot tool: a general start on the TCP way with a sent
// configuration in its log, the helpdesk mode, and the alarm-box variant.
#include "screenshot/AppForms.h"

#include "rtl/Registry.h"
#include "screenshot/Screenshot.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"

#include <cstdlib>
#include <cstring>

namespace screenshot {

namespace {

/// A fresh main window (settings of its own) with a named configuration, and its dialog.
TFormDatTransfer* Dialog(const char* mode, bool alarmBox) {
    std::string base = "/tmp/orvell-transfershot-XXXXXX";
    if (::mkdtemp(base.data()) != nullptr) {
        ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
        rtl::SetRegistryFile(base + "/registry.ini");
    }
    TMainFormStart start;
    start.ProgramFolder = ORVELL_SOURCE_DIR;
    auto* main = new TMainForm(nullptr, start);
    main->Show();
    main->Ctx().AlarmBox = alarmBox ? 1 : 0;
    std::strcpy(main->Doc().CfgData.Kopf.CfgName, "Muster");
    main->OpenDatTransfer(mode);
    return main->FormDatTransfer;
}

} // namespace

void RegisterTransferForms() {
    RegisterForm("transfer", [] {
        TFormDatTransfer* d = Dialog("1", false);
        d->RadioButtonTCP->SetChecked(true);
        d->RadioButtonSenden->SetChecked(true);
        d->UpdateWegControls();
        d->EditRufNr->SetText("192.168.1.20");
        d->EditIp5->SetText("2101");
        d->EditUser->SetText("tech");
        for (const char* line : {"Connecting...", "Connected.", "Checking the device's memory...",
                                 "Sending the configuration...", "The configuration was sent.",
                                 "The device accepted the configuration."})
            d->AddInfoLine(line);
        return static_cast<TCustomForm*>(d);
    });
    RegisterForm("transfer-helpdesk", [] {
        TFormDatTransfer* d = Dialog("6", false);
        d->RadioButtonUSB->SetChecked(true);
        d->UpdateWegControls();
        return static_cast<TCustomForm*>(d);
    });
    RegisterForm("transfer-alarmbox", [] {
        TFormDatTransfer* d = Dialog("1", true);
        d->RadioButtonSeriell->SetChecked(true);
        d->RadioButtonHistory->SetChecked(true);
        d->UpdateWegControls();
        return static_cast<TCustomForm*>(d);
    });
}

} // namespace screenshot
