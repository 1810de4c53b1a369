#pragma once
// The checks of the destination page's store that need no window: the transmission keys of the
// receiving centres, the count limits of key-management and encrypted numbers, and the last
// check of the stored destinations against each other and the rest of the configuration.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Global_Fkt;
struct TCfgData;
struct TCfgZielNsl;
class TTextService;

namespace ziele {

/// The tab of the destination page whose records a store wrote.
enum class TZielTab : std::uint8_t { Nsl, Sms, Voice, EMail, Other };

/// The page's state that the check reads besides the record.
struct TStoreCheckState {
    TZielTab Tab = TZielTab::Nsl;
    /// Record index of the first shown receiving centre (0 or 4) and of the first shown row of
    /// the other tabs (0, 8, 16 or 24).
    int FirstNsl = 0;
    int FirstRow = 0;
    std::array<std::uint32_t, 5> PathKind{0, 1, 0, 0, 1};
    /// The address row (0 to 15) whose blocks formed no address; -1 when all did.
    int IpInvalidIndex = -1;
    /// Some SMS destination's number is an e-mail address, and the gateway number for it.
    bool GatewayUsed = false;
    std::string Gateway;
};

/// The first finding of the stored destinations, as its message; empty when all pass. It
/// never changes the record.
std::string CheckBeforeStore(const Global_Fkt& gf, const TStoreCheckState& state);

/// What the key normalisation found wrong.
enum class TKeyFault : std::uint8_t { None, Length, Number, Digits };
/// Over all eight receiving centres: a destination without a name loses its keys; a key is cut
/// to its protocol's length (32 digits for AES, else 40) and goes with its call number. Then a
/// key shorter than its length, a key without a number 1 to 65534, or a key of other than
/// hexadecimal digits is a fault, in this order. The cuts are written whatever is found.
TKeyFault NormaliseKeys(TCfgData& cfg);

/// A destination whose type uses no key management (not AES, VOQ or KIJ) gets empty
/// key-management rows with 10 tries and 15 seconds' pause.
void ResetKeyManagement(TCfgZielNsl& ziel);

/// The messages of the count limits, none when both hold: more than 16 key-management numbers
/// over all destinations, then more than 16 call numbers of encrypted destinations (AES, and
/// VOQ and KIJ unless the device variant is 1).
std::vector<std::string> CheckNumberCounts(const TCfgData& cfg, std::uint32_t variant, const TTextService& texts);

} // namespace ziele
