// A sheet behind the active one gets its widgets only as it first shows: the user's click on
// its tab finds its controls where they are drawn, typing reaches them, and Tab leaves the
// sheet for the control after the page control.
#include "Steps.h"

#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/qt/QtPlatform.h"

#include <QTabBar>
#include <QTabWidget>

#include <atomic>

namespace xreal {

namespace {
// A small modal form with an edit above a page control of two sheets and an edit below it. The
// second sheet stays unshown until the test clicks its tab. The struct holds plain pointers and
// deletes nothing; the form is handed its owner.
struct Sheets {
    explicit Sheets(TComponent* owner) : form(new TForm(owner)) {
        form->SetName("FormSheets");
        form->SetCaption("Sheets");
        form->BorderStyle = TFormBorderStyle::bsDialog;
        form->Position = TPosition::poMainFormCenter;
        form->SetBounds(0, 0, 360, 260);
        // The form is passed as owner of each edit, while the parent decides whether it lies on
        // the form or on a sheet.
        auto edit = [this](TWinControl* parent, const char* name, int top) {
            auto* e = new TEdit(form);
            e->SetName(name);
            e->SetParent(parent);
            e->SetBounds(16, top, 200, 21);
            return e;
        };
        first = edit(form, "EditFirst", 8);
        pages = new TPageControl(form);
        pages->SetName("PageControlSheets");
        pages->SetParent(form);
        pages->SetBounds(8, 36, 340, 150);
        for (const char* caption : {"General", "Messages"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
        }
        // The first sheet is made active explicitly, so that EditMessage lies on a sheet not yet
        // shown.
        pages->SetActivePage(pages->Pages(0));
        edit(pages->Pages(0), "EditGeneral", 16);
        message = edit(pages->Pages(1), "EditMessage", 16);
        message->SetText("old");
        last = edit(form, "EditLast", 196);
    }
    TForm* form;
    TPageControl* pages;
    TEdit* first;
    TEdit* message;
    TEdit* last;
    // Set when the modal run returns and polled from the user's side, hence atomic.
    std::atomic<bool> ended{false};
};
} // namespace

class LateSheet : public Steps {};

TEST_F(LateSheet, ClickTypeAndTabOnASheetShownLater) {
    StartProgram();
    Sheets s(form.get());
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // ShowModal returns only once the form closes, so it is queued with Later and the user's
        // steps can go on meanwhile.
        u.Later([&s] {
            s.form->ShowModal();
            s.ended = true;
        });
        ASSERT_TRUE(WaitForModal(
            u, [&s] { return Screen->ModalForm() == s.form ? s.form : nullptr; }, "the form with sheets"));
        EXPECT_FALSE(u.Ask([&s] { return vclqt::WidgetOf(*s.message) != nullptr; }))
            << "the second sheet's widgets wait for it";
        // The tab bar is looked up on each call, and is null if the page control's widget is no
        // QTabWidget.
        const auto bar = [&s]() -> QWidget* {
            auto* tabs = dynamic_cast<QTabWidget*>(vclqt::WidgetOf(*s.pages));
            return tabs ? tabs->tabBar() : nullptr;
        };
        // The centre of tab 1 is in the tab bar's own coordinates, which is why the click goes to
        // the bar and not to the page control.
        const QPoint tab = u.Ask([&bar] { return static_cast<QTabBar*>(bar())->tabRect(1).center(); });
        u.ClickOn(bar, tab.x(), tab.y());
        ASSERT_TRUE(u.WaitFor(
            [&s] {
                // An active page alone is not enough: the edit's widget must exist and be visible
                // before it can be clicked.
                QWidget* w = vclqt::WidgetOf(*s.message);
                return s.pages->ActivePage() == s.pages->Pages(1) && w && w->isVisible();
            },
            "the second sheet shown"));
        u.Click(*s.message);
        ASSERT_TRUE(u.WaitFor([&s] { return s.message->Focused(); }, "the keys in the sheet's edit"));
        // The click may set the caret anywhere in "old"; End moves it behind the last letter, so
        // typing "er" gives "older".
        u.Key("End");
        u.Type("er");
        EXPECT_TRUE(u.WaitFor([&s] { return s.message->Text() == "older"; }, "the typed text"));
        u.Key("Tab");
        EXPECT_TRUE(u.WaitFor([&s] { return s.last->Focused(); }, "Tab to the control after the sheets"));
        u.Ask([&s] {
            s.form->Close();
            return true;
        });
        // The flag is awaited before the main window is checked, so ShowModal has returned by
        // then.
        EXPECT_TRUE(u.WaitUntil([&] { return s.ended.load(); }, "the end of the modal run"));
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
