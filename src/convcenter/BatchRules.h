#pragma once
// The batch run's window-free rules: how a row's way and number become the engine's link type
// and address, which modems of a device the provider query asks, the device's software
// version as a number, the texts of the provider answer, and the checks before a send.
#include "convcenter/DeviceFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TCfgDocument;
struct TCfgWegGSM;

namespace convcenter {

/// The link types of the protocol engine a row's way takes.
enum TLinkType : int { kLinkDialIsdnGsm = 0, kLinkDialPstn = 1, kLinkTcp = 3, kLinkServer = 5 };

/// What a row's way and number give the engine.
struct TWayTarget {
    enum class Kind { Dial, Tcp, Server, Refused };
    Kind WayKind = Kind::Refused;
    int LinkType = -1;
    std::string Address;
    /// Why it was refused: a key of section "FormConversionCenter", or "MsgIPPortError" of the
    /// program-wide texts for an address that is not an IPv4 address and port.
    std::string Refusal;
};

/// `prefix` is the outside-line prefix of the dial program ([Rudo] Amt). Outside read mode an
/// empty number is refused with its message; in read mode too, and an invalid IP address is
/// refused rather than dialled, so the row counts as not read.
TWayTarget WayTarget(std::string_view way, const std::string& number, const std::string& prefix);

/// A number of a dial way takes only digits (an empty one passes).
bool IsDigitString(std::string_view number);

/// Which modems the provider query asks: 255 none, 0 the first way's, 1 the second way's, 2
/// both (the second way's first). `ipFct` is the IP path's function word.
int GsmQueryKind(std::uint32_t devTyp, std::uint32_t ipFct);

/// The device's software version text as a number: "5.14" gives 514, "10.00" 1000; 0 for an
/// empty text or one that is no number. Versions are compared as numbers, never as text.
int VersionNumber(std::string_view lwVers);
/// The provider query starts from 5.14 on, the SIM and IMSI texts come from 7.00 on.
inline constexpr int kProviderQueryFrom = 514;
inline constexpr int kSimTextsFrom = 700;
/// The firmware update is offered from 2.09 on.
inline constexpr int kFirmwareUpdateFrom = 209;

/// One modem's answer as the engine stored it in the path's record.
struct TModemAnswer {
    bool Present = false;
    bool Umts = false; ///< the UMTS record: the network tag and a signed configured code
    std::uint32_t ConfiguredCode = 0;
    std::uint32_t FirstListCode = 0;
    std::uint32_t Quality = 0;
    std::uint32_t NetKind = 0; ///< 1 2G, 2 3G
    std::string Sim, Imsi;
};
TModemAnswer ModemAnswerOf(const TCfgWegGSM& path, bool umts);

/// The path name, the network tag of UMTS data, a blank, the quality and "%".
std::string QualityText(const std::string& pathName, const TModemAnswer& a);
/// "Code:" and the provider code, the SIM and the IMSI; `simColon` writes "/ SIM:".
std::string ProviderText(const TModemAnswer& a, bool simColon);
/// Whether the one-modem GSM text writes "/ SIM:": not when its code came from the list.
bool GsmSimColon(const TModemAnswer& a, bool twoModems);

/// The texts the provider query writes into the row; a field left unset stays as it was.
struct TProviderFields {
    std::optional<std::string> Quality, Sim1, Sim2;
};
/// The query's fields from the modems' answers: `second` is the answer of the second way's
/// modem (the GSM record), `first` the first way's (the UMTS record). `ipFct2` is set when the
/// IP function word is 2, which makes the UMTS data count. `version` is VersionNumber of
/// LW_Vers; the path names are those of the device type, "IP" read as "UMTS".
TProviderFields ProviderFields(int kind, const TModemAnswer& second, const TModemAnswer& first, bool ipFct2,
                               int version, const std::string& name1, const std::string& name2);

/// What a send to the row's device asks the operator first: one question a line, each the way
/// name ("ISDN: ", "PSTN: ", "IP: ") and the text of the key (section "FormConversionCenter").
struct TSendQuestion {
    std::string Prefix;
    std::string Key;
};
std::vector<TSendQuestion> SendAddressQuestions(const TDeviceRow& row, const TCfgDocument& doc);

/// The row's location is one of the configuration's destination ident texts.
bool IdentMatches(const std::string& standort, const TCfgDocument& doc);

/// The filter that narrows the grid to a row: its file name and, when set, its two numbers.
std::vector<std::pair<int, std::string>> RowFilter(const TDeviceRow& row);

/// The file name of a row's customer configuration: the data folder, the name (code page 1252)
/// and the device type's extension (its text, UTF-8 as the folder). Empty when the name would
/// leave the folder or the type has no extension.
std::string CustomerFile(const std::string& dataPath, const std::string& name, std::uint32_t devTyp,
                         const std::string* typText);

} // namespace convcenter
