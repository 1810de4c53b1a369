// Generations 3.28 and 2.91: the frame of the device types, the common block and the path
// blocks. The record's targets are named by their byte offsets, as the layouts name them.
#include "legacy/Legacy328Convert.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace legacy {

namespace {

// B3None marks a device type with a single path block.
enum TBlock328 { B3None, B3Isdn, B3Pstn, B3X31, B3Ip, B3Gsm };
struct TPlace328 {
    TBlock328 kind;
    std::uint32_t at;
};
// Where a device type keeps its two path blocks and its dynamic header, indexed by the type.
// Conversion order need not be file order: type 3 converts GSM at 1644 before IP at 1352.
struct TFrame328 {
    TPlace328 first, second; ///< in the order they are converted
    std::uint32_t dynHeader;
};
// 2.91 has the first four of them.
constexpr TFrame328 kFrames328[7] = {
    {{B3Isdn, 1352}, {B3X31, 1708}, 1760}, {{B3Isdn, 1352}, {B3Gsm, 1708}, 1892},
    {{B3Isdn, 1352}, {B3Ip, 1708}, 2000},  {{B3Gsm, 1644}, {B3Ip, 1352}, 1828},
    {{B3Pstn, 1352}, {B3Gsm, 1796}, 1980}, {{B3Pstn, 1352}, {B3Ip, 1796}, 2088},
    {{B3Pstn, 1352}, {B3None, 0}, 1796}};

constexpr std::uint32_t kNameTable328 = 848;
constexpr int kLines328 = 256;
constexpr std::uint32_t kNameEntry328 = 21;

// Reads a whole decimal field with an optional sign. An empty field, a lone sign or any other
// character gives 0, so "12a" is 0 and not 12. The arithmetic is modulo 2^32: "-1" becomes
// 0xFFFFFFFF.
std::uint32_t Number328(const std::string& field) {
    if (field.empty()) return 0;
    std::size_t i = field[0] == '-' || field[0] == '+' ? 1 : 0;
    if (i == field.size()) return 0;
    std::uint32_t v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return 0;
        v = v * 10u + static_cast<std::uint32_t>(field[i] - '0');
    }
    return field[0] == '-' ? 0u - v : v;
}

