/*
 * Keeps the page factories in two arrays, indexed by slot and by hosted page, beside the default
 * args, all in one static object. A place nobody registered holds an empty function, and a lookup
 * that finds no place returns an empty one too, so callers test the result before calling it.
 */
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"

#include <array>

namespace pages {

namespace {

struct TRegistry {
    std::array<TPageFactory, kPageSlotCount> pages;
    std::array<TPageFactory, kHostedPageCount> hosted;
    TPageArgs defaults;
};

// Registrations may arrive before main (static objects of tests): constructed on first use.
TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

// Lookups return references, so the empty answer needs static storage.
const TPageFactory kNone;

} // namespace

void RegisterPage(TPageSlot slot, TPageFactory factory) {
    // The slot indexes the array directly and must be a row of the page table.
    Registry().pages[static_cast<std::size_t>(slot)] = std::move(factory);
}

void RegisterLinePage(TPageFactory factory) {
    RegisterPage(TPageSlot::Linie, std::move(factory));
}

const TPageFactory& PageFactory(TPageSlot slot) {
    const int i = static_cast<int>(slot);
    if (i < 0 || i >= kPageSlotCount) return kNone;
    return Registry().pages[static_cast<std::size_t>(i)];
}

bool RegisterHostedPage(const std::string& kind, TPageFactory factory) {
    const int i = HostedOfKind(kind);
    if (i < 0) return false;
    Registry().hosted[static_cast<std::size_t>(i)] = std::move(factory);
    return true;
}

void RegisterHostedPage(THostedPage page, TPageFactory factory) {
    Registry().hosted[static_cast<std::size_t>(page)] = std::move(factory);
}

const TPageFactory& HostedPageFactory(const std::string& kind) {
    const int i = HostedOfKind(kind);
    if (i < 0) return kNone;
    return Registry().hosted[static_cast<std::size_t>(i)];
}

void ClearRegistry() {
    // A copy, since the next assignment overwrites the object the defaults live in.
    const TPageArgs defaults = Registry().defaults;
    Registry() = TRegistry{};
    Registry().defaults = defaults;
}

void SetDefaultArgs(const TPageArgs& args) {
    Registry().defaults = args;
}

const TPageArgs& DefaultArgs() {
    return Registry().defaults;
}

TPageArgs Completed(const TPageArgs& args) {
    // Only the four pointers are completed: Node -1, Module 0 and an empty Caption are values in
    // their own right and stay as passed.
    TPageArgs done = args;
    const TPageArgs& d = DefaultArgs();
    if (done.Doc == nullptr) done.Doc = d.Doc;
    if (done.Ctx == nullptr) done.Ctx = d.Ctx;
    if (done.GlobalFkt == nullptr) done.GlobalFkt = d.GlobalFkt;
    if (done.Host == nullptr) done.Host = d.Host;
    return done;
}

} // namespace pages
