// Generation 3.30: the 4.25 layout with a common block eight bytes shorter, two interface lines
// of its own, and line and port records that carry their own numbers (no numbering per slot);
// lines have no function records, and with the extension-bus word a line names a virtual line.
#include "legacy/LegacyAt.h"
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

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

// The kinds of path block, used to pick the converter. C3None fills the second place of a device
// type with a single block.
enum TBlock330 { C3None, C3Isdn, C3Pstn, C3X31, C3Ip, C3Gsm, C3Gprs };
struct TPlace330 {
    TBlock330 kind;
    // Counted from the start of the file, not from the common block.
    std::uint32_t at;
};
struct TFrame330 {
    TPlace330 first, second; ///< in the order they are converted
    // No row holds 0 here, which lets DynHeaderAt330 use 0 for an unknown device type.
    std::uint32_t dynHeader;
};
// Indexed by device type. In rows 3 and 7 the block at 1732 is converted before the one at 1392,
// so the order in a row is not the order in the file.
constexpr TFrame330 kFrames330[8] = {
    {{C3Isdn, 1392}, {C3X31, 1796}, 1844}, {{C3Isdn, 1392}, {C3Gsm, 1796}, 2052},
    {{C3Isdn, 1392}, {C3Ip, 1796}, 2136},  {{C3Gsm, 1732}, {C3Ip, 1392}, 1988},
    {{C3Pstn, 1392}, {C3Gsm, 1880}, 2136}, {{C3Pstn, 1392}, {C3Ip, 1880}, 2220},
    {{C3Pstn, 1392}, {C3None, 0}, 1880},   {{C3Gprs, 1732}, {C3Ip, 1392}, 1920}};

constexpr std::uint32_t kNoWindowStart330 = 0xFFFFFFFFu;
constexpr int kLines330 = 256;
constexpr int kPorts330 = 152;
constexpr int kVirtLines330 = 32;

