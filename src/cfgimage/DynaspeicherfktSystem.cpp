// System-wide records of the image: interface ports, voice and DTMF parameters, maintenance times,
// central-server times and the single-detector routing.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/ProgramContext.h"
#include "core/fields/CentralServerZiel.h"
#include "core/fields/SchnittstPort.h"
#include "core/fields/SysAllg.h"
#include "core/fields/Wartung.h"

#include <cstring>

using namespace image_bytes;

namespace {

// The plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Writes the system-wide settings into image records and reads them back through paired Build and
// Parse methods. Plain fields go through the catalogue's block calls; bytes that are packed,
// shifted or translated are handled by hand beside them. A builder returns the offset of its
// record, and a parser given offset 0 succeeds and leaves the configuration as it is. The
// interface ports form a chain of entries, while the other records stand alone.
constexpr std::uint8_t kFunctionToCode[15] = {0, 1, 7, 3, 3, 2, 2, 8, 0, 4, 5, 6, 2, 2, 2};
// Codes 2 and 3 give 255 because several functions map to each: 5, 6, 12, 13 and 14 to code 2, and
// 3 and 4 to code 3. The other codes lead back to one function, such as 7 to 2 and 8 to 7.
constexpr std::uint8_t kCodeToFunction[9] = {0, 1, 255, 255, 9, 10, 11, 2, 7};
constexpr std::size_t kPortEntry = 32;
constexpr std::size_t kSysPara = 120;
constexpr std::size_t kEinzelMelder = 32;
/// Parameter-record bytes of the sixteen standard announcements.
constexpr std::size_t kAnsageByte[16] = {17, 26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 46, 47, 48, 49, 50};

/// A function read back as 255 came from a code that several functions share (2 or 3); it is
/// written as the code most of them share, not as 0, which would turn the interface off at the
/// next save.
std::uint8_t FunctionCode(std::uint32_t funktion) {
    // Function 13 goes out as 2, reads back as 255 and goes out as 2 again, so repeated loading
    // and saving is stable. Numbers from 15 to 254 become 0.
    if (funktion <= 14) return kFunctionToCode[funktion];
    return funktion == 255 ? 2 : 0;
}

} // namespace

// Returns the offset of the first entry, or 0 if no port is active.
std::uint16_t Dyna_Speicher_Fkt::BuildSchnittstPortList() {
    std::uint16_t head = 0;
    // Runs backwards because an entry holds the offset of its successor, which must therefore
    // exist first. With ports 1 and 4 active, 4 is written with successor 0, then 1 with the
    // offset of 4, and the chain reads in rising order.
    for (int n = 9; n >= 1; --n) {
        const auto& p = Doc.CfgData.SchnittstPort[n];
        if (p.Aktiv == 0) continue;
        std::uint8_t eBytes[kPortEntry] = {};
        bytes::TByteWriter e(eBytes);
        const std::uint16_t name = AppendField(p.TypName, sizeof p.TypName);
        e.Put16At(0, head);
        e.Put8At(4, static_cast<std::uint8_t>(p.SchnittstNr));
        e.Put8At(5, FunctionCode(p.Funktion));
        e.Put16At(6, name);
        WriteImageBlock(TAreaId::SchnittstPort, fields::SchnittstPort::image::Entry, p, e);
        // Two settings share each of these bytes: DatenBits 8 with StopBits 1 gives 0x18, and
        // Paritaet 2 with PortOption 1 gives 0x82 in the next one.
        e.Put8At(12, static_cast<std::uint8_t>((p.DatenBits & 15U) | ((p.StopBits & 3U) << 4)));
        e.Put8At(13, static_cast<std::uint8_t>((p.Paritaet & 0x7FU) | ((p.PortOption & 1U) << 7)));
        head = static_cast<std::uint16_t>(AppendBlock(e));
    }
    return head;
}

