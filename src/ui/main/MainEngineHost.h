#pragma once
// The main window's side of a device connection: what the protocol engine and its link
// objects ask of the program (log, texts, settings, the connection state, the open
// configuration and its pages, the transfer panel and status line, the window that runs the
// connection). The state lies in the main window's TConnectionState; the calls that belong to
// the running connection's window go to TConnectionState::Window.
#include "link/CfgdatenfktHost.h"

class TMainForm;
struct TConnectionState;
class TConnectionWindow;

class TMainEngineHost : public devlink::EngineHost {
public:
    explicit TMainEngineHost(TMainForm& form) : form_(form) {}

    // ---- The link objects' needs -------------------------------------------------------------
    void WriteLog(const std::string& text) override;
    int TraceLevel() const override;
    void AddVerbInfo(const std::string& text) override;
    std::string Text(std::string_view section, std::string_view key) const override;
    std::string Setting(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const override;
    void SetCurConn(Cfg_Daten_Fkt* engine) override;
    bool ServiceCenterMode() const override;
    bool ServerMode() const override;
    bool ExternalSoftware() const override;
    bool KeepLink() const override;
    bool CallbackPending() const override;
    void RestartCfgDataTimer() override;
    void ShowDialLinkStart() override;

    // ---- The connection state and the open configuration ---------------------------------------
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

    // ---- Acceptance and the automatic update --------------------------------------------------
    void FillAcceptanceInput(devlink::AcceptanceInput& in) const override;
    std::string ScrambleText(const std::string& text) const override;
    std::string FormatDevTypText(const std::string& text) const override;
    void SetMinFwVersion(int version) override;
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
    void StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                        std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                        const std::string& imsi) override;
    std::string ProviderStateText(int state) const override;
    std::uint32_t SignalLevelToPercent(int level1, int level2, int mode) const override;
    std::string HighTypeCodeText() const override;
    void SetMeasurementKind(int kind) override;
    int MeasurementLine() const override;
    void StoreMeasurementResult(const std::uint8_t* payload, std::size_t len) override;
    int SelectedHlpDskNumber() const override;
    bool ConvertVoiceFile(const std::string& name, bool toWav) override;
    devlink::AnnouncementTables* Announcements() override { return &announcements_; }
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;

    // ---- The central server -----------------------------------------------------------------------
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
    TConnectionState& State() const;
    /// The window that runs the connection; null while there is none.
    TConnectionWindow* Window() const;
    /// The report to the transfer dialog and the conversion center, each while it exists.
    template <class Report>
    void ToBothWindows(Report report) const;
    TMainForm& form_;
    devlink::AnnouncementTables announcements_;
};
