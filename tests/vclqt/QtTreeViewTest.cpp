// Tree views on the real QTreeWidget: the loaded tree shows, a click selects through
// OnChanging (a refusal is put back), the open/close buttons ask the control, and the nodes
// show their pictures from the image list (the selected-image while selected).
#include "vcl/Form.h"
#include "vcl/ImageList.h"
#include "vcl/Picture.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A 16x16 bitmap of one colour whose lower-left pixel is white: the image list masks by
/// that pixel, so the rest stays visible.
std::vector<std::uint8_t> Bitmap(std::uint32_t rgb) {
    std::vector<std::uint8_t> b{'B', 'M'};
    // Appends the lowest bytes of v, low byte first, as the bitmap format wants: put(54, 4) gives
    // 54, 0, 0, 0.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // A row takes 16 * 3 = 48 bytes. That is already a multiple of four, so the rows need no fill
    // bytes; another size might.
    const int size = 16, stride = size * 3;
    // The file header: a total of 54 + 48 * 16 = 822 bytes, a reserved field, and the offset of
    // the pixels after 14 + 40 bytes of headers.
    put(54 + stride * size, 4);
    put(0, 4);
    put(54, 4);
    // The info header starts with its own length. The height is written as a positive number,
    // which is what makes the rows run bottom-up.
    put(40, 4);
    put(size, 4);
    put(size, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * size, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // Low byte first also gives the blue, green, red order of a 24-bit pixel: 0xFF0000 is stored
    // as 0, 0, 255 and shows as red.
    for (int i = 0; i < size * size; ++i)
        put(i == 0 ? 0xFFFFFFu : rgb, 3); // bottom-up: the first pixel is the lower left
    return b;
}

// A form with a four-node tree whose events go to a log. Tests call Show() themselves, so they can
// set up the tree before its widget appears, and then compare the tree's nodes with the widget's
// items.
class QtTreeViewTest : public ::testing::Test {
protected:
    QtTreeViewTest() {
        form->SetBounds(0, 0, 300, 240);
        tree->SetParent(form.get());
        tree->SetBounds(10, 10, 250, 200);
        // The tabs give the level. Items().Item(n) counts through all nodes from top to bottom, so
        // Anlage is 0, Zentrale 1, Melder 2 and System 3.
        tree->LoadFromText("Anlage\n\tZentrale\n\tMelder\nSystem");
        tree->OnChanging = [this](TObject*, TTreeNode* node, bool& allow) {
            log.push_back("changing:" + (node ? node->Text() : "nil"));
            // The attempt is logged before the answer is given, so a refused change still leaves
            // its entry.
            allow = allowChange;
        };
        tree->OnChange = [this](TObject*, TTreeNode* node) {
            log.push_back("change:" + (node ? node->Text() : "nil"));
        };
        tree->OnClick = [this](TObject*) { log.push_back("click"); };
    }
    void Show() {
        form->Show();
        QApplication::processEvents();
    }
    QTreeWidget* View() const { return dynamic_cast<QTreeWidget*>(vclqt::WidgetOf(*tree)); }
    // The rectangle is in the viewport's coordinates, so clicks have to go to the viewport and not
    // to the view.
    QPoint Center(QTreeWidgetItem* item) const { return View()->visualItemRect(item).center(); }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TTreeView* tree = new TTreeView(form.get());
    std::vector<std::string> log;
    bool allowChange = true;
};

TEST_F(QtTreeViewTest, TheLoadedTreeShowsAndClicksSelectThroughOnChanging) {
    Show();
    QTreeWidget* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->topLevelItemCount(), 2);
    QTreeWidgetItem* anlage = view->topLevelItem(0);
    ASSERT_EQ(anlage->childCount(), 2);
    EXPECT_EQ(anlage->child(1)->text(0).toStdString(), "Melder");
    EXPECT_FALSE(anlage->isExpanded());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Center(view->topLevelItem(1)));
    EXPECT_EQ(tree->Selected(), tree->Items().Item(3));
    EXPECT_EQ(view->currentItem(), view->topLevelItem(1));
    allowChange = false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Center(anlage));
    EXPECT_EQ(tree->Selected(), tree->Items().Item(3));
    EXPECT_EQ(view->currentItem(), view->topLevelItem(1)); // the refusal is put back
    // The refused click ends without a change entry, but the click itself is still reported.
    EXPECT_EQ(log, (std::vector<std::string>{"changing:System", "change:System", "click", "changing:Anlage",
                                             "click"}));
}

