/*
 * Answers the questions behind the helpdesk commands from the configuration and a few plain
 * values, keeping no state. The prompt and permission checks and the console password all read
 * rights through RightWord, so its offset rule holds for each of them. A console page takes two
 * steps: ConsolePassword picks and unscrambles the password, and ConsolePageText wraps it in the
 * key sequence.
 */
#include "core/HelpdeskCommands.h"

#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <charconv>
#include <cstring>

namespace hdcmd {

std::uint32_t RightWord(const TCfgPasswort& record, int offset) {
    // A refused offset reads as 0, which the callers here take as a right not granted.
    if (offset < 0 || offset % 4 != 0 || offset + 4 > static_cast<int>(sizeof record.Sp)) return 0;
    // The record is packed: its words are read byte-wise.
    std::uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(&record) + offset, sizeof word);
    return word;
}

bool PromptSkipped(const TCfgData& cfg, bool localLink, int rightOffset) {
    return localLink && RightWord(cfg.Passwort[0], rightOffset) != 0;
}

bool AnyRecordGrants(const TCfgData& cfg, int rightOffset) {
    for (const TCfgPasswort& p : cfg.Passwort)
        if (RightWord(p, rightOffset) != 0) return true;
    return false;
}

bool SimulationCutsOwnPath(int wayCode, int pathType, int pathNumber, int kzvState, int version) {
    if (wayCode == pathType) return true;
    return wayCode == 9 && kzvState == pathNumber && version >= 740;
}

bool OfferExtension(const TCfgData& cfg, int restMinutes, bool asked, bool buttonEnabled) {
    const std::uint32_t lead = cfg.Wartung.TimeLead, extension = cfg.Wartung.TimeEnlarge;
    // Widened to 64 bits so that a negative restMinutes is compared as negative rather than as a
    // huge unsigned value.
    return lead > 0 && extension > 0 && static_cast<std::int64_t>(lead) >= restMinutes && !asked &&
           buttonEnabled;
}

int VpnTunnel(const TCfgData& cfg, const std::string& name) {
    for (int n = 0; n < 8; ++n) {
        // The list shows the names as the program's text.
        if (rtl::FromRecordText(cfg.Vpn[n].VPNBez) == name) return n;
    }
    // One past the last tunnel, so callers must test for 8 before indexing.
    return 8;
}

int NodeNumber(const std::string& nodeText) {
    const std::size_t close = nodeText.find(')');
    if (nodeText.size() < 2 || close == std::string::npos || close < 1) return 0;
    // For "(12) Name" the bracket stands at 3, so two characters from position 1 give "12".
    const std::string digits = nodeText.substr(1, close - 1);
    int value = 0;
    const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && at == digits.data() + digits.size() && !digits.empty() ? value : 0;
}

std::string ConsolePassword(const TCfgData& cfg) {
    for (const TCfgPasswort& p : cfg.Passwort)
        if (RightWord(p, kRightConsole) != 0)
            return Global_Fkt::ScrambleText(std::string(p.Pwd, strnlen(p.Pwd, sizeof p.Pwd)));
    return {};
}

std::string ConsolePageText(const std::string& password, char page) {
    std::string text = "L" + password + "\r" + "s" + page + "\r" + "l";
    // The fixed keys take six characters, so a password of up to 23 fits whole.
    if (text.size() > kConsoleTextMax) text.resize(kConsoleTextMax);
    return text;
}

} // namespace hdcmd
