// The common block: image header, general settings, password records and the offsets of the
// record lists.
#include "cfgimage/Dynaspeicherfkt.h"

#include "cfgimage/CustomerBlock.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/Geraet.h"
#include "core/fields/Passwort.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SumStoerPort.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <cstdio>
#include <cstring>
#include <ctime>

using namespace image_bytes;

namespace {

// The plain fields of the areas lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

// Common-block offsets (the plain fields' places are the catalogue's).
constexpr int kMagic = 0, kGen = 4, kFive = 5, kDevKind = 6, kPathTextAt = 8, kVersion = 10, kKopfName = 14,
              kKopfUser = 16, kKopfTime = 18, kKunde = 20, kOffsSchnittstPort = 24;
// Sixteen module entries of 40 bytes fill offsets 48 to 687. The dynamic offset at byte 20 counts
// from the start of an entry, not of the block.
constexpr int kModulEntries = 48, kModulEntrySize = 40, kModulDynOffset = 20;
constexpr int kSumStoer0 = 736, kSumStoer1 = 737;
constexpr int kPortAllg = 748, kZeitBisStoe = 750, kSchnittst760 = 760, kGeraet768 = 768;
// Ten records of 12 bytes end at 792 + 120 = 912, exactly where the offset at kOffsSysPara begins,
// so neither the count nor the size can grow in place.
constexpr int kPasswords = 792, kPasswordSize = 12;
constexpr int kOffsSysPara = 912, kOffsMsgFormat = 920;
constexpr int kSysAllg0 = 972, kSysAllg1 = 973, kSysAllg2 = 974;
constexpr int kSchnittst976 = 976, kSumStoerAktiv = 977, kBits980 = 980;
constexpr int kOffsWartung = 982;
constexpr int kOffsCentralServerZeit = 1036, kOffsVirtLinie = 1040;
// Each channel holds four 16-bit offsets, so the next channel starts 8 bytes further on. Four
// channels take 32 bytes from each of the two starts.
constexpr int kOffsSysMeld = 1780, kOffsRoutine = 1860, kChannelStride = 8;
constexpr int kOffsStoerruf2Weg = 1940, kOffsEinzelMelder = 1942, kOffsStoerruf = 1944;

// The head's third text (the creation time of the loaded image) lies inside the user-name
// field: the name is carried with 20 characters, the time text behind it.
constexpr std::size_t kKopfUserSize = 21;
constexpr std::size_t kKopfTimeAt = 1261, kKopfTimeSize = 25;

// Indexed by DevKind, 0 to 7. ParseCommon does not read the code back.
constexpr std::uint8_t kDevKindCode[8] = {172, 167, 176, 179, 182, 186, 185, 187};

// The u32 word n of a record area (areas are packed words; copy, never bind).
template <class T> std::uint32_t Word(const T& area, int n) {
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&area) + 4 * n, 4);
    return v;
}
// n counts words, not bytes: word 4 covers bytes 16 to 19. There is no bounds check, so the caller
// must keep n inside the area.
template <class T> void SetWord(T& area, int n, std::uint32_t v) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&area) + 4 * n, &v, 4);
}

// Bit i of the byte carries word words[i] of the area (bit 0 of the word).
template <class T, std::size_t N> std::uint8_t PackBits(const T& area, const int (&words)[N]) {
    std::uint8_t b = 0;
    // An entry of -1 leaves its bit 0. Only the lowest bit of a word counts, so a word holding 2
    // packs as 0.
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] >= 0 && (Word(area, words[i]) & 1u) != 0) b = static_cast<std::uint8_t>(b | (1u << i));
    return b;
}
template <class T, std::size_t N> void UnpackBits(T& area, const int (&words)[N], std::uint8_t b) {
    // The whole word is overwritten with 0 or 1, while bits marked -1 touch nothing. With
    // kSumStoerBits1, 0x81 sets words 8 and 7 to 1 and the other listed words to 0.
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] >= 0) SetWord(area, words[i], (b >> i) & 1u);
}

