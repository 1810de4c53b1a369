// The IP path block with its remote-access rows and alarm-box addresses, and the WAN access
// records: the DSL modem (with the modem file) and the external unit.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/AlarmBox.h"
#include "core/fields/DslModem.h"
#include "core/fields/ExtUnit.h"
#include "core/fields/FernzugangIp.h"
#include "core/fields/WegIP.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace image_bytes;

namespace {

// Path number given to PathSlotBase, which yields the first slot of this path's eight remote rows.
constexpr int kWegIp = 3;
// Byte place in Common of a table of 16-bit offsets, one per row slot: slot 11 lies at 1524 + 2 *
// 11 = 1546.
constexpr std::size_t kSlotTable = 1524;
// Record sizes are shared by builder and parser. Changing one alters what DynRecord asks for, so
// files written with the former size would be cut differently.
constexpr std::size_t kDslRecord = 56;
constexpr std::size_t kExtHead = 36;
constexpr std::size_t kExtData = 388;
// Ten addresses of 4 bytes followed by ten SubAdr values of 4 bytes.
constexpr std::size_t kAlarmAdr = 80;
/// The fourth address of the WAN interface, not yet named in the record.
constexpr std::size_t kWegIpAdr4 = 12;
/// The first word of the external-unit area, not yet named in the record.
constexpr std::size_t kExtUnitWort0 = 0;

// The plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Decides which place in the block carries the GMA port and which bit carries a row's Gma flag:
// word 74 and bit 1 here, word 78 and bit 3 for the functions tested below.
bool HasGma8(const Dyna_Speicher_Fkt& img) {
    return img.Gf.HasSchnittstFunction(8);
}
bool HasGma3to13(const Dyna_Speicher_Fkt& img) {
    return img.Gf.HasSchnittstFunction(3) || img.Gf.HasSchnittstFunction(4) ||
           img.Gf.HasSchnittstFunction(5) || img.Gf.HasSchnittstFunction(6) ||
           img.Gf.HasSchnittstFunction(13);
}

// Reaches the address by raw offset, so the layout of TCfgWegIP must keep these four bytes at
// offset 12.
std::uint8_t* Adr4(TCfgWegIP& w) {
    return reinterpret_cast<std::uint8_t*>(&w) + kWegIpAdr4;
}

bool IsZero(const std::uint8_t* a) {
    return a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0;
}

/// An address of the modem file: four groups of three digits at positions 1, 5, 9 and 13. A
/// value written any other way keeps the default, so that no guessed address reaches the device.
void ModemAddress(const std::string& text, const char* fallback, bytes::TByteWriter out, std::size_t at) {
    // Collects all four groups before writing, so a text that fails halfway leaves the output
    // bytes untouched.
    auto parse = [&out, at](const std::string& t) {
        // Fifteen characters are three digits times four plus three dots. Longer text passes, and
        // whatever follows the fifteenth character is ignored.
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
        out.CopyAt(at, a, 4);
        return true;
    };
    // The fallback goes through the same parser, so it too must be written with three digits per
    // group; otherwise nothing is stored.
    if (!parse(text)) parse(fallback);
}

/// Copies an inline text of `space` bytes of a record into a field of cap bytes.
void InlineText(const bytes::TByteCursor& rec, std::size_t at, std::size_t space, char* dst,
                std::size_t cap) {
    // One byte of the destination is kept for the terminator, so a text that fills its space in
    // the record is cut to cap - 1 characters.
    const std::size_t n = std::min(rec.LengthAt(at, space), cap - 1);
    rec.CopyAt(at, dst, n);
    dst[n] = '\0';
}

// Writes no terminator of its own: it leaves the last byte of the space alone and relies on the
// caller's record being zeroed. A space of 44 takes at most 43 characters.
void PutInline(bytes::TByteWriter& rec, std::size_t at, std::size_t space, const char* src, std::size_t cap) {
    rec.CopyAt(at, src, std::min(strnlen(src, cap), space - 1));
}

} // namespace

