#pragma once
// Private to the widgetset: keys typed while a modal form or a dialog of Qt's opens. Until its
// window gets the keys, the X server still sends them to the window the user typed in, which
// the modal form or dialog blocks. The relay holds them and hands them to the modal window, in
// the order they were typed, once it is active.

class QWidget;

namespace vclqt {

/// Installs the relay on the application (once per QApplication).
void InstallKeyRelay();
/// The modal form's window became active and the form has run its activation: the keys held
/// for it go to its focused control.
void ReleaseHeldKeys();

/// While it lives, the modal window keys are held for is a dialog of Qt's (a message box, a
/// file dialog) that is about to run, before the modal form under it.
class KeysHeldFor {
public:
    explicit KeysHeldFor(QWidget& dialog);
    ~KeysHeldFor();
    KeysHeldFor(const KeysHeldFor&) = delete;
    KeysHeldFor& operator=(const KeysHeldFor&) = delete;

private:
    QWidget* previous_;
};

} // namespace vclqt
