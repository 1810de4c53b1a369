#include "vcl/qt/QtPlatform.h"

#include "rtl/EventLoop.h"
#include "vcl/Form.h"
#include "vcl/qt/QtClipboard.h"
#include "vcl/qt/QtControlStyle.h"
#include "vcl/qt/QtDialogs.h"
#include "vcl/qt/QtFileDialogFit.h"
#include "vcl/qt/QtKeyRelay.h"
#include "vcl/qt/QtToolkitTexts.h"
#include "vcl/qt/QtLoopBackend.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtWidgetset.h"
#include "vcl/qt/X11DesktopWindows.h"

#include "vcl/Application.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace vclqt {

namespace {
bool keepDialogs = false;
struct State {
    std::unique_ptr<QApplication> app;
    QtLoopBackend backend;
    QtWidgetset widgetset;
    QtDialogs dialogs;
    QtClipboard clipboard;
    std::unique_ptr<X11DesktopWindows> desktop;
};
State* state = nullptr;

/// Posts the end after the first expose, so that the expose's own paint comes first.
class TerminateOnExpose : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && !posted_) {
            posted_ = true;
            rtl::EventLoop::Get().Post([] { Application->Terminate(); });
        }
        return false;
    }

private:
    bool posted_ = false;
};

} // namespace

void QtPlatform::KeepDialogService(bool keep) {
    keepDialogs = keep;
}

QtPlatform::QtPlatform(int& argc, char** argv) {
    std::unique_ptr<QApplication> app;
    if (!QApplication::instance()) {
        // Qt's loop on GLib wakes itself with a system call for every event posted to it, and
        // a page shown posts a few for each of its widgets (polish, repaint); Qt's own loop
        // wakes once for all that are waiting. Only this process: its children keep the default.
        const bool chosen = qEnvironmentVariableIsSet("QT_NO_GLIB");
        if (!chosen) qputenv("QT_NO_GLIB", "1");
        app = std::make_unique<QApplication>(argc, argv);
        if (!chosen) qunsetenv("QT_NO_GLIB");
        // The controls' usual font as the application's: a widget made with it needs no font
        // of its own, and a font set on each widget is resolved and passed on again, and makes
        // a combo box build the drop-down list it needs only when opened.
        QApplication::setFont(ToQFont(TFont{}));
    }
    state = new State{std::move(app), {}, {}, {}, {}, {}};
    state->desktop = std::make_unique<X11DesktopWindows>(QGuiApplication::platformName().toStdString());
    InstallControlStyle();
    InstallKeyRelay();
    InstallFileDialogFit();
    InstallToolkitTranslator();
    rtl::EventLoop::Get().BindUiThread();
    rtl::EventLoop::Get().SetBackend(&state->backend);
    SetWidgetset(&state->widgetset);
    SetClipboardService(&state->clipboard);
    SetDesktopWindowsService(state->desktop.get());
    if (!keepDialogs) rtl::SetDialogService(&state->dialogs);
    if (QScreen* screen = QApplication::primaryScreen()) {
        Screen->Width = screen->geometry().width();
        Screen->Height = screen->geometry().height();
    }
}

QtPlatform::~QtPlatform() {
    if (!keepDialogs) rtl::SetDialogService(nullptr);
    SetClipboardService(nullptr);
    SetDesktopWindowsService(nullptr);
    SetWidgetset(nullptr);
    rtl::EventLoop::Get().Reset();
    rtl::EventLoop::Get().SetBackend(nullptr);
    delete state;
    state = nullptr;
}

void TerminateWhenShown(TCustomForm& form) {
    QtPeer* peer = QtPeer::Of(form);
    QWindow* window = peer && peer->Widget() ? peer->Widget()->windowHandle() : nullptr;
    // An expose delivered already was painted at once.
    if (!window || window->isExposed()) {
        rtl::EventLoop::Get().Post([] { Application->Terminate(); });
        return;
    }
    window->installEventFilter(new TerminateOnExpose(window));
}

bool RenderToPng(TCustomForm& form, const std::string& path) {
    form.CreatePeers();
    QtPeer* peer = QtPeer::Of(form);
    if (!peer || !peer->Widget()) return false;
    QWidget* window = peer->Widget();
    const bool wasVisible = window->isVisible();
    if (!wasVisible) {
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
        window->show();
    }
    QApplication::processEvents();
    const bool ok = window->grab().save(QString::fromStdString(path), "PNG");
    if (!wasVisible) window->hide();
    return ok;
}

QWidget* WidgetOf(const TControl& control) {
    QtPeer* peer = QtPeer::Of(control);
    return peer ? peer->Widget() : nullptr;
}

std::string WidgetClassOf(const TControl& control) {
    QtPeer* peer = QtPeer::Of(control);
    if (!peer || !peer->Widget()) return {};
    return peer->Widget()->metaObject()->className();
}

} // namespace vclqt
