/*
 * Drives the program's real window the way a user would: each step finds its target, clicks or
 * types through User, then waits until the program shows the effect, so that the next step starts
 * from a known state. Widgets are read inside the functions given to Ask and WaitFor; WaitUntil
 * takes the conditions that query the User object itself, such as which X window has the keys.
 * WaitForMainWindow brings the program from its start-up helpdesk run to the configuration editor,
 * and the other steps build on that state. Lookups hand an Aim back to the test, which clicks it
 * afterwards. Steps fail either through a recorded test failure or through a false, null or zero
 * result that the caller has to check.
 */
#include "Steps.h"

#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Printer.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <string>

namespace xreal {

namespace {
/// A widget found on the UI thread and the point of it to click ((-1, -1): its middle).
struct Aim {
    // Goes null when the widget is destroyed, so an Aim kept after its lookup never holds a
    // dangling pointer; a null widget also means that the lookup found nothing.
    QPointer<QWidget> widget;
    QPoint at{-1, -1};
};
// The click gets its own copy of the guarded pointer and reads it when the function is called, not
// when the Aim was made.
void ClickAim(User& u, const Aim& aim) {
    u.ClickOn([w = aim.widget] { return w.data(); }, aim.at.x(), aim.at.y());
}
/// Why a shown box would not take a click on `button` (asked on the UI thread); empty when it
/// would: the button is on, and the box is the window modal input goes to.
std::string WhyNoInput(const QPointer<QMessageBox>& box, const QPointer<QWidget>& button) {
    // The later lines use the box, so a destroyed one has to end the check here.
    if (box.isNull() || !box->isVisible()) return "it has gone";
    // The reasons add up, so one message can name several; callers compare the result with the
    // empty string.
    std::string why;
    if (!box->isEnabled()) why += " the box is disabled;";
    if (!button.isNull() && !button->isEnabled()) why += " its button is disabled;";
    // Having no modal window at all also differs from the box's own window and is reported as
    // "none".
    if (QGuiApplication::modalWindow() != box->windowHandle()) {
        QWindow* modal = QGuiApplication::modalWindow();
        why += " another window is modal (" + (modal ? modal->title().toStdString() : std::string("none")) + ");";
    }
    return why;
}
} // namespace

QDialog* QtDialog() {
    // The cast gives nullptr both when nothing is modal and when the modal widget is no QDialog.
    // It reads live widget state, so call it inside Ask or WaitFor.
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

void Steps::WaitForMainWindow(User& u) {
    ASSERT_TRUE(u.WaitFor([this] { return Shows(*form); }, "the main window"));
    // The transfer dialog holds the keys during the start's helpdesk run, so the main window can
    // only get them once that run has been left.
    LeaveTheStartsHelpdesk(u);
    const XWindow main = u.WindowOf(*form);
    ASSERT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == main; }, "the keys on the main window"));
    // Both conditions count: the step back at 0 and the timer off, so that no further automatic
    // step comes between the user's actions.
    ASSERT_TRUE(u.WaitFor([this] { return form->AutoHlpDskStep == 0 && !form->TimerAutoHlpDsk->Enabled(); },
                          "the start-up step"));
}

TFrame_HlpDsk* Steps::WaitForTheStartsHelpdesk(User& u) {
    if (!u.WaitFor(
            [this] {
                // The null checks come before the calls on the same pointers, as the frame and the
                // dialog may not exist yet while this is polled.
                return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr && form->HlpDskFrame->Showing() &&
                       form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer);
            },
            "the start's helpdesk view and its transfer dialog"))
        return nullptr;
    // The wait returns only a bool, so the frame is fetched by a second question.
    return u.Ask([this] { return form->HlpDskFrame; });
}

void Steps::LeaveTheStartsHelpdesk(User& u) {
    TFrame_HlpDsk* v = WaitForTheStartsHelpdesk(u);
    ASSERT_NE(v, nullptr);
    TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
    const XWindow dialog = u.WindowOf(*d);
    // Showing is not enough: the dialog must also have the keys before its cancel button is
    // clicked.
    ASSERT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == dialog; }, "the keys on the transfer dialog"));
    LeaveTheHelpdesk(u, d, v);
}

