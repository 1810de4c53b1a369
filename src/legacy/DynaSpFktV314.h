#pragma once
// The receiving-centre (NSL) destination records of files up to format version 0x314, which
// the 3.28 reader hands over one by one: their own layout of protocol, call numbers,
// connection rows and call block.
#include <cstdint>

struct TCfgData;
struct TCfgKunde;

namespace legacy {
class TLegacyImage;
}

class DynaSpFktV314 {
public:
    /// Converts the record at `ref` of the image's dynamic area into CfgData.ZielNsl[k] (k 0 to
    /// 7). `nslProtocolOption`: the main window's NSL protocol option, which makes every
    /// protocol word 2. A record, row or text outside the image marks the image damaged.
    void ConvertZielRecord(int k, std::uint16_t ref, const legacy::TLegacyImage& image, TCfgData& d,
                           const TCfgKunde& kunde, bool nslProtocolOption) const;
};
