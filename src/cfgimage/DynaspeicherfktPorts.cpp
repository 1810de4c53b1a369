// Port records of the module slots: a fixed head and, for some port functions, a function
// record with the function's parameters.
#include <cstring>
#include <string>

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/Port.h"
#include "rtl/IniFile.h"

using namespace image_bytes;

namespace {

// A port's plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// The code here fills bytes 0, 2, 4, 9 and 10 of the head and leaves the rest zero. The words at 2
// and 10 are offsets of the name text and the function record.
constexpr std::uint16_t kHeadSize = 28;
constexpr std::uint16_t kFunctionSize = 16;
// This is also the size of the buffer in which function records are built, so it must stay the
// largest record size.
constexpr std::uint16_t kFunction6Size = 72;
constexpr int kPortRecords = 152;

/// Words 0 to 13 of the summary-fault block are the function-6 flags, 14 to 24 its values.
constexpr int kF6Flags = 14;
constexpr int kF6Values = 11;
// The block is copied to and from an array of 25 words with memcpy. A field added to the struct
// without adjusting the two counts would shift the values, so the build stops here instead.
static_assert(sizeof(TCfgSumStoerPort) == 4 * (kF6Flags + kF6Values));

/// Bit of function-6 byte 0 (0..7) and byte 1 (8..15) for each flag F6Flag1..F6Flag14.
constexpr int kF6Bit[kF6Flags] = {0, 1, 6, 2, 3, 4, 5, 15, 8, 7, 9, 10, 11, 12};

// Takes a setting only if it is made of digits alone. The limit of nine digits keeps the value at
// 999999999 or less, so stoul can neither throw nor exceed 32 bits. An empty text, a sign or a
// blank gives the fallback, while 0 is accepted as a value.
std::uint32_t SettingsNumber(const rtl::TIniFile& ini, const char* key, std::uint32_t fallback) {
    const std::string text = ini.ReadString("PowerDown", key, std::to_string(fallback));
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return fallback;
    return static_cast<std::uint32_t>(std::stoul(text));
}

} // namespace

// Appends the name text, then the function record, then the head, because the head stores the
// offsets of the other two. The result is the head's offset as decimal text. The port must be a
// valid index into the port array.
std::string Dyna_Speicher_Fkt::BuildPortRecord(int port, int forcedArea) {
    TCfgPort& p = Doc.CfgData.Port[port];
    const TCfgKunde& kunde = Doc.CfgKunde;
    // Function and areas are worked on as copies, so a forced area changes the written record but
    // not the document's port.
    std::uint32_t function = p.Fkt;
    std::uint32_t areas[16];
    std::memcpy(areas, p.Bereiche, sizeof areas);
    // A forced area turns the port into function 3 and is added to the areas already set. A value
    // of 16 or more still forces function 3 but adds no area.
    if (forcedArea >= 0) {
        function = 3;
        if (forcedArea < 16) areas[forcedArea] = 1;
    }

    std::uint8_t headBytes[kHeadSize] = {};
    bytes::TByteWriter head(headBytes);
    head.Put8At(0, static_cast<std::uint8_t>(p.PortNr));
    head.Put16At(2, AppendField(p.Bez, sizeof p.Bez));
    head.Put8At(4,
                static_cast<std::uint8_t>(FlagMask(p.Invers, 4) |
                                          ((kunde.OptFlags & kCfgOptAlSim) != 0 ? FlagMask(p.AlSim, 5) : 0)));
    head.Put8At(9, static_cast<std::uint8_t>(function));

    // Without the area option the mask stays 1, which means area 0 alone. With it, only entries
    // equal to 1 count: areas 0 and 3 give 1 + 8 = 9, and no area gives 0.
    std::uint16_t areaMask = 1;
    if (kunde.OptBereich != 0) {
        areaMask = 0;
        for (int j = 0; j < 16; ++j)
            if (areas[j] == 1) areaMask |= static_cast<std::uint16_t>(1u << j);
    }
    // The record holds ten times the document's value, so 20 is written as 200. ParsePortRecord
    // divides by 10 again.
    const std::uint32_t time = p.Zeit1 * 10;

    std::uint8_t fnBytes[kFunction6Size] = {};
    bytes::TByteWriter fn(fnBytes);
    // The functions but 6 have records of 16 bytes.
    bytes::TByteWriter fn16 = fn.SubAt(0, kFunctionSize);
    std::uint16_t fnSize = kFunctionSize;
    // The switch uses the local function and not p.Fkt, so that a forced area gets the area
    // record. ParsePortRecord has to read each case with the same layout.
    switch (function) {
    case 0:
        fn.Put8At(0, static_cast<std::uint8_t>(FlagMask(p.Nsl, 0) | FlagMask(p.Dtmf, 1) |
                                               FlagMask(p.HlpDsk, 2) | FlagMask(p.Sms, 3)));
        fn.Put32At(4, time);
        break;
    case 3:
    case 4:
        fn.Put16At(0, areaMask);
        break;
    case 6: {
        std::uint32_t words[kF6Flags + kF6Values];
        std::memcpy(words, &p.SumStoer, sizeof words);
        std::uint16_t flags = 0;
        // Any word other than zero sets its flag. The table is not in order: index 2 goes to bit 6
        // and index 7 to bit 15, while bits 13 and 14 are not used.
        for (int f = 0; f < kF6Flags; ++f)
            if (words[f] != 0) flags |= static_cast<std::uint16_t>(1u << kF6Bit[f]);
        fn.Put16At(0, flags);
        WriteImageBlock(TAreaId::Port, fields::Port::image::SummaryFault, p, fn);
        fnSize = kFunction6Size;
        break;
    }
    case 7:
        fn.Put8At(0, static_cast<std::uint8_t>(p.Modus & 3));
        WriteImageBlock(TAreaId::Port, fields::Port::image::Pulse, p, fn16);
        fn.Put32At(4, time);
        break;
    case 8: {
        // The power-down link times are the program settings' values, taken at every save.
        const rtl::TIniFile ini(Gf.SettingsFileName());
        // Both values are stored in the document's port as well, so building the record changes
        // the document in this case.
        p.LinkTmo2Reset = SettingsNumber(ini, "LinkTmo2Reset", 60);
        p.LinkTmo2Retry = SettingsNumber(ini, "LinkTmo2Retry", 180);
        fn.Put8At(0, static_cast<std::uint8_t>(FlagMask(p.HlpDsk, 0) | FlagMask(p.Weg, 1)));
        WriteImageBlock(TAreaId::Port, fields::Port::image::PowerDown, p, fn16);
        fn.Put32At(4, time);
        fn.Put16At(8, p.LinkTmo2Reset);
        fn.Put16At(10, p.LinkTmo2Retry);
        break;
    }
    case 10:
    case 14:
        fn.Put8At(0, FlagMask(p.HlpDsk, 0));
        fn.Put32At(4, time);
        break;
    case 11:
        fn.Put8At(0, FlagMask(p.HlpDsk, 0));
        fn.Put16At(2, areaMask);
        fn.Put32At(4, time);
        break;
    // Other functions have no function record. The word at head byte 10 then stays 0, which
    // ParsePortRecord takes as "no record".
    default:
        fnSize = 0;
        break;
    }
    if (fnSize != 0) head.Put16At(10, AppendBlock(fnBytes, fnSize));
    return std::to_string(AppendBlock(head));
}

