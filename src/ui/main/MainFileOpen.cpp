// Getting a configuration into the working record: the New and Open commands, the reader of
// the file's generation with the fix-ups of older formats, the caption and the menu state.
#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "legacy/ImageOpen.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/main/FormKundeNeu.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <memory>

namespace {

// UpdateCaption builds the title from this constant, while MenuDateiClose carries the same text as
// a literal of its own; a new version number has to be entered in both places.
constexpr const char* kVersion = "Version 7.62";
constexpr const char* kBuildDate = "28.05.2019";
constexpr const char* kSep = "   ";
// Counted in bytes of the record's code page, not in UTF-8 bytes; see ShortenFileName.
constexpr std::size_t kNameMax = 70;

// The extensions a configuration file has, one per device type.
constexpr const char* kCfgExtensions[] = {"ISDN",  "GSM",    "ISDNGSM", "ISDNGPRS", "IP",      "ISDNIP", "IPGSM",
                                          "IPGPRS", "PSTN",  "PSTNGSM", "PSTNIP",   "UMTSGSM", "UMTSGPRS"};

// Indexed by CfgKunde.DevKind, so the position of an entry is its meaning. Index 6 has no tag and
// must keep its empty string, or kind 7 would move. The size matches the check kind < 8 in
// UpdateCaption.
constexpr const char* kDevKindTag[8] = {"JQI", "JQA", "JQL2", "HAQ", "JQW", "KAQ", "", "JQL4"};

// Selects node 0 and then node 1, so on a tree with both nodes the second one is the last
// selected. A missing node is skipped, and a tree with a single node ends on node 0.
void SelectFirstPage(TMainForm& m) {
    if (m.TreeView == nullptr) return;
    for (int node = 0; node < 2; ++node) {
        if (m.ImageMain != nullptr) m.ImageMain->SetVisible(false);
        if (TTreeNode* item = m.TreeView->Items().Item(node)) item->SetSelected(true);
    }
}

// Only the upper bound is checked, so the index must not be negative. A panel the status bar does
// not have is skipped silently.
void SetPanel(TMainForm& m, int index, const std::string& text) {
    if (m.StatusBar != nullptr && index < m.StatusBar->Panels().Count())
        m.StatusBar->Panels()[index]->SetText(text);
}

// Null is accepted here and in ShowItem, so the result of MenuItem can be passed on unchecked.
void Enable(TMenuItem* item, bool on) {
    if (item != nullptr) item->SetEnabled(on);
}

void ShowItem(TMenuItem* item, bool on) {
    if (item != nullptr) item->SetVisible(on);
}

// Compares the start of the path after both sides went through ToFsPath, so they have the same
// form. Files in subfolders count as inside. The separator at the end of the folder belongs to the
// comparison: a sibling folder such as "DatenAlt" does not match.
bool IsUserDataFolder(const TMainForm& m, const std::string& path) {
    const std::string folder = rtl::ToFsPath(m.Ctx().UserPath + "Daten\\");
    const std::string p = rtl::ToFsPath(path);
    return p.size() >= folder.size() && rtl::SameText(p.substr(0, folder.size()), folder);
}

} // namespace

// Has to run once the buttons exist. The flag is set before they are looked at, so a button that
// is null on the first call stays unbound on later calls too.
void TMainForm::BindFileCommands() {
    if (FileCommandsBound) return;
    FileCommandsBound = 1;
    if (AdvSmoothButtonNeu) AdvSmoothButtonNeu->OnClick = Bind(this, &TMainForm::AdvSmoothButtonNeuClick);
    if (AdvSmoothButtonOpen) AdvSmoothButtonOpen->OnClick = Bind(this, &TMainForm::AdvSmoothButtonOpenClick);
    if (AdvSmoothButtonSave) AdvSmoothButtonSave->OnClick = Bind(this, &TMainForm::AdvSmoothButtonSaveClick);
    if (AdvSmoothButtonBack) {
        AdvSmoothButtonBack->OnClick = Bind(this, &TMainForm::AdvSmoothButtonBackClick);
        // The pages' leaving checks stay quiet while the pointer is on Back: the user is about
        // to throw the edit away, and a message box would swallow the click.
        AdvSmoothButtonBack->OnMouseEnter = [this](TObject*) { BackHover = 1; };
        AdvSmoothButtonBack->OnMouseLeave = [this](TObject*) { BackHover = 0; };
    }
    if (ButtonPlay) ButtonPlay->OnClick = Bind(this, &TMainForm::ButtonPlayClick);
    if (ButtonStopp) ButtonStopp->OnClick = Bind(this, &TMainForm::ButtonStoppClick);
    if (AdvSmoothButtonDatTrans != nullptr)
        AdvSmoothButtonDatTrans->OnClick = Bind(this, &TMainForm::AdvSmoothButtonDatTransClick);
    // The extended options button runs the Extra menu's command.
    if (AdvSmoothButtonE_Cfg != nullptr)
        AdvSmoothButtonE_Cfg->OnClick = [this](TObject* s) { RunMenuCommand(TMenuId::MenuExtraErwCfg, s); };
}

