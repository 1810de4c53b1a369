// Masked edits. The control does all the editing (places, literals, blanks); the line edit
// shows the edit text and the caret and reports where the user put the caret. Qt's own
// input mask is not used, and Qt edits nothing by itself: cut and paste go to the control.
#include "vcl/MaskEdit.h"
#include "vcl/qt/QtLineEdit.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace vclqt {

namespace {
class MaskEditPeer;

class MaskLineEdit : public QLineEdit {
public:
    MaskLineEdit(MaskEditPeer& peer, QWidget* parent) : QLineEdit(parent), peer_(peer) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MaskEditPeer& peer_;
};

class MaskEditPeer : public QtPeer {
public:
    bool TakesClicks() const override { return true; }
    explicit MaskEditPeer(TMaskEdit& edit)
        : QtPeer(edit, new MaskLineEdit(*this, ParentWidget(edit))), edit_(edit) {
        auto* w = Line();
        w->setDragEnabled(false);
        w->setAcceptDrops(false);
        w->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(w, &QLineEdit::selectionChanged, [this] { ReportSelection(); });
        QObject::connect(w, &QLineEdit::cursorPositionChanged, [this](int, int) { ReportSelection(); });
        PushAll();
    }
    bool Paste() override {
        edit_.UserPaste(QApplication::clipboard()->text().toStdString());
        Changed(Prop::Text);
        Changed(Prop::Selection);
        return true;
    }
    void Cut() {
        if (!CutSelection(edit_)) return;
        Changed(Prop::Text);
        Changed(Prop::Selection);
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Line();
        switch (what) {
        case Prop::Text: {
            const QString text = QString::fromStdString(edit_.EditText());
            if (w->text() != text) w->setText(text);
            w->setEchoMode(edit_.PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
            // setText puts the caret at the end; the control's caret goes back.
            PushSelection();
            break;
        }
        case Prop::Selection:
            PushSelection();
            break;
        case Prop::ReadOnly:
            w->setReadOnly(edit_.ReadOnly());
            break;
        case Prop::Style:
            w->setFrame(edit_.BorderStyle() == TBorderStyle::bsSingle);
            break;
        default:
            break;
        }
    }

private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Widget()); }
    void PushSelection() { PushEntrySelection(*Line(), edit_); }
    void ReportSelection() {
        if (!InUpdate()) ReportEntrySelection(*Line(), edit_);
    }
    TMaskEdit& edit_;
};

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) return; // the peer's key filter pasted already
    if (event->matches(QKeySequence::Cut)) {
        peer_.Cut();
        return;
    }
    // Copy and select all are Qt's; they do not change the text.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        QLineEdit::keyPressEvent(event);
}
} // namespace

std::unique_ptr<TControlPeer> MakeMaskEditPeer(TControl& control) {
    auto* edit = dynamic_cast<TMaskEdit*>(&control);
    if (!edit) return nullptr;
    return std::make_unique<MaskEditPeer>(*edit);
}

} // namespace vclqt
