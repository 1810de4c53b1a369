#pragma once
// The reader of configuration images of generation 4.30 (format versions 0x331 to 0x430, except 0x425).
#include "legacy/LegacyReader.h"

class DynaSpFktV430 {
public:
    DynaSpFktV430(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV430(Global_Fkt& g);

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
