#include "vcl/qt/QtFileDialogFit.h"

#include "vcl/qt/QtFileTypes.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTime>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

namespace vclqt {

namespace {

// Qt's file system model's columns.
enum Column { kName, kSize, kType, kDate, kColumns };

/// A usual file name: a customer's name and place, the device's extension.
constexpr int kUsualNameChars = 36;
/// The sidebar of places keeps at least this many average characters when the screen is narrow.
constexpr int kSidebarChars = 12;

/// The width a cell of the view needs for the widest of the texts, as its delegate sizes it.
int CellWidth(const QTreeView& view, const QStringList& texts, bool withIcon) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.features = QStyleOptionViewItem::HasDisplay;
    if (withIcon) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
    }
    int width = 0;
    for (const QString& text : texts) {
        option.text = text;
        width = std::max(width, view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width());
    }
    return width;
}

/// The widest texts the model shows in the size and date columns, in the formats it uses.
QStringList SizeSamples() {
    const QLocale locale = QLocale::system();
    QStringList out;
    for (const qint64 unit : {qint64(1), qint64(1) << 10, qint64(1) << 20, qint64(1) << 30})
        out << locale.formattedDataSize(1023 * unit + unit * 88 / 100);
    return out;
}

QStringList DateSamples() {
    const QLocale locale = QLocale::system();
    QStringList out;
    for (const QDateTime& when : {QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QDateTime(QDate(2028, 9, 30), QTime(10, 58)),
                                  QDateTime(QDate(2028, 5, 31), QTime(0, 0))})
        out << locale.toString(when, QLocale::ShortFormat);
    return out;
}

/// The width each column needs to show its title and its usual texts whole.
std::array<int, kColumns> Needs(const QTreeView& view) {
    const QHeaderView& header = *view.header();
    std::array<int, kColumns> need{};
    const int indent = view.rootIsDecorated() ? view.indentation() : 0;
    need[kName] = indent + CellWidth(view, {QString(kUsualNameChars, QLatin1Char('x'))}, true);
    need[kSize] = CellWidth(view, SizeSamples(), false);
    QStringList types;
    for (const std::string& type : UsualFileTypes())
        types << QString::fromStdString(type);
    need[kType] = CellWidth(view, types, false);
    need[kDate] = CellWidth(view, DateSamples(), false);
    for (int i = 0; i < kColumns && i < header.count(); ++i)
        need[i] = std::max(need[i], header.sectionSizeHint(i));
    return need;
}

/// The room the view gives its columns; a scroll bar the list may need later is kept aside.
int Room(const QTreeView& view) {
    const QScrollBar* bar = view.verticalScrollBar();
    const int reserve =
        bar && bar->isVisible() ? 0 : view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    return view.viewport()->width() - reserve;
}

/// Widens the showing dialog and its columns; what the user widened stays.
void FitFileDialog(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || view->header() == nullptr) return;
    QHeaderView& header = *view->header();
    const int columns = std::min<int>(kColumns, header.count());
    const std::array<int, kColumns> need = Needs(*view);
    std::array<int, kColumns> size{};
    for (int i = 0; i < columns; ++i)
        size[i] = header.isSectionHidden(i) ? 0 : std::max(header.sectionSize(i), need[i]);
    const auto shortfall = [&] { return std::accumulate(size.begin(), size.end(), 0) - Room(*view); };

    // As wide as the columns want, within the screen beside the window manager's frame, which
    // the dialog's owner shows.
    QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect();
    if (const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr) {
        if (owner->screen()) screen = owner->screen()->availableGeometry();
        screen.setWidth(screen.width() - (owner->frameGeometry().width() - owner->width()));
        screen.setHeight(screen.height() - (owner->frameGeometry().height() - owner->height()));
    }
    int width = dialog.width();
    if (shortfall() > 0) width += shortfall();
    if (!screen.isEmpty()) width = std::min(width, screen.width());
    const int height = screen.isEmpty() ? dialog.height() : std::min(dialog.height(), screen.height());
    if (width != dialog.width() || height != dialog.height()) dialog.resize(width, height);

    // A narrow screen: the places give up room first, then the name down to its usual width.
    if (shortfall() > 0)
        if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2) {
            QList<int> parts = splitter->sizes();
            const int keep = splitter->widget(0)->fontMetrics().averageCharWidth() * kSidebarChars;
            const int give = std::clamp(shortfall(), 0, std::max(0, parts[0] - keep));
            if (give > 0) {
                parts[0] -= give;
                parts[1] += give;
                splitter->setSizes(parts);
            }
        }
    if (shortfall() > 0) size[kName] = std::max(need[kName], size[kName] - shortfall());
    // The last column takes what is left when the header stretches it.
    const int last = header.stretchLastSection() ? columns - 1 : columns;
    for (int i = 0; i < last; ++i)
        if (!header.isSectionHidden(i) && header.sectionSize(i) != size[i]) header.resizeSection(i, size[i]);
}

class FitOnShow final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || event->spontaneous()) return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (dialog == nullptr) return false;
        if (event->type() == QEvent::Show) {
            // Before the dialog's own show handling, which centres it at the size it has then.
            GiveFileTypes(*dialog);
            FitFileDialog(*dialog);
        } else if (QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
                   owner != nullptr && owner->isVisible()) {
            // The window it belongs to has the keys again: a dialog Qt opens from its own (the
            // print dialog's output file) runs outside the program's dialog runs, and without a
            // window manager nobody else hands them back.
            owner->activateWindow();
        }
        return false;
    }
};

FitOnShow* fitter = nullptr;

} // namespace

void InstallFileDialogFit() {
    if (fitter) return;
    fitter = new FitOnShow;
    // Gone with the application, which owns it.
    fitter->setParent(QCoreApplication::instance());
    QObject::connect(fitter, &QObject::destroyed, [] { fitter = nullptr; });
    QCoreApplication::instance()->installEventFilter(fitter);
}

} // namespace vclqt
