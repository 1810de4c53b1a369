#include "core/CoreFixture.h"

#include "rtl/Files.h"
#include "rtl/Registry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace core_tests {

namespace fs = std::filesystem;

namespace {

std::string NewFolder() {
    std::random_device rd;
    const std::string dir =
        (fs::temp_directory_path() / ("core_tests_" + std::to_string(rd()) + std::to_string(rd()))).string() +
        "/";
    fs::create_directories(dir);
    return dir;
}

} // namespace

CoreTest::CoreTest()
    : dir(NewFolder()), registry(dir + "registry.ini"), gfOwned_(std::make_unique<Global_Fkt>(*doc_, *ctx_)),
      gf(*gfOwned_) {
    rtl::SetRegistryFile(registry);
    // The user folder (log, language file) lies in the test folder too, not in the user's
    // data folder; the program folder beside it holds nothing. The folders are those the main
    // window would settle on for this registry.
    fs::create_directories(dir + "prog");
    fs::create_directories(dir + "user");
    {
        rtl::TRegistry reg;
        reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
        reg.OpenKey("SOFTWARE\\QEV\\", true);
        reg.WriteString("UserPath", dir + "user");
    }
    WriteFile("user/OrvellExtHlpDsk.txt", "[Version]\r\nVers=2.3\r\n");
    ctx.ProgramPath = dir + "prog\\";
    ctx.UserPath = dir + "user\\";
    ctx.DataPath = ctx.UserPath + "Daten\\";
    ctx.AnsagePath = ctx.UserPath + "Ansagen\\";
    UseBasePath();
}

CoreTest::~CoreTest() {
    ctx.Log.CloseLogFiles();
    rtl::SetRegistryFile("");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void CoreTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = name.starts_with('/') ? name : dir + name;
    std::ofstream(path, std::ios::binary) << bytes;
    // The program reads its language file once; a test that rewrites it reads it again.
    if (!ctx.BasePath.empty() && path == ctx.LanguageFileName()) ctx.ReloadTexts();
}

std::string CoreTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CoreTest::UseBasePath(const std::string& base) {
    basePath_ = dir + base;
    ctx.BasePath = basePath_;
}

} // namespace core_tests
