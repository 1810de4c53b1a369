#pragma once
// The window-free rules of the GSM and UMTS path pages: the providers the settings file lists,
// the providers the device reported sorted into the page's two lists, the modem's interface
// port record, and the GPRS access point name that the packet-data destination takes over.
#include <cstdint>
#include <string>
#include <vector>

struct TCfgData;
struct TCfgGsmProvider;

namespace mobile {

/// One entry of the settings file's provider list ([GSM Provider] "Provider<k>" = name;code,
/// "ProviderAPN<k>" = APN, k 1 to 99).
struct TProvider {
    std::string Name;
    std::string OpCode;
    std::string Apn;
};

/// The page's provider choice: entry 0 is "----" (no code, APN "----"), then the settings
/// file's entries in key order; missing or empty keys are skipped, names and APNs cut to 40
/// characters.
std::vector<TProvider> ReadProviders(const std::string& settingsFile);
/// The entry whose operator code is `opCode` (the first of several); 0 for an empty code,
/// "0" or a code no entry has.
int ProviderOfCode(const std::vector<TProvider>& providers, const std::string& opCode);

/// The providers of the device's last report, by their table index: those it may use (state 1
/// available, 2 current) and the others it found (0 unknown, 3 forbidden).
struct TReportedProviders {
    std::vector<int> Usable;
    std::vector<int> Others;
};
TReportedProviders SortReported(const TCfgGsmProvider (&table)[8]);

/// The GSM modem's port record 2, as every store of the GSM page writes it.
void WriteGsmModemPort(TCfgData& d, std::uint32_t devKind);
/// The UMTS modem's port record: the first of 3, 4, 5 with function 11; else 5 while free
/// (unless `devKind` is 2 where it asks); else 3 while free; else 4. Returns the record.
int WriteUmtsModemPort(TCfgData& d, bool askDevKind, std::uint32_t devKind);

/// The PPP destination the GPRS path's APN goes to: record 0 on device types 7 and 8, record 1
/// (the GPRS destination the UMTS and GPRS device shows) on 12; -1 for the others.
int GprsDestination(std::uint32_t devTyp);
/// Copies a set APN (not empty, not "----") into that destination's dial-in node, naming an
/// unnamed destination "GPRS"; nothing on device types without a GPRS destination.
void CopyGprsApn(TCfgData& d, const std::string& apn);

} // namespace mobile
