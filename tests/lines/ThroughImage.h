#pragma once
// A configuration through an image file and back, as saving and opening it does.
#include <memory>
#include <string>

class TCfgDocument;
namespace kit {
class TPageHarness;
}

namespace kittest {

/// Writes the harness's configuration as an image file `name` (in the process's own temporary
/// folder) and reads it into a fresh document of the same device type and customer options; the
/// test fails where the write or the read does.
std::unique_ptr<TCfgDocument> ThroughImage(kit::TPageHarness& h, const std::string& name);

} // namespace kittest
