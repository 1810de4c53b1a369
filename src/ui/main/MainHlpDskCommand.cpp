// The main window's part of the command front end: its windows as the front end acts on them,
// and its commands, which go on the conversion center's connection while the conversion center
// carries one.
#include "ui/main/Main.h"
#include "ui/main/MainHelpdeskHost.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HlpDskCommand.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StyledControls.h"

TProgramContext& TMainHlpDskWindows::Ctx() {
    return form_.Ctx();
}

void TMainHlpDskWindows::WriteLog(const std::string& text) {
    form_.WriteLog(text);
}

bool TMainHlpDskWindows::ServiceCenterMode() const {
    return form_.Ctx().ServiceCenterMode != 0;
}

TFormDatTransfer* TMainHlpDskWindows::TransferDialog() {
    return form_.FormDatTransfer;
}

// The pointer is cleared after the delete because TransferDialog and ActiveConnection read it
// again and would otherwise pass on a destroyed dialog.
void TMainHlpDskWindows::DeleteTransferDialog() {
    delete form_.FormDatTransfer;
    form_.FormDatTransfer = nullptr;
}

// As long as MeasurementOpen is non-zero the window's enabled state is left alone, so the end of a
// dialog does not release it too early.
void TMainHlpDskWindows::EnableAfterDialog() {
    if (form_.MeasurementOpen == 0) form_.SetEnabled(true);
}

TFrame_HlpDsk* TMainHlpDskWindows::View() {
    return form_.HlpDskFrame;
}

// HlpDskFrame has to become null here, since SendHlpDskBlock tests it to decide whose LocalLink
// counts.
void TMainHlpDskWindows::DeleteView() {
    delete form_.HlpDskFrame;
    form_.HlpDskFrame = nullptr;
}

int TMainHlpDskWindows::SelectedHlpDskNumber() const {
    return form_.GlobalFkt != nullptr ? form_.GlobalFkt->GetSelectedHlpDskNumber() : -1;
}

TFormTerm& TMainHlpDskWindows::Terminal() {
    return form_.Terminal();
}

// Can be null, unlike Terminal, which returns a reference.
TFormTerm* TMainHlpDskWindows::ExistingTerminal() {
    return form_.FormTerm;
}

void TMainHlpDskWindows::HideTransferPanel() {
    if (form_.PanelDaten != nullptr) form_.PanelDaten->SetVisible(false);
}

void TMainHlpDskWindows::ResetProgress() {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
}

void TMainHlpDskWindows::ServiceCenterMenuIdle() {
    form_.UpdateServiceCenterMenu(false, true);
}

void TMainHlpDskWindows::EnableCustomerSwitch() {
    if (form_.ButtonChKndHlpDsk != nullptr) form_.ButtonChKndHlpDsk->SetEnabled(true);
}

// The adapter lives on the stack and ends with this call, so nothing may keep a pointer to it. The
// eighth argument is accepted but not passed on.
void TMainForm::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                              const std::string& s2, const std::string& s3, const std::string& s4,
                              const std::string&) {
    TMainHlpDskWindows windows(*this);
    RunHlpDskCommand(windows, ConvCenter, cmd, a, b, s1, s2, s3, s4);
}

Cfg_Daten_Fkt* TMainForm::ActiveConnection() const {
    return HlpDskCommandEngine(FormDatTransfer, ConvCenter);
}

// Without a conversion center this is the window's own ActiveEngine, which can be null or
// unconnected, so callers test both. With one, the server link wins over the direct link: if
// ServerDevConnected is 0 and the direct link's Connected is 1, the direct link is returned. If
// neither is up the result is null; it does not fall back to the window's own engine.
Cfg_Daten_Fkt* TMainForm::SwitchConnection() const {
    if (ConvCenter == nullptr) return Connection().ActiveEngine;
    if (Cfg_Daten_Fkt* server = ConvCenter->CfgDaten_KZV;
        server != nullptr && server->ServerDevConnected != 0)
        return server;
    if (Cfg_Daten_Fkt* direct = ConvCenter->CfgDaten_ISDN1; direct != nullptr && direct->Connected != 0)
        return direct;
    return nullptr;
}

const TConnectionState& TMainForm::ActiveConnectionState() const {
    const Cfg_Daten_Fkt* engine = ActiveConnection();
    // The null test on the engine matters: a null engine would compare equal to an unset
    // CfgDaten_KZV and wrongly select the conversion center's state.
    if (ConvCenter != nullptr && engine != nullptr &&
        (engine == ConvCenter->CfgDaten_KZV || engine == ConvCenter->CfgDaten_ISDN1))
        return ConvCenter->Conn();
    return Connection();
}
