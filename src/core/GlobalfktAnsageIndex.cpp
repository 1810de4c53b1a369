// The default assignment of the standard announcements per announcement language.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"

namespace {

// Settings keys of the 16 announcement slots, in slot order.
constexpr const char* kAnsageKeys[16] = {
    "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",  "AnsIDX_EvtAck", "AnsIDX_Code",
    "AnsIDX_CR",      "AnsIDX_Back",  "AnsIDX_Error",   "AnsIDX_Open",   "AnsIDX_Close",  "AnsIDX_FS_Schalt",
    "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts"};

constexpr const char* kNoAnsage = "-----";

std::string Section(const Global_Fkt& g) {
    return g.GetAnsageLanguagePrefix() + "Ansagen";
}

char* Slot(TCfgDocument& doc, int i) {
    return doc.CfgData.AnsageName[i].Name;
}

constexpr std::size_t kSlotSize = sizeof(TCfgAnsageName::Name);

} // namespace

void Global_Fkt::ReadAnsagenIni() {
    const std::string file = SettingsFileName();
    bool refused = false;
    {
        const rtl::TIniFile ini(file);
        const std::string section = Section(*this);
        for (int i = 0; i < 16; ++i) {
            const std::string v =
                file.empty() ? kNoAnsage : ini.ReadString(section, kAnsageKeys[i], kNoAnsage);
            // A name that does not fit the slot would name another recording once cut; it is
            // refused like a missing one.
            if (v.empty() || v == kNoAnsage || rtl::Utf8ToCp1252(v).size() >= kSlotSize) {
                refused = true;
                continue;
            }
            rtl::ToRecordText(Slot(Doc, i), kSlotSize, v);
        }
    }
    if (refused && !MsgText[MsgAnsagenIniError].empty()) rtl::ShowMessage(MsgText[MsgAnsagenIniError]);
}

void Global_Fkt::WriteAnsagenIni() {
    const std::string file = SettingsFileName();
    if (file.empty()) return;
    rtl::TIniFile ini(file);
    const std::string section = Section(*this);
    for (int i = 0; i < 16; ++i)
        ini.WriteString(section, kAnsageKeys[i], rtl::FromRecordText(Slot(Doc, i), kSlotSize));
}

std::string Global_Fkt::GetLanguagePrefix() const {
    switch (Ctx.Language) {
    case 0:
        return "G_";
    case 1:
        return "F_";
    case 2:
        return "E_";
    case 4:
        return "I_";
    default:
        return {};
    }
}

std::string Global_Fkt::GetAnsageLanguagePrefix() const {
    switch (Ctx.AnsageLanguage) {
    case 1:
        return "F_";
    case 2:
        return "E_";
    case 3: // Italian as the system page stores it
    case 4: // Italian as the program language numbers it
        return "I_";
    default:
        return "G_";
    }
}
