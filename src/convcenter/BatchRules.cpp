/*
 * Answers the questions around one device row of a batch run without touching a window: where to
 * connect, which modems to ask, what to write back and what to confirm before a send. The
 * functions keep no state of their own; results go back by value and failures as message keys or
 * empty results, so the caller decides what to show. For the provider texts, each path record
 * first becomes a TModemAnswer, and ProviderFields then combines two of them according to the kind
 * and version number. The send checks compare the row with the open configuration instead.
 */
#include "convcenter/BatchRules.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace convcenter {

namespace {

/// A record text up to its terminator, never past its field.
template <std::size_t N> std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace

// The test is true for an empty text, so callers that need a number check for emptiness
// themselves.
bool IsDigitString(std::string_view number) {
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The result starts as Refused with link type -1, so a refusing branch only has to set its key.
// For a dial way the address is prefix, number and suffix in that order: "GSM" with number 1715
// and prefix 0 gives "01715C11".
TWayTarget WayTarget(std::string_view way, const std::string& number, const std::string& prefix) {
    TWayTarget t;
    struct TDialWay {
        const char* Name;
        int LinkType;
        const char* Suffix;
    };
    static constexpr TDialWay kDial[] = {
        {"ISDN", kLinkDialIsdnGsm, "C18"}, {"GSM", kLinkDialIsdnGsm, "C11"}, {"PSTN", kLinkDialPstn, "C4"}};
    for (const TDialWay& d : kDial) {
        if (way != d.Name) continue;
        // A dial string of nothing but the suffix reaches no device.
        if (number.empty() || !IsDigitString(number)) {
            t.Refusal = "MsgIsdnNotationError";
            return t;
        }
        t.WayKind = TWayTarget::Kind::Dial;
        t.LinkType = d.LinkType;
        t.Address = prefix + number + d.Suffix;
        return t;
    }
    if (way == "IP") {
        // An address that is none is never dialled: 0.0.0.0 would reach this computer.
        if (!Global_Fkt::CheckIpPortText(number, false)) {
            t.Refusal = "MsgIPPortError";
            return t;
        }
        t.WayKind = TWayTarget::Kind::Tcp;
        t.LinkType = kLinkTcp;
        t.Address = number;
        return t;
    }
    if (way == kServerWay) {
        if (number.empty()) {
            t.Refusal = "MsgKZVIPError";
            return t;
        }
        // Address stays empty here and the link type is the same as for "IP", so only WayKind
        // tells the two apart.
        t.WayKind = TWayTarget::Kind::Server;
        t.LinkType = kLinkTcp;
        return t;
    }
    t.Refusal = "MsgNoWay";
    return t;
}

// The function word matters only for types 2, 3, 5, 7 and 9. Type 3, for example, asks both modems
// (2) when it is 2 and otherwise just the second way's (1).
int GsmQueryKind(std::uint32_t devTyp, std::uint32_t ipFct) {
    const bool ip2 = ipFct == 2;
    switch (devTyp) {
    case 1:
    case 4:
    case 8:
        return 1;
    case 2:
    case 5:
        return ip2 ? 1 : 255;
    case 3:
    case 7:
        return ip2 ? 2 : 1;
    case 9:
        return ip2 ? 0 : 255;
    case 10:
        return 0;
    case 11:
    case 12:
        return 2;
    default: // 0, 6 and unknown types have no modem to ask
        return 255;
    }
}

int VersionNumber(std::string_view lwVers) {
    std::string digits(lwVers);
    // Only the first dot goes: "5.14.2" becomes "514.2", fails the digit test and gives 0.
    if (const std::size_t dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
    // Nine digits always fit an int; a longer text could make stoi throw.
    if (digits.empty() || digits.size() > 9 || !IsDigitString(digits)) return 0;
    return std::stoi(digits);
}

TModemAnswer ModemAnswerOf(const TCfgWegGSM& path, bool umts) {
    TModemAnswer a;
    a.Present = path.Aktiv != 0;
    a.Umts = umts;
    a.ConfiguredCode = path.OpCode;
    a.FirstListCode = path.FixProvider[0].OpCode;
    a.Quality = path.SignalPercent;
    a.NetKind = path.SignalTech;
    a.Sim = FieldText(path.SimNr);
    a.Imsi = FieldText(path.Imsi);
    return a;
}

namespace {

// A configured code of 0 lets the first list entry stand in. When both are 0 this is false and the
// text shows code 0.
bool CodeFromList(const TModemAnswer& a) {
    return a.ConfiguredCode == 0 && a.FirstListCode != 0;
}

// The list code is tested first and so prints unsigned even for UMTS; a configured UMTS code of
// 4294967295 prints as -1.
std::string CodeText(const TModemAnswer& a) {
    if (CodeFromList(a)) return std::to_string(a.FirstListCode);
    // The UMTS record's configured code reads as a signed number.
    if (a.Umts) return std::to_string(static_cast<std::int32_t>(a.ConfiguredCode));
    return std::to_string(a.ConfiguredCode);
}

} // namespace

// Any NetKind other than 1 or 2 leaves the tag out. UMTS data of kind 2 with quality 80 under the
// name "UMTS" reads "UMTS(3G) 80%".
std::string QualityText(const std::string& pathName, const TModemAnswer& a) {
    std::string text = pathName;
    if (a.Umts && a.NetKind == 1) text += "(2G)";
    if (a.Umts && a.NetKind == 2) text += "(3G)";
    return text + " " + std::to_string(a.Quality) + "%";
}

std::string ProviderText(const TModemAnswer& a, bool simColon) {
    return "Code:" + CodeText(a) + (simColon ? "/ SIM:" : "/ SIM") + a.Sim + "/ IMSI:" + a.Imsi;
}

bool GsmSimColon(const TModemAnswer& a, bool twoModems) {
    return twoModems || !CodeFromList(a);
}

TProviderFields ProviderFields(int kind, const TModemAnswer& second, const TModemAnswer& first, bool ipFct2,
                               int version, const std::string& name1, const std::string& name2) {
    // An unset field and an empty one differ: below version 7.00 the SIM texts are set to empty,
    // which clears the row's old text, while an unset field leaves it alone.
    TProviderFields f;
    const bool simTexts = version >= kSimTextsFrom;
    const bool firstCounts = first.Present || ipFct2;
    // With two modems the first way's answer goes to Sim1 and the second way's to Sim2, while
    // Quality joins both with a comma, first way in front. If the first does not count, Sim1 stays
    // unset.
    if (kind == 2) {
        std::string gsmText, simText;
        if (second.Present) {
            gsmText = QualityText(name2, second);
            simText = ProviderText(second, GsmSimColon(second, true));
        }
        if (firstCounts) {
            std::string q = QualityText(name1, first);
            q.back() = '%';
            f.Quality = q + "," + gsmText;
            f.Sim1 = simTexts ? ProviderText(first, false) : std::string();
        } else {
            f.Quality = gsmText;
        }
        f.Sim2 = simTexts ? simText : std::string();
        return f;
    }
    // Every kind but 2 ends here, 255 included, so the caller has to sort that one out beforehand.
    // The first way's answer wins if it counts; either one is shown under name2 and in Sim1, and
    // Sim2 is never set.
    if (firstCounts) {
        f.Quality = QualityText(name2, first);
        f.Sim1 = simTexts ? ProviderText(first, false) : std::string();
    } else if (second.Present) {
        f.Quality = QualityText(name2, second);
        f.Sim1 = simTexts ? ProviderText(second, GsmSimColon(second, false)) : std::string();
    }
    return f;
}

std::vector<TSendQuestion> SendAddressQuestions(const TDeviceRow& row, const TCfgDocument& doc) {
    const TCfgData& d = doc.CfgData;
    std::vector<TSendQuestion> questions;
    const std::string isdn = FieldText(d.WegISDN.WegNr);
    const std::string pstn = FieldText(d.WegPSTN.SMSServAbs);
    const std::pair<int, int> ways[2] = {{fWeg, fRufnummer}, {fWeg2, fRufnummer2}};
    // Dial ways are checked in a pass of their own, so their questions come before those about IP.
    // The search runs one way only: a configured 0301234 accepts the row's 1234, but not the
    // reverse.
    for (const auto& [wayField, numberField] : ways) {
        const std::string& way = row[static_cast<std::size_t>(wayField)];
        const std::string& number = row[static_cast<std::size_t>(numberField)];
        if (number.empty()) continue;
        // The row's number may be a part of the configured one (without the area code).
        if (way == "ISDN" && !isdn.empty() && isdn.find(number) == std::string::npos)
            questions.push_back({"ISDN: ", "MsgSendRufNrError"});
        if (way == "PSTN" && !pstn.empty() && pstn.find(number) == std::string::npos)
            questions.push_back({"PSTN: ", "MsgSendRufNrError"});
    }
    // Sixteen bytes hold four three-digit parts, three dots and the terminator.
    char own[16];
    std::snprintf(own, sizeof own, "%u.%u.%u.%u", d.WegIP.OwnAdr[0], d.WegIP.OwnAdr[1], d.WegIP.OwnAdr[2],
                  d.WegIP.OwnAdr[3]);
    const std::string ownAddress = own;
    for (const auto& [wayField, numberField] : ways) {
        const std::string& number = row[static_cast<std::size_t>(numberField)];
        if (row[static_cast<std::size_t>(wayField)] != "IP" || number.empty()) continue;
        const std::size_t colon = number.find(':');
        // Without a colon, substr takes the whole text as the address.
        const std::string address = number.substr(0, colon);
        const std::string portText = colon == std::string::npos ? std::string() : number.substr(colon + 1);
        // An own address of all zeros counts as not configured and raises no question.
        if (ownAddress != "0.0.0.0" && ownAddress != address)
            questions.push_back({"IP: ", "MsgSendIPAdrError"});
        // A missing, non-numeric or overlong port becomes 0; the length limit keeps stol in range.
        // With TcpRPort 4000, a row ending in ":4001" and one without a port both raise the port
        // question, while a TcpRPort of 0 skips the comparison.
        const long port =
            IsDigitString(portText) && !portText.empty() && portText.size() < 10 ? std::stol(portText) : 0;
        if (d.WegIP.TcpRPort != 0 && static_cast<long>(d.WegIP.TcpRPort) != port)
            questions.push_back({"IP: ", "MsgSendIPAdrPortError"});
    }
    return questions;
}

// The whole text must be equal, case included; one match in any ident of any destination is
// enough.
bool IdentMatches(const std::string& standort, const TCfgDocument& doc) {
    for (const TCfgZielNsl& z : doc.CfgData.ZielNsl)
        for (const auto& id : z.ID)
            if (FieldText(id) == standort) return true;
    return false;
}

// The file name is always a condition. An empty number is left out, so that column then accepts
// any value.
std::vector<std::pair<int, std::string>> RowFilter(const TDeviceRow& row) {
    std::vector<std::pair<int, std::string>> equals{{fDateiname, row[fDateiname]}};
    if (!row[fRufnummer].empty()) equals.emplace_back(fRufnummer, row[fRufnummer]);
    if (!row[fRufnummer2].empty()) equals.emplace_back(fRufnummer2, row[fRufnummer2]);
    return equals;
}

std::string CustomerFile(const std::string& dataPath, const std::string& name, std::uint32_t devTyp,
                         const std::string* typText) {
    // The type is checked before it is used as an index; typText must therefore have at least 13
    // entries, 0 to 12.
    if (name.empty() || devTyp > 12 || typText == nullptr || typText[devTyp].empty()) return {};
    // A name from a device or the table names a file of the data folder only.
    if (!Global_Fkt::IsSafeAnsageName(name)) return {};
    // No separator is added, so dataPath must already end with one: "data/", "Haus1" and "cfg"
    // give "data/Haus1.cfg". Only the name is converted, after it passed the check in its original
    // code page.
    return dataPath + rtl::Cp1252ToUtf8(name) + "." + typText[devTyp];
}

} // namespace convcenter
