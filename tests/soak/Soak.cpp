/*
 * Finds, clicks, types into and reads the program's windows for a test's synthetic user. Two
 * threads take part: the user's thread sends mouse and key input and polls, while widgets are
 * looked at on the UI thread through `u.Ask` or inside a `WaitFor` condition. Fields are named by
 * the path of control names leading to them and tree nodes by parent and own text, so both can be
 * found again after a page or tree is rebuilt. Input follows one pattern: wait until the target
 * window or field has the keys, send the input, then wait for its visible effect.
 */
#include "Soak.h"

#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <chrono>
#include <thread>

using xreal::QtDialog;
using xreal::User;

namespace soak {

namespace {

// Null also when the running dialog is of another kind, a file dialog for instance, or when the
// box is already hidden. It reads widgets, so it belongs on the UI thread.
QMessageBox* RunningBox() {
    auto* box = qobject_cast<QMessageBox*>(QtDialog());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

/// A field the soak works: shown, taking input, and of a kind it knows.
bool Workable(TControl* c) {
    QWidget* w = vclqt::WidgetOf(*c);
    if (w == nullptr || !w->isVisible() || !w->isEnabled() || !c->EnabledInTree()) return false;
    // Edits are decided here for good: a read-only or masked one is not worked, and the check box
    // and combo box test below is not reached for it.
    if (auto* e = dynamic_cast<TCustomEdit*>(c))
        return !e->ReadOnly() && dynamic_cast<TMaskEdit*>(c) == nullptr;
    return dynamic_cast<TCheckBox*>(c) != nullptr || dynamic_cast<TComboBox*>(c) != nullptr;
}

// Looks at the kind alone, so it also takes read-only, masked, hidden and disabled fields that
// Workable turns down.
bool OfAKnownKind(TControl* c) {
    return dynamic_cast<TCustomEdit*>(c) != nullptr || dynamic_cast<TCheckBox*>(c) != nullptr ||
           dynamic_cast<TComboBox*>(c) != nullptr;
}

void CollectFields(TControl* c, const std::string& path, bool all,
                   std::vector<std::pair<std::string, TControl*>>& out) {
    // A control "Edit1" inside "Row2" inside the starting group gets "Row2/Edit1"; the group's own
    // name is left out because callers start at its children with an empty path.
    const std::string here = path.empty() ? c->Name() : path + "/" + c->Name();
    // A container that does not qualify itself is still descended into, and a parent comes before
    // its children in the list.
    if (all ? OfAKnownKind(c) : Workable(c)) out.emplace_back(here, c);
    if (auto* w = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i)
            CollectFields(w->Controls(i), here, all, out);
}

/// The fields of the modal dialog that runs, or of the page that shows (its content group
/// stands on the main window's panel); with `all` also those hidden or disabled now.
std::vector<std::pair<std::string, TControl*>> FieldsOf(TMainForm& form, bool all = false) {
    std::vector<std::pair<std::string, TControl*>> out;
    // A modal dialog of ours takes the input: its fields, else the page's.
    if (TCustomForm* modal = Screen->ModalForm()) {
        for (int i = 0; i < modal->ControlCount(); ++i)
            CollectFields(modal->Controls(i), "", all, out);
        // Returned even when empty: the page behind a modal dialog cannot take input, so its
        // fields must not be offered.
        return out;
    }
    for (TCfgPage* page : form.PageFrame) {
        // Slots without a page or group are passed over; the first group that shows is the open
        // page and ends the search.
        if (page == nullptr || page->AdvGroupBox1 == nullptr || !page->AdvGroupBox1->Showing()) continue;
        for (int i = 0; i < page->AdvGroupBox1->ControlCount(); ++i)
            CollectFields(page->AdvGroupBox1->Controls(i), "", all, out);
        break;
    }
    return out;
}

} // namespace

void SoakSteps::ChooseMenu(User& u, TMenuItem* item) {
    // The captions as the menu bar shows them, of the item and of the menu that holds it.
    const auto [menu, entry] = u.Ask([this, item] {
        std::pair<std::string, std::string> captions{{}, item->Caption()};
        for (int i = 0; form->MainMenu && i < form->MainMenu->Items()->Count(); ++i)
            if (form->MainMenu->Items()->Items(i)->IndexOf(item) >= 0)
                captions.first = form->MainMenu->Items()->Items(i)->Caption();
        return captions;
    });
    // A fatal assertion leaves only this function, so a caller that must not go on has to ask
    // HasFatalFailure.
    ASSERT_FALSE(menu.empty()) << "no menu holds " << entry;
    Steps::ChooseMenu(u, menu, entry);
}

void SoakSteps::ChooseRadio(User& u, TRadioButton* button, const std::string& what) {
    ClickIndicator(u, *button);
    ASSERT_TRUE(u.WaitFor([button] { return button->Checked(); }, what));
}

bool SoakSteps::Quietly(User& u, const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    // Each poll is its own trip to the UI thread, which stays free between polls to handle the
    // events the condition waits for.
    return QuietlyHere([&] { return u.Ask(condition); }, bound);
}

bool SoakSteps::QuietlyHere(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    // The condition is tried before the clock, so even a bound of zero gives it one chance. With
    // 15 ms between tries, a bound of 3 s allows about 200 of them.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return true;
}

void SoakSteps::EraseByKeys(User& u, const std::function<std::string()>& shows) {
    // Counted in bytes, which is never fewer than the characters shown. Surplus BackSpaces do
    // nothing in an empty field.
    const std::size_t old = shows().size();
    u.Key("End");
    for (std::size_t i = 0; i < old; ++i)
        u.Key("BackSpace");
    // The outcome is dropped on purpose; TypeInto reads the field again and repeats the erasing,
    // up to three times.
    QuietlyHere([&shows] { return shows().empty(); }, std::chrono::seconds(10));
}

void SoakSteps::TypeInto(User& u, TControl* field, const std::string& text) {
    u.Click(*field);
    // Keys go to whatever has the focus, so typing before this holds would change another field.
    ASSERT_TRUE(u.WaitFor([field] { return HasFocus(*field); },
                          "the keys in " + u.Ask([field] { return field->Name(); })));
    auto shows = [&u, field] {
        return u.Ask([field] {
            auto* e = dynamic_cast<TCustomEdit*>(field);
            return e ? e->Text() : std::string();
        });
    };
    // What stands goes as a user takes it away, key by key from its end; then the new text,
    // taken once the field shows it (or, where its key filter keeps some keys out, after a
    // while).
    for (int attempt = 0; attempt < 3 && !shows().empty(); ++attempt)
        EraseByKeys(u, shows);
    u.Type(text);
    // No failure when the texts differ: a field that takes digits only shows "12" after "12ab",
    // and the wait then simply runs out after 3 s.
    QuietlyHere([&shows, &text] { return shows() == text; }, std::chrono::seconds(3));
}

bool SoakSteps::AnswerFileDialog(User& u, const std::string& name) {
    if (Steps::AnswerFileDialog(u, name)) return true;
    Shot(u, "file-dialog-refuses");
    return false;
}

std::string SoakSteps::BoxText(User& u) {
    return u.Ask([] {
        QMessageBox* box = RunningBox();
        return box ? box->text().toStdString() : std::string();
    });
}

bool SoakSteps::ClickBoxButton(User& u, int standardButton) {
    // `button` gives null for a standard button the box lacks, which AnswerWith turns into false
    // without a click. Callers use that to try No or Yes first and something else after.
    return AnswerWith(u, [standardButton](QMessageBox& box) {
        return box.button(static_cast<QMessageBox::StandardButton>(standardButton));
    });
}

bool SoakSteps::AnswerWith(User& u, const std::function<QAbstractButton*(QMessageBox&)>& which,
                           std::string* text) {
    // Once the box has the keys: the user answers what shows. Quietly: a box seen a moment ago
    // may have gone with a key sent before.
    const bool ready = QuietlyHere(
        [&u] {
            const xreal::XWindow window = u.Ask([] {
                QMessageBox* box = RunningBox();
                return box ? static_cast<xreal::XWindow>(box->winId()) : xreal::XWindow(0);
            });
            return window != 0 && u.FocusWindow() == window;
        },
        std::chrono::seconds(20));
    if (!ready) return false;
    // QPointer turns null when Qt deletes the widget, so a box that closes between these steps
    // reads as gone instead of leaving a dangling pointer.
    QPointer<QMessageBox> box;
    QPointer<QAbstractButton> button;
    // The box is looked up anew because it may have changed since the wait. Box, button and text
    // are taken in one trip so that they belong together.
    u.Ask([&] {
        box = RunningBox();
        button = box ? which(*box) : nullptr;
        if (text && box) *text = box->text().toStdString();
        return 0;
    });
    if (button.isNull()) return false;
    u.ClickOn([&button] { return button.data(); });
    return u.WaitFor([&box] { return box.isNull() || !box->isVisible(); }, "the box gone");
}

void SoakSteps::DismissBoxes(User& u, std::vector<std::string>* texts) {
    // Ten rounds at most, so a box that keeps coming back cannot hold the run forever.
    for (int round = 0; round < 10 && u.Ask([] { return RunningBox() != nullptr; }); ++round) {
        std::string text;
        const bool answered = AnswerWith(
            u,
            [](QMessageBox& box) {
                // From the least committing answer to the most: a box with Yes and No and no
                // escape button set gets No, and a box with a single button of another kind gets
                // that one.
                QAbstractButton* b = box.escapeButton();
                if (!b) b = box.button(QMessageBox::Cancel);
                if (!b) b = box.button(QMessageBox::No);
                if (!b) b = box.defaultButton();
                if (!b && !box.buttons().isEmpty()) b = box.buttons().front();
                return b;
            },
            &text);
        // Noted even when the answer failed; the text is empty if the box went before it could be
        // read.
        if (texts) texts->push_back(text);
        std::fprintf(stderr, "soak:   box: %s\n", text.c_str());
        if (!answered) return;
    }
}

bool SoakSteps::CloseModals(User& u, std::vector<std::string>* seen) {
    for (int round = 0; round < 10; ++round) {
        DismissBoxes(u, seen);
        // A Qt dialog is named before a form of the program; an empty name means nothing modal is
        // left, the one way to a true result.
        const std::string modal = u.Ask([] {
            if (QDialog* d = QtDialog()) return std::string(d->metaObject()->className());
            TCustomForm* f = Screen->ModalForm();
            return f ? std::string(f->ClassName()) : std::string();
        });
        if (modal.empty()) return true;
        if (seen) seen->push_back(modal);
        std::fprintf(stderr, "soak:   closing %s\n", modal.c_str());
        // Escape once the window has the keys.
        const xreal::XWindow window = u.Ask([] {
            // Same precedence as for the name above, so the window waited for is the one just
            // noted.
            QWidget* w = QtDialog() ? static_cast<QWidget*>(QtDialog())
                                    : (Screen->ModalForm() ? vclqt::WidgetOf(*Screen->ModalForm()) : nullptr);
            return w ? static_cast<xreal::XWindow>(w->window()->winId()) : xreal::XWindow(0);
        });
        QuietlyHere([&u, window] { return u.FocusWindow() == window; }, std::chrono::seconds(10));
        u.Key("Escape");
        u.WaitFor(
            [&modal] {
                if (QDialog* d = QtDialog()) return std::string(d->metaObject()->className()) != modal;
                TCustomForm* f = Screen->ModalForm();
                return f == nullptr || std::string(f->ClassName()) != modal;
            },
            "the " + modal + " closed", std::chrono::seconds(5));
    }
    return false;
}

bool SoakSteps::BackAtMain(User& u) {
    return u.WaitFor(
        [this] {
            // Both modal notions are asked, since a Qt dialog such as the file dialog need not be
            // a modal form.
            return Screen->ModalForm() == nullptr && QApplication::activeModalWidget() == nullptr &&
                   Usable(*form);
        },
        "back at the main window");
}

namespace {
/// A node by the text of its parent and its own: two nodes of one text ("(0) JQW" under Lines
/// and under Outputs) open different pages.
std::string Qualified(const std::string& parent, const std::string& text) {
    // Only the direct parent counts: "(0) JQW" under "Lines" becomes "Lines/(0) JQW", and a top
    // node keeps its bare text. The soak test recognises line pages by the "Lines/" prefix, so the
    // separator matters there too.
    return parent.empty() ? text : parent + "/" + text;
}
std::string Qualified(const TTreeNode* n) {
    return Qualified(n->Parent() ? n->Parent()->Text() : std::string(), n->Text());
}
} // namespace

std::vector<std::string> SoakSteps::NodeTexts(User& u) {
    return u.Ask([this] {
        std::vector<std::string> names;
        if (form->TreeView == nullptr || !form->TreeView->Visible()) return names;
        for (TTreeNode* n = form->TreeView->Items().GetFirstNode(); n != nullptr; n = n->GetNext())
            names.push_back(Qualified(n));
        return names;
    });
}

std::string SoakSteps::SelectedNode(User& u) {
    return u.Ask([this] {
        TTreeNode* n = form->TreeView ? form->TreeView->Selected() : nullptr;
        return n ? Qualified(n) : std::string();
    });
}

bool SoakSteps::ClickNodeNamed(User& u, const std::string& node) {
    const QPoint at = u.Ask([this, &node] {
        // Searches Qt's items, because the click needs their place on screen; the names must be
        // built just as NodeTexts builds them or nothing matches.
        auto* tree = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
        for (QTreeWidgetItemIterator it(tree); tree && *it; ++it) {
            QTreeWidgetItem* item = *it;
            const std::string parent = item->parent() ? item->parent()->text(0).toStdString() : std::string();
            if (Qualified(parent, item->text(0).toStdString()) != node) continue;
            // Scrolled first, since the rectangle is relative to the viewport and moves with it.
            // An item at left 40, top 100 and height 21 is clicked at (60, 110).
            tree->scrollToItem(item);
            const QRect r = tree->visualItemRect(item);
            return QPoint(r.left() + 20, r.center().y());
        }
        return QPoint(-1, -1);
    });
    if (at.x() < 0) return false;
    u.ClickOn(
        [this] {
            // The viewport and not the tree widget is the target, because the point was measured
            // in viewport coordinates.
            auto* tree = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
            return tree ? tree->viewport() : nullptr;
        },
        at.x(), at.y());
    return true;
}

std::vector<std::string> SoakSteps::PageFields(User& u) {
    return u.Ask([this] {
        std::vector<std::string> paths;
        for (const auto& [path, control] : FieldsOf(*form))
            paths.push_back(path);
        return paths;
    });
}

TControl* SoakSteps::PageField(User& u, const std::string& path) {
    // Null too when the field exists but is hidden or disabled now. The pointer is good only while
    // the page's controls live, so keep the path and ask again after the page changes.
    return u.Ask([this, &path]() -> TControl* {
        for (const auto& [p, control] : FieldsOf(*form))
            if (p == path) return control;
        return nullptr;
    });
}

std::string SoakSteps::Shown(User& u, const std::string& path) {
    return u.Ask([this, &path] { return ShownNow(path); });
}

std::string SoakSteps::ShownNow(const std::string& path) {
    // Hidden and disabled fields are included, so a field that another one switched off after it
    // was worked can still be compared.
    for (const auto& [p, c] : FieldsOf(*form, true)) {
        if (p != path) continue;
        if (auto* e = dynamic_cast<TCustomEdit*>(c)) return e->Text();
        if (auto* b = dynamic_cast<TCheckBox*>(c)) return std::string(b->Checked() ? "checked" : "unchecked");
        if (auto* x = dynamic_cast<TComboBox*>(c)) return x->Text();
    }
    // A text of its own, so that a missing field is not mistaken for an empty edit.
    return "(not there)";
}

} // namespace soak
