// What shows on the screen of this run (--screen): the main window on it whole, a page wider
// than the room beside the tree reachable, the locked state beside the page's title, and the
// start's helpdesk view with the status bar below it.
#include "Steps.h"

#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>


namespace xreal {

namespace {
/// The screen's size, as the suite was asked to make it.
QRect ScreenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}
// Gives for example "1280x800", used in screenshot names and failure messages.
std::string SizeName() {
    const QRect r = ScreenRect();
    return std::to_string(r.width()) + "x" + std::to_string(r.height());
}
} // namespace

class Screen_ : public Steps {
protected:
    /// The main window's frame lies on the screen, caption included.
    void ExpectMainWindowOnTheScreen(User& u) {
        // The verdict and the text come out of one u.Ask, so a failure reports the very frame that
        // was judged. frameGeometry counts the window manager's border and caption, which geometry
        // would leave out.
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

// The frame is checked before and again after the page opens, so a window that grows off the
// screen for its page is caught too.
TEST_F(Screen_, TheMainWindowFitsAndAWidePageCanBeReached) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ExpectMainWindowOnTheScreen(u);
        NewConfiguration(u);
        ChooseNode(u, "Passwords");
        // The slot stays null until the page has been made, so the page may be used only after
        // this wait.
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
            // The topmost pixel of the group's last column, as a 1 by 1 rectangle: in a group 700
            // wide it is x = 699. It goes through global coordinates because the group and the
            // viewport are different widgets, each with its own origin.
            const QRect right(
                scroll->viewport()->mapFromGlobal(group->mapToGlobal(QPoint(group->width() - 1, 0))),
                QSize(1, 1));
            // A scroll bar counts only if it is visible and has a range to move through; a bar
            // with maximum 0 would not bring the edge into sight.
            return std::pair<bool, bool>(visible.contains(right),
                                         scroll->horizontalScrollBar()->isVisible() &&
                                             scroll->horizontalScrollBar()->maximum() > 0);
        });
        EXPECT_TRUE(shown || scrolls) << "the page's right edge is cut off without a scroll bar";
        Shot(u, "passwords-" + SizeName());
    });
}

// The same measurements are taken twice, with nothing open and with a page, but the room allowed
// below the status bar differs.
TEST_F(Screen_, TheWindowEndsWithItsStatusBarAndScrollsOnlyToAPage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        struct TFit {
            bool sideways, down;
            // band is the gap in pixels from the status bar's lower edge to that of the viewport,
            // negative when the bar is cut off. barRight and viewRight are the right edges, both
            // in viewport coordinates.
            int band, barRight, viewRight;
            /// Below the status bar: nothing, or the room of the scroll bar that a page will
            /// need where the screen is narrower than the window was made.
            int allowed;
        };
        const auto look = [this, &u] {
            return u.Ask([this] {
                auto* scroll = vclqt::WidgetOf(*form)->findChild<QScrollArea*>();
                const QWidget* view = scroll->viewport();
                const QWidget* bar = vclqt::WidgetOf(*form->StatusBar);
                const QRect barRect(view->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
                const auto scrolls = [](const QScrollBar* b) { return b->isVisible() && b->maximum() > 0; };
                // True when the form was made wider than the area it is now shown in, so that a
                // page will need the horizontal bar.
                const bool cut = form->ClientWidth() > scroll->width();
                // One pixel is always tolerated. With a style whose scroll bars are 16 px thick, a
                // cut window may leave 17 px, any other only 1.
                const int allowed = 1 + (cut ? scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
                // The values follow the order of TFit's members. QRect::bottom() is the last row
                // inside the rectangle, hence the + 1: a bar at 700 and 20 high has bottom() 719,
                // which leaves a band of 0 in a viewport 720 high.
                return TFit{scrolls(scroll->horizontalScrollBar()), scrolls(scroll->verticalScrollBar()),
                            view->height() - (barRect.bottom() + 1), barRect.right() + 1, view->width(),
                            allowed};
            });
        };
        const TFit start = look();
        Shot(u, "nothing-open-" + SizeName());
        EXPECT_FALSE(start.sideways) << "with nothing open the window scrolls sideways on " << SizeName();
        EXPECT_FALSE(start.down) << "with nothing open the window scrolls down on " << SizeName();
        EXPECT_GE(start.band, 0) << "the status bar is cut off at the bottom";
        EXPECT_LE(start.band, start.allowed) << "a band of " << start.band << " px below the status bar";
        // Across the window, with the form's margin at its right.
        EXPECT_LE(start.barRight, start.viewRight);
        // In a viewport 1000 px wide the bar has to end between 988 and 1000.
        EXPECT_GE(start.barRight, start.viewRight - 12) << "the status bar ends short of the window's edge";
        NewConfiguration(u);
        ChooseNode(u, "Passwords");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Passwort)] != nullptr; },
                      "the passwords page"));
        // A horizontal scroll bar that shows takes its height from the viewport, so no room needs
        // to be kept for it now and the band is held to 1 px, whatever allowed says.
        const TFit page = look();
        EXPECT_FALSE(page.down) << "the page makes the window scroll down on " << SizeName();
        EXPECT_GE(page.band, 0) << "with a page, the status bar is cut off at the bottom";
        EXPECT_LE(page.band, 1) << "with a page, a band of " << page.band << " px below the status bar";
        Shot(u, "page-open-" + SizeName());
    });
}