void TMainMenuCommands::MenuDateiNeu(TMainForm& w, TObject* Sender) {
    w.AdvSmoothButtonNeuClick(Sender);
}

void TMainForm::AdvSmoothButtonNeuClick(TObject*) {
    HlpDskCommand(7);
    // The pages are stored before the question, so that QuerySaveCfg judges the record with the
    // last edits in it. A false answer ends the command with the configuration still open.
    StoreFrames();
    if (!QuerySaveCfg(0)) return;
    {
        TFormKundeNeu dialog(this);
        dialog.ShowModal();
    }
    // The dialog's result is not looked at: the snapshot is taken after a cancel as well. The
    // dialog is already destroyed here, so whatever its destructor does to the record is included.
    // CfgSaved is not renewed, unlike in TakeOpenedSnapshot.
    record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, Doc().CfgSnapshot);
    GlobalFkt->ShowSerialNumber();
}

void TMainMenuCommands::MenuDateiOeffnen(TMainForm& w, TObject* Sender) {
    w.AdvSmoothButtonOpenClick(Sender);
}

// Stores and offers to save the open configuration, asks for a file, loads it through OpenCfg and
// then sets the name, the folders and the display. A refused question, a cancelled dialog or a
// file that does not exist ends the command before the record is replaced.
void TMainForm::AdvSmoothButtonOpenClick(TObject*) {
    rtl::TIniFile ini(SettingsFileName());
    HlpDskCommand(7);
    StoreFrames();
    if (!QuerySaveCfg(0)) return;

    const std::string knd = ini.ReadString("System", "CfgPathKnd", "");
    // The remembered folder wins over the current one, and the announcement folder is switched
    // with it so that the two stay a pair. This happens before the dialog and therefore stands
    // even when the user cancels.
    if (!knd.empty() && knd != Ctx().DataPath) {
        Ctx().DataPath = knd;
        Ctx().AnsagePath = ini.ReadString("System", "CfgPathAns", "");
    }

    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Open;
    // The dialog's title in the program's language, not the toolkit's.
    request.title = Ctx().Text("Button", "BitBtnOeffnen");
    std::string all;
    std::string each;
    // Builds two parts in one pass: all becomes "*.ISDN;*.GSM;..." for the combined first entry,
    // and each becomes "|text|*.ISDN|text|*.GSM..." with one entry per extension. The leading "|"
    // of each joins it to the combined entry.
    for (const char* ext : kCfgExtensions) {
        all += std::string(all.empty() ? "" : ";") + "*." + ext;
        each += "|" + Ctx().Text("FileDialog", "Configurations") + "|*." + ext;
    }
    request.filter = Ctx().Text("FileDialog", "AllConfigurations") + "|" + all + each;
    request.initialDir = Ctx().DataPath;
    request.overwritePrompt = false;
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    const std::string chosen = files.front();
    if (!rtl::FileExists(chosen)) return;

    bool oldest = false;
    // OpenCfg has told the user already. It may have closed the pages before the read failed, so a
    // page of the configuration that is still open is selected again.
    if (OpenCfg(chosen, &oldest) == 2) {
        if (TreeView != nullptr && TreeView->Visible()) SelectFirstPage(*this);
        return;
    }

    // The name is the file's bare name: the extension goes, and so does every folder part.
    std::string path = chosen;
    // Found before the extension is cut and still valid afterwards, because only characters behind
    // it are erased.
    const std::size_t sep = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    // The dot must lie behind the last folder part, and the ending may have at most 10 characters
    // with its dot; the longest known one, ".ISDNGPRS", has 9. "D:\Kfg\Haus.GSM" gives "Haus",
    // while a file without an extension called "Haus.Nordgebaeude" keeps its whole name, as that
    // ending has 12.
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep) && path.size() - dot <= 10)
        path.erase(dot);
    const std::string bare = sep == std::string::npos ? path : path.substr(sep + 1);
    rtl::ToRecordText(Doc().CfgData.Kopf.CfgName, ShortenFileName(bare));

    if (IsUserDataFolder(*this, chosen)) {
        Ctx().DataPath = Ctx().UserPath + "Daten\\";
        Ctx().AnsagePath = Ctx().UserPath + "Ansagen\\";
    } else {
        // "D:\Kfg\Haus.GSM" gives "D:\Kfg\" and "D:\Kfg\Ansagen\". The separator stays at the end,
        // since file names are appended to these paths directly.
        Ctx().DataPath = sep == std::string::npos ? std::string() : chosen.substr(0, sep + 1);
        Ctx().AnsagePath = Ctx().DataPath + "Ansagen\\";
    }
    // The next Open reads these two entries back before it shows its dialog.
    ini.WriteString("System", "CfgPathKnd", Ctx().DataPath);
    ini.WriteString("System", "CfgPathAns", Ctx().AnsagePath);

    // Needs the name in the record already, because the caption is built from it.
    ShowOpenedCfg();
    if (Doc().CfgKunde.SerNo[0] == '\0') rtl::ToRecordText(Doc().CfgKunde.SerNo, "----");
    GlobalFkt->ShowSerialNumber();
    // Comes after the name and the "----" for an empty serial number, so both are part of the
    // copies.
    TakeOpenedSnapshot();
    // A file of the oldest generation is saved in the current form, so it stays modified.
    if (oldest) {
        Doc().CfgModified = 1;
        CfgSaveStateChanged(true);
    } else {
        GlobalFkt->ClearCfgModified();
    }
}