TEST_F(QtTreeViewTest, TheOpenButtonAsksOnExpandingAndAKeyWalksTheTree) {
    bool allowExpand = false;
    tree->OnExpanding = [&](TObject*, TTreeNode*, bool& allow) { allow = allowExpand; };
    Show();
    QTreeWidget* view = View();
    QTreeWidgetItem* anlage = view->topLevelItem(0);
    const QRect row = view->visualItemRect(anlage);
    // The open button sits in the indentation left of the row's rectangle. With an indentation of
    // 20 and a row starting at 20, the click lands at x = 10.
    const QPoint button(row.left() - view->indentation() / 2, row.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button);
    EXPECT_FALSE(tree->Items().Item(0)->Expanded());
    EXPECT_FALSE(anlage->isExpanded());
    allowExpand = true;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(tree->Items().Item(0)->Expanded());
    EXPECT_TRUE(anlage->isExpanded());
    EXPECT_EQ(tree->Selected(), nullptr); // the button does not select

    view->setFocus();
    // With nothing selected, the first Down lands on Anlage. The second enters the open branch and
    // reaches Zentrale, so the walk depends on the branch having been opened above.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), tree->Items().Item(1));
    EXPECT_EQ(view->currentItem(), anlage->child(0));
    tree->Items().Item(0)->Collapse(false); // from code, and the hidden selection moves up
    EXPECT_FALSE(anlage->isExpanded());
    // Zentrale is no longer visible, so its parent becomes the current item.
    EXPECT_EQ(view->currentItem(), anlage);
}

TEST_F(QtTreeViewTest, NodesShowTheirPictureAndTheSelectedPictureWhileSelected) {
    TImageList images(form.get());
    // The pictures are added in this order, which makes index 0 red, 1 green and 2 blue.
    for (std::uint32_t rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        TPicture picture;
        ASSERT_TRUE(picture.LoadFromData(Bitmap(rgb)));
        images.Add(picture);
    }
    TTreeNode* system = tree->Items().Item(3);
    system->SetImageIndex(1);
    system->SetSelectedIndex(2);
    Show();
    QTreeWidgetItem* item = View()->topLevelItem(1);
    // Samples the middle of the picture, well away from the white corner pixel that sets the mask.
    // The icon is read afresh on every call.
    auto shown = [&] { return item->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_TRUE(item->icon(0).isNull()); // no image list yet
    tree->SetImages(&images);
    EXPECT_EQ(shown(), QColor(0, 255, 0));
    tree->SetSelected(system);
    EXPECT_EQ(shown(), QColor(0, 0, 255));
    // Anlage was given no index of its own and shows picture 0.
    EXPECT_EQ(View()->topLevelItem(0)->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(255, 0, 0));
    tree->SetSelected(nullptr);
    EXPECT_EQ(shown(), QColor(0, 255, 0));
}

TEST_F(QtTreeViewTest, ChangesBetweenBeginUpdateAndEndUpdateShowAtTheEnd) {
    Show();
    QTreeWidget* view = View();
    tree->Items().BeginUpdate();
    TTreeNode* node = tree->Items().AddChild(nullptr, "Neu");
    node->SetText("Neu 2");
    // Neither the new node nor its changed text has reached the widget yet.
    EXPECT_EQ(view->topLevelItemCount(), 2);
    tree->Items().EndUpdate();
    // The node arrives once, already with its second text.
    ASSERT_EQ(view->topLevelItemCount(), 3);
    EXPECT_EQ(view->topLevelItem(2)->text(0).toStdString(), "Neu 2");
    // Outside an update the deletion shows at once. Anlage goes together with its children, so
    // System moves up to be the first item.
    tree->Items().Item(0)->Delete();
    EXPECT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "System");
}

TEST_F(QtTreeViewTest, TheCanvasFontColourDrawsEveryNodeAndOutlivesAReload) {
    // A child in a closed branch has no visible row, so there would be nothing to grab for it.
    tree->FullExpand();
    Show();
    QTreeWidget* view = View();
    // Whether the row of `item` has text pixels of pure-ish red.
    auto redInk = [&](QTreeWidgetItem* item) {
        const QImage shot = view->viewport()->grab(view->visualItemRect(item)).toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Smoothed letters have blended edges, so a range is accepted: (220, 60, 60)
                // counts as red, (255, 128, 128) does not.
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) return true;
            }
        return false;
    };
    // Shows that the row has no red of its own, without which the checks below would prove
    // nothing.
    EXPECT_FALSE(redInk(view->topLevelItem(1)));
    tree->SetCanvasFontColor(clRed);
    EXPECT_TRUE(redInk(view->topLevelItem(1)));
    EXPECT_TRUE(redInk(view->topLevelItem(0)->child(1)));
    tree->LoadFromText("Kunde\n\tWege");
    // The reload brings new nodes, and the child needs an open parent again before its row can be
    // grabbed.
    tree->FullExpand();
    EXPECT_TRUE(redInk(view->topLevelItem(0)->child(0)));
    tree->SetCanvasFontColor(clDefault);
    EXPECT_FALSE(redInk(view->topLevelItem(0)));
}

} // namespace
