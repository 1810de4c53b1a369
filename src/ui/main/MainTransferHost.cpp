/*
 * Carries out on the main window what the transfer dialog asks of its host. Most calls go straight
 * to a method of the window or to one of its controls, and the class keeps no state besides the
 * reference to that window. Controls of the transfer panel and the status line are checked for
 * null first, so a request for one that does not exist is dropped. Steps that can fail report it
 * as a bool, in part read from state the window leaves behind, such as StoreError and
 * KeyXferState.
 */
#include "ui/main/MainTransferHost.h"

#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"

devlink::EngineHost& TMainTransferHost::EngineHost() {
    return form_.LinkHost();
}

void TMainTransferHost::Command(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) {
    form_.HlpDskCommand(cmd, a, b, s1);
}

void TMainTransferHost::StartStopDialProgram() {
    form_.StartStopDialProgram();
}

void TMainTransferHost::CloseDialProgram() {
    form_.CloseDialProgram();
}

// The pointer is cleared only when it still names this dialog, so a late notice from an old one
// does not cut off its successor. Nothing is deleted here.
void TMainTransferHost::DialogGone(TFormDatTransfer& dialog) {
    if (form_.FormDatTransfer == &dialog) form_.FormDatTransfer = nullptr;
}

// While KeepOwnerDisabled is set, the request is ignored and the window stays as it is.
void TMainTransferHost::EnableOwner() {
    if (!form_.Connection().KeepOwnerDisabled) form_.SetEnabled(true);
}

void TMainTransferHost::SetHelpContext(int context) {
    form_.HelpContext = context;
}

void TMainTransferHost::ShowHelp() {
    form_.RunMenuCommand(TMenuId::MenuHilfeHelp, nullptr);
}

void TMainTransferHost::ShowTransferPanel(bool show) {
    if (form_.PanelDaten != nullptr) form_.PanelDaten->SetVisible(show);
}

void TMainTransferHost::ResetProgress() {
    if (form_.ProgressBarAktion != nullptr) form_.ProgressBarAktion->SetPosition(0);
}

bool TMainTransferHost::TransferPanelShown() const {
    return form_.PanelDaten != nullptr && form_.PanelDaten->Visible();
}

void TMainTransferHost::ShowActionText(const std::string& text) {
    if (form_.LabelAktionText != nullptr) form_.LabelAktionText->SetCaption(text);
}

void TMainTransferHost::ShowServerStatus(const std::string& text) {
    // The text goes to index 3, so the bar needs at least four panels; with three or fewer nothing
    // is shown.
    if (form_.StatusBar == nullptr || form_.StatusBar->Panels().Count() <= 3) return;
    form_.StatusBar->Panels()[3]->SetText(text);
}

void TMainTransferHost::ShowTransferDialog(bool visible) {
    form_.ShowDatTransfer(visible);
}

bool TMainTransferHost::MeasurementRunning() const {
    return form_.MeasurementOpen != 0;
}

void TMainTransferHost::ShowHelpdeskSession() {
    form_.ShowHelpdeskSession();
}

bool TMainTransferHost::StorePages() {
    form_.StoreFrames();
    return form_.Doc().StoreError == 0;
}

void TMainTransferHost::ReloadPages() {
    // The pages and the tree show the record as it now stands; their filling marks nothing
    // modified.
    const std::uint8_t ready = form_.Doc().FramesReady;
    // Change tracking is off while the pages fill and then gets back its earlier value, not a
    // fixed 1, so a reload by itself does not switch tracking on.
    form_.Doc().FramesReady = 0;
    form_.LoadFrames();
    form_.Doc().FramesReady = ready;
    if (form_.GlobalFkt != nullptr) form_.GlobalFkt->BuildTreeView();
    form_.UpdateCaption();
}

bool TMainTransferHost::WriteSendImage() {
    return form_.WriteCfgImage("");
}

bool TMainTransferHost::OpenReceivedCfg(int mode) {
    return form_.OpenReceivedCfg(mode);
}

bool TMainTransferHost::PathPageOpen(bool umts) const {
    return form_.PageOfRole(umts ? TPageRole::UmtsProviders : TPageRole::GsmProviders) != nullptr;
}

// The GSM page is asked first and the loop stops at the first page found, so with both present
// only the GSM list is shown. False means that neither exists.
bool TMainTransferHost::TakeOverProviders() {
    for (const TPageRole role : {TPageRole::GsmProviders, TPageRole::UmtsProviders}) {
        if (TCfgPage* page = form_.PageOfRole(role)) {
            page->ShowProviderList();
            return true;
        }
    }
    return false;
}

// The menu commands hand back no result, so success is read from KeyXferState after the command
// has run: one non-zero word is enough for false, and true needs all of them zero.
bool TMainTransferHost::LoadKey(TKeySource source) {
    switch (source) {
    case TKeySource::KeyFile:
        form_.RunMenuCommand(TMenuId::MenuExtraBSIDatei, nullptr);
        break;
    case TKeySource::SmartCard:
        form_.RunMenuCommand(TMenuId::MenuExtraBSICardReader, nullptr);
        break;
    case TKeySource::Manual160:
        form_.RunMenuCommand(TMenuId::MenuExtraBSI, nullptr);
        break;
    case TKeySource::ManualAes:
        form_.RunMenuCommand(TMenuId::MenuExtraAES, nullptr);
        break;
    }
    // A key routine that stopped (page store, card, plausibility, the user) left a stop word.
    for (std::uint32_t word : form_.KeyXferState)
        if (word != 0) return false;
    return true;
}
