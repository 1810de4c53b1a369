/*
 * Wraps dlopen and dlsym, reporting a failed load to stderr.
 */
#include "rtl/RunTimeLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace rtl {

void* OpenRunTimeLibrary(const char* fileName) {
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    void* library = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) std::fprintf(stderr, "%s cannot be loaded: %s\n", fileName, ::dlerror());
    return library;
}

void* RunTimeRoutine(void* library, const char* name) {
    return ::dlsym(library, name);
}

} // namespace rtl
