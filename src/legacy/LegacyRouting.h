#pragma once
// Which reader opens a file: the open routine reads the format version with the current
// reader and hands the file to the reader of that version's generation.
#include "cfgimage/ImageResult.h"

#include <string>

class Global_Fkt;

namespace legacy {

/// The reader class of a file's format version ("Dyna_Speicher_Fkt", "DynaSpFktV700", ...).
const char* ReaderFor(int version);

/// One read by the reader `reader` on the service object's document. `known` tells whether
/// this program has that reader; without it the result is a refusal without a message.
TImageResult ReadWith(const std::string& reader, Global_Fkt& g, const std::string& file, int versionOnly,
                      bool* known);

} // namespace legacy
