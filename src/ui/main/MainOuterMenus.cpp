// The main window's outer menu commands: the announcement tests, the language switch, the
// documents and the update of the help and extras menus, the outside programs and the about box.
#include "ui/main/FormAbout.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormSystem.h"

#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "vcl/Application.h"
#include "vcl/Menus.h"
#include "vcl/ToolkitTexts.h"
#include "vcl/TreeView.h"

#include <string>
#include <vector>

namespace {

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

void TMainMenuCommands::MenuBearbeitenWavPcm(TMainForm& w, TObject*) {
    w.CheckWavFile(0);
}

void TMainMenuCommands::MenuBearbeiten1WavPcm(TMainForm& w, TObject*) {
    w.CheckWavFile(1);
}

// ---- Language switch ---------------------------------------------------------------------

void TMainMenuCommands::MenuExtraSprache(TMainForm& w, TObject* Sender) {
    if (w.TreeView != nullptr && w.TreeView->Visible()) {
        if (Application->MessageBox(w.MsgAllgText("MsgSprachUmschNotPossible"), w.Ctx().ProgramTitle,
                                    rtl::MB_YESNO | rtl::MB_ICONQUESTION) != rtl::IDYES)
            return;
        TMainMenuCommands::MenuDateiClose(w, w.MenuItem(TMenuId::MenuDateiClose));
    }
    w.StoreFrames("");
    if (!w.QuerySaveCfg(0)) return;

    rtl::FileDialogRequest request;
    request.initialDir = w.Ctx().UserPath + "Sprachen";
    request.filter = w.Ctx().Text("FileDialog", "LanguageFiles") + "|*.txt";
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
        w.WriteLog(head);
        if (!Contains(head, "Version")) {
            Application->MessageBox(w.MsgAllgText("MsgSprachDatError"), w.Ctx().ProgramTitle, rtl::MB_OK);
            return;
        }
        const std::string version = rtl::TIniFile(chosen).ReadString("Version", "Vers", "**");
        if (version != "2.3") {
            Application->MessageBox(w.Ctx().Text("MainForm", "MsgLangFileVersion"), w.Ctx().ProgramTitle,
                                    rtl::MB_OK);
            return;
        }
        rtl::CopyFile(chosen, w.LanguageFileName(), false);
        rtl::CopyFile(chosen, w.Ctx().UserPath + w.LangCopyName, false);
        if (Contains(chosen, "German") || Contains(chosen, "german"))
            w.Ctx().Language = 0;
        else if (Contains(chosen, "French") || Contains(chosen, "french"))
            w.Ctx().Language = 1;
        else if (Contains(chosen, "English") || Contains(chosen, "english"))
            w.Ctx().Language = 2;
    }
    for (std::string& key : w.Ctx().TreeNodeKey)
        key.clear();
    (void)Sender;
    w.FormActivate(w.MenuItem(TMenuId::MenuExtraSprache));
    // The program-wide messages (the lock message among them) were read at the start.
    if (w.GlobalFkt != nullptr) w.GlobalFkt->ReadTexts();
    // The toolkit's texts come from the new file too; what shows them now takes them anew.
    ToolkitTextsChanged();
}

// ---- Update and documents ----------------------------------------------------------------

void TMainMenuCommands::MenuExtraUpdate(TMainForm& w, TObject*) {
    rtl::FileDialogRequest request;
    const auto name = [&w](const char* key) { return w.Ctx().Text("FileDialog", key); };
    request.filter = name("AllFiles") + "|*.bin;*.pdf;*.txt|" + name("FirmwareFiles") + "|*.bin|" +
                     name("Documents") + "|*.pdf|" + name("TextFiles") + "|*.txt";
    request.title = name("CopyTitle");
    request.multiSelect = true;
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty()) return;
    // A fresh user folder has none of the target folders yet: each is made before its first copy.
    const auto copyInto = [&w](const std::string& file, const char* folder) {
        const std::string dir = w.Ctx().UserPath + folder;
        rtl::ForceDirectories(dir);
        rtl::CopyFile(file, dir + "\\" + rtl::ExtractFileName(file), false);
    };
    for (const std::string& file : files) {
        // Each test stands on its own, as the medium's files are sorted by their names.
        if (Contains(file, ".txt")) copyInto(file, "Sprachen");
        if (Contains(file, ".pdf")) copyInto(file, "Dokumentation");
        if (Contains(file, ".bin")) copyInto(file, "Betriebssoftware");
    }
    Application->MessageBox(w.MsgAllgText("MsgUpdate"), w.Ctx().ProgramTitle,
                            rtl::MB_OK | rtl::MB_ICONINFORMATION);
}

