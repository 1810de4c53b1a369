#pragma once
// The writers of the interface page that change the record alone: a slot's port record with
// its function's defaults, the derived module entry of a panel, ESPA or IP group, and the
// remote-access words of the paths once their serial remote access or panel is gone.
#include "core/SchnittstRules.h"

#include <optional>
#include <string>

class Global_Fkt;
struct TCfgData;
struct TCfgKunde;

namespace schnittst {

/// Panel functions of a slot: the derived module stands for a panel on that slot.
bool IsPanelFunction(int function);

/// Rewrites port record `record` (3 to 6; others are left alone). An empty `name`, a negative
/// `baudIndex` (0..3 of 1200, 9600, 19200, 115200) and `parity` 255 take the function's
/// defaults where it has them.
void StoreSlotRecord(TCfgData& d, int record, int number, int function, const std::string& name,
                     int baudIndex, int parity);

/// Enters one derived module into the first empty slot 0..15, unless a group entry (type 18)
/// exists already or no slot is empty. `portIndex` is the port record that has the function.
void AddInterfaceModule(TCfgData& d, int function, int variant, int direct, int portIndex);

/// The module type a slot function's derived module has (0 for none).
int DerivedModulTyp(int function);

/// Module slots 1 to 15 emptied of their type, variant and flags before a store registers them
/// again; a derived entry in slot 0 goes as well, so that none stays behind there.
void ClearModuleSlots(TCfgData& d);

/// Registers the derived module entries of the slots' functions (`panelTypes`: the item of
/// each slot's panel-type list), of an ESPA interface and of the IP group.
void RegisterDerivedModules(TCfgData& d, TCfgKunde& k, const Global_Fkt& gf, const TFunctions& functions,
                            const std::array<int, kSlots>& panelTypes);

/// Whether a module type is an entry the interface page derives (panels, ESPA, groups).
bool IsDerivedTyp(std::uint32_t typ);

/// Switches serial remote access off in every remote-access row of the paths.
void ClearFzsRemoteAccess(TCfgData& d);
/// Switches panel remote access off in every remote-access row of the paths.
void ClearPanelRemoteAccess(TCfgData& d);
/// Switches off the remote access of the paths that no slot serves any more: serial remote
/// access without a remote-access slot, panel remote access without a panel.
void ClearUnusedRemoteAccess(TCfgData& d, const Global_Fkt& gf);

/// The ESPA words after a store: all off where ESPA is not offered or its details are hidden;
/// the panel poll on while its box is hidden.
void StoreEspaWords(TCfgData& d, bool espaShown, bool jqPollShown);

/// The item of the IP way list the group's destinations stand for: -1 for a way the list
/// lacks, nullopt for a group type without a way (the list keeps what it shows).
std::optional<int> GroupWayItem(const TCfgData& d);
/// Writes the IP way (item of the list; negative writes nothing) into the group's destinations.
void StoreGroupWay(TCfgData& d, int item);

} // namespace schnittst
