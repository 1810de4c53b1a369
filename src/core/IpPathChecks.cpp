/*
 * Judges the texts typed for the WAN and LAN interfaces and answers with a message, or with none
 * when they pass; nothing is stored here. The tests stop at the first violation, so their order
 * decides which message the user reads. NumberOr0 reads an entry leniently, Octets strictly, and a
 * gateway must pass both before its subnet is compared.
 */
#include "core/IpPathChecks.h"

#include "core/Globalfkt.h"
#include "core/IpInterfaceRules.h"
#include "core/ProgramContext.h"
#include "record/CfgExtUnit.h"
#include "record/CfgVpn.h"

#include <algorithm>
#include <utility>

namespace ipnet {

namespace {

constexpr long long kWanMaxPort = 65535;

// Texts that are no number count as 0, so a gateway of four empty texts is as unset as 0.0.0.0.
bool AnyOctetNonZero(const TOctetTexts& t) {
    return std::any_of(t.begin(), t.end(), [](const std::string& s) { return NumberOr0(s) != 0; });
}

std::string DottedNumbers(const TOctetTexts& t) {
    std::string out;
    for (const std::string& s : t)
        out += (out.empty() ? "" : ".") + std::to_string(NumberOr0(s) & 0xFF);
    return out;
}

/// The gateway lies outside the own network: the refusal names the addresses and the network it
/// must lie in, so that the user sees which entry to change.
std::string GatewayOutsideText(const TOctetTexts& own, const TOctetTexts& mask, const TOctetTexts& gate,
                               const TProgramContext& ctx) {
    if (!AnyOctetNonZero(own))
        return Global_Fkt::ReplacePlaceholder(ctx.MsgAllgText("MsgIpCfgNoOwnAdr"), "%1", DottedNumbers(gate));
    TOctetTexts net;
    for (std::size_t i = 0; i < 4; ++i)
        net[i] = std::to_string(NumberOr0(own[i]) & NumberOr0(mask[i]) & 0xFF);
    std::string text = ctx.MsgAllgText("MsgIpCfgError");
    // The values hold only digits and dots, so an inserted one cannot be taken for a later mark.
    for (const auto& [mark, value] : {std::pair{"%1", DottedNumbers(gate)}, std::pair{"%2", DottedNumbers(net)},
                                      std::pair{"%3", DottedNumbers(own)}, std::pair{"%4", DottedNumbers(mask)}})
        text = Global_Fkt::ReplacePlaceholder(text, mark, value);
    return text;
}

} // namespace

TWanPortsVerdict CheckWanPorts(const std::array<TPortEdit, 4>& ports, const TProgramContext& ctx) {
    TWanPortsVerdict v;
    std::array<long long, 4> n{};
    for (std::size_t i = 0; i < 4; ++i) {
        // All four texts are set before any refusal, so the verdict carries them either way: "007"
        // becomes "7", "x" becomes "0".
        n[i] = NumberOr0(ports[i].Text);
        v.Texts[i] = std::to_string(n[i]);
    }
    // The test of all four below would catch the source port too; it goes first to get its own
    // message.
    if (n[0] > kWanMaxPort) {
        v.Message = ctx.MsgAllgText("MsgIPSourceError");
        return v;
    }
    if (std::any_of(n.begin(), n.end(), [](long long p) { return p > kWanMaxPort; })) {
        v.Message = ctx.MsgAllgText("MsgIPPortError");
        return v;
    }
    // Ports 80, 0, 0, 80 clash by the first and the last when both are visible; zeros and hidden
    // ports never clash.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            if (n[i] > 0 && n[i] == n[j] && ports[i].Visible && ports[j].Visible) {
                v.Message = ctx.MsgAllgText("MsgPortError");
                return v;
            }
    return v;
}

std::optional<std::string> CheckInterfaceAddresses(const TOctetTexts& own, const TOctetTexts& mask,
                                                   const TOctetTexts& gate, bool maskShown, bool gateShown,
                                                   const TProgramContext& ctx) {
    if (maskShown && !Global_Fkt::IsValidSubnetMask(mask[0], mask[1], mask[2], mask[3]))
        return ctx.MsgAllgText("MsgIpSubError");
    // Without a gateway the own address is not looked at; with one, both must be four octets
    // before IsSameSubnet gets them.
    if (!gateShown || !AnyOctetNonZero(gate)) return std::nullopt;
    if (!Octets(own)) return ctx.Text("FrameWeg", "LabelTCPAdr") + " --> " + ctx.MsgAllgText("MsgIPAdrError");
    if (!Octets(gate))
        return ctx.Text("FrameWeg", "LabelGateway1") + " --> " + ctx.MsgAllgText("MsgIPGatewError");
    // The mask is checked above when shown; a hidden one may be anything, so it is read as numbers.
    const TOctetTexts m = Octets(mask) ? mask : TOctetTexts{"0", "0", "0", "0"};
    if (!Global_Fkt::IsSameSubnet(own[0], own[1], own[2], own[3], m[0], m[1], m[2], m[3], gate[0], gate[1],
                                  gate[2], gate[3]))
        return GatewayOutsideText(own, m, gate, ctx);
    return std::nullopt;
}

bool ExtUnitConfigured(const TCfgExtUnit& unit) {
    return unit.Apn[0] != '\0' && unit.OpCode != 0;
}

std::optional<std::string> CheckLanFunction(int item, int value, const TOctetTexts& own,
                                            const TOctetTexts& mask, const TProgramContext& ctx) {
    if (item <= 0) return std::nullopt;
    if (AllZero(own) && value != kLanSwitch) return ctx.MsgAllgText("MsgIpFktError");
    if (!Global_Fkt::IsValidSubnetMask(mask[0], mask[1], mask[2], mask[3]))
        return ctx.MsgAllgText("MsgIpSubError");
    return std::nullopt;
}

// `tunnels` must point to at least two records; the second is read only when the first gives no
// server.
bool VpnServerGiven(const TCfgVpn* tunnels) {
    // 0.0.0.0 is a tunnel not set up, 255.255.255.255 an address the user left empty.
    auto given = [](const TCfgVpn& t) {
        const std::uint32_t adr = Value(t.ServAdr);
        return adr != 0 && adr != 0xFFFFFFFFU;
    };
    return given(tunnels[0]) || given(tunnels[1]);
}

} // namespace ipnet
