#include "Steps.h"

#include "rtl/Timer.h"
#include "ui/main/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Application.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <thread>

namespace xreal {

QDialog* QtDialog() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

void Steps::WaitForMainWindow(User& u) {
    ASSERT_TRUE(u.WaitFor([this] { return Shows(*form); }, "the main window"));
    LeaveTheStartsHelpdesk(u);
    const XWindow main = u.WindowOf(*form);
    ASSERT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == main; }, "the keys on the main window"));
    ASSERT_TRUE(u.WaitFor([this] { return form->AutoHlpDskStep == 0 && !form->TimerAutoHlpDsk->Enabled(); },
                          "the start-up step"));
}

TFrame_HlpDsk* Steps::WaitForTheStartsHelpdesk(User& u) {
    if (!u.WaitFor(
            [this] {
                return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr && form->HlpDskFrame->Showing() &&
                       form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer);
            },
            "the start's helpdesk view and its transfer dialog"))
        return nullptr;
    return u.Ask([this] { return form->HlpDskFrame; });
}

void Steps::LeaveTheStartsHelpdesk(User& u) {
    TFrame_HlpDsk* v = WaitForTheStartsHelpdesk(u);
    ASSERT_NE(v, nullptr);
    TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
    const XWindow dialog = u.WindowOf(*d);
    ASSERT_TRUE(u.WaitUntil([&] { return u.FocusWindow() == dialog; }, "the keys on the transfer dialog"));
    u.Click(*d->ButtonDatTransAbb);
    ASSERT_TRUE(u.WaitFor([d, v] { return !Shows(*d) && v->ButtonAbbruch->Enabled(); },
                          "the transfer dialog gone, the view's abort offered"));
    u.Click(*v->ButtonAbbruch);
    ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonNeu->Enabled(); },
                          "the configuration editor"));
}

void Steps::NewConfiguration(User& u) {
    u.Click(*form->AdvSmoothButtonNeu);
    ASSERT_TRUE(WaitForModal(
        u, [] { return Screen->ModalForm(); }, "the new-customer dialog"));
    u.Key("Return");
    ExpectBackAtTheMainWindow(u, form->AdvSmoothButtonNeu);
    ASSERT_TRUE(u.Ask([this] { return form->TreeView != nullptr && form->TreeView->Visible(); }));
}

void Steps::ChooseNode(User& u, const std::string& text) {
    const auto [x, y] = u.Ask([this, &text] { return NodePoint(*form->TreeView, text); });
    ASSERT_GE(x, 0) << "no tree node " << text;
    u.ClickAt(x, y);
    ASSERT_TRUE(u.WaitFor(
        [this, &text] {
            TTreeNode* n = form->TreeView->Selected();
            return n != nullptr && n->Text() == text;
        },
        "the node " + text + " chosen"));
}

bool Steps::WaitForModal(User& u, const std::function<TCustomForm*()>& which, const std::string& what) {
    if (!u.WaitFor([&] { return which() != nullptr && Shows(*which()); }, what)) return false;
    const XWindow window = u.WindowOf(*u.Ask(which));
    return u.WaitUntil([&] { return u.FocusWindow() == window; }, "the keys on " + what);
}

XWindow Steps::WaitForQtDialog(User& u, const std::string& what, const char* qtClass) {
    if (!u.WaitFor(
            [qtClass] {
                QDialog* d = QtDialog();
                return d != nullptr && d->inherits(qtClass) && d->isVisible();
            },
            what))
        return 0;
    const XWindow window = u.Ask([] { return static_cast<XWindow>(QtDialog()->winId()); });
    if (!u.WaitUntil([&] { return u.FocusWindow() == window; }, "the keys on " + what)) return 0;
    return window;
}

void Steps::ExpectBackAtTheMainWindow(User& u, const TControl* focus, int line) {
    SCOPED_TRACE("back at the main window, line " + std::to_string(line));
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
    for (int i = 0; i < 8 && !u.Ask([&r] { return r.Checked(); }); ++i) {
        const QPoint at = u.Ask([&r] {
            QWidget* w = vclqt::WidgetOf(r);
            return w->mapToGlobal(QPoint(7, w->height() / 2));
        });
        u.ClickAt(at.x(), at.y());
        for (int k = 0; k < 40 && !u.Ask([&r] { return r.Checked(); }); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(u.Ask([&r] { return r.Checked(); })) << what;
}

void Steps::ClickInto(User& u, TControl& field, const std::string& what) {
    u.Click(field);
    ASSERT_TRUE(u.WaitFor([&field] { return HasFocus(field); }, what));
}

void Steps::AnswerBox(User& u, int standardButton) {
    ASSERT_NE(WaitForQtDialog(u, "the message box", "QMessageBox"), 0u);
    QPointer<QMessageBox> answered;
    const auto [x, y] = u.Ask([standardButton, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QtDialog());
        answered = box;
        QAbstractButton* b =
            box ? box->button(static_cast<QMessageBox::StandardButton>(standardButton)) : nullptr;
        const QPoint at = b ? b->mapToGlobal(b->rect().center()) : QPoint(-1, -1);
        return std::pair<int, int>(at.x(), at.y());
    });
    ASSERT_GE(x, 0) << "the box has no such button";
    u.ClickAt(x, y);
    // A user's next click waits for the box to go: while it shows, the window behind it
    // takes no clicks, and a click sent too early is lost.
    EXPECT_TRUE(
        u.WaitFor([&answered] { return answered.isNull() || !answered->isVisible(); }, "the box gone"));
}

} // namespace xreal

