#pragma once
#include <string>

class TCfgDocument;
class TProgramContext;

/// Writes images whose module slots are occupied (every slot reader has a slot to read) into
/// folder, from the document's record, which it overwrites; the number written, -1 on a failure.
int WriteModuleSeeds(TCfgDocument& doc, TProgramContext& ctx, const std::string& folder);
