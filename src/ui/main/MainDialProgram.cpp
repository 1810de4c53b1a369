// The separate dial program: started when a dial-up connection needs it, closed again by the
// callers that want it gone, and its settings dialog. A running dial program is found by its
// window's title on the desktop; the instance this program started is also known by its
// process id, for a hidden one has no window the desktop lists.
#include "ui/main/DialProgram.h"
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "vcl/DesktopWindows.h"

#include <optional>

namespace {

constexpr const char* kExecutable = "Rudo\\WinRudo.exe";
/// The dial program's main window is known by the start of its title.
constexpr std::string_view kTitlePrefix = "QEV RUDO";
/// As much of a title as is compared.
constexpr std::size_t kTitleLength = 19;
/// How long a dial program may take to close its window.
constexpr unsigned kCloseWaitMs = 5000;

std::string WithoutLastSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace

namespace dialprogram {

std::vector<std::string> Args(const std::string& msn, const std::string& para) {
    std::vector<std::string> args;
    if (!msn.empty()) args.push_back("/n=" + msn);
    args.emplace_back("/p");
    // The words of the further parameters; with no shell in between nothing in them is more
    // than a word to the dial program.
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : para) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) args.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) args.push_back(word);
    return args;
}

bool IsTitle(const std::string& title) {
    return title.substr(0, kTitleLength).rfind(kTitlePrefix, 0) == 0;
}

int StartProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                 bool shown) {
    // The desktop has no start in a hidden window: the dial program is told in its
    // environment whether to show its window.
    return static_cast<int>(
        rtl::StartProgram(rtl::ToFsPath(rtl::ResolveCase(program)), args, folder,
                          {std::string(kWindowVariable) + (shown ? "=shown" : "=hidden")}));
}

} // namespace dialprogram

std::optional<TDesktopWindow> TMainForm::FindDialProgramWindow() {
    DesktopWindowsService& desktop = DesktopWindows();
    if (const std::string why = desktop.Unavailable(); !why.empty()) {
        WriteLog("Rudo Fenstersuche nicht möglich: " + why);
        return std::nullopt;
    }
    for (TDesktopWindow& w : desktop.List())
        // Only a window whose process is known counts.
        if (w.pid > 0 && dialprogram::IsTitle(w.title)) return std::move(w);
    return std::nullopt;
}

bool TMainForm::OwnDialProgramRunning() {
    if (DialProgramPid > 0 && rtl::IsProcessRunning(DialProgramPid)) return true;
    DialProgramPid = 0;
    return false;
}

void TMainForm::StartStopDialProgram() {
    const rtl::TIniFile ini(SettingsFileName());
    const std::string msn = ini.ReadString("Rudo", "MSN", "");
    const bool shown = ini.ReadInteger("Rudo", "Visi", 0) != 0;
    const std::string para = ini.ReadString("Rudo", "Para", "");
    WriteLog("Fkt: Rudo Starten/Beenden");

    const std::optional<TDesktopWindow> window = FindDialProgramWindow();
    if (window || OwnDialProgramRunning()) {
        if (DialProgramStarted == 0) {
            WriteLog("WM_CLOSE an Rudo senden");
            const bool closed = window && DesktopWindows().RequestClose(window->id, kCloseWaitMs);
            // The instance started here that is still there (hidden, or deaf to the window's
            // close) is told to end; no other program is.
            if (!closed && OwnDialProgramRunning() && (!window || window->pid == DialProgramPid))
                rtl::CloseProgram(DialProgramPid);
            OwnDialProgramRunning();
        }
        return;
    }
    WriteLog("Rudo Parameter einstellen: Starten");
    const std::string program = Ctx().UserPath + kExecutable;
    const std::vector<std::string> args = dialprogram::Args(msn, para);
    const std::string folder = rtl::ToFsPath(WithoutLastSeparator(Ctx().UserPath));
    const int pid = DialProgramStarter ? DialProgramStarter(program, args, folder, shown)
                                       : dialprogram::StartProcess(program, args, folder, shown);
    // Marked whether or not it started: the next dial-up connection does not try again.
    DialProgramStarted = 1;
    if (pid > 0) DialProgramPid = pid;
}

void TMainForm::CloseDialProgram() {
    if (DialProgramStarted != 1) return;
    DialProgramStarted = 0;
    // One that has ended by itself is not started again only to be closed.
    if (!OwnDialProgramRunning() && !FindDialProgramWindow()) return;
    StartStopDialProgram();
}

void TMainMenuCommands::MenuExtraRudo(TMainForm& w, TObject*) {
    w.CloseDialProgram();
    TFormParaRudo dialog(&w);
    dialog.ShowModal();
}
