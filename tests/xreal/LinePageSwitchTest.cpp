// The line page kept from one module's node to the next on the real X server: the user clicks
// the second module's lines in the tree, and the page lays itself out for it without hiding and
// showing again what shows in both (the page itself among them).
#include "LineSteps.h"

#include "core/Globalfkt.h"
#include "ui/lines/FrameLinie.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace xreal {

namespace {
/// The widgets that were hidden while it watched.
class Hidings : public QObject {
public:
    Hidings() { QApplication::instance()->installEventFilter(this); }
    ~Hidings() override { QApplication::instance()->removeEventFilter(this); }
    Hidings(const Hidings&) = delete;
    Hidings& operator=(const Hidings&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && !w->isWindow() && event->type() == QEvent::Hide) hidden.emplace(w, w);
        return false;
    }
    /// Those that show again now: hidden and shown for nothing, and painted again whole.
    std::string ShownAgain() const {
        std::string out;
        for (const auto& [key, w] : hidden)
            if (w && w->isVisible()) out += std::string(w->metaObject()->className()) + " ";
        return out;
    }

private:
    std::map<const QWidget*, QPointer<QWidget>> hidden;
};
} // namespace

using LinePageSwitch = LineSteps;

TEST_F(LinePageSwitch, TheNextModulesLinesLeaveWhatStaysWhereItWas) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // A second module of the first one's kind: its lines open on the same page.
        const std::string second = u.Ask([this] {
            form->Doc().CfgData.Modul[1].Typ = form->Doc().CfgData.Modul[0].Typ;
            form->GlobalFkt->BuildTreeView();
            for (int i = 0; i < form->TreeView->Items().Count(); ++i)
                if (form->TreeView->Items().Item(i)->Text().rfind("(1) ", 0) == 0)
                    return form->TreeView->Items().Item(i)->Text();
            return std::string();
        });
        ASSERT_FALSE(second.empty());
        TFrame_Linie* page = OpenLines(u);
        ASSERT_NE(page, nullptr);
        std::unique_ptr<Hidings> hidings;
        u.Ask([&hidings] {
            hidings = std::make_unique<Hidings>();
            return true;
        });
        ChooseNode(u, second);
        ASSERT_TRUE(u.WaitFor(
            [this, page] {
                return form->PageFrame[static_cast<int>(TPageSlot::Linie)] == page && page->PageModule == 1 &&
                       page->AdvGroupBox1->Visible();
            },
            "the second module's lines on the kept page"));
        Shot(u, "line-page-second-module");
        EXPECT_EQ(u.Ask([&hidings] {
            const std::string again = hidings->ShownAgain();
            hidings.reset();
            return again;
        }),
                  "");
    });
}

} // namespace xreal
