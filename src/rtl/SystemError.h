#pragma once
// What a system error number means for the user and what to check, in the language file's
// words: every message that shows such a number (a connection, a serial port, a file) adds it.
#include <functional>
#include <string>
#include <string_view>

namespace rtl {

/// The language file's lookup: section and key to text.
using TextOf = std::function<std::string(std::string_view section, std::string_view key)>;

/// The error's symbolic name ("ECONNREFUSED"), empty for a number without one here.
std::string_view SystemErrorName(int code);

/// The text of section "SystemError" under the error's name; a number without a name, or a
/// name the language file lacks, gets the text "EOTHER" with "%1" replaced by the number.
std::string SystemErrorText(int code, const TextOf& text);

/// `shown` (a message that names the number) followed by what the number means: ": " and the
/// text of SystemErrorText.
std::string WithSystemError(const std::string& shown, int code, const TextOf& text);

} // namespace rtl
