#include "LayoutCheck.h"

#include "vcl/BitBtn.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/ScrollBox.h"
#include "vcl/SpeedButton.h"
#include "vcl/StringGrid.h"
#include "vcl/TextEntry.h"
#include "vcl/TreeView.h"
#include "vcl/UpDown.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

namespace xreal {

namespace {

bool Shown(const TControl& c) {
    QWidget* w = vclqt::WidgetOf(c);
    return c.Visible() && w && w->isVisible();
}

/// Where it shows: an auto-sized label may show wider than its control says.
QRect Bounds(const TControl& c) {
    return vclqt::WidgetOf(c)->geometry();
}

/// Pictures lie under what they show behind; they cover nothing. Nor does an edit that can
/// take neither the keys nor text (the frame drawn behind the small edits of an address
/// entry) cover what lies inside it; what it runs through it covers.
bool Decoration(const TControl& c) {
    if (dynamic_cast<const TImage*>(&c) != nullptr) return true;
    const auto* edit = dynamic_cast<const TCustomEdit*>(&c);
    return edit != nullptr && edit->ReadOnly() && !edit->Enabled() && !edit->TabStop;
}

/// An empty panel without a caption is a cover laid over what is meant not to show (the empty
/// part of a grid): it covers nothing either.
bool Cover(const TControl& c) {
    const auto* panel = dynamic_cast<const TPanel*>(&c);
    return panel != nullptr && panel->ControlCount() == 0 && panel->Caption().empty();
}

/// Where a caption's text lies in its control: a neighbour over it hides letters, however few.
/// Empty when the control shows no caption of its own.
QRect TextRect(const TControl& c) {
    QWidget* w = vclqt::WidgetOf(c);
    const QFontMetrics fm(w->font());
    const QRect r = w->geometry();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().trimmed().isEmpty()) return {};
        if (label->wordWrap()) return r;
        const int need = std::min(fm.horizontalAdvance(label->text()), r.width());
        const Qt::Alignment a = label->alignment();
        const int left = (a & Qt::AlignRight) ? r.right() + 1 - need
                         : (a & Qt::AlignHCenter) ? r.left() + (r.width() - need) / 2
                                                  : r.left();
        return QRect(left, r.top(), need, r.height());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button != nullptr && (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr)) {
        const QString text = QString(button->text()).remove('&').trimmed();
        if (text.isEmpty()) return {};
        return QRect(r.left(), r.top(), std::min(17 + fm.horizontalAdvance(text), r.width()), r.height());
    }
    return {};
}

/// The user reaches it with the Tab key.
bool TakesKeys(const TControl& c) {
    const auto* w = dynamic_cast<const TWinControl*>(&c);
    return w != nullptr && w->TabStop;
}

/// The first is stacked above the second, its sibling.
bool Above(const TControl& upper, const TControl& lower) {
    QWidget* u = vclqt::WidgetOf(upper);
    QWidget* l = vclqt::WidgetOf(lower);
    if (u->parentWidget() == nullptr || u->parentWidget() != l->parentWidget()) return false;
    const QObjectList& order = u->parentWidget()->children();
    return order.indexOf(u) > order.indexOf(l);
}

std::string Where(const TControl& c) {
    return c.Name().empty() ? std::string(c.ClassName()) : c.Name();
}

/// A picture button's glyph and the space after it, beside its caption (or above it).
int GlyphNeed(const TControl& c) {
    const auto* bit = dynamic_cast<const TBitBtn*>(&c);
    if (bit == nullptr) return 0;
    int glyph = 0;
    if (!bit->Glyph().Empty())
        glyph = bit->GlyphCell(bit->Enabled()).Width();
    else if (bit->Kind() != TBitBtnKind::bkCustom)
        glyph = 16;
    const bool beside = bit->Layout() == TButtonLayout::blGlyphLeft || bit->Layout() == TButtonLayout::blGlyphRight;
    return glyph > 0 && beside ? glyph + bit->Spacing() : 0;
}

