#pragma once
// What the protocol engine of the conversion center's connections asks of the program beyond
// what every connection window answers alike: the state lies in the conversion center's
// connection state and the document of the running row's device; the transfer display, the
// status line, the dial program, the helpdesk view, the terminal and the command front end of
// the main window are reached through the conversion center's host. The batch run has no page
// of the device open and no automatic update.
#include "ui/transfer/EngineHostBase.h"

class TFormConversion_Center;

class TConvEngineHost : public TEngineHostBase {
public:
    explicit TConvEngineHost(TFormConversion_Center& form) : form_(form) {}

    void AddVerbInfo(const std::string& text) override;
    bool ServiceCenterMode() const override { return true; }
    bool ExternalSoftware() const override { return false; }
    void ShowDialLinkStart() override;

    void StoreCustomerFileAfterSerialChange() override;
    bool StoreReceivedImage(std::span<const std::uint8_t> image) override;
    void ShowDeviceInStatusBar(const std::string& serial8) override;

    void StoreAutoUpdateValues(int, const std::string&, int) override {}
    bool AutoUpdateActive() const override { return false; }
    bool AutoUpdateBeforeFinalStep() const override { return false; }
    bool AutoUpdateDevRead() const override { return false; }
    bool AutoUpdateContinuesWithCfg() const override { return false; }
    void SetAutoUpdateStep(int) override {}
    void SetAutoUpdateFirmwareFirst(bool) override {}
    /// The batch run starts no automatic update: it is told in the row's log line instead.
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override;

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
    bool GsmPageOpen() const override { return false; }
    bool UmtsPageOpen() const override { return false; }
    void SetMeasurementKind(int) override {}
    int MeasurementLine() const override { return 0; }
    void StoreMeasurementResult(const std::uint8_t*, std::size_t) override {}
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
    TFormConversion_Center& form_;
};
