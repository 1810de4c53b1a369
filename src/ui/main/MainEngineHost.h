#pragma once
// The main window's side of a device connection: what the protocol engine and its link
// objects ask of the program (log, texts, settings, the connection views, the open
// configuration's serial number and device type, the pending file error, the minimum firmware
// version, the call-back flag, the progress display).
#include "link/CfgdatenfktHost.h"

class TMainForm;

class TMainEngineHost : public devlink::EngineHost {
public:
    explicit TMainEngineHost(TMainForm& form) : form_(form) {}

    void WriteLog(const std::string& text) override;
    int TraceLevel() const override;
    void AddVerbInfo(const std::string& text) override;
    std::string Text(std::string_view section, std::string_view key) const override;
    std::string Setting(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const override;
    void SetCurConn(Cfg_Daten_Fkt* engine) override;
    bool ServiceCenterMode() const override;
    bool CallbackPending() const override;

    std::string UserPath() const override;
    std::string AnsagePath() const override;
    bool NoCheck() const override;
    void SetDeviceSerial(const std::string& serial) override;
    std::string DeviceSerial() const override;
    std::string CfgSerialNumber() const override;
    void SetCfgSerialNumber(const std::string& serial) override;
    int CfgDevType() const override;
    std::string PendingFileError() const override;
    void SetPendingFileError(const std::string& text) override;
    void SetResultWord(int value) override;
    void KeyRecords(std::array<std::uint8_t, 24>& key40, std::array<std::uint8_t, 18>& key32) const override;
    void SetCallbackPending(bool pending) override;
    void ShowDeviceInStatusBar(const std::string& serial8) override;
    void FillAcceptanceInput(devlink::AcceptanceInput& in) const override;
    std::string ScrambleText(const std::string& text) const override;
    std::string FormatDevTypText(const std::string& text) const override;
    void SetMinFwVersion(int version) override;
    bool AutoUpdateActive() const override;
    bool AutoUpdateDevRead() const override;
    bool AutoUpdateContinuesWithCfg() const override;
    void SetAutoUpdateStep(int step) override;
    void StoreAutoUpdateValues(int board, const std::string& version, int openCustomer) override;
    void SetAutoUpdateFirmwareFirst(bool on) override;
    void BeginAutoUpdate(int board, const std::string& version, int openCustomer) override;

    void ProgressMax(std::uint32_t max) override;
    void ProgressPosition(std::uint32_t position) override;
    void ProgressStep(std::uint32_t step) override;
    void ProgressVisible(bool visible) override;
    bool ConvertVoiceFile(const std::string& name, bool toWav) override;
    void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1, const std::string& s2,
                       const std::string& s3, const std::string& s4, const std::string& s5) override;
    void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) override;

    // The dial-program link and the central server reach the transfer dialog through these.
    void RestartCfgDataTimer() override;
    void ShowDialLinkStart() override;
    std::string CfgUserText() const override;
    void RestartServerKeepAlive() override;
    void SetServerKeepAliveInterval(int seconds) override;
    void ShowServerRegistered() override;
    void ShowServerDeviceConnected() override;
    void ShowServerDisconnectReason(int reason) override;
    devlink::AnnouncementTables* Announcements() override { return &announcements_; }

private:
    TMainForm& form_;
    devlink::AnnouncementTables announcements_;
};