/// The width a push button needs to draw its caption whole: the caption, a glyph beside it, and
/// what the button's style puts around them (frame, margins, the default button's mark). The
/// style's minimum width for a short caption is no need of the caption's: the style's share is
/// taken from its size for contents wider than any such minimum.
int PushButtonNeed(const TControl& c, const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    const QSize caption = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    constexpr int kWide = 1000;
    option.rect.setSize(QSize(kWide, caption.height()));
    const int around =
        button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(kWide, caption.height()), &button).width() -
        kWide;
    return caption.width() + GlyphNeed(c) + around;
}

/// The width a list needs to show an entry whole: the entry's text and what the list's style
/// (its style sheet's padding, the frame, the arrow button) draws around it, measured as the
/// list's own size hint measures its widest entry.
int ComboEntryNeed(const QComboBox& combo, const QString& entry) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = entry;
    const QSize text(combo.fontMetrics().horizontalAdvance(entry), combo.fontMetrics().height());
    option.rect.setSize(QSize(text.width(), combo.height()));
    return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo).width();
}

void CheckText(const TControl& c, std::vector<std::string>& out) {
    QWidget* w = vclqt::WidgetOf(c);
    const QFontMetrics fm(w->font());
    int need = 0;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) return;
        // A wrapped caption breaks between its words; a word wider than the line shows cut.
        if (label->wordWrap()) {
            const int room = label->contentsRect().width() - 2 * label->margin();
            for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (const int wide = fm.horizontalAdvance(word); wide > room)
                    out.push_back(Where(c) + ": its word \"" + word.toStdString() + "\" needs " + std::to_string(wide) +
                                  " px of " + std::to_string(room));
            return;
        }
        text = label->text();
        need = fm.horizontalAdvance(text);
        // A line lower than its letters shows them cut below.
        if (fm.ascent() > w->height() && !text.trimmed().isEmpty())
            out.push_back(Where(c) + ": its text \"" + text.toStdString() + "\" is " +
                          std::to_string(fm.ascent()) + " px high in " + std::to_string(w->height()));
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        text = check->text();
        need = text.isEmpty() ? 0 : 13 + 4 + fm.horizontalAdvance(QString(text).remove('&'));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        text = radio->text();
        need = text.isEmpty() ? 0 : 13 + 4 + fm.horizontalAdvance(QString(text).remove('&'));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = button->text();
        need = text.isEmpty() ? 0 : PushButtonNeed(c, *button);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        // The title starts 8 px in and has 2 px of padding on each side.
        text = box->title();
        need = text.isEmpty() ? 0 : 8 + 2 + fm.horizontalAdvance(QString(text).remove('&')) + 2;
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Every entry the list offers shows beside the arrow button and inside the frame.
        for (int i = 0; i < combo->count(); ++i) {
            const QString entry = combo->itemText(i);
            if (entry.trimmed().isEmpty()) continue;
            const int width = ComboEntryNeed(*combo, entry);
            if (width > need) {
                need = width;
                text = entry;
            }
        }
    } else {
        return;
    }
    // A blank caption (a check box beside its own label) shows nothing that could be cut.
    if (need > w->width() && !text.trimmed().isEmpty())
        out.push_back(Where(c) + ": its text \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                      " px of " + std::to_string(w->width()));
}

/// Where a group box draws its frame and its title, in its own coordinates, as its style puts them.
QRect GroupBoxPart(const QGroupBox& box, QStyle::SubControl part) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!box.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &box);
}

/// Where a control's letters lie in its parent: a caption's text, or a group box's title.
QRect LettersOf(const TControl& c) {
    QWidget* w = vclqt::WidgetOf(c);
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().trimmed().isEmpty()) return {};
        return GroupBoxPart(*box, QStyle::SC_GroupBoxLabel).translated(w->pos());
    }
    return TextRect(c);
}

