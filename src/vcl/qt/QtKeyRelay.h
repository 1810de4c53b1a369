#pragma once
// Private to the widgetset: keys typed while a modal form opens. Until the form's window gets
// the keys, the X server still sends them to the window the user typed in, which the modal
// form blocks. The relay holds them and hands them to the modal form, in the order they were
// typed, once its window is active.

namespace vclqt {

/// Installs the relay on the application (once per QApplication).
void InstallKeyRelay();
/// The modal form's window became active and the form has run its activation: the keys held
/// for it go to its focused control.
void ReleaseHeldKeys();

} // namespace vclqt
