// The GSM, GPRS and IP path blocks of the generations 4.30 and 4.25 (their ISDN, PSTN and X.31
// blocks share the newer converters).
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgRecord.h"

#include <cstring>
#include <string>

namespace legacy {

namespace {

// Fills the GSM path, the IP path and the first PPP destination from blocks whose fields sit at
// fixed distances from the cursor `b`. Texts are stored as 16-bit references and resolved through
// `Img` against one of two text bases, so each field must keep its base. The GSM and GPRS
// converters write the same `D.WegGSM`. Generation 3.30 passes through some branches here too,
// with fewer fields.
constexpr const char* kNoAddress4 = "0.0.0.0";

// Cuts the text to `cap - 1` characters and zeroes the rest, so the field is terminated and holds
// no old bytes. `cap` must be at least 1, since 0 would wrap around.
void CopyText4(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

void TLegacyConvert::ConvertGsmBlock4(const bytes::TByteCursor& b) {
    TCfgWegGSM& w = D.WegGSM;
    Img.Text(TTextBase::TB0, b.U16At(2), w.Pin, sizeof w.Pin);
    w.ModemTyp = b.U8At(5);
    w.Aktiv = Bit(b.U8At(6), 0);
    w.OpMode = Bits(b.U8At(6), 1, 3);
    w.OpCode = b.U32At(12);
    // Rows start at 32 and are 24 bytes long, so row 7 begins at 200.
    for (int n = 0; n < 8; ++n) {
        const bytes::TByteCursor p = b.From(32 + 24 * n);
        TCfgFernzugangGsm& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, p.U16At(0), r.Nr, sizeof r.Nr);
        r.Nsl = Bit(p.U8At(2), 0);
        // Rows carry their mode and options from 0x312 on.
        if (version_ < 0x312) continue;
        r.Mode = p.U8At(5);
        if (r.Mode == 2) AnsageOf(p.U8At(6), r.Ansage, sizeof r.Ansage);
        r.Dtmf = Bit(p.U8At(2), 1);
        r.Qev = Bit(p.U8At(2), 2);
        r.Gma = Bit(p.U8At(2), 3);
        r.Serial = Bit(p.U8At(2), 5);
        r.RRuf = Bit(p.U8At(2), 4);
    }
}

void TLegacyConvert::ConvertGprsBlock4(const bytes::TByteCursor& b) {
    // The GPRS block fills the GSM path and the first PPP destination.
    TCfgWegGSM& w = D.WegGSM;
    Img.Text(TTextBase::TB0, b.U16At(0), w.Pin, sizeof w.Pin);
    w.ModemTyp = b.U8At(3);
    w.Aktiv = Bit(b.U8At(4), 0);
    w.OpMode = Bits(b.U8At(4), 1, 3);
    w.OpCode = b.U32At(8);
    Img.Text(TTextBase::TB1, b.U16At(46), w.Apn, sizeof w.Apn);
    if (gen_ == TGeneration::V330) return;
    // The destination records are converted after the path blocks, so a valid PPP record 0
    // overwrites what is set here.
    TCfgPppZiel& z = D.PppZiel[0];
    CopyText4("Ziel1", z.Name, sizeof z.Name);
    z.Weg = 1;
    // The user name reference decides the protocol: without one it is 0, and user, password and
    // direction are left alone.
    if (b.U16At(48) == 0) {
        z.Protokoll = 0;
    } else {
        z.VbDir = 0;
        z.Protokoll = 1;
        Img.Text(TTextBase::TB1, b.U16At(48), z.User, sizeof z.User);
        Img.Text(TTextBase::TB1, b.U16At(50), z.Pwd, sizeof z.Pwd);
    }
}

void TLegacyConvert::ConvertIpBlock4(const bytes::TByteCursor& b) {
    TCfgWegIP& w = D.WegIP;
    // Raw copies to equal offsets: bytes 0 to 15 and 24 to 31 of `TCfgWegIP` must keep the block's
    // layout. Bytes 16 to 23 are not copied.
    b.CopyAt(0, &w, 16);
    b.CopyAt(24, reinterpret_cast<std::uint8_t*>(&w) + 24, 8);
    w.TcpRPort = b.U16At(96);
    w.TcpGMARPort = b.U16At(98);
    w.TcpSerialRPort = b.U16At(100);
    const bool v330 = gen_ == TGeneration::V330;
    // 4.25 counts as active whatever bit 0 says.
    w.WanAktiv = gen_ == TGeneration::V425 ? 1u : Bit(b.U8At(44), 0);
    places::IpWord126(w, Bit(b.U8At(44), 1));
    w.DhcpIP = Bit(b.U8At(44), 2);
    w.DhcpNTP = Bit(b.U8At(44), 3);
    w.DhcpDNS = Bit(b.U8At(44), 4);
    w.NtpInterv = b.U16At(40);
    if (!v330 && b.U16At(46) != 0) Img.Text(TTextBase::TB1, b.U16At(46), w.DHCPName, sizeof w.DHCPName);

    // The time server: only a dotted address; anything else is no address. 3.30 takes the
    // whole text whatever the interval (the field cuts it).
    std::string server = kNoAddress4;
    // Outside 3.30 a server is taken only with a nonzero interval, so `NtpInterv` must be read
    // before this point.
    if (v330 && b.U16At(42) != 0)
        server = Img.TextString(TTextBase::TB1, b.U16At(42));
    else if (b.U16At(42) != 0 && w.NtpInterv != 0)
        server = Img.TextString(TTextBase::TB1, b.U16At(42)).substr(0, 20);
    // The check works on address and port together, so a port of 0 is appended for the test only;
    // `server` itself stays without it.
    if (!Global_Fkt::CheckIpPortText(server + ":0", true)) server = kNoAddress4;
    if (server.empty()) server = kNoAddress4;
    CopyText4(server, w.NtpServ, sizeof w.NtpServ);

    // 45 bytes are needed because the last field read is byte 44. Without the record the LAN
    // fields stay as they were.
    if (const bytes::TByteCursor r = Img.Record(b.U16At(56), 45)) {
        r.CopyAt(0, w.LanAdr, 4);
        r.CopyAt(4, w.LanMask, 4);
        w.LanFunction = Bit(r.U8At(24), 0);
        w.LanFirewall = Bit(r.U8At(24), 1);
        w.LanPing = Bit(r.U8At(24), 2);
        w.LanPppZiel = r.U8At(44);
    }
    for (int n = 0; n < 8; ++n) {
        const bytes::TByteCursor p = b.From(116 + 24 * n);
        TCfgFernzugangIp& r = w.Fernzugang[n];
        p.CopyAt(0, r.IpAdr, 4);
        r.Qev = Bit(p.U8At(4), 0);
        r.Gma = Bit(p.U8At(4), 1);
        r.Serial = Bit(p.U8At(4), 2);
        RowName(p.U8At(6), r.RZiel, sizeof r.RZiel);
    }
}

} // namespace legacy
