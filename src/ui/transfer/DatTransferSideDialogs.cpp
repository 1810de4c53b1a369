// The dialogs the transfer dialog opens beside itself.
#include "ui/transfer/FormDatTransfer.h"

#include "ui/transfer/FormIniEdit.h"
#include "ui/transfer/TransferAddress.h"
#include "vcl/ComboBox.h"

void TFormDatTransfer::ButtonEditIniClick(TObject*) {
    const std::string port = transfer::SerialPortName(ComboBoxSerielle->Text());
    if (port.empty()) return;
    TFormIni_Edit dialog(this, "COM Bezeichner", "Bez" + port);
    dialog.ShowModal();
    // The port list shows the names once it writes them into its entries; the choice stays.
}
