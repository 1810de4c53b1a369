#pragma once
// Images: a control that shows a picture, loaded from a file or taken from an image list
// (and then able to tell which list and index it shows).
#include "vcl/Control.h"
#include "vcl/Picture.h"

class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }

    /// Loading, assigning or clearing it redraws the image (and resizes it with AutoSize).
    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    /// Fills the control, with Proportional keeping the aspect.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    /// Scales the picture down to fit (and with Stretch, up) keeping its aspect.
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);
    /// A bitmap's lower-left pixel colour is see-through (PNG alpha always is).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    /// Takes the picture's size when it changes.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    /// The index in the image list that the shown picture came from, -1 when it did not come
    /// from one (a file, or nothing).
    int ImageIndexShown() const { return picture_.SourceIndex(); }
    const TImageList* ShownFrom() const { return picture_.SourceList(); }

private:
    void PictureChanged();
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
    bool autoSize_ = false;
};
