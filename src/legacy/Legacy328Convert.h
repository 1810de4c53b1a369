#pragma once
// The conversion of a 3.28 or 2.91 image into the record. Both generations share one layout (a
// common block of 1,348 bytes, the small path blocks, records with six destination slots);
// 2.91 converts fewer fields and differs in a few conversions, which the converter asks
// Is291() about. Every offset the file steers is checked by the image view or here against the
// common block and the record's areas; a value outside them marks the image damaged.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Global_Fkt;
class TProgramContext;
struct TCfgData;
struct TCfgKunde;

namespace legacy {

/// Size of the common block of these generations and the file offset of their first path block.
inline constexpr std::uint32_t kCommonSize328 = 1348;
inline constexpr std::uint32_t kPathBlocksAt328 = kCommonAt + kCommonSize328;

/// File offset of the dynamic area's opening words of a 3.28 image of device type 0 to 6
/// (2.91: 0 to 3); 0 for a device type without path blocks.
std::uint32_t DynHeaderAt328(bool g291, int devTyp);

class TLegacyConvert328 {
public:
    /// `pwdOhne`: the language text stored as password 0.
    TLegacyConvert328(Global_Fkt& g, const TLegacyImage& image, bool g291, std::string pwdOhne);

    /// The name table, the common block with its records, the path blocks, the destinations and
    /// the modules; device types without path blocks convert nothing.
    void ConvertAreas(int devTyp);

    /// 2.91: an announcement record whose word +8 is not 0 was met; the file's structure is
    /// older than the program expects, and the user is told after the read.
    bool StructWarning = false;

private:
    bool Is291() const { return g291_; }
    void ConvertCommon();
    void ConvertCustomerText();
    void ConvertPasswords();
    void InterfaceLine(std::uint32_t at, std::uint32_t lineBase, std::uint32_t function);
    void ConvertIsdnBlock(const bytes::TByteCursor& b);
    void ConvertPstnBlock(const bytes::TByteCursor& b);
    void ConvertX31Block(const bytes::TByteCursor& b);
    void ConvertGsmBlock(const bytes::TByteCursor& b);
    void ConvertIpBlock(const bytes::TByteCursor& b);
    /// Eight service-centre number rows of 12 bytes (ISDN and PSTN blocks).
    void TakeNumberRows(const bytes::TByteCursor& rows);

    // Records (Legacy328Records.cpp).
    void ConvertVoiceParams(std::uint16_t ref);
    void ConvertSysMeld(int n);
    void ConvertRoutines(int n);
    void ConvertFaultCall(std::uint16_t ref);
    void ConvertZielNsl(int k, std::uint16_t ref);
    void ConvertZielNsl291(int k, std::uint16_t ref);
    void ConvertZielSms(int k, std::uint16_t ref);
    void ConvertZielVoice(int k, std::uint16_t ref);
    void ConvertModules();
    /// The line record's own fields and routing; the line index, -1 when none.
    int ConvertLine(std::uint16_t ref);
    /// The port record; the port index, -1 when none.
    int ConvertPort(std::uint16_t ref);

    // Shared value rules.
    /// The name of the remote-access row's index byte (255: an empty text without a lookup).
    void RowName(std::uint8_t index, char* dst, std::size_t cap) const;
    /// An announcement reference: 3.28 a byte holding the number, 2.91 a record; 0 leaves dst.
    void AnsageRef(std::uint16_t ref, char* dst, std::size_t cap);
    void AnsageOf(std::uint8_t n, char* dst, std::size_t cap) const;
    /// The record at ref, `len` bytes, or nullptr (none, or outside the image: damaged).
    bytes::TByteCursor Rec(std::uint16_t ref, std::uint32_t len) const { return Img.Record(ref, len); }
    /// A text of base `b` into the field of `size` bytes at byte `off` of `area`.
    template <class TArea>
    void Txt(TTextBase b, std::uint16_t ref, TArea& area, std::size_t off, std::size_t size) const;
    /// Six destination slots into six words from byte `off` of `area`.
    template <class TArea>
    void Slots6(const bytes::TByteCursor& src, std::size_t at, TArea& area, std::size_t off) const;

    Global_Fkt& G;
    TProgramContext& Ctx;
    TCfgData& D;
    TCfgKunde& K;
    const TLegacyImage& Img;
    bool g291_;
    std::string pwdOhne_;
    std::uint16_t version_ = 0;
    std::uint32_t serialParams_[11] = {};
    char numberScratch_[8][21] = {};
    std::uint32_t numberCode_[8] = {};
    bool numbersFilled_ = false;
};

template <class TArea>
void TLegacyConvert328::Txt(TTextBase b, std::uint16_t ref, TArea& area, std::size_t off,
                            std::size_t size) const {
    const std::size_t cap = CapAt(area, off, size);
    if (cap != 0) Img.Text(b, ref, TextAt(area, off), cap);
}

template <class TArea>
void TLegacyConvert328::Slots6(const bytes::TByteCursor& src, std::size_t at, TArea& area,
                               std::size_t off) const {
    for (std::size_t i = 0; i < 6; ++i)
        PutAt(area, off + 4 * i, Slot(src.U8At(at + i)));
}

} // namespace legacy
