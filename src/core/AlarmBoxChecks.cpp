/*
 * Checks the alarm-box page's texts and turns them into the numbers to store. CheckAlarmBox stops
 * at the first refusal and returns one verdict, which carries either the message with the entry to
 * focus or the finished values. A refused verdict can already hold the port and earlier networks,
 * so the caller has to look at Refused before using the numbers.
 */
#include "core/AlarmBoxChecks.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

namespace ipnet {

namespace {

constexpr const char* kAlarmBoxSection = "FrameALBox";

std::string JoinedOctets(const TOctetTexts& t) {
    return t[0] + t[1] + t[2] + t[3];
}

// The entry check works on an address with a port, so a fixed port 0 is added.
bool AlarmBoxEntryAccepts(const TOctetTexts& t) {
    return Global_Fkt::CheckIpPortText(t[0] + "." + t[1] + "." + t[2] + "." + t[3] + ":0", true);
}

} // namespace

std::string AlarmBoxNetLabel(int net, const TProgramContext& ctx) {
    const int k = net + 1;
    return std::to_string(k) + (k < 10 ? ".    " : ".  ") + ctx.Text(kAlarmBoxSection, "LabelNetzAdr");
}

bool AlarmBoxPortValid(const std::string& port) {
    // Five characters are enough for 65535, so longer text is refused before it is converted; the
    // digit check below turns away signs and blanks.
    if (port.empty() || port.size() > 5) return false;
    const long long value = NumberOr0(port);
    return value >= 1 && value <= 65535 && port.find_first_not_of("0123456789") == std::string::npos;
}

TAlarmBoxVerdict CheckAlarmBox(const TAlarmBoxTexts& page, const TProgramContext& ctx) {
    TAlarmBoxVerdict v;
    auto refuse = [&v](std::string message, int net, bool mask) {
        v.Message = std::move(message);
        v.Net = net;
        v.FocusMask = mask;
        return v;
    };
    if (!AlarmBoxPortValid(page.Port)) return refuse(ctx.Text(kAlarmBoxSection, "MsgPortError"), -1, false);
    v.Port = static_cast<std::uint32_t>(NumberOr0(page.Port));
    // The list starts at 2 minutes: item 0 stores 2, item 3 stores 5.
    v.MaxVbDauer = static_cast<std::uint32_t>(page.DurationItem + 2);
    for (int k = 0; k < kAlarmBoxNets; ++k) {
        const TOctetTexts& a = page.Adr[static_cast<std::size_t>(k)];
        const TOctetTexts& m = page.Mask[static_cast<std::size_t>(k)];
        const std::string adr = JoinedOctets(a);
        // Four single zeros join to 0000. The slot keeps the zeros the verdict starts with, and
        // its mask is not looked at.
        if (adr.empty() || adr == "0000") continue; // no network: written as 0.0.0.0 / 0.0.0.0
        const std::string mask = JoinedOctets(m);
        if (mask.empty() || mask == "0000") return refuse(ctx.MsgAllgText("MsgVPNNetzSubNError"), k, true);
        if (!Global_Fkt::IsValidSubnetMask(m[0], m[1], m[2], m[3]))
            return refuse(ctx.MsgAllgText("MsgIpSubError"), k, true);
        const auto adrOctets = Octets(a);
        const auto maskOctets = Octets(m);
        if (!AlarmBoxEntryAccepts(a) || !adrOctets)
            return refuse(AlarmBoxNetLabel(k, ctx) + " --> " + ctx.MsgAllgText("MsgIPAdrError"), k, false);
        if (!AlarmBoxEntryAccepts(m) || !maskOctets)
            return refuse(ctx.Text(kAlarmBoxSection, "LabelSubNetMask") + " --> " +
                              ctx.MsgAllgText("MsgIPSubNError"),
                          -1, false);
        const std::string network =
            Global_Fkt::NetworkAddressText(a[0], a[1], a[2], a[3], m[0], m[1], m[2], m[3]);
        // A non-empty text means refusal and goes into the message; an empty one lets the pair
        // through.
        if (!network.empty())
            return refuse(ctx.Text(kAlarmBoxSection, "MsgIpNoNetAdr") + " " + network, k, false);
        v.NetAdr[static_cast<std::size_t>(k)] = *adrOctets;
        v.NetMask[static_cast<std::size_t>(k)] = *maskOctets;
    }
    return v;
}

} // namespace ipnet
