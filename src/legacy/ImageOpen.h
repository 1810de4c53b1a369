#pragma once
// An image opened the one way every window opens one, from a file or from a receive: the
// current reader finds the format version, then the reader of that version's generation loads
// the record. The caller shows or collects the results and does what it must before the
// record changes.
#include "cfgimage/ImageResult.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class Global_Fkt;

namespace legacy {

struct TImageOpenSteps {
    /// After each of the two reads, with its result; versionRead marks the first.
    std::function<void(const TImageResult& result, bool versionRead)> Read;
    /// Between the reads, with the format version: the record is about to change.
    std::function<void(int version)> BeforeLoad;
};

struct TImageOpen {
    /// The image's format version; 0 when it has none (nothing was loaded).
    int Version = 0;
    /// The version read's result when it found no version, else the load's.
    TImageResult Result;
    bool Loaded() const { return Version != 0 && Result.Ok() && Result.Value != 0; }
};

/// Opens `image` on the service object's document; no image at all is refused as a missing
/// file is ("MsgNoFile"), before anything is read.
TImageOpen OpenImage(Global_Fkt& g, std::span<const std::uint8_t> image, const TImageOpenSteps& steps);

/// A file's bytes for OpenImage; a file that cannot be read is refused ("MsgNoFile").
TImageResult ReadImageFile(const std::string& file, std::vector<std::uint8_t>& bytes);

} // namespace legacy
