#pragma once
// What the device sends outside frames, written into a text area's lines as a terminal shows
// it: the text goes on in the last line, a line feed starts a new one, a backspace takes the
// character before it back, carriage returns show nothing.
#include <string>

class TStrings;

namespace devtext {

/// Appends UTF-8 text to the last line of `lines` (a first line when there is none).
void AppendToLines(TStrings& lines, const std::string& utf8);

} // namespace devtext
