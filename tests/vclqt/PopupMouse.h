#pragma once
// The mouse moving into an opened combo box list, as a hand does before it clicks an entry:
// then the list takes the click at once, where it ignores a release that comes within the
// double-click time of the click that opened it.
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace vclqttest {

/// Across the list from one corner to the other: at least one corner lies far enough from the
/// opening click.
inline void MoveIntoTheList(QAbstractItemView& view) {
    QWidget* area = view.viewport();
    for (const QPoint at : {QPoint(1, 1), QPoint(area->width() - 2, area->height() - 2)}) {
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
}

} // namespace vclqttest
