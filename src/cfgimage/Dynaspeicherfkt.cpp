// The image object: construction, the dynamic area's primitives and the small tables the block
// builders and readers share.
#include "cfgimage/Dynaspeicherfkt.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgKunde.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Path-combination texts by device-type byte; 13 to 17 are written by no device type of this
// program, 18 marks an unknown one.
constexpr const char* kPathText[19] = {"ISDN",      "ISDN/GSM", "ISDN/IP",   "IP/GSM",      "PSTN/GSM",
                                       "PSTN/IP",   "PSTN",     "IP/GPRS",   "ISDN/GPRS",   "IP",
                                       "GSM",       "UMTS/GSM", "UMTS/GPRS", "ISDN/MOBILE", "PSTN/MOBILE",
                                       "IP/MOBILE", "MOBILE",   "IP/MOBILE", "??"};

// Start of the dynamic bytes in the file for device types 0 to 12.
constexpr std::uint32_t kDynStart[13] = {2400, 2612, 2708, 2672, 2696, 2792, 2440,
                                         2508, 2448, 2416, 2320, 2412, 2248};

// Rounds up to the next multiple of 4: 5 becomes 8, and 8 stays 8.
std::uint32_t Aligned(std::uint32_t fill) {
    return (fill + 3u) & ~3u;
}

} // namespace

Dyna_Speicher_Fkt::Dyna_Speicher_Fkt(TCfgDocument& doc, TProgramContext& ctx)
    : Dyna_Speicher_Fkt(std::make_unique<Global_Fkt>(doc, ctx)) {}

// ownGf_ is declared before the references, so it is already set when Gf binds to the object it
// holds, and Doc and Ctx can then be taken from Gf.
Dyna_Speicher_Fkt::Dyna_Speicher_Fkt(std::unique_ptr<Global_Fkt> own)
    : ownGf_(std::move(own)), Gf(*ownGf_), Doc(Gf.Doc), Ctx(Gf.Ctx) {
    ReadTexts();
}

// ownGf_ stays null here: the caller keeps the service object and must let it outlive the image.
Dyna_Speicher_Fkt::Dyna_Speicher_Fkt(Global_Fkt& g) : Gf(g), Doc(g.Doc), Ctx(g.Ctx) {
    ReadTexts();
}

void Dyna_Speicher_Fkt::ReadTexts() {
    auto read = [this](const char* section, const char* key) { return Ctx.Text(section, key); };
    PwdOhne = read("Passwort", "PwdOhne");
    for (int i = 0; i < 5; ++i)
        CfgTypName[i] = read("CFGTyp", ("CFGTyp" + std::to_string(i)).c_str());
    std::memset(ModulLinieBasis, 0, sizeof ModulLinieBasis);
    std::memset(ModulPortBasis, 0, sizeof ModulPortBasis);
}

Dyna_Speicher_Fkt::~Dyna_Speicher_Fkt() = default;

// The constructors leave the blocks and the dynamic area unset, so this has to run before anything
// is built. It also takes back Overflow, but not Damaged, the module tables or the attached read
// data.
void Dyna_Speicher_Fkt::Clear() {
    std::memset(Common, 0, sizeof Common);
    std::memset(IsdnBlock, 0, sizeof IsdnBlock);
    std::memset(GsmBlock, 0, sizeof GsmBlock);
    std::memset(UmtsBlock, 0, sizeof UmtsBlock);
    std::memset(GprsBlock, 0, sizeof GprsBlock);
    std::memset(X31Block, 0, sizeof X31Block);
    std::memset(IpBlock, 0, sizeof IpBlock);
    std::memset(PstnBlock, 0, sizeof PstnBlock);
    DynHeader[0] = DynHeader[1] = 0;
    std::memset(DynaSpeicher, 0, sizeof DynaSpeicher);
    DynaFill = 0;
    Overflow = false;
}

// Every append ends here. With DynaFill 5 and an item of 6 bytes, the item goes to offset 8 and
// DynaFill becomes 14, so the next one starts at 16; the gaps keep the zeros from Clear.
std::uint32_t Dyna_Speicher_Fkt::Place(const void* data, std::uint32_t len) {
    const std::uint32_t offset = Aligned(DynaFill);
    // Offsets are stored as u16 and the area ends at DynaSize; an item that would cross
    // either is not stored.
    if (offset > 0xFFFFu || len > DynaSize - std::min(offset, DynaSize)) {
        // DynaFill stays where it was, so a smaller item may still be stored afterwards, but the
        // flag remains set until Clear and the image as a whole is refused.
        Overflow = true;
        return 0;
    }
    // An empty block may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (len != 0) std::memcpy(DynaSpeicher + offset, data, len);
    DynaFill = offset + len;
    return offset;
}

std::uint32_t Dyna_Speicher_Fkt::AppendBlock(const void* data, std::uint16_t len) {
    return Place(data, len);
}