// Fills the fixed block and appends the variable parts to the dynamic area, keeping only their
// 16-bit offsets in the block. The steps depend on their order, because byte 4 is first set and
// then extended with Or8At, and the modem record overwrites addresses written earlier.
void Dyna_Speicher_Fkt::BuildIpBlock() {
    auto& w = Doc.CfgData.WegIP;
    const auto& geraet = Doc.CfgData.Geraet;
    bytes::TByteWriter b(IpBlock);
    // The modem record written below puts the modem file's addresses over the WAN addresses.
    WriteImageBlock(TAreaId::WegIP, fields::WegIP::image::IpPath, w, b);
    b.CopyAt(36, Adr4(w), 4);
    // When both tests hold, the port is written to both places; the parser then takes the one at
    // 74.
    if (HasGma8(*this)) b.Put16At(74, w.TcpGMARPort);
    if (HasGma3to13(*this)) b.Put16At(78, w.TcpGMARPort);

    // Without an own address and without DHCP the WAN flag is stored as off, whatever WanAktiv
    // says.
    const bool noAddress = IsZero(w.OwnAdr) && w.DhcpIP == 0;
    b.Put8At(4, (noAddress || geraet.DevSubTyp == 4) ? 0 : Flag(w.WanAktiv, 0));
    // Taken before further bits are merged into byte 4, so it reflects the WAN flag alone. Moving
    // it down would mix in the firewall, ping and DHCP bits.
    Doc.IpWanAktiv = b.U8At(4);
    // Two values share the byte: TcpFct 2 with WanLanMode 1 gives 0x12.
    b.Put8At(5, static_cast<std::uint8_t>((w.TcpFct & 15U) | ((w.WanLanMode & 15U) << 4)));
    // This function switches the WAN bit on even if the address test above cleared it;
    // Doc.IpWanAktiv keeps the earlier value.
    if (w.TcpFct == 1) b.Or8At(4, 1);
    b.Or8At(4, static_cast<std::uint8_t>(Flag(w.FireWall, 5) | Flag(w.Ping, 6) | 0x02));

    const std::string ntp(w.NtpServ, strnlen(w.NtpServ, sizeof w.NtpServ));
    if (ntp != "0.0.0.0") b.Put16At(66, AppendString(ntp));
    b.Or8At(4, static_cast<std::uint8_t>(Flag(w.DhcpIP, 2) | Flag(w.DhcpNTP, 3) | Flag(w.DhcpDNS, 4)));
    if (w.DHCPName[0] != '\0' && w.DhcpIP != 0) b.Put16At(6, AppendField(w.DHCPName, sizeof w.DHCPName));

    if (w.LanFunction == 2 || w.LanFunction == 3) b.Put16At(8, BuildPortForward());
    const std::uint32_t kind = Doc.CfgKunde.DevKind;
    if (geraet.DevSubTyp == 4 || kind == 2 || kind == 4 || kind == 7) b.Put16At(0, BuildLanRecord());
    // Must come after byte 4 and the catalogue fields are written, since the modem builder changes
    // IpBlock directly.
    if (w.TcpFct == 1)
        b.Put16At(2, BuildDslModemRecord());
    else if (w.TcpFct == 2)
        b.Put16At(2, BuildExtUnitRecord());
    b.Put8At(272, (w.TcpFct == 1 && geraet.DevTyp == 7 && Doc.CfgData.PppZiel[1].Name[0] != '\0') ? 1 : 0);

    const bool f8 = HasGma8(*this), f3 = HasGma3to13(*this);
    // Slots are numbered across paths, so row n of this path owns slot slotBase + n.
    const int slotBase = PathSlotBase(kWegIp);
    for (int n = 0; n < 8; ++n) {
        const auto& r = w.Fernzugang[n];
        // Rows are 24 bytes each from 80 on: row 0 at 80, row 7 at 248, ending just before the
        // flag byte at 272.
        bytes::TByteWriter p = b.SubAt(80 + 24 * n, 24);
        WriteImageBlock(TAreaId::FernzugangIp, fields::FernzugangIp::image::Remote, r, p);
        p.Put8At(4, static_cast<std::uint8_t>(Flag(r.Qev, 0) | Flag(r.Serial, 2) | (f8 ? Flag(r.Gma, 1) : 0) |
                                              (f3 ? Flag(r.Gma, 3) : 0)));
        // 255 marks a row without a slot; the parser then leaves RZiel alone.
        p.Put8At(6, 255);
        if (Doc.CfgKunde.OptRRuf != 0) {
            const std::uint16_t rec =
                AppendSlotText(std::string(r.RZiel, strnlen(r.RZiel, sizeof r.RZiel)).c_str());
            // The text's offset goes into the slot table in Common, and the row itself holds only
            // the slot number. An offset of 0 clears the table entry and leaves the row at 255.
            bytes::TByteWriter(Common).Put16At(kSlotTable + 2 * (slotBase + n), rec);
            if (rec != 0) p.Put8At(6, static_cast<std::uint8_t>(slotBase + n));
        }
    }

    if (Ctx.AlarmBox != 0) {
        WriteImageBlock(TAreaId::AlarmBox, fields::AlarmBox::image::IpPath, w.AlarmBox, b);
        std::uint8_t adrBytes[kAlarmAdr] = {};
        bytes::TByteWriter adr(adrBytes);
        for (int i = 0; i < 10; ++i) {
            adr.CopyAt(4 * i, w.AlarmBox.Netz[i].NetzAdr, 4);
            adr.CopyAt(40 + 4 * i, w.AlarmBox.Netz[i].SubAdr, 4);
        }
        b.Put16At(288, AppendBlock(adr));
    }
}

