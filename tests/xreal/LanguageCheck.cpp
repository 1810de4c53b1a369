/*
 * Finds words on a window that the language file lacks. LanguageWords turns the file's values into
 * a set of lower-case words, and ForeignTexts gathers what the window and its controls show and
 * passes it to ForeignWords, which reports each text holding a word outside the set. Both sides
 * are split by WordsOf, so a change to its rules shifts the file's words and the window's words
 * alike.
 */
#include "LanguageCheck.h"

#include "rtl/Cp1252.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <fstream>
#include <ostream>
#include <sstream>

namespace xreal {

// GoogleTest finds this overload through the type's namespace, so it has to stay in the same
// namespace as ShippedLanguage.
void PrintTo(const ShippedLanguage& language, std::ostream* out) {
    *out << language.name;
}

std::vector<std::string> WordsOf(const std::string& text) {
    // Runs of letters, digits, underscores and inner periods; only those of letters alone are
    // words. Names (G_Ausl, COM1, www.orvell.example) and codes written in capitals (ZOQ, JQW)
    // are no words of a language.
    std::vector<std::string> out;
    QString run;
    // Dropping the ampersand keeps a caption with an access key in one piece: "&Open" is read as
    // "Open". The added blank closes a run that reaches the end of the text.
    const QString all = QString(QString::fromStdString(text)).remove('&') + ' ';
    for (const QChar c : all) {
        if (c.isLetterOrNumber() || c == '_' || c == '.' || c == '@') {
            run += c;
            continue;
        }
        // Periods at the ends are punctuation, so "Ende." still counts as a word. One left inside
        // makes the run fail the letters test below, which drops host and file names.
        while (run.endsWith('.'))
            run.chop(1);
        while (run.startsWith('.'))
            run.remove(0, 1);
        bool letters = run.size() >= 2;
        for (const QChar r : run)
            letters = letters && r.isLetter();
        // A run equal to its own upper case is taken as a code: "ISDN" is dropped, "Kunden" goes
        // in as "kunden".
        if (letters && run != run.toUpper()) out.push_back(run.toLower().toStdString());
        run.clear();
    }
    return out;
}

// A file that cannot be opened gives an empty set, and every word on a window then counts as
// foreign.
std::set<std::string> LanguageWords(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::set<std::string> words;
    // The bytes are converted before the split, because WordsOf reads its text as UTF-8 and would
    // misjudge raw umlauts.
    std::istringstream lines(rtl::Cp1252ToUtf8(all.str()));
    for (std::string line; std::getline(lines, line);) {
        // Section headings and comment lines hold no text the program shows, so their words must
        // not count as known.
        if (line.empty() || line[0] == '[' || line[0] == ';') continue;
        // Only the first equals sign parts key from value; later ones belong to the text.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        for (std::string& w : WordsOf(line.substr(eq + 1)))
            words.insert(std::move(w));
    }
    return words;
}

// The file is read once, at the first call, and the reference stays good for later callers.
const std::set<std::string>& ShippedWords() {
    static const std::set<std::string> words = LanguageWords(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt");
    return words;
}

std::vector<std::string> ForeignWords(const std::vector<std::string>& texts, const std::set<std::string>& words,
                                      const std::string& where) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        std::string foreign;
        // For "Kunden (*.ISDN)" only "kunden" is looked up, since the extension is all capitals.
        // Several foreign words of one text share a single line.
        for (const std::string& w : WordsOf(text))
            if (!words.contains(w)) foreign += (foreign.empty() ? "" : ", ") + w;
        if (!foreign.empty()) out.push_back(where + ": \"" + foreign + "\" in \"" + text + "\"");
    }
    return out;
}

namespace {

std::string Where(const QWidget& w) {
    const QString name = w.objectName();
    return name.isEmpty() ? std::string(w.metaObject()->className()) : name.toStdString();
}

/// Every row of the model, the children of tree rows too, and its column headers.
void ModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, std::vector<std::string>& out) {
    // Children are followed from column 0 alone, so a row with several columns does not list its
    // subtree more than once.
    for (int r = 0; r < model.rowCount(parent); ++r)
        for (int c = 0; c < model.columnCount(parent); ++c) {
            const QModelIndex i = model.index(r, c, parent);
            out.push_back(model.data(i, Qt::DisplayRole).toString().toStdString());
            if (c == 0 && model.hasChildren(i)) ModelTexts(model, i, out);
        }
}

