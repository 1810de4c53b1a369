#include "core/ZielKozd.h"

namespace ziele {

bool KozdInFile(const TKozdColumn& z) {
    // TELIM and SIA records end before the IP mode.
    if (!z.Named || z.Protocol == 1 || z.Protocol == 5) return false;
    const bool second = z.PathBit != 0;
    switch (z.DevTyp) {
    case 2:
    case 5:
        // Destination 2 of variant 3 stands in for destination 1 in mode 2, on either path.
        if (z.Variant == 3 && z.Record == 1) return false;
        return second;
    case 8:
        return second;
    case 3:
    case 9:
    case 11:
        return !second;
    case 7:
        // A second-path destination with a substitute goes in mode 2.
        return !(second && z.Substitute);
    case 12:
        return true;
    default: // type 0 takes its path as the mode (X.31 in mode 1); the others dial only
        return false;
    }
}

} // namespace ziele