// Returns the port number found in the record, or -1 on failure. The port is filled step by step,
// so a failure after the head was read leaves it partly changed.
int Dyna_Speicher_Fkt::ParsePortRecord(std::uint16_t offset) {
    const bytes::TByteCursor head = DynRecord(offset, kHeadSize);
    if (!head) return -1;
    const int n = head.U8At(0);
    // The record holds 152 ports; a head naming any other is damaged.
    if (n >= kPortRecords) return -1;
    TCfgPort& p = Doc.CfgData.Port[n];
    p.PortNr = static_cast<std::uint32_t>(n);
    if (!FetchZielText(head.U16At(2), p.Bez, sizeof p.Bez)) return -1;
    p.Bereich = head.U8At(4) & 0x0F;
    p.Invers = (head.U8At(4) >> 4) & 1;
    p.AlSim = (head.U8At(4) >> 5) & 1;
    p.Fkt = head.U8At(9);
    p.Belegt = 1;

    const std::uint16_t fnOfs = head.U16At(10);
    if (fnOfs == 0) return n;
    // The size depends on p.Fkt, which must therefore be set from the head before this line.
    const bytes::TByteCursor fn = DynRecord(fnOfs, p.Fkt == 6 ? kFunction6Size : kFunctionSize);
    if (!fn) return -1;
    // Bytes 4 to 7 are a time only for functions 0, 7, 8, 10, 11 and 14. The other cases ignore
    // this value.
    const std::uint32_t time = fn.U32At(4) / 10;
    // Set bits switch areas on, but clear bits leave Bereiche as it was, so areas set before the
    // call remain.
    auto readAreas = [&](std::uint16_t mask) {
        for (int j = 0; j < 16; ++j)
            if ((mask >> j) & 1) p.Bereiche[j] = 1;
    };
    switch (p.Fkt) {
    case 0:
        p.Nsl = fn.U8At(0) & 1;
        p.Dtmf = (fn.U8At(0) >> 1) & 1;
        p.HlpDsk = (fn.U8At(0) >> 2) & 1;
        p.Sms = (fn.U8At(0) >> 3) & 1;
        p.Zeit1 = time;
        break;
    case 3:
    case 4:
        readAreas(fn.U16At(0));
        break;
    case 6: {
        std::uint32_t words[kF6Flags + kF6Values];
        // The block is copied out first so that the value words from index 14 on survive when the
        // flags are replaced and copied back.
        std::memcpy(words, &p.SumStoer, sizeof words);
        const std::uint16_t flags = fn.U16At(0);
        for (int f = 0; f < kF6Flags; ++f)
            words[f] = (flags >> kF6Bit[f]) & 1;
        std::memcpy(&p.SumStoer, words, sizeof words);
        ReadImageBlock(TAreaId::Port, fields::Port::image::SummaryFault, fn, p);
        break;
    }
    case 7:
        p.Modus = fn.U8At(0) & 3;
        p.Zeit1 = time;
        ReadImageBlock(TAreaId::Port, fields::Port::image::Pulse, fn, p);
        break;
    case 8:
        p.Weg = (fn.U8At(0) >> 1) & 1;
        p.HlpDsk = fn.U8At(0) & 1;
        // Function 8 has a lower limit of 20 on reading: a stored 150 gives 15 and becomes 20, a
        // stored 300 gives 30 and stays.
        p.Zeit1 = time < 20 ? 20 : time;
        ReadImageBlock(TAreaId::Port, fields::Port::image::PowerDown, fn, p);
        // These come from the record on reading, but the next build replaces them with the program
        // settings.
        p.LinkTmo2Reset = fn.U16At(8);
        p.LinkTmo2Retry = fn.U16At(10);
        break;
    case 10:
    case 14:
        p.HlpDsk = fn.U8At(0) & 1;
        p.Zeit1 = time;
        break;
    case 11:
        readAreas(fn.U16At(2));
        p.HlpDsk = fn.U8At(0) & 1;
        p.Zeit1 = time;
        break;
    default:
        break;
    }
    return n;
}
