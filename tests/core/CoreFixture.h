#pragma once
// A configuration document and a program context in a folder of their own, with the
// registry stand-in in that folder, and a service object bound to them: no window. Files
// named after ctx.BasePath (language file ".txt", settings file ".ini") are written by the
// tests.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "support/TestLoop.h"

#include <memory>
#include <string>

namespace core_tests {

class CoreTest : public testing_support::LoopTest {
protected:
    CoreTest();
    ~CoreTest() override;

    /// Writes a file below the test folder (a relative name) or at an absolute path.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    /// The whole file, "" when it cannot be read.
    std::string ReadFile(const std::string& path) const;
    /// Points ctx.BasePath at `base` inside the test folder.
    void UseBasePath(const std::string& base = "Prog");
    std::string LanguageFile() const { return basePath_ + ".txt"; }
    std::string SettingsFile() const { return basePath_ + ".ini"; }

    std::string dir;      // the test folder, ending with '/'
    std::string registry; // the registry stand-in's file

private:
    std::unique_ptr<TCfgDocument> doc_ = std::make_unique<TCfgDocument>();
    std::unique_ptr<TProgramContext> ctx_ = std::make_unique<TProgramContext>();
    std::string basePath_;

protected:
    TCfgDocument& doc = *doc_;
    TProgramContext& ctx = *ctx_;
    /// Bound to doc and ctx; made once the base path is set.
    std::unique_ptr<Global_Fkt> gfOwned_;
    Global_Fkt& gf;
};

} // namespace core_tests
