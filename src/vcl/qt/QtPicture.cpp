/*
 * Turns a control's picture into a Qt image in steps: the whole file is decoded once per data id,
 * the cell is cut out of it, and a bitmap's key colour is cleared when asked. The cache keeps the
 * whole image, untouched by the later steps, so cells of one file share an entry. As the cut comes
 * before the clearing, a cell's key is its own lower-left pixel, not the file's.
 */
#include "vcl/qt/QtPicture.h"

#include "vcl/Picture.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

namespace vclqt {

namespace {
// Decoding a file each time a control paints would be slow; pictures share their bytes, so
// one decode per loaded file serves every copy and cell.
constexpr int kCacheLimit = 128;

QImage Decode(const TPicture& picture) {
    static QHash<quint64, QImage> cache;
    const quint64 id = picture.DataId();
    if (auto it = cache.constFind(id); it != cache.constEnd()) return *it;
    const auto& bytes = picture.Data();
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    // A full cache is emptied whole: the 129th id leaves one entry, and the others are decoded
    // again when next needed. A failed decode is kept too, as a null image.
    if (cache.size() >= kCacheLimit) cache.clear();
    cache.insert(id, image);
    return image;
}

QImage WithoutKeyColour(const QImage& image) {
    if (image.isNull() || image.hasAlphaChannel()) return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}
} // namespace

QImage ImageOf(const TPicture& picture, bool transparent) {
    if (picture.Empty()) return {};
    QImage image = Decode(picture);
    if (image.isNull()) return image;
    if (picture.IsCell()) {
        image = image.copy(picture.CellLeft(), picture.CellTop(), picture.Width(), picture.Height());
    }
    const bool bitmap = std::string_view(picture.Format()) == "bmp";
    return transparent && bitmap ? WithoutKeyColour(image) : image;
}

QPixmap PixmapOf(const TPicture& picture, bool transparent) {
    return QPixmap::fromImage(ImageOf(picture, transparent));
}

} // namespace vclqt
