#pragma once
// The eleven events of the system messages and where each lies in the records of the four
// channels (receiving centres, SMS, voice, e-mail): enable flag, delay, line number, code
// words, text or announcement. The records keep code words and texts in slots of their own,
// not in event order, and the interface-device event's enable flag and delay apart from the
// others; the page, its checks and the report find them here.
#include "core/FieldId.h"

#include <array>
#include <string>

class Global_Fkt;

namespace sysmeld {

/// The channels in the order of the destination index and the page's tabs.
enum TChannel : int { kNsl = 0, kSms = 1, kVoice = 2, kEMail = 3 };
inline constexpr int kChannels = 4;
/// Four independent sets per channel, one record each.
inline constexpr int kSets = 4;
inline constexpr int kEvents = 11;

enum TEvent : int {
    kWeg1,
    kWeg2,
    kLan2,
    kNetzStoeAL,
    kAkkuStoeAL,
    kS1Stoer,
    kSabotage,
    kReset,
    kRevision,
    kS1Dev,
    /// A row that is never shown and exchanges nothing.
    kRReset,
};

struct TEventInfo {
    /// The caption key of section "SysMeld" and the event's name.
    const char* Key;
    /// Whether the event has a delay list.
    bool HasDelay;
    /// Slot of the code words of receiving centres; -1 for none.
    int CodeSlot;
    /// Slot of the SMS and e-mail texts; -1 for none.
    int TextSlot;
    /// The page's SIA codes of alarm and restore (before the settings file overrides them).
    const char* SiaAlarm;
    const char* SiaRestore;
    /// The code word shown without the SIA option.
    int HexDefault;
    /// The delay an unticked row goes back to, in minutes.
    int DefaultDelay;
};

const TEventInfo& Event(int event);

/// One element of a field of a record; invalid where the event has no such field.
struct TSlot {
    fields::TFieldId Id;
    int Element = 0;
    bool Valid() const { return Id.Valid(); }
};

fields::TAreaId AreaOf(int channel);
TSlot EnableOf(int channel, int event);
/// The delay of an event with a delay list; the reset row's hidden list has none of its own.
TSlot DelayOf(int channel, int event);
/// Receiving centres: the line number, the code word and (SIA) the restore code of an event.
TSlot LineOf(int event);
TSlot CodeOf(int event);
TSlot RestoreOf(int event);
/// SMS and e-mail: the message text; voice: the announcement.
TSlot TextOf(int channel, int event);
fields::TFieldId ZielOf(int channel);
fields::TFieldId AlleZieleOf(int channel);
fields::TFieldId QuittMaskOf(int channel);

/// The position of a delay in the delay list; -1 for minutes the list lacks.
int DelayPosition(long long minutes);

/// The page's default codes of each event, alarm and restore: with the SIA option the settings
/// file's section "SIA Meldungsarten" overrides the table's.
using TDefaultCodes = std::array<std::array<std::string, 2>, kEvents>;
TDefaultCodes PageDefaultCodes(const Global_Fkt& gf);

/// "No announcement" of a voice event or routine call.
inline constexpr const char* kNoAnsage = "-----";

} // namespace sysmeld
