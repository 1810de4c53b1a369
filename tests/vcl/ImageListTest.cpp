// Image lists: pictures keep their index, strips split into cells, and a control that shows a
// list's picture can tell which one it shows.
#include "vcl/ImageList.h"
#include "TestPictures.h"
#include "rtl/TempFolder.h"
#include "support/TestLoop.h"
#include "vcl/Form.h"
#include "vcl/Image.h"

#include <memory>

namespace {

using vcltest::MakeBmp;

// Checks an image list by the indexes it hands out and by the DataId of its pictures, which shows
// whether a slot still holds the same picture without comparing pixels. Generated bitmaps of a
// chosen size and colour serve as input, and the fixture fills a list with four of them. An image
// control on the same form shows how a displayed picture keeps its link to the list and index it
// came from.
TPicture Bmp(int width, int height, std::uint32_t rgb = 0xFF0000) {
    TPicture p;
    p.LoadFromData(MakeBmp(width, height, rgb));
    return p;
}

class ImageListTest : public testing_support::LoopTest {
protected:
    ImageListTest() {
        leds = new TImageList(form.get());
        // The LEDs: off, green, red, yellow, each a 16x16 bitmap of its own.
        for (std::uint32_t rgb : {0x808080u, 0x00FF00u, 0xFF0000u, 0xFFFF00u})
            leds->Add(Bmp(16, 16, rgb));
        image = new TImage(form.get());
        image->SetParent(form.get());
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TImageList* leds = nullptr;
    TImage* image = nullptr;
};

TEST_F(ImageListTest, PicturesKeepTheIndexTheyWereAddedAt) {
    EXPECT_EQ(leds->Count(), 4);
    const TPicture red = leds->Picture(2);
    EXPECT_EQ(red.SourceList(), leds);
    EXPECT_EQ(red.SourceIndex(), 2);
    // Indexes 0 to 3 are taken by the fixture's pictures, so the new one gets 4.
    EXPECT_EQ(leds->Add(Bmp(16, 16)), 4);
    EXPECT_EQ(leds->Picture(2).DataId(), red.DataId()) << "adding leaves the others where they are";
    leds->Replace(1, Bmp(16, 16, 0x0000FF));
    EXPECT_EQ(leds->Picture(2).DataId(), red.DataId());
    // An index past the end gives an empty picture instead of failing.
    EXPECT_TRUE(leds->Picture(9).Empty());
}

TEST_F(ImageListTest, ImageShownFromTheListReportsListAndIndex) {
    EXPECT_EQ(image->ImageIndexShown(), -1);
    ASSERT_TRUE(leds->GetBitmap(1, image));
    EXPECT_EQ(image->ShownFrom(), leds);
    EXPECT_EQ(image->ImageIndexShown(), 1);
    EXPECT_EQ(image->Picture().DataId(), leds->Picture(1).DataId());

    leds->GetBitmap(3, image);
    EXPECT_EQ(image->ImageIndexShown(), 3) << "the LED changed";
    EXPECT_FALSE(leds->GetBitmap(7, image));
    EXPECT_EQ(image->ImageIndexShown(), 3) << "an index out of range leaves the image";

    // Loading data straight into the shown picture cuts its link to the list, so the index falls
    // back to -1.
    image->Picture().LoadFromData(MakeBmp(8, 8));
    EXPECT_EQ(image->ImageIndexShown(), -1) << "a picture of its own comes from no list";
    EXPECT_EQ(image->ShownFrom(), nullptr);
}

TEST_F(ImageListTest, AStripGivesOnePicturePerCell) {
    TImageList strip(nullptr);
    strip.SetWidth(10);
    strip.SetHeight(12);
    // A width of 40 holds four cells of 10. Add returns the index of the first, so the next
    // picture goes to 4.
    EXPECT_EQ(strip.Add(Bmp(40, 12)), 0);
    EXPECT_EQ(strip.Count(), 4);
    EXPECT_EQ(strip.Add(Bmp(10, 12)), 4);
    const TPicture third = strip.Picture(2);
    EXPECT_TRUE(third.IsCell());
    // Cell 2 starts at 2 * 10 = 20 in the strip.
    EXPECT_EQ(third.CellLeft(), 20);
    EXPECT_EQ(third.Width(), 10);
    EXPECT_EQ(third.Height(), 12);
    EXPECT_EQ(strip.Add(TPicture()), -1);
}

TEST_F(ImageListTest, DeleteMovesLaterPicturesUpAndResizingEmptiesTheList) {
    // Taken before the deletion, because afterwards index 3 no longer exists and yellow is found
    // at 2.
    const auto yellow = leds->Picture(3).DataId();
    leds->Delete(1);
    EXPECT_EQ(leds->Count(), 3);
    EXPECT_EQ(leds->Picture(2).DataId(), yellow);
    leds->SetWidth(32);
    EXPECT_EQ(leds->Count(), 0);
}

TEST_F(ImageListTest, AddFromFileReadsTheFile) {
    rtltest::TempFolder dir;
    dir.Write("leds.bmp", vcltest::AsString(MakeBmp(32, 16)));
    // The 32x16 file splits into two 16x16 cells at 4 and 5, which makes the count 6.
    EXPECT_EQ(leds->AddFromFile(dir / "leds.bmp"), 4);
    EXPECT_EQ(leds->Count(), 6);
    EXPECT_EQ(leds->AddFromFile(dir / "none.bmp"), -1);
}

TEST_F(ImageListTest, ChangeLinksHearOfChangesAndLoseTheListWhenItGoes) {
    TChangeLink link;
    int changes = 0;
    link.OnChange = [&] { ++changes; };
    link.SetSender(leds);
    leds->Add(Bmp(16, 16));
    leds->Clear();
    // One change for the Add and one for the Clear.
    EXPECT_EQ(changes, 2);
    // The link outlives the list here, so the list must clear the link's sender as it goes, or a
    // dangling pointer would remain.
    delete leds;
    EXPECT_EQ(link.Sender(), nullptr);
}

TEST_F(ImageListTest, AutoSizeTakesThePicturesSize) {
    image->SetAutoSize(true);
    leds->GetBitmap(0, image);
    EXPECT_EQ(image->Width(), 16);
    EXPECT_EQ(image->Height(), 16);
}

} // namespace
