// The IP path block with its remote-access rows and alarm-box addresses, and the WAN access
// records: the DSL modem (with the modem file) and the external unit.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace image_bytes;

namespace {

constexpr int kWegIp = 3;
constexpr std::size_t kSlotTable = 1524;
constexpr std::size_t kDslRecord = 56;
constexpr std::size_t kExtHead = 36;
constexpr std::size_t kExtData = 388;
constexpr std::size_t kAlarmAdr = 80;
/// The fourth address of the WAN interface, not yet named in the record.
constexpr std::size_t kWegIpAdr4 = 12;
/// The first word of the external-unit area, not yet named in the record.
constexpr std::size_t kExtUnitWort0 = 0;

bool HasGma8(const Dyna_Speicher_Fkt& img) {
    return img.Gf.HasSchnittstFunction(8);
}
bool HasGma3to13(const Dyna_Speicher_Fkt& img) {
    return img.Gf.HasSchnittstFunction(3) || img.Gf.HasSchnittstFunction(4) ||
           img.Gf.HasSchnittstFunction(5) || img.Gf.HasSchnittstFunction(6) ||
           img.Gf.HasSchnittstFunction(13);
}

std::uint8_t* Adr4(TCfgWegIP& w) {
    return reinterpret_cast<std::uint8_t*>(&w) + kWegIpAdr4;
}

bool IsZero(const std::uint8_t* a) {
    return a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0;
}

/// An address of the modem file: four groups of three digits at positions 1, 5, 9 and 13. A
/// value written any other way keeps the default, so that no guessed address reaches the device.
void ModemAddress(const std::string& text, const char* fallback, std::uint8_t* out) {
    auto parse = [out](const std::string& t) {
        if (t.size() < 15) return false;
        std::uint8_t a[4] = {};
        for (int g = 0; g < 4; ++g) {
            int value = 0;
            for (int c = 0; c < 3; ++c) {
                const char ch = t[static_cast<std::size_t>(4 * g + c)];
                if (std::isdigit(static_cast<unsigned char>(ch)) == 0) return false;
                value = value * 10 + (ch - '0');
            }
            if (value > 255 || (g < 3 && t[static_cast<std::size_t>(4 * g + 3)] != '.')) return false;
            a[g] = static_cast<std::uint8_t>(value);
        }
        std::memcpy(out, a, 4);
        return true;
    };
    if (!parse(text)) parse(fallback);
}

/// Copies an inline text of `space` bytes of a record into a field of cap bytes.
void InlineText(const std::uint8_t* at, std::size_t space, char* dst, std::size_t cap) {
    const std::size_t n = std::min(strnlen(reinterpret_cast<const char*>(at), space), cap - 1);
    std::memcpy(dst, at, n);
    dst[n] = '\0';
}

void PutInline(std::uint8_t* at, std::size_t space, const char* src, std::size_t cap) {
    std::memcpy(at, src, std::min(strnlen(src, cap), space - 1));
}

} // namespace

