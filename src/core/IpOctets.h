#pragma once
// IPv4 addresses as the address entries hold them: four octet texts, first octet first, read
// and classified the same way by every page's checks, the report and the update files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ipnet {

/// The texts of an entry's four octet edits, first (left) octet first.
using TOctetTexts = std::array<std::string, 4>;

/// All four texts are empty.
bool AllEmpty(const TOctetTexts& octets);
/// None of the four texts is empty.
bool AllFilled(const TOctetTexts& octets);
/// All four texts read exactly "0" ("00" does not).
bool AllZero(const TOctetTexts& octets);
/// Neither all empty nor all "0": the entry holds an address.
bool Used(const TOctetTexts& octets);

/// A decimal number of at most three digits from 0 to 255, nothing else.
std::optional<std::uint8_t> Octet(std::string_view text);
/// The address when every text is an octet; none when a text is empty or no octet.
std::optional<std::array<std::uint8_t, 4>> Octets(const TOctetTexts& octets);
/// The address as one 32-bit number, the first octet in the highest byte.
std::uint32_t Value(const std::uint8_t* octets);
std::uint32_t Value(const std::array<std::uint8_t, 4>& octets);

/// The texts an entry shows for four record bytes (decimal, no leading zeros).
TOctetTexts Texts(const std::uint8_t* octets);
/// The same, but all 255 (an address not set) as four empty texts.
TOctetTexts TextsEmpty255(const std::uint8_t* octets);
/// "a.b.c.d" of four record bytes.
std::string Dotted(const std::uint8_t* octets);
/// A decimal text's number (a port, an interval); 0 for an empty text or one with another
/// character than a digit. Very long numbers stop growing at 10^12.
long long NumberOr0(std::string_view text);

/// Four octets joined by "." ("192.168.1.10"); none for another text (a host name).
std::optional<std::array<std::uint8_t, 4>> ParseDotted(std::string_view text);

} // namespace ipnet
