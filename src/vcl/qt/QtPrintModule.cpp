// Loads the print module on first use, from beside the program; a build's own tests, which
// run from elsewhere, find it where the build put it.
#include "vcl/qt/print/PrintModule.h"

#include "rtl/Files.h"
#include "rtl/Process.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace vclqt::print {

namespace {

void* OpenModule() {
    const std::string beside = rtl::IncludeTrailingPathDelimiter(rtl::ProgramFolder()) + kModuleFileName;
    std::string why;
    for (const std::string& file : {beside, std::string(ORVELL_QTPRINT_BUILT)}) {
        if (void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        const char* error = ::dlerror();
        why = error != nullptr ? error : file;
    }
    std::fprintf(stderr, "the print module cannot be loaded: %s\n", why.c_str());
    return nullptr;
}

} // namespace

const Module& LoadModule() {
    static const Module module = [] {
        Module m;
        void* handle = OpenModule();
        if (handle == nullptr) return m;
        m.print = reinterpret_cast<PrintFn>(::dlsym(handle, kPrintSymbol));
        m.printDialog = reinterpret_cast<PrintDialogFn>(::dlsym(handle, kPrintDialogSymbol));
        if (m.print == nullptr || m.printDialog == nullptr) {
            std::fprintf(stderr, "not a print module: %s\n", kModuleFileName);
            m = Module{};
        }
        return m;
    }();
    return module;
}

} // namespace vclqt::print
