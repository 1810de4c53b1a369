#pragma once
// What the link objects need of the program around them: the log, the connection information
// views, the language and settings files and a few switches of the main window. The program
// implements it on its main window; tests implement it with a recorder.
#include <string>
#include <string_view>

class Cfg_Daten_Fkt;

namespace devlink {

class LinkHost {
public:
    virtual ~LinkHost() = default;

    /// One line of the program log; called from the link threads too.
    virtual void WriteLog(const std::string& text) = 0;
    /// The trace level ([Log] Aktiv); read from the link threads too.
    virtual int TraceLevel() const = 0;
    /// One line in the connection information views (UI thread).
    virtual void AddVerbInfo(const std::string& text) = 0;
    /// A text of the language file, "**" when it is missing.
    virtual std::string Text(std::string_view section, std::string_view key) const = 0;
    /// A value of the settings file, `defaultValue` when it is missing.
    virtual std::string Setting(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const = 0;
    /// Makes `engine` the connection the owner's handlers act on (before each link message).
    virtual void SetCurConn(Cfg_Daten_Fkt*) = 0;

    // Switches of the main window that the TCP link reads when it is created and on events.
    /// The conversion center runs the connections.
    virtual bool ServiceCenterMode() const = 0;
    /// In service-centre mode: devices call in, the TCP link listens.
    virtual bool ServerMode() const = 0;
    /// [Sonderfunktion] KZVGMA: the listener for external software is opened.
    virtual bool ExternalSoftware() const = 0;
    /// A call-back of the device is awaited: a lost TCP connection is not reported.
    virtual bool CallbackPending() const = 0;
    /// The conversion center keeps the link: a lost client connection raises no abort.
    virtual bool KeepLink() const = 0;

    // What the dial-program link asks of the main window.
    /// Restarts the owner's answer-supervision timer (a dial is tried again).
    virtual void RestartCfgDataTimer() = 0;
    /// A dial-up link begins: the transfer progress back to 0 and, outside the service-centre
    /// mode, the data panel shown (not during a module measurement) and the announcement
    /// player stopped and hidden.
    virtual void ShowDialLinkStart() = 0;
};

/// The section of the protocol's texts in the language file.
inline constexpr std::string_view kTextSection = "CfgDatenFkt";

} // namespace devlink
