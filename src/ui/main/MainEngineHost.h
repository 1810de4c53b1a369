#pragma once
// The main window's side of a device connection beyond what every connection window answers
// alike: the open configuration's pages, the automatic update's dialog steps and the line
// measurement; and the main window's display, where every connection shows itself. The state
// lies in the main window's TConnectionState and its document.
#include "ui/transfer/EngineHostBase.h"

#include "ui/transfer/ConnectionDisplay.h"

class TMainForm;

/// The main window's transfer panel, status line, helpdesk view and terminal, where its own
/// connections and the conversion center's show themselves.
class TMainConnectionDisplay final : public TConnectionDisplay {
public:
    explicit TMainConnectionDisplay(TMainForm& form) : form_(form) {}
    void ProgressMax(std::uint32_t max) override;
    void ProgressPosition(std::uint32_t position) override;
    void ProgressStep(std::uint32_t step) override;
    void ProgressVisible(bool visible) override;
    void ShowRemaining(std::int32_t bytes) override;
    void ShowStatusText(int panel, const std::string& text) override;
    void HideTransferPanel() override;
    devlink::HelpdeskView* Helpdesk() override;
    int SelectedHlpDskNumber() const override;
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;
    void ShowConnectionNews(const std::string& text) override;

private:
    TMainForm& form_;
};

class TMainEngineHost : public TEngineHostBase {
public:
    explicit TMainEngineHost(TMainForm& form) : form_(form), display_(form) {}

    bool ServiceCenterMode() const override;
    bool ExternalSoftware() const override;
    void ShowDialLinkStart() override;

    // ---- The open configuration ----------------------------------------------------------------
    void StoreCustomerFileAfterSerialChange() override;

    // ---- The automatic update, run by the transfer dialog --------------------------------------
    void SetAutoUpdateStep(int step) override;
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override;

    // ---- Views -----------------------------------------------------------------------------------
    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5) override;
    void ShowConnectionPanels(int connMode) override;
    bool GsmPageOpen() const override;
    bool UmtsPageOpen() const override;
    void SetMeasurementKind(int kind) override;
    int MeasurementLine() const override;
    void StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) override;

    TConnectionDisplay& Display() const override { return display_; }

protected:
    TProgramContext& Context() const override;
    TConnectionState& Connection() const override;
    TCfgDocument& Document() const override;
    const Global_Fkt* DocumentFkt() const override;
    TConnectionWindow* TransferWindow() const override;
    TConnectionWindow* CenterWindow() const override;

private:
    TMainForm& form_;
    mutable TMainConnectionDisplay display_;
};