void Steps::LeaveTheHelpdesk(User& u, TFormDatTransfer* d, TFrame_HlpDsk* v) {
    // The order is fixed: the view's abort is waited for until the dialog has gone and the button
    // is enabled, because a click before that would have no effect.
    u.Click(*d->ButtonDatTransAbb);
    ASSERT_TRUE(u.WaitFor([d, v] { return !Shows(*d) && v->ButtonAbbruch->Enabled(); },
                          "the transfer dialog gone, the view's abort offered"));
    u.Click(*v->ButtonAbbruch);
    // The run is over when the form has dropped its frame pointer and New is enabled again; do not
    // use v after this point.
    ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonNeu->Enabled(); },
                          "the configuration editor"));
}

void Steps::NewConfiguration(User& u) {
    u.Click(*form->AdvSmoothButtonNeu);
    // Return must not be sent before the dialog has the keys, or it would go to the main window.
    ASSERT_TRUE(WaitForModal(
        u, [] { return Screen->ModalForm(); }, "the new-customer dialog"));
    u.Key("Return");
    // Closing the dialog has to give the focus back to the button that opened it; this also guards
    // the later steps, which need the main window unblocked.
    ExpectBackAtTheMainWindow(u, form->AdvSmoothButtonNeu);
    ASSERT_TRUE(u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); }));
}

void Steps::ChooseNode(User& u, const std::string& text) {
    ASSERT_TRUE(ClickNode(u, *u.Ask([this] { return form->TreeView; }), text)) << "no tree node " << text;
    // The click alone proves nothing, so the tree's own selection is checked. It is compared by
    // text, so nodes with equal captions are not told apart.
    ASSERT_TRUE(u.WaitFor(
        [this, &text] {
            TTreeNode* n = form->TreeView->Selected();
            return n != nullptr && n->Text() == text;
        },
        "the node " + text + " chosen"));
}

bool Steps::WaitForModal(User& u, const std::function<TCustomForm*()>& which, const std::string& what) {
    // The function is called anew on each poll, so the form may be created while the wait runs; it
    // returns nullptr until then.
    if (!u.WaitFor([&] { return which() != nullptr && Shows(*which()); }, what)) return false;
    const XWindow window = u.WindowOf(*u.Ask(which));
    return u.WaitUntil([&] { return u.FocusWindow() == window; }, "the keys on " + what);
}

bool Steps::WaitForWindow(User& u, const TCustomForm& form, const std::string& what) {
    if (!u.WaitFor([&form] { return Shows(form); }, what)) return false;
    const XWindow window = u.WindowOf(form);
    // The form can count as showing before its X window is viewable, so both that and the focus
    // are asked of the X side.
    return u.WaitUntil([&] { return u.Viewable(window) && u.FocusWindow() == window; }, "the keys on " + what);
}

XWindow Steps::WaitForQtDialog(User& u, const std::string& what, const char* qtClass) {
    if (!u.WaitFor(
            [qtClass] {
                QDialog* d = QtDialog();
                // inherits() also accepts subclasses, so the default "QDialog" matches any Qt
                // dialog, while "QMessageBox" waits for a message box.
                return d != nullptr && d->inherits(qtClass) && d->isVisible();
            },
            what))
        return 0;
    // Zero is no valid X window, which lets callers test the result against 0 for failure.
    const XWindow window = u.Ask([] { return static_cast<XWindow>(QtDialog()->winId()); });
    if (!u.WaitUntil([&] { return u.FocusWindow() == window; }, "the keys on " + what)) return 0;
    return window;
}