/// A group box's frame lines run round the inside of its room; a caption laid on one of them
/// reads crossed out, and a box's title on its parent's line shows two frames in one.
void CheckFrameLines(const TWinControl& parent, const std::vector<const TControl*>& shown,
                     std::vector<std::string>& out) {
    const auto* group = dynamic_cast<const TGroupBox*>(&parent);
    auto* box = qobject_cast<QGroupBox*>(vclqt::WidgetOf(parent));
    if (group == nullptr || box == nullptr || group->Frameless()) return;
    const QRect frame = GroupBoxPart(*box, QStyle::SC_GroupBoxFrame);
    if (frame.isEmpty()) return;
    const QRect lines[] = {QRect(frame.left(), frame.top(), frame.width(), 1),
                           QRect(frame.left(), frame.bottom(), frame.width(), 1),
                           QRect(frame.left(), frame.top(), 1, frame.height()),
                           QRect(frame.right(), frame.top(), 1, frame.height())};
    for (const TControl* c : shown) {
        const QRect letters = LettersOf(*c);
        if (letters.isEmpty()) continue;
        for (const QRect& line : lines)
            if (letters.intersects(line)) {
                out.push_back(Where(*c) + ": its text lies on the frame of " + Where(parent));
                break;
            }
    }
}

/// A check box's or radio button's option as its style reads it for the mark and the text.
QStyleOptionButton MarkOption(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return option;
}

bool IsMarkButton(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr;
}

/// Where the style draws a check box's or radio button's mark, in the button.
QRect MarkRect(const QAbstractButton& button) {
    const QStyleOptionButton option = MarkOption(button);
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    return button.style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                          &option, &button);
}

/// Where the style sets a line of text in its room, as wide as its letters advance (the width
/// the layouts measure text in).
QRect Line(const QFontMetrics& fm, const QWidget& w, const QRect& room, Qt::Alignment alignment, const QString& text) {
    return QStyle::alignedRect(w.layoutDirection(), alignment, QSize(fm.horizontalAdvance(text), fm.height()), room);
}

/// A line's room without the blanks it starts or ends with: they draw nothing.
QRect Inked(const QFontMetrics& fm, const QRect& line, const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    return line.adjusted(fm.horizontalAdvance(text.left(first)), 0, -fm.horizontalAdvance(text.mid(last)), 0);
}

/// The line a caption's letters take in its own widget, as the widget and its style draw them:
/// a label's text from the top left of its contents (or as aligned), a check box's or radio
/// button's text after the mark and the style's spacing, a group box's title where the style
/// puts it. Empty when nothing readable shows.
QRect DrawnLetters(const QWidget& w) {
    const QFontMetrics fm(w.font());
    QRect letters;
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty()) return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        letters = label->wordWrap()
                      ? fm.boundingRect(room, static_cast<int>(label->alignment()) | Qt::TextWordWrap, text)
                      : Inked(fm, Line(fm, w, room, label->alignment(), text), text);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w); button != nullptr && IsMarkButton(&w)) {
        if (QString(button->text()).remove('&').trimmed().isEmpty()) return {};
        const QStyleOptionButton option = MarkOption(*button);
        const bool radio = qobject_cast<const QRadioButton*>(&w) != nullptr;
        QRect room = w.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                               &option, &w);
        if (!button->icon().isNull()) room.setLeft(room.left() + button->iconSize().width() + 4);
        const QString shown = QString(button->text()).remove('&');
        letters = Inked(fm, Line(fm, w, room, Qt::AlignLeft | Qt::AlignVCenter, shown), shown);
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&w)) {
        if (box->title().trimmed().isEmpty()) return {};
        // The style's title room holds a pixel of padding round the letters.
        letters = GroupBoxPart(*box, QStyle::SC_GroupBoxLabel).adjusted(1, 1, -1, -1);
    }
    // What lies past the widget's edge is not drawn (and is the cut caption's finding).
    return letters.intersected(w.rect());
}

