// Transmission keys between their hexadecimal text and the masked key records.
#include "core/Globalfkt.h"

#include "core/CfgDocument.h"
#include "core/FormatMasks.h"
#include "core/ProgramContext.h"

#include <cstdio>
#include <cstring>

namespace {

// A hexadecimal digit's value; anything else by its low four bits, as packed digits take it.
std::uint32_t NibbleOf(char c) {
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    // For example 'G' is 0x47 and gives 7, so a stray character changes the key rather than
    // stopping the conversion.
    return static_cast<unsigned char>(c) & 15u;
}

std::string Pair(const std::string& text, std::size_t pos) {
    // The test keeps substr from throwing when the text is shorter than 32 digits.
    return pos < text.size() ? text.substr(pos, 2) : "";
}

} // namespace

void Global_Fkt::StoreKeyText(const std::string& hex32, std::uint16_t keyNr) {
    bytes::TByteWriter rec(Doc.KeyRecord32);
    // Clears what an earlier key left; the number then goes to offset 0 and the 16 masked key
    // bytes follow from offset 2.
    rec.FillAt(0, 0, rec.Size());
    for (std::size_t i = 0; i < 16; ++i)
        rec.Put8At(2 + i, static_cast<std::uint8_t>(HexPairToInt(Pair(hex32, 2 * i)) ^ core::kKeyByteMask));
    rec.Put16At(0, keyNr);
}

std::string Global_Fkt::KeyRecordToText(const bytes::TByteCursor& record) {
    std::string out;
    for (std::size_t i = 0; i < 16; ++i)
        out += IntToHex2(record.U8At(2 + i) ^ core::kKeyByteMask);
    return out;
}

void Global_Fkt::StoreKeyText40(const std::string& hex40, std::uint16_t keyNr) {
    TKeyRecord& rec = Doc.KeyRecord;
    rec = TKeyRecord{};
    for (std::size_t k = 0; k < 5; ++k) {
        std::uint32_t v = 0;
        // Digits are shifted in from the right, so a short text fills the low end of its word:
        // "12" gives 0x12 and reads back as "00000012". Words past the end of the text are 0
        // before masking.
        for (std::size_t c = 8 * k; c < 8 * k + 8 && c < hex40.size(); ++c)
            v = (v << 4) | NibbleOf(hex40[c]);
        rec.Key[k] = v ^ core::kKeyWordMask;
    }
    rec.KeyNo = keyNr;
}

std::string Global_Fkt::KeyRecordToText40(const bytes::TByteCursor& record) {
    std::string out;
    for (std::size_t k = 0; k < 5; ++k) {
        char buf[16];
        // Padding to eight digits keeps leading zeros, so the five words always give 40
        // characters.
        std::snprintf(buf, sizeof buf, "%08X", record.U32At(4 + 4 * k) ^ core::kKeyWordMask);
        out += buf;
    }
    return out;
}
