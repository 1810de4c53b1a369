#pragma once
// Work done only to look at its outcome says nothing: while one of these lives, every message box
// answers OK unseen and every file, folder and print dialog is cancelled.
#include "rtl/Dialogs.h"

namespace rtl {

class TQuietDialogs : public DialogService {
public:
    TQuietDialogs() : outer_(Dialogs()) { SetDialogService(this); }
    ~TQuietDialogs() override { SetDialogService(&outer_); }
    TQuietDialogs(const TQuietDialogs&) = delete;
    TQuietDialogs& operator=(const TQuietDialogs&) = delete;
    int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
    bool FileDialog(FileDialogRequest&, std::vector<std::string>&) override { return false; }
    bool SelectFolder(const std::string&, std::string&) override { return false; }
    bool PrintDialog(PrintRequest&) override { return false; }

private:
    DialogService& outer_;
};

} // namespace rtl
