#pragma once
// The reader of configuration images of generation 4.25 (format versions 0x425 only).
#include "legacy/LegacyReader.h"

class DynaSpFktV425 {
public:
    DynaSpFktV425(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV425(Global_Fkt& g);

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
