/*
 * Ties a panel destination to the records that refer to it: two searches find the first line or
 * port still on its interface, and one writer fills or clears its module slot in the caller's
 * record.
 */
#include "core/GmaIpRules.h"

#include "record/CfgData.h"

#include <cstring>
#include <iterator>

namespace gmaip {

int FirstLineUsing(const TCfgData& d, int index) {
    const std::uint32_t iface = InterfaceOf(index);
    for (int i = 0; i < static_cast<int>(std::size(d.Linie)); ++i)
        if (d.Linie[i].RTyp == iface) return i;
    return -1;
}

int FirstPortUsing(const TCfgData& d, int index) {
    const std::uint32_t iface = InterfaceOf(index);
    for (int i = 0; i < static_cast<int>(std::size(d.Port)); ++i)
        if (d.Port[i].Ausl == iface) return i;
    return -1;
}

void StoreModuleSlot(TCfgData& d, int index, bool named, std::uint32_t groupType) {
    if (index < 0 || index >= kDestinations) return;
    // Destinations 0-3 land on slots 1-4, so slot 0 is never written here.
    TCfgModul& m = d.Modul[index + 1];
    if (!named) {
        std::memset(&m, 0, sizeof m);
        return;
    }
    m.Typ = kModulTyp;
    if (groupType == 2) m.Variante = 24;
    if (groupType == 4) m.Variante = 27;
    m.DirektNr = static_cast<std::uint32_t>(index);
    m.Anbindung = 1;
}

} // namespace gmaip
