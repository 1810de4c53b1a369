#pragma once
// The main window as the owner of the helpdesk view: its document and context, its command
// front end, its trees, its transfer panel and status bar, and its way in and out of the
// helpdesk, as THelpdeskHost gives them.
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/helpdesk/HlpDskCommand.h"

class TMainForm;

class TMainHelpdeskHost : public THelpdeskHost {
public:
    explicit TMainHelpdeskHost(TMainForm& form) : form_(form) {}

    TCfgDocument& Doc() override;
    TProgramContext& Ctx() override;
    Global_Fkt* Gf() const override;
    void WriteLog(const std::string& text) override;
    std::string MsgText(std::string_view key) const override;
    std::string SettingsFileName() const override;

    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5) override;
    void SendHlpDskBlock(int number, int value, int kind) override;
    void SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) override;
    const TConnectionState& Connection() const override;
    bool DeviceConnected() const override;
    TTransferArgs TransferArgs() override;
    TFormTerm& Terminal() override;
    bool TerminalShown() const override;
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;
    std::uint32_t& DialogResultWord() override;

    TTreeView* HelpdeskTree() const override;
    TTreeView* PageTree() override;
    int TreeHeight() const override;
    void HelpdeskTreeChanged() override;

    TWinControl& Window() override;
    TImage* MainPicture() override;
    TButton* SwitchButton() override;
    THelpdeskPanel TransferPanel() override;
    void SetHelpContext(int context) override;
    void PlaceStatusBar() override;
    std::uint32_t& MessageOpen() override;
    void ViewGone(TFrame_HlpDsk& view) override;

    bool LeaveForServiceCenter() override;
    bool CommandLineRun() const override;
    void OpenHelpdesk() override;
    void ContinueAutoRun(int step) override;
    void ShowDocumentAgain() override;
    void CloseDocument() override;
    void EnableMainControls(bool enable) override;
    void ShowActiveFrame(bool show) override;
    void ScheduleViewClose() override;
    void EndHelpdeskRun() override;

private:
    TMainForm& form_;
};

/// The main window's windows as the command front end acts on them: its helpdesk view, its
/// terminal, its transfer dialog, panel and menus. The main window and the conversion center's
/// commands both act on these.
class TMainHlpDskWindows : public THlpDskWindows {
public:
    explicit TMainHlpDskWindows(TMainForm& form) : form_(form) {}

    TProgramContext& Ctx() override;
    void WriteLog(const std::string& text) override;
    bool ServiceCenterMode() const override;
    TFormDatTransfer* TransferDialog() override;
    void DeleteTransferDialog() override;
    void EnableAfterDialog() override;
    TFrame_HlpDsk* View() override;
    void DeleteView() override;
    int SelectedHlpDskNumber() const override;
    TFormTerm& Terminal() override;
    TFormTerm* ExistingTerminal() override;
    void HideTransferPanel() override;
    void ResetProgress() override;
    void ServiceCenterMenuIdle() override;
    void EnableCustomerSwitch() override;

private:
    TMainForm& form_;
};