// The typed name reaches the caption only while the configuration itself is still unnamed;
// otherwise UpdateCaption ignores it.
void TMainForm::CustomerNameTyped(const std::string& name) {
    TypedCustomerName = name;
    UpdateCaption();
}

void TMainForm::ShowOpenedCfg() {
    // Cleared before the caption is built, or a name typed for the previous configuration would
    // show up for an unnamed new one.
    TypedCustomerName.clear();
    UpdateCaption();
    EnableCfgMenus(true);
    ShowOpenedTree();
    // Shows the lock state, and tells the user when the customer is locked.
    if (GlobalFkt != nullptr) GlobalFkt->ShowViewOnlyState(true);
}

void TMainForm::ShowOpenedTree() {
    if (GlobalFkt != nullptr) GlobalFkt->BuildTreeView();
    SelectFirstPage(*this);
    ShowKyzTyp();
}

// Makes the opened state the reference for both copies, as a successful save does. CfgSaved is the
// one ConfirmLostValues later compares with to find values a save would lose.
void TMainForm::TakeOpenedSnapshot() {
    record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, Doc().CfgSnapshot);
    record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, Doc().CfgSaved);
    GlobalFkt->ClearBackState();
}

// Returns 2 when the file cannot be read, with the record untouched; otherwise the result of the
// overload below decides.
int TMainForm::OpenCfg(const std::string& file, bool* oldest) {
    std::vector<std::uint8_t> image;
    const TImageResult read = legacy::ReadImageFile(file, image);
    if (!read.Ok()) {
        ShowImageResult(Ctx(), read);
        WriteLog("OpenCfg raus wegen: Version = 0");
        return 2;
    }
    return OpenCfg(image, oldest);
}

