#pragma once
// The fresh record every image reader fills: cleared working blocks and the program's defaults.
class Global_Fkt;
struct TCfgData;
struct TCfgKunde;

namespace cfgimage {

/// Clears the record's working blocks and sets the defaults a file of device type `devTyp`
/// starts from, before any of its blocks are read.
void ResetRecordForImage(Global_Fkt& g, TCfgData& d, TCfgKunde& k, int devTyp);

} // namespace cfgimage
