#pragma once
// The one way the program asks the user: message boxes and the common dialogs. The program
// installs real dialogs; tests install a script, so that the protocol engine and the pages
// ask without knowing any control.
#include <string>
#include <vector>

namespace rtl {

// Message box flags and answers, with the platform's values.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_TOPMOST = 0x40000;
constexpr unsigned MB_BUTTONS_MASK = 0xF;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    std::string title;
    /// The platform's filter text: "Text (*.txt)|*.txt|All (*.*)|*.*".
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    bool multiSelect = false;
    bool overwritePrompt = true;
};

struct PrintRequest {
    std::string title;
    /// The printer set-up: the user chooses the printer (or a PDF file) and the page, and the
    /// dialog confirms with OK instead of printing.
    bool setup = false;
    /// What the dialog starts from and, when the user confirms, what was chosen: a printer
    /// name ("" the system's default) or a PDF file to print into.
    int copies = 1;
    bool landscape = false;
    std::string printerName;
    std::string outputFile;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    /// Returns IDOK ... IDNO; closing the box is IDCANCEL.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    /// True with `files` filled when the user chose; the request's fileName and filterIndex
    /// are updated as the platform's dialog does.
    virtual bool FileDialog(FileDialogRequest& request, std::vector<std::string>& files) = 0;
    virtual bool SelectFolder(const std::string& title, std::string& folder) = 0;
    virtual bool PrintDialog(PrintRequest& request) = 0;
};

/// The installed service; with none installed, every box answers IDCANCEL and every dialog
/// is cancelled, so headless code never blocks.
DialogService& Dialogs();
/// Not owned; nullptr goes back to the cancelling default.
void SetDialogService(DialogService* service);

/// Shorthands for the common case.
int MsgBox(const std::string& text, const std::string& caption = "", unsigned flags = MB_OK);
void ShowMessage(const std::string& text);

} // namespace rtl
