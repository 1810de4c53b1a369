/*
 * Decides whether the destinations may be stored and brings their keys into a storable form.
 * CheckBeforeStore runs the checks in order and returns the first message, numbered as the user
 * counts, from 1. The tab and the window of shown rows in TStoreCheckState select which records
 * most checks read, while the path limits look at all receiving-centre records. NormaliseKeys and
 * ResetKeyManagement change the data; CheckNumberCounts only reads and can return two messages.
 */
#include "core/ZielStoreCheck.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielPaths.h"
#include "core/ZielUsers.h"

#include <cstring>
#include <optional>

namespace ziele {

namespace {

template <std::size_t N> bool Filled(const char (&text)[N]) {
    return text[0] != '\0';
}

// Bounded by the array size, since a completely filled field need not have a terminating zero.
template <std::size_t N> std::size_t Length(const char (&text)[N]) {
    return strnlen(text, N);
}

// Compares up to the first zero byte, so leftovers behind it do not count. Two empty texts are the
// same, which is why callers test Filled first.
template <std::size_t N> bool Same(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N) == 0;
}

// Clears the whole array and not just its first byte, so nothing of the old text stays in the
// record.
template <std::size_t N> void Clear(char (&text)[N]) {
    std::memset(text, 0, N);
}

/// The check's texts: "Allg" ones stand as they are, the page's with a blank before them.
struct TTexts {
    const TTextService& T;
    std::string Allg(const char* key) const { return T.Text("Allg", key); }
    std::string Page(const char* key) const { return PageMessage(T, key); }
};

// Goes through the four shown records and stops at the first fault. Records without a name are
// skipped, whatever else they hold. FirstNsl must leave room for four records, as the index is not
// checked here.
std::optional<std::string> CheckShownNsl(const Global_Fkt& gf, const TStoreCheckState& s, const TTexts& t) {
    const TCfgData& d = gf.Doc.CfgData;
    const std::uint32_t dev = d.Geraet.DevTyp;
    for (int c = 0; c < 4; ++c) {
        const int r = s.FirstNsl + c;
        const TCfgZielNsl& z = d.ZielNsl[r];
        const std::string n = std::to_string(r + 1);
        if (!Filled(z.Name)) continue;
        // A TELIM destination needs at least one device ID, and each filled one needs six
        // characters or more; empty IDs beside it are fine.
        if (z.Typ == 1) {
            bool any = false;
            for (const auto& id : z.ID)
                any = any || Filled(id);
            if (!any) return n + t.Allg("MsgDeviceID");
            for (const auto& id : z.ID)
                if (Filled(id) && Length(id) < 6) return n + t.Allg("MsgTelimID6st");
        }
        // The path kind decides whether the entries are addresses or call numbers, and with it the
        // message and the address check below.
        const bool data = IsDataPath(dev, KindOf(s.PathKind, static_cast<int>(z.Weg)));
        bool anyNumber = false;
        for (const auto& nr : z.RufNr)
            anyNumber = anyNumber || Filled(nr);
        if (!anyNumber) return n + t.Allg(data ? "MsgIPNr" : "MsgRufNr");
        // All four entries go through the check; the place names destination and entry, such as
        // "3.2: " for the second entry of destination 3.
        if (data)
            for (int k = 0; k < 4; ++k) {
                const std::string text(z.RufNr[k], Length(z.RufNr[k]));
                const std::string place = n + "." + std::to_string(k + 1) + ": ";
                // Port 0 reaches no receiver: it is refused here as in every address entry.
                if (Global_Fkt::IsNumericIpPortText(text)) {
                    if (!Global_Fkt::CheckIpPortText(text, false)) return place + t.Allg("MsgIpError");
                } else if (!Global_Fkt::CheckHostPortText(text)) {
                    return place + t.Allg("MsgHostPortError");
                }
            }
        // For AES and KIJ, a key management number is refused where the call number of the same
        // position is empty. All such places are gathered into one message, for example "3.2;3.4".
        if (z.Typ == 4 || z.Typ == 3) {
            std::string list;
            for (int k = 0; k < 4; ++k)
                if (!Filled(z.RufNr[k]) && Filled(z.AutoS[k].RufNr))
                    list += (list.empty() ? "" : ";") + n + "." + std::to_string(k + 1);
            if (!list.empty()) return t.Allg("MsgTC_Error") + list;
        }
        if (gf.HasLinieOutsideZielRange(r)) return t.Page("MsgTelimIDFehler") + " " + n;
        // The poll interval must be strictly below the tolerance, so equal values are refused too.
        if (z.Pollfre >= z.Toleranz) return t.Allg("MsgPollTimeFehler") + " " + n;
    }
    return std::nullopt;
}

// L is the limit, K the path kind it applies to, and Path the text key of the path's name in the
// message.
struct TLimit {
    int L;
    std::uint32_t K;
    const char* Path;
};

/// A path's limit of destinations, and of KOZD destinations among them.
struct TLimitCount {
    TLimit Limit;
    int A = 0;
    int B = 0;
    // With a limit of 4, five KOZD destinations fail, and so do four with a fifth that has none.
    // Three KOZD destinations pass with any number of others, matching the L and L - 1 the message
    // names.
    bool Fails() const { return B > Limit.L || (B == Limit.L && A > Limit.L); }
};

// Counts the named destinations per limited path over all records, not just the shown ones, so a
// fault may lie in the other window.
std::optional<std::string> CheckPathLimits(const Global_Fkt& gf, const TStoreCheckState& s, const TTexts& t) {
    const TCfgData& d = gf.Doc.CfgData;
    TLimit limits[2];
    int count = 0;
    switch (d.Geraet.DevTyp) {
    case 0:
        // With a limit of 1, a KOZD destination on the second path must be the only destination
        // there.
        limits[count++] = {1, 1, "JQTYP_X31"};
        break;
    case 2:
    case 5:
        limits[count++] = {4, 1, "JQTYP_IP"};
        break;
    case 3:
    case 9:
        limits[count++] = {4, 0, "JQTYP_IP"};
        break;
    // The one type with two limits: its IP path and its GPRS path are counted separately.
    case 7:
        limits[count++] = {4, 0, "JQTYP_IP"};
        limits[count++] = {4, 1, "JQTYP_GPRS"};
        break;
    case 8:
        limits[count++] = {4, 1, "JQTYP_GPRS"};
        break;
    case 11:
    case 12:
        limits[count++] = {4, 0, "JQTYP_UMTS"};
        break;
    default:
        return std::nullopt;
    }
    TLimitCount counts[2];
    for (int i = 0; i < count; ++i) {
        counts[i].Limit = limits[i];
        for (const TCfgZielNsl& z : d.ZielNsl) {
            // KindOf translates the path entry, so in variant 5 both WAN entries count towards the
            // same path.
            if (!Filled(z.Name) || KindOf(s.PathKind, static_cast<int>(z.Weg)) != limits[i].K) continue;
            ++counts[i].A;
            if (z.Kozd != 0) ++counts[i].B;
        }
    }
    auto message = [&t](const TLimit& l) {
        std::string text = Global_Fkt::ReplacePlaceholder(t.Page("Msg2Weg"), "%1", std::to_string(l.L));
        text = Global_Fkt::ReplacePlaceholder(text, "%2", std::to_string(l.L - 1));
        return t.T.Text("MainForm", l.Path) + Global_Fkt::DollarToLineFeed(text);
    };
    if (counts[0].Fails()) {
        std::string text = message(limits[0]);
        if (count > 1 && counts[1].B > counts[1].Limit.L) text += " " + message(limits[1]);
        return text;
    }
    if (count > 1 && counts[1].Fails()) return message(limits[1]);
    return std::nullopt;
}

/// The first of `shown` records (names in a window of the area) whose name another shown one
/// has; -1 when none.
template <class Ziel, std::size_t N> int FirstDoubleShown(const Ziel (&area)[N], int first, int shown) {
    // Returns the offset within the window, so callers add `first` and 1 for the shown number:
    // window start 8 and offset 2 give 11. Rows beyond the end of the area are left out.
    for (int a = 0; a < shown; ++a)
        for (int b = 0; b < shown; ++b) {
            if (a == b || first + a >= static_cast<int>(N) || first + b >= static_cast<int>(N)) continue;
            const Ziel& za = area[first + a];
            if (Filled(za.Name) && Same(za.Name, area[first + b].Name)) return a;
        }
    return -1;
}

// Compares names only for the active tab, first within the window and then, for receiving centres
// and voice, against records outside it.
std::optional<std::string> CheckNames(const Global_Fkt& gf, const TStoreCheckState& s, const TTexts& t) {
    const TCfgData& d = gf.Doc.CfgData;
    const std::string twice = t.Allg("MsgDoppelteNamen");
    switch (s.Tab) {
    case TZielTab::Nsl: {
        if (const int a = FirstDoubleShown(d.ZielNsl, s.FirstNsl, 4); a >= 0)
            return std::to_string(s.FirstNsl + a + 1) + twice;
        // The eight records form two windows, so the start is 0 or 4 and this is the start of the
        // other one.
        const int other = s.FirstNsl == 0 ? 4 : 0;
        for (int b = 0; b < 4; ++b) {
            const TCfgZielNsl& shown = d.ZielNsl[s.FirstNsl + b];
            if (!Filled(shown.Name)) continue;
            for (int o = other; o < other + 4; ++o)
                if (Same(shown.Name, d.ZielNsl[o].Name)) return std::to_string(s.FirstNsl + b + 1) + twice;
        }
        // In variant 3 the first two destinations belong together: both have a name or neither
        // has.
        if (d.Geraet.DevSubTyp == 3 && Filled(d.ZielNsl[0].Name) != Filled(d.ZielNsl[1].Name))
            return t.Allg("MsgQIJErrorr");
        return std::nullopt;
    }
    case TZielTab::Sms:
        if (const int a = FirstDoubleShown(d.ZielSms, s.FirstRow, 8); a >= 0)
            return std::to_string(s.FirstRow + a + 1) + twice;
        if (s.GatewayUsed && s.Gateway.empty()) return t.Page("MsgNoGateway");
        return std::nullopt;
    case TZielTab::Voice:
        if (const int a = FirstDoubleShown(d.ZielVoice, s.FirstRow, 8); a >= 0)
            return std::to_string(s.FirstRow + a + 1) + twice;
        for (int a = 0; a < 8; ++a) {
            const TCfgZielVoice& shown = d.ZielVoice[s.FirstRow + a];
            if (!Filled(shown.Name)) continue;
            // Walks all 32 voice records; the shown one must be skipped, as it would match itself.
            for (int o = 0; o < 32; ++o)
                if (o != s.FirstRow + a && Same(shown.Name, d.ZielVoice[o].Name))
                    return std::to_string(s.FirstRow + a + 1) + twice;
        }
        return std::nullopt;
    case TZielTab::EMail:
        if (const int a = FirstDoubleShown(d.ZielEMail, s.FirstRow, 8); a >= 0)
            return std::to_string(s.FirstRow + a + 1) + twice;
        return std::nullopt;
    case TZielTab::Other:
        break;
    }
    return std::nullopt;
}

} // namespace

