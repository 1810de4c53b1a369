// Images as a plain widget that paints the picture with the platform's Stretch, Proportional
// and Center rules.
#include "vcl/Image.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPicture.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vclqt {

namespace {
/// Where the picture goes inside the control's rectangle.
QRect TargetRect(const TImage& image, QSize picture, QSize area) {
    QSize size = picture;
    if (image.Stretch()) {
        size = image.Proportional() ? picture.scaled(area, Qt::KeepAspectRatio) : area;
    } else if (image.Proportional() && (picture.width() > area.width() || picture.height() > area.height())) {
        size = picture.scaled(area, Qt::KeepAspectRatio);
    }
    QPoint at(0, 0);
    if (image.Center()) at = QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    return QRect(at, size);
}

// A widget of its own, not a label: a view shows dozens of lamps, and a label's frame asks the
// style for its margins as it is made, again as it is polished.
class ImageWidget : public QWidget {
public:
    ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage picture = ImageOf(image_.Picture(), image_.Transparent());
        if (picture.isNull()) return;
        QPainter painter(this);
        painter.drawImage(TargetRect(image_, picture.size(), size()), picture);
    }

private:
    TImage& image_;
};

class ImagePeer : public QtPeer {
public:
    bool TakesClicks() const override { return true; }
    explicit ImagePeer(TImage& image) : QtPeer(image, new ImageWidget(image, ParentWidget(image))) {
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        if (what == Prop::Image || what == Prop::Layout) Widget()->update();
    }
};
} // namespace

std::unique_ptr<TControlPeer> MakeImagePeer(TControl& control) {
    auto* image = dynamic_cast<TImage*>(&control);
    if (!image) return nullptr;
    return std::make_unique<ImagePeer>(*image);
}

} // namespace vclqt
