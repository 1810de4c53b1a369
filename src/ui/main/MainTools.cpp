// The maker's tools of the hidden Tools menu: text lengths of a language file, the Velnor
// switch, the SIA event texts from a source listing.
#include "ui/main/Main.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/kit/FormNeutral.h"
#include "vcl/Application.h"
#include "vcl/Menus.h"

#include <cctype>
#include <string>
#include <vector>

// Rewrites the text with each value after the first replaced by its length, counted in bytes up to
// the next carriage return. "a=1\r\nb=xyz\r\n" becomes "a=1\r\nb=3\r\n". A text without any equals
// sign comes back unchanged.
std::string TMainMenuCommands::TextLengths(const std::string& text) {
    std::string rest = text;
    std::size_t eq = rest.find('=');
    if (eq == std::string::npos) return rest;
    // The first value stays as it is.
    std::string result = rest.substr(0, eq + 1);
    rest.erase(0, eq + 1);
    for (;;) {
        eq = rest.find('=');
        if (eq == std::string::npos) return result + rest;
        result += rest.substr(0, eq + 1);
        rest.erase(0, eq + 1);
        // The count runs to the end of the line, so an equals sign inside a counted value is part
        // of its length and starts no new entry. Without a further carriage return the length is
        // given as -1 and the result ends there.
        const std::size_t cr = rest.find('\r');
        if (cr == std::string::npos) return result + "-1";
        result += std::to_string(cr);
        // The carriage return itself stays in the rest and is copied along with the next key,
        // which keeps the line breaks.
        rest.erase(0, cr);
    }
}

// Cuts the listing into declarations, each from the start pattern to the next "};", and makes one
// "code;text" entry of each that qualifies. A declaration going on with BA[] = {"Fire"}; gives
// "BA;Fire".
std::vector<std::string> TMainMenuCommands::SiaTexts(std::string text) {
    static const std::string kStart = "static const UBYTE Alr";
    std::vector<std::string> found;
    for (;;) {
        const std::size_t start = text.find(kStart);
        if (start == std::string::npos) break;
        text.erase(0, start);
        const std::size_t end = text.find("};");
        if (end == std::string::npos) break;
        const std::string block = text.substr(0, end + 2);
        // The block leaves the text before it is judged, so that a skipped block cannot be found
        // again and the loop moves on.
        text.erase(0, end + 2);
        if (block.size() < kStart.size() + 2) continue;
        const char c1 = block[kStart.size()];
        const char c2 = block[kStart.size() + 1];
        // The two characters after the pattern are the code. A digit in either place, or a bracket
        // in the second as in a one-letter name, yields no entry.
        if (std::isdigit(static_cast<unsigned char>(c1)) || std::isdigit(static_cast<unsigned char>(c2)) ||
            c2 == '[')
            continue;
        const std::size_t open = block.find('{');
        const std::size_t close = block.find('}');
        // {"text"}: the quotes are left out; braces too close for them give an empty text.
        std::string eventText;
        if (open != std::string::npos && close != std::string::npos && close >= open + 3)
            eventText = block.substr(open + 2, close - 1 - (open + 2));
        found.push_back(std::string{c1, c2} + ";" + eventText);
    }
    return found;
}

void TMainMenuCommands::Orvelltxt(TMainForm& w, TObject*) {
    rtl::FileDialogRequest request;
    request.initialDir = w.Ctx().UserPath;
    request.filter = w.Ctx().Text("FileDialog", "ProgramTexts") + "|OrvellTxt";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    std::string text;
    std::string result;
    if (rtl::FileExists(files.front()) && rtl::ReadFileBytes(files.front(), text)) result = TextLengths(text);
    // Into the user folder, not wherever the process happens to stand.
    rtl::WriteFileAtomic(w.Ctx().UserPath + "TextLen.txt", result);
}

// The switch in the settings file decides the direction, not the value in the context: non-zero
// becomes 0, while zero or a missing entry becomes 1. Each message is shown before its write.
void TMainMenuCommands::Velnor1(TMainForm& w, TObject*) {
    TMainMenuCommands::MenuDateiClose(w, w.MenuItem(TMenuId::MenuDateiClose));
    rtl::TIniFile ini(w.SettingsFileName());
    if (ini.ReadInteger("Sonderfunktion", "SoAktiv", 0) != 0) {
        Application->MessageBox(w.Ctx().Text("MainForm", "MsgSpecialOff"), w.Ctx().ProgramTitle, rtl::MB_OK);
        ini.WriteString("Sonderfunktion", "SoAktiv", "0");
    } else {
        Application->MessageBox(w.Ctx().Text("MainForm", "MsgSpecialOn"), w.Ctx().ProgramTitle, rtl::MB_OK);
        ini.WriteString("Sonderfunktion", "SoAktiv", "1");
    }
    w.Ctx().SoAktiv =
        rtl::TIniFile(w.SettingsFileName()).ReadInteger("Sonderfunktion", "SoAktiv ", 0) != 0 ? 1 : 0;
}

void TMainMenuCommands::SiaTextladen1(TMainForm& w, TObject*) {
    rtl::FileDialogRequest request;
    request.filter = w.Ctx().Text("FileDialog", "AllFiles") + "|*.*";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty() || !rtl::FileExists(files.front()))
        return;
    std::string text;
    if (!rtl::ReadFileBytes(files.front(), text)) return;
    const std::vector<std::string> texts = SiaTexts(text);
    // A listing without a usable declaration ends here, before the ini file is touched. Otherwise
    // the place in the list gives the key, so the first entry goes to SiaTyp1.
    if (texts.empty()) return;
    rtl::TIniFile ini(w.Ctx().ProgramPath + "SiaTxt.ini");
    for (std::size_t i = 0; i < texts.size(); ++i)
        ini.WriteString("SIA_TYP", "SiaTyp" + std::to_string(i + 1), texts[i]);
}

void TMainMenuCommands::MenuBearbeitenJulK5(TMainForm& w, TObject*) {
    w.HlpDskCommand(7);
    w.StoreFrames("");
    if (!w.QuerySaveCfg(0)) return;
    TFormNeutral dialog(&w, "5");
    dialog.ShowModal();
}
