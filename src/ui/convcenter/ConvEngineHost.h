#pragma once
// What the protocol engine of the conversion center's connections asks of the program beyond
// what every connection window answers alike: the state lies in the conversion center's
// connection state and the document of the running row's device, and its connections show
// themselves in the main window's display. The batch run has no page of the device open, no
// automatic update and no line measurement, and its command front end takes no fifth text.
#include "ui/transfer/EngineHostBase.h"

class TFormConversion_Center;

class TConvEngineHost : public TEngineHostBase {
public:
    explicit TConvEngineHost(TFormConversion_Center& form) : form_(form) {}

    bool ServiceCenterMode() const override { return true; }
    bool ExternalSoftware() const override { return false; }
    void ShowDialLinkStart() override;

    void StoreCustomerFileAfterSerialChange() override;

    void SetAutoUpdateStep(int) override {}
    /// The batch run starts no automatic update: it is told in the row's log line instead.
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override;

    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5) override;
    /// The conversion center shows its transfer panel itself when the action starts.
    void ShowConnectionPanels(int) override {}
    bool GsmPageOpen() const override { return false; }
    bool UmtsPageOpen() const override { return false; }
    void SetMeasurementKind(int) override {}
    int MeasurementLine() const override { return 0; }
    void StoreMeasurementResult(const std::uint8_t*, std::size_t) override {}

protected:
    TProgramContext& Context() const override;
    TConnectionState& Connection() const override;
    TCfgDocument& Document() const override;
    const Global_Fkt* DocumentFkt() const override;
    TConnectionWindow* TransferWindow() const override;
    TConnectionWindow* CenterWindow() const override;
    TConnectionDisplay& Display() const override;
    /// In a run that writes behind, the file is the newest row's copy, written in its turn.
    bool WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image) override;

private:
    TFormConversion_Center& form_;
};
