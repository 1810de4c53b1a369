#pragma once
// Key filters and entry checks that bound controls share.
#include "ui/kit/Bindings.h"

namespace kit {

/// Key filters: drop the semicolon, which no text field of the record may hold (it separates
/// the fields of the device's exports).
bool NoSemicolon(char& key);
/// Drops the semicolon and the nine characters a file name cannot hold (the customer name
/// names the configuration's file).
bool NoFileNameChar(char& key);

/// Entry checks after the user's change: a text that is not all digits shows "MsgOnlyNumeric"
/// and the field is emptied; DigitsPlus allows the given characters besides.
void Digits(TPageKit& kit, TControl& control);
TEntryCheck DigitsPlus(std::string extra);

} // namespace kit
