// The main window as a user meets it: one size from page to page, a scroll bar that runs the
// way it is dragged, menus whose highlighted item shows, and a page tree that takes clicks
// after any node.
#include "Steps.h"

#include "ui/cfgimage/DataCheck.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormAbout.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Memo.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextEdit>

namespace xreal {

namespace {
// A recursive search below the main window's widget, so it yields the first scroll area found at
// whatever depth, or null when there is none. The tests take it anew in each step instead of
// keeping the pointer.
QScrollArea* ClientScroll(TMainForm& form) {
    return vclqt::WidgetOf(form)->findChild<QScrollArea*>();
}
/// The grey level of a picture's pixel.
int Grey(const QImage& image, QPoint at) {
    // qGray weighs red, green and blue into one value from 0 for black to 255 for white, so
    // "darker" below means a smaller number. The point is in the picture's own pixels and has to
    // lie inside it.
    return qGray(image.pixel(at));
}
} // namespace

class Window_ : public Steps {
protected:
    /// Clicks the node and waits until the page of that slot stands open.
    void OpenByClick(User& u, const std::string& node, TPageSlot slot) {
        // Adds the node's name to the failures reported below, which matters where a loop opens
        // several pages.
        SCOPED_TRACE(node);
        ChooseNode(u, node);
        // A slot without a page holds null, so that is tested first; the visible group box is what
        // counts as the page standing open. An expectation and not an assertion, so a page that
        // fails to open does not keep the later ones from being tried.
        EXPECT_TRUE(u.WaitFor(
            [this, slot] {
                TCfgPage* page = form->PageFrame[static_cast<int>(slot)];
                return page != nullptr && page->AdvGroupBox1->Visible();
            },
            "the page of " + node));
    }
    // QWidget::size leaves out the frame a window manager draws, so the comparisons concern the
    // client area alone.
    QSize WindowSize(User& u) {
        return u.Ask([this] { return vclqt::WidgetOf(*form)->size(); });
    }
};

TEST_F(Window_, TheTreeTakesClicksAfterEveryKindOfNode) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // A group heading shows the start picture; the nodes after it open their pages.
        ChooseNode(u, "Transmission paths");
        OpenByClick(u, "Customer", TPageSlot::Kunde);
        OpenByClick(u, "Passwords", TPageSlot::Passwort);
        OpenByClick(u, "System", TPageSlot::System_All);
        // Each entry clicks `group` first and then `next`, and the page in `slot` has to open. The
        // first one clicks Lines, then System interfaces, and waits for System_Schnittst. What is
        // under test is the second click; the first only puts the tree into the state to start
        // from.
        const struct {
            const char* group;
            const char* next;
            TPageSlot slot;
        } after[] = {
            {"Lines", "System interfaces", TPageSlot::System_Schnittst},
            {"Outputs", "Customer", TPageSlot::Kunde},
            {"ISDN", "Passwords", TPageSlot::Passwort},   // the root
            {"(0) JQW", "System", TPageSlot::System_All}, // the line page, kept hidden
        };
        for (const auto& a : after) {
            SCOPED_TRACE(a.group);
            ChooseNode(u, a.group);
            OpenByClick(u, a.next, a.slot);
        }
    });
}