namespace xreal {

void Steps::ClickDialogButton(User& u, const std::string& caption) {
    const auto [x, y] = u.Ask([&caption] {
        QDialog* d = QtDialog();
        for (QAbstractButton* b : d ? d->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
            if (b->isVisible() && b->text().remove('&') == QString::fromStdString(caption)) {
                const QPoint at = b->mapToGlobal(b->rect().center());
                return std::pair<int, int>(at.x(), at.y());
            }
        return std::pair<int, int>(-1, -1);
    });
    ASSERT_GE(x, 0) << "no button " << caption;
    u.ClickAt(x, y);
}

void Steps::OpenMenu(User& u, const std::string& menu) {
    const auto [mx, my] = u.Ask([this, &menu] {
        auto* bar = vclqt::WidgetOf(*form)->findChild<QMenuBar*>();
        for (QAction* a : bar ? bar->actions() : QList<QAction*>())
            if (a->text() == QString::fromStdString(menu)) {
                const QPoint at = bar->mapToGlobal(bar->actionGeometry(a).center());
                return std::pair<int, int>(at.x(), at.y());
            }
        return std::pair<int, int>(-1, -1);
    });
    ASSERT_GE(mx, 0) << "no menu " << menu;
    u.ClickAt(mx, my);
    ASSERT_TRUE(u.WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                          "the menu " + menu + " open"));
}

void Steps::ChooseMenu(User& u, const std::string& menu, const std::string& item) {
    OpenMenu(u, menu);
    const auto [ix, iy] = u.Ask([&item] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* a : popup ? popup->actions() : QList<QAction*>())
            if (a->text() == QString::fromStdString(item) && a->isEnabled() && a->isVisible()) {
                const QPoint at = popup->mapToGlobal(popup->actionGeometry(a).center());
                return std::pair<int, int>(at.x(), at.y());
            }
        return std::pair<int, int>(-1, -1);
    });
    ASSERT_GE(ix, 0) << "no enabled item " << item;
    u.ClickAt(ix, iy);
}

bool Steps::TypeInto(User& u, TEdit& edit, const std::string& text) {
    u.Click(edit);
    if (!u.WaitFor([&edit] { return edit.Focused(); }, "the keys on " + edit.Name())) return false;
    u.SettleWindowManager();
    for (char c : text)
        u.Key(c == '.' ? std::string("period") : std::string(1, c));
    return u.WaitFor([&edit, &text] { return edit.Text() == text; }, text + " in " + edit.Name());
}

void Steps::ClickTab(User& u, TPageControl& tabs, TTabSheet& sheet) {
    const QPoint at = u.Ask([&tabs, &sheet] {
        auto* widget = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(tabs));
        if (widget == nullptr) return QPoint(-1, -1);
        QTabBar* bar = widget->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).toStdString() == sheet.Caption())
                return bar->mapToGlobal(bar->tabRect(i).center());
        return QPoint(-1, -1);
    });
    ASSERT_GE(at.x(), 0) << "no tab " << sheet.Caption();
    u.ClickAt(at.x(), at.y());
    ASSERT_TRUE(u.WaitFor([&tabs, &sheet] { return tabs.ActivePage() == &sheet && sheet.Showing(); },
                          "the sheet " + sheet.Caption()));
}

void Steps::Retype(User& u, TEdit& edit, const std::string& text) {
    u.Click(edit);
    ASSERT_TRUE(u.WaitFor([&edit] { return edit.Focused(); }, "the keys in " + edit.Name()));
    u.Key("End");
    for (std::size_t n = u.Ask([&edit] { return edit.Text().size(); }); n > 0; --n)
        u.Key("BackSpace");
    u.Type(text);
    ASSERT_TRUE(u.WaitFor([&edit, text] { return edit.Text() == text; }, text + " in " + edit.Name()));
}

void Steps::Pick(User& u, TComboBox& box, int down) {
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

} // namespace xreal
