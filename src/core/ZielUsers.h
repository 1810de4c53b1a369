#pragma once
// Who sends to a destination: the places of the record whose destination slots name it. A
// destination still named anywhere may not be removed; the destination page, its rows, the
// report and the update files ask the same question here.
#include <cstdint>
#include <string>

struct TCfgData;
class TTextService;

namespace ziele {

/// The four channels of destinations; their records are numbered from 1 in the slots.
enum class TChannel : std::uint8_t { Nsl, Sms, Voice, EMail };

/// The kinds of places that name a destination.
enum class TUse : std::uint8_t {
    None,
    Line,
    SysMeld,
    Routine,
    /// The fault routine of the second path.
    FaultPath2,
    /// One of the fault calls (its slots or its KOZD destination).
    FaultCall,
    SingleDetectors,
    /// The panel-transparent routing.
    Transparent,
    /// An event group of the IP receiver (SMS destinations).
    ReceiverGroup,
};

struct TZielUse {
    TUse Kind = TUse::None;
    /// The record that names it (the line index for a line).
    int Record = -1;
    bool Found() const { return Kind != TUse::None; }
};

/// The first place that names destination `zielNr` (1-based) of the channel, searched in this
/// order: lines, system messages, routine calls, then for receiving centres the fault routine
/// of the second path, the fault calls, the single detectors and the panel-transparent routing,
/// for SMS the IP receiver's event groups. None for a number outside the channel.
TZielUse FindUse(const TCfgData& cfg, TChannel channel, int zielNr);

/// The users a receiving centre may not have once it has a substitute: lines, system messages,
/// routine calls and the fault routine of the second path.
TZielUse FindSubstituteUse(const TCfgData& cfg, int zielNr);

/// The message that refuses removing destination `zielNr`: the destination page's "MsgZiel",
/// the number, then what uses it ("MsgWirdVerwendet" and the line number, or the text of
/// section "Allg" for the kind). The page's own texts (section "Ziele") have a blank before them.
std::string InUseMessage(const TTextService& texts, int zielNr, const TZielUse& use);
/// The same for a substitute: "MsgGPRSZielWirdVerwendet" and a blank stand before the use.
std::string SubstituteInUseMessage(const TTextService& texts, int zielNr, const TZielUse& use);

/// A text of the destination page's section "Ziele" as the page shows its messages: with one
/// blank before it.
std::string PageMessage(const TTextService& texts, const char* key);

} // namespace ziele
