// Memos. The control does the editing (keys, line breaks, MaxLength, OnChange); the plain
// text edit shows the text, a paragraph per line, and reports where the user put the caret.
#include "vcl/Memo.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtTextLines.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace vclqt {

namespace {
class MemoPeer : public QtPeer {
public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    explicit MemoPeer(TCustomMemo& memo) : QtPeer(memo, new QPlainTextEdit(ParentWidget(memo))), memo_(memo) {
        auto* w = Edit();
        w->setTabChangesFocus(true);
        w->setUndoRedoEnabled(false); // undo would edit behind the control's back
        // Edits Qt makes itself (cut, drag and drop) come back as a whole new text, once
        // Qt has finished with its document.
        QObject::connect(w, &QPlainTextEdit::textChanged, [this] {
            if (InUpdate()) return;
            lines_.Invalidate();
            QMetaObject::invokeMethod(
                Widget(),
                [this] {
                    memo_.UserSetText(FromQtPlainText(Edit()->toPlainText()));
                    Changed(Prop::Text);
                },
                Qt::QueuedConnection);
        });
        QObject::connect(w, &QPlainTextEdit::cursorPositionChanged, [this] { ReportSelection(); });
        QObject::connect(w, &QPlainTextEdit::selectionChanged, [this] { ReportSelection(); });
        PushAll();
    }
    bool Paste() override {
        memo_.UserPaste(QApplication::clipboard()->text().toStdString());
        Changed(Prop::Text);
        return true;
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Edit();
        switch (what) {
        case Prop::Text: {
            std::vector<ShownLine> lines;
            for (std::string& text : Paragraphs(memo_.Text()))
                lines.push_back({std::move(text)});
            lines_.Sync(*w->document(), lines);
            PushSelection();
            break;
        }
        case Prop::Selection:
            PushSelection();
            break;
        case Prop::Style: {
            w->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            PushScrollBars(*w, memo_);
            QTextOption option = w->document()->defaultTextOption();
            const TAlignment a = memo_.Alignment();
            option.setAlignment(a == TAlignment::taCenter         ? Qt::AlignHCenter
                                : a == TAlignment::taRightJustify ? Qt::AlignRight
                                                                  : Qt::AlignLeft);
            w->document()->setDefaultTextOption(option);
            break;
        }
        case Prop::Enabled:
        case Prop::ReadOnly:
        case Prop::Font: {
            // A read-only memo that is disabled is a text to read, not a field to fill: its
            // text keeps its colour (a field that is only disabled greys as usual).
            QPalette pal = w->palette();
            const QColor text = memo_.ReadOnly()
                                    ? pal.color(QPalette::Active, QPalette::Text)
                                    : QApplication::palette(w).color(QPalette::Disabled, QPalette::Text);
            if (pal.color(QPalette::Disabled, QPalette::Text) != text) {
                pal.setColor(QPalette::Disabled, QPalette::Text, text);
                w->setPalette(pal);
            }
            if (what == Prop::ReadOnly) PushMemoReadOnly(*w, memo_);
            break;
        }
        default:
            break;
        }
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }
    void PushSelection() { PushMemoSelection(*Edit(), memo_); }
    void ReportSelection() {
        if (!InUpdate()) ReportMemoSelection(*Edit(), memo_);
    }
    TCustomMemo& memo_;
    DocumentLines lines_;
};

} // namespace

std::unique_ptr<TControlPeer> MakeMemoPeer(TControl& control) {
    auto* memo = dynamic_cast<TCustomMemo*>(&control);
    if (!memo) return nullptr;
    return std::make_unique<MemoPeer>(*memo);
}

} // namespace vclqt
