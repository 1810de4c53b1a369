#pragma once
// The KOZD flag of a receiving-centre destination as the image file carries it. The file has
// no place of its own for the flag: it travels as the destination's IP mode, and only where the
// writer takes the mode from it. The destination page shows every other box as Open will give
// it back and takes no click on it.
#include <cstdint>

namespace ziele {

/// A column as the image writer sees it.
struct TKozdColumn {
    std::uint32_t DevTyp = 0;
    std::uint32_t Variant = 0;
    int Record = 0;             ///< record index 0..7
    std::uint32_t PathBit = 0;  ///< 0 the device's first path, 1 its second
    std::uint32_t Protocol = 0; ///< the protocol code stored (CfgData.ZielNsl.Typ)
    bool Substitute = false;    ///< a substitute destination is set (device type 7)
    bool Named = false;         ///< only named destinations are written
};

/// Whether the file carries the user's choice: the writer takes the IP mode from the flag.
/// Elsewhere Open gives the flag on whatever the user chose: the writer puts mode 1 or 2 of its
/// own (X.31 of device type 0, destination 2 of variant 3 on types 2 and 5, a destination of
/// device type 7 with a substitute), or the destination has no mode from the flag (a dial path,
/// a TELIM or SIA record) or no record at all (no name), and the reader's default stays.
bool KozdInFile(const TKozdColumn& column);

} // namespace ziele
