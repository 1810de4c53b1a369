// Rich edits: a text edit that shows each line in its colour and type. As in memos, the
// control does the editing and the widget reports where the user put the caret.
#include "vcl/RichEdit.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtTextLines.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

namespace vclqt {

namespace {
class RichEditPeer : public QtPeer {
public:
    // The wheel scrolls the view's own content.
    WheelUse Wheel() const override { return WheelUse::Own; }
    explicit RichEditPeer(TRichEdit& rich) : QtPeer(rich, new QTextEdit(ParentWidget(rich))), rich_(rich) {
        auto* w = Edit();
        w->setAcceptRichText(false);
        w->setTabChangesFocus(true);
        w->setUndoRedoEnabled(false);
        QObject::connect(w, &QTextEdit::textChanged, [this] {
            if (InUpdate()) return;
            lines_.Invalidate();
            QMetaObject::invokeMethod(
                Widget(),
                [this] {
                    rich_.UserSetText(FromQtPlainText(Edit()->toPlainText()));
                    Changed(Prop::Items);
                },
                Qt::QueuedConnection);
        });
        QObject::connect(w, &QTextEdit::cursorPositionChanged, [this] { ReportSelection(); });
        QObject::connect(w, &QTextEdit::selectionChanged, [this] { ReportSelection(); });
        PushAll();
    }
    bool Paste() override {
        rich_.UserPaste(QApplication::clipboard()->text().toStdString());
        Changed(Prop::Items);
        return true;
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = Edit();
        switch (what) {
        case Prop::Text:
        case Prop::Items:
            // The styles follow the text only once the control has matched them to its lines,
            // so a new text shows at once and takes its colours with the Items push after it.
            Render();
            PushSelection();
            break;
        case Prop::Selection:
            PushSelection();
            break;
        case Prop::Layout:
            Render();
            break;
        case Prop::ReadOnly:
            PushMemoReadOnly(*w, rich_);
            break;
        case Prop::Style: {
            w->setLineWrapMode(rich_.WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
            PushScrollBars(*w, rich_);
            break;
        }
        default:
            break;
        }
    }

private:
    QTextEdit* Edit() const { return static_cast<QTextEdit*>(Widget()); }
    void Render() {
        std::vector<ShownLine> lines;
        int i = 0;
        for (std::string& text : Paragraphs(rich_.Text())) {
            const TLineStyle style = rich_.LineStyle(i);
            const TColor color = style.Color == clDefault ? clDefault : rich_.ShownColor(i);
            lines.push_back({std::move(text), color, style.Bold, style.Italic});
            ++i;
        }
        lines_.Sync(*Edit()->document(), lines, rich_.ParagraphFirstIndent());
    }
    void PushSelection() { PushMemoSelection(*Edit(), rich_); }
    void ReportSelection() {
        if (!InUpdate()) ReportMemoSelection(*Edit(), rich_);
    }
    TRichEdit& rich_;
    DocumentLines lines_;
};

} // namespace

std::unique_ptr<TControlPeer> MakeRichEditPeer(TControl& control) {
    auto* rich = dynamic_cast<TRichEdit*>(&control);
    if (!rich) return nullptr;
    return std::make_unique<RichEditPeer>(*rich);
}

} // namespace vclqt