// Cuts to cap - 1 characters and zero-fills the rest. The capacity must be at least 1, since cap -
// 1 is taken without a test.
void CopyField330(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = std::min(text.size(), cap - 1);
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

std::uint32_t DynHeaderAt330(int devTyp) {
    return devTyp >= 0 && devTyp < 8 ? kFrames330[devTyp].dynHeader : 0;
}

// Runs the 3.30 conversion in a fixed order: version and names, the common block, the path blocks,
// the destinations, and the modules last. An unknown device type converts nothing. The version is
// read first because ConvertCommon330 stores it and compares against it.
void TLegacyConvert::ConvertAreas330(int devTyp) {
    if (DynHeaderAt330(devTyp) == 0) return;
    version_ = Img.C16(10);
    // Always names of 50 bytes.
    const std::vector<char> names = Img.NameTable(50);
    G.CopyAnsageNames50(names.data());

    ConvertCommon330();
    const TFrame330& f = kFrames330[devTyp];
    for (const TPlace330& p : {f.first, f.second}) {
        const bytes::TByteCursor b = Img.From(p.at);
        switch (p.kind) {
        case C3Isdn:
            ConvertIsdnBlock(b);
            break;
        case C3Pstn:
            ConvertPstnBlock(b);
            break;
        // This converter expects its data two bytes into the block.
        case C3X31:
            ConvertX31Block(b.From(2));
            break;
        case C3Ip:
            ConvertIpBlock4(b);
            break;
        case C3Gsm:
            ConvertGsmBlock4(b);
            break;
        case C3Gprs:
            ConvertGprsBlock4(b);
            break;
        case C3None:
            break;
        }
    }
    ConvertZiele4();
    // ConvertLine330 tests LiBuendel to choose between real and virtual lines, so that word must
    // have its final value before the modules run.
    ConvertModules330();
}

// Converts the common block: texts, device type, passwords, interface settings, then system
// messages, routines and the fault call. The serial parameters are cleared first because only 2 to
// 8 are assigned in this method, while all eleven are passed on.
void TLegacyConvert::ConvertCommon330() {
    std::memset(SerialParams, 0, sizeof SerialParams);
    Img.Text(TTextBase::TB1, Img.C16(4), D.Kopf.LegacyText, sizeof D.Kopf.LegacyText);
    Img.Text(TTextBase::TB1, Img.C16(6), D.Kopf.CfgName, sizeof D.Kopf.CfgName);
    Img.Text(TTextBase::TB1, Img.C16(8), D.Kopf.UserName, places::kKopfUserCap);
    ConvertCustomerText();
    D.Kopf.Version = version_;
    D.Geraet.DevTyp = Img.C(1);
    D.Geraet.DevSubTyp = Img.C(16);
    D.Geraet.NewRecordFlag = 1;

    for (int n = 0; n < 10; ++n) {
        const bytes::TByteCursor e = Img.At(kCommonAt + 40 + 8 * static_cast<std::uint32_t>(n), 8);
        TCfgPasswort& p = D.Passwort[n];
        // Pairs of bit number and target offset. Bit 2 of the second byte goes to offset 12, which
        // the first table leaves out. Bits that are clear write nothing.
        constexpr int kByte0[7][2] = {{0, 0}, {1, 4}, {3, 8}, {4, 16}, {5, 20}, {6, 24}, {7, 28}};
        constexpr int kByte1[4][2] = {{0, 32}, {1, 36}, {2, 12}, {7, 40}};
        for (const auto& b : kByte0)
            if (Bit(e.U8At(0), b[0])) PutAt(p, b[1], 1);
        for (const auto& b : kByte1)
            if (Bit(e.U8At(1), b[0])) PutAt(p, b[1], 1);
        p.Valid = e.U8At(4);
        // Password 0 does not come from the file: the text given at construction is scrambled and
        // stored instead.
        if (n == 0)
            CopyField330(Global_Fkt::ScrambleText(pwdOhne_), p.Pwd, sizeof p.Pwd);
        else
            Img.Text(TTextBase::TB1, e.U16At(2), p.Pwd, sizeof p.Pwd);
    }

    ConvertSystemOld();
    TCfgSchnittstAllg& sa = D.SchnittstAllg;
    // Either of the two low bits sets the word to 1, and if both are clear it is left as it is.
    if (Bits(Img.C(192), 0, 2) != 0) PutAt(sa, 0, 1);

    // The two lines of the interface itself, behind the interface's own lines.
    static constexpr std::uint32_t kIfOffset[4] = {0, 8, 16, 64};
    const std::uint32_t code = Bits(Img.C(600), 0, 4);
    // Codes 0 to 3 mean 0, 8, 16 or 64 lines in front, and a higher code counts as 0.
    const std::uint32_t o = code < 4 ? kIfOffset[code] : 0u;
    auto interfaceLine = [&](std::uint32_t at, std::uint32_t function) {
        const std::uint32_t n = o + Img.C(at);
        if (n >= kLines330) {
            Img.MarkDamaged();
            return;
        }
        TCfgLinie& li = D.Linie[n];
        li.LiFkt = function;
        // These module fields are provisional: a module list that names the same line overwrites
        // them later.
        li.ModulIdx = 0;
        li.ModulArt = 1;
        li.ModulAdr = Img.C(at);
    };
    if (Bit(Img.C(196), 3)) interfaceLine(197, 2);
    PutAt(sa, 52, Bit(Img.C(200), 0));
    if (Bit(Img.C(200), 3)) interfaceLine(201, 1);

    ConvertSystemFlagsOld(204, 1275);

    // One byte fills two neighbouring parameters: 0xB4 gives 1 from bits 2 and 3, and 11 from the
    // upper half.
    auto pair = [&](std::uint32_t at, int index) {
        SerialParams[index] = Bits(Img.C(at), 2, 2);
        SerialParams[index + 1] = Bits(Img.C(at), 4, 4);
    };
    pair(209, 3);
    pair(214, 5);
    pair(215, 7);
    SerialParams[2] = code;
    // Files before 0x313 get the fixed value 20 here, and 255 for word 60 below.
    PutAt(sa, 36, version_ >= 0x313 ? Img.C(210) : 20u);
    PutAt(sa, 40, Bits(Img.C(212), 0, 3));
    // Must stand after the three pairs and the code, because it hands over the values as they are
    // now.
    G.ConvertLegacySchnittst(static_cast<int>(SerialParams[0]), static_cast<int>(SerialParams[1]),
                             static_cast<int>(SerialParams[2]), static_cast<int>(SerialParams[3]),
                             static_cast<int>(SerialParams[4]), static_cast<int>(SerialParams[5]),
                             static_cast<int>(SerialParams[6]), static_cast<int>(SerialParams[7]),
                             static_cast<int>(SerialParams[8]), static_cast<int>(SerialParams[9]),
                             static_cast<int>(SerialParams[10]));
    PutAt(sa, 60, version_ >= 0x313 ? Img.C(1274) : 255u);

    // The three tables lie eight bytes apart, which holds one word for each of the four messages.
    // The routine tables below are spaced the same way.
    for (int k = 0; k < 4; ++k)
        ConvertSysMeld4(k, {1112, 1120, 1128});
    for (int k = 0; k < 4; ++k)
        ConvertRoutines4(k, {1192, 1200, 1208});
    ConvertStoerruf330(Img.C16(1272));
}

// Converts the fault call from a 5-byte head and a 96-byte block. Without the block, the two head
// values are still stored.
void TLegacyConvert::ConvertStoerruf330(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 5);
    if (!r) return;
    TCfgStoerruf2Weg& s = D.Stoerruf2Weg;
    PutAt(s, 0, r.U8At(4));
    PutAt(s, 36, r.U16At(2));
    const bytes::TByteCursor f = Img.Record(r.U16At(0), 96);
    if (!f) return;
    PutAt(s, 4, Bit(f.U8At(0), 0));
    PutAt(s, 16, Bit(f.U8At(0), 1));
    PutAt(s, 20, f.U16At(2));
    PutAt(s, 28, 0);
    for (std::size_t k = 0; k < 4; ++k) {
        const std::uint32_t start = f.U32At(4 + 16 * k);
        // A start of 81000 seconds gives 22 and 30, and the unset mark gives 99 in both fields.
        // The test must come before the division.
        PutAt(s, 56 + 16 * k, start == kNoWindowStart330 ? 99u : start / 3600u);
        PutAt(s, 60 + 16 * k, start == kNoWindowStart330 ? 99u : (start % 3600u) / 60u);
        PutAt(s, 64 + 16 * k, f.U32At(8 + 16 * k) / 60u);
        PutAt(s, 68 + 16 * k, 0);
    }
    // Twelve slot bytes, 84 to 95, become twelve words from offset 120. They close the block's 96
    // bytes.
    for (int i = 0; i < 12; ++i)
        PutAt(s, 120 + 4 * static_cast<std::size_t>(i), Slot(f.U8At(84 + i)));
}

