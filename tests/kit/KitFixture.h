#pragma once
// A page harness on the shipped language file, with the manual loop and scripted dialogs, and
// the golden control-tree files.
#include "support/Golden.h"
#include "support/TestLoop.h"
#include "ui/kit/PageHarness.h"

#include <string>

namespace kittest {

inline std::string DataFile(const char* name) {
    return std::string(ORVELL_DATA_DIR) + "/" + name;
}

class KitTest : public testing_support::LoopTest {
protected:
    explicit KitTest(std::string extraTexts = {})
        : harness({DataFile("OrvellExtHlpDsk.txt"), DataFile("OrvellExtHlpDsk.ini"), std::move(extraTexts)}) {
    }
    kit::TPageHarness harness;
};

#ifdef ORVELL_GOLDEN_DIR
/// Compares `dump` with <name>.txt in the golden folder of the test program (ORVELL_GOLDEN_DIR).
/// With ORVELL_UPDATE_GOLDEN=1 in the environment the file is written instead, for review in the
/// change.
inline void ExpectGolden(const std::string& name, const std::string& dump) {
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, name, dump);
}
#endif

} // namespace kittest
