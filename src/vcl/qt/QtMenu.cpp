#include "vcl/qt/QtPeer.h"

namespace vclqt {

QWidget* MakeMenuBar(TCustomForm&, QWidget*) {
    return nullptr;
}

} // namespace vclqt
