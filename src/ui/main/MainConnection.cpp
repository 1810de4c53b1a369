// The main window's side of a device connection: the engine host it lends every connection,
// the transfer dialog it opens, and the configuration a connection received.
#include "ui/main/Main.h"
#include "ui/main/MainEngineHost.h"
#include "ui/main/MainMenuTable.h"
#include "ui/main/MainTransferHost.h"

#include "core/Globalfkt.h"
#include "core/LinieMessung.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/CfgPage.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

devlink::EngineHost& TMainForm::LinkHost() {
    return *engineHost_;
}

TTransferArgs TMainForm::TransferArgs() {
    return TTransferArgs{doc_.get(), ctx_.get(), GlobalFkt, conn_.get(), transferHost_.get()};
}

void TMainForm::OpenDatTransfer(const std::string& startMode) {
    // A running connection keeps its dialog; otherwise the dialog starts afresh in the mode
    // asked for, so a locked send or a dedicated action never carries over.
    if (FormDatTransfer != nullptr && !FormDatTransfer->ConnectionRunning()) {
        delete FormDatTransfer;
        FormDatTransfer = nullptr;
    }
    if (FormDatTransfer == nullptr) FormDatTransfer = new TFormDatTransfer(this, TransferArgs(), startMode);
    FormDatTransfer->Show();
    // The dialog owns the connection: the configuration stays as it is until it is closed or
    // sent to the background.
    SetEnabled(false);
}

bool TMainForm::OpenProviderQuery() {
    // A running connection keeps its dialog: the query waits until it has ended.
    if (FormDatTransfer != nullptr && FormDatTransfer->ConnectionRunning()) return false;
    OpenDatTransfer("19");
    return true;
}

linemess::TMeasurement* TMainForm::LineMeasurement() const {
    for (TCfgPage* page : KeptPages())
        if (linemess::TMeasurement* m = page->Measurement()) return m;
    return nullptr;
}

int TMainForm::MeasurementModule() const {
    if (const linemess::TMeasurement* m = LineMeasurement(); m != nullptr && m->Outstanding())
        return m->AskedModule();
    for (TCfgPage* page : KeptPages())
        if (page->Measurement() != nullptr) return page->PageModule;
    return 0;
}

void TMainForm::StartExtModuleMeasurement(int kind) {
    const std::uint32_t what = linemess::KindOfConnection(kind);
    if (what == 0) return;
    // A dialog of another action goes: the measurement is a dialog of its own.
    if (FormDatTransfer != nullptr && FormDatTransfer->StartMode != 28 && FormDatTransfer->StartMode != 29) {
        delete FormDatTransfer;
        FormDatTransfer = nullptr;
    }
    if (FormDatTransfer != nullptr) {
        TFormDatTransfer& d = *FormDatTransfer;
        d.StartMode = kind;
        WriteLog(kind == 28 ? "--> JEZ Ruhe Messung Starten" : "--> JEZ Alarm Messung Starten");
        if (d.CfgClass != nullptr) {
            // The connection stands: the next measurement goes over it.
            d.CfgClass->ConnMode = static_cast<std::uint32_t>(kind);
            d.CfgClass->SendHdReq(linemess::kRequestCode, static_cast<std::uint8_t>(MeasurementModule()),
                                  kind == 28 ? 0 : 1);
            return;
        }
    } else {
        FormDatTransfer = new TFormDatTransfer(this, TransferArgs(), std::to_string(kind));
    }
    TFormDatTransfer& d = *FormDatTransfer;
    d.EditRufNr->SetText("");
    d.AuswListe->SetHeight(70);
    d.LoadNumberHistory();
    d.Show();
    SetEnabled(false);
}

void TMainForm::OpenKeyTransfer(int action, bool sendAllowed) {
    OpenDatTransfer(std::to_string(action));
    if (!sendAllowed && FormDatTransfer != nullptr) FormDatTransfer->RadioButtonSenden->SetEnabled(false);
}

void TMainForm::ShowDatTransfer(bool visible) {
    if (Doc().ConnectLock != 0 && visible) return;
    if (FormDatTransfer != nullptr) FormDatTransfer->SetVisible(visible);
}

bool TMainForm::OpenReceivedCfg(int mode) {
    TConnectionState& c = Connection();
    if (Ctx().TraceLevel == 9) WriteLog("Show Konfig ReturnValue" + std::to_string(c.ResultWord));
    if (c.ResultWord != kCfgReceived) return true;
    // Taken at once: nothing that runs meanwhile (the save dialog's loop) opens it again.
    const std::vector<std::uint8_t> image = c.TakeReceivedImage();
    // The open pages go before the read: none of them may store its values over the device's.
    CloseFrames(true);
    Doc().CfgFromDevice = 1;
    const int read = OpenCfg(image);
    Doc().CfgFromDevice = 0;
    if (read != 0) {
        if (Ctx().TraceLevel == 9) WriteLog("Fehler Datei Öffnen:2");
        // The configuration before the receive is back; its page opens again.
        if (OpenPage() == nullptr && KeptPages().empty()) AfterRefusedRead(false);
        return false;
    }

    rtl::ToRecordText(Doc().CfgKunde.SerNo, c.DeviceSerial.substr(0, 8));
    GlobalFkt->ShowSerialNumber();
    UpdateCaption();
    EnableCfgMenus(true);
    if (mode == 1) {
        if (PanelKndgesperrt != nullptr) PanelKndgesperrt->SetVisible(false);
    } else {
        GlobalFkt->ShowViewOnlyState(Doc().CfgKunde.ViewOnly != 0);
    }
    ShowOpenedTree();
    // Back never brings the configuration before the receive over the device's.
    TakeOpenedSnapshot();
    if (mode == 1) {
        GlobalFkt->ClearCfgModified();
        return true;
    }
    Doc().CfgModified = 1;
    ReceivedCfgUnsaved = 1;
    if (AdvSmoothButtonSave != nullptr) AdvSmoothButtonSave->SetEnabled(true);
    if (mode == 2) return true;
    if (!(Ctx().ServiceCenterMode != 0 && Ctx().AutoStore != 0)) {
        // Saved under a name the user confirms: the dialog proposes the device's name.
        DialogResult = 1;
        RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    }
    DialogResult = 0;
    GlobalFkt->DeletePcmFiles();
    return true;
}
