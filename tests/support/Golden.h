#pragma once
// Golden files: a text compared with the file that holds it; ORVELL_UPDATE_GOLDEN=1 writes the
// file instead. A difference names its first line and leaves the whole text beside the file.
#include <string>

namespace testing_support {

/// Compares `text` with `<folder>/<name>.txt`, byte for byte.
void ExpectGolden(const std::string& folder, const std::string& name, const std::string& text);

} // namespace testing_support
