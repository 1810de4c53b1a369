// The editor pages of the program, from the page table: a static library only brings in the
// files something names, and this list names every page's factory, so a page that exists is
// never left out of the program.
#include "app/ProgramPages.h"

#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"

#include <type_traits>

/// The factory of a row whose page is not built yet; it is never registered.
TCfgPage* NoPage(TComponent*, const TPageArgs&) {
    return nullptr;
}

namespace {

template <class Key> void Register(Key key, TCfgPage* (*factory)(TComponent*, const TPageArgs&)) {
    if (factory == &NoPage) return;
    if constexpr (std::is_same_v<Key, TPageSlot>)
        pages::RegisterPage(key, factory);
    else
        pages::RegisterHostedPage(key, factory);
}

} // namespace

void RegisterProgramPages() {
#define ORVELL_SLOT_PAGE(slot, cls, enable, life, role, list, help, section, factory, ...)                         \
    Register(TPageSlot::slot, &factory);
#define ORVELL_HOSTED_PAGE(id, kind, cls, help, section, factory) Register(THostedPage::id, &factory);
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
}
