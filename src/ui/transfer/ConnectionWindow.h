#pragma once
// The window that runs a device connection, as the engine host sees it: the transfer dialog,
// and the conversion center for the connections it runs itself. The engine host of the owner
// passes the engine's calls on to the window of TConnectionState::Window.
#include <string>

class TConnectionWindow {
public:
    virtual ~TConnectionWindow() = default;
    /// One line in the window's connection log.
    virtual void AddInfoLine(const std::string& text) = 0;
    /// The answer supervision starts again (a dial is tried again).
    virtual void RestartAnswerTimer() = 0;
    /// Every server message restarts the keep-alive supervision.
    virtual void RestartServerKeepAlive() = 0;
    /// The server's keep-alive interval; the supervision waits 20 s more. 0 changes nothing.
    virtual void SetServerKeepAliveInterval(int seconds) = 0;
    /// The central server accepted the registration.
    virtual void ServerRegistered() = 0;
    /// The central server connected the device: the login (or the forwarding) starts.
    virtual void ServerDeviceConnected() = 0;
    /// The central server disconnected the device with this reason.
    virtual void ServerDisconnectReason(int reason) = 0;
};

/// The central server's reports and the dial link's answer restart reach both connection
/// windows, each while it exists: the transfer dialog, then the conversion center. Each window
/// is asked for afresh, as the report to the first may take the second away.
template <class TransferOf, class CenterOf, class Report>
void ReportToConnectionWindows(TransferOf transfer, CenterOf center, Report report) {
    if (TConnectionWindow* w = transfer()) report(*w);
    if (TConnectionWindow* w = center()) report(*w);
}
