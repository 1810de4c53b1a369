#include "core/VpnChecks.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgVpn.h"
#include "rtl/Cp1252.h"

namespace ipnet {

namespace {

constexpr const char* kVpnSection = "FrameWegIpIntern";
constexpr long long kVpnMaxPort = 65535;


std::string VpnPrefix(const TVpnTunnelTexts& t) {
    return "VPN" + std::to_string(t.Tunnel) + " --> ";
}

// Builds the message for a missing field from the tunnel prefix, the field's label and the general
// text; tunnel 2 starts with "VPN2 --> ".
std::string VpnRequired(const TVpnTunnelTexts& t, const TProgramContext& ctx, const char* labelKey) {
    return VpnPrefix(t) + ctx.Text(kVpnSection, labelKey) + ": " + ctx.MsgAllgText("MsgKonfigError");
}

bool VpnInvalidMask(const TOctetTexts& m) {
    return AllFilled(m) && !Global_Fkt::IsValidSubnetMask(m[0], m[1], m[2], m[3]);
}

/// A net whose address is filled and not 0.0.0.0: a net the tunnel routes.
bool VpnNetConfigured(const TOctetTexts& adr) {
    return AllFilled(adr) && !AllZero(adr);
}

// The field's size goes along with the pointer, so callers pass `sizeof` of the record's own
// array.
std::string VpnRecordText(const char* text, std::size_t size) {
    return rtl::FromRecordText(text, size);
}

} // namespace

TVpnTunnelTexts TunnelTexts(const TCfgVpn& r, int tunnel) {
    TVpnTunnelTexts t;
    t.Tunnel = tunnel;
    t.Typ = static_cast<int>(r.Typ);
    t.ClientPort = std::to_string(r.ClientPort);
    t.ServerPort = std::to_string(r.ServerPort);
    t.Server = TextsEmpty255(r.ServAdr);
    t.Net1Adr = TextsEmpty255(r.Net1Adr);
    t.Net1Mask = TextsEmpty255(r.Net1Mask);
    t.Net2Adr = TextsEmpty255(r.Net2Adr);
    t.Net2Mask = TextsEmpty255(r.Net2Mask);
    t.DevID = VpnRecordText(r.DevID, sizeof r.DevID);
    t.Ident = VpnRecordText(r.Ident, sizeof r.Ident);
    t.AuthKey = VpnRecordText(r.AuthKey, sizeof r.AuthKey);
    t.VPNKey = VpnRecordText(r.VPNKey, sizeof r.VPNKey);
    return t;
}

std::optional<std::string> CheckVpnNetMasks(const TVpnTunnelTexts& t, const TProgramContext& ctx) {
    if (VpnInvalidMask(t.Net1Mask) || VpnInvalidMask(t.Net2Mask))
        return VpnPrefix(t) + ctx.MsgAllgText("MsgIpSubError");
    return std::nullopt;
}

// Works on texts only and changes neither them nor a record; the caller applies the returned port
// text and the two clear flags.
TVpnVerdict CheckVpnTunnel(const TVpnTunnelTexts& t, const TProgramContext& ctx) {
    TVpnVerdict v;
    // The port text is set before the test for a tunnel that is off, so that verdict carries it
    // too.
    const long long clientPort = NumberOr0(t.ClientPort);
    v.ClientPort = std::to_string(clientPort);
    if (t.Typ == 0) return v;
    // Adds the last message and returns a copy of the verdict, including a mask message noted
    // earlier.
    auto refuse = [&v](std::string message) {
        v.Messages.push_back(std::move(message));
        return v;
    };
    if (clientPort > kVpnMaxPort || NumberOr0(t.ServerPort) > kVpnMaxPort)
        return refuse(ctx.MsgAllgText("MsgIPPortError"));
    if (AllZero(t.Server) || AllEmpty(t.Server)) return refuse(VpnRequired(t, ctx, "LabelVPNZielAdr"));
    // A mask fault is told, and the checks go on: the user learns of a missing field as well.
    if (auto mask = CheckVpnNetMasks(t, ctx)) v.Messages.push_back(*mask);
    if (t.DevID.empty()) return refuse(VpnRequired(t, ctx, "LabelDevID"));
    if (t.Ident.empty()) return refuse(VpnRequired(t, ctx, "LabelVPNIndent"));
    if (t.AuthKey.empty()) return refuse(VpnRequired(t, ctx, "LabelVPNAuthKey"));
    if (t.VPNKey.empty()) return refuse(VpnRequired(t, ctx, "LabelVPNKey"));

    // A net without address takes no mask.
    v.ClearNet1Mask = AllEmpty(t.Net1Adr) && !AllEmpty(t.Net1Mask);
    // The flags only report what to empty. `t` keeps its mask, so the tests below look at address
    // and mask together.
    v.ClearNet2Mask = AllEmpty(t.Net2Adr) && !AllEmpty(t.Net2Mask);
    const bool mask1 = !AllEmpty(t.Net1Adr) && !AllEmpty(t.Net1Mask);
    const bool mask2 = !AllEmpty(t.Net2Adr) && !AllEmpty(t.Net2Mask);
    if (AllEmpty(t.Net1Adr) && AllEmpty(t.Net2Adr))
        return refuse(VpnPrefix(t) + ctx.MsgAllgText("MsgVPNNetzError"));
    if ((VpnNetConfigured(t.Net1Adr) && !mask1) || (VpnNetConfigured(t.Net2Adr) && !mask2))
        return refuse(VpnPrefix(t) + ctx.MsgAllgText("MsgVPNNetzSubNError"));
    if (AllZero(t.Net1Adr) && VpnNetConfigured(t.Net2Adr)) return refuse(VpnPrefix(t) + ctx.Text(kVpnSection, "MsgNet1AllNets"));
    if (AllZero(t.Net2Adr) && VpnNetConfigured(t.Net1Adr)) return refuse(VpnPrefix(t) + ctx.Text(kVpnSection, "MsgNet2AllNets"));
    return v;
}

} // namespace ipnet
