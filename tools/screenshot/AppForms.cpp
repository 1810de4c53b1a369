#include "screenshot/AppForms.h"

#include "app/Main.h"
#include "rtl/Registry.h"
#include "screenshot/Screenshot.h"

#include <cstdlib>
#include <string>

namespace screenshot {

namespace {

/// A user folder of its own, so that the picture never depends on the machine's settings.
void UseFreshFolders() {
    static std::string base;
    if (!base.empty()) return;
    std::string pattern = "/tmp/orvell-screenshot-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    base = pattern;
    ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    rtl::SetRegistryFile(base + "/registry.ini");
}

} // namespace

void RegisterAppForms() {
    RegisterForm("main", [] {
        UseFreshFolders();
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR; // its data/ holds the shipped files
        auto* form = new TMainForm(nullptr, start);
        form->Show(); // the first activation gives the texts, as at the program's start
        return static_cast<TCustomForm*>(form);
    });
}

} // namespace screenshot
