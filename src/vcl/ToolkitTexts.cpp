/*
 * Keeps one lookup for the whole program, with the owner that set it and a change handler, so that
 * setting or clearing it runs the handler and later reads go to the new source.
 */
#include "vcl/ToolkitTexts.h"

#include <utility>

namespace {
struct Store {
    ToolkitTextLookup lookup;
    const void* owner = nullptr;
    std::function<void()> changed;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

void ToolkitTextsChanged() {
    if (TheStore().changed) TheStore().changed();
}

void SetToolkitTexts(ToolkitTextLookup lookup, const void* owner) {
    TheStore().lookup = std::move(lookup);
    TheStore().owner = owner;
    ToolkitTextsChanged();
}

void ClearToolkitTexts(const void* owner) {
    // An owner that goes away late leaves a newer owner's lookup in place.
    if (TheStore().owner != owner) return;
    TheStore().lookup = nullptr;
    TheStore().owner = nullptr;
    ToolkitTextsChanged();
}

const std::string* ToolkitText(std::string_view key) {
    return TheStore().lookup ? TheStore().lookup(key) : nullptr;
}

void SetToolkitTextsChanged(std::function<void()> changed) {
    TheStore().changed = std::move(changed);
}
