/*
 * Checks a dump against its stored text, or rewrites that text when the environment asks for it. A
 * mismatch is reported without ending the calling test, after the new dump has been written out.
 */
#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

void ExpectGolden(const std::string& folder, const std::string& name, const std::string& dump) {
    const std::string path = folder + "/" + name + ".txt";
    const char* update = std::getenv("ORVELL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        // Binary mode here and below keeps line ends untranslated, so the comparison sees the very
        // bytes that were dumped.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << dump;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no golden file " << path << " (ORVELL_UPDATE_GOLDEN=1 writes it)";
    std::stringstream golden;
    golden << in.rdbuf();
    if (golden.str() == dump) return;
    // The first differing line tells where; the whole dump goes beside the golden file.
    std::istringstream want(golden.str()), got(dump);
    std::string w, g;
    int line = 1;
    // Stops at the first unequal pair or when either text runs out: lines a, b against a, c leave
    // `line` at 2.
    while (std::getline(want, w) && std::getline(got, g) && w == g)
        ++line;
    const std::string actual = path + ".actual";
    std::ofstream(actual, std::ios::binary | std::ios::trunc) << dump;
    ADD_FAILURE() << name << " differs from its golden file at line " << line << "\n  golden: " << w
                  << "\n  now:    " << g << "\n(the whole dump: " << actual << ")";
}

} // namespace testing_support
