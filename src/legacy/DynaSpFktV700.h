#pragma once
// The reader of configuration images of generation 7.00 (format versions 0x67A to 0x699).
#include "legacy/LegacyReader.h"

class DynaSpFktV700 {
public:
    DynaSpFktV700(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV700(Global_Fkt& g);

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
