#pragma once
// The reader of configuration images of generation 6.80 (format versions 0x431 to 0x679).
#include "legacy/LegacyReader.h"

class DynaSpFktV680 {
public:
    DynaSpFktV680(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV680(Global_Fkt& g);

    /// See legacy::TLegacyReader::ReadCfgFile.
    TImageResult ReadCfgFile(const std::string& fileName, int versionOnly) {
        return reader_.ReadCfgFile(fileName, versionOnly);
    }
    TImageResult ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly) {
        return reader_.ReadCfgBuffer(data, size, versionOnly);
    }

private:
    legacy::TLegacyReader reader_;
};
