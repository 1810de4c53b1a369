#pragma once
// A file name in a folder of this test process alone: ctest runs a suite's variants side by
// side, and a shared temporary folder would let one read the file another just wrote.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace testing_support {

inline std::string ProcessTempFile(const std::string& name) {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("orvell-test-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return (folder.path / name).string();
}

} // namespace testing_support