void Steps::ExpectBackAtTheMainWindow(User& u, const TControl* focus, int line) {
    // The line defaults to the caller's own, so a failure in this shared check points to the
    // scenario step that led here.
    SCOPED_TRACE("back at the main window, line " + std::to_string(line));
    // Two kinds of modality are checked, the program's own forms and Qt's dialogs. EXPECT rather
    // than ASSERT lets the remaining checks run and report as well.
    EXPECT_TRUE(u.WaitFor(
        [] { return Screen->ModalForm() == nullptr && QApplication::activeModalWidget() == nullptr; },
        "no modal window"));
    const XWindow main = u.WindowOf(*form);
    EXPECT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == main; }, "the keys back on the main window"));
    if (focus) {
        EXPECT_TRUE(u.WaitFor([focus] { return HasFocus(*focus); }, "the focus back on " + focus->Name()));
    }
    EXPECT_TRUE(u.Ask([this] { return Usable(*form); }));
}

void Steps::ChooseRadio(User& u, TRadioButton& r, const std::string& what) {
    // This overload records a fatal failure described by its text; the one without a text returns
    // the outcome instead.
    ClickIndicator(u, r);
    ASSERT_TRUE(u.WaitFor([&r] { return r.Checked(); }, what));
}

void Steps::ClickInto(User& u, TControl& field, const std::string& what) {
    // The two-argument overload does the click and the wait; this one turns its false into a test
    // failure.
    ASSERT_TRUE(ClickInto(u, static_cast<const TControl&>(field))) << what;
}

bool Steps::WaitUntilTheProgramSeesActive(User& u, const std::function<QWidget*()>& which,
                                          const std::string& what) {
    return u.WaitFor(
        [&which] {
            QWidget* w = which();
            // Any widget inside the window will do, since the comparison is made with its
            // top-level window.
            w = w != nullptr ? w->window() : nullptr;
            // Both of Qt's views must agree, the active widget window and the focused native
            // window, before a key is sure to reach the right place.
            return w != nullptr && QApplication::activeWindow() == w &&
                   QGuiApplication::focusWindow() == w->windowHandle();
        },
        what);
}

void Steps::AnswerBox(User& u, int standardButton) {
    ASSERT_NE(WaitForQtDialog(u, "the message box", "QMessageBox"), 0u);
    // Filled in on the UI thread and kept for the checks after the click. It goes null if the box
    // is destroyed, which counts as gone just as hiding does.
    QPointer<QMessageBox> answered;
    const Aim button = u.Ask([standardButton, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QtDialog());
        answered = box;
        // A box without that standard button gives a null widget, caught by the assertion below
        // before any click is sent.
        return Aim{box ? box->button(static_cast<QMessageBox::StandardButton>(standardButton)) : nullptr};
    });
    ASSERT_FALSE(button.widget.isNull()) << "the box has no such button";
    // A box whose button is off, or that another modal window blocks, would lose the click:
    // that is the program's fault, and named as such.
    const std::string refuses = u.Ask([&answered, &button] { return WhyNoInput(answered, button.widget); });
    ASSERT_EQ(refuses, "") << "the box takes no click";
    ClickAim(u, button);
    // A user's next click waits for the box to go: while it shows, the window behind it
    // takes no clicks, and a click sent too early is lost.
    if (!u.WaitFor([&answered] { return answered.isNull() || !answered->isVisible(); }, "the box gone"))
        ADD_FAILURE() << "the box after the click: "
                      << u.Ask([&answered, &button] {
                             // Asked again after the click: an empty answer here means the box
                             // could take input and yet stayed open.
                             const std::string why = WhyNoInput(answered, button.widget);
                             return why.empty() ? std::string("it takes input") : why;
                         });
}

} // namespace xreal

