// Writing the configuration image of the working record.
#include "app/Main.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"

#include <initializer_list>
#include <memory>

bool Global_Fkt::WriteCfgImage(int callerCode, const std::string& fileName) {
    if (MainForm == nullptr) return false;
    // The announcement directory gives the image its announcement numbers; when it cannot be
    // built it has told the user.
    if (!BuildAnsageDir(callerCode)) return false;
    auto image = std::make_unique<Dyna_Speicher_Fkt>();
    image->BuildCommon();
    Dyna_Speicher_Fkt& d = *image;
    const std::uint32_t devTyp = MainForm->CfgData.Geraet.DevTyp;
    auto is = [devTyp](std::initializer_list<std::uint32_t> types) {
        for (std::uint32_t t : types)
            if (t == devTyp) return true;
        return false;
    };
    if (is({0, 1, 2, 8})) d.BuildIsdnBlock();
    if (is({4, 5, 6})) d.BuildPstnBlock();
    if (is({0})) d.BuildX31Block();
    if (is({1, 3, 4, 10, 11})) d.BuildGsmBlock();
    if (is({11, 12})) d.BuildUmtsBlock();
    if (is({7, 8, 12})) d.BuildGprsBlock();
    if (is({2, 3, 5, 7, 9})) d.BuildIpBlock();
    d.BuildModules();

    if (!image->WriteCfgFile(fileName)) return false;
    if (MainForm->ServiceCenterMode) {
        if (!image->WriteCfgFile(MainForm->NextHistoryFileName())) return false;
    }
    return true;
}
