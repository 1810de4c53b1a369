#pragma once
// The program's own forms for the screenshot tool.

namespace screenshot {

/// Registers "main": the main window after its first activation, in a fresh user folder
/// seeded from the shipped data.
void RegisterAppForms();

} // namespace screenshot
