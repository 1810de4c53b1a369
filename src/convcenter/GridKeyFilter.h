#pragma once
// The characters a cell of the device grid takes while it is edited.
#include "convcenter/DeviceFields.h"

namespace convcenter {

/// The number columns take digits (an address and port on the way "IP"), the signal column
/// digits and "%"; a refused key becomes 0. Other columns take every key.
void FilterGridKey(int column, const TDeviceRow& row, char& key);

} // namespace convcenter
