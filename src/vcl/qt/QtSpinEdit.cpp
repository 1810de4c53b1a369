// Spin edits. The control holds the text and the limits and does the editing; the spin box
// shows the control's text (never a value of its own) and hands its arrow buttons and the
// mouse wheel to the control's step entry points.
#include "vcl/SpinEdit.h"
#include "vcl/qt/QtLineEdit.h"
#include "vcl/qt/QtPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

namespace vclqt {

namespace {
class SpinEditPeer;

class SpinBox : public QSpinBox {
public:
    SpinBox(SpinEditPeer& peer, TSpinEdit& spin, QWidget* parent)
        : QSpinBox(parent), peer_(peer), spin_(spin) {}
    QLineEdit* Line() const { return lineEdit(); }
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override {
        return spin_.AcceptsInput() && !spin_.ReadOnly() ? StepEnabled(StepUpEnabled | StepDownEnabled)
                                                         : StepEnabled(StepNone);
    }
    // Whatever Qt writes into its edit is the control's text, and its value the control's.
    QString textFromValue(int) const override { return QString::fromStdString(spin_.Text()); }
    int valueFromText(const QString&) const override { return spin_.Value(); }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    SpinEditPeer& peer_;
    TSpinEdit& spin_;
};

class SpinEditPeer : public QtPeer {
public:
    // The wheel turns the value only while the control has the focus.
    WheelUse Wheel() const override { return WheelUse::WhenFocused; }
    explicit SpinEditPeer(TSpinEdit& spin)
        : QtPeer(spin, new SpinBox(*this, spin, ParentWidget(spin))), spin_(spin) {
        auto* w = Box();
        w->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        w->setContextMenuPolicy(Qt::NoContextMenu);
        QLineEdit* line = w->Line();
        QObject::connect(line, &QLineEdit::selectionChanged, [this] { ReportSelection(); });
        QObject::connect(line, &QLineEdit::cursorPositionChanged, [this](int, int) { ReportSelection(); });
        // Qt rewrites its edit when it loses the focus; the control's text goes back.
        QObject::connect(w, &QSpinBox::editingFinished, [this] {
            if (InUpdate()) return;
            Changed(Prop::Text);
        });
        PushAll();
    }
    void Step(int steps) {
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? spin_.UserStepUp() : spin_.UserStepDown();
        Changed(Prop::Text);
    }
    bool Paste() override {
        spin_.UserPaste(QApplication::clipboard()->text().toStdString());
        Changed(Prop::Text);
        return true;
    }
    void Cut() {
        if (!CutSelection(spin_)) return;
        Changed(Prop::Text);
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Box();
        switch (what) {
        case Prop::Text:
        case Prop::State: {
            w->setValue(spin_.Value());
            const QString text = QString::fromStdString(spin_.Text());
            if (w->Line()->text() != text) w->Line()->setText(text);
            PushSelection();
            break;
        }
        case Prop::Selection:
            PushSelection();
            break;
        case Prop::ReadOnly:
            w->setReadOnly(spin_.ReadOnly());
            break;
        default:
            break;
        }
    }

private:
    SpinBox* Box() const { return static_cast<SpinBox*>(Widget()); }
    void PushSelection() { PushEntrySelection(*Box()->Line(), spin_); }
    void ReportSelection() {
        if (!InUpdate()) ReportEntrySelection(*Box()->Line(), spin_);
    }
    TSpinEdit& spin_;
};

void SpinBox::stepBy(int steps) {
    peer_.Step(steps);
}

void SpinBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) return; // the peer's key filter pasted already
    if (event->matches(QKeySequence::Cut)) {
        peer_.Cut();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        QSpinBox::keyPressEvent(event);
}
} // namespace

std::unique_ptr<TControlPeer> MakeSpinEditPeer(TControl& control) {
    auto* spin = dynamic_cast<TSpinEdit*>(&control);
    if (!spin) return nullptr;
    return std::make_unique<SpinEditPeer>(*spin);
}

} // namespace vclqt