void MenuTexts(const QList<QAction*>& actions, std::vector<std::string>& out) {
    for (QAction* a : actions) {
        // A hidden item is skipped together with its submenu.
        if (!a->isVisible() || a->isSeparator()) continue;
        out.push_back(a->text().remove('&').toStdString());
        if (a->menu() != nullptr) MenuTexts(a->menu()->actions(), out);
    }
}

/// What the widget itself shows (not its children).
std::vector<std::string> Shown(const QWidget& w) {
    std::vector<std::string> out;
    if (auto* l = qobject_cast<const QLabel*>(&w)) {
        out.push_back(l->text().toStdString());
    } else if (auto* b = qobject_cast<const QAbstractButton*>(&w)) {
        out.push_back(b->text().remove('&').toStdString());
    } else if (auto* g = qobject_cast<const QGroupBox*>(&w)) {
        out.push_back(g->title().remove('&').toStdString());
    } else if (auto* t = qobject_cast<const QTabBar*>(&w)) {
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) out.push_back(t->tabText(i).remove('&').toStdString());
    } else if (auto* c = qobject_cast<const QComboBox*>(&w)) {
        // All entries count, not just the chosen one, as the user sees them on opening the list.
        // An editable box may also hold typed text that is no entry.
        for (int i = 0; i < c->count(); ++i)
            out.push_back(c->itemText(i).toStdString());
        if (c->isEditable()) out.push_back(c->currentText().toStdString());
    } else if (auto* e = qobject_cast<const QLineEdit*>(&w)) {
        // A password field shows dots, not its text.
        if (e->echoMode() == QLineEdit::Normal) out.push_back(e->text().toStdString());
    } else if (auto* te = qobject_cast<const QTextEdit*>(&w)) {
        out.push_back(te->toPlainText().toStdString());
    } else if (auto* pe = qobject_cast<const QPlainTextEdit*>(&w)) {
        out.push_back(pe->toPlainText().toStdString());
    } else if (auto* h = qobject_cast<const QHeaderView*>(&w)) {
        // QHeaderView is itself a QAbstractItemView, so this branch has to stand before the one
        // for item views.
        if (h->model() != nullptr)
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i))
                    out.push_back(h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString().toStdString());
    } else if (auto* v = qobject_cast<const QAbstractItemView*>(&w)) {
        // A drop-down's list is its combo box's.
        if (v->model() != nullptr && qobject_cast<const QComboBox*>(v->parentWidget()) == nullptr &&
            !v->inherits("QComboBoxListView"))
            ModelTexts(*v->model(), v->rootIndex(), out);
    } else if (auto* m = qobject_cast<const QMenuBar*>(&w)) {
        MenuTexts(m->actions(), out);
    }
    return out;
}

} // namespace

std::vector<std::string> ForeignTexts(const QWidget& window, const std::set<std::string>& words) {
    std::vector<std::string> out =
        ForeignWords({window.windowTitle().toStdString()}, words, Where(window) + " (title)");
    auto look = [&](const QWidget& w) {
        for (std::string& line : ForeignWords(Shown(w), words, Where(w)))
            out.push_back(std::move(line));
    };
    look(window);
    // The search reaches children at every depth, so Shown needs to tell only what each widget
    // shows itself.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // The menus of the window's controls show when they pop up: their items count.
        if (auto* menu = qobject_cast<const QMenu*>(w)) {
            std::vector<std::string> items;
            MenuTexts(menu->actions(), items);
            for (std::string& line : ForeignWords(items, words, Where(*w)))
                out.push_back(std::move(line));
            // A closed menu is not visible, so it must be handled before the visibility test
            // below, which would leave it out.
            continue;
        }
        // Visibility is asked relative to the window: a control on a hidden page is left out, even
        // though it exists.
        if (w->isVisibleTo(&window)) look(*w);
    }
    return out;
}

} // namespace xreal