// The position in the table is the bit number and the entry is the word, so word 2 sits in bit 6
// and word 9 in bit 7. Packing and unpacking share the tables, which keeps both directions in
// step.
constexpr int kSumStoerBits0[8] = {0, 1, 3, 4, 5, 6, 2, 9};
constexpr int kSumStoerBits1[8] = {8, 10, 11, 12, 13, -1, -1, 7};
constexpr int kSysAllgBits0[8] = {0, 8, 4, 1, 9, 5, 2, 10};
constexpr int kSysAllgBits1[5] = {6, 13, 3, 11, 7};
// These take bits 0 to 3 only; BuildCommon fills bits 4 to 7 of the same byte from other words.
constexpr int kSchnittstBits976[4] = {2, 3, 4, 5};

// Right flag k (index 0 = right 1) and its bit; right 11 has its own rule.
constexpr int kRightBit[14] = {0, 1, 3, 10, 4, 5, 6, 7, 8, 9, -1, 11, 12, 13};
// Its kRightBit entry is -1, which must not reach a shift. Both password loops therefore test for
// this index before using the table.
constexpr int kRight11 = 10;

bool HasPanelFunction(const Dyna_Speicher_Fkt& img) {
    for (int f : {3, 4, 5, 6, 13})
        if (img.Gf.HasSchnittstFunction(f)) return true;
    return false;
}

std::string NowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[96];
    // tm_mon counts from 0 and tm_year from 1900, hence the corrections. The text has 19
    // characters and fits the 25 bytes kept for it in the head.
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace

// Fills the fixed places of Common and stores there the 16-bit offsets that the Append and Build
// calls return. It also changes the document: OptLiBlocken, Length and Kopf.Version are set on the
// way.
void Dyna_Speicher_Fkt::BuildCommon(const std::string& /*unused*/) {
    TCfgData& d = Doc.CfgData;
    TCfgKunde& k = Doc.CfgKunde;
    bytes::TByteWriter c(Common);
    Clear();
    // ParseCommon takes offset 0 as "no entry", so filling starts at 1.
    DynaFill = 1;
    c.Put32At(kMagic, 0x2311054C);
    c.Put8At(kGen, 7);

    // The device learns from the customer block whether an NSL destination uses protocol 2
    // or 3; the flag is recomputed for every image, before the block is copied.
    std::uint32_t protFlags = k.OptLiBlocken & ~kCfgNslProtFlag;
    for (const TCfgZielNsl& z : d.ZielNsl) {
        const std::uint32_t typ = z.Typ;
        if (typ == 2 || typ == 3) protFlags |= kCfgNslProtFlag;
    }
    k.OptLiBlocken = protFlags;
    // Set before the copy, so that the block in the image carries its own length.
    k.Length = KundeSize;
    c.Put16At(kKunde, AppendBlock(&k, KundeSize));
    c.Put16At(kKopfName, AppendString(FieldText(d.Kopf.CfgName, sizeof d.Kopf.CfgName)));
    c.Put16At(kKopfUser, AppendString(FieldText(d.Kopf.UserName, kKopfUserSize - 1)));
    // Every build stamps the current local time; the time text loaded into the head is not written
    // back.
    c.Put16At(kKopfTime, AppendString(NowText()));

    c.Put8At(kFive, 4);
    const std::uint32_t kind = k.DevKind;
    // A device kind without a code (above 7) is written as 0; the device reads the kind from
    // the customer block.
    c.Put8At(kDevKind, kind < 8 ? kDevKindCode[kind] : 0);
    const std::uint32_t devTyp = d.Geraet.DevTyp;
    WriteImageBlock(TAreaId::Geraet, fields::Geraet::image::Type, d.Geraet, c);
    c.Put16At(kPathTextAt, AppendString(PathText(static_cast<int>(devTyp))));

    // Three bits of word 4 go to bits 1 to 3: a value of 5 is stored as 0x0A. ParseCommon reads
    // them from here for versions from 0x409 on.
    c.Put8At(kGeraet768, static_cast<std::uint8_t>((Word(d.Geraet, 4) & 7u) << 1));
    // ParseCommon chooses its version branches by this number, so it must rise with the layout.
    // The document gets the same value.
    c.Put16At(kVersion, FormatVersion);
    d.Kopf.Version = FormatVersion;

    c.Put16At(kOffsSchnittstPort, BuildSchnittstPortList());
    WriteImageBlock(TAreaId::Geraet, fields::Geraet::image::PasswordLock, d.Geraet, c);

    const bool panel = HasPanelFunction(*this);
    // The panel functions take precedence over function 8, so right 11 lands in at most one of
    // bits 14 and 15.
    const bool abi = !panel && Gf.HasSchnittstFunction(8);
    for (int n = 0; n < 10; ++n) {
        const TCfgPasswort& p = d.Passwort[n];
        // The writer covers one record, so the offsets 0 and 4 below count from the record's
        // start.
        bytes::TByteWriter r = c.SubAt(kPasswords + kPasswordSize * n, kPasswordSize);
        std::uint32_t rights = 0;
        for (int i = 0; i < 14; ++i) {
            if ((p.Sp[i] & 1u) == 0) continue;
            // With neither a panel function nor function 8, no bit is written and right 11 reads
            // back as 0.
            if (i == kRight11) {
                if (panel) rights |= 1u << 14;
                if (abi) rights |= 1u << 15;
                continue;
            }
            rights |= 1u << kRightBit[i];
            // Right 2 alone gives bits 1 and 2, a value of 6. ParseCommon looks at bit 1 only.
            if (i == 1) rights |= 1u << 2; // right 2 is written twice
        }
        r.Put32At(0, rights);
        // Record 0 gets no text offset; ParseCommon fills its password from PwdOhne instead.
        if (n > 0) r.Put16At(4, AppendString(FieldText(p.Pwd, sizeof p.Pwd)));
        WriteImageBlock(TAreaId::Passwort, fields::Passwort::image::Entry, p, r);
    }

    // With neither SMS nor e-mail in use, no list is built and the offset keeps the value it had
    // after Clear().
    if (k.UseSms != 0 || k.UseEMail != 0) c.Put16At(kOffsMsgFormat, BuildMsgFormat());
    c.Put16At(kOffsSysPara, BuildSysPara());

    c.Put8At(kSumStoer0, PackBits(d.SumStoerPort, kSumStoerBits0));
    c.Put8At(kSumStoer1, PackBits(d.SumStoerPort, kSumStoerBits1));
    WriteImageBlock(TAreaId::SumStoerPort, fields::SumStoerPort::image::Delays, d.SumStoerPort, c);

    // Bits 0 and 1 carry word 0, bits 2 to 11 word 1 (at most 1023), bit 14 word 4 and bit 15 word
    // 2. Words 0, 1 and 4 holding 1, 240 and 1 give 1 + 960 + 16384 = 17345.
    std::uint32_t port = (Word(d.PortAllg, 0) & 3u) | ((Word(d.PortAllg, 1) & 0x3FFu) << 2);
    port |= (Word(d.PortAllg, 4) & 1u) << 14;
    // For device kind 3 the bit stays 0, so word 2 reads back as 0 whatever the document held.
    if (kind != 3) port |= (Word(d.PortAllg, 2) & 1u) << 15;
    c.Put16At(kPortAllg, port);
    // A 0 written here comes back as 240.
    c.Put16At(kZeitBisStoe, Word(d.PortAllg, 3));

    const auto& s = d.SchnittstAllg;
    // Word 0 takes bits 0 to 2 and word 1 bit 3: 5 and 1 give 13.
    c.Put8At(kSchnittst760, static_cast<std::uint8_t>((Word(s, 0) & 7u) | ((Word(s, 1) & 1u) << 3)));
    WriteImageBlock(TAreaId::SchnittstAllg, fields::SchnittstAllg::image::FromVersion313, s, c);

    c.Put8At(kSysAllg0, PackBits(d.SysAllg, kSysAllgBits0));
    c.Put8At(kSysAllg1, PackBits(d.SysAllg, kSysAllgBits1));
    c.Put8At(kSysAllg2, static_cast<std::uint8_t>(Word(d.SysAllg, 12) & 15u));

    // Bits 0 to 3 come from the table, bits 4 to 6 from word 8 and bit 7 from word 18 of the
    // customer record. Bit 7 is a copy for the device: ParseCommon skips it, as the customer block
    // is loaded whole.
    c.Put8At(kSchnittst976,
             static_cast<std::uint8_t>(PackBits(s, kSchnittstBits976) | ((Word(s, 8) & 7u) << 4) |
                                       ((Word(k, 10 + 8) & 1u) << 7)));
    // The sense is inverted: word 12 at 0 is stored as 1, any other value as 0.
    c.Put8At(kSumStoerAktiv, Word(s, 12) == 0 ? 1 : 0);
    // Four fields share the byte: word 10 in bits 0 to 2, Geraet word 13 in bit 3, Geraet word 14
    // in bits 4 to 6, word 11 in bit 7. Values 2, 1, 3 and 0 give 2 + 8 + 48 = 58.
    c.Put8At(kBits980,
             static_cast<std::uint8_t>((Word(s, 10) & 7u) | ((Word(d.Geraet, 13) & 1u) << 3) |
                                       ((Word(d.Geraet, 14) & 7u) << 4) | ((Word(s, 11) & 1u) << 7)));
    WriteImageBlock(TAreaId::Geraet, fields::Geraet::image::Dialling, d.Geraet, c);

    // The offsets are grouped by channel, not by i: for i = 1 they go to 1782, 1790, 1798 and
    // 1806.
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = kOffsSysMeld + 2 * i;
        c.Put16At(at, BuildSysMeldNsl(i));
        c.Put16At(at + kChannelStride, BuildSysMeldSms(i));
        c.Put16At(at + 2 * kChannelStride, BuildSysMeldVoice(i));
        c.Put16At(at + 3 * kChannelStride, BuildSysMeldEMail(i));
    }
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = kOffsRoutine + 2 * i;
        c.Put16At(at, BuildRoutineNsl(i));
        c.Put16At(at + kChannelStride, BuildRoutineSms(i));
        c.Put16At(at + 2 * kChannelStride, BuildRoutineVoice(i));
        c.Put16At(at + 3 * kChannelStride, BuildRoutineEMail(i));
    }
    if (k.OptStoerR != 0) c.Put16At(kOffsStoerruf2Weg, BuildStoerruf2Weg(0));
    c.Put16At(kOffsCentralServerZeit, BuildCentralServerZeit());
    c.Put16At(kOffsWartung, BuildWartung());
    c.Put16At(kOffsVirtLinie, BuildVirtLinien());
    c.Put16At(kOffsEinzelMelder, BuildEinzelMelder());
    // Without the option the four offsets at 1944 to 1950 are not written.
    if ((k.OptFlags & kCfgOptStoerRKOZD) != 0)
        for (int i = 0; i < 4; ++i)
            c.Put16At(kOffsStoerruf + 2 * i, BuildStoerruf(i));
}