// Needs the read state attached by ReadImage, because the offsets lead into the dynamic area. It
// stops with false at the first record that cannot be fetched; fields set until then stay changed,
// and ReadImage restores the earlier configuration.
bool Dyna_Speicher_Fkt::ParseIpBlock(const bytes::TByteCursor& b, std::uint16_t version,
                                     const TCfgKunde& kunde) {
    auto& w = Doc.CfgData.WegIP;
    ReadImageBlock(TAreaId::WegIP, fields::WegIP::image::IpPath, b, w);
    b.CopyAt(36, Adr4(w), 4);
    if (HasGma8(*this))
        w.TcpGMARPort = b.U16At(74);
    else if (HasGma3to13(*this))
        w.TcpGMARPort = b.U16At(78);

    w.WanAktiv = Bit(b.U8At(4), 0);
    w.DhcpIP = Bit(b.U8At(4), 2);
    w.DhcpNTP = Bit(b.U8At(4), 3);
    w.DhcpDNS = Bit(b.U8At(4), 4);
    w.FireWall = Bit(b.U8At(4), 5);
    w.Ping = Bit(b.U8At(4), 6);
    // A stored nibble of 15 is read as 0. TcpFct must be set before the next line, which depends
    // on it.
    w.TcpFct = (b.U8At(5) & 15U) == 15 ? 0 : (b.U8At(5) & 15U);
    // For TcpFct 2 the stored mode is replaced by 1 unless Ctx.Change_ZOQ_Ip_Betriebsart is set.
    w.WanLanMode = (w.TcpFct == 2 && Ctx.Change_ZOQ_Ip_Betriebsart == 0) ? 1 : (b.U8At(5) >> 4);

    if (!ParsePortForward(b.U16At(8))) return false;
    if (!FetchField(2, b.U16At(6), w.DHCPName, sizeof w.DHCPName)) return false;

    char ntp[21] = "0.0.0.0";
    if (b.U16At(66) != 0 && w.NtpInterv != 0) {
        if (!FetchField(2, b.U16At(66), ntp, sizeof ntp)) return false;
        const bool hostNames = (kunde.OptFlags & kCfgOptDNSName) != 0;
        // The checker expects an address with a port, hence the added ":0". With the DNS name
        // option any non-empty text is accepted; otherwise an unusable one falls back to the
        // default instead of refusing the file.
        if ((!hostNames && !Global_Fkt::CheckIpPortText(std::string(ntp) + ":0", true)) || ntp[0] == '\0')
            std::strcpy(ntp, "0.0.0.0");
    }
    // The copy below brings no terminator, so the cleared bytes behind the text provide it.
    std::memset(w.NtpServ, 0, sizeof w.NtpServ);
    std::memcpy(w.NtpServ, ntp, std::strlen(ntp));

    if (!ParseLanRecord(b.U16At(0))) return false;
    // Images older than 0x660 have their modem offset ignored, even with TcpFct 1.
    if (version >= 0x660 && w.TcpFct == 1 && !ParseDslModemRecord(b.U16At(2))) return false;
    if (w.TcpFct == 2 && !ParseExtUnitRecord(b.U16At(2))) return false;

    for (int n = 0; n < 8; ++n) {
        auto& r = w.Fernzugang[n];
        const bytes::TByteCursor p = b.SubAt(80 + 24 * n, 24);
        ReadImageBlock(TAreaId::FernzugangIp, fields::FernzugangIp::image::Remote, p, r);
        r.Qev = Bit(p.U8At(4), 0);
        r.Serial = Bit(p.U8At(4), 2);
        if (HasGma8(*this))
            r.Gma = Bit(p.U8At(4), 1);
        else if (HasGma3to13(*this))
            r.Gma = Bit(p.U8At(4), 3);
        if (p.U8At(6) != 255) {
            // Fetched into a local buffer first, so RZiel changes only when the slot could be
            // read.
            char rziel[sizeof r.RZiel] = {};
            if (!FetchRowSlot(p.U8At(6), rziel, sizeof rziel)) return false;
            std::memcpy(r.RZiel, rziel, sizeof rziel);
        }
    }

    ReadImageBlock(TAreaId::AlarmBox, fields::AlarmBox::image::IpPath, b, w.AlarmBox);
    // Offset 0 means no address record and is no error; the addresses then keep their values.
    if (const std::uint16_t off = b.U16At(288); off != 0) {
        const bytes::TByteCursor adr = DynRecord(off, kAlarmAdr);
        if (!adr) return false;
        for (int i = 0; i < 10; ++i) {
            adr.CopyAt(4 * i, w.AlarmBox.Netz[i].NetzAdr, 4);
            adr.CopyAt(40 + 4 * i, w.AlarmBox.Netz[i].SubAdr, 4);
        }
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildDslModemRecord() {
    const auto& m = Doc.CfgData.DslModem;
    // Returns before IpBlock is touched, so without a modem type the WAN addresses of the working
    // record remain.
    if (m.Typ == 0) return 0;
    std::string adr = "192.168.200.138", eth = "192.168.200.137", msk = "255.255.255.252",
                router = "000.000.000.000";
    // Each key missing from the modem file keeps its preset, and without a base path all four
    // presets are used.
    if (Ctx.BasePath.empty() == false) {
        rtl::TIniFile ini(Ctx.BasePath + ".mdm");
        adr = ini.ReadString("Datus", "IpAdr", adr);
        eth = ini.ReadString("Datus", "EthAdr", eth);
        msk = ini.ReadString("Datus", "EthMsk", msk);
        router = ini.ReadString("Datus", "EthRouter", router);
    }
    std::uint8_t rBytes[kDslRecord] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::DslModem, fields::DslModem::image::Modem, m, r);
    // The device needs the modem file's address; the working record keeps the one the user sees.
    ModemAddress(adr, "192.168.200.138", r, 4);
    // A second writer on the block BuildIpBlock is filling: bytes 24 to 35 are replaced in place.
    bytes::TByteWriter block(IpBlock);
    ModemAddress(eth, "192.168.200.137", block, 24);
    ModemAddress(msk, "255.255.255.252", block, 28);
    ModemAddress(router, "000.000.000.000", block, 32);
    // This is the bit ParseIpBlock reads into FireWall, so a block with a modem record reads back
    // with it set.
    block.Or8At(4, 0x20);
    r.Put8At(12, m.ModeProtEncap == 1 ? 'a' : 'e');
    // Annex 0 is stored as 'A', 2 as 'J' and anything else as 'B'; the parser likewise turns every
    // other letter into 1.
    r.Put8At(13, m.Annex == 0 ? 'A' : (m.Annex == 2 ? 'J' : 'B'));
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseDslModemRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kDslRecord);
    if (!r) return false;
    auto& m = Doc.CfgData.DslModem;
    ReadImageBlock(TAreaId::DslModem, fields::DslModem::image::Modem, r, m);
    r.CopyAt(4, m.IpAdr, 4);
    // Any other letter leaves ModeProtEncap as it was.
    if (r.U8At(12) == 'e')
        m.ModeProtEncap = 0;
    else if (r.U8At(12) == 'a')
        m.ModeProtEncap = 1;
    m.Annex = r.U8At(13) == 'A' ? 0 : (r.U8At(13) == 'J' ? 2 : 1);
    return true;
}