// Returns 0 when the image is loaded and 2 when it is not. The flag behind oldest is written only
// on success, so the caller has to initialise it; null is allowed.
int TMainForm::OpenCfg(std::span<const std::uint8_t> image, bool* oldest) {
    // The reader brings back the snapshot when it fails, but the snapshot is only as fresh
    // as the last page change; this copy makes a failed read leave everything as it was.
    std::unique_ptr<TCfgCopy[]> before;
    std::uint8_t modified = 0;
    std::uint8_t back = 0;
    legacy::TImageOpenSteps steps;
    steps.Read = [this](const TImageResult& result, bool versionRead) {
        ShowImageResult(Ctx(), result);
        if (!result.Ok() && !versionRead) AfterRefusedRead(result.RebuildTree);
        // The image opened, but holds records of an older structure than the program knows.
        if (result.Ok() && result.StructWarning)
            Application->MessageBox(MsgAllgText("MsgStructError"), Ctx().ProgramTitle,
                                    rtl::MB_OK | rtl::MB_ICONWARNING);
    };
    // Runs before the reader changes the record. Element 0 takes the working blocks, element 1 the
    // existing snapshot, and the two state flags are kept beside them. The pages are closed only
    // after the copies are made.
    steps.BeforeLoad = [&](int) {
        before = std::make_unique<TCfgCopy[]>(2);
        record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, before[0]);
        before[1] = Doc().CfgSnapshot;
        modified = Doc().CfgModified;
        back = Doc().BackEnabled;
        CloseFrames(true);
    };
    const legacy::TImageOpen open = legacy::OpenImage(*GlobalFkt, image, steps);
    // Without a version there is nothing to put back, and the copies may not even have been made.
    if (open.Version == 0) {
        WriteLog("OpenCfg raus wegen: Version = 0");
        return 2;
    }
    if (!open.Loaded()) {
        // Relies on BeforeLoad having run, which fills the copies. All four parts go back
        // together, so the modified and Back states fit the restored record again.
        record::RestoreSnapshot(before[0], Doc().CfgData, Doc().CfgKunde);
        Doc().CfgSnapshot = before[1];
        Doc().CfgModified = modified;
        Doc().BackEnabled = back;
        return 2;
    }
    // Each step below has its own limit, compared in hexadecimal. An image of 0x291 meets every
    // one of them; one of 0x500 gets only the voice mask defaults and the module clean-up; from
    // 0x735 on, only the steps without a version check run.
    const int v = open.Version;

    // While this is set, MenuDateiSave asks for a file name. A caller that wants it set for the
    // loaded image has to do so after this call.
    ReceivedCfgUnsaved = 0;
    if (oldest != nullptr) *oldest = v <= 0x291;
    if (v <= 0x291) {
        Doc().CfgModified = 1;
        if (AdvSmoothButtonSave != nullptr) AdvSmoothButtonSave->SetEnabled(true);
    }
    if (v <= 0x430) FixOldNslDestinations();

    TCfgData& d = Doc().CfgData;
    // These two are set for every image, whatever its version and whatever it held.
    Doc().CfgKunde.OptExtLed = 1;
    Doc().CfgKunde.FernzuOn = 1;
    if (v < 0x735) GlobalFkt->SetVoiceMaskDefaults();
    if (v < 0x700 && (GlobalFkt->HasModulVariant(13) || GlobalFkt->HasModulVariant(2) ||
                      GlobalFkt->HasModulVariant(3) || GlobalFkt->HasModulVariant(5))) {
        // Slots 0 and 1 are left alone. Type and variant are cleared together, so that no variant
        // stays behind without its type.
        for (int s = 2; s < 16; ++s) {
            const std::uint32_t typ = d.Modul[s].Typ;
            if (typ == 7 || typ == 9 || typ == 10) {
                d.Modul[s].Typ = 0;
                d.Modul[s].Variante = 0;
            }
        }
    }
    const std::uint32_t t = d.Geraet.DevTyp;
    if (t != 0 && t != 1 && t != 2 && t != 8) d.WegISDN.Protokoll = 0;
    // Subtype 5 overrules the device type: type 3 with subtype 0 gives 1, type 3 with subtype 5
    // gives 0.
    HasIpPath = (t == 0 || t == 1 || t == 4 || t == 6 || t == 10 || d.Geraet.DevSubTyp == 5) ? 0 : 1;
    // Types 0, 2, 5 and 8 force the bit on and 3, 7 and 9 force it off; with the remaining types
    // the value from the image stands.
    if (t == 0 || t == 2 || t == 5 || t == 8) d.Stoerruf2Weg.ImageBit6 = 1;
    if (t == 3 || t == 7 || t == 9) d.Stoerruf2Weg.ImageBit6 = 0;
    GlobalFkt->ResetFileFlags();
    GlobalFkt->UpdateFernzugangModes();
    if (v < 0x431) {
        GlobalFkt->SetCentralServerZielDefaults(static_cast<int>(t));
        // An entry with AuslStd and AuslMin both 0 keeps its days; any other one gets every WTag
        // element set to 1.
        for (auto& r : d.RoutineNsl)
            if (r.AuslStd != 0 || r.AuslMin != 0)
                for (std::size_t k = 0; k < sizeof r.WTag / sizeof r.WTag[0]; ++k)
                    r.WTag[k] = 1;
    }
    return 0;
}

