#pragma once
#include <string>

class TMainForm;

/// Writes images whose module slots are occupied (every slot reader has a slot to read) into
/// folder, from the form's record, which it overwrites; the number written, -1 on a failure.
int WriteModuleSeeds(TMainForm& form, const std::string& folder);
