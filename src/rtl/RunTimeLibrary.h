#pragma once
// A library of the system's that the program loads when it first needs it, in place of linking
// it: a start that never uses it neither loads nor relocates it. Its routines are gathered in
// a struct of pointers, one member a routine, typed as the library's header declares it:
//
//     struct Lib {
//     #define LIB_ROUTINES(X) X(lib_open) X(lib_close)
//         LIB_ROUTINES(ORVELL_ROUTINE_MEMBER)
//         bool Find(void* library) { return true LIB_ROUTINES(ORVELL_ROUTINE_FIND); }
//     #undef LIB_ROUTINES
//     };
//     const Lib* lib = rtl::LoadRoutines<Lib>("liblib.so.1");
//
// The library is opened once and never closed; the routines are null (LoadRoutines gives null)
// when it cannot be opened or lacks one of them.

namespace rtl {

/// Opens the library by its file name, its symbols kept to itself; null when it cannot be
/// loaded, the reason written to stderr.
void* OpenRunTimeLibrary(const char* fileName);
/// The routine's address in a library OpenRunTimeLibrary opened; null when it has none.
void* RunTimeRoutine(void* library, const char* name);

template <class F>
bool FindRoutine(void* library, const char* name, F*& routine) {
    routine = reinterpret_cast<F*>(RunTimeRoutine(library, name));
    return routine != nullptr;
}

/// The routines of the library with that file name, loaded on the first call (one file name a
/// struct); null when the library cannot be loaded or lacks any of them.
template <class Routines>
const Routines* LoadRoutines(const char* fileName) {
    static const Routines* const loaded = [fileName]() -> const Routines* {
        void* library = OpenRunTimeLibrary(fileName);
        if (library == nullptr) return nullptr;
        static Routines routines;
        return routines.Find(library) ? &routines : nullptr;
    }();
    return loaded;
}

} // namespace rtl

/// A member of a struct of routines: the pointer to the routine `name`, null until found.
#define ORVELL_ROUTINE_MEMBER(name) decltype(&::name) name = nullptr;
/// In the struct's `bool Find(void* library)`: `&&` finding the routine `name`.
#define ORVELL_ROUTINE_FIND(name) &&rtl::FindRoutine(library, #name, name)
