// The main window's outer menu commands: the announcement tests, the language switch, the
// documents and the update of the help and extras menus, the outside programs and the about box.
#include "ui/main/FormAbout.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormSystem.h"

#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "vcl/Application.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"

#include <string>
#include <vector>

namespace {

void Bind(TMenuItem* item, std::function<void(TObject*)> handler) {
    if (item != nullptr) item->OnClick = std::move(handler);
}

/// The file names the user chose; empty when the dialog was cancelled.
std::vector<std::string> ChooseFiles(rtl::FileDialogRequest& request) {
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files)) files.clear();
    return files;
}

/// The user folder as a working folder: without its last separator.
std::string WorkingFolder(const std::string& userPath) {
    std::string folder = userPath;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return rtl::ToFsPath(folder);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

void TMainForm::BindOuterMenus() {
    BindServiceCenterMenus();
    Bind(MenuBearbeitenWavPcm, [this](TObject*) { CheckWavFile(0); });
    Bind(MenuBearbeiten1WavPcm, [this](TObject*) { CheckWavFile(1); });
    Bind(MenuExtraSprache, [this](TObject* s) { Sp1Click(s); });
    Bind(MenuExtraUpdate, [this](TObject* s) { MenuExtraUpdateClick(s); });
    Bind(MenuExtraWAVEdit, [this](TObject* s) { MenuExtraWAVEditClick(s); });
    Bind(MenuExtraWAVEdit2, [this](TObject* s) { MenuExtraWAVEdit2Click(s); });
    Bind(MenuExtraModem, [this](TObject* s) { MenuExtraModemClick(s); });
    Bind(MenuExtraRudo, [this](TObject* s) { MenuExtraRudoClick(s); });
    Bind(MenuHilfeInfo, [this](TObject* s) { MenuHilfeInfoClick(s); });
    Bind(MenuDateiEinstellungen, [this](TObject* s) { MenuDateiEinstellungenClick(s); });
    Bind(MenuHilfeHelp, [this](TObject* s) { MenuHilfeHelpClick(s); });
    Bind(MenuHilfeHndB, [this](TObject* s) { MenuHilfeHndBClick(s); });
    Bind(MenuHilfeFAQ, [this](TObject* s) { MenuHilfeFAQClick(s); });
    Bind(MenuHilfeFehler, [this](TObject* s) { MenuHilfeFehlerClick(s); });
    Bind(MenuHilfeHistorie, [this](TObject* s) { MenuHilfeHistorieClick(s); });
    Bind(MenuHilfeRCenter, [this](TObject* s) { MenuHilfeRCenterClick(s); });
    Bind(MenuHilfeMenuHomePage, [this](TObject* s) { MenuHilfeMenuHomePageClick(s); });
    Bind(Orvelltxt, [this](TObject* s) { OrvelltxtClick(s); });
    Bind(Velnor1, [this](TObject* s) { Velnor1Click(s); });
    Bind(SiaTextladen1, [this](TObject* s) { SiaTextladen1Click(s); });
    // Both WAV editor items stay out of the menu; their commands remain.
    if (MenuExtraWAVEdit) MenuExtraWAVEdit->SetVisible(false);
    if (MenuExtraWAVEdit2) MenuExtraWAVEdit2->SetVisible(false);
    if (!ProgramStarter)
        ProgramStarter = [](const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingDir) {
            return rtl::StartProgram(rtl::ToFsPath(program), args, workingDir) > 0;
        };
    if (!DocumentOpener) DocumentOpener = [](const std::string& path) { return rtl::OpenDocument(path); };
}

// ---- Language switch ---------------------------------------------------------------------

void TMainForm::Sp1Click(TObject* Sender) {
    if (TreeView != nullptr && TreeView->Visible()) {
        if (Application->MessageBox(MsgAllgText("MsgSprachUmschNotPossible"), Ctx().ProgramTitle,
                                    rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES)
            return;
        MenuDateiCloseClick(MenuDateiClose);
    }
    StoreFrames("");
    if (!QuerySaveCfg(0)) return;

    rtl::FileDialogRequest request;
    request.initialDir = Ctx().UserPath + "Sprachen";
    request.filter = Ctx().Text("FileDialog", "LanguageFiles") + "|*.txt";
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty()) return;
    const std::string& chosen = files.front();

    if (rtl::FileExists(chosen)) {
        // A language file begins with its section [Version]; a file that cannot be read fails
        // the same test without anything read.
        std::string head;
        if (rtl::ReadFileBytes(chosen, head))
            head.resize(std::min<std::size_t>(head.size(), 9));
        else
            head.clear();
        WriteLog(head);
        if (!Contains(head, "Version")) {
            Application->MessageBox(MsgAllgText("MsgSprachDatError"), Ctx().ProgramTitle, rtl::MB_OK);
            return;
        }
        const std::string version = rtl::TIniFile(chosen).ReadString("Version", "Vers", "**");
        if (version != "2.3") {
            Application->MessageBox(Ctx().Text("MainForm", "MsgLangFileVersion"), Ctx().ProgramTitle,
                                    rtl::MB_OK);
            return;
        }
        rtl::CopyFile(chosen, LanguageFileName(), false);
        rtl::CopyFile(chosen, Ctx().UserPath + LangCopyName, false);
        if (Contains(chosen, "German") || Contains(chosen, "german"))
            Ctx().Language = 0;
        else if (Contains(chosen, "French") || Contains(chosen, "french"))
            Ctx().Language = 1;
        else if (Contains(chosen, "English") || Contains(chosen, "english"))
            Ctx().Language = 2;
    }
    for (std::string& key : Ctx().TreeNodeKey)
        key.clear();
    (void)Sender;
    FormActivate(MenuExtraSprache);
}

// ---- Update and documents ----------------------------------------------------------------

void TMainForm::MenuExtraUpdateClick(TObject*) {
    rtl::FileDialogRequest request;
    const auto name = [this](const char* key) { return Ctx().Text("FileDialog", key); };
    request.filter = name("AllFiles") + "|*.bin;*.pdf;*.txt|" + name("FirmwareFiles") + "|*.bin|" +
                     name("Documents") + "|*.pdf|" + name("TextFiles") + "|*.txt";
    request.title = name("CopyTitle");
    request.multiSelect = true;
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty()) return;
    for (const std::string& file : files) {
        const std::string base = rtl::ExtractFileName(file);
        // Each test stands on its own, as the medium's files are sorted by their names.
        if (Contains(file, ".txt")) rtl::CopyFile(file, Ctx().UserPath + "Sprachen\\" + base, false);
        if (Contains(file, ".pdf")) rtl::CopyFile(file, Ctx().UserPath + "Dokumentation\\" + base, false);
        if (Contains(file, ".bin")) rtl::CopyFile(file, Ctx().UserPath + "Betriebssoftware\\" + base, false);
    }
    Application->MessageBox(MsgAllgText("MsgUpdate"), Ctx().ProgramTitle,
                            rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

namespace {

void OpenDokuKey(TMainForm& m, const char* key) {
    const std::string prefix = m.GlobalFkt != nullptr ? m.GlobalFkt->GetLanguagePrefix() : std::string("G_");
    const std::string name = rtl::TIniFile(m.SettingsFileName()).ReadString("Doku", prefix + key, "**");
    m.OpenDocument(m.Ctx().UserPath + "Dokumentation\\" + name);
}

} // namespace

void TMainForm::MenuHilfeHndBClick(TObject*) {
    OpenDokuKey(*this, "HandBuch");
}

void TMainForm::MenuHilfeFAQClick(TObject*) {
    OpenDokuKey(*this, "FAQFile");
}

void TMainForm::MenuHilfeFehlerClick(TObject*) {
    OpenDokuKey(*this, "Fehler");
}

void TMainForm::MenuHilfeHistorieClick(TObject*) {
    OpenDokuKey(*this, "History");
}

void TMainForm::OpenDocument(const std::string& path) {
    if (!rtl::FileExists(path)) {
        Application->MessageBox(path + ":  " + MsgAllgText("MsgNoHelpFile"), Ctx().ProgramTitle, rtl::MB_OK);
        return;
    }
    // The desktop's viewer gets the file as one argument; nothing of the name reaches a shell.
    if (DocumentOpener) DocumentOpener(rtl::ToFsPath(rtl::ResolveCase(path)));
}

void TMainForm::MenuHilfeRCenterClick(TObject*) {
    const std::string program = rtl::TIniFile(SettingsFileName()).ReadString("TeamView", "PrgPath", "");
    if (program.empty()) {
        Application->MessageBox(Ctx().Text("MainForm", "MsgNoRemoteProgram"), Ctx().ProgramTitle, rtl::MB_OK);
        return;
    }
    if (ProgramStarter) ProgramStarter(Ctx().UserPath + program, {}, WorkingFolder(Ctx().UserPath));
}

void TMainForm::MenuHilfeMenuHomePageClick(TObject*) {
    if (DocumentOpener) DocumentOpener(kHomePage);
}

void TMainForm::MenuHilfeInfoClick(TObject*) {
    TAboutBox box(this);
    box.ShowModal();
}

void TMainForm::MenuDateiEinstellungenClick(TObject*) {
    HlpDskCommand(7);
    TFormSystem dialog(this, TransferArgs());
    dialog.ShowModal();
}

// ---- Outside programs --------------------------------------------------------------------

void TMainForm::MenuExtraWAVEditClick(TObject*) {
    rtl::TIniFile ini(SettingsFileName());
    const std::string stored = ini.ReadString("WavEditor", "PrgPath", "");
    rtl::FileDialogRequest request;
    request.fileName = stored;
    if (stored.empty()) request.initialDir = "C:\\";
    request.filter = Ctx().Text("FileDialog", "WavEditor") + "|*.exe";
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty() || !rtl::FileExists(files.front())) return;
    ini.WriteString("WavEditor", "PrgPath", files.front());
}

void TMainForm::MenuExtraWAVEdit2Click(TObject*) {
    // The program named by the settings, started directly with no arguments.
    const std::string program = rtl::TIniFile(SettingsFileName()).ReadString("WavEditor", "PrgPath", "");
    if (program.empty()) return;
    if (ProgramStarter) ProgramStarter(program, {}, "");
}

void TMainForm::MenuExtraModemClick(TObject*) {
    CloseDialProgram();
    rtl::TIniFile ini(SettingsFileName());
    const std::string stored = ini.ReadString("Modem", "ModemPath", "");
    const std::string folder = Ctx().UserPath + "Modem";
    rtl::FileDialogRequest request;
    if (!stored.empty() && rtl::DirectoryExists(folder))
        request.fileName = stored;
    else
        request.initialDir = folder;
    request.filter = Ctx().Text("FileDialog", "ModemSettings") + "|*.ini";
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty() || !rtl::FileExists(files.front())) return;
    ini.WriteString("Modem", "ModemPath", files.front());
    rtl::CopyFile(files.front(), Ctx().UserPath + "Rudo.ini", false);
}
