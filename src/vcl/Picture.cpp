/*
 * Recognises image files by their first bytes, reads their size from the header without decoding,
 * and holds the bytes for the controls. Both loaders end in Load, which builds a fresh picture and
 * copies it over this one. Copies and cells share one immutable byte buffer and its id, so copying
 * is cheap and identity can be checked by pointer.
 */
#include "vcl/Picture.h"

#include "rtl/ByteCursor.h"
#include "rtl/Files.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>

namespace {
std::uint64_t NextDataId() {
    // Starts at 1 because 0 is the id of an empty picture; atomic, so loads on different threads
    // get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bytes::TByteCursor Over(const std::vector<std::uint8_t>& b) {
    return bytes::TByteCursor(b.data(), b.size());
}

bool PngSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    // The IHDR chunk comes first: length, "IHDR", width, height.
    const bytes::TByteCursor c = Over(b);
    // 8 signature bytes, 4 of length and 4 of chunk type put the width at 16. A value above the
    // int range turns negative and fails the check below.
    w = static_cast<int>(c.U32BEAt(16));
    h = static_cast<int>(c.U32BEAt(20));
    return c.Ok() && w > 0 && h > 0;
}

bool BmpSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    // Both headers are refused shorter than the newer one's sizes.
    const bytes::TByteCursor file = Over(b);
    const bytes::TByteCursor c = file.SubAt(0, 26);
    const std::uint32_t headerSize = c.U32At(14);
    if (headerSize == 12) { // the old core header has 16-bit sizes
        w = static_cast<int>(c.U16At(18));
        h = static_cast<int>(c.U16At(20));
    } else {
        w = static_cast<int>(c.U32At(18));
        h = std::abs(static_cast<int>(c.U32At(22))); // negative for top-down rows
    }
    return c.Ok() && w > 0 && h > 0;
}

bool IsStartOfFrame(unsigned marker) {
    // 0xC4, 0xC8 and 0xCC lie in the range but start no frame, so they carry no picture size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from just after the two-byte start marker until a frame header gives the
// size.
bool JpegSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    const bytes::TByteCursor c = Over(b);
    std::size_t i = 2;
    while (i + 1 < c.Size()) {
        if (c.U8At(i) != 0xFF) return false;
        while (i < c.Size() && c.U8At(i) == 0xFF)
            ++i; // fill bytes
        if (i >= c.Size()) return false;
        const unsigned marker = c.U8At(i++);
        // These markers stand alone; reading a length after them would take the next marker for
        // one.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9) return false;
        const unsigned length = c.U16BEAt(i);
        if (!c.Ok()) return false;
        if (IsStartOfFrame(marker)) {
            // i is at the length field: 2 bytes of length and 1 of precision come before the
            // height, then the width.
            h = static_cast<int>(c.U16BEAt(i + 3));
            w = static_cast<int>(c.U16BEAt(i + 5));
            return c.Ok() && w > 0 && h > 0;
        }
        // The length counts its own two bytes, so a smaller value would not move past the field.
        if (length < 2) return false;
        i += length;
    }
    return false;
}
} // namespace

TPictureFormat DetectPictureFormat(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The size is tested first so the comparison cannot run past the end.
    if (b.size() >= sizeof png && std::equal(std::begin(png), std::end(png), b.begin()))
        return TPictureFormat::pfPng;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return TPictureFormat::pfJpeg;
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return TPictureFormat::pfBmp;
    return TPictureFormat::pfNone;
}

bool ReadPictureSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    int w = 0, h = 0;
    bool ok = false;
    switch (DetectPictureFormat(bytes)) {
    case TPictureFormat::pfPng:
        ok = PngSize(bytes, w, h);
        break;
    case TPictureFormat::pfJpeg:
        ok = JpegSize(bytes, w, h);
        break;
    case TPictureFormat::pfBmp:
        ok = BmpSize(bytes, w, h);
        break;
    case TPictureFormat::pfNone:
        break;
    }
    if (!ok) return false;
    // The outputs are written only on success; a half-read header leaves the caller's values
    // alone.
    width = w;
    height = h;
    return true;
}

