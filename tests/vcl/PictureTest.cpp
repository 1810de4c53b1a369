// Pictures keep a file's bytes and read its size from the header; only known formats load.
#include "vcl/Picture.h"
#include "TestPictures.h"
#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using vcltest::MakeBmp;
using vcltest::MakeJpegHeader;
using vcltest::MakePngHeader;

// Checks that a picture takes its format and size from the header of the bytes it is given, and
// what loading, failing and copying do to its state. Tests load made-up PNG, JPEG and BMP data,
// cut or alter it, and compare the size read. A load that fails empties the picture, and the
// change handler stays with its object when contents are copied.
TEST(PictureTest, SizeAndFormatComeFromTheHeaderOfEachFormat) {
    struct Case {
        const char* format;
        std::vector<std::uint8_t> bytes;
        int width, height;
    };
    const Case cases[] = {
        {"png", MakePngHeader(640, 48), 640, 48},
        {"jpeg", MakeJpegHeader(1024, 768), 1024, 768},
        {"bmp", MakeBmp(48, 16), 48, 16},
    };
    for (const Case& c : cases) {
        TPicture picture;
        EXPECT_TRUE(picture.LoadFromData(c.bytes)) << c.format;
        EXPECT_STREQ(picture.Format(), c.format);
        EXPECT_EQ(picture.Width(), c.width) << c.format;
        EXPECT_EQ(picture.Height(), c.height) << c.format;
    }
}

TEST(PictureTest, TopDownBitmapHasAPositiveHeight) {
    std::vector<std::uint8_t> bmp = MakeBmp(4, 3);
    const std::int32_t negative = -3;
    // Overwrites the height field of the BMP header, bytes 22 to 25, lowest byte first: -3 becomes
    // FD FF FF FF. A negative height means that the rows run from top to bottom, so the size is
    // its absolute value.
    for (int i = 0; i < 4; ++i)
        bmp[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(negative) >> (8 * i));
    TPicture picture;
    ASSERT_TRUE(picture.LoadFromData(bmp));
    EXPECT_EQ(picture.Height(), 3);
}

TEST(PictureTest, UnknownOrShortDataLeavesThePictureEmpty) {
    TPicture picture;
    // Loads something valid first, so that the refused data below is seen to empty the picture and
    // not just to leave it empty.
    ASSERT_TRUE(picture.LoadFromData(MakeBmp(2, 2)));
    EXPECT_FALSE(picture.LoadFromData({'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_TRUE(picture.Empty());
    // A truncated JPEG is kept (the widgetset may still show part of it) but has no size.
    EXPECT_TRUE(picture.LoadFromData({0xFF, 0xD8, 0xFF, 0xE0, 0x00}));
    EXPECT_EQ(picture.Width(), 0);
}

TEST(PictureTest, AHeaderCutAnywhereBeforeItsSizeEndsHasNoSize) {
    struct Case {
        const char* format;
        std::vector<std::uint8_t> whole;
        std::size_t sizeEnd; // where the last byte the size is read from ends
    };
    // In a PNG the height ends at 24: 8 bytes of signature, 8 of chunk length and type, 4 of
    // width, 4 of height. In a BMP it is the 4 bytes from offset 22, ending at 26.
    const Case cases[] = {
        {"png", MakePngHeader(640, 48), 24},
        {"jpeg", MakeJpegHeader(1024, 768), 29},
        {"bmp", MakeBmp(48, 16), 26},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPictureSize(c.whole, w, h)) << c.format;
        // Tries every shorter length, from no bytes at all up to one byte short of the size's end.
        for (std::size_t n = 0; n < c.sizeEnd; ++n) {
            const std::vector<std::uint8_t> cut(c.whole.begin(), c.whole.begin() + static_cast<std::ptrdiff_t>(n));
            // Neither value can come from a header here, so a refused read that still wrote to w
            // would show.
            w = h = -1;
            EXPECT_FALSE(ReadPictureSize(cut, w, h)) << c.format << " cut at " << n;
            EXPECT_EQ(w, -1) << c.format << ": a refused header leaves the size alone";
        }
        // Exactly the bytes up to the end of the size must do; the pixel data is not needed.
        const std::vector<std::uint8_t> enough(c.whole.begin(), c.whole.begin() + static_cast<std::ptrdiff_t>(c.sizeEnd));
        EXPECT_TRUE(ReadPictureSize(enough, w, h)) << c.format;
    }
}

TEST(PictureTest, LoadsFromAWindowsStylePathInAnotherCase) {
    rtltest::TempFolder dir;
    dir.Write("Bilder/Led.bmp", vcltest::AsString(MakeBmp(16, 16)));
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    // The file was written as Bilder/Led.bmp, so loading has to turn the backslashes into
    // separators and find both names whatever their case.
    EXPECT_TRUE(picture.LoadFromFile(dir.Path() + "\\bilder\\LED.BMP"));
    EXPECT_EQ(picture.Width(), 16);
    EXPECT_EQ(changes, 1);
    // A missing file empties the picture, and that counts as a change too.
    EXPECT_FALSE(picture.LoadFromFile(dir / "missing.png"));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(changes, 2);
}

TEST(PictureTest, CopiesShareTheBytesButNotTheChangeHandler) {
    TPicture a;
    int changesA = 0;
    a.OnChange = [&] { ++changesA; };
    a.LoadFromData(MakeBmp(32, 16));
    // The copy has the same data id but an empty OnChange, so changing b cannot call a's handler.
    TPicture b(a);
    EXPECT_FALSE(b.OnChange);
    EXPECT_EQ(b.DataId(), a.DataId());
    EXPECT_TRUE(b.SameAs(a));

    // The right half of the 32 by 16 picture. Width is the cell's own, ImageWidth that of the
    // whole picture; the different cut is enough to make SameAs false.
    TPicture cell = a.Cell(16, 0, 16, 16);
    EXPECT_EQ(cell.Width(), 16);
    EXPECT_EQ(cell.CellLeft(), 16);
    EXPECT_EQ(cell.ImageWidth(), 32);
    EXPECT_FALSE(cell.SameAs(a));

    // Loading a has already counted, so the counter starts again before the assignment.
    changesA = 0;
    a = cell;
    EXPECT_EQ(changesA, 1) << "assignment fires the target's OnChange";
    EXPECT_EQ(a.Width(), 16);
}

} // namespace