namespace xreal {

void Steps::ClickDialogButton(User& u, const std::string& caption) {
    // The accelerator mark is removed from a copy of the text, so "&Open" matches "Open". The
    // first visible match wins, and hidden buttons are passed over.
    const Aim button = u.Ask([&caption] {
        QDialog* d = QtDialog();
        for (QAbstractButton* b : d ? d->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
            if (b->isVisible() && b->text().remove('&') == QString::fromStdString(caption)) return Aim{b};
        return Aim{};
    });
    ASSERT_FALSE(button.widget.isNull()) << "no button " << caption;
    // Nothing is awaited after the click; the caller has to wait for whatever the button brings
    // about.
    ClickAim(u, button);
}

bool Steps::AnswerFileDialog(User& u, const std::string& name) {
    if (WaitForQtDialog(u, "the file dialog", "QFileDialog") == 0) return false;
    // The field is looked up anew for each use and gives nullptr once the dialog has gone, so no
    // stale pointer is kept between steps.
    const auto field = []() -> QLineEdit* {
        auto* d = qobject_cast<QFileDialog*>(QtDialog());
        return d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    };
    // This asks the UI thread itself, so it belongs in WaitUntil or on the test's side, not inside
    // a function already given to Ask or WaitFor.
    const auto shows = [&u, &field] {
        return u.Ask([&field] {
            QLineEdit* e = field();
            return e ? e->text().toStdString() : std::string();
        });
    };
    u.ClickOn(field);
    if (!u.WaitFor([&field] { return field() != nullptr && field()->hasFocus(); }, "the keys in the file name"))
        return false;
    // BackSpace deletes only to the left of the caret, and the click may have put it in the
    // middle. The count is in UTF-8 bytes, so other than ASCII text gets more presses than it
    // needs, which do nothing in an empty field.
    u.Key("End");
    for (std::size_t n = shows().size(); n > 0; --n)
        u.Key("BackSpace");
    u.Type(name);
    // The dialog shortens a path into its own folder to the file's name.
    const auto typed = [&shows, &name] {
        const std::string now = shows();
        // Example: for "/tmp/a/report.pdf" (17 characters) shown as "report.pdf" (10), the
        // comparison starts at 17 - 10 - 1 = 6 and finds "/report.pdf". The slash rules out a mere
        // tail such as "port.pdf", and the size check keeps the unsigned subtraction from
        // wrapping.
        return now == name || (!now.empty() && name.size() > now.size() &&
                               name.compare(name.size() - now.size() - 1, std::string::npos, "/" + now) == 0);
    };
    if (!u.WaitUntil(typed, name + " in the file name")) return false;
    // The name's completions may show below the field; a click outside them only closes them,
    // so the user closes them first with a click into the field.
    if (u.Ask([] { return QApplication::activePopupWidget() != nullptr; })) {
        u.ClickOn(field);
        if (!u.WaitFor([] { return QApplication::activePopupWidget() == nullptr; }, "the completions closed"))
            return false;
    }
    // The button is found by its role, not its caption, so the step does not depend on the
    // dialog's language or on whether it opens or saves.
    const Aim accept = u.Ask([] {
        auto* box = QtDialog() ? QtDialog()->findChild<QDialogButtonBox*>() : nullptr;
        for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return Aim{b};
        return Aim{};
    });
    if (accept.widget.isNull()) {
        // ASSERT macros need a function that returns void, so the failure is recorded by hand and
        // false returned.
        ADD_FAILURE() << "the file dialog has no accept button";
        return false;
    }
    ClickAim(u, accept);
    // Only a running QFileDialog holds this wait; a modal window of another kind that follows it
    // ends the wait too.
    return u.WaitFor([] { return qobject_cast<QFileDialog*>(QtDialog()) == nullptr; }, "the file dialog gone");
}

bool Steps::ChooseItem(User& u, TComboBox& box, int index) {
    const auto list = [&box]() -> QAbstractItemView* {
        auto* combo = qobject_cast<QComboBox*>(vclqt::WidgetOf(box));
        return combo != nullptr ? combo->view() : nullptr;
    };
    const auto listShows = [&list] { return list() != nullptr && list()->isVisible(); };
    // Row rectangles are in the viewport's coordinates, so the pointer and the click must aim at
    // the viewport, not at the list view.
    const auto viewport = [&list]() -> QWidget* { return list() != nullptr ? list()->viewport() : nullptr; };
    const std::string name = u.Ask([&box] { return box.Name(); });
    u.Click(box);
    if (!u.WaitFor(listShows, "the list of " + name)) return false;
    // Taken after the list was seen, so it is never earlier than the real opening, and the wait
    // below errs on the long side.
    const auto shownAt = std::chrono::steady_clock::now();
    struct Target {
        // Stays negative when the index has no row, which is how the missing item is recognised
        // below.
        QPoint at{-1, -1};
        bool underThePress = false;
        int neighbour = -1; // a row beside it that shows
        QPoint neighbourAt;
    };
    const Target target = u.Ask([&box, &list, index] {
        QAbstractItemView* view = list();
        auto* combo = qobject_cast<QComboBox*>(vclqt::WidgetOf(box));
        const auto row = [view, combo](int r) {
            return view->model()->index(r, combo->modelColumn(), view->rootIndex());
        };
        // A row may reach past a narrow list's edge: its shown part takes the click.
        const auto shown = [view](const QModelIndex& i) {
            // A row 300 wide in a viewport 120 wide is clicked at x = 59 instead of 149, which
            // would lie outside.
            return view->visualRect(i).intersected(view->viewport()->rect());
        };
        Target t;
        if (!row(index).isValid()) return t;
        // Scrolling moves the rows, so it has to come before any rectangle is read.
        view->scrollTo(row(index));
        t.at = shown(row(index)).center();
        // Both points are in screen coordinates. The distances across and down are added: 6 and 4
        // make 10 and still count as under the pointer, 6 and 5 do not.
        t.underThePress = (view->viewport()->mapToGlobal(t.at) - QCursor::pos()).manhattanLength() <= 10;
        // The row after is preferred to the row before. At index 0 the row -1 is invalid and drops
        // out; a neighbour must also be enabled and at least partly in view after the scrolling.
        for (int r : {index + 1, index - 1})
            if (row(r).isValid() && !shown(row(r)).isEmpty() && (row(r).flags() & Qt::ItemIsEnabled)) {
                t.neighbour = r;
                t.neighbourAt = shown(row(r)).center();
                break;
            }
        return t;
    });
    if (target.at.x() < 0) {
        ADD_FAILURE() << name << " has no item " << index;
        // An open list would catch the clicks of later steps, so it is closed before giving up.
        u.Key("Escape");
        return false;
    }
    // The list opens with its current item under the pointer, and a release there counts as
    // the end of the click that opened it, until the pointer has moved or the double-click time
    // is over. The hand goes over a row beside it first (the list follows the pointer).
    if (target.underThePress && target.neighbour >= 0) {
        if (!u.PointAt(viewport, target.neighbourAt.x(), target.neighbourAt.y())) return false;
        // The list's current row changing to the neighbour proves that the program has seen the
        // pointer move, so the release on the target will count as a new click.
        if (!u.WaitFor([&] { return list()->currentIndex().row() == target.neighbour; },
                       "the list of " + name + " following the pointer"))
            return false;
    } else if (target.underThePress) {
        // A list of one row: the time, twice over, for the program's timer may run late.
        const std::chrono::milliseconds time = 2 * u.DoubleClickTime();
        (void)u.WaitUntil([&] { return std::chrono::steady_clock::now() - shownAt > time; },
                          "the double-click time since the list opened");
    }
    u.ClickOn(viewport, target.at.x(), target.at.y());
    // Both conditions are needed: if the item was already the chosen one, its index matches even
    // before the click is handled.
    if (u.WaitFor([&] { return !listShows() && box.ItemIndex() == index; },
                  "the item " + std::to_string(index) + " of " + name + " chosen"))
        return true;
    // Escape is sent only while the list shows; otherwise it would go to whatever window has the
    // keys.
    if (u.Ask(listShows)) u.Key("Escape");
    return false;
}

void Steps::OpenMenu(User& u, const std::string& menu) {
    // Titles are compared with their accelerator marks, so callers pass "E&xtras", not "Extras". A
    // menu title is no widget of its own, hence the aim at the bar with a point inside it.
    const Aim title = u.Ask([this, &menu] {
        auto* bar = vclqt::WidgetOf(*form)->findChild<QMenuBar*>();
        for (QAction* a : bar ? bar->actions() : QList<QAction*>())
            if (a->text() == QString::fromStdString(menu)) return Aim{bar, bar->actionGeometry(a).center()};
        return Aim{};
    });
    ASSERT_FALSE(title.widget.isNull()) << "no menu " << menu;
    ClickAim(u, title);
    // ChooseMenu reads the active popup right after this, so the menu has to be up before this
    // returns.
    ASSERT_TRUE(u.WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                          "the menu " + menu + " open"));
}

void Steps::ChooseMenu(User& u, const std::string& menu, const std::string& item) {
    OpenMenu(u, menu);
    // A disabled or hidden item counts as not found, since a click on it would choose nothing.
    const Aim entry = u.Ask([&item] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* a : popup ? popup->actions() : QList<QAction*>())
            if (a->text() == QString::fromStdString(item) && a->isEnabled() && a->isVisible())
                return Aim{popup, popup->actionGeometry(a).center()};
        return Aim{};
    });
    ASSERT_FALSE(entry.widget.isNull()) << "no enabled item " << item;
    // What the item sets off is for the caller to await.
    ClickAim(u, entry);
}

