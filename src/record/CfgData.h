/*
 * Joins the per-area setting records into one block whose every byte has a fixed place, and proves
 * that layout while compiling. The record headers bring the types, each with its own packing; the
 * struct here sets their order and how many of each there are. The checks after it pin the total
 * size, the raw-copy property, and the start, record size and area size of the areas. A change to
 * a record header, a count or the order therefore stops the build instead of silently moving the
 * fields behind it.
 */
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "record/CfgAnsageName.h"
#include "record/CfgBitMuster.h"
#include "record/CfgCentralServerZiel.h"
#include "record/CfgDhcpServer.h"
#include "record/CfgDslModem.h"
#include "record/CfgEMailKonto.h"
#include "record/CfgEinzelMelder.h"
#include "record/CfgExtUnit.h"
#include "record/CfgGeraet.h"
#include "record/CfgGmaIpZiel.h"
#include "record/CfgGmaStatus.h"
#include "record/CfgIpReceiver.h"
#include "record/CfgIpReceiverEvt.h"
#include "record/CfgKopf.h"
#include "record/CfgLinie.h"
#include "record/CfgLinieEMail.h"
#include "record/CfgLinieNsl.h"
#include "record/CfgLinieSms.h"
#include "record/CfgLinieVoice.h"
#include "record/CfgModul.h"
#include "record/CfgMsgFormat.h"
#include "record/CfgPasswort.h"
#include "record/CfgPort.h"
#include "record/CfgPortAllg.h"
#include "record/CfgPortForward.h"
#include "record/CfgPppZiel.h"
#include "record/CfgRoutineEMail.h"
#include "record/CfgRoutineNsl.h"
#include "record/CfgRoutineSms.h"
#include "record/CfgRoutineVoice.h"
#include "record/CfgSchnittstAllg.h"
#include "record/CfgSchnittstPort.h"
#include "record/CfgStaticRoute.h"
#include "record/CfgStoerruf.h"
#include "record/CfgStoerruf2Weg.h"
#include "record/CfgSumStoerPort.h"
#include "record/CfgSysAllg.h"
#include "record/CfgSysErw.h"
#include "record/CfgSysMeldEMail.h"
#include "record/CfgSysMeldNsl.h"
#include "record/CfgSysMeldSms.h"
#include "record/CfgSysMeldVoice.h"
#include "record/CfgTranspZiele.h"
#include "record/CfgVirtLinie.h"
#include "record/CfgVpn.h"
#include "record/CfgWartung.h"
#include "record/CfgWegGSM.h"
#include "record/CfgWegIP.h"
#include "record/CfgWegISDN.h"
#include "record/CfgWegPSTN.h"
#include "record/CfgWegUMTS.h"
#include "record/CfgWegX31.h"
#include "record/CfgZielEMail.h"
#include "record/CfgZielNsl.h"
#include "record/CfgZielSms.h"
#include "record/CfgZielVoice.h"

// Words are read straight from the stored bytes, without conversion. The bytes 3C 00 00 00 are 60
// on a little-endian machine, but would read as 0x3C000000 on a big-endian one.
static_assert(std::endian::native == std::endian::little, "the record is stored raw, little-endian");

#pragma pack(push, 1)

