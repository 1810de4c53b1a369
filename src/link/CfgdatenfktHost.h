#pragma once
// What the protocol engine needs of the program around it beyond the link objects' needs: the
// main window's connection state, its helpdesk front end, the progress display, the customer
// record's serial number, the announcement tables and the helpdesk view. The main window
// implements it; tests implement it with a recorder. Its routines are pure virtual: a host
// says for each what it does, so none is left doing nothing by accident.
#include "link/AcceptanceCheck.h"
#include "link/LinkHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace devlink {

/// The maintenance test page's event test: twelve words, by index 0 the test kind (1 line,
/// 2 routine call, other: a system event), 1 the channel, 2 and 3 the destination and its
/// number slot, 4 to 9 what the kind sends (lines: group, line, -, event value in 9; others:
/// record in 5, event value in 7).
struct FlexEventSelection {
    std::array<std::uint32_t, 12> words{};
};

/// The helpdesk view's display routines and switches the engine calls. Every view says what
/// it does with each: none is left doing nothing by accident.
class HelpdeskView {
public:
    virtual ~HelpdeskView() = default;
    virtual bool Visible() const = 0;
    /// `len` counts the report's bytes, its code included.
    virtual void ShowSystemInfo(const std::uint8_t* report, std::size_t len, int typeCode,
                                const std::string& identityText, const std::string& versionNumber,
                                int identityByte) = 0;
    /// Every other helpdesk report by its sub-code (2 to 9); `len` counts the payload.
    virtual void ShowReport(int subCode, const std::uint8_t* payload, std::size_t len) = 0;
    virtual void ApplyCfgOptions() = 0;
    virtual void LoadLinePortNames() = 0;
    virtual void EnableCommandButtons(bool enable) = 0;
    virtual void ShowSessionConnected() = 0;
    /// Right before the system information is asked for: the lines whose function keeps them
    /// out of the tree's colours, and the fault-call destinations, from the working record.
    virtual void LoadLineFktFlags() = 0;
    virtual void LoadZielTable() = 0;
    /// The disconnect button shows the reconnect text.
    virtual void ShowReconnectCaption() = 0;
    /// The session ended: the traffic indicator stops and shows its idle picture.
    virtual void ShowSessionEnded() = 0;
    virtual void SetVersionThreshold(int version) = 0;
    virtual void ShowTestErrorMsg(const std::string& text) = 0;
    /// A refused test: check marks off, controls enabled, test password and state cleared.
    virtual void ResetTests(bool resetActiveLed) = 0;
    /// The device refused the password of the maintenance test page's test: true when the page
    /// is open (it then asks for the password again on its next start).
    virtual bool MaintenanceTestFailed() = 0;
    virtual void EnableModuleUpload(bool enable) = 0;
    /// The firmware button serves the JIZ module (it shares its upload with the JEZ).
    virtual bool UploadServesJiz() const = 0;
    /// The event the maintenance test page tests now.
    virtual FlexEventSelection FlexEvent() const = 0;
};

/// One announcement of the local directory, as built for sending.
struct LocalAnnouncement {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t start = 0; ///< device offset of its header
    std::uint32_t end = 0;   ///< device offset of the next header
    std::uint32_t number = 0;
    std::uint32_t checksum = 0;
    bool headerComplete = false;
    bool headerWritten = false;
};

/// One record of the device's announcement directory as read.
struct DeviceAnnouncement {
    std::string name;
    std::uint32_t dataOffset = 0;
    std::int32_t nextHeader = 0;
    std::uint32_t size = 0;
    std::uint16_t number = 0;
    std::uint16_t checksum = 0;
    bool fetch = false;
};

inline constexpr std::size_t kDeviceVoiceEntries = 1024;

/// The announcement tables the global service object keeps between connections.
struct AnnouncementTables {
    std::uint32_t localTotal = 0;
    std::array<LocalAnnouncement, kDeviceVoiceEntries> local{};
    std::uint32_t localCount = 0;
    std::uint32_t deviceDataTotal = 0;
    std::array<DeviceAnnouncement, kDeviceVoiceEntries> device{};
    void ClearDevice() {
        deviceDataTotal = 0;
        device.fill({});
    }
};

