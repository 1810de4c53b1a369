#pragma once
// What the benchmarks through the Qt widgetset share: the widgetset's Qt application on the
// offscreen platform, from the first Qt case to the end of main, and a watch for a widget's
// paint, and the seconds since a moment for the cases that time themselves.
#include "vcl/qt/QtPlatform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace benchqt {

inline std::unique_ptr<vclqt::QtPlatform> platform;

/// Starts the Qt application once, under the program name given (a literal).
inline void EnsureQt(const char* programName) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    if (platform) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vclqt::QtPlatform::KeepDialogService(true);
    platform = std::make_unique<vclqt::QtPlatform>(argc, argv);
}

/// Ends the Qt application: main calls it before the statics it relies on go.
inline void EndQt() {
    platform.reset();
}

/// Seconds since `since`, for a case's manual time.
inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

/// Counts the widgets painted while it is installed on the application: a repaint of what did
/// not change shows up as paints no change explains.
class PaintCount : public QObject {
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace benchqt