// Cuts the text to the field and fills the rest with zeros, so the result is terminated and no old
// bytes remain: "ABCDE" into 4 bytes gives "ABC" and a zero. A capacity of 0 must leave first,
// because cap - 1 would wrap.
void CopyField328(const std::string& text, char* dst, std::size_t cap) {
    if (cap == 0) return;
    const std::size_t n = std::min(text.size(), cap - 1);
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

// Returns 0 for a type the generation does not have, which ConvertAreas takes as the sign to
// convert nothing. Type 5 gives 2088 for 3.28 but 0 for 2.91.
std::uint32_t DynHeaderAt328(bool g291, int devTyp) {
    const int types = g291 ? 4 : 7;
    return devTyp >= 0 && devTyp < types ? kFrames328[devTyp].dynHeader : 0;
}

// The password text is only kept here; ConvertPasswords later writes it into the first password
// entry.
TLegacyConvert328::TLegacyConvert328(Global_Fkt& g, const TLegacyImage& image, bool g291, std::string pwdOhne)
    : G(g), Ctx(g.Ctx), D(g.Doc.CfgData), K(g.Doc.CfgKunde), Img(image), g291_(g291),
      pwdOhne_(std::move(pwdOhne)) {}

void TLegacyConvert328::ConvertAreas(int devTyp) {
    if (DynHeaderAt328(g291_, devTyp) == 0) return;
    // Must be set before any block is converted: the common block, the customer text and the GSM
    // block choose their fields by comparing with it.
    version_ = Img.C16(10);
    const std::vector<char> names = Img.NameTable(kNameEntry328);
    G.CopyAnsageNames21(names.data());

    ConvertCommon();
    const TFrame328& f = kFrames328[devTyp];
    // The table's offsets are relative to the image as From takes them; each block converter then
    // counts from the start of its own block.
    for (const TPlace328& p : {f.first, f.second}) {
        const bytes::TByteCursor b = Img.From(p.at);
        switch (p.kind) {
        case B3Isdn:
            ConvertIsdnBlock(b);
            break;
        case B3Pstn:
            ConvertPstnBlock(b);
            break;
        case B3X31:
            ConvertX31Block(b);
            break;
        case B3Ip:
            ConvertIpBlock(b);
            break;
        case B3Gsm:
            ConvertGsmBlock(b);
            break;
        case B3None:
            break;
        }
    }
    // Each destination has one 16-bit reference in the common block, so slot 7 is read at 656 + 14
    // = 670. The SMS and voice references below follow the same pattern from 704 and 752.
    for (int k = 0; k < 8; ++k)
        if (g291_)
            ConvertZielNsl291(k, Img.C16(656 + 2u * static_cast<std::uint32_t>(k)));
        else
            ConvertZielNsl(k, Img.C16(656 + 2u * static_cast<std::uint32_t>(k)));
    for (int k = 0; k < 8; ++k)
        ConvertZielSms(k, Img.C16(704 + 2u * static_cast<std::uint32_t>(k)));
    // 2.91 keeps eight voice destinations, 3.28 thirty-two.
    const int voices = g291_ ? 8 : 32;
    for (int k = 0; k < voices; ++k)
        ConvertZielVoice(k, Img.C16(752 + 2u * static_cast<std::uint32_t>(k)));
    ConvertModules();
}

// Resolves a row's name in two steps: the index selects a reference in the name table, and the
// second word of that record refers to the text. Index 3 reads its reference at 848 + 6 = 854. The
// field is cleared first, so each early exit leaves an empty name; 255 means no name.
void TLegacyConvert328::RowName(std::uint8_t index, char* dst, std::size_t cap) const {
    std::memset(dst, 0, cap);
    if (index == 255) return;
    // The table has no bound of its own but the common block it lies in.
    const std::uint32_t entry = kNameTable328 + 2u * index;
    if (entry + 2u > kCommonSize328) {
        Img.MarkDamaged();
        return;
    }
    const bytes::TByteCursor r = Rec(Img.C16(entry), 4);
    if (r) Img.Text(TTextBase::TB0, r.U16At(2), dst, cap);
}

void TLegacyConvert328::AnsageOf(std::uint8_t n, char* dst, std::size_t cap) const {
    AnsageName(G.Doc.LegacyAnsageNames, n, dst, cap);
}

// The generations store different things behind the same reference: 3.28 a single byte with the
// announcement number, 2.91 a ten-byte record that also changes general settings.
void TLegacyConvert328::AnsageRef(std::uint16_t ref, char* dst, std::size_t cap) {
    if (!g291_) {
        if (const bytes::TByteCursor n = Rec(ref, 1)) AnsageOf(n.U8At(0), dst, cap);
        return;
    }
    // 2.91: a record with the number, the voice parameter and the structure word.
    const bytes::TByteCursor r = Rec(ref, 10);
    if (!r) return;
    AnsageOf(r.U8At(0), dst, cap);
    // Stored one lower than in the file, so 3 becomes 2. This is one shared field: with several
    // references, the last one converted decides it.
    PutAt(D.SysAllg, 146, r.U8At(6) - 1u);
    // Only ever raised here, so one record with a structure word is enough to keep the warning for
    // the whole conversion.
    if (r.U16At(8) != 0) StructWarning = true;
}

void TLegacyConvert328::ConvertCommon() {
    // Cleared so that a slot which no branch below fills does not carry a value over from an
    // earlier conversion into ConvertLegacySchnittst.
    std::memset(serialParams_, 0, sizeof serialParams_);
    Img.Text(TTextBase::TB1, Img.C16(4), D.Kopf.LegacyText, sizeof D.Kopf.LegacyText);
    Img.Text(TTextBase::TB1, Img.C16(6), D.Kopf.CfgName, sizeof D.Kopf.CfgName);
    Txt(TTextBase::TB1, Img.C16(8), D.Kopf, 1240, 21);
    // Needs LegacyText, loaded above, because it splits that text into its fields.
    ConvertCustomerText();
    // 2.91 leaves the version of the head at 0.
    if (!g291_) D.Kopf.Version = version_;
    D.Geraet.DevTyp = Img.C(1);
    D.Geraet.DevSubTyp = Img.C(16);
    D.Geraet.NewRecordFlag = Ctx.SoAktiv != 0 ? 0u : 1u;
    ConvertPasswords();
    Txt(TTextBase::TB1, Img.C16(112), D.SysAllg, 56, 31);
    char scratch[3][50] = {};
    // The image holds three announcement numbers at 114 to 116; they are turned into names first,
    // because the import takes names.
    for (int n = 0; n < 3; ++n)
        AnsageOf(Img.C(114 + static_cast<std::uint32_t>(n)), scratch[n], sizeof scratch[n]);
    G.ImportLegacyAnsagen(scratch[0], scratch[1], scratch[2]);
    if (!g291_) ConvertVoiceParams(Img.C16(156));

    TCfgSumStoerPort& s = D.SumStoerPort;
    const std::uint8_t s0 = Img.C(160), s1 = Img.C(161);
    // Pairs of source bit and target offset: {2, 12} puts bit 2 of byte 160 at offset 12. The
    // other flag tables in these converters are read the same way.
    constexpr int kS0[6][2] = {{0, 0}, {1, 4}, {2, 12}, {3, 16}, {4, 20}, {5, 24}};
    for (const auto& f : kS0)
        PutAt(s, static_cast<std::size_t>(f[1]), Bit(s0, f[0]));
    if (!g291_) {
        PutAt(s, 28, Bit(s1, 7));
        PutAt(s, 32, Bit(s1, 0));
        PutAt(s, 8, Bit(s0, 6));
        PutAt(s, 36, Bit(s0, 7));
        PutAt(s, 48, Bit(s1, 0));
        // Seven 16-bit words spread to targets four bytes apart: the last is read at 152 and goes
        // to offset 80.
        for (std::uint32_t i = 0; i < 7; ++i)
            PutAt(s, 56 + 4 * i, Img.C16(140 + 2 * i));
    }

    TCfgPortAllg& pa = D.PortAllg;
    PutAt(pa, 0, Bit(Img.C(164), 0));
    // Ten bits behind the flag in bit 0: a word of 0x65 gives flag 1 and value 50.
    PutAt(pa, 4, Bits(Img.C16(164), 1, 10));
    if (!g291_) {
        PutAt(pa, 8, Bit(Img.C(165), 7));
        const std::uint32_t t = Bits(Img.C16(166), 0, 12);
        // A stored 0 stands for the default of 240.
        PutAt(pa, 12, t == 0 ? 240u : t);
    }
    TCfgSchnittstAllg& sa = D.SchnittstAllg;
    // Only ever sets the field; when both bits are clear the earlier value stays.
    if (Bits(Img.C(168), 0, 2) != 0) PutAt(sa, 0, 1);

    // The interface's own two lines, behind the line base of its interface code.
    const std::uint32_t code = Bits(Img.C(564), 0, 4);
    const std::uint32_t lineBase = code == 1 ? 8u : code == 2 ? 16u : code == 3 && !g291_ ? 64u : 0u;
    if (Bit(Img.C(172), 3)) InterfaceLine(173, lineBase, 2);
    PutAt(sa, 52, Bit(Img.C(176), 0));
    if (Bit(Img.C(176), 3)) InterfaceLine(177, lineBase, 1);

    TCfgSysAllg& sy = D.SysAllg;
    const std::uint8_t y0 = Img.C(180);
    constexpr int kY0[8][2] = {{0, 0}, {3, 4}, {6, 8}, {2, 16}, {5, 20}, {1, 32}, {4, 36}, {7, 40}};
    for (const auto& f : kY0)
        PutAt(sy, static_cast<std::size_t>(f[1]), Bit(y0, f[0]));
    PutAt(sy, 24, Bit(Img.C(181), 0));
    if (!g291_) PutAt(sy, 48, Bits(Img.C(182), 0, 4));

    const std::uint8_t i0 = Img.C(184), i1 = Img.C(185);
    PutAt(sa, 8, Bit(i0, 0));
    PutAt(sa, 12, Bit(i0, 1));
    // Either of the two bits switches the option on; neither switches it off. It comes after
    // ConvertCustomerText, which writes into the same customer record.
    if (Bits(i0, 0, 2) != 0) K.OptWartHlpdsk = 1;
    PutAt(sa, 16, Bit(i0, 2));
    // Two fields share byte 185: 0x34 gives 1 from bits 2 and 3, and 3 from the upper four bits.
    serialParams_[3] = Bits(i1, 2, 2);
    serialParams_[4] = Bits(i1, 4, 4);
    const int devTyp = Img.C(1);
    // Types 1, 3 and 4 are the ones whose frame has a GSM block. They get fixed values in slots 5
    // and 6 unless slot 4 is 3.
    if (!g291_ && (devTyp == 1 || devTyp == 3 || devTyp == 4) && serialParams_[4] != 3) {
        serialParams_[5] = 2;
        serialParams_[6] = 3;
    }
    PutAt(sa, 20, Bit(i0, 3));
    PutAt(sa, 24, Bit(i0, 4));
    if (!g291_) {
        PutAt(sa, 32, Bits(i0, 5, 3));
        for (TCfgSysMeldNsl& m : D.SysMeldNsl)
            PutAt(m, 280, Img.C(1235));
        // Files before 0x313 do not supply this byte, so 20 is used; the byte at 1234 below
        // likewise falls back to 255.
        PutAt(sa, 36, version_ >= 0x313 ? Img.C(186) : 20u);
        PutAt(sa, 40, Bits(Img.C(188), 0, 3));
    }
    serialParams_[2] = code;
    if (!g291_) PutAt(sa, 60, version_ >= 0x313 ? Img.C(1234) : 255u);
    const auto p = [&](int i) { return static_cast<int>(serialParams_[i]); };
    G.ConvertLegacySchnittst(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(8), p(9), p(10));
    // 2.91 gets the same defaults as 3.28 files before 0x313.
    if (g291_) {
        PutAt(sa, 36, 20);
        PutAt(sa, 60, 255);
    }

    for (int n = 0; n < 4; ++n)
        ConvertSysMeld(n);
    for (int n = 0; n < 4; ++n)
        ConvertRoutines(n);
    ConvertFaultCall(Img.C16(1232));
    // Adds one bit and keeps the other option flags as they are.
    if (!g291_ && Bit(i1, 0)) K.OptFlags |= 0x8000u;
}

void TLegacyConvert328::InterfaceLine(std::uint32_t at, std::uint32_t lineBase, std::uint32_t function) {
    const std::uint32_t n = lineBase + Img.C(at);
    // The byte alone can reach 255, so with base 64 the sum can be 319, past the 256 lines. Such a
    // number marks the image damaged and writes nothing.
    if (n >= kLines328) {
        Img.MarkDamaged();
        return;
    }
    TCfgLinie& li = D.Linie[n];
    PutAt(li, 108, function);
    PutAt(li, 88, 0);
    PutAt(li, 96, 1);
    PutAt(li, 92, Img.C(at));
}

void TLegacyConvert328::ConvertCustomerText() {
    // Fields each ended by ";": numbers into the option words, then the customer's texts. An
    // empty field leaves its target; a field without its ";" is missing and stores 0 or "".
    std::string text(D.Kopf.LegacyText, strnlen(D.Kopf.LegacyText, sizeof D.Kopf.LegacyText));
    // Cuts the next field off the front of the text. Without a further ";" the rest stays where it
    // is, so every later call reports missing too. From "5;;7" the first target gets 5, the second
    // keeps its value, and the third and all after it get 0 or "".
    auto next = [&](bool* missing) {
        const std::size_t end = text.find(';');
        *missing = end == std::string::npos;
        if (*missing) return std::string();
        std::string field = text.substr(0, end);
        text.erase(0, end + 1);
        return field;
    };
    // Targets in the order of the fields, which is not quite the order of the offsets: the third
    // number goes to 16 and the fourth to 12.
    constexpr std::size_t kNumbers[23] = {4,  8,  16, 12, 40, 44,  48,  52,  56,  68,  72, 76,
                                          80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120};
    // The texts start right after the last number, so a wrong count here would shift every one of
    // them into the wrong target.
    const int numbers = !g291_ && version_ >= 0x323 ? 23 : 16;
    for (int i = 0; i < numbers; ++i) {
        bool missing = false;
        const std::string field = next(&missing);
        if (!missing && field.empty()) continue;
        PutAt(K, kNumbers[i], missing ? 0u : Number328(field));
    }
    struct TTextField {
        std::size_t off, size;
    };
    // Offset and size of each text. The fields lie back to back (140 + 71 = 211), so a copy longer
    // than its size would run into the next one.
    constexpr TTextField kTexts[13] = {{140, 71},  {211, 71}, {282, 71}, {353, 6},  {359, 51},
                                       {410, 21},  {431, 21}, {452, 21}, {473, 21}, {494, 71},
                                       {565, 141}, {706, 21}, {727, 21}};
    // 2.91 ends with the memo.
    const int texts = g291_ ? 11 : 13;
    for (int i = 0; i < texts; ++i) {
        bool missing = false;
        const std::string field = next(&missing);
        if (!missing && field.empty()) continue;
        CopyField328(field, TextAt(K, kTexts[i].off), CapAt(K, kTexts[i].off, kTexts[i].size));
    }
}

// Ten entries of eight bytes from offset 32 of the common block: two flag bytes, a text reference
// at 2 and a value at 4. Flags are only set, never cleared, so a clear bit leaves the target as
// the record had it.
void TLegacyConvert328::ConvertPasswords() {
    for (std::uint32_t n = 0; n < 10; ++n) {
        const bytes::TByteCursor e = Img.At(kCommonAt + 32 + 8 * n, 8);
        TCfgPasswort& p = D.Passwort[n];
        constexpr int kByte0[7][2] = {{0, 0}, {1, 4}, {3, 8}, {4, 16}, {5, 20}, {6, 24}, {7, 28}};
        constexpr int kByte1[4][2] = {{2, 12}, {0, 32}, {1, 36}, {7, 40}};
        for (const auto& b : kByte0)
            if (Bit(e.U8At(0), b[0])) PutAt(p, static_cast<std::size_t>(b[1]), 1);
        for (const auto& b : kByte1)
            if (Bit(e.U8At(1), b[0])) PutAt(p, static_cast<std::size_t>(b[1]), 1);
        PutAt(p, 56, e.U8At(4));
        // The first entry's password is not taken from the image: it is the text given to the
        // constructor, scrambled here. The other nine come from the image's texts.
        if (n == 0)
            CopyField328(Global_Fkt::ScrambleText(pwdOhne_), p.Pwd, sizeof p.Pwd);
        else
            Img.Text(TTextBase::TB1, e.U16At(2), p.Pwd, sizeof p.Pwd);
    }
}

// Keeps eight number texts with their code bytes aside in members instead of writing them to the
// record. The ISDN and PSTN converters both call it, and a frame has at most one of these blocks;
// type 3 has neither, so its path blocks do not set the flag.
void TLegacyConvert328::TakeNumberRows(const bytes::TByteCursor& rows) {
    for (int n = 0; n < 8; ++n) {
        const bytes::TByteCursor r = rows.From(12 * n);
        Img.Text(TTextBase::TB0, r.U16At(0), numberScratch_[n], sizeof numberScratch_[n]);
        numberCode_[n] = r.U8At(2);
    }
    numbersFilled_ = true;
}

void TLegacyConvert328::ConvertIsdnBlock(const bytes::TByteCursor& b) {
    TCfgWegISDN& w = D.WegISDN;
    Txt(TTextBase::TB0, b.U16At(0), w, 0, 21);
    // 2.91 does not read the exchange-line prefix (+20), only the release numbers.
    for (std::size_t i = g291_ ? 1 : 0; i < 4; ++i)
        Txt(TTextBase::TB0, b.U16At(20 + 2 * i), w, 42 + 21 * i, 21);
    PutAt(w, 168, Bits(b.U8At(32), 0, 3));
    Txt(TTextBase::TB0, b.U16At(2), w, 21, 21);
    TakeNumberRows(b.From(260));
    // Eight rows of 28 bytes from 36 end at 260, exactly where the number rows begin. Row 1 is
    // read at 64 and written at 180 + 165 = 345.
    for (std::size_t n = 0; n < 8; ++n) {
        const bytes::TByteCursor r = b.From(36 + 28 * n);
        const std::size_t t = 180 + 165 * n;
        Txt(TTextBase::TB0, r.U16At(2), w, t, 21);
        Txt(TTextBase::TB0, r.U16At(0), w, t + 21, 21);
        PutAt(w, t + 42, r.U8At(4));
        // Byte 6 is an announcement number only when the mode byte is 2; otherwise the name field
        // is left alone.
        if (r.U8At(4) == 2) AnsageOf(r.U8At(6), TextAt(w, t + 46), CapAt(w, t + 46, 54));
        constexpr int kFlags[5][2] = {{3, 108}, {2, 104}, {1, 100}, {4, 112}, {6, 124}};
        for (const auto& f : kFlags)
            PutAt(w, t + static_cast<std::size_t>(f[1]), Bit(r.U8At(8), f[0]));
        RowName(r.U8At(5), TextAt(w, t + 136), CapAt(w, t + 136, 21));
    }
}

void TLegacyConvert328::ConvertPstnBlock(const bytes::TByteCursor& b) {
    TCfgWegPSTN& w = D.WegPSTN;
    Txt(TTextBase::TB0, b.U16At(0), w, 0, 21);
    Txt(TTextBase::TB0, b.U16At(2), w, 21, 21);
    PutAt(w, 42, Bit(b.U8At(20), 0));
    TakeNumberRows(b.From(200));
    // Source rows of 20 bytes from 40 end at 200, where the number rows start; target rows of 124
    // bytes from 46 end at 1038, where the single fields start. Changing either stride would
    // overlap those neighbours.
    for (std::size_t n = 0; n < 8; ++n) {
        const bytes::TByteCursor r = b.From(40 + 20 * n);
        const std::size_t t = 46 + 124 * n;
        Txt(TTextBase::TB0, r.U16At(0), w, t, 21);
        PutAt(w, t + 21, r.U8At(5));
        if (r.U8At(5) == 2) AnsageOf(r.U8At(6), TextAt(w, t + 25), CapAt(w, t + 25, 50));
        constexpr int kFlags[5][2] = {{0, 83}, {1, 79}, {2, 75}, {3, 87}, {4, 99}};
        for (const auto& f : kFlags)
            PutAt(w, t + static_cast<std::size_t>(f[1]), Bit(r.U8At(2), f[0]));
        RowName(r.U8At(4), TextAt(w, t + 103), CapAt(w, t + 103, 21));
    }
    PutAt(w, 1042, b.U32At(328));
    PutAt(w, 1038, b.U32At(324));
    PutAt(w, 1046, b.U32At(332));
    PutAt(w, 1050, Bit(b.U8At(340), 0));
    PutAt(w, 1054, b.U8At(312));
    // Zero is replaced by a default here and in the next field: 25 and 1000.
    PutAt(w, 1058, b.U8At(313) == 0 ? 25u : b.U8At(313));
    PutAt(w, 1062, b.U16At(314) == 0 ? 1000u : b.U16At(314));
    for (std::size_t i = 0; i < 4; ++i)
        PutAt(w, 1066 + 4 * i, b.U8At(342 + i));
    PutAt(w, 1082, b.U16At(356));
    PutAt(w, 1086, b.U16At(358));
    PutAt(w, 1090, b.U8At(360));
    PutAt(w, 1094, b.U16At(372));
    PutAt(w, 1098, b.U16At(374));
    PutAt(w, 1102, b.U8At(376));
}

void TLegacyConvert328::ConvertX31Block(const bytes::TByteCursor& b) {
    TCfgWegX31& w = D.WegX31;
    if (g291_) {
        // 2.91 takes seven bits for this number where 3.28 takes six. Both store it one lower and
        // turn 0 into 63: byte 0x0B has flag 1 and number 5, stored as 4.
        const std::uint32_t tei = Bits(b.U8At(2), 1, 7);
        PutAt(w, 0, tei == 0 ? 63u : tei - 1u);
        PutAt(w, 4, Bit(b.U8At(2), 0));
        return;
    }
    const std::uint32_t tei = Bits(b.U8At(2), 1, 6);
    PutAt(w, 0, tei == 0 ? 63u : tei - 1u);
    PutAt(w, 4, Bit(b.U8At(2), 0));
    // A zero here overrides more than its own field: offset 16 becomes 1 as well, whatever the
    // upper half of byte 4 holds.
    const std::uint32_t hi3 = Bits(b.U8At(3), 4, 4);
    PutAt(w, 8, hi3 == 0 ? 1u : hi3);
    PutAt(w, 12, Bits(b.U8At(4), 0, 4));
    PutAt(w, 16, hi3 == 0 ? 1u : Bits(b.U8At(4), 4, 4));
    PutAt(w, 20, Bits(b.U8At(5), 0, 6) - 1u);
}

void TLegacyConvert328::ConvertGsmBlock(const bytes::TByteCursor& b) {
    TCfgWegGSM& w = D.WegGSM;
    Txt(TTextBase::TB0, b.U16At(2), w, 0, 21);
    PutAt(w, 42, b.U8At(5));
    PutAt(w, 46, Bit(b.U8At(6), 0));
    if (!g291_) {
        // Before 0x326 these two fields are set to 0 and the image's bytes for them are not used.
        const bool words = version_ >= 0x326;
        PutAt(w, 50, words ? Bits(b.U8At(6), 1, 2) : 0u);
        PutAt(w, 54, words ? b.U32At(12) : 0u);
    }
    // 2.91 and files before 0x312 keep only the number and the first flag of a row.
    const bool rowsWhole = !g291_ && version_ >= 0x312;
    // Row 1 is read at 24 + 20 = 44 and written at 333 + 103 = 436.
    for (std::size_t n = 0; n < 8; ++n) {
        const bytes::TByteCursor r = b.From(24 + 20 * n);
        const std::size_t t = 333 + 103 * n;
        Txt(TTextBase::TB0, r.U16At(0), w, t, 21);
        PutAt(w, t + 75, Bit(r.U8At(2), 0));
        if (!rowsWhole) continue;
        PutAt(w, t + 21, r.U8At(5));
        if (r.U8At(5) == 2) AnsageOf(r.U8At(6), TextAt(w, t + 25), CapAt(w, t + 25, 50));
        constexpr int kFlags[4][2] = {{1, 79}, {2, 83}, {3, 87}, {4, 95}};
        for (const auto& f : kFlags)
            PutAt(w, t + static_cast<std::size_t>(f[1]), Bit(r.U8At(2), f[0]));
    }
}

void TLegacyConvert328::ConvertIpBlock(const bytes::TByteCursor& b) {
    TCfgWegIP& w = D.WegIP;
    auto* raw = reinterpret_cast<std::uint8_t*>(&w);
    // Address bytes are copied unchanged, not read as numbers, so their order in the file is kept.
    b.CopyAt(0, raw, 16);
    b.CopyAt(24, raw + 24, 8);
    PutAt(w, 94, b.U16At(46));
    if (!g291_) PutAt(w, 98, b.U16At(44));
    PutAt(w, 106, Bit(b.U8At(48), 0));
    PutAt(w, 126, Bit(b.U8At(48), 1));
    PutAt(w, 40, b.U16At(40));
    if (!g291_) {
        PutAt(w, 130, Bit(b.U8At(48), 2));
        PutAt(w, 134, Bit(b.U8At(48), 3));
        PutAt(w, 138, Bit(b.U8At(48), 4));
    }
    char* addr = TextAt(w, 48);
    const std::size_t cap = CapAt(w, 48, 42);
    if (g291_) {
        // Copied as it stands; only cut to the field.
        Img.Text(TTextBase::TB1, b.U16At(42), addr, cap);
    } else {
        std::string text = "0.0.0.0";
        if (b.U16At(42) != 0 && b.U16At(40) != 0) {
            text = Img.TextString(TTextBase::TB1, b.U16At(42)).substr(0, 20);
            if (text.empty() || !Global_Fkt::CheckIpPortText(text + ":0", true)) text = "0.0.0.0";
        }
        CopyField328(text, addr, cap);
    }
    // Rows of 24 bytes from 100 go to rows of 37 bytes from 213; the name of 21 bytes at 16 fills
    // a target row exactly to its end.
    for (std::size_t n = 0; n < 8; ++n) {
        const bytes::TByteCursor r = b.From(100 + 24 * n);
        const std::size_t t = 213 + 37 * n;
        r.CopyAt(0, raw + t, 4);
        PutAt(w, t + 4, Bit(r.U8At(4), 0));
        if (!g291_) PutAt(w, t + 8, Bit(r.U8At(4), 1));
        RowName(r.U8At(6), TextAt(w, t + 16), CapAt(w, t + 16, 21));
    }
}

} // namespace legacy