TEST_F(Screen_, TheStartsHelpdeskViewScrollsDownOnlyWhenItDoesNotFitAndLeavesTheStatusBarFree) {
    StartProgram();
    RunUser([&](User& u) {
        // This test waits for the view that the start itself opens; no configuration is made and
        // no node chosen.
        ASSERT_NE(WaitForTheStartsHelpdesk(u), nullptr);
        TFrame_HlpDsk* v = u.Ask([this] { return form->HlpDskFrame; });
        // Both have to be showing before they are measured, or their rectangles would say nothing
        // about the finished layout.
        ASSERT_TRUE(u.WaitFor([this, v] { return v->Showing() && form->StatusBar->Showing(); }, "the view and the status bar"));
        struct TLook {
            // Here down comes before sideways, the other way round than in TFit; the initialiser
            // below relies on this order, and two swapped bools would still compile.
            bool down, sideways;
            int contentHeight; // what the window scrolls over
            bool barCovered, barInSight;
            std::string where;
        };
        const TLook look = u.Ask([this, v] {
            auto* scroll = vclqt::WidgetOf(*form)->findChild<QScrollArea*>();
            const QWidget* port = scroll->viewport();
            const auto scrolls = [](const QScrollBar* b) { return b->isVisible() && b->maximum() > 0; };
            // Brings a widget's rectangle into viewport coordinates, whatever its parent, so that
            // the view and the status bar can be compared with each other and with the visible
            // area.
            const auto inPort = [port](const QWidget* w) {
                return QRect(port->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
            };
            const QRect bar = inPort(vclqt::WidgetOf(*form->StatusBar));
            const QRect view = inPort(vclqt::WidgetOf(*v));
            // The bar is in sight when its first row is at 0 or below and its last row is above
            // the viewport's height: in 720 rows bottom() may be 719 at most. The text keeps the
            // numbers for the failure messages.
            return TLook{scrolls(scroll->verticalScrollBar()),
                         scrolls(scroll->horizontalScrollBar()),
                         scroll->widget()->height(),
                         view.intersects(bar),
                         bar.top() >= 0 && bar.bottom() < port->height(),
                         "view " + std::to_string(view.top()) + ".." + std::to_string(view.bottom() + 1) +
                             ", status bar " + std::to_string(bar.top()) + ".." + std::to_string(bar.bottom() + 1) +
                             " in a window area " + std::to_string(port->height()) + " high"};
        });
        Shot(u, "start-helpdesk-" + SizeName());
        EXPECT_FALSE(look.barCovered) << "the view covers the status bar: " << look.where;
        EXPECT_TRUE(look.barInSight) << "the status bar is out of sight: " << look.where;
        EXPECT_FALSE(look.down) << "the view scrolls down on " << SizeName() << ": " << look.where << ", content "
                                << look.contentHeight << " high";
        // Sideways only where the screen is narrower than the view.
        if (ScreenRect().width() >= 1600) {
            // On a screen narrower than 1600 px the sideways scroll bar is neither demanded nor
            // forbidden.
            EXPECT_FALSE(look.sideways) << "the view scrolls sideways on " << SizeName();
        }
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
        // The panel and the document's flag are awaited together, so the geometry is read only
        // when the lock has reached both.
        ASSERT_TRUE(u.WaitFor(
            [this] { return form->PanelKndgesperrt->Visible() && form->Doc().CfgKunde.ViewOnly == 1; },
            "the locked state"));
        const bool overlaps = u.Ask([this] {
            TCfgPage* page = form->PageFrame[static_cast<int>(TPageSlot::Passwort)];
            QWidget* panel = vclqt::WidgetOf(*form->PanelKndgesperrt);
            // Global coordinates again, as the panel is compared with widgets that lie inside the
            // page's group.
            QRect panelRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            // findChildren goes down through all levels, so every visible widget within the group
            // is compared, not just the title. Hidden ones are skipped because they keep a
            // geometry although nothing of them shows.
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
