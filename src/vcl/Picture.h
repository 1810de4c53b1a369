#pragma once
// Pictures as the controls hold them: the bytes of a PNG, JPEG or BMP file, optionally one
// cell of it (an image list's picture out of a strip), and the image list and index it came
// from. Only the widgetset decodes the bytes; the size comes from the file's header, so
// headless code can lay out by it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TImageList;

class TPicture {
public:
    TPicture() = default;
    /// Copies the picture, not the change handler.
    TPicture(const TPicture& other);
    /// Takes the other's picture and fires this one's OnChange.
    TPicture& operator=(const TPicture& other);

    /// False, with the picture left empty, when the file cannot be read or is no PNG, JPEG or
    /// BMP. The path may use '\\' and another letter case, as the program's paths do.
    bool LoadFromFile(const std::string& path);
    /// Takes the bytes of an image file; false (and empty) when they are no known format.
    bool LoadFromData(std::vector<std::uint8_t> bytes);
    void Assign(const TPicture& other) { *this = other; }
    void Clear();

    bool Empty() const { return !data_; }
    const std::string& FileName() const { return fileName_; }
    /// "png", "jpeg" or "bmp"; "" when empty.
    const char* Format() const;
    /// Pixels of the picture (of the cell when it is one), 0 when the header gave none.
    int Width() const { return cellWidth_ > 0 ? cellWidth_ : imageWidth_; }
    int Height() const { return cellHeight_ > 0 ? cellHeight_ : imageHeight_; }
    /// The whole file's pixels, cells included.
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    const std::vector<std::uint8_t>& Data() const;
    /// Equal for copies of the same loaded bytes (for caches of decoded pictures).
    std::uint64_t DataId() const { return dataId_; }

    /// The part of the image this picture shows; a width of 0 is the whole image.
    bool IsCell() const { return cellWidth_ > 0; }
    int CellLeft() const { return cellLeft_; }
    int CellTop() const { return cellTop_; }
    /// A picture of `width` x `height` pixels at (`left`, `top`) of this one's image.
    TPicture Cell(int left, int top, int width, int height) const;

    /// The image list and index this picture was taken from (nullptr and -1 otherwise); for
    /// asking which picture a control shows, compared by pointer only.
    const TImageList* SourceList() const { return sourceList_; }
    int SourceIndex() const { return sourceIndex_; }
    void SetSource(const TImageList* list, int index);

    /// The same picture (bytes, cell and source).
    bool SameAs(const TPicture& other) const;

    std::function<void()> OnChange;

private:
    bool Load(std::vector<std::uint8_t> bytes, const std::string& fileName);
    void CopyFrom(const TPicture& other);
    void Change();
    std::shared_ptr<const std::vector<std::uint8_t>> data_;
    std::uint64_t dataId_ = 0;
    std::string fileName_;
    int imageWidth_ = 0, imageHeight_ = 0;
    int cellLeft_ = 0, cellTop_ = 0, cellWidth_ = 0, cellHeight_ = 0;
    const TImageList* sourceList_ = nullptr;
    int sourceIndex_ = -1;
};

enum class TPictureFormat { pfNone, pfPng, pfJpeg, pfBmp };
/// The format by the bytes' signature.
TPictureFormat DetectPictureFormat(const std::vector<std::uint8_t>& bytes);
/// Width and height from the header of a PNG, JPEG or BMP file; false when none is found.
bool ReadPictureSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
