#pragma once
// Renders forms to PNG files through the widgetset on Qt's offscreen platform, so that a
// page can be looked at without a display.
#include <functional>
#include <string>
#include <vector>

class TCustomForm;

namespace screenshot {

/// Attaches the widgetset on the offscreen platform once (unless a platform already runs).
void EnsurePlatform();
/// Detaches the platform EnsurePlatform attached (before main returns).
void ShutdownPlatform();
/// Renders the form into `pngPath`; false when nothing could be written.
bool Render(TCustomForm& form, const std::string& pngPath);

/// Forms the tool can make by name.
using FormFactory = std::function<TCustomForm*()>;
void RegisterForm(const std::string& name, FormFactory factory);
std::vector<std::string> FormNames();
TCustomForm* MakeForm(const std::string& name);

} // namespace screenshot