/// All device settings of the configuration being edited, as one packed block of 377,607 bytes.
/// Pages read and write their fields in place by area and field name; the block is cleared,
/// copied and restored only as a whole, so it holds plain bytes and never an owning object.
/// An area of several records holds them back to back. Fields are packed: copy a word out
/// before binding a reference to it.
struct TCfgData {
    // Declaration order is the storage order. Insert, remove or reorder nothing here without
    // meaning to change the layout, since each later area would move by the same number of bytes.
    TCfgKopf Kopf;
    TCfgGeraet Geraet;
    TCfgModul Modul[16];
    TCfgPasswort Passwort[10];
    TCfgSysAllg SysAllg;
    TCfgAnsageName AnsageName[16];
    TCfgSumStoerPort SumStoerPort;
    TCfgPortAllg PortAllg;
    TCfgSchnittstAllg SchnittstAllg;
    TCfgWartung Wartung;
    TCfgSysErw SysErw;
    // One record of 28 bytes. The status frame's further records lie outside this member, in the
    // reserved bytes that follow, so indexing past `GmaStatus` is not the way to reach them; their
    // places have to be computed from the block.
    TCfgGmaStatus GmaStatus;
    /// Never read or written as such; the panel status frame places status records 1 to 3 of
    /// `GmaStatus` at +4, +36 and +68 of it (a stride of 32 bytes from the start of `GmaStatus`).
    std::uint8_t Reserved1[96];
    // By far the largest single record, and of odd size (32211 bytes), so the next area starts at
    // the odd offset 36399. From here on a word's alignment depends on its area and index and
    // can't be assumed.
    TCfgMsgFormat MsgFormat;
    TCfgWegISDN WegISDN;
    TCfgWegGSM WegGSM;
    TCfgWegUMTS WegUMTS;
    TCfgWegX31 WegX31;
    TCfgWegIP WegIP;
    TCfgVpn Vpn[8];
    TCfgWegPSTN WegPSTN;
    TCfgZielNsl ZielNsl[8];
    TCfgZielSms ZielSms[32];
    TCfgZielVoice ZielVoice[32];
    // Linie and the four areas after it all have 256 records and together take 228,608 bytes, more
    // than half of the block. One byte added to any of these record types moves everything behind
    // its area by 256 bytes.
    TCfgLinie Linie[256];
    TCfgLinieNsl LinieNsl[256];
    TCfgLinieSms LinieSms[256];
    TCfgLinieVoice LinieVoice[256];
    TCfgLinieEMail LinieEMail[256];
    TCfgPort Port[152];
    TCfgRoutineNsl RoutineNsl[4];
    TCfgRoutineSms RoutineSms[4];
    TCfgRoutineVoice RoutineVoice[4];
    TCfgRoutineEMail RoutineEMail[4];
    TCfgStoerruf2Weg Stoerruf2Weg;
    TCfgStoerruf Stoerruf[8];
    TCfgSysMeldNsl SysMeldNsl[4];
    TCfgSysMeldSms SysMeldSms[4];
    TCfgSysMeldVoice SysMeldVoice[4];
    TCfgSysMeldEMail SysMeldEMail[4];
    TCfgVirtLinie VirtLinie[32];
    TCfgPppZiel PppZiel[8];
    // Filler has to be spelled out as a member, because packing to 1 keeps the compiler from
    // inserting any. Without these 4 bytes EinzelMelder would start at 359369 instead of 359373.
    std::uint8_t Reserved2[4]; ///< never read or written
    TCfgEinzelMelder EinzelMelder;
    TCfgTranspZiele TranspZiele;
    TCfgPortForward PortForward[5];
    TCfgDhcpServer DhcpServer;
    TCfgBitMuster BitMuster[16];
    // These bytes carry CentralServerZiel to its place: 362719 + 1826 = 364545. If BitMuster
    // before them ever had to grow without moving the later areas, this count would have to shrink
    // by the same amount.
    std::uint8_t Reserved3[1826]; ///< never read or written
    TCfgCentralServerZiel CentralServerZiel[8];
    TCfgIpReceiver IpReceiver;
    TCfgIpReceiverEvt IpReceiverEvt[4];
    TCfgGmaIpZiel GmaIpZiel[4];
    TCfgStaticRoute StaticRoute;
    TCfgSchnittstPort SchnittstPort[10];
    TCfgZielEMail ZielEMail[32];
    TCfgEMailKonto EMailKonto[8];
    TCfgDslModem DslModem;
    // The last area ends the block exactly: 376443 + 1164 = 377607, with no trailing bytes after
    // it.
    TCfgExtUnit ExtUnit;
};

#pragma pack(pop)

// The total alone would miss two areas of equal size changing places, such as WegGSM and WegUMTS
// with 1198 bytes each; the offset checks below catch that. At about 369 KiB the block is also a
// heavy load for a thread's stack, so avoid local copies of it.
static_assert(sizeof(TCfgData) == 377607);
// Trivially copyable is what allows clearing and copying the block as raw bytes; a std::string in
// any record would fail here. Standard layout is what makes the offsetof checks below well
// defined.
static_assert(std::is_trivially_copyable_v<TCfgData> && std::is_standard_layout_v<TCfgData>);

