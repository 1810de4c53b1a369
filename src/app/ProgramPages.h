#pragma once

/// Registers every editor page the program has; the program's entry calls it before the main
/// window exists. A new page adds its registration here.
void RegisterProgramPages();
