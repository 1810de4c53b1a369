// The main window's side of a device connection: the engine host it lends every connection,
// the transfer dialog it opens, and the configuration a connection received.
#include "ui/main/Main.h"
#include "ui/main/MainEngineHost.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/CheckBox.h"

devlink::EngineHost& TMainForm::LinkHost() {
    return *engineHost_;
}

void TMainForm::OpenDatTransfer(const std::string& startMode) {
    // A running connection keeps its dialog; otherwise the dialog starts afresh in the mode
    // asked for, so a locked send or a dedicated action never carries over.
    if (FormDatTransfer != nullptr && !FormDatTransfer->ConnectionRunning()) {
        delete FormDatTransfer;
        FormDatTransfer = nullptr;
    }
    if (FormDatTransfer == nullptr) FormDatTransfer = new TFormDatTransfer(this, startMode);
    FormDatTransfer->Show();
    // The dialog owns the connection: the configuration stays as it is until it is closed or
    // sent to the background.
    SetEnabled(false);
}

void TMainForm::OpenKeyTransfer(int action, bool sendAllowed) {
    OpenDatTransfer(std::to_string(action));
    if (!sendAllowed && FormDatTransfer != nullptr) FormDatTransfer->RadioButtonSenden->SetEnabled(false);
}

void TMainForm::ShowDatTransfer(bool visible) {
    if (ConnectLock != 0 && visible) return;
    if (FormDatTransfer != nullptr) FormDatTransfer->SetVisible(visible);
}

bool TMainForm::OpenReceivedCfg(int) {
    Dyna_Speicher_Fkt reader(*doc_, *ctx_);
    const TImageResult result = reader.ReadCfgFile(UserPath + "Konfig.bin", 0);
    if (!result.Ok()) {
        ShowImageResult(*ctx_, result);
        return false;
    }
    CfgFromDevice = 1;
    doc_->SetCfgModified();
    return true;
}
