#pragma once
// What an engine host answers from the document its connection works on: the device-acceptance
// input the configuration gives, the key records a key request carries, and the provider report
// written into the record. The main window's host and the conversion center's share them.
#include <array>
#include <cstdint>
#include <string>

class Global_Fkt;
class TCfgDocument;
namespace devlink {
struct AcceptanceInput;
}

namespace transfer {

/// The configuration's fields of the acceptance input (device type, paths in use, what the
/// image writer found; the ABI port by the service object bound to the document, none without
/// one); the caller fills the program's and the connection's.
void FillAcceptanceFromDocument(const TCfgDocument& doc, const Global_Fkt* gf, devlink::AcceptanceInput& in);
/// The document's key records as a key request carries them, masked as it holds them.
void DocumentKeyRecords(const TCfgDocument& doc, std::array<std::uint8_t, 24>& key40,
                        std::array<std::uint8_t, 18>& key32);
/// A provider report for the chosen path written into the document's record: the eight 22-byte
/// entries, the signal values, and the SIM and IMSI texts (each left as it was when empty).
void StoreProviderReport(TCfgDocument& doc, bool gsmPath, const std::uint8_t* providers, std::uint32_t signal,
                         std::uint32_t level, std::uint32_t mode, const std::string& simNo,
                         const std::string& imsi);

} // namespace transfer