void Dyna_Speicher_Fkt::BuildIpBlock() {
    auto& w = Doc.CfgData.WegIP;
    const auto& geraet = Doc.CfgData.Geraet;
    std::uint8_t* b = IpBlock;
    std::memcpy(b + 24, w.OwnAdr, 4);
    std::memcpy(b + 28, w.SubAdr, 4);
    std::memcpy(b + 32, w.Gate1Adr, 4);
    std::memcpy(b + 36, Adr4(w), 4);
    std::memcpy(b + 48, w.Dns1Adr, 4);
    std::memcpy(b + 52, w.Dns2Adr, 4);
    Put16(b + 72, w.TcpRPort);
    if (HasGma8(*this)) Put16(b + 74, w.TcpGMARPort);
    Put16(b + 76, w.TcpSerialRPort);
    if (HasGma3to13(*this)) Put16(b + 78, w.TcpGMARPort);
    Put16(b + 280, w.SourcePort);

    const bool noAddress = IsZero(w.OwnAdr) && w.DhcpIP == 0;
    b[4] = (noAddress || geraet.DevSubTyp == 4) ? 0 : Flag(w.WanAktiv, 0);
    Doc.IpWanAktiv = b[4];
    b[5] = static_cast<std::uint8_t>((w.TcpFct & 15U) | ((w.WanLanMode & 15U) << 4));
    if (w.TcpFct == 1) b[4] |= 1;
    b[4] |= static_cast<std::uint8_t>(Flag(w.FireWall, 5) | Flag(w.Ping, 6) | 0x02);

    Put16(b + 64, w.NtpInterv);
    const std::string ntp(w.NtpServ, strnlen(w.NtpServ, sizeof w.NtpServ));
    if (ntp != "0.0.0.0") Put16(b + 66, AppendString(ntp));
    b[4] |= static_cast<std::uint8_t>(Flag(w.DhcpIP, 2) | Flag(w.DhcpNTP, 3) | Flag(w.DhcpDNS, 4));
    if (w.DHCPName[0] != '\0' && w.DhcpIP != 0) Put16(b + 6, AppendField(w.DHCPName, sizeof w.DHCPName));

    if (w.LanFunction == 2 || w.LanFunction == 3) Put16(b + 8, BuildPortForward());
    const std::uint32_t kind = Doc.CfgKunde.DevKind;
    if (geraet.DevSubTyp == 4 || kind == 2 || kind == 4 || kind == 7) Put16(b + 0, BuildLanRecord());
    if (w.TcpFct == 1)
        Put16(b + 2, BuildDslModemRecord());
    else if (w.TcpFct == 2)
        Put16(b + 2, BuildExtUnitRecord());
    b[272] = (w.TcpFct == 1 && geraet.DevTyp == 7 && Doc.CfgData.PppZiel[1].Name[0] != '\0') ? 1 : 0;

    const bool f8 = HasGma8(*this), f3 = HasGma3to13(*this);
    const int slotBase = PathSlotBase(kWegIp);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        std::uint8_t* p = b + 80 + 24 * n;
        std::memcpy(p, r.IpAdr, 4);
        p[4] = static_cast<std::uint8_t>(Flag(r.Qev, 0) | Flag(r.Serial, 2) | (f8 ? Flag(r.Gma, 1) : 0) |
                                         (f3 ? Flag(r.Gma, 3) : 0));
        p[6] = 255;
        if (Doc.CfgKunde.OptRRuf != 0) {
            const std::uint16_t rec =
                AppendSlotText(std::string(r.RZiel, strnlen(r.RZiel, sizeof r.RZiel)).c_str());
            Put16(Common + kSlotTable + 2 * (slotBase + n), rec);
            if (rec != 0) p[6] = static_cast<std::uint8_t>(slotBase + n);
        }
    }

    if (Ctx.AlarmBox != 0) {
        Put16(b + 284, w.AlarmBox.Port);
        Put16(b + 286, w.AlarmBox.MaxVbDauer);
        std::uint8_t adr[kAlarmAdr] = {};
        for (int i = 0; i < 10; ++i) {
            std::memcpy(adr + 4 * i, w.AlarmBox.Netz[i].NetzAdr, 4);
            std::memcpy(adr + 40 + 4 * i, w.AlarmBox.Netz[i].SubAdr, 4);
        }
        Put16(b + 288, AppendBlock(adr, sizeof adr));
    }
}