// Everything is measured against the size taken before a configuration exists. Three things could
// move it and are tried in turn: a new configuration, each page opened, and locking.
TEST_F(Window_, KeepsOneSizeThatHoldsEveryPage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // Kept as the one yardstick for the whole test. Comparing each page only with the one
        // before it would let a slow growth pass in small steps.
        const QSize first = WindowSize(u);
        NewConfiguration(u);
        EXPECT_EQ(WindowSize(u), first) << "after New";
        u.Ask([this] {
            // The system page with every group it can show: the widest page.
            form->Doc().CfgKunde.UseVoice = 1;
            // The two bits are added to the flags already set, so options the new configuration
            // brings along stay on.
            form->Doc().CfgKunde.OptFlags = form->Doc().CfgKunde.OptFlags | kCfgOptOptions | kCfgOptBlockSts;
            return true;
        });
        const struct {
            const char* node;
            TPageSlot slot;
        } pages[] = {{"Customer", TPageSlot::Kunde},
                     {"System", TPageSlot::System_All},
                     {"Passwords", TPageSlot::Passwort},
                     {"System interfaces", TPageSlot::System_Schnittst},
                     {"(0) JQW", TPageSlot::Linie}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.node);
            OpenByClick(u, p.node, p.slot);
            EXPECT_EQ(WindowSize(u), first) << "the window changed its size for " << p.node;
            // The size the window asks for holds the page, whatever the screen makes of it.
            const auto [right, room] = u.Ask([this, &p] {
                const TControl* group = form->PageFrame[static_cast<int>(p.slot)]->AdvGroupBox1;
                return std::pair<int, int>(group->Left() + group->Width(), form->ClientWidth());
            });
            EXPECT_LE(right, room) << p.node << " is wider than the window is made";
        }
        // Locking rebuilds the menus; the window stays as it is. (Voice would want the
        // announcement files, which a fresh folder does not have.)
        u.Ask([this] {
            form->Doc().CfgKunde.UseVoice = 0;
            return true;
        });
        ChooseMenu(u, "&File", "&Lock configuration");
        AnswerBox(u, QMessageBox::Ok);
        // Asserted, because the click on Save needs the dialog. The message box has to be answered
        // before it, and the assertion leaves only this user function, not the whole test body.
        ASSERT_NE(WaitForQtDialog(u, "the file dialog", "QFileDialog"), 0u);
        ClickDialogButton(u, "Save");
        // The size is read only after ViewOnly has become 1; read earlier, it could be the size
        // from before the lock took effect.
        ASSERT_TRUE(u.WaitFor([this] { return form->Doc().CfgKunde.ViewOnly == 1; }, "the locked state"));
        EXPECT_EQ(WindowSize(u), first) << "after Lock";
    });
}

// The thumb's place and colour are checked at the left end first, then a real drag has to bring
// the bar to its maximum and the page's right edge into view. A bar that is drawn or driven
// mirrored fails at one of these.
TEST_F(Window_, TheHorizontalScrollBarRunsTheWayItIsDragged) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        u.Ask([this] {
            form->Doc().CfgKunde.UseVoice = 1;
            return true;
        });
        OpenByClick(u, "System", TPageSlot::System_All);
        const bool scrolls = u.Ask([this] {
            QScrollBar* bar = ClientScroll(*form)->horizontalScrollBar();
            // A bar with a maximum of 0 has no range to drag through, so being visible is not
            // enough.
            return bar->isVisible() && bar->maximum() > 0;
        });
        // Marks the test as skipped, not passed, on a screen wide enough to leave nothing to
        // scroll.
        if (!scrolls) GTEST_SKIP() << "the screen shows the widest page whole";
        // At the left edge the thumb stands at the left, and it is the darker part.
        const auto [thumb, groove, value] = u.Ask([this] {
            QScrollBar* bar = ClientScroll(*form)->horizontalScrollBar();
            // The style works out the parts of the bar from this option and not from the widget,
            // so range, value and page step all have to be copied from the bar. A field left out
            // would give a rectangle that does not match the bar on the screen.
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = Qt::Horizontal;
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = option.sliderValue = bar->value();
            option.pageStep = bar->pageStep();
            option.singleStep = bar->singleStep();
            option.subControls = QStyle::SC_All;
            const QRect slider =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
            // The part between the thumb and the far end. With the value at its minimum nothing
            // lies before the thumb, so this is the whole rest of the groove.
            const QRect page =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
            // Both rectangles go out in screen coordinates, which the drag below needs; the colour
            // check takes the bar's origin off again.
            return std::tuple<QRect, QRect, int>(QRect(bar->mapToGlobal(slider.topLeft()), slider.size()),
                                                 QRect(bar->mapToGlobal(page.topLeft()), page.size()),
                                                 bar->value());
        });
        // The comparison of places that follows means something only with the bar at its left end.
        EXPECT_EQ(value, 0);
        EXPECT_LT(thumb.center().x(), groove.center().x()) << "the thumb stands right of the rest of the bar";
        const auto [thumbGrey, grooveGrey] = u.Ask([this, thumb = thumb, groove = groove] {
            QScrollBar* bar = ClientScroll(*form)->horizontalScrollBar();
            const QImage image = bar->grab().toImage();
            // Turns screen points into pixels of the grabbed picture: with the bar at (100, 700),
            // a thumb centre of (150, 708) is pixel (50, 8).
            const QPoint origin = bar->mapToGlobal(QPoint(0, 0));
            return std::pair<int, int>(Grey(image, thumb.center() - origin),
                                       Grey(image, groove.center() - origin));
        });
        // Asks for a clear difference: a thumb of grey 150 needs a groove of at least 181.
        EXPECT_LT(thumbGrey + 30, grooveGrey) << "the thumb is no darker than the groove it runs in";
        Shot(u, "scroll-left");
        // Dragged to the right end, the page's right edge comes into view.
        u.Drag(thumb.center().x(), thumb.center().y(), groove.right() + thumb.width(), thumb.center().y());
        // The drag takes effect in the program's own time, so the edge is measured only once the
        // value has arrived.
        EXPECT_TRUE(u.WaitFor(
            [this] {
                QScrollBar* bar = ClientScroll(*form)->horizontalScrollBar();
                return bar->value() == bar->maximum();
            },
            "the bar at its right end"));
        const bool rightEdgeShows = u.Ask([this] {
            QScrollArea* scroll = ClientScroll(*form);
            QWidget* group =
                vclqt::WidgetOf(*form->PageFrame[static_cast<int>(TPageSlot::System_All)]->AdvGroupBox1);
            // The group's last pixel column, carried through screen coordinates into the viewport.
            // The height is replaced by 1 below, so the vertical scroll position has no say in the
            // result.
            const QPoint right =
                scroll->viewport()->mapFromGlobal(group->mapToGlobal(QPoint(group->width() - 1, 0)));
            return scroll->viewport()->rect().contains(QPoint(right.x(), 1));
        });
        EXPECT_TRUE(rightEdgeShows) << "dragged to the right, the page's right edge stays hidden";
        Shot(u, "scroll-right");
    });
}

