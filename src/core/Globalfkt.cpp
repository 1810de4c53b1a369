#include "core/Globalfkt.h"

#include "app/Main.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <cstring>

namespace {

// Language section "Allg", in the order of Global_Fkt::MsgTextIdx.
constexpr const char* kMsgKeys[Global_Fkt::MsgTextCount] = {
    "MsgKndgesperrt",   "MsgZielCfgError",  "MsgDateiError",      "MsgOnlyNumeric",      "MsgCfgPwdError",
    "MsgDHCPFirstChar", "MsgCodePageError", "MsgAnsagenIniError", "MsgCheckSchwellwerte"};

// Language section "MainForm", in the order of Global_Fkt::WegTypIdx.
constexpr const char* kWegTypKeys[Global_Fkt::WegTypCount] = {
    "JQTYP_ISDN", "JQTYP_GSM", "JQTYP_IP", "JQTYP_X31", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};

constexpr const char* kMissing = "**";

std::string BasePathWith(const char* ext) {
    if (MainForm == nullptr || MainForm->BasePath.empty()) return {};
    return rtl::ChangeFileExt(MainForm->BasePath, ext);
}

} // namespace

Global_Fkt::Global_Fkt() : ZielIndex{} {
    std::memset(&AnsageDir, 0, sizeof AnsageDir);
    std::memset(&LegacyAnsageNames, 0, sizeof LegacyAnsageNames);

    const std::string file = LanguageFileName();
    if (file.empty()) {
        for (std::string& m : MsgText)
            m = kMissing;
        for (std::string& w : WegTypName)
            w = kMissing;
        return;
    }
    const rtl::TIniFile lang(file);
    for (int i = 0; i < MsgTextCount; ++i)
        MsgText[i] = lang.ReadString("Allg", kMsgKeys[i], kMissing);
    for (int i = 0; i < WegTypCount; ++i)
        WegTypName[i] = lang.ReadString("MainForm", kWegTypKeys[i], kMissing);
}

Global_Fkt::~Global_Fkt() = default;

std::string Global_Fkt::LanguageFileName() {
    return BasePathWith(".txt");
}

std::string Global_Fkt::SettingsFileName() {
    return BasePathWith(".ini");
}

std::string Global_Fkt::ReadLangText(const std::string& section, const std::string& key) {
    const std::string file = LanguageFileName();
    if (file.empty()) return kMissing;
    return rtl::TIniFile(file).ReadString(section, key, kMissing);
}