// An empty result means that the store may go on. Cheap entry faults come first, then the shown
// records, the path limits and finally the names.
std::string CheckBeforeStore(const Global_Fkt& gf, const TStoreCheckState& s) {
    const TTexts t{gf.Ctx.Texts()};
    const TCfgData& d = gf.Doc.CfgData;
    // A negative index means that no address entry is marked as invalid.
    if (s.IpInvalidIndex >= 0) return std::to_string(s.IpInvalidIndex + 1) + " " + t.Allg("MsgIpError");
    if (s.Tab == TZielTab::Nsl)
        if (auto m = CheckShownNsl(gf, s, t)) return *m;
    if (auto m = CheckPathLimits(gf, s, t)) return *m;
    if (s.Tab == TZielTab::Voice)
        for (int v = 0; v < 8; ++v) {
            const TCfgZielVoice& z = d.ZielVoice[s.FirstRow + v];
            if (Filled(z.Name) && !Filled(z.RufNr))
                return std::to_string(s.FirstRow + v + 1) + t.Allg("MsgRufNr");
        }
    if (auto m = CheckNames(gf, s, t)) return *m;
    return {};
}

// Cleans all records in a first pass and judges them afterwards, so the changes stay in `cfg` even
// when a fault is returned. Of several faults, length is told before number and number before
// digits.
TKeyFault NormaliseKeys(TCfgData& cfg) {
    bool shortKey = false;
    for (TCfgZielNsl& z : cfg.ZielNsl) {
        if (!Filled(z.Name)) {
            for (int k = 0; k < 4; ++k) {
                Clear(z.Schluessel[k]);
                z.SchluesselNr[k] = 0;
            }
            continue;
        }
        // AES (code 4) takes 32 key characters, the other types 40; the array has 41 bytes.
        const std::size_t expected = z.Typ == 4 ? 32 : 40;
        for (int k = 0; k < 4; ++k) {
            char(&key)[41] = z.Schluessel[k];
            const std::size_t length = Length(key);
            // Cuts a key that is too long, as after a change from 40 to 32 characters, where bytes
            // 32 to 40 are zeroed.
            if (length > expected) std::memset(key + expected, 0, sizeof key - expected);
            if (length > 0 && length < expected) shortKey = true;
            // A key belongs to the call number at its position, so without that number the key and
            // its key number go.
            if (!Filled(z.RufNr[k])) {
                Clear(key);
                z.SchluesselNr[k] = 0;
            }
        }
    }
    if (shortKey) return TKeyFault::Length;
    // Runs after the cleaning, so only keys that are kept need a number from 1 to 65534.
    for (const TCfgZielNsl& z : cfg.ZielNsl)
        for (int k = 0; k < 4; ++k)
            if (Filled(z.Schluessel[k]) && (z.SchluesselNr[k] < 1 || z.SchluesselNr[k] > 65534))
                return TKeyFault::Number;
    for (const TCfgZielNsl& z : cfg.ZielNsl)
        for (const auto& key : z.Schluessel)
            if (!Global_Fkt::IsHexText(std::string(key, Length(key)))) return TKeyFault::Digits;
    return TKeyFault::None;
}

