// Combo boxes. The control keeps the text, the list and the selection; the QComboBox shows
// them (editable for the styles with an edit) and reports the user's choice and the opening
// and closing of its list. Typing in the edit goes through the control, as in an edit.
#include "vcl/ComboBox.h"
#include "vcl/qt/QtLineEdit.h"
#include "vcl/qt/QtPeer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>
#include <vector>

namespace vclqt {

namespace {
class ComboBoxPeer;

class Combo : public QComboBox {
public:
    Combo(ComboBoxPeer& peer, QWidget* parent) : QComboBox(parent), peer_(peer) {}
    void showPopup() override;
    void hidePopup() override;
    void ShowPopupNow() {
        everShown_ = true;
        QComboBox::showPopup();
    }
    void HidePopupNow() { QComboBox::hidePopup(); }
    /// Whether the list is open. Asking for the view makes the list, which a box whose list
    /// never opened does not need yet.
    bool PopupOpen() const { return everShown_ && view()->isVisible(); }

private:
    ComboBoxPeer& peer_;
    bool everShown_ = false;
};

class ComboBoxPeer : public QtPeer {
public:
    // The wheel turns the value only while the control has the focus.
    WheelUse Wheel() const override { return WheelUse::WhenFocused; }
    explicit ComboBoxPeer(TComboBox& combo)
        : QtPeer(combo, new Combo(*this, ParentWidget(combo))), combo_(combo) {
        auto* w = Box();
        w->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(w, &QComboBox::activated, [this](int index) {
            if (InUpdate()) return;
            combo_.UserSelect(index);
            Sync();
        });
        PushAll();
    }

    void DropDown() {
        combo_.UserDropDown();
        Changed(Prop::State);
    }
    void CloseUp() {
        combo_.UserCloseUp();
        Changed(Prop::State);
    }
    bool Paste() override {
        combo_.UserPaste(QApplication::clipboard()->text().toStdString());
        Sync();
        return true;
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Text:
        case Prop::Items:
        case Prop::ItemIndex:
        case Prop::Style:
        case Prop::Selection:
            Sync();
            break;
        case Prop::State:
            PushDropped();
            break;
        case Prop::Layout:
            Box()->setMaxVisibleItems(combo_.DropDownCount());
            break;
        default:
            break;
        }
    }

private:
    Combo* Box() const { return static_cast<Combo*>(Widget()); }

    void Sync() {
        UpdateGuard guard(*this);
        PushStyle();
        PushItems();
        auto* w = Box();
        if (w->currentIndex() != combo_.ItemIndex()) w->setCurrentIndex(combo_.ItemIndex());
        QLineEdit* edit = w->lineEdit();
        if (!edit) return;
        const QString text = QString::fromStdString(combo_.Text());
        if (edit->text() != text) edit->setText(text);
        PushEntrySelection(*edit, combo_);
    }

    void PushStyle() {
        auto* w = Box();
        const bool editable = combo_.Style() != TComboBoxStyle::csDropDownList;
        if (editable == w->isEditable()) return;
        if (!editable) {
            w->setEditable(false);
            return;
        }
        auto* edit = new QLineEdit(w);
        w->setLineEdit(edit);
        edit->setCompleter(nullptr);
        WatchAlso(edit);
        // Edits Qt makes itself (cut, undo, the context menu) arrive as a whole new text.
        QObject::connect(edit, &QLineEdit::textEdited, [this](const QString& text) {
            if (InUpdate()) return;
            combo_.UserSetText(text.toStdString());
            Sync();
        });
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, [this](int, int) { ReportSelection(); });
        QObject::connect(edit, &QLineEdit::selectionChanged, [this] { ReportSelection(); });
    }

    void PushItems() {
        const std::vector<std::string> items = combo_.Items().ToVector();
        if (items == shown_) return;
        auto* w = Box();
        const bool grows =
            items.size() > shown_.size() && std::equal(shown_.begin(), shown_.end(), items.begin());
        if (!grows) {
            w->clear();
            shown_.clear();
        }
        QStringList more;
        for (std::size_t i = shown_.size(); i < items.size(); ++i)
            more << QString::fromStdString(items[i]);
        w->addItems(more);
        shown_ = items;
        w->setCurrentIndex(combo_.ItemIndex());
    }

    void PushDropped() {
        auto* w = Box();
        const bool open = w->PopupOpen();
        if (combo_.DroppedDown() && !open && w->isVisible()) w->ShowPopupNow();
        if (!combo_.DroppedDown() && open) w->HidePopupNow();
    }

    void ReportSelection() {
        if (InUpdate()) return;
        if (QLineEdit* edit = Box()->lineEdit()) ReportEntrySelection(*edit, combo_);
    }

    TComboBox& combo_;
    std::vector<std::string> shown_;
};

void Combo::showPopup() {
    // The control decides; its DroppedDown comes back and opens the list.
    if (peer_.InUpdate()) return ShowPopupNow();
    peer_.DropDown();
}

void Combo::hidePopup() {
    HidePopupNow();
    if (!peer_.InUpdate()) peer_.CloseUp();
}

} // namespace

std::unique_ptr<TControlPeer> MakeComboBoxPeer(TControl& control) {
    auto* combo = dynamic_cast<TComboBox*>(&control);
    if (!combo) return nullptr;
    return std::make_unique<ComboBoxPeer>(*combo);
}

} // namespace vclqt
