#pragma once
// Private to the widgetset: the platform's style as the controls' widgets use it.

namespace vclqt {

/// Puts the controls' style over the application's: the platform's look with the controls'
/// default surface colour in its standard palette, and the frames and check marks that every
/// edit and check box of a page repeats drawn once and kept.
void InstallControlStyle();

} // namespace vclqt