// Empties every row and then sets the two retry values, which must follow the memset or they would
// be lost.
void ResetKeyManagement(TCfgZielNsl& z) {
    for (TCfgZielNslAutoS& row : z.AutoS) {
        std::memset(&row, 0, sizeof row);
        row.TryTime = 10;
        row.TryDelay = 15;
    }
}

// Both limits are tested independently; exactly 16 entries still pass, and 17 give a message that
// names the count.
std::vector<std::string> CheckNumberCounts(const TCfgData& cfg, std::uint32_t variant, const TTextService& texts) {
    std::vector<std::string> messages;
    int autoS = 0;
    for (const TCfgZielNsl& z : cfg.ZielNsl)
        for (const TCfgZielNslAutoS& row : z.AutoS)
            if (Filled(row.RufNr)) ++autoS;
    if (autoS > 16)
        messages.push_back(
            Global_Fkt::ReplacePlaceholder(texts.Text("Ziele", "MsgTooManyAutoS"), "%1", std::to_string(autoS)));
    int encrypted = 0;
    for (const TCfgZielNsl& z : cfg.ZielNsl) {
        // AES numbers count in every variant, those of types 2 and 3 in all but variant 1.
        const bool counts = z.Typ == 4 || ((z.Typ == 2 || z.Typ == 3) && variant != 1);
        if (!counts) continue;
        for (const auto& nr : z.RufNr)
            if (Filled(nr)) ++encrypted;
    }
    if (encrypted > 16)
        messages.push_back(Global_Fkt::ReplacePlaceholder(texts.Text("Ziele", "MsgTooManyEncrypted"), "%1",
                                                          std::to_string(encrypted)));
    return messages;
}

} // namespace ziele
