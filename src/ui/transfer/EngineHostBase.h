#pragma once
// What every window that runs a device connection answers the protocol engine alike: the
// program context's log, texts, settings and folders; the connection state with the received
// image and the automatic update; the fields of the document the connection works on; the
// transfer display; the reports to the transfer dialog and the conversion center. A window's
// host says only where those lie and what it shows or keeps of its own.
#include "link/CfgdatenfktHost.h"

class Global_Fkt;
class TCfgDocument;
class TConnectionDisplay;
class TConnectionWindow;
class TProgramContext;
struct TConnectionState;

class TEngineHostBase : public devlink::EngineHost {
public:
    // ---- The program context ----------------------------------------------------------------
    void WriteLog(const std::string& text) override;
    int TraceLevel() const override;
    std::string Text(std::string_view section, std::string_view key) const override;
    std::string Setting(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const override;
    /// The engine opens its files directly: it gets the folders as the file system names them.
    std::string UserPath() const override;
    std::string AnsagePath() const override;
    bool NoCheck() const override;
    std::string ProviderStateText(int state) const override;
    std::string HighTypeCodeText() const override;
    bool ConvertVoiceFile(const std::string& name, bool toWav) override;
    std::string FormatDevTypText(const std::string& text) const override;
    std::string ScrambleText(const std::string& text) const override;
    std::uint32_t SignalLevelToPercent(int level1, int level2, int mode) const override;
    /// The program's connections use the link object of their link type.
    devlink::ExternalLink* ExternalLinkFor(int) override { return nullptr; }
    devlink::AnnouncementTables* Announcements() override { return &announcements_; }

    // ---- The connection state -----------------------------------------------------------------
    void SetCurConn(Cfg_Daten_Fkt* engine) override;
    void SetServerConn(Cfg_Daten_Fkt* engine) override;
    bool ServerMode() const override;
    bool KeepLink() const override;
    bool CallbackPending() const override;
    void SetCallbackPending(bool pending) override;
    void SetDeviceSerial(const std::string& serial) override;
    std::string DeviceSerial() const override;
    std::string PendingFileError() const override;
    void SetPendingFileError(const std::string& text) override;
    void SetResultWord(int value) override;
    void SetHelpdeskLocalLink(bool local) override;
    void SetMinFwVersion(int version) override;
    std::uint32_t KZVState() const override;
    void SetKZVState(std::uint32_t state) override;
    /// The image goes into the connection state, where the window that opens it reads it, and
    /// into "Konfig.bin" of the user folder; false (and nothing kept) when the file cannot be
    /// written.
    bool StoreReceivedImage(std::span<const std::uint8_t> image) final;

    // ---- The automatic update, in the connection state ---------------------------------------
    void StoreAutoUpdateValues(int board, const std::string& version, int openCustomer) final;
    bool AutoUpdateActive() const final;
    bool AutoUpdateBeforeFinalStep() const final;
    /// A firmware-first run reads the device's identity before its firmware: the device's
    /// confirmation of the configuration and the end of the firmware then close the run.
    bool AutoUpdateDevRead() const final;
    bool AutoUpdateContinuesWithCfg() const final;
    void SetAutoUpdateFirmwareFirst(bool on) final;

    // ---- The document the connection works on ------------------------------------------------
    std::string CfgSerialNumber() const override;
    /// Eight characters and the terminating zero: a longer serial is cut, never written past.
    void SetCfgSerialNumber(const std::string& serial) override;
    int CfgDevType() const override;
    std::string CfgUserText() const override;
    void KeyRecords(std::array<std::uint8_t, 24>& key40, std::array<std::uint8_t, 18>& key32) const override;
    /// The program's and the connection's fields, then the document's; the service-centre
    /// mode and the automatic update as the host tells them.
    void FillAcceptanceInput(devlink::AcceptanceInput& in) const override;
    void StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                        std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                        const std::string& imsi) override;

    // ---- The transfer display -----------------------------------------------------------------
    /// The running connection's window, the display's news and the log.
    void AddVerbInfo(const std::string& text) final;
    void ShowDeviceInStatusBar(const std::string& serial8) final;
    void HideDataPanel() final;
    devlink::HelpdeskView* Helpdesk() final;
    int SelectedHlpDskNumber() const final;
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) final;
    void ProgressMax(std::uint32_t max) final;
    void ProgressPosition(std::uint32_t position) final;
    void ProgressStep(std::uint32_t step) final;
    void ProgressVisible(bool visible) final;
    void ShowRemaining(std::int32_t bytes) final;

    // ---- Reports to the transfer dialog and the conversion center, each while it exists -------
    void RestartCfgDataTimer() override;
    void RestartServerKeepAlive() override;
    void SetServerKeepAliveInterval(int seconds) override;
    void ShowServerRegistered() override;
    void ShowServerDeviceConnected() override;
    void ShowServerDisconnectReason(int reason) override;

protected:
    TEngineHostBase() = default;

    /// Where the host's state lies: the program context, the connection state of the window
    /// that runs the connection, and the document with the service object bound to it (null
    /// when there is none).
    virtual TProgramContext& Context() const = 0;
    virtual TConnectionState& Connection() const = 0;
    virtual TCfgDocument& Document() const = 0;
    virtual const Global_Fkt* DocumentFkt() const = 0;
    /// The transfer dialog and the conversion center; null while the window does not exist.
    virtual TConnectionWindow* TransferWindow() const = 0;
    virtual TConnectionWindow* CenterWindow() const = 0;
    /// The window the user works in, where the connection shows itself.
    virtual TConnectionDisplay& Display() const = 0;
    /// Writes the received image's file whole or not at all; false when it could not.
    virtual bool WriteReceivedFile(const std::string& file, std::span<const std::uint8_t> image);

private:
    template <class Report>
    void ToBothWindows(Report report) const;
    devlink::AnnouncementTables announcements_;
};
