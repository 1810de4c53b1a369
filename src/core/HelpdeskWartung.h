#pragma once
// The rules of the helpdesk's maintenance test page that need no window: which lines, system
// messages and routine calls of a line group can be tested through a destination kind, what
// each row shows, to which destinations (and numbers) the chosen item reports, whether the
// chosen destination's path can carry a test, and the event-test words the device gets.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Global_Fkt;
class TCfgDocument;
class TProgramContext;
struct TCfgData;

namespace hdwart {

/// Destination kinds, as the page numbers them.
inline constexpr int kNsl = 0, kSms = 1, kVoice = 2, kEMail = 3;
/// Row types.
inline constexpr int kRowLine = 0, kRowSys = 1, kRowRoutine = 2;
/// The page's row tables.
inline constexpr int kLineSlots = 16, kSysSlots = 18, kRoutineSlots = 4;

/// A system-message event: its text key (section "SysMeld") and the view's LED it mirrors,
/// which is also the event's test kind (0 for the LAN event, 9 for the reset: no LED).
struct SysEvent {
    const char* key;
    int ledKind;
};
extern const SysEvent kSysEvents[10];
inline constexpr int kEventLan2 = 2, kEventReset = 7, kEventS1Dev = 9;

/// Rows of a line group's tab: 16 in the line/port layout, else by the group's node kind.
int LineRowCount(int nodeKind, const TCfgData& d, const std::uint32_t (&modLineCount)[19],
                 const Global_Fkt& gf);

/// The line (0-based) reports through the destination kind.
bool LineRouted(const TCfgData& d, const Global_Fkt& gf, int destKind, int line);
/// The routine call's or system-message set's twelve destination slots hold one.
bool RoutineHasDest(const TCfgData& d, int destKind, int record);
bool SysSetHasDest(const TCfgData& d, int destKind, int set);
/// The enable word of event e in system-message set `set` for the destination kind.
std::uint32_t SysEventWord(const TCfgData& d, int destKind, int set, int event);

/// One system-message row to build, in the page's order: by event, then by set.
struct SysRowPlan {
    int event = 0, set = 0, ledKind = 0;
};
/// At most kSysSlots rows; the S1 device event only while it is reported separately.
std::vector<SysRowPlan> PlanSysRows(const TCfgData& d, int destKind);
/// The routine calls with destinations, at most kRoutineSlots.
std::vector<int> PlanRoutineRows(const TCfgData& d, int destKind);

/// What one row shows.
struct RowLook {
    std::string nr, text, code, liNr;
    bool codeVisible = true, liNrVisible = true;
    bool nrEnabled = true;     ///< a line without routing shows greyed
    bool labelsEnabled = true; ///< the LAN event's row is greyed whole
    bool ledVisible = true;
    int codeLeft = 290; ///< the code column: 7 pixels further left in SIA form
    /// The switch button offers the other event value (not for routine calls, nor rows
    /// without a lamp).
    bool switchAllowed = true;
};
/// A line row: line firstLine + pos (firstLine counted from 1). `virtualPage`: the view shows
/// its virtual lines, whose texts the row takes.
RowLook LineRowLook(const TCfgDocument& doc, const Global_Fkt& gf, int destKind, int firstLine, int pos,
                    bool virtualPage);
RowLook SysRowLook(const TCfgDocument& doc, const Global_Fkt& gf, const TProgramContext& ctx, int destKind,
                   int set, int event);
RowLook RoutineRowLook(const TCfgDocument& doc, const TProgramContext& ctx, int destKind, int record);
/// The line's report code as the NSL row shows it (SIA text pair or the alarm word in hex).
std::string LineCodeText(const TCfgDocument& doc, int line);

/// One destination line of the detail lists: the destination record, the NSL call-number
/// slot 1-4 (the record again for the other kinds) and the path index.
struct ZielEntry {
    std::uint32_t zielIdx = 0, zielSub = 0, wegIdx = 0;
};
/// The three lists side by side and an entry per destination line. `way` may be shorter than
/// the others (e-mail on a device whose paths carry no e-mail choice).
struct DestLists {
    std::vector<std::string> way, ziele, nrAdr;
    std::vector<ZielEntry> info;
};
inline constexpr int kZielInfoSize = 100;
/// The destinations the item reports to: row type, a and b as the row was built with.
/// `secondPath`: the page shows a second path (SMS over path 2 only then).
DestLists BuildDestLists(const TCfgData& d, int destKind, int rowType, int a, int b,
                         const std::string (&wegName)[2], bool secondPath);

/// Whether the test may start for the chosen destination line: its path switched off or
/// disturbed (the path lamp), or its receiving centre not reached (the centre's dot beside it).
enum class PathVerdict { Usable, SwitchedOff, Disturbed, CentreNotReached };
/// What the view knows of an NSL destination: reported by the device, set up for the helpdesk.
struct NslState {
    std::uint32_t reported = 0, available = 0;
};
PathVerdict CheckPath(int radioKind, const ZielEntry& e, const std::uint32_t (&wayState)[2],
                      const NslState (&nsl)[8]);

/// The group number and line offset of the event test, from the helpdesk tree's node text.
struct GroupOffset {
    int group = 0, lineOffset = 0;
};
GroupOffset GroupOfNode(const std::string& nodeText, std::uint32_t slot1Type,
                        const std::function<bool(int)>& hasVariant);

/// The selected row as the event test takes it.
struct Selection {
    std::uint32_t evtKind = 0, evtIndex = 0, evtValue = 0, evtBase = 0;
};
/// The twelve words of one event test: the selection, the channel of the chosen radio, the
/// chosen destination line, the group and the row's line number and report code texts.
std::array<std::uint32_t, 12> EventTestWords(const Selection& s, int channel, const ZielEntry& e,
                                             const GroupOffset& g, const std::string& liNrText,
                                             const std::string& codeText);

} // namespace hdwart