/// A control the user types into, picks from or clicks (a caption beside it names it): edits,
/// lists, buttons, grids and trees. Pictures, empty covers and the frames drawn behind address
/// fields are none.
bool IsField(const TControl& c) {
    if (Decoration(c) || Cover(c)) return false;
    return dynamic_cast<const TTextEntry*>(&c) != nullptr || dynamic_cast<const TButton*>(&c) != nullptr ||
           dynamic_cast<const TSpeedButton*>(&c) != nullptr || dynamic_cast<const TListBox*>(&c) != nullptr ||
           dynamic_cast<const TDBGrid*>(&c) != nullptr || dynamic_cast<const TDateTimePicker*>(&c) != nullptr ||
           dynamic_cast<const TStringGrid*>(&c) != nullptr || dynamic_cast<const TTreeView*>(&c) != nullptr ||
           dynamic_cast<const TUpDown*>(&c) != nullptr || dynamic_cast<const TProgressBar*>(&c) != nullptr;
}

/// What a control draws that a neighbour's caption may run into, in the form's coordinates.
struct Drawn {
    const TControl* control;
    QRect rect;
    bool letters; ///< a caption's text; else a field's bounds or a check box's mark
    int space;    ///< the width of a space in the control's font
};

QRect InForm(const TControl& c, const QWidget& top) {
    QWidget* w = vclqt::WidgetOf(c);
    return QRect(w->mapTo(&top, QPoint(0, 0)), w->size());
}

/// Whether what the control draws there lies under a sibling stacked above it (its own or one
/// of its containers'): a panel laid over the fields a setting does not offer hides them.
bool Hidden(const TControl& c, const QRect& where, const QWidget& top) {
    for (const TControl* x = &c; x->Parent() != nullptr && vclqt::WidgetOf(*x) != &top; x = x->Parent()) {
        const TWinControl& parent = *x->Parent();
        for (int i = 0; i < parent.ControlCount(); ++i) {
            const TControl* s = parent.Controls(i);
            // A label or a picture lets what lies under it show round its letters.
            if (s == x || !Shown(*s) || dynamic_cast<const TLabel*>(s) != nullptr ||
                dynamic_cast<const TImage*>(s) != nullptr)
                continue;
            // A sliver of a pixel or two left beside the cover shows no letter.
            const QRect seen = InForm(*s, top).intersected(where);
            if (Above(*s, *x) && seen.width() >= where.width() - 2 && seen.height() >= where.height() - 2) return true;
        }
    }
    return false;
}

/// The control's containers from the form down to it.
std::vector<const TControl*> Chain(const TControl& c) {
    std::vector<const TControl*> chain;
    for (const TControl* x = &c; x != nullptr; x = x->Parent())
        chain.insert(chain.begin(), x);
    return chain;
}

/// Whether one of the two lies on a panel (or other control) stacked above the other's, which
/// covers the room between them: the one below shows none of itself there.
bool Layered(const Drawn& a, const Drawn& b, int need, const QWidget& top) {
    const std::vector<const TControl*> ca = Chain(*a.control);
    const std::vector<const TControl*> cb = Chain(*b.control);
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == 0 || i >= ca.size() || i >= cb.size()) return false;
    const auto covers = [&](const TControl& layer, const QRect& drawn) {
        return dynamic_cast<const TLabel*>(&layer) == nullptr && dynamic_cast<const TImage*>(&layer) == nullptr &&
               InForm(layer, top).contains(drawn.adjusted(-need, 0, need, 0));
    };
    if (Above(*ca[i], *cb[i])) return covers(*ca[i], a.rect);
    if (Above(*cb[i], *ca[i])) return covers(*cb[i], b.rect);
    return false;
}

void CollectDrawn(const TWinControl& parent, const QWidget& top, std::vector<Drawn>& out,
                  std::vector<QRect>& entries) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        if (!Shown(*c)) continue;
        QWidget* w = vclqt::WidgetOf(*c);
        const QPoint at = w->mapTo(&top, QPoint(0, 0));
        const auto add = [&](const QRect& own, bool letters) {
            const QRect where = own.translated(at);
            if (!where.isEmpty() && !Hidden(*c, where, top))
                out.push_back({c, where, letters, QFontMetrics(w->font()).horizontalAdvance(QLatin1Char(' '))});
        };
        if (Decoration(*c) && dynamic_cast<const TCustomEdit*>(c) != nullptr) entries.push_back(InForm(*c, top));
        add(DrawnLetters(*w), true);
        if (auto* button = qobject_cast<QAbstractButton*>(w); button != nullptr && IsMarkButton(w))
            add(MarkRect(*button).intersected(w->rect()), false);
        else if (IsField(*c))
            add(w->rect(), false);
        if (c->IsWinControl()) CollectDrawn(static_cast<const TWinControl&>(*c), top, out, entries);
    }
}

