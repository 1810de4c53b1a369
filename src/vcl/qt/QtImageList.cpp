// Image list pictures as Qt icons, for the controls that show them (tree nodes, tabs, menus).
#include "vcl/ImageList.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPicture.h"

#include <QIcon>
#include <QPixmap>

namespace vclqt {

QIcon IconFor(const TImageList* images, int index) {
    if (!images || index < 0 || index >= images->Count()) return {};
    // The platform's image lists draw their bitmaps masked by the lower-left colour.
    const QPixmap pixmap = PixmapOf(images->Picture(index), true);
    if (pixmap.isNull()) return {};
    return QIcon(pixmap);
}

} // namespace vclqt