// Fills the line under the number in byte 4 and passes its three routing references on, to the
// virtual line if lines are grouped. It returns the real line's index, or -1 without a record.
int TLegacyConvert::ConvertLine330(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 26);
    if (!r) return -1;
    const int n = r.U8At(4);
    TCfgLinie& li = D.Linie[n];
    PutAt(li, 0, Bit(r.U8At(2), 0));
    PutAt(li, 8, Bits(r.U8At(2), 1, 3));
    li.LiNr = r.U8At(4);
    li.VirtLiNr = Slot(r.U8At(5));
    PutAt(li, 12, Bits(r.U8At(2), 4, 4));
    li.LiVerz = r.U16At(6);
    // The line text fills its field without a terminator.
    char text[sizeof li.Txt + 1];
    // The buffer starts with the field's present content, so if Text writes nothing, the copy back
    // leaves the field unchanged.
    std::memcpy(text, li.Txt, sizeof li.Txt);
    text[sizeof li.Txt] = 0;
    Img.Text(TTextBase::TB1, r.U16At(0), text, sizeof text);
    std::memcpy(li.Txt, text, sizeof li.Txt);
    int routing = n;
    if (D.SchnittstAllg.LiBuendel != 0) {
        // The line group names a virtual line; one outside the 32 has no routing record.
        const int v = r.U8At(5);
        // A group of 32 or more, 255 included, is not treated as damage here: the line keeps its
        // own fields and no routing is converted.
        if (v >= kVirtLines330) return n;
        D.VirtLinie[v].InUse = 1;
        CopyField330("Virt. Linie" + std::to_string(v + 1), D.VirtLinie[v].Txt, sizeof D.VirtLinie[v].Txt);
        routing = v;
    }
    ConvertLineRouting(routing, r.U16At(20), r.U16At(22), r.U16At(24));
    return n;
}

