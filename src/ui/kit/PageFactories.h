#pragma once
// The factories the page table names: each page's file defines its own, the program's page
// list registers them all.
#include "ui/kit/PageRegistry.h"

class TCfgPage;
class TComponent;

#define ORVELL_SLOT_PAGE(slot, cls, enable, life, role, list, help, section, factory, ...)                         \
    TCfgPage* factory(TComponent* owner, const TPageArgs& args);
#define ORVELL_HOSTED_PAGE(id, kind, cls, help, section, factory)                                            \
    TCfgPage* factory(TComponent* owner, const TPageArgs& args);
#include "ui/kit/PageTable.def"
#undef ORVELL_SLOT_PAGE
#undef ORVELL_HOSTED_PAGE
