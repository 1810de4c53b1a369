#pragma once
// The main window's side of a device connection beyond what every connection window answers
// alike: the open configuration's pages, the transfer panel and status line, the automatic
// update and the line measurement. The state lies in the main window's TConnectionState and
// its document; the calls that belong to the running connection's window go to
// TConnectionState::Window.
#include "ui/transfer/EngineHostBase.h"

class TMainForm;

class TMainEngineHost : public TEngineHostBase {
public:
    explicit TMainEngineHost(TMainForm& form) : form_(form) {}

    void AddVerbInfo(const std::string& text) override;
    bool ServiceCenterMode() const override;
    bool ExternalSoftware() const override;
    void ShowDialLinkStart() override;

    // ---- The open configuration ----------------------------------------------------------------
    void StoreCustomerFileAfterSerialChange() override;
    bool StoreReceivedImage(std::span<const std::uint8_t> image) override;
    void ShowDeviceInStatusBar(const std::string& serial8) override;

    // ---- The automatic update ------------------------------------------------------------------
    void StoreAutoUpdateValues(int board, const std::string& version, int openCustomer) override;
    bool AutoUpdateActive() const override;
    bool AutoUpdateBeforeFinalStep() const override;
    bool AutoUpdateDevRead() const override;
    bool AutoUpdateContinuesWithCfg() const override;
    void SetAutoUpdateStep(int step) override;
    void SetAutoUpdateFirmwareFirst(bool on) override;
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override;

    // ---- Views -----------------------------------------------------------------------------------
    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5) override;
    devlink::HelpdeskView* Helpdesk() override;
    void ProgressMax(std::uint32_t max) override;
    void ProgressPosition(std::uint32_t position) override;
    void ProgressStep(std::uint32_t step) override;
    void ProgressVisible(bool visible) override;
    void ShowRemaining(std::int32_t bytes) override;
    void ShowConnectionPanels(int connMode) override;
    void HideDataPanel() override;
    bool GsmPageOpen() const override;
    bool UmtsPageOpen() const override;
    void SetMeasurementKind(int kind) override;
    int MeasurementLine() const override;
    void StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) override;
    int SelectedHlpDskNumber() const override;
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;

protected:
    TProgramContext& Context() const override;
    TConnectionState& Connection() const override;
    TCfgDocument& Document() const override;
    const Global_Fkt* DocumentFkt() const override;
    TConnectionWindow* TransferWindow() const override;
    TConnectionWindow* CenterWindow() const override;

private:
    /// The window that runs the connection; null while there is none.
    TConnectionWindow* Window() const;
    TMainForm& form_;
};
