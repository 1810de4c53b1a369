#pragma once
// The reader of configuration images of generation 2.91 (format versions up to 0x291).
#include "legacy/LegacyReader.h"

class DynaSpFktV291 {
public:
    DynaSpFktV291(TCfgDocument& doc, TProgramContext& ctx);
    explicit DynaSpFktV291(Global_Fkt& g);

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
