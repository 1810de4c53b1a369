// The separate dial program: started when a dial-up connection needs it, closed again by the
// callers that want it gone, and its settings dialog. This program knows the instance it
// started by its process id; another program's window is not looked for.
#include "ui/main/FormParaRudo.h"
#include "ui/main/Main.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"

namespace {

constexpr const char* kExecutable = "Rudo\\WinRudo.exe";

std::string WithoutLastSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

} // namespace

std::vector<std::string> TMainForm::DialProgramArgs(const std::string& msn, const std::string& para) {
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

void TMainForm::StartStopDialProgram() {
    const rtl::TIniFile ini(SettingsFileName());
    const std::string msn = ini.ReadString("Rudo", "MSN", "");
    const std::string para = ini.ReadString("Rudo", "Para", "");
    WriteLog("Fkt: Rudo Starten/Beenden");

    if (DialProgramPid > 0 && rtl::IsProcessRunning(DialProgramPid)) {
        if (DialProgramStarted == 0) {
            WriteLog("WM_CLOSE an Rudo senden");
            rtl::CloseProgram(DialProgramPid);
            DialProgramPid = 0;
        }
        return;
    }
    DialProgramPid = 0;
    WriteLog("Rudo Parameter einstellen: Starten");
    const std::string program = UserPath + kExecutable;
    const std::vector<std::string> args = DialProgramArgs(msn, para);
    const std::string folder = rtl::ToFsPath(WithoutLastSeparator(UserPath));
    const int pid =
        DialProgramStarter
            ? DialProgramStarter(program, args, folder)
            : static_cast<int>(rtl::StartProgram(rtl::ToFsPath(rtl::ResolveCase(program)), args, folder));
    // Marked whether or not it started: the next dial-up connection does not try again.
    DialProgramStarted = 1;
    if (pid > 0) DialProgramPid = pid;
}

void TMainForm::CloseDialProgram() {
    if (DialProgramStarted != 1) return;
    DialProgramStarted = 0;
    // One that has ended by itself is not started again only to be closed.
    if (DialProgramPid <= 0 || !rtl::IsProcessRunning(DialProgramPid)) {
        DialProgramPid = 0;
        return;
    }
    StartStopDialProgram();
}

void TMainForm::MenuExtraRudoClick(TObject*) {
    CloseDialProgram();
    TFormParaRudo dialog(this);
    dialog.ShowModal();
}