bool Steps::ClickInto(User& u, const TControl& field) {
    u.Click(field);
    return u.WaitFor([&field] { return HasFocus(field); }, "the keys in " + field.Name());
}

bool Steps::TypeInto(User& u, TEdit& edit, const std::string& text) {
    u.Click(edit);
    // Keys sent before the edit has the focus would land in another control.
    if (!u.WaitFor([&edit] { return edit.Focused(); }, "the keys on " + edit.Name())) return false;
    u.SettleWindowManager();
    // Keys go by their X names: letters and digits are their own names, the period is not. "1.5"
    // is sent as "1", "period", "5".
    for (char c : text)
        u.Key(c == '.' ? std::string("period") : std::string(1, c));
    // Nothing is deleted first, so text already in the edit normally makes this fail; Retype is
    // the step for a filled edit.
    return u.WaitFor([&edit, &text] { return edit.Text() == text; }, text + " in " + edit.Name());
}

void Steps::ClickTab(User& u, TPageControl& tabs, TTabSheet& sheet) {
    // The tab is found by its caption, so the first of several tabs with the same caption would be
    // taken. The point is relative to the tab bar, which is therefore the widget to click.
    const Aim tab = u.Ask([&tabs, &sheet] {
        auto* widget = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(tabs));
        if (widget == nullptr) return Aim{};
        QTabBar* bar = widget->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).toStdString() == sheet.Caption()) return Aim{bar, bar->tabRect(i).center()};
        return Aim{};
    });
    ASSERT_FALSE(tab.widget.isNull()) << "no tab " << sheet.Caption();
    ClickAim(u, tab);
    // The page control's state and the sheet's visibility are both checked, so that controls on
    // the sheet can be clicked next.
    ASSERT_TRUE(u.WaitFor([&tabs, &sheet] { return tabs.ActivePage() == &sheet && sheet.Showing(); },
                          "the sheet " + sheet.Caption()));
}

