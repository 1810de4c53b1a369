#pragma once
// A started main window for a benchmark, with its user and settings folders in a temporary
// folder of its own, so that a run never touches the user's files.
#include "rtl/ManualLoop.h"
#include "rtl/Registry.h"
#include "ui/main/Main.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

/// A temporary folder of the run's own for the user, settings and registry files.
inline std::string BenchFolder(const char* name) {
    std::string folder = std::string("/tmp/orvell-") + name + "-XXXXXX";
    if (!::mkdtemp(folder.data())) folder = "/tmp";
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    rtl::SetRegistryFile(folder + "/registry.ini");
    return folder;
}

struct BenchMainForm {
    explicit BenchMainForm(const char* name) {
        folder = BenchFolder(name);
        TMainFormStart start;
        start.ProgramFolder = ORVELL_SOURCE_DIR;
        form = new TMainForm(nullptr, start);
        form->Show();
    }
    ~BenchMainForm() {
        delete form;
        rtl::SetRegistryFile("");
    }
    BenchMainForm(const BenchMainForm&) = delete;
    BenchMainForm& operator=(const BenchMainForm&) = delete;

    // The loop comes first: the window is built on it and goes before it.
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Real};
    std::string folder;
    TMainForm* form = nullptr;
};
