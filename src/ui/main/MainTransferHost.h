/*
 * Declares the link through which the transfer dialog reaches the main window without knowing its
 * class. The dialog's side calls the TTransferHost interface, and each override turns the call
 * into work on the one window held by reference. The requests fall into three groups: the window's
 * controls and dial program, the helpdesk and terminal views, and the configuration with its pages
 * and keys.
 */
#pragma once
// The main window as the owner of the transfer dialog and its side windows: its pages, its
// transfer panel and status line, its key routines, its dial program, its help and its command
// front end, as TTransferHost gives them.
#include "ui/transfer/TransferHost.h"

// The forward declaration is enough because only a reference is held here; code that uses the
// window's members needs its full header.
class TMainForm;

class TMainTransferHost : public TTransferHost {
public:
    // Only binds the reference and calls nothing on the window, so the host can be made while the
    // window is still being built.
    explicit TMainTransferHost(TMainForm& form) : form_(form) {}

    devlink::EngineHost& EngineHost() override;
    void Command(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) override;
    void StartStopDialProgram() override;
    void CloseDialProgram() override;

    void DialogGone(TFormDatTransfer& dialog) override;
    void EnableOwner() override;
    void SetHelpContext(int context) override;
    void ShowHelp() override;
    void ShowTransferPanel(bool show) override;
    void ResetProgress() override;
    bool TransferPanelShown() const override;
    void ShowActionText(const std::string& text) override;
    void ShowServerStatus(const std::string& text) override;
    void ShowTransferDialog(bool visible) override;
    bool MeasurementRunning() const override;
    void ShowHelpdeskSession() override;
    bool EnterHelpdesk() override;
    void ShowHelpdeskDataPanel() override;
    bool HelpdeskViewShown() const override;
    void HelpdeskSessionReset(bool dialogHidden, const std::string& testCutText) override;
    void HelpdeskConnectionGone(bool dialogHidden) override;
    void HelpdeskSessionAborted(int mode, bool dialogVisible, bool withEngine) override;
    bool HelpdeskDeviceSilent(const std::string& text) override;
    void DisconnectHelpdeskView() override;
    void LeaveHiddenHelpdesk() override;
    void UnlockHelpdeskConfiguration() override;
    void EnableMainControls(bool enable) override;
    void TerminalShown() override;
    bool TerminalGone() override;
    bool ShowHelpdeskText(const std::string& text) override;
    bool HoldHelpdeskText() override;

    bool StorePages() override;
    void ReloadPages() override;
    bool WriteSendImage() override;
    bool OpenReceivedCfg(int mode) override;
    bool PathPageOpen(bool umts) const override;
    bool TakeOverProviders() override;
    bool LoadKey(TKeySource source) override;

private:
    // Not owned: the window has to outlive this host, and the reference cannot be pointed at
    // another window later.
    TMainForm& form_;
};
