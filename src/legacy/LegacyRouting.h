#pragma once
// Which reader opens a file: the open routine reads the format version with the current
// reader and hands the file to the reader of that version's generation.
#include "cfgimage/ImageResult.h"

#include <cstdint>
#include <span>
#include <string>

class Global_Fkt;

namespace legacy {

/// The file generations, each read by a reader of its own.
enum class Generation { Current, V700, V680, V425, V430, V330, V328, V291 };

/// The generation of a file's format version; every version has one.
Generation GenerationOf(int version);
/// The reader class of a generation ("Dyna_Speicher_Fkt", "DynaSpFktV700", ...).
const char* ReaderName(Generation generation);
/// The reader class of a file's format version.
const char* ReaderFor(int version);

/// One read by the reader of `generation` on the service object's document.
TImageResult ReadWith(Generation generation, Global_Fkt& g, const std::string& file, int versionOnly);
/// The same on a file's bytes already in memory.
TImageResult ReadBytesWith(Generation generation, Global_Fkt& g, std::span<const std::uint8_t> bytes,
                           int versionOnly);

} // namespace legacy