// Offsets summed from the area table; a change to any area's size shows here, at its place.
static_assert(offsetof(TCfgData, Kopf) == 0 && sizeof(TCfgKopf) == 1286 && sizeof(TCfgData::Kopf) == 1286);
// Each start is the previous start plus the previous area's size, here 0 + 1286, and then 1286 +
// 102 = 1388 for Modul. When a size changes, the area's own line fails along with the offsets
// after it, so look at the first failing line for the cause.
static_assert(offsetof(TCfgData, Geraet) == 1286 && sizeof(TCfgGeraet) == 102 &&
              sizeof(TCfgData::Geraet) == 102);
// For arrays the record size and the area size are checked separately, which tells a changed
// record from a changed count: 16 records of 40 bytes make 640, and 1388 + 640 = 2028 is where
// Passwort begins.
static_assert(offsetof(TCfgData, Modul) == 1388 && sizeof(TCfgModul) == 40 && sizeof(TCfgData::Modul) == 640);
static_assert(offsetof(TCfgData, Passwort) == 2028 && sizeof(TCfgPasswort) == 81 &&
              sizeof(TCfgData::Passwort) == 810);
static_assert(offsetof(TCfgData, SysAllg) == 2838 && sizeof(TCfgSysAllg) == 182 &&
              sizeof(TCfgData::SysAllg) == 182);
static_assert(offsetof(TCfgData, AnsageName) == 3020 && sizeof(TCfgAnsageName) == 50 &&
              sizeof(TCfgData::AnsageName) == 800);
static_assert(offsetof(TCfgData, SumStoerPort) == 3820 && sizeof(TCfgSumStoerPort) == 100 &&
              sizeof(TCfgData::SumStoerPort) == 100);
static_assert(offsetof(TCfgData, PortAllg) == 3920 && sizeof(TCfgPortAllg) == 20 &&
              sizeof(TCfgData::PortAllg) == 20);
static_assert(offsetof(TCfgData, SchnittstAllg) == 3940 && sizeof(TCfgSchnittstAllg) == 64 &&
              sizeof(TCfgData::SchnittstAllg) == 64);
static_assert(offsetof(TCfgData, Wartung) == 4004 && sizeof(TCfgWartung) == 12 &&
              sizeof(TCfgData::Wartung) == 12);
static_assert(offsetof(TCfgData, SysErw) == 4016 && sizeof(TCfgSysErw) == 48 &&
              sizeof(TCfgData::SysErw) == 48);
static_assert(offsetof(TCfgData, GmaStatus) == 4064 && sizeof(TCfgGmaStatus) == 28 &&
              sizeof(TCfgData::GmaStatus) == 28);
// Status records at a stride of 32 from 4064 start at 4096, 4128 and 4160, which is +4, +36 and
// +68 in this area. The last one, 28 bytes long, ends at 4188, exactly where MsgFormat begins, so
// a fourth would run into it.
static_assert(offsetof(TCfgData, Reserved1) == 4092 && sizeof(TCfgData::Reserved1) == 96);
static_assert(offsetof(TCfgData, MsgFormat) == 4188 && sizeof(TCfgMsgFormat) == 32211 &&
              sizeof(TCfgData::MsgFormat) == 32211);
static_assert(offsetof(TCfgData, WegISDN) == 36399 && sizeof(TCfgWegISDN) == 1500 &&
              sizeof(TCfgData::WegISDN) == 1500);
static_assert(offsetof(TCfgData, WegGSM) == 37899 && sizeof(TCfgWegGSM) == 1198 &&
              sizeof(TCfgData::WegGSM) == 1198);
static_assert(offsetof(TCfgData, WegUMTS) == 39097 && sizeof(TCfgWegUMTS) == 1198 &&
              sizeof(TCfgData::WegUMTS) == 1198);
static_assert(offsetof(TCfgData, WegX31) == 40295 && sizeof(TCfgWegX31) == 24 &&
              sizeof(TCfgData::WegX31) == 24);
static_assert(offsetof(TCfgData, WegIP) == 40319 && sizeof(TCfgWegIP) == 748 &&
              sizeof(TCfgData::WegIP) == 748);
