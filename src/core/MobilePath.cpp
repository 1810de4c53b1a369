/*
 * Turns provider lists into choices and writes the modem settings into the configuration record.
 * Providers come either from the settings file or from the device's reported table; both port
 * writers fill their record through WritePort. Nothing is kept between calls, so results depend
 * only on the arguments and, for ReadProviders, on the file.
 */
#include "core/MobilePath.h"

#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <cstring>

namespace mobile {

namespace {

constexpr const char* kSection = "GSM Provider";
constexpr std::size_t kTextLength = 40;

// The record is filled completely even when the modem is absent; only Aktiv tells the difference.
// The name is cut to leave a terminating zero.
void WritePort(TCfgSchnittstPort& p, bool present, int number, int function, const char* name,
               std::uint32_t baud, std::uint32_t handshake) {
    p.Aktiv = present ? 1 : 0;
    p.SchnittstNr = static_cast<std::uint32_t>(number);
    p.Funktion = static_cast<std::uint32_t>(function);
    p.Baudrate = baud;
    p.DatenBits = 8;
    p.StopBits = 1;
    p.Paritaet = 110; // 'n'
    p.PortOption = handshake;
    std::memset(p.TypName, 0, sizeof p.TypName);
    std::strncpy(p.TypName, name, sizeof p.TypName - 1);
}

} // namespace

std::vector<TProvider> ReadProviders(const std::string& settingsFile) {
    std::vector<TProvider> list{{"----", "", "----"}};
    const rtl::TIniFile ini(settingsFile);
    for (int k = 1; k <= 99; ++k) {
        // The default "**" marks a missing key, so a gap in the numbering does not end the search.
        // List positions can therefore differ from key numbers: with only Provider1 and Provider3
        // present, the latter becomes entry 2.
        const std::string value = ini.ReadString(kSection, "Provider" + std::to_string(k), "**");
        if (value.empty() || value == "**") continue;
        TProvider p;
        p.Apn = ini.ReadString(kSection, "ProviderAPN" + std::to_string(k), "").substr(0, kTextLength);
        const std::size_t semi = value.find(';');
        // A value without ";" is a code without a name.
        p.Name = semi == std::string::npos ? std::string() : value.substr(0, semi).substr(0, kTextLength);
        // The split is at the first semicolon: "Net;123" gives the name "Net" and the code "123".
        // Unlike the name and the APN, the code is not shortened.
        p.OpCode = semi == std::string::npos ? value : value.substr(semi + 1);
        list.push_back(std::move(p));
    }
    return list;
}

int ProviderOfCode(const std::vector<TProvider>& providers, const std::string& opCode) {
    if (opCode.empty() || opCode == "0") return 0;
    for (std::size_t i = 0; i < providers.size(); ++i)
        if (providers[i].OpCode == opCode) return static_cast<int>(i);
    return 0;
}

TReportedProviders SortReported(const TCfgGsmProvider (&table)[8]) {
    TReportedProviders r;
    for (int i = 0; i < 8; ++i) {
        if (table[i].Name[0] == '\0') continue;
        // A state above 3 puts the provider in neither list.
        const std::uint8_t state = table[i].State;
        if (state == 1 || state == 2)
            r.Usable.push_back(i);
        else if (state == 0 || state == 3)
            r.Others.push_back(i);
    }
    return r;
}

void WriteGsmModemPort(TCfgData& d, std::uint32_t devKind) {
    const std::uint32_t dev = d.Geraet.DevTyp;
    const bool gprs = dev == 7 || dev == 8 || dev == 12;
    std::uint32_t baud = gprs ? 19200 : 9600;
    // Kind 7 replaces the speed and sets the port option but leaves function and name alone:
    // device type 8 with kind 7 gives function 10, "GPRS", 115200 and option 1.
    if (devKind == 7) baud = 115200;
    WritePort(d.SchnittstPort[2], d.WegGSM.Aktiv != 0, 2, gprs ? 10 : 9, gprs ? "GPRS" : "GSM", baud,
              devKind == 7 ? 1 : 0);
}

int WriteUmtsModemPort(TCfgData& d, bool askDevKind, std::uint32_t devKind) {
    int k = -1;
    // Looking for function 11 first makes a repeated store reuse its own record instead of taking
    // a second one. The last resort, record 4, is overwritten whatever function it had.
    for (int r : {3, 4, 5})
        if (k < 0 && d.SchnittstPort[r].Funktion == 11) k = r;
    if (k < 0 && d.SchnittstPort[5].Funktion == 0 && (!askDevKind || devKind != 2)) k = 5;
    if (k < 0 && d.SchnittstPort[3].Funktion == 0) k = 3;
    if (k < 0) k = 4;
    WritePort(d.SchnittstPort[k], true, k, 11, "UMTS", 115200, 0);
    return k;
}

int GprsDestination(std::uint32_t devTyp) {
    if (devTyp == 7 || devTyp == 8) return 0;
    return devTyp == 12 ? 1 : -1;
}

void CopyGprsApn(TCfgData& d, const std::string& apn) {
    const int n = GprsDestination(d.Geraet.DevTyp);
    if (n < 0 || apn.empty() || apn == "----") return;
    TCfgPppZiel& p = d.PppZiel[n];
    rtl::ToRecordText(p.EinwKnoten, apn);
    // Only an unnamed destination is named, so a name already entered survives while the node is
    // replaced.
    if (p.Name[0] == '\0') rtl::ToRecordText(p.Name, "GPRS");
}

} // namespace mobile
