/*
 * Picks the key rule by column; each number column looks at its own way field in the row.
 */
#include "convcenter/GridKeyFilter.h"

#include "core/Globalfkt.h"

namespace convcenter {

void FilterGridKey(int column, const TDeviceRow& row, char& key) {
    switch (column) {
    case fRufnummer:
    case fRufnummer2: {
        // The comparison is exact, so an empty way gets the digit rule.
        const std::string& way = row[column == fRufnummer ? fWeg : fWeg2];
        if (way == "IP")
            Global_Fkt::KeyPressIpPort(key);
        else
            Global_Fkt::KeyPressDigits(key);
        return;
    }
    case fGSMQuall:
        if (key != '%') Global_Fkt::KeyPressDigits(key);
        return;
    default:
        return;
    }
}

} // namespace convcenter
