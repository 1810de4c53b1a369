#include "core/LineKept.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <cstddef>

namespace lines {
namespace {

// The records are packed: their slots are read one by one, never by reference.
template <class R> bool AnyDestination(const R& r) {
    for (std::size_t k = 0; k < sizeof r.Ziel / sizeof r.Ziel[0]; ++k)
        if (r.Ziel[k] != 0) return true;
    return false;
}

} // namespace

bool LineKept(const TCfgData& d, const TCfgKunde& k, int index, bool virtualLine) {
    if (index < 0 || index >= (virtualLine ? 32 : 256)) return false;
    if (k.UseNsl && (AnyDestination(d.LinieNsl[index]) || d.Linie[index].EspaFreigabe))
        return true;
    if ((k.UseSms && AnyDestination(d.LinieSms[index])) || (k.UseVoice && AnyDestination(d.LinieVoice[index])) ||
        (k.UseEMail && AnyDestination(d.LinieEMail[index])))
        return true;
    if (virtualLine) return false;
    // Functions 1 to 12 either write a record of their own or are always written.
    const TCfgLinie& li = d.Linie[index];
    return (li.LiFkt >= 1 && li.LiFkt <= 12) || li.Sirene != 0;
}

std::string DefaultLineText(int index) {
    return "Linie" + std::to_string(index + 1);
}

} // namespace lines
