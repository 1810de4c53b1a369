/*
 * Shows a picture and reports what a change affects: the image itself or only its layout. Changes
 * inside the picture arrive through its OnChange, which the constructor ties to PictureChanged.
 */
#include "vcl/Image.h"

TImage::TImage(TComponent* owner) : TControl(owner) {
    StoreBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged() {
    // An empty picture keeps the old bounds, so clearing it does not collapse the control.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Changed(Prop::Image);
}

void TImage::SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    Changed(Prop::Layout);
}

void TImage::SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    Changed(Prop::Layout);
}

void TImage::SetProportional(bool proportional) {
    if (proportional == proportional_) return;
    proportional_ = proportional;
    Changed(Prop::Layout);
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed(Prop::Image);
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    // Switching on fits the size at once; switching off leaves it as it is.
    if (autoSize_) PictureChanged();
}