bool Dyna_Speicher_Fkt::ParseSchnittstPortList(std::uint16_t offset) {
    // The device has nine interface slots; a longer chain can only be a damaged file.
    for (int count = 0; offset != 0 && count < 9; ++count) {
        // The limit of nine also ends a chain that points back into itself; whatever follows the
        // ninth entry is ignored without an error.
        const bytes::TByteCursor p = DynRecord(offset, kPortEntry);
        if (!p) return false;
        const std::uint8_t n = p.U8At(4);
        // The slot comes from the number in the entry, not from the place in the chain. An entry
        // with another number is passed over, but its successor is still followed.
        if (n >= 1 && n <= 9) {
            auto& r = Doc.CfgData.SchnittstPort[n];
            // Fetched into a local buffer first, so a bad name offset leaves this port as it was;
            // ports read earlier stay changed.
            char name[sizeof r.TypName] = {};
            if (!FetchField(1, p.U16At(6), name, sizeof name)) return false;
            // The entry has no flag for this: being in the chain is what makes a port active.
            // Ports missing from the chain are not reset here.
            r.Aktiv = 1;
            r.SchnittstNr = n;
            r.Funktion = p.U8At(5) <= 8 ? kCodeToFunction[p.U8At(5)] : 255;
            std::memcpy(r.TypName, name, sizeof name);
            ReadImageBlock(TAreaId::SchnittstPort, fields::SchnittstPort::image::Entry, p, r);
            r.DatenBits = p.U8At(12) & 15U;
            r.StopBits = (p.U8At(12) >> 4) & 3U;
            r.Paritaet = p.U8At(13) & 0x7FU;
            r.PortOption = p.U8At(13) >> 7;
        }
        offset = p.U16At(0);
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildSysPara() {
    const auto& s = Doc.CfgData.SysAllg;
    std::uint8_t rBytes[kSysPara] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::SysAllg, fields::SysAllg::image::Parameters, s, r);
    // Stored one higher than set: 3 goes out as 4, and ParseSysPara subtracts the 1 again.
    r.Put8At(3, static_cast<std::uint8_t>(s.RetryCnt + 1));
    for (int k = 0; k < 16; ++k) {
        // One byte longer than the field and zeroed, so the copy is terminated even if the name
        // fills the whole field.
        char name[sizeof Doc.CfgData.AnsageName[k].Name + 1] = {};
        std::memcpy(name, Doc.CfgData.AnsageName[k].Name, sizeof name - 1);
        r.Put8At(kAnsageByte[k], AnsageNumber(name, sizeof name));
    }
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseSysPara(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kSysPara);
    if (!r) return false;
    auto& s = Doc.CfgData.SysAllg;
    ReadImageBlock(TAreaId::SysAllg, fields::SysAllg::image::Parameters, r, s);
    s.RetryCnt = r.U8At(3) - 1U;
    // Turns the announcement numbers back into names. This must come before the language is worked
    // out below, which looks at the name in slot 2.
    for (int k = 0; k < 16; ++k)
        AnsageNameOf(r.U8At(kAnsageByte[k]), Doc.CfgData.AnsageName[k].Name,
                     sizeof Doc.CfgData.AnsageName[k].Name);
    const char* slot2 = Doc.CfgData.AnsageName[2].Name;
    if (slot2[0] == '\0') {
        // With no name to go by, the announcements take the program's language.
        Ctx.AnsageLanguage = Ctx.Language;
    } else {
        static const char* const kPrefix[4] = {"G_", "F_", "E_", "I_"};
        // The position in the table is the language number, so a name with "E_" gives 2. The
        // prefix may stand anywhere in the name, a later match replaces an earlier one, and
        // without a match the language stays as it is.
        for (int i = 0; i < 4; ++i)
            if (std::strstr(slot2, kPrefix[i]) != nullptr) Ctx.AnsageLanguage = static_cast<std::uint32_t>(i);
    }
    return true;
}

// Offset 0 is the normal case for a configuration without maintenance times, since BuildWartung
// then writes no record.
bool Dyna_Speicher_Fkt::ParseWartung(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor pos = DynRecord(offset, 6);
    if (!pos) return false;
    ReadImageBlock(TAreaId::Wartung, fields::Wartung::image::Times, pos, Doc.CfgData.Wartung);
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildWartung() {
    const auto& w = Doc.CfgData.Wartung;
    // An image of a configuration without maintenance times stays as it always was.
    if (w.TimeMax == 0 && w.TimeLead == 0 && w.TimeEnlarge == 0) return 0;
    std::uint8_t rBytes[6] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::Wartung, fields::Wartung::image::Times, w, r);
    return static_cast<std::uint16_t>(AppendBlock(rBytes, sizeof rBytes));
}

// Covers the first central-server destination alone. Unlike the maintenance times, the record is
// written even if all its times are 0.
std::uint16_t Dyna_Speicher_Fkt::BuildCentralServerZeit() {
    const auto& z = Doc.CfgData.CentralServerZiel[0];
    std::uint8_t rBytes[36] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::CentralServerZiel, fields::CentralServerZiel::image::Times, z, r);
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseCentralServerZeit(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor pos = DynRecord(offset, 36);
    if (!pos) return false;
    ReadImageBlock(TAreaId::CentralServerZiel, fields::CentralServerZiel::image::Times, pos,
                   Doc.CfgData.CentralServerZiel[0]);
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildEinzelMelder() {
    const auto& m = Doc.CfgData.EinzelMelder;
    std::uint8_t rBytes[kEinzelMelder] = {};
    bytes::TByteWriter r(rBytes);
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        r.Put8At(4 + i, SlotByte(m.Ziel[i]));
        any = any || m.Ziel[i] != 0;
    }
    // Without a destination slot the record is left out; it has been filled just in the local
    // buffer by then, so nothing reaches the image.
    if (!any) return 0;
    const std::uint32_t opt = Doc.CfgKunde.OptFlags;
    // Bits 0 and 3 are fixed, bits 4 and 5 copy bits 0 and 9 of the customer options. NslOne
    // alone, with no options and no flag, gives 0x0B.
    r.Put8At(0, static_cast<std::uint8_t>(0x01 | ((m.NslOne & 1U) << 1) | ((m.Nak & 1U) << 2) | 0x08 |
                                          ((opt & 1U) << 4) | (((opt >> 9) & 1U) << 5) |
                                          (AnyZielNslFlag() ? 0x40 : 0)));
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseEinzelMelder(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kEinzelMelder);
    if (!r) return false;
    auto& m = Doc.CfgData.EinzelMelder;
    m.NslOne = (r.U8At(0) >> 1) & 1U;
    m.Nak = (r.U8At(0) >> 2) & 1U;
    m.TrfErr = (r.U8At(0) >> 3) & 1U;
    // The NSL flag is set but never cleared here, as it is shared by the whole document. The
    // option bits 4 and 5 are not carried back into the customer options.
    if ((r.U8At(0) & 0x40) != 0) SetAllZielNslFlag(true);
    for (int i = 0; i < 12; ++i)
        m.Ziel[i] = SlotValue(r.U8At(4 + i));
    return true;
}
