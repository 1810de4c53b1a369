// A bare Qt main window, the yardstick of the program's start: the application, one empty
// main window of the program's first size, shown; it ends as soon as the window was first
// exposed and painted, as the program does for the start-up benchmark.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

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
    window.winId(); // the platform window, watched before it is shown
    QuitWhenExposed quit;
    window.windowHandle()->installEventFilter(&quit);
    window.show();
    return app.exec();
}