static_assert(offsetof(TCfgData, Vpn) == 41067 && sizeof(TCfgVpn) == 320 && sizeof(TCfgData::Vpn) == 2560);
static_assert(offsetof(TCfgData, WegPSTN) == 43627 && sizeof(TCfgWegPSTN) == 1106 &&
              sizeof(TCfgData::WegPSTN) == 1106);
static_assert(offsetof(TCfgData, ZielNsl) == 44733 && sizeof(TCfgZielNsl) == 1565 &&
              sizeof(TCfgData::ZielNsl) == 12520);
static_assert(offsetof(TCfgData, ZielSms) == 57253 && sizeof(TCfgZielSms) == 222 &&
              sizeof(TCfgData::ZielSms) == 7104);
static_assert(offsetof(TCfgData, ZielVoice) == 64357 && sizeof(TCfgZielVoice) == 133 &&
              sizeof(TCfgData::ZielVoice) == 4256);
// A record's place is the area start plus index times record size. The last one, index 255, starts
// at 68613 + 255 * 368 = 162453 and ends at 162821, where LinieNsl begins.
static_assert(offsetof(TCfgData, Linie) == 68613 && sizeof(TCfgLinie) == 368 &&
              sizeof(TCfgData::Linie) == 94208);
static_assert(offsetof(TCfgData, LinieNsl) == 162821 && sizeof(TCfgLinieNsl) == 100 &&
              sizeof(TCfgData::LinieNsl) == 25600);
static_assert(offsetof(TCfgData, LinieSms) == 188421 && sizeof(TCfgLinieSms) == 109 &&
              sizeof(TCfgData::LinieSms) == 27904);
static_assert(offsetof(TCfgData, LinieVoice) == 216325 && sizeof(TCfgLinieVoice) == 122 &&
              sizeof(TCfgData::LinieVoice) == 31232);
static_assert(offsetof(TCfgData, LinieEMail) == 247557 && sizeof(TCfgLinieEMail) == 194 &&
              sizeof(TCfgData::LinieEMail) == 49664);
// The highest valid index is 151, not 255 as in the areas just before: that record starts at
// 297221 + 151 * 305 = 343276 and ends at 343581.
static_assert(offsetof(TCfgData, Port) == 297221 && sizeof(TCfgPort) == 305 &&
              sizeof(TCfgData::Port) == 46360);
static_assert(offsetof(TCfgData, RoutineNsl) == 343581 && sizeof(TCfgRoutineNsl) == 172 &&
              sizeof(TCfgData::RoutineNsl) == 688);
static_assert(offsetof(TCfgData, RoutineSms) == 344269 && sizeof(TCfgRoutineSms) == 171 &&
              sizeof(TCfgData::RoutineSms) == 684);
static_assert(offsetof(TCfgData, RoutineVoice) == 344953 && sizeof(TCfgRoutineVoice) == 190 &&
              sizeof(TCfgData::RoutineVoice) == 760);
static_assert(offsetof(TCfgData, RoutineEMail) == 345713 && sizeof(TCfgRoutineEMail) == 171 &&
              sizeof(TCfgData::RoutineEMail) == 684);
static_assert(offsetof(TCfgData, Stoerruf2Weg) == 346397 && sizeof(TCfgStoerruf2Weg) == 172 &&
              sizeof(TCfgData::Stoerruf2Weg) == 172);
static_assert(offsetof(TCfgData, Stoerruf) == 346569 && sizeof(TCfgStoerruf) == 172 &&
              sizeof(TCfgData::Stoerruf) == 1376);
static_assert(offsetof(TCfgData, SysMeldNsl) == 347945 && sizeof(TCfgSysMeldNsl) == 348 &&
              sizeof(TCfgData::SysMeldNsl) == 1392);
static_assert(offsetof(TCfgData, SysMeldSms) == 349337 && sizeof(TCfgSysMeldSms) == 506 &&
              sizeof(TCfgData::SysMeldSms) == 2024);
static_assert(offsetof(TCfgData, SysMeldVoice) == 351361 && sizeof(TCfgSysMeldVoice) == 696 &&
              sizeof(TCfgData::SysMeldVoice) == 2784);