void Steps::ClickIndicator(User& u, const TControl& box) {
    const Aim indicator = u.Ask([&box] {
        auto* button = qobject_cast<QAbstractButton*>(vclqt::WidgetOf(box));
        if (button == nullptr) return Aim{};
        // Must come before the click point is used: a button scrolled out of view could not be
        // hit.
        ScrollIntoView(*button);
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        // The current style decides where the indicator lies, and radio buttons and check boxes
        // have separate rectangles for it.
        const QRect r = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        // If the style gives no valid rectangle, the point is 7 in from the left at half height:
        // (7, 10) for a button 20 high.
        return Aim{button, r.isValid() ? r.center() : QPoint(7, button->height() / 2)};
    });
    if (indicator.widget.isNull()) {
        ADD_FAILURE() << "no window shows the box " << box.Name();
        return;
    }
    ClickAim(u, indicator);
}

void Steps::Retype(User& u, TEdit& edit, const std::string& text) {
    u.Click(edit);
    ASSERT_TRUE(u.WaitFor([&edit] { return edit.Focused(); }, "the keys in " + edit.Name()));
    // The caret goes to the end first, as the click may leave it anywhere. The old length is read
    // once, before the first deletion.
    u.Key("End");
    for (std::size_t n = u.Ask([&edit] { return edit.Text().size(); }); n > 0; --n)
        u.Key("BackSpace");
    u.Type(text);
    ASSERT_TRUE(u.WaitFor([&edit, text] { return edit.Text() == text; }, text + " in " + edit.Name()));
}

