/*
 * Answers whether a destination is still in use by searching the configuration record, and words
 * the answer for the user. Each channel is a fixed chain of searches that stops at its first hit,
 * so a destination with several users is reported with only one of them. The resulting kind and
 * zero-based record index then select the text that the message functions append to the
 * destination number. Nothing here changes the record.
 */
#include "core/ZielUsers.h"

#include "core/TextService.h"
#include "record/CfgData.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace ziele {

namespace {

/// Whether a record's twelve destination slots name the destination. The records are packed,
/// so the slots are copied out rather than referred to.
template <class Record> bool Names(const Record& record, int zielNr) {
    std::uint32_t slots[12];
    // Stops the build if a record type's slot array is not twelve 32-bit values, since the copy
    // below would then read too much or too little.
    static_assert(sizeof slots == sizeof record.Ziel);
    std::memcpy(slots, reinterpret_cast<const unsigned char*>(&record) + offsetof(Record, Ziel),
                sizeof slots);
    for (std::uint32_t slot : slots)
        if (slot == static_cast<std::uint32_t>(zielNr)) return true;
    return false;
}

/// The first record of an area whose slots name the destination.
template <class Record, std::size_t N>
TZielUse FirstNaming(const Record (&records)[N], int zielNr, TUse kind) {
    // The index returned is zero-based; the message for a line adds the 1.
    for (std::size_t i = 0; i < N; ++i)
        if (Names(records[i], zielNr)) return {kind, static_cast<int>(i)};
    return {};
}

/// The first use found among the searches, in their order.
template <class... Search> TZielUse FirstOf(Search... search) {
    // The fold runs left to right and the || skips every search after a hit, so the argument order
    // is the priority. When all fail, the result is the last search's empty use.
    TZielUse found;
    ((found.Found() || (found = search()).Found()), ...);
    return found;
}

TZielUse FindNsl(const TCfgData& d, int n) {
    return FirstOf([&] { return FirstNaming(d.LinieNsl, n, TUse::Line); },
                   [&] { return FirstNaming(d.SysMeldNsl, n, TUse::SysMeld); },
                   [&] { return FirstNaming(d.RoutineNsl, n, TUse::Routine); },
                   [&]() -> TZielUse {
                       const TCfgStoerruf2Weg& f = d.Stoerruf2Weg;
                       // The KOZD destination is a field apart from the twelve slots, so it has to
                       // be compared on its own.
                       if (Names(f, n) || f.KozdZiel == static_cast<std::uint32_t>(n))
                           return {TUse::FaultPath2, 0};
                       return {};
                   },
                   [&]() -> TZielUse {
                       for (std::size_t i = 0; i < std::size(d.Stoerruf); ++i)
                           if (Names(d.Stoerruf[i], n) ||
                               d.Stoerruf[i].KozdZiel == static_cast<std::uint32_t>(n))
                               return {TUse::FaultCall, static_cast<int>(i)};
                       return {};
                   },
                   [&]() -> TZielUse {
                       // A single record rather than an array, so the index is always 0.
                       return Names(d.EinzelMelder, n) ? TZielUse{TUse::SingleDetectors, 0} : TZielUse{};
                   },
                   [&]() -> TZielUse {
                       return Names(d.TranspZiele, n) ? TZielUse{TUse::Transparent, 0} : TZielUse{};
                   });
}

std::string Allg(const TTextService& t, const char* key) {
    return t.Text("Allg", key);
}

/// What follows the number: the use named in words.
std::string UseText(const TTextService& t, const TZielUse& use) {
    switch (use.Kind) {
    case TUse::Line:
        // Only a line shows its record number, counted from 1: index 4 reads as 5. The other kinds
        // are told apart by their text alone.
        return PageMessage(t, "MsgWirdVerwendet") + std::to_string(use.Record + 1);
    case TUse::SysMeld:
        return Allg(t, "MsgSysMeld");
    case TUse::Routine:
    // Shares its text with the routine calls, so the message does not tell the two apart.
    case TUse::FaultPath2:
        return Allg(t, "MsgRoutineMld");
    case TUse::FaultCall:
        return Allg(t, "MsgStoerKOZD");
    case TUse::SingleDetectors:
        return PageMessage(t, "MsgWirdVerwendetEinzelM");
    case TUse::Transparent:
        return PageMessage(t, "MsgWirdVerwendetTransp");
    case TUse::ReceiverGroup:
        return Allg(t, "MsgJulK5Grp");
    case TUse::None:
        // No default label, so a compiler can warn when a new kind lacks a text. None yields an
        // empty text, and the message then ends after its fixed part.
        break;
    }
    return {};
}

} // namespace

TZielUse FindUse(const TCfgData& d, TChannel channel, int n) {
    const int count = channel == TChannel::Nsl ? 8 : 32;
    // Without this test, 0 would match any slot that holds 0 and report a use for a destination
    // that does not exist.
    if (n < 1 || n > count) return {};
    switch (channel) {
    case TChannel::Nsl:
        return FindNsl(d, n);
    case TChannel::Sms:
        return FirstOf([&] { return FirstNaming(d.LinieSms, n, TUse::Line); },
                       [&] { return FirstNaming(d.SysMeldSms, n, TUse::SysMeld); },
                       [&] { return FirstNaming(d.RoutineSms, n, TUse::Routine); },
                       [&] { return FirstNaming(d.IpReceiverEvt, n, TUse::ReceiverGroup); });
    case TChannel::Voice:
        return FirstOf([&] { return FirstNaming(d.LinieVoice, n, TUse::Line); },
                       [&] { return FirstNaming(d.SysMeldVoice, n, TUse::SysMeld); },
                       [&] { return FirstNaming(d.RoutineVoice, n, TUse::Routine); });
    case TChannel::EMail:
        return FirstOf([&] { return FirstNaming(d.LinieEMail, n, TUse::Line); },
                       [&] { return FirstNaming(d.SysMeldEMail, n, TUse::SysMeld); },
                       [&] { return FirstNaming(d.RoutineEMail, n, TUse::Routine); });
    }
    return {};
}

TZielUse FindSubstituteUse(const TCfgData& d, int n) {
    if (n < 1 || n > 8) return {};
    return FirstOf([&] { return FirstNaming(d.LinieNsl, n, TUse::Line); },
                   [&] { return FirstNaming(d.SysMeldNsl, n, TUse::SysMeld); },
                   [&] { return FirstNaming(d.RoutineNsl, n, TUse::Routine); },
                   [&]() -> TZielUse {
                       // Only the slots count here. A centre that is merely the second path's KOZD
                       // destination passes this search, while FindUse reports it.
                       return Names(d.Stoerruf2Weg, n) ? TZielUse{TUse::FaultPath2, 0} : TZielUse{};
                   });
}

std::string PageMessage(const TTextService& t, const char* key) {
    return " " + t.Text("Ziele", key);
}

std::string InUseMessage(const TTextService& t, int zielNr, const TZielUse& use) {
    // For destination 3 and line index 4 this is a blank, "MsgZiel", 3, a blank,
    // "MsgWirdVerwendet" and 5, with the keys standing for their texts. Texts from section "Allg"
    // are appended directly, without a blank added in between.
    return PageMessage(t, "MsgZiel") + std::to_string(zielNr) + UseText(t, use);
}

std::string SubstituteInUseMessage(const TTextService& t, int zielNr, const TZielUse& use) {
    return PageMessage(t, "MsgZiel") + std::to_string(zielNr) + PageMessage(t, "MsgGPRSZielWirdVerwendet") +
           " " + UseText(t, use);
}

} // namespace ziele
