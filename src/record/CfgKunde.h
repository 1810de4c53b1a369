#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the customer block is stored raw, little-endian");

#pragma pack(push, 1)

/// The customer block: customer data and the configuration options. It is stored raw in the
/// configuration image, so every field keeps its byte offset. Words are unsigned 32-bit; texts are
/// zero-terminated code page 1252 and hold their size less one characters. The option words at
/// bytes 44 to 116 and the bits of `OptFlags` are the check boxes of the extended-configuration
/// dialog. Fields are packed: copy a word out before binding a reference to it.
struct TCfgKunde {
    std::uint32_t Length;        ///< length of the block as stored: 1157
    std::uint32_t ViewOnly;      ///< 1: locked, pages fill their controls but never store
    std::uint32_t UseNsl;        ///< channel enable: receiving centres
    std::uint32_t UseSms;        ///< channel enable: SMS
    std::uint32_t UseVoice;      ///< channel enable: voice
    std::uint32_t UseEMail;      ///< channel enable: e-mail
    std::uint8_t Reserved1[16];  ///< never read or written
    std::uint32_t Numbering;     ///< lines and ports over the slots: 0 fixed blocks per slot, 1 consecutive
    std::uint32_t OptRRuf;       ///< "CBoxRRuf": remote destination of the remote-access rows
    std::uint32_t OptLiNr;       ///< "ChBoxLiNr"
    std::uint32_t OptStoerR;     ///< "ChBoxStoerR": fault call on a second-path fault
    std::uint8_t Reserved2[4];   ///< never read or written
    std::uint32_t RufNrCfg;      ///< settings key [System] RufNrCfg, kept in the block
    std::uint32_t TcpPort;       ///< settings key [System] TCPPort, kept in the block
    std::uint32_t FernzuOn;      ///< remote access switched on
    std::uint32_t OptWartHlpdsk; ///< "ChWartHlpdsk"
    std::uint32_t OptLiVerz;     ///< "ChBoxLiVerz"
    std::uint32_t OptNakPort;    ///< "ChBoxNakPort"
    std::uint32_t SoFunktion;    ///< special function at creation, or 8 with the alarm-box function
    std::uint32_t OptBereich;    ///< "ChBoxBereich" (areas)
    std::uint32_t OptExtLed;     ///< "ChBoxExtLed"
    std::uint32_t OptX31Op;      ///< "ChBoxX31Op"
    std::uint32_t OptLiFkt;      ///< "ChBoxLiFkt"; the tree builder then uses the alternative module counts
    std::uint32_t DevKind;       ///< device kind chosen when the record was created
    std::uint32_t OptJUVRel;     ///< "ChBoxJUVRel"
    std::uint32_t OptLiNr1;      ///< "ChBoxLiNr1"
    std::uint32_t OptLiBlocken;  ///< "ChBoxLiBlocken" (1), plus 4 or 8 from "ChBoxLiBlockenAll"; 2 see below
    std::uint32_t OptFlags;      ///< option bits, see kCfgOpt...
    std::uint8_t Reserved3[16];  ///< never read or written
    char KndName[71];            ///< customer name; it becomes the file name of the configuration
    char Firma[71];
    char Strasse[71];
    char Plz[6];
    char Ort[51];
    char Fernzu[21]; ///< remote-access number
    char TelNr[21];
    char Fax[21];
    char Handy[21];
    char EMail[71];
    char Memo[141];
    char KndNr[21];             ///< installation number
    char Fernzu2[21];           ///< second remote-access number
    char SerNo[9];              ///< device serial number: 8 characters and a zero that every read forces
    std::uint8_t Reserved[400]; ///< zero; every read of the block clears it
};

#pragma pack(pop)