void Steps::Pick(User& u, TComboBox& box, int down) {
    // The arrow keys move on from the current entry, so the expected result is relative: from
    // entry 2 with down = 3 it is entry 5.
    const int was = u.Ask([&box] { return box.ItemIndex(); });
    u.Click(box);
    // The keys go to the list once it shows (a window manager maps it a moment later).
    ASSERT_TRUE(u.WaitFor(
        [&box] {
            auto* combo = dynamic_cast<QComboBox*>(vclqt::WidgetOf(box));
            return combo != nullptr && combo->view()->isVisible();
        },
        "the list of " + box.Name()));
    u.SettleWindowManager();
    for (int i = 0; i < down; ++i)
        u.Key("Down");
    u.Key("Return");
    ASSERT_TRUE(u.WaitFor([&box, was, down] { return box.ItemIndex() == was + down; },
                          "entry " + std::to_string(was + down) + " of " + box.Name()));
}

bool Steps::ChooseRadio(User& u, TRadioButton& r) {
    ClickIndicator(u, r);
    return u.WaitFor([&r] { return r.Checked(); }, "the radio button chosen");
}

void Steps::OfferTheGermanLanguage() {
    std::string settings;
    ASSERT_TRUE(rtl::ReadFileBytes(tmp / "prog/data/OrvellExtHlpDsk.ini", settings));
    // The replacement has the same length and changes the first occurrence only. The assertion
    // comes first because replace() throws when given npos as its position.
    const std::string off = "Sprachumschaltung=0";
    ASSERT_NE(settings.find(off), std::string::npos);
    settings.replace(settings.find(off), off.size(), "Sprachumschaltung=1");
    tmp.Write("prog/data/OrvellExtHlpDsk.ini", settings);
    std::string german;
    ASSERT_TRUE(rtl::ReadFileBytes(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk_German.txt", german));
    tmp.Write("prog/data/OrvellExtHlpDsk_German.txt", german);
}

bool Steps::SwitchToGerman(User& u, int line) {
    ChooseMenu(u, "E&xtras", "&Language...");
    // AnswerFileDialog waits for the dialog as well; it is awaited here already so that Shot runs
    // while it is up.
    if (WaitForQtDialog(u, "the language choice", "QFileDialog") == 0) return false;
    Shot(u, "language-folder");
    if (!AnswerFileDialog(u, "OrvellExtHlpDsk_German.txt")) return false;
    // The caption of one menu stands for the whole switch; the file dialog closing does not yet
    // show that the language was applied.
    if (!u.WaitFor([this] { return form->MenuItem(TMenuId::MenuDatei)->Caption() == "&Datei"; }, "the German menus"))
        return false;
    // Passing the line on makes the trace name this step's caller. No control is given, so the
    // focus inside the window is not checked.
    ExpectBackAtTheMainWindow(u, nullptr, line);
    return true;
}

std::string Steps::PrintIntoAFile() {
    // Only the path is set here; nothing is printed and no file is created by this step.
    const std::string pdf = tmp / "report.pdf";
    WidgetsetPrinter().OutputFile = pdf;
    return pdf;
}

} // namespace xreal