std::uint32_t Dyna_Speicher_Fkt::AppendBlock(const bytes::TByteWriter& block) {
    const std::span<const std::uint8_t> b = block.View();
    return Place(b.data(), static_cast<std::uint32_t>(b.size()));
}

std::uint32_t Dyna_Speicher_Fkt::AppendString(const std::string& text) {
    // The stored form ends at the first zero, as the record's text fields do.
    const std::size_t n = std::min(std::strlen(text.c_str()), std::size_t{DynaSize});
    // The limit above keeps the length within 32 bits. A text of DynaSize characters or more asks
    // for DynaSize + 1 bytes with its zero, which Place refuses, so it is never cut silently.
    return Place(text.c_str(), static_cast<std::uint32_t>(n + 1));
}

std::uint32_t Dyna_Speicher_Fkt::AppendGsmText(const std::string& text) {
    // The converted length travels in one byte that the device treats as signed: at most 127
    // converted bytes. The converter takes at most 127 characters; a text whose form is still
    // longer is cut to the characters whose form fits, in both forms of the item.
    std::string plain(text.c_str());
    if (plain.size() > 127) plain.resize(127);
    std::uint8_t converted[512];
    std::uint8_t n = 0;
    // Converts anew after each dropped character, because a character of the GSM extension table
    // takes two bytes: 100 characters with 30 of these need 130 bytes, and at least two have to
    // go. The loop ends at the latest with an empty text.
    for (;;) {
        std::memset(converted, 0, sizeof converted);
        // The byte carries the input length into the converter and the converted length out of it,
        // so it must be set again in each round.
        n = static_cast<std::uint8_t>(plain.size());
        Global_Fkt::TextToGsmAlphabet(plain.c_str(), converted, &n, nullptr);
        if (n <= 127) break;
        plain.pop_back();
    }
    std::vector<std::uint8_t> item(converted, converted + n);
    item.push_back(0);
    item.insert(item.end(), plain.begin(), plain.end());
    item.push_back(0);
    return Place(item.data(), static_cast<std::uint32_t>(item.size()));
}

void Dyna_Speicher_Fkt::AttachRead(const bytes::TByteCursor& common, std::uint16_t firstWord,
                                   std::uint16_t secondWord, const bytes::TByteCursor& dyn) {
    ReadCommon = common;
    ReadDynHeader[0] = firstWord;
    ReadDynHeader[1] = secondWord;
    ReadDyn = dyn;
}

void Dyna_Speicher_Fkt::DetachRead() {
    // With an empty cursor DynFits is false and the text fetches find nothing.
    AttachRead({}, 0, 0, {});
}

bool Dyna_Speicher_Fkt::DynFits(std::uint32_t offset, std::uint32_t len) const {
    return ReadDyn && ReadDyn.Fits(offset, len);
}

bytes::TByteCursor Dyna_Speicher_Fkt::DynAt(std::uint32_t offset, std::uint32_t len) const {
    return ReadDyn.TrySubAt(offset, len);
}

std::size_t Dyna_Speicher_Fkt::TextAt(std::uint32_t base, std::uint32_t offset) const {
    // Added in 64 bits, so that a large base and offset cannot wrap round to a position that looks
    // valid.
    const std::uint64_t rel = static_cast<std::uint64_t>(base) + offset;
    return rel < ReadDyn.Size() ? static_cast<std::size_t>(rel) : bytes::TByteCursor::npos;
}

// A text without a zero in the range searched is not an error here: it ends at max or at the last
// byte held, whichever comes first.
std::size_t Dyna_Speicher_Fkt::TextLength(std::size_t at, std::size_t max) const {
    const std::size_t zero = ReadDyn.ZeroAt(at, max);
    if (zero != bytes::TByteCursor::npos) return zero - at;
    const std::size_t avail = at < ReadDyn.Size() ? ReadDyn.Size() - at : 0;
    return std::min(avail, max);
}

std::size_t Dyna_Speicher_Fkt::BehindText(std::size_t at) const {
    const std::size_t zero = ReadDyn.ZeroAt(at);
    return zero != bytes::TByteCursor::npos ? zero + 1 : bytes::TByteCursor::npos;
}

bool Dyna_Speicher_Fkt::FetchText(char* dst, std::size_t dstSize, std::uint32_t base,
                                  std::uint32_t offset) const {
    if (offset == 0 || dst == nullptr || dstSize == 0) return false;
    const std::size_t at = TextAt(base, offset);
    if (at == bytes::TByteCursor::npos) return false;
    // One byte of dst is kept for the zero; with a field of 8 bytes, a text of 10 characters is
    // cut to 7.
    const std::size_t n = TextLength(at, dstSize - 1);
    ReadDyn.CopyAt(at, dst, n);
    dst[n] = 0;
    return true;
}