/// A link that the host supplies in place of the engine's own link object.
class ExternalLink {
public:
    virtual ~ExternalLink() = default;
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

class EngineHost : public LinkHost {
public:
    /// A link of the host's (the simulated device in-process); nullptr: the engine creates the
    /// link object of its link type, as every connection of the program does.
    virtual ExternalLink* ExternalLinkFor(int linkType) = 0;

    // ---- The owner's connection state -------------------------------------------------------
    /// The user data folder with its trailing separator.
    virtual std::string UserPath() const = 0;
    /// The announcement folder with its trailing separator.
    virtual std::string AnsagePath() const = 0;
    /// Started with "NOCHECK".
    virtual bool NoCheck() const = 0;
    /// The connected device's serial text as its user string gave it.
    virtual void SetDeviceSerial(const std::string&) = 0;
    virtual std::string DeviceSerial() const = 0;
    /// The customer block's serial number text (CfgKunde.SerNo).
    virtual std::string CfgSerialNumber() const = 0;
    virtual void SetCfgSerialNumber(const std::string&) = 0;
    /// The device type of the open configuration (CfgData.Geraet.DevTyp).
    virtual int CfgDevType() const = 0;
    /// The device accepted a configuration whose serial number changed (already set with
    /// SetCfgSerialNumber): the serial is shown, and the customer file is written again when
    /// nothing else will save it (the save button is disabled).
    virtual void StoreCustomerFileAfterSerialChange() = 0;
    virtual std::string PendingFileError() const = 0;
    virtual void SetPendingFileError(const std::string& text) = 0;
    /// 1: a configuration was received completely into "Konfig.bin".
    virtual void SetResultWord(int) = 0;
    /// A configuration image received whole, its sum checked: it becomes "Konfig.bin" in the
    /// user folder, whole or not at all. False when it could not be kept; the engine then
    /// reports the failure and ends the connection.
    virtual bool StoreReceivedImage(std::span<const std::uint8_t> image) = 0;
    /// The main window's key records as a key request carries them, masked as it holds them:
    /// the 160-bit record (u16, u16 key number, five u32 key words, little-endian) and the
    /// AES record (u16 key number, sixteen key bytes).
    virtual void KeyRecords(std::array<std::uint8_t, 24>& key40,
                            std::array<std::uint8_t, 18>& key32) const = 0;
    virtual void SetCallbackPending(bool) = 0;
    virtual void ShowDeviceInStatusBar(const std::string& serial8) = 0;
    /// The helpdesk view's local-link flag: the connection runs over the serial port or USB.
    virtual void SetHelpdeskLocalLink(bool) = 0;

    // ---- Device acceptance ------------------------------------------------------------------
    /// The program's and the open configuration's part of the acceptance check's input: every
    /// field the engine does not fill itself (mode, link type, call-back serial, board index).
    virtual void FillAcceptanceInput(AcceptanceInput&) const = 0;
    /// Global_Fkt::FormatDevTypText.
    virtual std::string FormatDevTypText(const std::string& text) const = 0;
    /// Global_Fkt::ScrambleText.
    virtual std::string ScrambleText(const std::string& text) const = 0;
    virtual void SetMinFwVersion(int) = 0;
    virtual void StoreAutoUpdateValues(int board, const std::string& version, int openCustomer) = 0;

    // ---- Automatic update -------------------------------------------------------------------
    virtual bool AutoUpdateActive() const = 0;
    /// A running automatic update has not reached its final step (the stop request says so).
    virtual bool AutoUpdateBeforeFinalStep() const = 0;
    virtual bool AutoUpdateDevRead() const = 0;
    virtual bool AutoUpdateContinuesWithCfg() const = 0;
    virtual void SetAutoUpdateStep(int) = 0;
    /// Marks (or clears) the next run as firmware-first: the device runs only its boot kernel.
    virtual void SetAutoUpdateFirmwareFirst(bool) = 0;
    virtual void BeginAutoUpdate(int board, const std::string& version, int openCustomer) = 0;

