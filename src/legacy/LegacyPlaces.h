#pragma once
// Places of the record that only older images fill: no page gives them a name, so the record
// keeps them inside reserved or wider fields. Each place is pinned to its record field here,
// once, so that the converters name a place instead of counting bytes.
#include "record/CfgData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace legacy::places {

inline void PutWord(std::uint8_t* at, std::uint32_t value) {
    std::memcpy(at, &value, sizeof value);
}

/// The user name of the head holds 20 characters; the creation time of the image follows it.
inline constexpr std::size_t kKopfUserCap = 21;
inline constexpr std::size_t kKopfTimeCap = 25;
inline char* KopfTime(TCfgKopf& k) {
    return k.UserName + kKopfUserCap;
}
static_assert(offsetof(TCfgKopf, UserName) + kKopfUserCap == 1261 &&
              kKopfUserCap + kKopfTimeCap == sizeof(TCfgKopf::UserName));

/// The fifth maintenance word of the interface settings, behind the extension-bus word.
inline void SchnittstWord24(TCfgSchnittstAllg& s, std::uint32_t v) {
    PutWord(s.Res024, v);
}
static_assert(offsetof(TCfgSchnittstAllg, Res024) == 24);

/// The ESPA number text and the two ESPA words of the system extension, in front of KOZDVerb.
inline constexpr std::size_t kEspaTextCap = 12;
inline char* EspaText(TCfgSysErw& e) {
    return reinterpret_cast<char*>(e.Res000);
}
inline void EspaWort1(TCfgSysErw& e, std::uint32_t v) {
    PutWord(e.Res000 + 12, v);
}
inline void EspaWort2(TCfgSysErw& e, std::uint32_t v) {
    PutWord(e.Res000 + 16, v);
}
static_assert(offsetof(TCfgSysErw, Res000) == 0 && sizeof(TCfgSysErw::Res000) == 20);

/// The fourth address of the IP path (behind the gateway), a flag word of its option byte and
/// the second copy of the second WAN gateway.
inline std::uint8_t* IpAdr12(TCfgWegIP& w) {
    return w.Res012;
}
inline void IpWord126(TCfgWegIP& w, std::uint32_t v) {
    PutWord(w.Res126, v);
}
inline std::uint8_t* IpAdr609(TCfgWegIP& w) {
    return w.Res609;
}
static_assert(offsetof(TCfgWegIP, Res012) == 12 && offsetof(TCfgWegIP, Res126) == 126 &&
              offsetof(TCfgWegIP, Res609) == 609);

/// The port word of a receiving centre's own-protocol address, behind its ID texts.
inline void ZielNslWord1365(TCfgZielNsl& z, std::uint32_t v) {
    PutWord(z.Res1365, v);
}
static_assert(offsetof(TCfgZielNsl, Res1365) == 1365);

/// The second dial-in node of a PPP destination, behind the first.
inline constexpr std::size_t kPppKnoten2Cap = 21;
inline char* PppKnoten2(TCfgPppZiel& p) {
    return reinterpret_cast<char*>(p.Res166);
}
static_assert(offsetof(TCfgPppZiel, Res166) == 166 && sizeof(TCfgPppZiel::Res166) >= kPppKnoten2Cap);

/// The JOQ threshold of a line.
inline void LinieJoqSchwelle(TCfgLinie& l, std::uint32_t v) {
    PutWord(l.Res352, v);
}
static_assert(offsetof(TCfgLinie, Res352) == 352);

/// Status word j of panel status record r (0 to 3): record 0 is GmaStatus, records 1 to 3 lie
/// at a stride of 32 bytes from it, in the reserved bytes behind it.
inline void GmaStatusWord(TCfgData& d, int r, int j) {
    constexpr std::size_t kStride = 32;
    auto* base = reinterpret_cast<std::uint8_t*>(&d.GmaStatus);
    PutWord(base + kStride * static_cast<std::size_t>(r) + 4 * static_cast<std::size_t>(j), 1);
}
static_assert(offsetof(TCfgData, Reserved1) == offsetof(TCfgData, GmaStatus) + sizeof(TCfgGmaStatus) &&
              3 * 32 + sizeof(TCfgGmaStatus) <= sizeof(TCfgGmaStatus) + sizeof(TCfgData::Reserved1));

} // namespace legacy::places