bool Dyna_Speicher_Fkt::ParseIpBlock(const std::uint8_t* b, std::uint16_t version, const TCfgKunde& kunde) {
    auto& w = Doc.CfgData.WegIP;
    std::memcpy(w.OwnAdr, b + 24, 4);
    std::memcpy(w.SubAdr, b + 28, 4);
    std::memcpy(w.Gate1Adr, b + 32, 4);
    std::memcpy(Adr4(w), b + 36, 4);
    std::memcpy(w.Dns1Adr, b + 48, 4);
    std::memcpy(w.Dns2Adr, b + 52, 4);
    w.TcpRPort = Get16(b + 72);
    if (HasGma8(*this))
        w.TcpGMARPort = Get16(b + 74);
    else if (HasGma3to13(*this))
        w.TcpGMARPort = Get16(b + 78);
    w.TcpSerialRPort = Get16(b + 76);
    w.SourcePort = Get16(b + 280);

    w.WanAktiv = Bit(b[4], 0);
    w.DhcpIP = Bit(b[4], 2);
    w.DhcpNTP = Bit(b[4], 3);
    w.DhcpDNS = Bit(b[4], 4);
    w.FireWall = Bit(b[4], 5);
    w.Ping = Bit(b[4], 6);
    w.TcpFct = (b[5] & 15U) == 15 ? 0 : (b[5] & 15U);
    w.WanLanMode = (w.TcpFct == 2 && Ctx.Change_ZOQ_Ip_Betriebsart == 0) ? 1 : (b[5] >> 4);

    if (!ParsePortForward(Get16(b + 8))) return false;
    if (!FetchField(2, Get16(b + 6), w.DHCPName, sizeof w.DHCPName)) return false;

    w.NtpInterv = Get16(b + 64);
    char ntp[21] = "0.0.0.0";
    if (Get16(b + 66) != 0 && w.NtpInterv != 0) {
        if (!FetchField(2, Get16(b + 66), ntp, sizeof ntp)) return false;
        const bool hostNames = (kunde.OptFlags & kCfgOptDNSName) != 0;
        if ((!hostNames && !Global_Fkt::CheckIpPortText(std::string(ntp) + ":0", true)) || ntp[0] == '\0')
            std::strcpy(ntp, "0.0.0.0");
    }
    std::memset(w.NtpServ, 0, sizeof w.NtpServ);
    std::memcpy(w.NtpServ, ntp, std::strlen(ntp));

    if (!ParseLanRecord(Get16(b + 0))) return false;
    if (version >= 0x660 && w.TcpFct == 1 && !ParseDslModemRecord(Get16(b + 2))) return false;
    if (w.TcpFct == 2 && !ParseExtUnitRecord(Get16(b + 2))) return false;

    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const std::uint8_t* p = b + 80 + 24 * n;
        std::memcpy(r.IpAdr, p, 4);
        r.Qev = Bit(p[4], 0);
        r.Serial = Bit(p[4], 2);
        if (HasGma8(*this))
            r.Gma = Bit(p[4], 1);
        else if (HasGma3to13(*this))
            r.Gma = Bit(p[4], 3);
        if (p[6] != 255) {
            char rziel[sizeof r.RZiel] = {};
            if (!FetchRowSlot(p[6], rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
    }

    w.AlarmBox.Port = Get16(b + 284);
    w.AlarmBox.MaxVbDauer = Get16(b + 286);
    if (const std::uint16_t off = Get16(b + 288); off != 0) {
        const std::uint8_t* adr = DynRecord(off, kAlarmAdr);
        if (adr == nullptr) return false;
        for (int i = 0; i < 10; ++i) {
            std::memcpy(w.AlarmBox.Netz[i].NetzAdr, adr + 4 * i, 4);
            std::memcpy(w.AlarmBox.Netz[i].SubAdr, adr + 40 + 4 * i, 4);
        }
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildDslModemRecord() {
    const auto& m = Doc.CfgData.DslModem;
    if (m.Typ == 0) return 0;
    std::string adr = "192.168.200.138", eth = "192.168.200.137", msk = "255.255.255.252",
                router = "000.000.000.000";
    if (Ctx.BasePath.empty() == false) {
        rtl::TIniFile ini(Ctx.BasePath + ".mdm");
        adr = ini.ReadString("Datus", "IpAdr", adr);
        eth = ini.ReadString("Datus", "EthAdr", eth);
        msk = ini.ReadString("Datus", "EthMsk", msk);
        router = ini.ReadString("Datus", "EthRouter", router);
    }
    std::uint8_t r[kDslRecord] = {};
    r[0] = static_cast<std::uint8_t>(m.Typ);
    // The device needs the modem file's address; the working record keeps the one the user sees.
    ModemAddress(adr, "192.168.200.138", r + 4);
    ModemAddress(eth, "192.168.200.137", IpBlock + 24);
    ModemAddress(msk, "255.255.255.252", IpBlock + 28);
    ModemAddress(router, "000.000.000.000", IpBlock + 32);
    IpBlock[4] |= 0x20;
    Put16(r + 8, m.Vci);
    r[10] = static_cast<std::uint8_t>(m.Vpi);
    r[11] = static_cast<std::uint8_t>(m.AtmEncap);
    r[12] = m.ModeProtEncap == 1 ? 'a' : 'e';
    r[13] = m.Annex == 0 ? 'A' : (m.Annex == 2 ? 'J' : 'B');
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseDslModemRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kDslRecord);
    if (r == nullptr) return false;
    auto& m = Doc.CfgData.DslModem;
    m.Typ = r[0];
    std::memcpy(m.IpAdr, r + 4, 4);
    m.Vci = Get16(r + 8);
    m.Vpi = r[10];
    m.AtmEncap = r[11];
    if (r[12] == 'e')
        m.ModeProtEncap = 0;
    else if (r[12] == 'a')
        m.ModeProtEncap = 1;
    m.Annex = r[13] == 'A' ? 0 : (r[13] == 'J' ? 2 : 1);
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildExtUnitData() {
    const auto& e = Doc.CfgData.ExtUnit;
    const auto& z = Doc.CfgData.PppZiel[2];
    std::uint8_t r[kExtData] = {};
    r[0] = 1;
    r[4] = static_cast<std::uint8_t>(e.ModemTyp);
    Put32(r + 8, e.OpCode);
    PutInline(r + 12, 44, e.Apn, sizeof e.Apn);
    PutInline(r + 56, 44, e.ProvIni, sizeof e.ProvIni);
    PutInline(r + 100, 64, e.Pin, sizeof e.Pin);
    r[164] = static_cast<std::uint8_t>(z.Protokoll & 15U);
    r[165] = static_cast<std::uint8_t>(((z.DNSTyp & 15U) << 4) | (z.Firewall & 1U) | ((z.Ping & 1U) << 1));
    PutInline(r + 168, 52, z.User, sizeof z.User);
    PutInline(r + 220, 100, z.Pwd, sizeof z.Pwd);
    std::memcpy(r + 320, z.Ip1Adr, 4);
    std::memcpy(r + 324, z.Ip2Adr, 4);
    std::memcpy(r + 328, z.Dns1Adr, 4);
    std::memcpy(r + 332, z.Dns2Adr, 4);
    r[336] = static_cast<std::uint8_t>(z.Perma & 15U);
    Put16(r + 340, z.VBTime);
    Put16(r + 342, z.IdelTime);
    Put16(r + 344, 15);
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

std::uint16_t Dyna_Speicher_Fkt::BuildExtUnitRecord() {
    std::uint8_t r[kExtHead] = {};
    Put16(r + 0, BuildExtUnitData());
    Put16(r + 2, 10);
    return static_cast<std::uint16_t>(AppendBlock(r, sizeof r));
}

bool Dyna_Speicher_Fkt::ParseExtUnitRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kExtHead);
    return r != nullptr && ParseExtUnitData(Get16(r));
}

bool Dyna_Speicher_Fkt::ParseExtUnitData(std::uint16_t offset) {
    if (offset == 0) return true;
    const std::uint8_t* r = DynRecord(offset, kExtData);
    if (r == nullptr) return false;
    auto& e = Doc.CfgData.ExtUnit;
    auto& z = Doc.CfgData.PppZiel[2];
    Put32(reinterpret_cast<std::uint8_t*>(&e) + kExtUnitWort0, r[0]);
    e.ModemTyp = r[4];
    e.OpCode = Get32(r + 8);
    InlineText(r + 12, 44, e.Apn, sizeof e.Apn);
    InlineText(r + 56, 44, e.ProvIni, sizeof e.ProvIni);
    InlineText(r + 100, 64, e.Pin, sizeof e.Pin);
    z.Protokoll = r[164] & 15U;
    z.DNSTyp = r[165] >> 4;
    z.Firewall = r[165] & 1U;
    z.Ping = (r[165] >> 1) & 1U;
    InlineText(r + 168, 52, z.User, sizeof z.User);
    InlineText(r + 220, 100, z.Pwd, sizeof z.Pwd);
    std::memcpy(z.Ip1Adr, r + 320, 4);
    std::memcpy(z.Ip2Adr, r + 324, 4);
    std::memcpy(z.Dns1Adr, r + 328, 4);
    std::memcpy(z.Dns2Adr, r + 332, 4);
    z.Perma = r[336] & 15U;
    z.VBTime = Get16(r + 340);
    z.IdelTime = Get16(r + 342);
    std::memset(z.Name, 0, sizeof z.Name);
    rtl::ToRecordText(z.Name, sizeof z.Name, Gf.ReadLangText("PPP", "ZOQ_PPPZiel"));
    return true;
}
