#include "uicore/UiCoreFixture.h"

#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "rtl/Timer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace uicore_tests {

namespace fs = std::filesystem;

UiCoreTest::UiCoreTest() {
    std::random_device rd;
    dir = (fs::temp_directory_path() / ("uicore_tests_" + std::to_string(rd()) + std::to_string(rd())))
              .string() +
          "/";
    fs::create_directories(dir);
    registry = dir + "registry.ini";
    rtl::SetRegistryFile(registry);
    // The user folder (log, language file) lies in the test folder too, not in the user's
    // data folder; the program folder beside it holds nothing.
    fs::create_directories(dir + "prog");
    fs::create_directories(dir + "user");
    {
        rtl::TRegistry reg;
        reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
        reg.OpenKey("SOFTWARE\\QEV\\", true);
        reg.WriteString("UserPath", dir + "user");
    }
    WriteFile("user/OrvellExtHlpDsk.txt", "[Version]\r\nVers=2.3\r\n");
    TMainFormStart start;
    start.ProgramFolder = dir + "prog/";
    form = std::make_unique<TMainForm>(nullptr, start);
    // The window only hosts the service objects here: the start's helpdesk run (which opens
    // the transfer dialog on the USB way) is not these tests' subject; the app and transfer
    // suites drive it.
    form->TimerAutoHlpDsk->SetEnabled(false);
    UseBasePath();
}

UiCoreTest::~UiCoreTest() {
    form.reset();
    rtl::SetRegistryFile("");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void UiCoreTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = name.starts_with('/') ? name : dir + name;
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string UiCoreTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void UiCoreTest::UseBasePath(const std::string& base) {
    basePath_ = dir + base;
    MainForm->Ctx().BasePath = basePath_;
}

} // namespace uicore_tests
