#include "RealWindow.h"

#include "app/ProgramPages.h"
#include "io/Vezivu.h"
#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QTreeWidget>
#include <QWidget>

#include <atomic>
#include <thread>

namespace xreal {

namespace {
std::string Shipped(const char* name) {
    std::string bytes;
    rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/" + name, bytes);
    return bytes;
}
} // namespace

RealWindow::RealWindow()
    : dataHome_("XDG_DATA_HOME", (tmp.Path() + "/xdgdata").c_str()),
      configHome_("XDG_CONFIG_HOME", (tmp.Path() + "/xdgconfig").c_str()) {
    rtl::SetRegistryFile(tmp / "registry.ini");
    tmp.Write("prog/data/OrvellExtHlpDsk.txt", Shipped("OrvellExtHlpDsk.txt"));
    tmp.Write("prog/data/OrvellExtHlpDsk.ini", Shipped("OrvellExtHlpDsk.ini"));
    Application->ResetTerminated();
    io::ResetUsbLibrary();
    io::SetHidNodes(&hidNodes);
    // A fixture is built for each test, but the static initializer registers the pages only once
    // per process.
    static const bool pages = [] {
        RegisterProgramPages();
        return true;
    }();
    (void)pages;
    Application->Title = "Orvell JQIII";
}

RealWindow::~RealWindow() {
    // Cleared before the form is deleted, so Application never holds a dangling pointer.
    if (Application->MainForm == form.get()) Application->MainForm = nullptr;
    form.reset();
    QApplication::processEvents();
    io::ResetUsbLibrary();
    rtl::SetRegistryFile("");
    Application->ResetTerminated();
}

TMainForm& RealWindow::StartProgram() {
    TMainFormStart start;
    start.ProgramFolder = tmp / "prog";
    form.reset(new TMainForm(nullptr, start));
    Application->MainForm = form.get();
    form->Show();
    return *form;
}

void RealWindow::RunUser(const std::function<void(User&)>& script) {
    User user(Session().Display(), Session().HasWindowManager());
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            script(user);
        } catch (const std::exception& e) {
            // An exception leaving a std::thread would terminate the whole process, so it becomes
            // a test failure here.
            ADD_FAILURE() << "the user stopped: " << e.what();
        }
        // Nothing modal may outlive the script: boxes and dialogs are cancelled from code.
        try {
            // Closing one window can uncover another, so this repeats until nothing modal is left:
            // a file dialog over a modal form takes two rounds, and the third finds none. The
            // limit of 20 ends it if a window keeps coming back.
            for (int round = 0; round < 20; ++round) {
                const bool open = user.Ask([] {
                    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                        dialog->reject();
                        return true;
                    }
                    if (TCustomForm* f = Screen->ModalForm()) {
                        f->SetModalResult(mrCancel);
                        return true;
                    }
                    return false;
                });
                if (!open) break;
            }
        } catch (const std::exception&) {
        }
        done = true;
        // The empty task gives the loop something to process after done is set, so that it checks
        // its condition again.
        rtl::EventLoop::Get().Post([] {});
    });
    rtl::EventLoop::Get().RunModal([&] { return done.load(); });
    worker.join();
}

void RealWindow::Shot(User& user, const std::string& name) {
    const char* dir = std::getenv("ORVELL_XREAL_SHOTS");
    if (!dir || !*dir) return;
    rtl::ForceDirectories(dir);
    EXPECT_TRUE(user.Screenshot(std::string(dir) + "/" + name + ".png")) << name;
}

bool RealWindow::Shows(const TCustomForm& form) {
    QWidget* w = vclqt::WidgetOf(form);
    return form.Visible() && w && w->isVisible();
}

bool RealWindow::Usable(const TCustomForm& form) {
    QWidget* w = vclqt::WidgetOf(form);
    return w && w->isEnabled();
}

bool RealWindow::HasFocus(const TControl& control) {
    QWidget* w = vclqt::WidgetOf(control);
    QWidget* focus = QApplication::focusWidget();
    // Focus may sit on an inner widget of a composite control, which counts too.
    return w && focus && (focus == w || w->isAncestorOf(focus));
}

std::pair<int, int> RealWindow::NodePoint(const TTreeView& tree, const std::string& text) {
    auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(tree));
    if (!w) return {-1, -1};
    const auto items = w->findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) return {-1, -1};
    ScrollIntoView(*w);
    w->scrollToItem(items.front());
    // The rectangle is in viewport coordinates and valid only after the scrolling above. With a
    // left edge of 40, the click lands at viewport x 60, then mapped to the screen.
    const QRect r = w->visualItemRect(items.front());
    const QPoint at = w->viewport()->mapToGlobal(QPoint(r.left() + 20, r.center().y()));
    return {at.x(), at.y()};
}

} // namespace xreal
