#pragma once
// Image lists: numbered pictures of one size that controls show by index (LEDs, tree node
// icons, tab and button glyphs). A picture keeps its index until it is deleted, so a test can
// ask a control which picture it shows.
#include "rtl/Classes.h"
#include "vcl/Picture.h"

#include <vector>

class TImage;
class TImageList;

/// How a control that shows an image list's pictures hears of changes. The list clears
/// Sender() when it is deleted, so the control's pointer never dangles.
class TChangeLink {
public:
    TChangeLink() = default;
    ~TChangeLink();
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    TImageList* Sender() const { return sender_; }
    /// Registers with the list (and leaves the former one).
    void SetSender(TImageList* list);
    /// Runs after every change of the list's pictures or size.
    std::function<void()> OnChange;

private:
    friend class TImageList;
    TImageList* sender_ = nullptr;
};

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;
    const char* ClassName() const override { return "TImageList"; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Changing the size empties the list, as on the platform.
    void SetWidth(int width);
    void SetHeight(int height);
    int Count() const { return static_cast<int>(items_.size()); }

    /// Adds the picture and returns its index. A strip (a picture wider than Width) gives
    /// one picture per Width pixels, left to right, and the index of the first. -1 for an
    /// empty picture.
    int Add(const TPicture& picture);
    /// -1 when the file cannot be read.
    int AddFromFile(const std::string& path);
    void Replace(int index, const TPicture& picture);
    /// Later pictures move up by one.
    void Delete(int index);
    void Clear();

    /// The picture at `index`, telling where it came from; empty out of range.
    TPicture Picture(int index) const;
    /// Puts the picture at `index` into the image, which then reports the list and index it
    /// shows. False (and the image left as it was) out of range.
    bool GetBitmap(int index, TImage* image) const;
    bool GetBitmap(int index, TPicture& picture) const;

    TNotifyEvent OnChange;

private:
    friend class TChangeLink;
    void Change();
    std::vector<TPicture> items_;
    std::vector<TChangeLink*> links_;
    int width_ = 16;
    int height_ = 16;
};
