#pragma once
// The rules of the output ports that need no window: the functions a row offers and when, the
// module type a page-tree node kind stores, what a change of function resets, the corrections
// of the time entries, when a port counts as in use and the path of the modem power-down.
#include <cstdint>
#include <string>
#include <vector>

class TCfgDocument;
struct TModulRange;

namespace ports {

/// A port function: its code (what `TCfgPort::Fkt` stores) and its text key (section "Ports").
struct TFunctionEntry {
    std::uint32_t Code;
    const char* Key;
};

/// The codes with a meaning of their own.
inline constexpr std::uint32_t kFktDefault = 0;
inline constexpr std::uint32_t kFktInternal = 1;
inline constexpr std::uint32_t kFktScharf = 3;
inline constexpr std::uint32_t kFktScharfbereit = 4;
inline constexpr std::uint32_t kFktSum = 6;
inline constexpr std::uint32_t kFktQuitt = 7;
inline constexpr std::uint32_t kFktPowerDown = 8;
inline constexpr std::uint32_t kFktAlarmBox = 10;
inline constexpr std::uint32_t kFktSirene = 11;
inline constexpr std::uint32_t kFktAnruf = 14;

/// What decides the list of a row.
struct TFunctionConditions {
    int NodeKind = 0;
    /// `CfgKunde.OptLiFkt`.
    bool LiFkt = false;
    std::uint32_t DevKind = 0;
    /// The settings switch [Sonderfunktion] "AlarmBox".
    bool AlarmBox = false;
    std::uint32_t DevTyp = 0;
    /// `CfgKunde.OptWartHlpdsk`.
    bool WartHlpdsk = false;
    /// The function the port stores: the internal function is listed only for a port that has it.
    std::uint32_t StoredFkt = 0;
};

TFunctionConditions ConditionsOf(const TCfgDocument& doc, bool alarmBox, int nodeKind,
                                 std::uint32_t storedFkt);

/// The functions a row offers, in their order; the internal function last when the port stores it.
std::vector<TFunctionEntry> FunctionList(const TFunctionConditions& c);

/// The functions of the acknowledge port of the JEZ and JIZ modules, in their combo's order;
/// the code is stored in `TCfgPort::Modus`.
inline constexpr TFunctionEntry kJezFunctions[4] = {
    {3, "StrJEZ_PFKT3"}, {1, "StrJEZ_PFKT1"}, {2, "StrJEZ_PFKT2"}, {4, "StrJEZ_PFKT4"}};

/// The module type a port in use stores for the page's node kind.
std::uint32_t ModulTypOfNode(int nodeKind, std::uint32_t grpTyp);

/// Node kinds whose rows are always in use (fixed functions and names).
bool AlwaysInUse(int nodeKind);
/// Node kinds with fixed names and their own layout: JUV, JEZ, JIZ.
bool FixedNames(int nodeKind);
/// The acknowledge-output modules: JOQ1, JOQ3.
bool AcknowledgeNode(int nodeKind);
/// JEZ and JIZ: their first row is the acknowledge port with a JEZ function.
bool JezNode(int nodeKind);

/// Rows of a module page: its ports, less the last two of a JIV module with line functions; 0
/// for a slot without ports.
int RowCount(const TModulRange& range, int nodeKind, bool liFkt);

/// The module page's heading: label, the node's text and the port range, three blanks apart; a
/// "%1" in it goes with the character after it.
std::string Heading(const std::string& label, const std::string& nodeText, std::uint32_t firstPort,
                    std::uint32_t lastPort);

/// A row's height for the selected function.
int RowHeight(std::uint32_t code, bool grpTyp2);

/// What a change of function resets on a row, as the controls show it.
struct TRowState {
    std::string Time;
    bool TimeShown = true;
    bool TimeEnabled = true;
    bool Nsl = false, Dtmf = false, HlpDsk = false, Sms = false;
    bool Invers = false;
    bool InversShown = true;
    bool Areas[16] = {};
};
/// The function's starting time (20 for the power-down, 5 for the call, else 0 with a shown
/// edit enabled), the channel flags and the areas cleared, a hidden invert box cleared.
void ResetOnFunctionChange(std::uint32_t code, TRowState& row);

/// The switching time after a change: the JEZ acknowledge port's empty time is 2, the call's
/// empty or 0 time is 5, the siren's empty or 0 time is 180, any other empty time is 0.
std::string CorrectSwitchingTime(const std::string& text, std::uint32_t code, bool jezFirstRow);
/// Whether CorrectSwitchingTime's correction is one that moves the focus (all but the last rule).
bool FocusAfterCorrection(std::uint32_t code, bool jezFirstRow);
/// The longest switching time of the acknowledge port: the device's image holds 10 bits of it,
/// so a longer one would be lost at the next save.
inline constexpr int kAckSwitchingMax = 1023;
/// The acknowledge port's switching time: 1 to kAckSwitchingMax.
std::string CorrectAckSwitchingTime(const std::string& text);
/// The acknowledge port's time to fault: an empty text is 0.
std::string CorrectTimeToFault(const std::string& text);
/// A summary-fault delay: an empty text is 0; once the page is filled, at most 65535.
std::string CorrectSumDelay(const std::string& text, bool filled);
/// An acknowledge time of the JOQ rows: an empty text or 0 is `fallback` while the negative
/// acknowledgement is selected, else 0.
std::string CorrectAckTime(const std::string& text, bool negative, const char* fallback);

/// A whole number of an entry; 0 for an empty or unreadable text.
std::uint32_t TextValue(const std::string& text);

/// What decides whether a port is in use.
struct TUse {
    bool Nsl = false, Sms = false, Dtmf = false, Invers = false, HlpDsk = false;
    /// The first entry (the default function) is the selected one.
    bool FirstFunctionSelected = true;
    /// An entry after the first is selected in the trigger list.
    bool TriggerAfterFirst = false;
};
bool InUse(const TUse& use, int nodeKind);

/// The path that the modem power-down offers on a device type: 0 the first, 1 the second.
int PowerDownPath(std::uint32_t devTyp);
/// `TCfgPort::Weg` as the row stores it: the combo's entry while it exists and is enabled; a
/// disabled combo 0 on device types 9 and 10, 1 on 1, 2, 4, 5 and 8, else `old`; 0 without one.
std::uint32_t StoredWeg(bool exists, bool enabled, int entry, std::uint32_t devTyp, std::uint32_t old);

} // namespace ports
