#pragma once
// The device connections of one owner as they stand between and during connections: which
// engine is running and which window shows it, the device it reached, what came back, the
// central server's message selector and the automatic update. The owner (the main window; the
// conversion center for its own connections) keeps one and hands it to the transfer dialog and
// to its engine host, so that no window holds it in its own members. Window-free.
#include <cstdint>
#include <string>
#include <vector>

class Cfg_Daten_Fkt;
class TConnectionWindow;

/// State of an automatic update.
struct TAutoUpdateState {
    std::uint8_t Active = 0;
    std::string FileName;
    std::uint32_t Counter[4] = {};
    /// Not 0: a firmware-first run (the device runs only its boot kernel).
    std::uint32_t FirmwarePending = 0;
    /// Not 0: the run starts by taking the customer's configuration (the device has none).
    std::uint32_t OpenCustomer = 0;
    /// The hardware code the device reported; a firmware file must carry the same.
    std::int32_t HwCode = 0;
    /// The firmware file chosen for the device; empty when none.
    std::string FwFile;
    /// The login of the send that found the update needed, for every connection of the run.
    std::string User, Pwd;
    /// "Error:" and the firmware file that could not be read.
    std::string ErrorText;
    /// The step whose connection runs (the last one the dialog carried out); 0 before the
    /// first. The device is told whether more follow while it is below the final step 4.
    std::uint32_t StepRunning = 0;
    /// The run has not reached its final step (sending the customer's configuration).
    bool BeforeFinalStep() const { return Active != 0 && StepRunning < 4; }
};

/// The result word of a complete configuration receive.
inline constexpr std::uint32_t kCfgReceived = 1;

struct TConnectionState {
    /// The engine whose link message is being handled (set by the engine before each one).
    Cfg_Daten_Fkt* CurConn = nullptr;
    /// The engine of the running connection; null while none runs.
    Cfg_Daten_Fkt* ActiveEngine = nullptr;
    /// The engine that received the last device connection of the central server.
    Cfg_Daten_Fkt* ServerConn = nullptr;
    /// The window that runs the connection and shows it; null while there is none.
    TConnectionWindow* Window = nullptr;
    /// Caption of the way used last; the next transfer dialog checks it again.
    std::string LastWeg;
    /// The way code of the connection started last: 0 serial or USB, 1 ISDN, 3 GSM, 4 TCP,
    /// 5 PSTN, 9 central server. The helpdesk view compares it with the device's paths.
    int WayCode = 0;
    /// kCfgReceived after a complete configuration receive, until it is opened or dropped.
    std::uint32_t ResultWord = 0;
    /// The image of that receive, as "Konfig.bin" holds it: the window that opens it reads
    /// these bytes, never the file another receive may have replaced meanwhile.
    std::vector<std::uint8_t> ReceivedImage;
    /// The owner stays disabled when the transfer dialog lets it go (the helpdesk view holds
    /// it); the answer supervision's box is not shown then either.
    bool KeepOwnerDisabled = false;
    /// A call-back of the device is awaited: a lost TCP connection is not reported.
    bool CallbackPending = false;
    /// In service-centre mode devices call in and the TCP link listens instead of connecting.
    bool ServerMode = false;
    /// Set by the conversion center: a lost TCP client connection in service-centre mode
    /// raises no abort.
    bool KeepLink = false;
    /// The file error a send or receive met, shown when the connection ends.
    std::string PendingFileError;
    /// The lowest device firmware the last acceptance check took.
    int MinFwVersion = 0;
    /// The first eight characters of the connected device's serial text.
    std::string DeviceSerial;
    /// The connection runs over the serial port or USB (the helpdesk view's local link).
    bool LocalLink = false;
    /// A module measurement of the line page: the line asked for, the kind the device took
    /// (1 quiescent, 2 alarm; 0 none yet) and the result report's payload.
    int MeasLine = 0;
    int MeasKind = 0;
    std::vector<std::uint8_t> MeasResult;
    /// The central server's message selector (1 start, 2 registration, 3 data, 4 device
    /// disconnect, 5 device connect, 7 for external software; 6 registered); 0 on other ways.
    std::uint32_t KZVState = 0;
    TAutoUpdateState AutoUpdate;

    /// The received image taken for opening; the result word and the bytes are cleared, so
    /// that nothing opens it a second time.
    std::vector<std::uint8_t> TakeReceivedImage() {
        ResultWord = 0;
        std::vector<std::uint8_t> image;
        image.swap(ReceivedImage);
        return image;
    }
};
