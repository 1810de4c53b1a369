/*
 * Passes message boxes and common dialogs on to the installed service, or to a built-in one that
 * cancels. The pointer is a plain global without a lock, so a service has to stay alive until
 * another one or nullptr replaces it.
 */
#include "rtl/Dialogs.h"

namespace rtl {

namespace {
class CancellingDialogs : public DialogService {
public:
    int MessageBox(const std::string&, const std::string&, unsigned) override { return IDCANCEL; }
    bool FileDialog(FileDialogRequest&, std::vector<std::string>&) override { return false; }
    bool SelectFolder(const std::string&, std::string&) override { return false; }
    bool PrintDialog(PrintRequest&) override { return false; }
};
CancellingDialogs fallback;
DialogService* installed = nullptr;
} // namespace

DialogService& Dialogs() {
    return installed ? *installed : fallback;
}
void SetDialogService(DialogService* service) {
    installed = service;
}

int MsgBox(const std::string& text, const std::string& caption, unsigned flags) {
    return Dialogs().MessageBox(text, caption, flags);
}

void ShowMessage(const std::string& text) {
    Dialogs().MessageBox(text, "", MB_OK);
}

} // namespace rtl
