#pragma once

/// Registers every page of the page table that is built; the program's entry calls it before
/// the main window exists, tests and tools that open the program's pages call it too.
void RegisterProgramPages();
