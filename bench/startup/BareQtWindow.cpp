// A bare Qt main window, the yardstick of the program's start: the application, one empty
// main window of the program's first size, shown; it ends as soon as the window was first
// exposed and painted, as the program does for the start-up benchmark. With
// ORVELL_BARE_WITH_TEXT=1 the window shows a menu bar of five menus and a status bar's text,
// the least a window that shows any text pays: the font database and the first font.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace {

class QuitWhenExposed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit); // after the expose's paint
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1600, 760); // about the program's main window
    if (const char* text = std::getenv("ORVELL_BARE_WITH_TEXT"); text && *text == '1') {
        for (const char* menu : {"&File", "&Edit", "&View", "&Extras", "&Help"})
            window.menuBar()->addMenu(QString::fromLatin1(menu));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.winId(); // the platform window, watched before it is shown
    QuitWhenExposed quit;
    window.windowHandle()->installEventFilter(&quit);
    window.show();
    return app.exec();
}
