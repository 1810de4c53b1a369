/*
 * Finds the QFileDialog that currently runs and measures its tree view and window, or gathers the
 * strings it displays. Nothing is kept between calls: each function looks the dialog up afresh and
 * reads live widgets and their model. Tests call WaitForFileList first, because the row-dependent
 * checks see just the rows loaded so far and would pass too easily on a half-read folder. Both
 * checks hand back lines of text, and an empty result means a pass.
 */
#include "FileDialogCheck.h"

#include "LanguageCheck.h"
#include "Steps.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace xreal {

namespace {

QFileDialog* RunningFileDialog() {
    // Null both when no dialog runs and when the running one is of another kind, such as a message
    // box.
    return qobject_cast<QFileDialog*>(QtDialog());
}

QTreeView* DetailView(QFileDialog& dialog) {
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

std::string Px(int n) {
    return std::to_string(n) + " px";
}

} // namespace

bool WaitForFileList(User& u, int entries, const std::string& what) {
    return u.WaitFor(
        [entries] {
            QFileDialog* d = RunningFileDialog();
            QTreeView* view = d ? DetailView(*d) : nullptr;
            // Rows are counted under the view's root index, the folder on show; without it the
            // count would be that of the model's top level.
            return view != nullptr && view->model() != nullptr &&
                   view->model()->rowCount(view->rootIndex()) >= entries;
        },
        what + " listing its folder");
}

std::vector<std::string> FileDialogColumnFindings() {
    QFileDialog* d = RunningFileDialog();
    // A missing dialog is itself a finding, so it can't be taken for a pass.
    if (d == nullptr) return {"no file dialog runs"};
    QTreeView* view = DetailView(*d);
    if (view == nullptr || !view->isVisible()) return {"the dialog shows no detail view"};
    std::vector<std::string> out;
    const QHeaderView& header = *view->header();
    const int room = view->viewport()->width();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int i = 0; i < header.count(); ++i) {
        if (header.isSectionHidden(i)) continue;
        const QString title = view->model()->headerData(i, Qt::Horizontal).toString();
        const std::string name = "column \"" + title.toStdString() + "\"";
        const int size = header.sectionSize(i);
        // The margin counts on both sides: a title 100 px wide with a margin of 4 needs 108, so a
        // section of 100 is reported.
        const int titleNeeds = header.fontMetrics().horizontalAdvance(title) + 2 * margin;
        if (size < titleNeeds) out.push_back(name + ": its title needs " + Px(titleNeeds) + ", it has " + Px(size));
        // What the rows the view lists need in that column, as the view measures them (public
        // only on its base).
        const int textsNeed = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(i);
        if (size < textsNeed) out.push_back(name + ": its texts need " + Px(textsNeed) + ", it has " + Px(size));
        // The position is relative to the viewport: a column starting at 300 and 120 wide ends at
        // 420, past a room of 400.
        const int right = header.sectionViewportPosition(i) + size;
        if (right > room)
            out.push_back(name + ": ends at " + Px(right) + ", past the list's edge at " + Px(room));
    }
    if (const QScreen* screen = d->screen()) {
        const QRect on = screen->geometry();
        // The frame includes the title bar and borders. Position counts too, so a dialog smaller
        // than the screen is still reported when it hangs over an edge.
        if (!on.contains(d->frameGeometry()))
            out.push_back("the dialog (" + std::to_string(d->frameGeometry().width()) + "x" +
                          std::to_string(d->frameGeometry().height()) + ") reaches past the screen (" +
                          std::to_string(on.width()) + "x" + std::to_string(on.height()) + ")");
    }
    return out;
}

std::vector<std::string> FileDialogForeignTexts(const std::set<std::string>& words, const std::string& where) {
    QFileDialog* d = RunningFileDialog();
    if (d == nullptr) return {where + ": no file dialog runs"};
    std::vector<std::string> texts{d->windowTitle().toStdString()};
    for (const QLabel* label : d->findChildren<QLabel*>())
        if (label->isVisible()) texts.push_back(label->text().toStdString());
    for (const QAbstractButton* button : d->findChildren<QAbstractButton*>())
        if (button->isVisible()) texts.push_back(button->text().toStdString());
    // A filter's patterns and a type's extension are the files' own, no words.
    for (const QString& filter : d->nameFilters())
        texts.push_back(filter.left(filter.indexOf('(')).toStdString());
    if (QTreeView* view = DetailView(*d); view != nullptr && view->model() != nullptr) {
        const QAbstractItemModel& model = *view->model();
        for (int c = 0; c < model.columnCount(view->rootIndex()); ++c)
            texts.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
        // The type column's texts; the names and dates are the user's and the desktop's.
        for (int r = 0; r < model.rowCount(view->rootIndex()); ++r) {
            QString type = model.index(r, 2, view->rootIndex()).data().toString();
            const QString suffix = QFileInfo(model.index(r, 0, view->rootIndex()).data().toString()).suffix();
            // For "a.ISDN" a type of "ISDN File" becomes " File", so the extension isn't looked up
            // as a word.
            if (!suffix.isEmpty()) type.replace(suffix, QString());
            texts.push_back(type.toStdString());
        }
    }
    return ForeignWords(texts, words, where);
}

} // namespace xreal
