#pragma once
// The reader of configuration images of generation 3.28 (format versions 0x292 to 0x329).
#include "legacy/LegacyReader.h"

class DynaSpFktV328 {
public:
    DynaSpFktV328(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV328(Global_Fkt& g);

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
