#pragma once
// Attaches Qt under the control objects: the event loop on Qt's loop, the widgetset, and
// real message boxes and file dialogs. The program's start makes one; vcl never sees Qt.
#include <string>

class TCustomForm;
class TControl;
class QWidget;

namespace vclqt {

class QtPlatform {
public:
    /// Creates the Qt application when there is none yet (argc and argv must outlive it).
    QtPlatform(int& argc, char** argv);
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    /// Keeps scripted dialogs (tests) instead of installing the real ones.
    static void KeepDialogService(bool keep);
};

/// Ends the application's loop once the form's window was first exposed and painted (the
/// start-up benchmark's end); at once when the form has no window.
void TerminateWhenShown(TCustomForm& form);
/// Renders a form (made visible off screen if need be) into a PNG file.
bool RenderToPng(TCustomForm& form, const std::string& path);
/// The widget behind a control, for tests that click and type on it; nullptr with no peer.
QWidget* WidgetOf(const TControl& control);
/// The width of its own a window needs for a window manager's title bar to show `title` whole,
/// its icon and buttons beside it (the frame's border comes on top). Forms, message boxes and
/// the real-window tests' layout check share this one rule.
int TitleBarWidth(const std::string& title);
/// The Qt widget's class name behind a control ("QLineEdit"), for tests; "" with no peer.
std::string WidgetClassOf(const TControl& control);

} // namespace vclqt
