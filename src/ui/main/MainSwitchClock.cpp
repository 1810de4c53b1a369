// Output switching and the device clock from the helpdesk and the clock command.
#include "link/Cfgdatenfkt.h"
#include "ui/main/Main.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

// The number of the two-digit (or four-digit) field at pos, -1 when it is not all digits.
int Field(const std::string& text, std::size_t pos, std::size_t len) {
    if (pos + len > text.size()) return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

} // namespace

void TMainForm::SendSwitchOrClock(std::uint8_t port, int off, int kind, const std::string& dateTime) {
    Cfg_Daten_Fkt* conn = SwitchConnection();
    if (conn == nullptr || !conn->Connected) return;
    if (kind == 0) {
        WriteLog("--> BKMD_SCHALT_REQ");
        conn->PayloadBuf[0] = port;
        conn->PayloadBuf[1] = off == 0 ? 1 : 0;
        conn->SendCmd('2', 'P', 2);
        return;
    }
    if (kind != 2) return;
    // "hh:mm:ss dd.mm.yyyy"; a text of another shape would set a wrong clock, so it sends nothing.
    const int hour = Field(dateTime, 0, 2), minute = Field(dateTime, 3, 2), second = Field(dateTime, 6, 2);
    const int day = Field(dateTime, 9, 2), month = Field(dateTime, 12, 2), year = Field(dateTime, 15, 4);
    if (hour < 0 || minute < 0 || second < 0 || day < 0 || month < 0 || year < 0) {
        WriteLog("--> BCTRL_UHR not sent, no time in: " + dateTime);
        return;
    }
    WriteLog("--> BCTRL_UHR");
    conn->PayloadBuf[0] = static_cast<std::uint8_t>(year % 100);
    conn->PayloadBuf[1] = static_cast<std::uint8_t>(month);
    conn->PayloadBuf[2] = static_cast<std::uint8_t>(day);
    conn->PayloadBuf[3] = static_cast<std::uint8_t>(hour);
    conn->PayloadBuf[4] = static_cast<std::uint8_t>(minute);
    conn->PayloadBuf[5] = static_cast<std::uint8_t>(second);
    conn->SendCmd('1', 'D', 6);
    // The user who set the clock sees it went out; a refusal of the device follows as any other.
    std::string sent = Ctx().Text("HlpDsk", "MsgClockSent");
    if (const std::size_t at = sent.find("%1"); at != std::string::npos) sent.replace(at, 2, dateTime);
    LinkHost().AddVerbInfo(sent);
}
