// An older file opened and browsed page by page, as a user looks through what a colleague left:
// File > Open with the keys, then every node of the tree clicked in turn, then the tree walked
// with the Down key. Each page is left without a message, and Save and Back stay off: nothing
// was changed.
#include "Steps.h"

#include "legacy/fixtures/CrossedAreasFile.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/main/Main.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <string>
#include <vector>

namespace xreal {

namespace {

/// Where the user clicks to pick the tree's node number `index` in the order it shows them.
std::pair<int, int> NodePointAt(const TTreeView& tree, int index) {
    auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(tree));
    if (!w) return {-1, -1};
    QTreeWidgetItemIterator it(w);
    for (int i = 0; *it && i < index; ++it)
        ++i;
    if (!*it) return {-1, -1};
    ScrollIntoView(*w);
    w->scrollToItem(*it);
    const QRect r = w->visualItemRect(*it);
    const QPoint at = w->viewport()->mapToGlobal(QPoint(r.left() + 20, r.center().y()));
    return {at.x(), at.y()};
}

} // namespace

class OlderFile : public Steps {};

TEST_F(OlderFile, OpenedAndBrowsedPageByPageEveryPageLetsTheUserGo) {
    StartProgram();
    const std::string file = tmp / "Alt.ISDNIP";
    const std::vector<std::uint8_t> image = legacyfx::CrossedAreasImage(legacyfx::TGen::V680);
    ASSERT_TRUE(rtl::WriteFileAtomic(file, std::string(image.begin(), image.end())));
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        ChooseMenu(u, "&File", "&Open...");
        ASSERT_NE(WaitForQtDialog(u, "the open dialog", "QFileDialog"), 0u);
        u.Type(file);
        u.Key("Return");
        // The open may tell of the announcements the fresh settings lack; each box is answered.
        ASSERT_TRUE(u.WaitFor(
            [this] {
                return QApplication::activeModalWidget() != nullptr ||
                       rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName) == "Alt";
            },
            "the file opened"));
        while (u.Ask([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }))
            AnswerBox(u, QMessageBox::Ok);
        ASSERT_TRUE(
            u.WaitFor([this] { return rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName) == "Alt"; },
                      "the file opened"));
        ExpectBackAtTheMainWindow(u, nullptr);
        const int count = u.Ask([this] { return form->TreeView->Items().Count(); });
        ASSERT_GT(count, 20);
        // Once the node is chosen, or a message holds the user where they were: no message may,
        // and Save and Back stay off.
        const auto letsGo = [&](const std::function<bool(const TTreeNode*)>& chosen) {
            ASSERT_TRUE(u.WaitFor(
                [this, &chosen] {
                    return QApplication::activeModalWidget() != nullptr || chosen(form->TreeView->Selected());
                },
                "the node chosen"));
            const std::string box = u.Ask([] {
                auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return b ? b->text().toStdString() : std::string();
            });
            if (!box.empty()) Shot(u, "older-file-held");
            ASSERT_EQ(box, "") << "a page held the user with a message";
            const auto [save, back] = u.Ask([this] {
                return std::pair<bool, bool>(form->AdvSmoothButtonSave->Enabled(),
                                             form->AdvSmoothButtonBack->Enabled());
            });
            EXPECT_FALSE(save) << "Save turned on without a change";
            EXPECT_FALSE(back) << "Back turned on without a change";
        };
        for (int i = 1; i < count; ++i) {
            const std::string text = u.Ask([this, i] { return form->TreeView->Items().Item(i)->Text(); });
            SCOPED_TRACE(text);
            const auto [x, y] = u.Ask([this, i] { return NodePointAt(*form->TreeView, i); });
            ASSERT_GE(x, 0);
            u.ClickAt(x, y);
            letsGo([i](const TTreeNode* n) { return n != nullptr && n->AbsoluteIndex() == i; });
            if (HasFatalFailure()) return;
            if (text.find("Panel interface ABI") != std::string::npos) Shot(u, "older-file-abi-page");
        }

        // The keys browse as well: a click on the first node, then Down from page to page to the
        // last one the tree shows.
        const auto [x0, y0] = u.Ask([this] { return NodePointAt(*form->TreeView, 0); });
        ASSERT_GE(x0, 0);
        u.ClickAt(x0, y0);
        letsGo([](const TTreeNode* n) { return n != nullptr && n->AbsoluteIndex() == 0; });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(u.WaitFor([this] { return HasFocus(*form->TreeView); }, "the keys in the tree"));
        const auto isLast = [this] {
            auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
            return w != nullptr && w->currentItem() != nullptr && w->itemBelow(w->currentItem()) == nullptr;
        };
        int steps = 0;
        while (!u.Ask(isLast) && steps < count) {
            const int was = u.Ask([this] { return form->TreeView->Selected()->AbsoluteIndex(); });
            SCOPED_TRACE(u.Ask([this] { return form->TreeView->Selected()->Text(); }) + ", then Down");
            u.Key("Down");
            letsGo([was](const TTreeNode* n) { return n != nullptr && n->AbsoluteIndex() != was; });
            if (HasFatalFailure()) return;
            ++steps;
        }
        const int topLevel = u.Ask([this] {
            int n = 0;
            for (int i = 0; i < form->TreeView->Items().Count(); ++i)
                n += form->TreeView->Items().Item(i)->Parent() == nullptr ? 1 : 0;
            return n;
        });
        EXPECT_GE(steps, topLevel - 1) << "the keys passed every top-level node";
        EXPECT_TRUE(u.Ask([this] { return form->Doc().CfgModified == 0; }));
    });
}

} // namespace xreal
