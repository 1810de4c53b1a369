#pragma once
// What the protocol engine of the conversion center's connections asks of the program: the
// conversion center's connection state and the document of the running row's device; the
// transfer display, the status line, the dial program, the helpdesk view, the terminal and the
// command front end of the main window through the conversion center's host. The batch run has
// no page of the device open and no automatic update.
#include "link/CfgdatenfktHost.h"

class TFormConversion_Center;

class TConvEngineHost : public devlink::EngineHost {
public:
    explicit TConvEngineHost(TFormConversion_Center& form) : form_(form) {}

    void WriteLog(const std::string& text) override;
    int TraceLevel() const override;
    void AddVerbInfo(const std::string& text) override;
    std::string Text(std::string_view section, std::string_view key) const override;
    std::string Setting(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const override;
    void SetCurConn(Cfg_Daten_Fkt* engine) override;
    bool ServiceCenterMode() const override { return true; }
    bool ServerMode() const override;
    bool ExternalSoftware() const override { return false; }
    bool KeepLink() const override;
    bool CallbackPending() const override;
    void RestartCfgDataTimer() override;
    void ShowDialLinkStart() override;

    /// The program's connections use the link object of their link type.
    devlink::ExternalLink* ExternalLinkFor(int) override { return nullptr; }
    std::string UserPath() const override;
    std::string AnsagePath() const override;
    bool NoCheck() const override;
    void SetDeviceSerial(const std::string& serial) override;
    std::string DeviceSerial() const override;
    std::string CfgSerialNumber() const override;
    void SetCfgSerialNumber(const std::string& serial) override;
    int CfgDevType() const override;
    void StoreCustomerFileAfterSerialChange() override;
    std::string PendingFileError() const override;
    void SetPendingFileError(const std::string& text) override;
    void SetResultWord(int value) override;
    bool StoreReceivedImage(std::span<const std::uint8_t> image) override;
    void KeyRecords(std::array<std::uint8_t, 24>& key40, std::array<std::uint8_t, 18>& key32) const override;
    void SetCallbackPending(bool pending) override;
    void ShowDeviceInStatusBar(const std::string& serial8) override;
    void SetHelpdeskLocalLink(bool local) override;

    void FillAcceptanceInput(devlink::AcceptanceInput& in) const override;
    std::string FormatDevTypText(const std::string& text) const override;
    std::string ScrambleText(const std::string& text) const override;
    void SetMinFwVersion(int version) override;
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
    void StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                        std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                        const std::string& imsi) override;
    std::string ProviderStateText(int state) const override;
    std::uint32_t SignalLevelToPercent(int level1, int level2, int mode) const override;
    std::string HighTypeCodeText() const override;
    void SetMeasurementKind(int) override {}
    int MeasurementLine() const override { return 0; }
    void StoreMeasurementResult(const std::uint8_t*, std::size_t) override {}
    int SelectedHlpDskNumber() const override;
    bool ConvertVoiceFile(const std::string& name, bool toWav) override;
    devlink::AnnouncementTables* Announcements() override { return &announcements_; }
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;

    std::uint32_t KZVState() const override;
    void SetKZVState(std::uint32_t state) override;
    std::string CfgUserText() const override;
    void RestartServerKeepAlive() override;
    void SetServerKeepAliveInterval(int seconds) override;
    void ShowServerRegistered() override;
    void ShowServerDeviceConnected() override;
    void ShowServerDisconnectReason(int reason) override;
    void SetServerConn(Cfg_Daten_Fkt* engine) override;

private:
    /// The report to the transfer dialog (while there is one) and to this window.
    template <class Report>
    void ToBothWindows(Report report);
    TFormConversion_Center& form_;
    devlink::AnnouncementTables announcements_;
};