/// A reader tells two captions on one line apart by the gap between them, and tells it from
/// the space between the words of one caption only when it is clearly wider: at one or two
/// spaces of their font ("Helpdesk  Switching time (s)", a row of one-word headings) the
/// captions read as one phrase; three spaces (of the whole-pixel width the layouts measure text
/// in), about two letters wide, read as a break.
/// A field's frame or a check box's mark is a line of its own, so less suffices there: one
/// space, as between two words, keeps the letters off the frame.
void CheckGaps(const TCustomForm& form, std::vector<std::string>& out) {
    const QWidget* top = vclqt::WidgetOf(form);
    if (top == nullptr) return;
    std::vector<Drawn> drawn;
    std::vector<QRect> entries;
    CollectDrawn(form, *top, drawn, entries);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& a = drawn[i];
            const Drawn& b = drawn[j];
            if (a.control == b.control || (!a.letters && !b.letters)) continue;
            // On one line: the letters' line and the other share at least half its height.
            const int lineHigh = std::min(a.letters ? a.rect.height() : b.rect.height(),
                                          a.letters && b.letters ? b.rect.height() : 1 << 20);
            const int shared = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top()) + 1;
            if (shared * 2 < lineHigh) continue;
            // The dots and colons of an address entry stand close to its blocks on purpose: the
            // frame drawn behind them shows the entry as one field.
            if (std::any_of(entries.begin(), entries.end(), [&](const QRect& e) {
                    return e.contains(a.rect) && e.contains(b.rect);
                }))
                continue;
            const Drawn& left = a.rect.left() <= b.rect.left() ? a : b;
            const Drawn& right = &left == &a ? b : a;
            const int gap = right.rect.left() - left.rect.right() - 1;
            // A title's larger letters take a larger space.
            const int need = a.letters && b.letters ? 3 * std::max(a.space, b.space) : (a.letters ? a : b).space;
            if (gap >= need || Layered(a, b, need, *top)) continue;
            if (a.letters && b.letters)
                out.push_back(Where(*left.control) + " and " + Where(*right.control) + ": " + std::to_string(gap) +
                              " px between their texts, " + std::to_string(need) + " needed");
            else
                out.push_back(Where(*(left.letters ? left : right).control) + ": its text stands " +
                              std::to_string(gap) + " px from " + Where(*(left.letters ? right : left).control) +
                              ", " + std::to_string(need) + " needed");
        }
}

/// A caption that a box above hides wholly while the field right under it shows outside that
/// box: the field stands there without its name (a box hides a whole row together, caption and
/// field, where something is meant not to show).
void CheckHiddenCaption(const TControl& caption, const TControl& box, const std::vector<const TControl*>& shown,
                        std::vector<std::string>& out) {
    if (TakesKeys(caption) || TextRect(caption).isEmpty()) return;
    const QRect c = Bounds(caption);
    for (const TControl* field : shown) {
        if (field == &caption || field == &box || !TakesKeys(*field)) continue;
        const QRect f = Bounds(*field);
        if (Bounds(box).contains(f) && Above(box, *field)) continue;
        const bool under = f.top() >= c.bottom() - 2 && f.top() <= c.bottom() + 8 && f.left() < c.right() &&
                           f.right() > c.left();
        if (under)
            out.push_back(Where(caption) + ": hidden behind " + Where(box) + " while its field " + Where(*field) +
                          " shows");
    }
}

