#pragma once
// The SMS destinations' words that no row shows one by one: the page-wide blocking lines, the
// server parameters a path choice writes, and the SMS-to-e-mail gateway providers of the
// settings file.
#include <cstdint>
#include <string>
#include <vector>

struct TCfgData;
struct TCfgZielSms;
class TCfgDocument;

namespace rtl {
class TIniFile;
}

namespace ziele {

/// Makes the page-wide blocking line k of all 32 SMS records the line some record is blocked
/// by (its own word k neither 0 nor 255); the last such record wins.
void UnifySmsBlockLines(TCfgData& cfg);

/// The alarm lines of the fitted extension modules: the blocking-line choices offer 1 to it.
int BlockLineCount(const TCfgDocument& doc);

/// The words the device needs for the way an SMS leaves it: `code` 1 the device's own GSM
/// modem, 2 to 6 an SMS server, 0 none. Words a code leaves alone stay as they are.
void WriteServerWords(TCfgZielSms& sms, std::uint32_t code, std::uint32_t devTyp);

/// An SMS-to-e-mail gateway provider of settings section "EMailGateway Provider".
struct TGatewayProvider {
    std::string Name;
    std::string Number;
};
/// "----" with an empty number first, then "Provider1" to "Provider99" in order: a value is a
/// name, ";" and the number (a value without ";" is an unnamed number); missing and empty
/// values are skipped, names are cut to 40 characters.
std::vector<TGatewayProvider> ReadGatewayProviders(const rtl::TIniFile& settings);
/// The position of the first provider whose number is `number`; 0 for "0", an empty text and a
/// number no provider has.
int ProviderOfGateway(const std::vector<TGatewayProvider>& providers, const std::string& number);

} // namespace ziele
