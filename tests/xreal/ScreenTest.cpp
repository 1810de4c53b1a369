// What shows on the screen of this run (--screen): the main window on it whole, a page wider
// than the room beside the tree reachable, and the locked state beside the page's title.
#include "Steps.h"

#include "ui/kit/CfgPage.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace xreal {

namespace {
/// The screen's size, as the suite was asked to make it.
QRect ScreenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}
std::string SizeName() {
    const QRect r = ScreenRect();
    return std::to_string(r.width()) + "x" + std::to_string(r.height());
}
} // namespace

class Screen_ : public Steps {
protected:
    /// The main window's frame lies on the screen, caption included.
    void ExpectMainWindowOnTheScreen(User& u) {
        const auto [inside, where] = u.Ask([this] {
            QWidget* w = vclqt::WidgetOf(*form);
            const QRect frame = w->frameGeometry();
            return std::pair<bool, std::string>(ScreenRect().contains(frame),
                                                std::to_string(frame.x()) + "," + std::to_string(frame.y()) +
                                                    " " + std::to_string(frame.width()) + "x" +
                                                    std::to_string(frame.height()));
        });
        EXPECT_TRUE(inside) << "the main window's frame " << where << " leaves the screen " << SizeName();
    }
};

TEST_F(Screen_, TheMainWindowFitsAndAWidePageCanBeReached) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ExpectMainWindowOnTheScreen(u);
        NewConfiguration(u);
        ChooseNode(u, "Passwords");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Passwort)] != nullptr; },
                      "the passwords page"));
        ExpectMainWindowOnTheScreen(u);
        // The whole page shows, or the window scrolls to its right edge.
        const auto [shown, scrolls] = u.Ask([this] {
            TCfgPage* page = form->PageFrame[static_cast<int>(TPageSlot::Passwort)];
            QWidget* group = vclqt::WidgetOf(*page->AdvGroupBox1);
            auto* scroll = vclqt::WidgetOf(*form)->findChild<QScrollArea*>();
            const QRect visible = scroll->viewport()->rect();
            const QRect right(
                scroll->viewport()->mapFromGlobal(group->mapToGlobal(QPoint(group->width() - 1, 0))),
                QSize(1, 1));
            return std::pair<bool, bool>(visible.contains(right),
                                         scroll->horizontalScrollBar()->isVisible() &&
                                             scroll->horizontalScrollBar()->maximum() > 0);
        });
        EXPECT_TRUE(shown || scrolls) << "the page's right edge is cut off without a scroll bar";
        Shot(u, "passwords-" + SizeName());
    });
}

TEST_F(Screen_, TheLockPanelLeavesThePageTitleFree) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ChooseNode(u, "Passwords");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Passwort)] != nullptr; },
                      "the passwords page"));
        // Locking asks to save first: OK, then Save in the file dialog.
        ChooseMenu(u, "&File", "&Lock configuration");
        AnswerBox(u, QMessageBox::Ok);
        ASSERT_NE(WaitForQtDialog(u, "the file dialog", "QFileDialog"), 0u);
        ClickDialogButton(u, "Save");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PanelKndgesperrt->Visible() && form->CfgKunde.ViewOnly == 1; },
                      "the locked state"));
        const bool overlaps = u.Ask([this] {
            TCfgPage* page = form->PageFrame[static_cast<int>(TPageSlot::Passwort)];
            QWidget* panel = vclqt::WidgetOf(*form->PanelKndgesperrt);
            QRect panelRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            for (QWidget* label : vclqt::WidgetOf(*page->AdvGroupBox1)->findChildren<QWidget*>()) {
                if (!label->isVisible()) continue;
                if (panelRect.intersects(QRect(label->mapToGlobal(QPoint(0, 0)), label->size()))) return true;
            }
            return false;
        });
        EXPECT_FALSE(overlaps) << "the lock panel covers part of the page";
        Shot(u, "locked-" + SizeName());
    });
}

} // namespace xreal
