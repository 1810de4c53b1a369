/*
 * Keeps a numbered list of pictures and tells dependent controls when it changes. Pictures enter
 * through Add, which cuts strips into cells, and leave through Picture as copies marked with the
 * list and index they came from; the stored ones carry no such mark. Each edit that takes effect
 * ends in Change, which runs the list's own handler first and the registered links after it. List
 * and links point at each other, so the destructors of both undo the tie.
 */
#include "vcl/ImageList.h"

#include "vcl/Image.h"

#include <algorithm>

TChangeLink::~TChangeLink() {
    SetSender(nullptr);
}

void TChangeLink::SetSender(TImageList* list) {
    if (list == sender_) return;
    if (sender_) {
        auto& links = sender_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    sender_ = list;
    if (sender_) sender_->links_.push_back(this);
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
    for (TChangeLink* link : links_)
        link->sender_ = nullptr;
    links_.clear();
}

void TImageList::SetWidth(int width) {
    // Width stays at least 1, which Add relies on when it divides by it.
    if (width < 1 || width == width_) return;
    width_ = width;
    items_.clear();
    Change();
}

void TImageList::SetHeight(int height) {
    if (height < 1 || height == height_) return;
    height_ = height;
    items_.clear();
    Change();
}

int TImageList::Add(const TPicture& picture) {
    if (picture.Empty()) return -1;
    const int first = Count();
    // The remainder is dropped: at Width 16 a 40-pixel strip gives 40 / 16 = 2 cells and loses 8
    // pixels, while a 20-pixel picture counts as one cell and is stored whole.
    const int cells = picture.Width() > width_ ? picture.Width() / width_ : 1;
    for (int i = 0; i < cells; ++i) {
        TPicture cell = cells > 1 ? picture.Cell(i * width_, 0, width_, std::min(height_, picture.Height()))
                                  : TPicture(picture);
        cell.OnChange = nullptr;
        cell.SetSource(nullptr, -1);
        items_.push_back(cell);
    }
    Change();
    return first;
}

int TImageList::AddFromFile(const std::string& path) {
    TPicture picture;
    if (!picture.LoadFromFile(path)) return -1;
    return Add(picture);
}

void TImageList::Replace(int index, const TPicture& picture) {
    if (index < 0 || index >= Count()) return;
    TPicture& item = items_[static_cast<std::size_t>(index)];
    item = picture;
    item.SetSource(nullptr, -1);
    Change();
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    Change();
}

void TImageList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Change();
}

TPicture TImageList::Picture(int index) const {
    if (index < 0 || index >= Count()) return {};
    TPicture picture(items_[static_cast<std::size_t>(index)]);
    picture.SetSource(this, index);
    return picture;
}

bool TImageList::GetBitmap(int index, TPicture& picture) const {
    if (index < 0 || index >= Count()) return false;
    picture = Picture(index);
    return true;
}

bool TImageList::GetBitmap(int index, TImage* image) const {
    if (!image) return false;
    return GetBitmap(index, image->Picture());
}

void TImageList::Change() {
    if (OnChange) OnChange(this);
    // A handler may leave the list while it runs.
    const std::vector<TChangeLink*> links = links_;
    // Each link is looked up again in the live list, since an earlier handler may have removed or
    // destroyed it. Links added meanwhile wait for the next change.
    for (TChangeLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end() && link->OnChange) link->OnChange();
}
