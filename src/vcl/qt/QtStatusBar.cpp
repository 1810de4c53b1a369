// Status bars as QStatusBar with a label per panel; the last panel takes the rest of the
// width, as on the platform. The simple text shows as the bar's message.
#include "vcl/StatusBar.h"
#include "vcl/qt/QtPeer.h"

#include <QLabel>
#include <QStatusBar>

#include <vector>

namespace vclqt {

namespace {
class StatusBarPeer : public QtPeer {
public:
    explicit StatusBarPeer(TStatusBar& bar) : QtPeer(bar, new QStatusBar(ParentWidget(bar))), bar_(bar) {
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        switch (what) {
        case Prop::Items:
            Rebuild();
            break;
        case Prop::Text:
            ShowSimpleText();
            break;
        case Prop::Style:
            Bar()->setSizeGripEnabled(bar_.SizeGrip());
            break;
        default:
            break;
        }
    }

private:
    QStatusBar* Bar() const { return static_cast<QStatusBar*>(Widget()); }

    void Rebuild() {
        const TStatusPanels& panels = bar_.Panels();
        // As many panels as labels: each label takes its panel's state in place. A new label
        // is laid out and polished anew, and a panel's text changes often.
        const bool inPlace = labels_.size() == static_cast<std::size_t>(panels.Count());
        if (!inPlace) {
            for (QLabel* label : labels_) {
                Bar()->removeWidget(label);
                delete label;
            }
            labels_.clear();
        }
        for (int i = 0; i < panels.Count(); ++i) {
            const TStatusPanel* panel = panels.Items(i);
            QLabel* label = inPlace ? labels_[static_cast<std::size_t>(i)] : nullptr;
            if (label == nullptr) {
                label = new QLabel(Bar());
                label->setTextFormat(Qt::PlainText);
            }
            const QString text = QString::fromStdString(panel->Text());
            if (label->text() != text) label->setText(text);
            switch (panel->Bevel()) {
            case TStatusPanelBevel::pbNone:
                label->setFrameStyle(QFrame::NoFrame);
                break;
            case TStatusPanelBevel::pbLowered:
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                break;
            case TStatusPanelBevel::pbRaised:
                label->setFrameStyle(QFrame::Panel | QFrame::Raised);
                break;
            }
            Qt::Alignment align = Qt::AlignVCenter;
            if (panel->Alignment() == TAlignment::taCenter)
                align |= Qt::AlignHCenter;
            else if (panel->Alignment() == TAlignment::taRightJustify)
                align |= Qt::AlignRight;
            else
                align |= Qt::AlignLeft;
            label->setAlignment(align);
            const bool last = i == panels.Count() - 1;
            if (last) {
                label->setMinimumWidth(panel->Width());
            } else {
                label->setFixedWidth(panel->Width());
            }
            if (inPlace) continue;
            Bar()->addWidget(label, last ? 1 : 0);
            labels_.push_back(label);
        }
        ShowSimpleText();
    }

    void ShowSimpleText() {
        // The message hides the panels while it shows.
        if (bar_.SimplePanel())
            Bar()->showMessage(QString::fromStdString(bar_.SimpleText()));
        else
            Bar()->clearMessage();
    }

    TStatusBar& bar_;
    std::vector<QLabel*> labels_;
};
} // namespace

std::unique_ptr<TControlPeer> MakeStatusBarPeer(TControl& control) {
    auto* bar = dynamic_cast<TStatusBar*>(&control);
    if (!bar) return nullptr;
    return std::make_unique<StatusBarPeer>(*bar);
}

} // namespace vclqt
