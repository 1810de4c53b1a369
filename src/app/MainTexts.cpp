// The second half of the activation: captions, menus and the program-wide text tables from
// the language file.
#include "app/Main.h"
#include "app/MainTextKeys.h"
#include "rtl/Dialogs.h"
#include "rtl/IniFile.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace {
constexpr const char* kProgramVersion = "Version 7.62";
}

std::string TMainForm::MsgAllgText(std::string_view key) const {
    // Unused table entries are empty strings and are skipped, so an empty key can't match one of
    // them. A hit returns what ReadTexts last stored, while a key outside the table opens the
    // language file again on each call.
    for (int i = 0; i < 155; ++i)
        if (*mainform_keys::kMsgAllg[i] != '\0' && mainform_keys::kMsgAllg[i] == key) return MsgAllg[i];
    // Texts the table has no index for are read where the table's are.
    return rtl::TIniFile(LanguageFileName()).ReadString("Allg", std::string(key), "**");
}

// Needs the form's controls to exist, since most are used without a null check. The message table
// must be filled before the last lines, which show two of its entries.
void TMainForm::ReadTexts() {
    using namespace mainform_keys;
    rtl::TIniFile lang(LanguageFileName());
    // A missing text becomes "**", so the gap shows up in the window instead of leaving a blank
    // caption.
    auto text = [&lang](const char* section, const std::string& key) {
        return lang.ReadString(section, key, "**");
    };

    LabelPlayVoice->SetCaption(text("MainForm", "LabelPlayVoice"));
    ButtonStopp->SetCaption(text("MainForm", "ButtonStopp"));
    ButtonPlay->SetCaption(text("MainForm", "ButtonPlay"));

    // Only with AlarmBox set and the tree hidden does the window get its title here, so the
    // caption stays as it is while the tree is shown. ProgramTitle is kept without the version
    // because message boxes use it as their title.
    if (AlarmBox && !TreeView->Visible()) {
        ProgramTitle = text("MainForm", "MainFormName") + " " + text("CFGTyp", "CFGTyp4");
        SetCaption(ProgramTitle + " " + kProgramVersion);
        EnableCfgMenus(false);
    }

    // The component name is also the key in the language file, so renaming a menu item loses its
    // text. Names that find no component, or one that is not a menu item, are skipped.
    for (const char* name : kMenuItems)
        if (auto* item = dynamic_cast<TMenuItem*>(FindComponent(name))) item->SetCaption(text("Menu", name));
    const bool conversion = SoAktiv != 0;
    // The same four menu items serve both modes; SoAktiv only picks the key. With SoAktiv at 1,
    // MenuServiceCenter shows the text of "MenuConversionCenter".
    MenuServiceCenter->SetCaption(text("Menu", conversion ? "MenuConversionCenter" : "MenuServiceCenter"));
    MenuServiceCenterHilfeholen->SetCaption(
        text("Menu", conversion ? "MenuConversionCenterHilfeholen" : "MenuServiceCenterHilfeholen"));
    MenuServiceCenteraktivieren->SetCaption(
        text("Menu", conversion ? "MenuConversionCenteraktivieren" : "MenuServiceCenteraktivieren"));
    MenuServiceCenterdeaktivieren->SetCaption(
        text("Menu", conversion ? "MenuConversionCenterdeaktivieren" : "MenuServiceCenterdeaktivieren"));
    ApplySettingsMenus();

    AdvSmoothButtonNeu->SetCaption(text("Button", "BitBtnNeu"));
    AdvSmoothButtonOpen->SetCaption(text("Button", "BitBtnOeffnen"));
    AdvSmoothButtonHlpDsk->SetCaption(text("Button", "BitBtnHlpDsk"));
    AdvSmoothButtonSave->SetCaption(text("Button", "BitBtnSpeichern"));
    AdvSmoothButtonBack->SetCaption(text("Button", "BitBtnBack"));
    AdvSmoothButtonDatTrans->SetCaption(text("Button", "BitBtnDatentrans"));
    BitBtnBeenden->SetCaption(text("Button", "BitBtnBeenden"));
    AdvSmoothButtonE_Cfg->SetCaption(text("Button", "BitBtnErwCfg"));

    // An empty key marks an unused index, which gets an empty text rather than "**". Indexes must
    // stay in step with kMsgAllg, because MsgAllgText and the fixed uses such as MsgAllg[0] rely
    // on them.
    for (int i = 0; i < 155; ++i)
        MsgAllg[i] = *kMsgAllg[i] ? text("Allg", kMsgAllg[i]) : std::string();
    for (int i = 0; i < 13; ++i) {
        DevTypText[i] = text("MainForm", kDevTyp[i]);
        TypText[i] = text("TypText", kDevTyp[i]);
    }
    // The default here is empty, so a missing text stays blank instead of showing "**".
    for (int i = 0; i < 6; ++i)
        IpTypText[i] = lang.ReadString("MainForm", kIpTyp[i], "");
    LockStateText[0] = text("MainForm", "KndEntSperrt");
    LockStateText[1] = text("MainForm", "KndGesperrt");
    GsmProviderText[0] = text("GSMPrvd", "PrvUnkown");
    GsmProviderText[1] = text("GSMPrvd", "PrvAvailable");
    GsmProviderText[2] = text("GSMPrvd", "PrvCurrent");
    GsmProviderText[3] = text("GSMPrvd", "PrvForbidden");
    // The first key doubles as the "already filled" mark: once it is set, later calls keep the
    // tree keys and texts of the first one.
    if (TreeNodeKey[0].empty()) {
        for (int i = 0; i < 51; ++i) {
            TreeNodeKey[i] = kTreeNode[i];
            TreeNodeText[i] = text("TreeView", TreeNodeKey[i]);
        }
    }
    KndUnbekanntText = text("FormKndNeu", "KndUnbekannt");
    HlpDskCustomerName = text("MainForm", "DefaultKndNameHlpDesk");
    HagerBez = text("HagerErweiterung", "HagerBez");
    DaitemBez = text("DaitemErweiterung", "DaitemBez");
    KyzTypText[0] = text("KYZTypen", "KYZTyp1");
    KyzTypText[1] = text("KYZTypen", "KYZTyp2");
    // The fitted panel extension is known once the interface queries of the configuration
    // exist; until then the text stays as it is.
    for (int i = 0; i < 100; ++i) {
        // Keys run without padding, from "VDSTyp0" to "VDSTyp99". A missing entry keeps its place
        // as "**", so the index remains the number in the key.
        const std::string n = std::to_string(i);
        VdsTypText[i] = text("VDS_TYP", "VDSTyp" + n);
        TelimTypText[i] = text("TELIM_TYP", "TELIMTyp" + n);
        VdsTelimTypText[i] = text("VDS_TELIM_TYP", "VDSTelTyp" + n);
    }
    // Unlike the tables above, this one closes gaps: if "SiaTyp1" is missing, the text of
    // "SiaTyp2" lands at index 1. The index is therefore a list position, not the number in the
    // key.
    int packed = 0;
    for (int i = 0; i < 500; ++i) {
        std::string sia = text("SIA_TYP", "SiaTyp" + std::to_string(i));
        if (sia != "**" && !sia.empty()) SiaTypText[packed++] = std::move(sia);
    }
    if (StatusBar->Panels().Count() > 0) StatusBar->Panels()[0]->SetText(MsgAllg[4]);
    LabelAktionText->SetCaption(MsgAllg[6]);
}