TPicture::TPicture(const TPicture& other) {
    CopyFrom(other);
}

TPicture& TPicture::operator=(const TPicture& other) {
    if (this == &other) return *this;
    CopyFrom(other);
    Change();
    return *this;
}

// Leaves OnChange out, so each picture keeps its own handler through assignment, loading and
// clearing.
void TPicture::CopyFrom(const TPicture& other) {
    data_ = other.data_;
    dataId_ = other.dataId_;
    fileName_ = other.fileName_;
    imageWidth_ = other.imageWidth_;
    imageHeight_ = other.imageHeight_;
    cellLeft_ = other.cellLeft_;
    cellTop_ = other.cellTop_;
    cellWidth_ = other.cellWidth_;
    cellHeight_ = other.cellHeight_;
    sourceList_ = other.sourceList_;
    sourceIndex_ = other.sourceIndex_;
}

void TPicture::Change() {
    if (OnChange) OnChange();
}

bool TPicture::LoadFromFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!rtl::ReadFileBytes(path, bytes)) bytes.clear();
    return Load(std::move(bytes), path);
}

bool TPicture::LoadFromData(std::vector<std::uint8_t> bytes) {
    return Load(std::move(bytes), {});
}

bool TPicture::Load(std::vector<std::uint8_t> bytes, const std::string& fileName) {
    TPicture loaded;
    if (DetectPictureFormat(bytes) != TPictureFormat::pfNone) {
        // Must run before the bytes are moved away. Its result is not needed: a known format with
        // an unreadable header still loads, with a size of 0.
        ReadPictureSize(bytes, loaded.imageWidth_, loaded.imageHeight_);
        loaded.data_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        loaded.dataId_ = NextDataId();
        loaded.fileName_ = fileName;
    }
    // A failed load also gets here, replacing the former picture with an empty one and firing
    // OnChange.
    CopyFrom(loaded);
    Change();
    return !Empty();
}

void TPicture::Clear() {
    // An empty picture can still name a source list, and that has to be cleared too.
    if (Empty() && !sourceList_) return;
    CopyFrom(TPicture());
    Change();
}

const char* TPicture::Format() const {
    switch (data_ ? DetectPictureFormat(*data_) : TPictureFormat::pfNone) {
    case TPictureFormat::pfPng:
        return "png";
    case TPictureFormat::pfJpeg:
        return "jpeg";
    case TPictureFormat::pfBmp:
        return "bmp";
    case TPictureFormat::pfNone:
        break;
    }
    return "";
}

const std::vector<std::uint8_t>& TPicture::Data() const {
    // Static, so the returned reference stays valid for an empty picture.
    static const std::vector<std::uint8_t> none;
    return data_ ? *data_ : none;
}

TPicture TPicture::Cell(int left, int top, int width, int height) const {
    TPicture cell(*this);
    // Offsets add up, so a cell of a cell still counts from the whole image: (8, 4) within a cell
    // at (32, 0) is (40, 4).
    cell.cellLeft_ = cellLeft_ + left;
    cell.cellTop_ = cellTop_ + top;
    cell.cellWidth_ = width;
    cell.cellHeight_ = height;
    cell.sourceList_ = nullptr;
    cell.sourceIndex_ = -1;
    return cell;
}

void TPicture::SetSource(const TImageList* list, int index) {
    if (list == sourceList_ && index == sourceIndex_) return;
    sourceList_ = list;
    sourceIndex_ = list ? index : -1;
    Change();
}

bool TPicture::SameAs(const TPicture& other) const {
    // Compares the buffer's pointer, not its contents, so the same file loaded twice counts as two
    // pictures.
    return data_ == other.data_ && cellLeft_ == other.cellLeft_ && cellTop_ == other.cellTop_ &&
           cellWidth_ == other.cellWidth_ && cellHeight_ == other.cellHeight_ &&
           sourceList_ == other.sourceList_ && sourceIndex_ == other.sourceIndex_;
}
