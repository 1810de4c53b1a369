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

constexpr const char* kNoAddress4 = "0.0.0.0";

void CopyText4(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

void TLegacyConvert::ConvertGsmBlock4(const std::uint8_t* b) {
    TCfgWegGSM& w = D.WegGSM;
    Img.Text(TTextBase::TB0, Get16(b + 2), w.Pin, sizeof w.Pin);
    w.ModemTyp = b[5];
    w.Aktiv = Bit(b[6], 0);
    w.OpMode = Bits(b[6], 1, 3);
    w.OpCode = Get32(b + 12);
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 32 + 24 * n;
        TCfgFernzugangGsm& r = w.Fernzugang[n];
        Img.Text(TTextBase::TB0, Get16(p), r.Nr, sizeof r.Nr);
        r.Nsl = Bit(p[2], 0);
        // Rows carry their mode and options from 0x312 on.
        if (version_ < 0x312) continue;
        r.Mode = p[5];
        if (r.Mode == 2) AnsageOf(p[6], r.Ansage, sizeof r.Ansage);
        r.Dtmf = Bit(p[2], 1);
        r.Qev = Bit(p[2], 2);
        r.Gma = Bit(p[2], 3);
        r.Serial = Bit(p[2], 5);
        r.RRuf = Bit(p[2], 4);
    }
}

void TLegacyConvert::ConvertGprsBlock4(const std::uint8_t* b) {
    // The GPRS block fills the GSM path and the first PPP destination.
    TCfgWegGSM& w = D.WegGSM;
    Img.Text(TTextBase::TB0, Get16(b + 0), w.Pin, sizeof w.Pin);
    w.ModemTyp = b[3];
    w.Aktiv = Bit(b[4], 0);
    w.OpMode = Bits(b[4], 1, 3);
    w.OpCode = Get32(b + 8);
    Img.Text(TTextBase::TB1, Get16(b + 46), w.Apn, sizeof w.Apn);
    if (gen_ == TGeneration::V330) return;
    TCfgPppZiel& z = D.PppZiel[0];
    CopyText4("Ziel1", z.Name, sizeof z.Name);
    z.Weg = 1;
    if (Get16(b + 48) == 0) {
        z.Protokoll = 0;
    } else {
        z.VbDir = 0;
        z.Protokoll = 1;
        Img.Text(TTextBase::TB1, Get16(b + 48), z.User, sizeof z.User);
        Img.Text(TTextBase::TB1, Get16(b + 50), z.Pwd, sizeof z.Pwd);
    }
}

void TLegacyConvert::ConvertIpBlock4(const std::uint8_t* b) {
    TCfgWegIP& w = D.WegIP;
    std::memcpy(&w, b, 16);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&w) + 24, b + 24, 8);
    w.TcpRPort = Get16(b + 96);
    w.TcpGMARPort = Get16(b + 98);
    w.TcpSerialRPort = Get16(b + 100);
    const bool v330 = gen_ == TGeneration::V330;
    w.WanAktiv = gen_ == TGeneration::V425 ? 1u : Bit(b[44], 0);
    places::IpWord126(w, Bit(b[44], 1));
    w.DhcpIP = Bit(b[44], 2);
    w.DhcpNTP = Bit(b[44], 3);
    w.DhcpDNS = Bit(b[44], 4);
    w.NtpInterv = Get16(b + 40);
    if (!v330 && Get16(b + 46) != 0) Img.Text(TTextBase::TB1, Get16(b + 46), w.DHCPName, sizeof w.DHCPName);

    // The time server: only a dotted address; anything else is no address. 3.30 takes the
    // whole text whatever the interval (the field cuts it).
    std::string server = kNoAddress4;
    if (v330 && Get16(b + 42) != 0)
        server = Img.TextString(TTextBase::TB1, Get16(b + 42));
    else if (Get16(b + 42) != 0 && w.NtpInterv != 0)
        server = Img.TextString(TTextBase::TB1, Get16(b + 42)).substr(0, 20);
    if (!Global_Fkt::CheckIpPortText(server + ":0", true)) server = kNoAddress4;
    if (server.empty()) server = kNoAddress4;
    CopyText4(server, w.NtpServ, sizeof w.NtpServ);

    if (const std::uint8_t* r = Img.Record(Get16(b + 56), 45)) {
        std::memcpy(w.LanAdr, r, 4);
        std::memcpy(w.LanMask, r + 4, 4);
        w.LanFunction = Bit(r[24], 0);
        w.LanFirewall = Bit(r[24], 1);
        w.LanPing = Bit(r[24], 2);
        w.LanPppZiel = r[44];
    }
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 116 + 24 * n;
        TCfgFernzugangIp& r = w.Fernzugang[n];
        std::memcpy(r.IpAdr, p, 4);
        r.Qev = Bit(p[4], 0);
        r.Gma = Bit(p[4], 1);
        r.Serial = Bit(p[4], 2);
        RowName(p[6], r.RZiel, sizeof r.RZiel);
    }
}

} // namespace legacy
