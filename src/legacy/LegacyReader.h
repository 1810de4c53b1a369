#pragma once
// The read procedure that the readers of the older image generations share: read the file,
// test its checksum and length, gate its version and device type, reset the record with the
// defaults, convert the image, check its modules and configuration type, and bring the
// previous configuration back, byte for byte, when anything refuses the file. The reader
// shows nothing: the result names the message, and the caller shows it.
#include "cfgimage/ImageResult.h"
#include "rtl/ByteCursor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Global_Fkt;
class TCfgDocument;
class TProgramContext;
struct TCfgCopy;

namespace legacy {

/// The generations this family reads.
enum class TGeneration { V680, V700, V430, V425, V330, V328, V291 };

/// The generations before 6.80: no checksum, a smaller frame, other gates and refusals.
inline bool IsOld(TGeneration g) {
    return g == TGeneration::V430 || g == TGeneration::V425 || g == TGeneration::V330 ||
           g == TGeneration::V328 || g == TGeneration::V291;
}

/// The two oldest generations, which share one layout.
inline bool Is3x(TGeneration g) {
    return g == TGeneration::V328 || g == TGeneration::V291;
}

/// Bytes of the image the generation's reader reads; the rest of a file is not read.
std::uint32_t ImageSizeOf(TGeneration g);

/// The 16-bit sum of `len` bytes, each taken unsigned; the total wraps.
std::uint16_t CalcChecksum(const std::uint8_t* buf, std::uint32_t len);

/// The record as a read starts it for an image of device type `devTyp`, before anything of
/// the image is converted: cleared, then the program's defaults.
void ResetRecord(Global_Fkt& g, int devTyp);

class TLegacyReader {
public:
    /// Bytes of the image every reader of this family reads; the rest of a file is not read.
    static constexpr std::uint32_t ImageSize = 35004;

    /// Reads the texts the conversion stores (password 0, the configuration-type names) from
    /// the context's language file.
    TLegacyReader(TGeneration gen, TCfgDocument& doc, TProgramContext& ctx);
    /// The same through a service object bound to the document and the context.
    TLegacyReader(TGeneration gen, Global_Fkt& g);
    ~TLegacyReader();
    TLegacyReader(const TLegacyReader&) = delete;
    TLegacyReader& operator=(const TLegacyReader&) = delete;

    /// versionOnly 1: Value is the file's format version (nothing else happens). versionOnly 0:
    /// loads the file into the document's record, Value 1; on failure the document is, byte
    /// for byte, as it was, and the result tells why. An empty name means "Konfig.bin" in the
    /// user folder.
    TImageResult ReadCfgFile(const std::string& fileName, int versionOnly);
    /// The same on the bytes of a file.
    TImageResult ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly);

private:
    void ReadTexts();
    TImageResult ReadImage(const bytes::TByteCursor& file, std::uint32_t held, int versionOnly);
    /// The read procedure of the generations before 6.80 (LegacyReaderOld.cpp).
    TImageResult ReadOldImage(const bytes::TByteCursor& file, std::uint32_t held, int versionOnly);
    /// Empty (Ok) when the configuration type fits the program's special-function switches.
    TImageResult CheckCfgTyp(std::uint16_t version) const;

    TGeneration gen_;
    std::unique_ptr<Global_Fkt> own_;
    Global_Fkt& g_;
    std::string pwdOhne_;
    std::string cfgTypNames_[5];
    // The configuration a read replaces, kept to bring it back when the file is refused; held
    // for the reader's life, as a fresh copy of the whole record on every read costs more than
    // the read itself.
    std::unique_ptr<TCfgCopy> previous_;
};

} // namespace legacy