std::string Dyna_Speicher_Fkt::FetchString(std::uint32_t base, std::uint32_t offset) const {
    if (offset == 0) return {};
    const std::size_t at = TextAt(base, offset);
    if (at == bytes::TByteCursor::npos) return {};
    // No upper limit is given, so only the zero or the end of the bytes held ends the text.
    std::string text(TextLength(at, bytes::TByteCursor::npos), '\0');
    ReadDyn.CopyAt(at, text.data(), text.size());
    return text;
}

void Dyna_Speicher_Fkt::FetchAnsageName(char* dst, std::uint32_t base, std::uint16_t offset) {
    if (offset == 0 || dst == nullptr) return;
    const std::size_t at = TextAt(base, offset);
    if (at == bytes::TByteCursor::npos) return;
    // The byte at this place is an index into the name table, not the first character of a text.
    const char* name = Gf.LegacyAnsageNames.Entry[ReadDyn.U8At(at)];
    // No size is passed in, so dst must have room for AnsageNameSize bytes, of which at most 49
    // are characters.
    const std::size_t n = strnlen(name, AnsageNameSize - 1);
    std::memcpy(dst, name, n);
    dst[n] = 0;
}

std::uint32_t Dyna_Speicher_Fkt::FetchStringLength(std::uint32_t base, std::uint32_t offset,
                                                   std::uint32_t pos) const {
    const std::size_t at = TextAt(base, offset + pos);
    // Outside the bytes held the answer is 1, the same as for an empty text.
    if (at == bytes::TByteCursor::npos) return 1;
    return static_cast<std::uint32_t>(TextLength(at, 255)) + 1;
}

// The slots come in two groups, from 0 and from 8, and the device type decides which path gets the
// second. On device type 2 the IP path starts at 8 and ISDN at 0; types with no case here use 0
// for every path.
int Dyna_Speicher_Fkt::PathSlotBase(int wegTyp) const {
    const std::uint32_t devTyp = Doc.CfgData.Geraet.DevTyp;
    enum { Isdn = 1, Gsm = 2, Ip = 3, Pstn = 5, Umts = 7 };
    switch (devTyp) {
    case 0:
    case 2:
    case 8:
        return wegTyp == Ip ? 8 : 0;
    case 1:
        return wegTyp == Gsm ? 8 : 0;
    case 3:
    case 7:
        return wegTyp == Gsm ? 8 : 0;
    case 4:
    case 6:
        return wegTyp == Gsm ? 8 : 0;
    case 5:
        return wegTyp == Ip ? 8 : 0;
    case 11:
    case 12:
        return wegTyp == Gsm ? 8 : 0;
    default:
        return 0;
    }
}

bool Dyna_Speicher_Fkt::AnyZielNslFlag() const {
    for (const auto& z : Doc.CfgData.ZielNsl) {
        const std::uint32_t on = z.ParalleleUebertr;
        if (on != 0) return true;
    }
    return false;
}

// Counterpart of AnyZielNslFlag: one flag stands for all destinations, so if a single one had it,
// all have it after this call. With false nothing is cleared.
void Dyna_Speicher_Fkt::SetAllZielNslFlag(bool on) const {
    if (!on) return;
    for (auto& z : Doc.CfgData.ZielNsl)
        z.ParalleleUebertr = 1;
}

bool Dyna_Speicher_Fkt::TwoLetterCodes() const {
    return (Doc.CfgKunde.OptFlags & kCfgOptSia) != 0;
}

// The letters q to x give 1 to 8 in order, so 's' gives 3; three more characters have codes of
// their own, and everything else, unknown characters included, becomes 65.
std::uint8_t Dyna_Speicher_Fkt::MapCodeChar(int c) {
    switch (c) {
    case 'q':
        return 1;
    case 'r':
        return 2;
    case 's':
        return 3;
    case 't':
        return 4;
    case 'u':
        return 5;
    case 'v':
        return 6;
    case 'w':
        return 7;
    case 'x':
        return 8;
    case 'a':
        return 84;
    case '@':
        return 76;
    case 'H':
        return 78;
    default:
        return 65;
    }
}

std::uint16_t Dyna_Speicher_Fkt::CalcChecksum(const std::uint8_t* buf, std::uint32_t len) {
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < len; ++i)
        sum += buf[i];
    // Only the low 16 bits are kept: 300 bytes of 255 add up to 76500, which gives 10964.
    return static_cast<std::uint16_t>(sum);
}

std::uint32_t Dyna_Speicher_Fkt::DynStart(int devTyp) {
    return devTyp >= 0 && devTyp <= 12 ? kDynStart[devTyp] : 0;
}

const char* Dyna_Speicher_Fkt::PathText(int devTyp) {
    return devTyp >= 0 && devTyp <= 18 ? kPathText[devTyp] : kPathText[18];
}
