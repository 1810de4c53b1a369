#pragma once
// A headless main window in a folder of its own, with the registry stand-in in that folder,
// for the service-object operations that reach the main window. Files named after
// MainForm->BasePath (language file ".txt", settings file ".ini") are written by the tests.
#include "support/TestLoop.h"
#include "ui/main/Main.h"

#include <memory>
#include <string>

namespace uicore_tests {

class UiCoreTest : public testing_support::LoopTest {
protected:
    UiCoreTest();
    ~UiCoreTest() override;

    /// Writes a file below the test folder (a relative name) or at an absolute path.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    /// The whole file, "" when it cannot be read.
    std::string ReadFile(const std::string& path) const;
    /// Points MainForm->BasePath at `base` inside the test folder.
    void UseBasePath(const std::string& base = "Prog");
    std::string LanguageFile() const { return basePath_ + ".txt"; }
    std::string SettingsFile() const { return basePath_ + ".ini"; }

    std::string dir;      // the test folder, ending with '/'
    std::string registry; // the registry stand-in's file
    std::unique_ptr<TMainForm> form;

private:
    std::string basePath_;
};

} // namespace uicore_tests