/// Bits of `TCfgKunde::OptFlags`, named after their check boxes; other bits stay 0.
inline constexpr std::uint32_t kCfgOptPrimAlter = 0x1;
inline constexpr std::uint32_t kCfgOptRoVorl = 0x2;
inline constexpr std::uint32_t kCfgOptAlSim = 0x8;
inline constexpr std::uint32_t kCfgOptJAV = 0x10;
inline constexpr std::uint32_t kCfgOptStoerRKOZD = 0x20;
inline constexpr std::uint32_t kCfgOptBlockSts = 0x40;
inline constexpr std::uint32_t kCfgOptDNSName = 0x80;
inline constexpr std::uint32_t kCfgOptOptions = 0x100;
inline constexpr std::uint32_t kCfgOptPrimFirst = 0x200;
inline constexpr std::uint32_t kCfgOptPollBeiIpVerb = 0x400;
inline constexpr std::uint32_t kCfgOptSia = 0x800;
inline constexpr std::uint32_t kCfgOptQIJBBank = 0x8000;

/// Bit value 2 of `TCfgKunde::OptLiBlocken` (the NSL protocol flags word of the image writer):
/// set by every image write when an NSL destination has protocol type 2 or 3.
inline constexpr std::uint32_t kCfgNslProtFlag = 0x2;

static_assert(sizeof(TCfgKunde) == 1157);
static_assert(std::is_trivially_copyable_v<TCfgKunde> && std::is_standard_layout_v<TCfgKunde>);
static_assert(offsetof(TCfgKunde, Length) == 0);
static_assert(offsetof(TCfgKunde, ViewOnly) == 4);
static_assert(offsetof(TCfgKunde, UseNsl) == 8);
static_assert(offsetof(TCfgKunde, UseSms) == 12);
static_assert(offsetof(TCfgKunde, UseVoice) == 16);
static_assert(offsetof(TCfgKunde, UseEMail) == 20);
static_assert(offsetof(TCfgKunde, Reserved1) == 24);
static_assert(offsetof(TCfgKunde, Numbering) == 40);
static_assert(offsetof(TCfgKunde, OptRRuf) == 44);
static_assert(offsetof(TCfgKunde, OptLiNr) == 48);
static_assert(offsetof(TCfgKunde, OptStoerR) == 52);
static_assert(offsetof(TCfgKunde, Reserved2) == 56);
static_assert(offsetof(TCfgKunde, RufNrCfg) == 60);
static_assert(offsetof(TCfgKunde, TcpPort) == 64);
static_assert(offsetof(TCfgKunde, FernzuOn) == 68);
static_assert(offsetof(TCfgKunde, OptWartHlpdsk) == 72);
static_assert(offsetof(TCfgKunde, OptLiVerz) == 76);
static_assert(offsetof(TCfgKunde, OptNakPort) == 80);
static_assert(offsetof(TCfgKunde, SoFunktion) == 84);
static_assert(offsetof(TCfgKunde, OptBereich) == 88);
static_assert(offsetof(TCfgKunde, OptExtLed) == 92);
static_assert(offsetof(TCfgKunde, OptX31Op) == 96);
static_assert(offsetof(TCfgKunde, OptLiFkt) == 100);
static_assert(offsetof(TCfgKunde, DevKind) == 104);
static_assert(offsetof(TCfgKunde, OptJUVRel) == 108);
static_assert(offsetof(TCfgKunde, OptLiNr1) == 112);
static_assert(offsetof(TCfgKunde, OptLiBlocken) == 116);
static_assert(offsetof(TCfgKunde, OptFlags) == 120);
static_assert(offsetof(TCfgKunde, Reserved3) == 124);
static_assert(offsetof(TCfgKunde, KndName) == 140);
static_assert(offsetof(TCfgKunde, Firma) == 211);
static_assert(offsetof(TCfgKunde, Strasse) == 282);
static_assert(offsetof(TCfgKunde, Plz) == 353);
static_assert(offsetof(TCfgKunde, Ort) == 359);
static_assert(offsetof(TCfgKunde, Fernzu) == 410);
static_assert(offsetof(TCfgKunde, TelNr) == 431);
static_assert(offsetof(TCfgKunde, Fax) == 452);
static_assert(offsetof(TCfgKunde, Handy) == 473);
static_assert(offsetof(TCfgKunde, EMail) == 494);
static_assert(offsetof(TCfgKunde, Memo) == 565);
static_assert(offsetof(TCfgKunde, KndNr) == 706);
static_assert(offsetof(TCfgKunde, Fernzu2) == 727);
static_assert(offsetof(TCfgKunde, SerNo) == 748);
static_assert(offsetof(TCfgKunde, Reserved) == 757);