// Fills the port under the number in byte 8. Numbers from 152 up mark the image damaged and give
// -1, so the caller does not index D.Port with them.
int TLegacyConvert::ConvertPort330(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 12);
    if (!r) return -1;
    const int p = r.U8At(8);
    if (p >= kPorts330) {
        Img.MarkDamaged();
        return -1;
    }
    TCfgPort& port = D.Port[p];
    port.PortNr = r.U8At(8);
    Img.Text(TTextBase::TB1, r.U16At(0), port.Bez, sizeof port.Bez);
    port.Nsl = Bit(r.U8At(2), 0);
    port.Dtmf = Bit(r.U8At(2), 1);
    port.HlpDsk = Bit(r.U8At(2), 2);
    // The file counts in units of ten: 6 becomes 60.
    port.Zeit1 = r.U16At(10) * 10u;
    return p;
}

// Walks sixteen module entries of 20 bytes and the list behind each used one: line references
// first, port references after them. The type gives the counts. The records supply their own
// numbers, and the loop adds the module, its type and the position in the list.
void TLegacyConvert::ConvertModules330() {
    struct TLayout330 {
        std::uint32_t lines, portAt, ports, size;
    };
    for (int i = 0; i < 16; ++i) {
        const bytes::TByteCursor e = Img.At(kCommonAt + 280 + 20 * static_cast<std::uint32_t>(i), 20);
        const std::uint16_t ref = e.U16At(2);
        if (ref == 0) continue;
        const std::uint32_t typ = Bits(e.U8At(1), 4, 4);
        TCfgModul& m = D.Modul[i];
        // Stored before the type is examined, so a module of unknown type keeps its number, type
        // and switch-off flag though its list is not read.
        m.Nummer = e.U8At(0);
        m.Typ = typ;
        m.Abgeschaltet = Bit(e.U8At(1), 0);
        TLayout330 lay{};
        switch (typ) {
        case 1:
        case 4:
            lay = {8, 16, 2, 20};
            break;
        case 2:
            // The size covers both parts of the list: 16 lines take 32 bytes and 8 ports 16 more,
            // 48 in all.
            lay = {16, 32, 8, 48};
            break;
        case 3:
            lay = {2, 4, 3, 10};
            break;
        case 5:
            lay = {255, 510, 128, 766};
            break;
        case 7:
            lay = {16, 0, 0, 32};
            break;
        default:
            continue;
        }
        const bytes::TByteCursor t = Img.Record(ref, lay.size);
        if (!t) continue;
        for (std::uint32_t j = 0; j < lay.lines; ++j) {
            const std::uint16_t lineRef = t.U16At(2 * j);
            if (lineRef == 0) continue;
            const int n = ConvertLine330(lineRef);
            // A line without a record is skipped, and the rest of the list is still converted.
            if (n < 0) continue;
            TCfgLinie& li = D.Linie[n];
            li.ModulIdx = static_cast<std::uint32_t>(i);
            li.ModulArt = typ;
            li.ModulAdr = j;
        }
        for (std::uint32_t j = 0; j < lay.ports; ++j) {
            const std::uint16_t portRef = t.U16At(lay.portAt + 2 * j);
            if (portRef == 0) continue;
            const int p = ConvertPort330(portRef);
            if (p < 0) continue;
            TCfgPort& port = D.Port[p];
            port.Modul = static_cast<std::uint32_t>(i);
            port.ModulTyp = typ;
            port.ModulPos = j;
        }
    }
}

} // namespace legacy
