#pragma once
// The routine calls' records as their frame binds them (the rows of each channel's area) and
// the rules that need no window: whether a routine is in use, the offers that depend on the
// rest of the configuration (callback, arming lines, the hazard panels), and the check of a
// stored record.
#include "core/FieldId.h"

#include <string>
#include <string_view>

class Global_Fkt;
struct TCfgData;

namespace routine {

/// Four records per channel; the channels as the system messages count them.
inline constexpr int kRecords = 4;

/// The catalogue rows of one channel's routine record: the block every channel has, and the
/// channel's own head (invalid ids where the channel lacks a field).
struct TRows {
    fields::TAreaId Area;
    fields::TFieldId LiNr, Kwz, SiaCode, Txt, Ansage;
    fields::TFieldId Abs, Eine, Altern, PQuitt, BerNr, Gma, RRuf;
    fields::TFieldId IntervTage, AuslStd, IntervStd, AuslMin, IntervMin, WTag, Vorl, Ziel, QuittMask;
};
const TRows& RowsOf(int channel);

/// An interface slot has a hazard-panel function (3, 4, 5, 6, 8 or 13): the panel triggers
/// routine calls.
bool PanelInterface(const Global_Fkt& gf);
/// A remote-access row of the device's paths has callback on: routine calls may call back.
bool CallbackInUse(const TCfgData& data);
/// Some alarm line is an arming line (function 2): routine calls may switch off.
bool ArmingLines(const TCfgData& data);

/// A stored record's first problem: the message key of section "Allg", and whether the
/// message carries the routine prefix ("Routine", the record number and ": ").
struct TFinding {
    const char* Key = nullptr;
    bool Prefixed = true;
    explicit operator bool() const { return Key != nullptr; }
};

/// Checks record `record` of the channel as stored. `lineText` is what the line-number edit
/// shows (receiving centres): a text that is no number up to 255 is refused.
TFinding CheckRecord(const TCfgData& data, int channel, int record, bool panelInterface,
                     std::string_view lineText);

/// The message as the frame shows it: `prefix` ("Routine 2: ") where the finding takes it.
std::string FindingText(const Global_Fkt& gf, const TFinding& finding, const std::string& prefix,
                        const std::string& recordNumber);

} // namespace routine