// Judged from the pixels of the open menu: the highlight has to differ from a plain item's
// background, and the text on it has to differ from the highlight.
TEST_F(Window_, AMenuShowsWhichItemIsHighlighted) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        OpenMenu(u, "&File");
        u.Key("Down");
        // Asserted, since the measurement below uses the popup and its active action without
        // asking again.
        ASSERT_TRUE(u.WaitFor(
            [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->activeAction() != nullptr;
            },
            "an item highlighted"));
        const auto [contrast, apart] = u.Ask([] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            const QImage image = menu->grab().toImage();
            QAction* active = menu->activeAction();
            QAction* other = nullptr;
            // There is no break, so the last visible item that is neither active nor a separator
            // is the one compared. A separator would not show an ordinary item's background.
            for (QAction* a : menu->actions())
                if (a != active && !a->isSeparator() && a->isVisible()) other = a;
            const QRect hot = menu->actionGeometry(active);
            const QRect cold = menu->actionGeometry(other);
            // The highlight's own colour, beside the text, and how far the text stands from it.
            const int back = Grey(image, QPoint(hot.right() - 3, hot.center().y()));
            int text = 0;
            // Takes the pixel furthest from the background, so the softened edges of the letters
            // do not lower the result. White text (255) on a highlight of grey 60 gives 195; text
            // in the highlight's own grey gives about 0.
            for (int x = hot.left(); x < hot.right(); ++x)
                for (int y = hot.top(); y < hot.bottom(); ++y)
                    text = std::max(text, std::abs(Grey(image, QPoint(x, y)) - back));
            const int plain = Grey(image, QPoint(cold.right() - 3, cold.center().y()));
            // The second number compares two backgrounds: a highlight of 60 beside a plain item of
            // 240 gives 180, well over the 60 asked for.
            return std::pair<int, int>(text, std::abs(back - plain));
        });
        EXPECT_GE(apart, 60) << "the highlighted item looks like the others";
        EXPECT_GE(contrast, 120) << "the highlighted item's text can hardly be read";
        Shot(u, "menu-highlight");
        // The first Escape closes the popup, the second takes the menu bar out of its keyboard
        // mode.
        u.Key("Escape");
        u.Key("Escape");
    });
}

