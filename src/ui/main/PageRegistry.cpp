/*
 * Keeps the factories from which pages are created, one per page slot and one per hosted kind, so
 * that a caller needs no page class. Both tables sit in one registry that other code fills.
 * Registering replaces what the entry held, and looking up an entry nobody filled, or one out of
 * range, gives a default-constructed factory, so a caller has to check the result before it
 * creates a page.
 */
#include "ui/main/PageRegistry.h"

#include <array>

namespace pages {

namespace {

// The position of a row is the numeric value of its slot, because SlotInfo indexes with it. A slot
// inserted into the enum needs its row at the same place here.
constexpr TPageSlotInfo kSlotInfo[kPageSlotCount] = {
    {"TFrame_System_All", TPageEnableKind::Controls},
    {"TFrame_System_Schnittst", TPageEnableKind::Controls},
    {"TFrame_Kunde", TPageEnableKind::ContentGroup},
    {"TFrame_Passwort", TPageEnableKind::ContentGroup},
    {"TFrame_Routine", TPageEnableKind::Controls},
    {"TFrame_SysMeldg", TPageEnableKind::Controls},
    {"TFrame_Ziele", TPageEnableKind::Controls},
    {"TFrame_FernzugaAllg", TPageEnableKind::Controls},
    {"TFrame_Port", TPageEnableKind::ContentGroup},
    {"TFrame_PPP", TPageEnableKind::ContentGroup},
    {"TFrameEinzelMelder", TPageEnableKind::ContentGroup},
    {"TFrameTranspZiele", TPageEnableKind::ContentGroup},
    {"TFrameStroerrufKOZD", TPageEnableKind::ContentGroup},
    {"TFrame_WegISDN", TPageEnableKind::Controls},
    {"TFrame_WegX31", TPageEnableKind::Controls},
    {"TFrame_WegPSTN", TPageEnableKind::Controls},
    {"TFrame_WegGSM", TPageEnableKind::Controls},
    {"TFrame_WegUMTS", TPageEnableKind::Controls},
    {"TFrame_WegIP", TPageEnableKind::Controls},
    {"TFrame_KZV", TPageEnableKind::Controls},
    {"TFrame_JulK5Evt", TPageEnableKind::ContentGroup},
    {"TFrame_Linie", TPageEnableKind::Controls},
};

constexpr int kHostedKinds = 9; // "0" to "8"

struct TRegistry {
    std::array<TPageFactory, kPageSlotCount> pages;
    std::array<TPageFactory, kHostedKinds> hosted;
};

// Registrations arrive from static initialisers of other files: constructed on first use.
TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

const TPageFactory kNone;

// Turns a kind into its position in hosted: "7" gives 7, while "9", "10" and an empty string give
// -1. The highest digit accepted has to stay in step with kHostedKinds.
int HostedIndex(const std::string& kind) {
    if (kind.size() != 1 || kind[0] < '0' || kind[0] > '8') return -1;
    return kind[0] - '0';
}

} // namespace

const TPageSlotInfo& SlotInfo(TPageSlot slot) {
    return kSlotInfo[static_cast<int>(slot)];
}

// The slot must lie below kPageSlotCount, since it indexes the array directly.
void RegisterPage(TPageSlot slot, TPageFactory factory) {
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
    const int i = HostedIndex(kind);
    if (i < 0) return false;
    Registry().hosted[static_cast<std::size_t>(i)] = std::move(factory);
    return true;
}

const TPageFactory& HostedPageFactory(const std::string& kind) {
    const int i = HostedIndex(kind);
    if (i < 0) return kNone;
    return Registry().hosted[static_cast<std::size_t>(i)];
}

// Static initialisers run once per program, so pages they registered stay absent after this until
// someone registers them again.
void ClearRegistry() {
    Registry() = TRegistry{};
}

} // namespace pages