// Measures and cuts in Windows-1252, where a character is one byte, so the cut cannot split one as
// it could in UTF-8. A name of 70 bytes passes unchanged; one of 75 is cut to 69 and gets "~",
// which makes 70 again, and the user is told.
std::string TMainForm::ShortenFileName(const std::string& name) const {
    const std::string bytes = rtl::Utf8ToCp1252(name);
    if (bytes.size() <= kNameMax) return name;
    Application->MessageBox(Ctx().Text("MainFile", "MsgFileNameCut"), "",
                            rtl::MB_OK | rtl::MB_ICONINFORMATION);
    return rtl::Cp1252ToUtf8(bytes.substr(0, kNameMax - 1)) + "~";
}

// Overwrites Kozd in every destination, so it may run only for images up to 0x430; in a newer one
// it would destroy the stored word.
void TMainForm::FixOldNslDestinations() {
    // Older files knew no separate enable word: a destination in mode 1 was the enabled one,
    // except on devices of kind 3.
    for (TCfgZielNsl& z : Doc().CfgData.ZielNsl)
        z.Kozd = (z.IpModus == 1 && Doc().CfgKunde.DevKind != 3) ? 1 : 0;
}

// Joins title, version, optional build date, name and type, then IP type and tag unless AlarmBox
// is set. A number outside its table gives an empty text, but its separator stays.
void TMainForm::UpdateCaption() {
    const std::uint32_t t = Doc().CfgData.Geraet.DevTyp;
    const std::uint32_t sub = Doc().CfgData.Geraet.DevSubTyp;
    const std::string type = t <= 12 ? Ctx().TypText[t] : std::string();
    const std::string ipType = sub <= 5 ? Ctx().IpTypText[sub] : std::string();
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    const std::string tag = kind < 8 ? kDevKindTag[kind] : "";
    std::string caption = Ctx().ProgramTitle + " " + kVersion;
    if (Ctx().DateBuild != 0) caption += kSep + std::string(kBuildDate);
    // A configuration that has no name yet shows the customer's as it is typed or stored.
    std::string name = rtl::FromRecordText(Doc().CfgData.Kopf.CfgName);
    if (name == Ctx().KndUnbekanntText) {
        const std::string customer =
            !TypedCustomerName.empty() ? TypedCustomerName : rtl::FromRecordText(Doc().CfgKunde.KndName);
        if (!customer.empty()) name = customer;
    }
    caption += kSep + name + kSep + type;
    if (!Ctx().AlarmBox) caption += kSep + ipType + kSep + tag;
    SetCaption(caption);
    ShowKyzTyp();
}

// Depends on the tree's visibility as well as on the record, so it has to be called again after
// either changes.
void TMainForm::ShowKyzTyp() {
    if (LabelKyzTyp == nullptr) return;
    // Panel group type 2 is the KYZ panel protocol; its path choice stands in all four panel
    // IP destinations alike.
    const bool kyz = TreeView != nullptr && TreeView->Visible() && Doc().CfgData.Geraet.GrpTyp == 2;
    LabelKyzTyp->SetCaption(Ctx().KyzTypText[Doc().CfgData.GmaIpZiel[0].Opt1 != 0 ? 1 : 0]);
    LabelKyzTyp->SetVisible(kyz);
}

