#pragma once
// The interface page's rules that need no window: the functions each slot offers, the slots a
// new function clears, when a change asks before lines and ports are reset, the panel types
// beside a slot, the rate a function presets and whether an IP group may be chosen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Global_Fkt;
struct TCfgData;

namespace schnittst {

/// The serial slots in the page's order.
enum TSlot { SlotX1, SlotX2, SlotX3X5, SlotX6, kSlots };
/// The port record of each slot, which is also its interface number.
inline constexpr int kSlotRecord[kSlots] = {5, 4, 3, 6};
/// The function of each slot (0 for none).
using TFunctions = std::array<int, kSlots>;

/// The functions a slot offers on a device type, in the order of its list.
std::vector<long long> OfferedFunctions(TSlot slot, std::uint32_t devTyp, bool espa);
/// The panel types beside a slot's function: keys of language section "FrameSystemSchnittSt".
std::vector<std::string_view> PanelTypeKeys(TSlot slot, int function);
/// The item of a slot's panel types that the record's first module variant stands for.
int PanelTypeItem(TSlot slot, int function, int variant);
/// The slots (bit s for slot s) that lose their function when `slot` takes `function`: one
/// panel at a time, a panel and a bus exclude each other, remote access, ESPA and UMTS each on
/// one slot only.
unsigned SlotsToClear(TSlot slot, int function, const TFunctions& now, bool espa);
/// Whether changing `slot` from the function `previous` (-1 for none yet) to `function` (item
/// `item` of its list) asks before lines and ports are reset; `busModule`: the slot's bus has
/// a module.
bool AsksReset(TSlot slot, int function, int previous, int item, bool busModule);
/// The rate item (of 1200, 9600, 19200, 115200) a change to `function` presets; -1 for none.
int PresetRate(int function);
/// Whether the IP group may be chosen with these functions.
bool GroupUsable(const TFunctions& functions);
/// Some line or port of the record is in use.
bool LinesOrPortsUsed(const TCfgData& d, const Global_Fkt& gf);
/// The first line (0-based) whose termination type stands against a group of type 2, 3 or 4;
/// -1 for none.
int LineAgainstGroup(const TCfgData& d);
/// Whether the group list offers a group type (2 and 4 may come from a file only).
bool GroupTypeOffered(std::uint32_t grpTyp);
/// The group type of an item of the group list.
std::uint32_t GroupTypeOfItem(int item);
/// The kind of the page host dialog that edits a group type's destinations ("" for none).
std::string_view GroupDestinationsKind(std::uint32_t grpTyp);
/// A text of the X7 signal delay: nullopt unless it is digits only, else its value (0 when
/// too large).
std::optional<int> DelayDigits(const std::string& text);

} // namespace schnittst
