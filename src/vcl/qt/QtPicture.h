#pragma once
// Private to the widgetset: decoding the control layer's pictures into Qt images.
class QImage;
class QPixmap;
class TPicture;

namespace vclqt {

/// The picture (its cell, when it is one) decoded; a null image when it is empty or cannot be
/// decoded. With `transparent` a bitmap's lower-left pixel colour becomes see-through, as the
/// platform's transparent bitmaps and glyphs are.
QImage ImageOf(const TPicture& picture, bool transparent = false);
QPixmap PixmapOf(const TPicture& picture, bool transparent = false);

} // namespace vclqt