    // ---- Views ------------------------------------------------------------------------------
    virtual void HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1 = {},
                               const std::string& s2 = {}, const std::string& s3 = {},
                               const std::string& s4 = {}, const std::string& s5 = {}) = 0;
    /// The helpdesk view; nullptr while there is none.
    virtual HelpdeskView* Helpdesk() = 0;
    virtual void ProgressMax(std::uint32_t) = 0;
    virtual void ProgressPosition(std::uint32_t) = 0;
    virtual void ProgressStep(std::uint32_t) = 0;
    virtual void ProgressVisible(bool) = 0;
    /// The bytes of a firmware upload still to send.
    virtual void ShowRemaining(std::int32_t bytes) = 0;
    /// The connection begins (Connect): outside the helpdesk modes the progress bar and the
    /// data panel show; the announcement player stops.
    virtual void ShowConnectionPanels(int connMode) = 0;
    /// A configuration was accepted in service-centre mode: the data panel goes.
    virtual void HideDataPanel() = 0;
    /// The GSM and UMTS path pages are open.
    virtual bool GsmPageOpen() const = 0;
    virtual bool UmtsPageOpen() const = 0;
    /// A provider report for the chosen path: the eight 22-byte entries (state, name, code;
    /// unused ones zero), the signal, its level and mode, the SIM number and the IMSI (each
    /// left as it was when empty), written into the path's area of the record.
    virtual void StoreProviders(bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                                std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                                const std::string& imsi) = 0;
    /// One of the four provider state texts (state 0 to 3).
    virtual std::string ProviderStateText(int state) const = 0;
    /// Global_Fkt::SignalLevelToPercent.
    virtual std::uint32_t SignalLevelToPercent(int level1, int level2, int mode) const = 0;
    /// The text for device type codes of 18 and above.
    virtual std::string HighTypeCodeText() const = 0;
    /// The line page's measurement kind and line number.
    virtual void SetMeasurementKind(int) = 0;
    virtual int MeasurementLine() const = 0;
    virtual void StoreMeasurementResult(const std::uint8_t*, std::size_t) = 0;
    /// The helpdesk tree's selected line number (the module address of an upload).
    virtual int SelectedHlpDskNumber() const = 0;
    /// Converts an announcement: to WAV (toWav) or to the device form; false on an error.
    virtual bool ConvertVoiceFile(const std::string& name, bool toWav) = 0;
    virtual AnnouncementTables* Announcements() = 0;

    // ---- Central server: the owner's state and routines --------------------------------------
    /// The selector of the next message the server sender builds (1 start, 2 registration,
    /// 3 data, 4 device disconnect, 5 device connect, 7 device connect for external software);
    /// 6 once the server confirmed the registration.
    virtual std::uint32_t KZVState() const = 0;
    virtual void SetKZVState(std::uint32_t state) = 0;
    /// The user text of the open configuration (Kopf.User), sent with the registration.
    virtual std::string CfgUserText() const = 0;
    /// Restarts the supervision of the server's keep-alive (every server message restarts it).
    virtual void RestartServerKeepAlive() = 0;
    /// The server's keep-alive interval in seconds (never 0); the supervision waits 20 s more.
    virtual void SetServerKeepAliveInterval(int seconds) = 0;
    virtual void ShowServerRegistered() = 0;
    /// The server connected the device; the owner then starts the login (or the forwarding).
    virtual void ShowServerDeviceConnected() = 0;
    /// The server disconnected the device with this reason code.
    virtual void ShowServerDisconnectReason(int reason) = 0;
    /// The engine that received the last device connection of the server.
    virtual void SetServerConn(Cfg_Daten_Fkt*) = 0;
    /// Terminal output from the device behind the server: the byte (0: the device's frame bytes
    /// go on), its place and the count of its message.
    virtual void TermReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) = 0;
};

} // namespace devlink
