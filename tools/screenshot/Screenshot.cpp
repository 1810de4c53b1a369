/*
 * Maps names to form factories, runs a factory when its form is asked for, and holds the Qt
 * platform the form is drawn on. Registering a name again replaces its factory; an unknown name
 * gives null.
 */
#include "screenshot/Screenshot.h"

#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace screenshot {

namespace {
std::map<std::string, FormFactory>& Registry() {
    static std::map<std::string, FormFactory> forms;
    return forms;
}
// Qt refers to argc and argv for as long as the application lives, so they are kept at file scope.
int argc = 1;
char arg0[] = "screenshot";
char* argv[] = {arg0, nullptr};
std::unique_ptr<vclqt::QtPlatform> platform;
} // namespace

void EnsurePlatform() {
    if (platform || CurrentWidgetset()) return;
    // The last argument, 0, keeps a QT_QPA_PLATFORM already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform = std::make_unique<vclqt::QtPlatform>(argc, argv);
}

void ShutdownPlatform() {
    platform.reset();
}

bool Render(TCustomForm& form, const std::string& pngPath) {
    EnsurePlatform();
    return vclqt::RenderToPng(form, pngPath);
}

void RegisterForm(const std::string& name, FormFactory factory) {
    Registry()[name] = std::move(factory);
}

std::vector<std::string> FormNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry())
        names.push_back(name);
    return names;
}

TCustomForm* MakeForm(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second();
}

} // namespace screenshot
