#pragma once
// The dialog service on Qt's message boxes and file, folder and print dialogs.
#include "rtl/Dialogs.h"

namespace vclqt {

class QtDialogs : public rtl::DialogService {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    bool FileDialog(rtl::FileDialogRequest& request, std::vector<std::string>& files) override;
    bool SelectFolder(const std::string& title, std::string& folder) override;
    bool PrintDialog(rtl::PrintRequest& request) override;
};

} // namespace vclqt