// Joins the external unit with PPP destination 2, whose login, addresses and timers travel in the
// same record.
std::uint16_t Dyna_Speicher_Fkt::BuildExtUnitData() {
    const auto& e = Doc.CfgData.ExtUnit;
    const auto& z = Doc.CfgData.PppZiel[2];
    std::uint8_t rBytes[kExtData] = {};
    bytes::TByteWriter r(rBytes);
    r.Put8At(0, 1);
    WriteImageBlock(TAreaId::ExtUnit, fields::ExtUnit::image::Unit, e, r);
    PutInline(r, 12, 44, e.Apn, sizeof e.Apn);
    PutInline(r, 56, 44, e.ProvIni, sizeof e.ProvIni);
    PutInline(r, 100, 64, e.Pin, sizeof e.Pin);
    r.Put8At(164, static_cast<std::uint8_t>(z.Protokoll & 15U));
    // DNSTyp sits in the high nibble, Firewall in bit 0 and Ping in bit 1: 2, 1 and 1 give 0x23.
    r.Put8At(165,
             static_cast<std::uint8_t>(((z.DNSTyp & 15U) << 4) | (z.Firewall & 1U) | ((z.Ping & 1U) << 1)));
    PutInline(r, 168, 52, z.User, sizeof z.User);
    PutInline(r, 220, 100, z.Pwd, sizeof z.Pwd);
    r.CopyAt(320, z.Ip1Adr, 4);
    r.CopyAt(324, z.Ip2Adr, 4);
    r.CopyAt(328, z.Dns1Adr, 4);
    r.CopyAt(332, z.Dns2Adr, 4);
    r.Put8At(336, static_cast<std::uint8_t>(z.Perma & 15U));
    r.Put16At(340, z.VBTime);
    r.Put16At(342, z.IdelTime);
    r.Put16At(344, 15);
    return static_cast<std::uint16_t>(AppendBlock(r));
}