// Adding many findings could leave the list scrolled to its end; the test fills it past its height
// and expects the scroll bar still at the top.
TEST_F(Window_, ThePlausibilityListOpensAtItsFirstFinding) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        TData_Check* check = u.Ask([this] {
            auto* d = new TData_Check(form.get(), form->DataCheckHost());
            d->Show();
            return d;
        });
        ASSERT_TRUE(u.WaitFor([check] { return Shows(*check); }, "the plausibility list"));
        // The check runs while the list shows, as before a save or a send; lines above 32
        // routed to a TELIM receiver give a finding each, more than the list shows at once.
        u.Ask([this, check] {
            TCfgData& d = form->Doc().CfgData;
            form->Doc().CfgKunde.OptLiNr = 1;
            d.ZielNsl[0].Typ = 1; // TELIM
            // Counted from zero, 32 to 47 are the 33rd to the 48th line, sixteen in all.
            for (int i = 32; i < 48; ++i) {
                d.LinieNsl[i].Code = 1;
                d.LinieNsl[i].Ziel[0] = 1;
            }
            // Runs in the same step as the changes above, so the check sees all of them together.
            check->CheckCfg();
            return true;
        });
        const auto [value, maximum] = u.Ask([check] {
            auto* edit = qobject_cast<QTextEdit*>(vclqt::WidgetOf(*check->REditDataCh));
            return std::pair<int, int>(edit->verticalScrollBar()->value(),
                                       edit->verticalScrollBar()->maximum());
        });
        // Guards the expectation after it: a list that fits has a value of 0 whatever it does, and
        // would prove nothing.
        ASSERT_GT(maximum, 0) << "a new configuration has more findings than the list shows at once";
        EXPECT_EQ(value, 0) << "of " << maximum;
        Shot(u, "plausibility-list");
        u.Ask([check] {
            delete check;
            return true;
        });
    });
}

// Reads the drawn text back from the picture: the darkest pixel tells whether it can be read, the
// blank room on both sides whether it is centred.
TEST_F(Window_, TheAboutTextIsCentredAndReadable) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        TAboutBox* about = u.Ask([this] {
            auto* box = new TAboutBox(form.get());
            box->Show();
            return box;
        });
        ASSERT_TRUE(u.WaitFor([about] { return Shows(*about); }, "the about box"));
        // The first line ("Version 7.62"): its ink, how dark, and the room left and right of it.
        const auto [darkest, left, right] = u.Ask([about] {
            QWidget* memo = vclqt::WidgetOf(*about->Memo);
            auto* edit = qobject_cast<QAbstractScrollArea*>(memo);
            // The viewport alone is taken, so neither the frame nor a scroll bar counts as ink or
            // as room beside the text.
            const QImage image = edit->viewport()->grab().toImage();
            const int row = edit->fontMetrics().height(); // within the first line
            // Values for a line without ink: both margins then come out as the full width and look
            // centred, but the darkest pixel is 160 or more, so the readability check still fails.
            int dark = 255, first = image.width(), last = -1;
            // The top two rows are left out, and the height of the picture bounds the scan. A font
            // height of 15 gives rows 2 to 18.
            for (int y = 2; y < row + 4 && y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int g = qGray(image.pixel(x, y));
                    dark = std::min(dark, g);
                    // Paler pixels, such as the soft edges of letters, do not count towards the
                    // margins, though they do count for the darkest value.
                    if (g < 160) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
                }
            // The right margin is the number of columns after the last ink: width 300 and last 209
            // give 90. With the first ink at 88 the sides differ by 2, inside the 12 allowed.
            return std::tuple<int, int, int>(dark, first, image.width() - 1 - last);
        });
        EXPECT_LT(darkest, 90) << "the text is drawn grey";
        EXPECT_LE(std::abs(left - right), 12) << "left " << left << ", right " << right;
        Shot(u, "about-text");
        u.Ask([about] {
            delete about;
            return true;
        });
    });
}

} // namespace xreal
