// The transfer dialog's serial port choice: the ports of the system and of the settings, the
// port chosen last, and the user's own names for the ports shown beside them.
#include "ui/transfer/FormDatTransfer.h"

#include "core/ProgramContext.h"
#include "rtl/IniFile.h"
#include "ui/transfer/FormIniEdit.h"
#include "ui/transfer/TransferAddress.h"
#include "ui/transfer/TransferHistory.h"
#include "vcl/ComboBox.h"

void TFormDatTransfer::AddConfiguredPorts() {
    const rtl::TIniFile ini(Ctx().SettingsFileName());
    // A count that is no number or is negative offers no extra port; more than 255 ports are
    // never looked up.
    const int count = std::min(ini.ReadInteger("COM", "ComAnz", 0), 255);
    for (int n = 0; n <= count; ++n) {
        const std::string port = "COM" + std::to_string(n);
        if (ComboBoxSerielle->Items().IndexOf(port) >= 0) continue;
        if (ini.ReadString("COM", "Com" + std::to_string(n), "**") == "1")
            ComboBoxSerielle->Items().Add(port);
    }
    const std::string wanted = ini.ReadString("COM", "ComPort", "");
    int selected = 0;
    for (int i = 0; i < ComboBoxSerielle->Items().Count(); ++i)
        if (ComboBoxSerielle->Items()[i] == wanted) selected = i;
    ShowComPortNames(ComboBoxSerielle->Items().Count() > 0 ? selected : -1);
}

void TFormDatTransfer::ShowComPortNames(int selIndex) {
    const rtl::TIniFile ini(Ctx().SettingsFileName());
    TStrings& items = ComboBoxSerielle->Items();
    for (int i = 0; i < items.Count(); ++i) {
        const std::string port = transfer::SerialPortName(items[i]);
        const std::string name = ini.ReadString("COM Bezeichner", "Bez" + port, "**");
        items.SetString(i, transfer::PortEntryText(port, name));
    }
    ComboBoxSerielle->SetItemIndex(selIndex < items.Count() ? selIndex : -1);
}

void TFormDatTransfer::ComboBoxSerielleChange(TObject*) {
    rtl::TIniFile(Ctx().SettingsFileName())
        .WriteString("COM", "ComPort", transfer::SerialPortName(ComboBoxSerielle->Text()));
}

void TFormDatTransfer::ButtonEditIniClick(TObject*) {
    const std::string port = transfer::SerialPortName(ComboBoxSerielle->Text());
    if (port.empty()) return;
    {
        TFormIni_Edit dialog(this, Ctx(), "COM Bezeichner", "Bez" + port);
        dialog.OnHelpRequest = [this] { Host().ShowHelp(); };
        dialog.ShowModal();
    }
    ShowComPortNames(ComboBoxSerielle->ItemIndex());
}
