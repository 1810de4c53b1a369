// Images and image lists through Qt: the picture is decoded and painted by the control's
// rules, and the image list's pictures reach Qt by their index.
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// The bytes of an image file of one colour, encoded by Qt in `format` ("PNG", "BMP", "JPEG").
std::vector<std::uint8_t> Encoded(int width, int height, QColor colour, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save writes into the device, which has to be open for writing by then.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    // The two iterators pick the vector's range constructor, which turns each char into an
    // unsigned byte.
    return {bytes.begin(), bytes.end()};
}

// Puts a 100 by 80 image control on a white form and shows it before the test body runs. The tests
// then change the picture or the placing flags and look at single pixels of a fresh rendering.
class QtImageTest : public ::testing::Test {
protected:
    QtImageTest() {
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clWhite);
        image = new TImage(form.get());
        image->SetParent(form.get());
        image->SetBounds(10, 10, 100, 80);
        form->Show();
        QApplication::processEvents();
    }
    // Renders the widget at the time of the call, so a picture taken earlier does not follow later
    // changes. Pixels count from the control's own top left corner, not from the form's.
    QImage Shown() const { return vclqt::WidgetOf(*image)->grab().toImage(); }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TImage* image = nullptr;
};

TEST_F(QtImageTest, EachFormatIsDecodedAndPaintedAtTheTopLeft) {
    for (const char* format : {"PNG", "BMP", "JPEG"}) {
        ASSERT_TRUE(image->Picture().LoadFromData(Encoded(40, 30, Qt::red, format))) << format;
        const QImage shown = Shown();
        // Limits instead of an exact colour, because JPEG is lossy and may shift the red a little.
        EXPECT_GT(shown.pixelColor(5, 5).red(), 240) << format;
        EXPECT_LT(shown.pixelColor(5, 5).green(), 20) << format;
        // (60, 50) lies beyond the 40 by 30 picture but still inside the 100 by 80 control.
        EXPECT_NE(shown.pixelColor(60, 50), shown.pixelColor(5, 5)) << format << ": outside the picture";
    }
}

TEST_F(QtImageTest, StretchCenterAndProportionalPlaceThePicture) {
    image->Picture().LoadFromData(Encoded(20, 20, Qt::blue, "PNG"));
    image->SetCenter(true);
    QImage shown = Shown();
    // Centred, the 20 by 20 picture covers 40 to 59 across and 30 to 49 down, so (50, 40) hits it
    // and (5, 5) does not.
    EXPECT_EQ(shown.pixelColor(50, 40), QColor(Qt::blue));
    EXPECT_NE(shown.pixelColor(5, 5), QColor(Qt::blue));

    image->SetStretch(true);
    shown = Shown();
    // Center is still on, but the stretched picture fills the control nearly from corner to
    // corner.
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(97, 77), QColor(Qt::blue));

    image->SetProportional(true); // 80 x 80 in the middle of 100 x 80
    shown = Shown();
    // The picture is now 80 wide and starts at (100 - 80) / 2 = 10, so x = 3 is left of it and x =
    // 15 is in it.
    EXPECT_NE(shown.pixelColor(3, 40), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(15, 40), QColor(Qt::blue));
}

TEST_F(QtImageTest, TheImageListsPictureAtTheIndexIsWhatShows) {
    TImageList leds(form.get());
    leds.Add([] {
        TPicture strip; // off, green, red: one strip of three cells
        QImage image(48, 16, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(0, 0, 16, 16, Qt::gray);
        p.fillRect(16, 0, 16, 16, Qt::green);
        p.fillRect(32, 0, 16, 16, Qt::red);
        // The painting has to be finished before the image is read for saving.
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        strip.LoadFromData({bytes.begin(), bytes.end()});
        return strip;
    }());
    // One strip of 48 by 16 gives three entries, so the indexes 0, 1 and 2 stand for gray, green
    // and red.
    ASSERT_EQ(leds.Count(), 3);
    leds.GetBitmap(1, image);
    EXPECT_EQ(image->ImageIndexShown(), 1);
    EXPECT_EQ(Shown().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_NE(Shown().pixelColor(20, 8), QColor(Qt::green)) << "only the one cell";
    leds.GetBitmap(2, image);
    EXPECT_EQ(image->ImageIndexShown(), 2);
    EXPECT_EQ(Shown().pixelColor(8, 8), QColor(Qt::red));

    const QIcon icon = vclqt::IconFor(&leds, 1);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    // Index 3 is one past the last picture. The answer is a null icon, the same as for no list at
    // all.
    EXPECT_TRUE(vclqt::IconFor(&leds, 3).isNull());
    EXPECT_TRUE(vclqt::IconFor(nullptr, 0).isNull());
}

TEST_F(QtImageTest, TransparentBitmapShowsTheParentThroughItsKeyColour) {
    QImage bmp(20, 20, QImage::Format_RGB32);
    bmp.fill(Qt::magenta); // the lower-left pixel's colour is the see-through one
    // The painter is a temporary that ends with this statement, so the image is complete when it
    // is saved below.
    QPainter(&bmp).fillRect(5, 5, 10, 10, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bmp.save(&buffer, "BMP");
    image->Picture().LoadFromData({bytes.begin(), bytes.end()});
    // As long as Transparent is off, the key colour is painted like any other.
    EXPECT_EQ(Shown().pixelColor(1, 1), QColor(Qt::magenta));
    image->SetTransparent(true);
    EXPECT_NE(Shown().pixelColor(1, 1), QColor(Qt::magenta));
    // The black square covers 5 to 14 in both directions and differs from the key colour, so it
    // stays.
    EXPECT_EQ(Shown().pixelColor(10, 10), QColor(Qt::black));
}

} // namespace
