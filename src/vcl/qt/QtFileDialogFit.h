#pragma once
// Private to the widgetset: Qt's file dialog opens at its own small size, which cuts its detail
// view's columns (size, type, date) at the right. Every file dialog the program shows, its own
// and those Qt opens from its other dialogs (the print dialog's output file), is widened as it
// shows until each column holds its title and its usual texts, as far as the screen allows;
// once it closes, the window it belongs to has the keys again.

namespace vclqt {

/// Installs the fitting on the application (once per QApplication).
void InstallFileDialogFit();

} // namespace vclqt