// Reads back what BuildCommon lays out. A bad offset does not stop it: the result is collected in
// ok, the rest is still loaded, and Damaged is set at the end. The order matters, because later
// steps use the customer options, the version and the port functions.
void Dyna_Speicher_Fkt::ParseCommon() {
    TCfgData& d = Doc.CfgData;
    TCfgKunde& k = Doc.CfgKunde;
    const bytes::TByteCursor& c = ReadCommon;
    const std::uint32_t texts = TextBase();
    bool ok = true; // false once an offset of the file points outside its bytes
    // Offset 0 means there is no text: dst keeps its content and this is no damage.
    auto text = [&](char* dst, std::size_t size, std::uint32_t offset) {
        if (offset != 0 && !FetchText(dst, size, texts, offset)) ok = false;
    };

    // The customer block comes whole from its copy.
    const std::uint32_t kundeAt = c.U16At(kKunde);
    if (!cfgimage::ReadCustomerBlock(ReadDyn, kundeAt, k)) ok = false;

    text(d.Kopf.CfgName, sizeof d.Kopf.CfgName, c.U16At(kKopfName));
    text(d.Kopf.UserName, kKopfUserSize, c.U16At(kKopfUser));

    // Byte 1 of an entry selects the case. Values other than 7 and 10 change nothing here.
    for (int m = 0; m < 16; ++m) {
        const bytes::TByteCursor e = c.SubAt(kModulEntries + kModulEntrySize * m, kModulEntrySize);
        if (e.U8At(1) == 7) d.SchnittstPort[6].Funktion = 8;
        if (e.U8At(1) == 10) {
            // Two bytes are requested because byte 1 of the record is examined. A nonzero offset
            // that does not yield them counts as damage, while 0 means no record.
            const std::uint16_t at = e.U16At(kModulDynOffset);
            const bytes::TByteCursor rec = DynAt(at, 2);
            if (at != 0 && !rec) ok = false;
            if (rec && rec.U8At(1) == 4) d.Geraet.GrpTyp = 2;
            if (rec && rec.U8At(1) == 7) d.Geraet.GrpTyp = 4;
        }
    }
    if ((k.OptFlags & kCfgOptPrimAlter) != 0) Gf.SetNslEnableDefaults();

    const std::uint16_t version = c.U16At(kVersion);
    d.Kopf.Version = version;
    text(reinterpret_cast<char*>(&d.Kopf) + kKopfTimeAt, kKopfTimeSize, c.U16At(kKopfTime));
    ReadImageBlock(TAreaId::Geraet, fields::Geraet::image::Type, c, d.Geraet);
    // Images before 0x409 do not supply word 4, so it is derived from Ctx.SoAktiv: 0 when active,
    // otherwise 1. Later ones shift it back, 0x0A becoming 5.
    if (version < 0x409)
        SetWord(d.Geraet, 4, Ctx.SoAktiv ? 0u : 1u);
    else
        SetWord(d.Geraet, 4, (c.U8At(kGeraet768) >> 1) & 7u);

    const std::uint32_t portList = c.U16At(kOffsSchnittstPort);
    // The &= form calls the parser even when ok is already false; a short-circuiting && would skip
    // the remaining lists after the first damage.
    if (portList != 0) ok &= ParseSchnittstPortList(portList);
    ReadImageBlock(TAreaId::Geraet, fields::Geraet::image::PasswordLock, c, d.Geraet);

    // Asked after the port list has been read, because the port functions decide which bit holds
    // right 11.
    const bool panel = HasPanelFunction(*this);
    for (int n = 0; n < 10; ++n) {
        TCfgPasswort& p = d.Passwort[n];
        const bytes::TByteCursor r = c.SubAt(kPasswords + kPasswordSize * n, kPasswordSize);
        const std::uint32_t rights = r.U32At(0);
        for (int i = 0; i < 14; ++i) {
            // Without a panel function bit 15 is read, even if function 8 is absent too; the
            // table's -1 is never used as a shift.
            const int bit = i == kRight11 ? (panel ? 14 : 15) : kRightBit[i];
            p.Sp[i] = (rights >> bit) & 1u;
        }
        // The first record has no text in the image, so its password is made here by scrambling
        // PwdOhne.
        if (n == 0) {
            char plain[sizeof p.Pwd] = {};
            rtl::ToRecordText(plain, PwdOhne);
            const std::string scrambled = Global_Fkt::ScrambleText(plain);
            std::memset(p.Pwd, 0, sizeof p.Pwd);
            // The copy stops one byte short of the field, so the zero from the memset still ends
            // the text.
            std::memcpy(p.Pwd, scrambled.data(), std::min(scrambled.size(), sizeof p.Pwd - 1));
        } else {
            text(p.Pwd, sizeof p.Pwd, r.U16At(4));
        }
        ReadImageBlock(TAreaId::Passwort, fields::Passwort::image::Entry, r, p);
    }

    ok &= ParseMsgFormat(c.U16At(kOffsMsgFormat));
    ok &= ParseSysPara(c.U16At(kOffsSysPara));

    UnpackBits(d.SumStoerPort, kSumStoerBits0, c.U8At(kSumStoer0));
    UnpackBits(d.SumStoerPort, kSumStoerBits1, c.U8At(kSumStoer1));
    ReadImageBlock(TAreaId::SumStoerPort, fields::SumStoerPort::image::Delays, c, d.SumStoerPort);

    // The reverse of the packing: 17345 gives 1 for word 0, (17345 >> 2) & 0x3FF = 240 for word 1,
    // 1 for word 4 and 0 for word 2.
    const std::uint16_t port = c.U16At(kPortAllg);
    SetWord(d.PortAllg, 0, port & 3u);
    SetWord(d.PortAllg, 1, (port >> 2) & 0x3FFu);
    SetWord(d.PortAllg, 4, (port >> 14) & 1u);
    SetWord(d.PortAllg, 2, (port >> 15) & 1u);
    const std::uint16_t zeit = c.U16At(kZeitBisStoe);
    // Zero stands for "not set" and becomes the default of 240.
    SetWord(d.PortAllg, 3, zeit == 0 ? 240u : zeit);

    auto& s = d.SchnittstAllg;
    SetWord(s, 0, c.U8At(kSchnittst760) & 7u);
    SetWord(s, 1, (c.U8At(kSchnittst760) >> 3) & 1u);
    // Older images lack these fields, so fixed defaults take their place.
    if (version >= 0x313) {
        ReadImageBlock(TAreaId::SchnittstAllg, fields::SchnittstAllg::image::FromVersion313, c, s);
    } else {
        s.VdsCode = 255;
        s.X7SigDelay = 20;
    }

    UnpackBits(d.SysAllg, kSysAllgBits0, c.U8At(kSysAllg0));
    UnpackBits(d.SysAllg, kSysAllgBits1, c.U8At(kSysAllg1));
    SetWord(d.SysAllg, 12, c.U8At(kSysAllg2) & 15u);

    UnpackBits(s, kSchnittstBits976, c.U8At(kSchnittst976));
    SetWord(s, 8, (c.U8At(kSchnittst976) >> 4) & 7u);
    // Undoes the inversion. Word 12 comes back as 0 or 1, even if it held a larger value before
    // the build.
    SetWord(s, 12, (c.U8At(kSumStoerAktiv) & 1u) != 0 ? 0u : 1u);
    SetWord(s, 10, c.U8At(kBits980) & 7u);
    SetWord(d.Geraet, 13, (c.U8At(kBits980) >> 3) & 1u);
    SetWord(d.Geraet, 14, (c.U8At(kBits980) >> 4) & 7u);
    SetWord(s, 11, (c.U8At(kBits980) >> 7) & 1u);
    const std::uint32_t wartung = c.U16At(kOffsWartung);
    if (wartung != 0) ok &= ParseWartung(wartung);
    ReadImageBlock(TAreaId::Geraet, fields::Geraet::image::Dialling, c, d.Geraet);

    // Same places as in BuildCommon. These parsers are handed the offset even when it is 0, unlike
    // the lists guarded by a test for nonzero.
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = kOffsSysMeld + 2 * i;
        ok &= ParseSysMeldNsl(i, c.U16At(at));
        ok &= ParseSysMeldSms(i, c.U16At(at + kChannelStride));
        ok &= ParseSysMeldVoice(i, c.U16At(at + 2 * kChannelStride));
        ok &= ParseSysMeldEMail(i, c.U16At(at + 3 * kChannelStride));
    }
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = kOffsRoutine + 2 * i;
        ok &= ParseRoutineNsl(i, c.U16At(at));
        ok &= ParseRoutineSms(i, c.U16At(at + kChannelStride));
        ok &= ParseRoutineVoice(i, c.U16At(at + 2 * kChannelStride));
        ok &= ParseRoutineEMail(i, c.U16At(at + 3 * kChannelStride));
    }
    ok &= ParseStoerruf2Weg(0, c.U16At(kOffsStoerruf2Weg));
    const std::uint32_t csZeit = c.U16At(kOffsCentralServerZeit);
    if (csZeit != 0) ok &= ParseCentralServerZeit(csZeit);
    const std::uint32_t virt = c.U16At(kOffsVirtLinie);
    if (virt != 0) ok &= ParseVirtLinien(virt);
    ok &= ParseEinzelMelder(c.U16At(kOffsEinzelMelder));
    // Runs whether or not kCfgOptStoerRKOZD is set, although BuildCommon writes these offsets only
    // with that option.
    for (int i = 0; i < 4; ++i)
        ok &= ParseStoerruf(i, c.U16At(kOffsStoerruf + 2 * i));
    // Damaged is only ever set here, not cleared, so damage noted earlier survives a good common
    // block.
    if (!ok) Damaged = true;
}