static_assert(offsetof(TCfgData, SysMeldEMail) == 354145 && sizeof(TCfgSysMeldEMail) == 506 &&
              sizeof(TCfgData::SysMeldEMail) == 2024);
// 32 records of 43 bytes make 1376, the same area size as Stoerruf with 8 of 172. Equal area sizes
// do not mean equal records, so the record size is pinned as well.
static_assert(offsetof(TCfgData, VirtLinie) == 356169 && sizeof(TCfgVirtLinie) == 43 &&
              sizeof(TCfgData::VirtLinie) == 1376);
static_assert(offsetof(TCfgData, PppZiel) == 357545 && sizeof(TCfgPppZiel) == 228 &&
              sizeof(TCfgData::PppZiel) == 1824);
static_assert(offsetof(TCfgData, Reserved2) == 359369 && sizeof(TCfgData::Reserved2) == 4);
static_assert(offsetof(TCfgData, EinzelMelder) == 359373 && sizeof(TCfgEinzelMelder) == 72 &&
              sizeof(TCfgData::EinzelMelder) == 72);
static_assert(offsetof(TCfgData, TranspZiele) == 359445 && sizeof(TCfgTranspZiele) == 68 &&
              sizeof(TCfgData::TranspZiele) == 68);
static_assert(offsetof(TCfgData, PortForward) == 359513 && sizeof(TCfgPortForward) == 24 &&
              sizeof(TCfgData::PortForward) == 120);
static_assert(offsetof(TCfgData, DhcpServer) == 359633 && sizeof(TCfgDhcpServer) == 446 &&
              sizeof(TCfgData::DhcpServer) == 446);
static_assert(offsetof(TCfgData, BitMuster) == 360079 && sizeof(TCfgBitMuster) == 165 &&
              sizeof(TCfgData::BitMuster) == 2640);
static_assert(offsetof(TCfgData, Reserved3) == 362719 && sizeof(TCfgData::Reserved3) == 1826);
// Packing shows in the words of these records: Fernz of the first one lies at 364545 + 176 =
// 364721, an odd address offset, which is why it must be copied out before a reference is taken.
static_assert(offsetof(TCfgData, CentralServerZiel) == 364545 && sizeof(TCfgCentralServerZiel) == 196 &&
              sizeof(TCfgData::CentralServerZiel) == 1568);
static_assert(offsetof(TCfgData, IpReceiver) == 366113 && sizeof(TCfgIpReceiver) == 110 &&
              sizeof(TCfgData::IpReceiver) == 110);
static_assert(offsetof(TCfgData, IpReceiverEvt) == 366223 && sizeof(TCfgIpReceiverEvt) == 520 &&
              sizeof(TCfgData::IpReceiverEvt) == 2080);
static_assert(offsetof(TCfgData, GmaIpZiel) == 368303 && sizeof(TCfgGmaIpZiel) == 472 &&
              sizeof(TCfgData::GmaIpZiel) == 1888);
static_assert(offsetof(TCfgData, StaticRoute) == 370191 && sizeof(TCfgStaticRoute) == 144 &&
              sizeof(TCfgData::StaticRoute) == 144);
static_assert(offsetof(TCfgData, SchnittstPort) == 370335 && sizeof(TCfgSchnittstPort) == 50 &&
              sizeof(TCfgData::SchnittstPort) == 500);
static_assert(offsetof(TCfgData, ZielEMail) == 370835 && sizeof(TCfgZielEMail) == 96 &&
              sizeof(TCfgData::ZielEMail) == 3072);
static_assert(offsetof(TCfgData, EMailKonto) == 373907 && sizeof(TCfgEMailKonto) == 312 &&
              sizeof(TCfgData::EMailKonto) == 2496);
static_assert(offsetof(TCfgData, DslModem) == 376403 && sizeof(TCfgDslModem) == 40 &&
              sizeof(TCfgData::DslModem) == 40);
static_assert(offsetof(TCfgData, ExtUnit) == 376443 && sizeof(TCfgExtUnit) == 1164 &&
              sizeof(TCfgData::ExtUnit) == 1164);
