// orvell_screenshot_tool FORM OUT.png   renders a registered form
// orvell_screenshot_tool --list         names the forms it knows
#include "screenshot/AppForms.h"
#include "screenshot/SampleForm.h"
#include "screenshot/Screenshot.h"
#include "vcl/Form.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    // Registration has to come first, as both --list and MakeForm read what it stores.
    screenshot::RegisterIfaceSlotForms();
    screenshot::RegisterSampleForms();
    screenshot::RegisterAppForms();
    screenshot::RegisterSystemForms();
    screenshot::RegisterLinieForms();
    screenshot::RegisterZieleForms();
    screenshot::RegisterTransferForms();
    screenshot::RegisterIfaceForms();
    // Listing needs just the names, so it returns before a platform is attached or a form is
    // built.
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& name : screenshot::FormNames())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    // Exit code 2 stands for a wrong call or an unknown form, 1 for a folder or picture that could
    // not be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FORM OUT.png | --list\n", argv[0]);
        return 2;
    }
    // Attached before MakeForm, since the factories already create controls.
    screenshot::EnsurePlatform();
    TCustomForm* form = screenshot::MakeForm(argv[1]);
    if (!form) {
        std::fprintf(stderr, "no form named %s\n", argv[1]);
        return 2;
    }
    // The picture's folder is made when it is missing (a fresh clone has no out/).
    const std::filesystem::path out(argv[2]);
    // A bare name such as a.png has no parent path and skips this; out/a.png makes out first. A
    // folder that already exists is no error.
    if (std::error_code error; out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "could not make the folder %s: %s\n", out.parent_path().c_str(),
                         error.message().c_str());
            delete form;
            screenshot::ShutdownPlatform();
            return 1;
        }
    }
    const bool ok = screenshot::Render(*form, argv[2]);
    // The form is deleted while the platform is still attached.
    delete form;
    screenshot::ShutdownPlatform();
    if (!ok) {
        std::fprintf(stderr, "could not write %s (a PNG file in a folder you may write to)\n", argv[2]);
        return 1;
    }
    return 0;
}