namespace {

void OpenDokuKey(TMainForm& m, const char* key) {
    const std::string prefix = m.GlobalFkt != nullptr ? m.GlobalFkt->GetLanguagePrefix() : std::string("G_");
    const std::string settings = m.SettingsFileName();
    const std::string name = rtl::TIniFile(settings).ReadString("Doku", prefix + key, "**");
    // "**" is the settings file's mark for a document it names none for: the message then names
    // the folder the document belongs in.
    const bool named = name != "**";
    // What the user can do about a missing document: the settings file's key and the folder
    // are all the program goes by.
    std::string hint = m.Ctx().Text("MainForm", named ? "MsgNoHelpFileCopy" : "MsgNoHelpFileKey");
    hint = Global_Fkt::ReplacePlaceholder(hint, "%1", prefix + key);
    hint = Global_Fkt::ReplacePlaceholder(hint, "%2", rtl::ToFsPath(settings));
    m.OpenDocument(m.Ctx().UserPath + "Dokumentation\\" + (named ? name : std::string()), hint);
}

} // namespace

void TMainMenuCommands::MenuHilfeHndB(TMainForm& w, TObject*) {
    OpenDokuKey(w, "HandBuch");
}

void TMainMenuCommands::MenuHilfeFAQ(TMainForm& w, TObject*) {
    OpenDokuKey(w, "FAQFile");
}

void TMainMenuCommands::MenuHilfeFehler(TMainForm& w, TObject*) {
    OpenDokuKey(w, "Fehler");
}

void TMainMenuCommands::MenuHilfeHistorie(TMainForm& w, TObject*) {
    OpenDokuKey(w, "History");
}

void TMainForm::OpenDocument(const std::string& path, const std::string& hint) {
    if (path.empty() || path.back() == '\\' || !rtl::FileExists(path)) {
        // The path as the user finds it on this system.
        std::string text = rtl::ToFsPath(path) + ":  " + MsgAllgText("MsgNoHelpFile");
        if (!hint.empty()) text += "\n\n" + hint;
        Application->MessageBox(text, Ctx().ProgramTitle, rtl::MB_OK);
        return;
    }
    // The desktop's viewer gets the file as one argument; nothing of the name reaches a shell.
    if (DocumentOpener) DocumentOpener(rtl::ToFsPath(rtl::ResolveCase(path)));
}

void TMainMenuCommands::MenuHilfeRCenter(TMainForm& w, TObject*) {
    const std::string program = rtl::TIniFile(w.SettingsFileName()).ReadString("TeamView", "PrgPath", "");
    if (program.empty()) {
        Application->MessageBox(w.Ctx().Text("MainForm", "MsgNoRemoteProgram"), w.Ctx().ProgramTitle,
                                rtl::MB_OK);
        return;
    }
    if (w.ProgramStarter) w.ProgramStarter(w.Ctx().UserPath + program, {}, WorkingFolder(w.Ctx().UserPath));
}

void TMainMenuCommands::MenuHilfeMenuHomePage(TMainForm& w, TObject*) {
    if (w.DocumentOpener) w.DocumentOpener(kHomePage);
}

void TMainMenuCommands::MenuHilfeInfo(TMainForm& w, TObject*) {
    TAboutBox box(&w);
    box.ShowModal();
}

void TMainMenuCommands::MenuDateiEinstellungen(TMainForm& w, TObject*) {
    w.HlpDskCommand(7);
    TFormSystem dialog(&w, w.TransferArgs());
    dialog.ShowModal();
}

// ---- Outside programs --------------------------------------------------------------------

void TMainMenuCommands::MenuExtraWAVEdit(TMainForm& w, TObject*) {
    rtl::TIniFile ini(w.SettingsFileName());
    const std::string stored = ini.ReadString("WavEditor", "PrgPath", "");
    rtl::FileDialogRequest request;
    request.fileName = stored;
    if (stored.empty()) request.initialDir = "C:\\";
    request.filter = w.Ctx().Text("FileDialog", "WavEditor") + "|*.exe";
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty() || !rtl::FileExists(files.front())) return;
    ini.WriteString("WavEditor", "PrgPath", files.front());
}

void TMainMenuCommands::MenuExtraWAVEdit2(TMainForm& w, TObject*) {
    // The program named by the settings, started directly with no arguments.
    const std::string program = rtl::TIniFile(w.SettingsFileName()).ReadString("WavEditor", "PrgPath", "");
    if (program.empty()) return;
    if (w.ProgramStarter) w.ProgramStarter(program, {}, "");
}

void TMainMenuCommands::MenuExtraModem(TMainForm& w, TObject*) {
    w.CloseDialProgram();
    rtl::TIniFile ini(w.SettingsFileName());
    const std::string stored = ini.ReadString("Modem", "ModemPath", "");
    const std::string folder = w.Ctx().UserPath + "Modem";
    rtl::FileDialogRequest request;
    request.title = w.Ctx().Text("FileDialog", "ModemProfileTitle");
    if (!stored.empty() && rtl::DirectoryExists(folder))
        request.fileName = stored;
    else
        // A fresh user folder has no profile folder yet; the dialog starts where one can be found.
        request.initialDir = rtl::DirectoryExists(folder) ? folder : w.Ctx().UserPath;
    request.filter = w.Ctx().Text("FileDialog", "ModemSettings") + "|*.ini";
    const std::vector<std::string> files = ChooseFiles(request);
    if (files.empty() || !rtl::FileExists(files.front())) return;
    ini.WriteString("Modem", "ModemPath", files.front());
    rtl::CopyFile(files.front(), w.Ctx().UserPath + "Rudo.ini", false);
}
