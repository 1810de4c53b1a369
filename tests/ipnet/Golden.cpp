// The golden control trees of the IP network's pages live beside their tests.
#include "kit/KitFixture.h"

#include "support/Golden.h"

namespace kittest {

void ExpectGolden(const std::string& name, const std::string& dump) {
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, name, dump);
}

} // namespace kittest