void Walk(const TWinControl& parent, bool isForm, std::vector<std::string>& out) {
    const QRect room(0, 0, parent.ClientWidth(), parent.ClientHeight());
    const bool scrolls = isForm || dynamic_cast<const TScrollBox*>(&parent) != nullptr;
    std::vector<const TControl*> shown;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        if (!Shown(*c)) continue;
        shown.push_back(c);
        const QRect r = Bounds(*c);
        // A panel laid under its whole parent may reach past it: it is the background.
        const bool background =
            r.left() <= 0 && r.top() <= 0 && r.right() >= room.right() && r.bottom() >= room.bottom();
        if (!scrolls && !background && !room.contains(r))
            out.push_back(Where(*c) + ": reaches past " + Where(parent) + " (" +
                          std::to_string(r.right() + 1) + " x " + std::to_string(r.bottom() + 1) + " in " +
                          std::to_string(room.width()) + " x " + std::to_string(room.height()) + ")");
        CheckText(*c, out);
        if (c->IsWinControl()) Walk(static_cast<const TWinControl&>(*c), false, out);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const TControl& a = *shown[i];
            const TControl& b = *shown[j];
            if (Cover(a) || Cover(b)) continue;
            if (Decoration(a) && Bounds(a).contains(Bounds(b))) continue;
            if (Decoration(b) && Bounds(b).contains(Bounds(a))) continue;
            // A control laid wholly inside a box beside it, and above it, shows as its content;
            // one that a box above hides wholly and that takes no keys is set aside there,
            // unless it is the caption of a field that shows.
            if (Bounds(a).contains(Bounds(b)) && !Above(b, a)) CheckHiddenCaption(b, a, shown, out);
            if (Bounds(b).contains(Bounds(a)) && !Above(a, b)) CheckHiddenCaption(a, b, shown, out);
            if (Bounds(a).contains(Bounds(b)) && (Above(b, a) || !TakesKeys(b))) continue;
            if (Bounds(b).contains(Bounds(a)) && (Above(a, b) || !TakesKeys(a))) continue;
            if (dynamic_cast<const TImage*>(&a) != nullptr || dynamic_cast<const TImage*>(&b) != nullptr) continue;
            const QRect common = Bounds(a).intersected(Bounds(b));
            // A pixel or two of shared border is how the layouts put neighbours; over a
            // caption's letters nothing may lie.
            const bool overText = TextRect(a).intersects(Bounds(b)) || TextRect(b).intersects(Bounds(a));
            if ((common.width() > 2 && common.height() > 2) || (overText && common.height() > 2))
                out.push_back(Where(a) + " and " + Where(b) + " cover each other");
        }
    CheckFrameLines(parent, shown, out);
}

/// A window manager's title bar shows the title between the window's icon and its buttons, in
/// a bold face; the rule the program sizes its windows by tells the frame that takes.
std::string TitleFinding(const QWidget& window, const std::string& name) {
    const std::string title = window.windowTitle().toStdString();
    if (title.empty()) return {};
    const int need = vclqt::TitleBarWidth(title);
    // The window's own width: the frame's border a window manager puts around it (none
    // without one) holds no part of the title.
    const int have = window.width();
    if (need <= have) return {};
    return name + ": its title \"" + title + "\" needs " + std::to_string(need) + " px of " + std::to_string(have);
}

} // namespace

std::vector<std::string> CheckLayout(const TCustomForm& form) {
    std::vector<std::string> out;
    Walk(form, true, out);
    CheckGaps(form, out);
    if (QWidget* w = vclqt::WidgetOf(form); w != nullptr && !form.Caption().empty())
        if (std::string title = TitleFinding(*w, Where(form)); !title.empty()) out.push_back(title);
    return out;
}

std::string CheckTitle(const QWidget& window) {
    const std::string name = window.objectName().isEmpty() ? std::string(window.metaObject()->className())
                                                           : window.objectName().toStdString();
    return TitleFinding(window, name);
}

std::string FindingLines(const std::vector<std::string>& findings) {
    std::string out;
    for (const std::string& l : findings)
        out += "\n  " + l;
    return out;
}

} // namespace xreal