std::uint16_t Dyna_Speicher_Fkt::BuildExtUnitRecord() {
    std::uint8_t rBytes[kExtHead] = {};
    bytes::TByteWriter r(rBytes);
    // The data record is appended first because the head must hold its offset.
    r.Put16At(0, BuildExtUnitData());
    r.Put16At(2, 10);
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseExtUnitRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kExtHead);
    // The cursor is tested before its offset is read, so a record that cannot be fetched yields
    // false.
    return r && ParseExtUnitData(r.U16At(0));
}

bool Dyna_Speicher_Fkt::ParseExtUnitData(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kExtData);
    if (!r) return false;
    auto& e = Doc.CfgData.ExtUnit;
    auto& z = Doc.CfgData.PppZiel[2];
    // Widened to 32 bits because the target is a whole word; copying one byte would leave the
    // other three at their old values.
    const std::uint32_t word0 = r.U8At(0);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&e) + kExtUnitWort0, &word0, sizeof word0);
    ReadImageBlock(TAreaId::ExtUnit, fields::ExtUnit::image::Unit, r, e);
    InlineText(r, 12, 44, e.Apn, sizeof e.Apn);
    InlineText(r, 56, 44, e.ProvIni, sizeof e.ProvIni);
    InlineText(r, 100, 64, e.Pin, sizeof e.Pin);
    z.Protokoll = r.U8At(164) & 15U;
    z.DNSTyp = r.U8At(165) >> 4;
    z.Firewall = r.U8At(165) & 1U;
    z.Ping = (r.U8At(165) >> 1) & 1U;
    InlineText(r, 168, 52, z.User, sizeof z.User);
    InlineText(r, 220, 100, z.Pwd, sizeof z.Pwd);
    r.CopyAt(320, z.Ip1Adr, 4);
    r.CopyAt(324, z.Ip2Adr, 4);
    r.CopyAt(328, z.Dns1Adr, 4);
    r.CopyAt(332, z.Dns2Adr, 4);
    z.Perma = r.U8At(336) & 15U;
    z.VBTime = r.U16At(340);
    z.IdelTime = r.U16At(342);
    // The record carries no name for this destination, so a fixed language text takes the place of
    // any earlier name.
    std::memset(z.Name, 0, sizeof z.Name);
    rtl::ToRecordText(z.Name, sizeof z.Name, Gf.ReadLangText("PPP", "ZOQ_PPPZiel"));
    return true;
}