// The menu table's rules are applied first and the special cases afterwards, so the later lines
// win. Rows with neither of the two rules are not touched by the loop. The record must already be
// in its new state: MenuDateiClose clears it before calling with false.
void TMainForm::EnableCfgMenus(bool cfgOpen) {
    ShowKyzTyp();
    for (const TMenuRow& row : MenuRows()) {
        if (row.Rule == TMenuRule::WithCfg) Enable(MenuItem(row.Id), cfgOpen);
        if (row.Rule == TMenuRule::WithoutCfg) Enable(MenuItem(row.Id), !cfgOpen);
    }
    // A destination counts as present when its name is not empty; one is enough to enable the key
    // generation while a configuration is open.
    bool anyIpZiel = false;
    for (const auto& z : Doc().CfgData.GmaIpZiel)
        anyIpZiel = anyIpZiel || z.Name[0] != '\0';
    Enable(MenuItem(TMenuId::MenuExtraKeyGen), cfgOpen && anyIpZiel);
    const std::uint32_t t = Doc().CfgData.Geraet.DevTyp;
    Enable(MenuItem(TMenuId::MenuExtraLtgPara), t == 4 || t == 5 || t == 6);
    // Lock and Unlock share one condition, so exactly one of them is visible.
    ShowItem(MenuItem(TMenuId::MenuDateiSperren), Doc().CfgKunde.ViewOnly == 0);
    ShowItem(MenuItem(TMenuId::MenuDateiEntSperren), Doc().CfgKunde.ViewOnly != 0);
    SetPanel(*this, 1, Ctx().LockStateText[Doc().CfgKunde.ViewOnly == 1 ? 1 : 0]);
    if (!Doc().ConnectLock && AdvSmoothButtonE_Cfg != nullptr) AdvSmoothButtonE_Cfg->SetEnabled(cfgOpen);
    // The data transfer checks and sends the open configuration; while a connection runs the
    // button stays as the connection left it.
    if (!Doc().ConnectLock && AdvSmoothButtonDatTrans != nullptr)
        AdvSmoothButtonDatTrans->SetEnabled(cfgOpen);
    ShowItem(MenuItem(TMenuId::MenuExtraLtgPara), false);
    ShowItem(MenuItem(TMenuId::MenuExtraBSIDatei), Ctx().IsQIJ != 0);
    ShowItem(MenuItem(TMenuId::MenuExtraBSICardReader), Ctx().SmartCardLeser != 0);
    // Has to come last: the lines above may just have made some of these items visible again.
    if (Ctx().AlarmBox) {
        for (TMenuItem* item : {MenuItem(TMenuId::MenuBearbeitenWavPcm),
                                MenuItem(TMenuId::MenuBearbeitenCSVLaden),
                                MenuItem(TMenuId::MenuBearbeitenSmsFormat),
                                MenuItem(TMenuId::MenuExtraSprache),
                                MenuItem(TMenuId::MenuExtraErwCfg),
                                MenuItem(TMenuId::MenuExtraBSIDatei),
                                MenuItem(TMenuId::MenuExtraBSICardReader),
                                MenuItem(TMenuId::MenuExtraBSI),
                                MenuItem(TMenuId::MenuExtraPwdChange),
                                MenuItem(TMenuId::MenuExtraUpdate),
                                MenuItem(TMenuId::MenuExtraAES),
                                MenuItem(TMenuId::MenuExtraLtgPara),
                                MenuItem(TMenuId::MenuExtraModem),
                                MenuItem(TMenuId::MenuExtraRudo),
                                MenuItem(TMenuId::MenuExtraKeyGen),
                                MenuItem(TMenuId::MenuServiceCenter),
                                MenuItem(TMenuId::MenuServiceCenterHilfeholen),
                                MenuItem(TMenuId::MenuServiceCenteraktivieren),
                                MenuItem(TMenuId::MenuServiceCenterdeaktivieren),
                                MenuItem(TMenuId::MenuDateiEinstellungen)})
            ShowItem(item, false);
    }
}
