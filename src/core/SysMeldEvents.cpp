/*
 * Finds where an event of the system messages keeps its enable flag, delay, line number, codes and
 * text in each channel's records. A static table holds the facts of an event, RowsOf the field ids
 * of a channel, and the slot functions join the two into a field and an element. They touch no
 * record themselves. An event without the wanted field gives an invalid TSlot, so Valid() has to
 * be asked before the slot is used.
 */
#include "core/SysMeldEvents.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/fields/SysMeldEMail.h"
#include "core/fields/SysMeldNsl.h"
#include "core/fields/SysMeldSms.h"
#include "core/fields/SysMeldVoice.h"

#include <stdexcept>

namespace sysmeld {

namespace {

// The rows stand in the order of TEvent, because Event() indexes them by its value. Code and text
// slots differ from that order: kSabotage is event 6, has its codes in slot 9 and its text in slot
// 5.
constexpr TEventInfo kEventTable[kEvents] = {
    {"Weg1", true, 0, 0, "LT", "LR", 0x3A, 0},        {"Weg2", true, 1, 1, "LT", "LR", 0x3B, 0},
    {"Lan2", true, 2, 8, "NT", "NR", 0x00, 0},        {"NetzStoeAL", true, 3, 2, "AT", "AR", 0x32, 60},
    {"AkkuStoeAL", true, 4, 3, "YT", "YR", 0x33, 15}, {"S1Stoer", true, 5, 4, "IA", "IR", 0x55, 5},
    {"Sabotage", true, 9, 5, "TA", "TR", 0x23, 0},    {"Reset", false, 6, 6, "--", "YW", 0x52, 0},
    {"Revision", false, 8, 7, "YX", "YZ", 0x63, 0},   {"S1Dev", true, 10, 9, "ET", "ER", 0x41, 0},
    {"RReset", false, -1, -1, "", "", 0x00, 0},
};

/// The rows of one channel's area.
struct TRows {
    fields::TFieldId Ein, Zeit, ZeitS1Dev, Ziel, AlleZiele, QuittMask, Text;
};

// Receiving centres get an empty Text id, since they send codes instead of texts. An unknown
// channel throws rather than yielding ids of another area.
TRows RowsOf(int channel) {
    switch (channel) {
    case kNsl:
        return {fields::SysMeldNsl::Ein,
                fields::SysMeldNsl::Zeit,
                fields::SysMeldNsl::ZeitS1Dev,
                fields::SysMeldNsl::Ziel,
                fields::SysMeldNsl::AlleZiele,
                fields::SysMeldNsl::QuittMask,
                {}};
    case kSms:
        return {fields::SysMeldSms::Ein,  fields::SysMeldSms::Zeit,      fields::SysMeldSms::ZeitS1Dev,
                fields::SysMeldSms::Ziel, fields::SysMeldSms::AlleZiele, fields::SysMeldSms::QuittMask,
                fields::SysMeldSms::Txt};
    case kVoice:
        return {fields::SysMeldVoice::Ein,   fields::SysMeldVoice::Zeit,      fields::SysMeldVoice::ZeitS1Dev,
                fields::SysMeldVoice::Ziel,  fields::SysMeldVoice::AlleZiele, fields::SysMeldVoice::QuittMask,
                fields::SysMeldVoice::Ansage};
    case kEMail:
        return {fields::SysMeldEMail::Ein,  fields::SysMeldEMail::Zeit,      fields::SysMeldEMail::ZeitS1Dev,
                fields::SysMeldEMail::Ziel, fields::SysMeldEMail::AlleZiele, fields::SysMeldEMail::QuittMask,
                fields::SysMeldEMail::Txt};
    default:
        throw std::out_of_range("no such channel of the system messages");
    }
}

// Leaves out kRReset, whose slots of -1 must never become an element index. Event() still accepts
// that row.
bool RealEvent(int event) {
    return event >= 0 && event < kRReset;
}

} // namespace

const TEventInfo& Event(int event) {
    if (event < 0 || event >= kEvents) throw std::out_of_range("no such system message event");
    return kEventTable[event];
}

fields::TAreaId AreaOf(int channel) {
    return RowsOf(channel).Ein.Area;
}

// The event is tested before the channel, so kRReset gives an invalid slot for whatever channel is
// passed.
TSlot EnableOf(int channel, int event) {
    if (!RealEvent(event)) return {};
    // Receiving centres keep the interface-device flag behind the reset words.
    if (channel == kNsl && event == kS1Dev) return {fields::SysMeldNsl::EinS1Dev, 0};
    return {RowsOf(channel).Ein, event};
}

// The interface-device event has a delay field of its own in all four channels, hence element 0
// there instead of the event number.
TSlot DelayOf(int channel, int event) {
    if (!RealEvent(event) || !Event(event).HasDelay) return {};
    const TRows rows = RowsOf(channel);
    return event == kS1Dev ? TSlot{rows.ZeitS1Dev, 0} : TSlot{rows.Zeit, event};
}

TSlot LineOf(int event) {
    return RealEvent(event) ? TSlot{fields::SysMeldNsl::LiNr, event} : TSlot{};
}

TSlot CodeOf(int event) {
    return RealEvent(event) ? TSlot{fields::SysMeldNsl::Kwz, Event(event).CodeSlot} : TSlot{};
}

TSlot RestoreOf(int event) {
    return RealEvent(event) ? TSlot{fields::SysMeldNsl::KwzRuhe, Event(event).CodeSlot} : TSlot{};
}

// Announcements lie in event order, SMS and e-mail texts in the table's order: for kLan2 that is
// element 2 for voice but element 8 for SMS.
TSlot TextOf(int channel, int event) {
    if (!RealEvent(event) || channel == kNsl) return {};
    const TRows rows = RowsOf(channel);
    return {rows.Text, channel == kVoice ? event : Event(event).TextSlot};
}

fields::TFieldId ZielOf(int channel) {
    return RowsOf(channel).Ziel;
}

fields::TFieldId AlleZieleOf(int channel) {
    return RowsOf(channel).AlleZiele;
}

fields::TFieldId QuittMaskOf(int channel) {
    return RowsOf(channel).QuittMask;
}

// No channel is passed: the list of the receiving centres' delay field serves for all of them.
int DelayPosition(long long minutes) {
    const auto items = fields::Field(fields::SysMeldNsl::Zeit).Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Value == minutes) return static_cast<int>(i);
    return -1;
}

// Without the SIA option the settings file is not asked at all. The result is indexed by event,
// then 0 for alarm and 1 for restore, and includes the empty codes of kRReset.
TDefaultCodes PageDefaultCodes(const Global_Fkt& gf) {
    TDefaultCodes codes;
    const bool sia = (gf.Doc.CfgKunde.OptFlags & kCfgOptSia) != 0;
    for (int e = 0; e < kEvents; ++e)
        for (int part = 0; part < 2; ++part) {
            const std::string table = part == 0 ? kEventTable[e].SiaAlarm : kEventTable[e].SiaRestore;
            codes[static_cast<std::size_t>(e)][static_cast<std::size_t>(part)] =
                sia ? gf.ReadSiaCode("", e, part, table) : table;
        }
    return codes;
}

} // namespace sysmeld
