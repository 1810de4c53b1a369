// Single-line edits. The control does the editing (key filters, MaxLength, OnChange); the
// line edit shows the text and the caret and reports where the user put the caret.
#include "vcl/Edit.h"
#include "vcl/qt/QtLineEdit.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace vclqt {

namespace {
class EditPeer : public QtPeer {
public:
    bool TakesClicks() const override { return true; }
    explicit EditPeer(TCustomEdit& edit) : QtPeer(edit, new QLineEdit(ParentWidget(edit))), edit_(edit) {
        auto* w = static_cast<QLineEdit*>(Widget());
        w->setFrame(true);
        // Edits Qt makes itself (cut, undo, drag and drop) arrive as a whole new text.
        QObject::connect(w, &QLineEdit::textEdited, [this](const QString& text) {
            if (InUpdate()) return;
            edit_.UserSetText(text.toStdString());
            Changed(Prop::Text);
        });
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

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QLineEdit*>(Widget());
        switch (what) {
        case Prop::Text: {
            const QString text = QString::fromStdString(edit_.Text());
            if (w->text() != text) w->setText(text);
            w->setEchoMode(edit_.PasswordChar ? QLineEdit::Password : QLineEdit::Normal);
            break;
        }
        case Prop::Selection:
            PushEntrySelection(*w, edit_);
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
    void ReportSelection() {
        if (!InUpdate()) ReportEntrySelection(*static_cast<QLineEdit*>(Widget()), edit_);
    }
    TCustomEdit& edit_;
};

} // namespace

std::unique_ptr<TControlPeer> MakeEditPeer(TControl& control) {
    auto* edit = dynamic_cast<TCustomEdit*>(&control);
    if (!edit) return nullptr;
    return std::make_unique<EditPeer>(*edit);
}

} // namespace vclqt
