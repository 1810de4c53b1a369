/*
 * Shows check boxes and radio buttons as Qt widgets whose mark follows the control. A click goes
 * to UserClick, and Changed(Prop::State) then writes the control's state back, so a change the
 * control did not take up vanishes from the widget too. Both peers ignore clicks signalled while
 * they are updating the widget themselves.
 */
#include "vcl/CheckBox.h"
#include "vcl/qt/QtPeer.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vclqt {

namespace {
class CheckBoxPeer : public QtPeer {
public:
    explicit CheckBoxPeer(TCheckBox& box) : QtPeer(box, new QCheckBox(ParentWidget(box))), box_(box) {
        auto* w = static_cast<QCheckBox*>(Widget());
        // Qt toggles first; the control decides, and its state goes back into the widget.
        QObject::connect(w, &QCheckBox::clicked, [this] {
            if (InUpdate()) return;
            box_.UserClick();
            Changed(Prop::State);
        });
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QCheckBox*>(Widget());
        if (what == Prop::Text) w->setText(QString::fromStdString(box_.Caption()));
        if (what == Prop::State) {
            // Tristate decides whether Qt's own toggle on a click runs through two marks or three;
            // the state written next replaces whatever Qt chose.
            w->setTristate(box_.AllowGrayed);
            w->setCheckState(box_.State() == TCheckBoxState::cbChecked  ? Qt::Checked
                             : box_.State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                        : Qt::Unchecked);
        }
    }

private:
    TCheckBox& box_;
};

class RadioButtonPeer : public QtPeer {
public:
    explicit RadioButtonPeer(TRadioButton& radio)
        : QtPeer(radio, new QRadioButton(ParentWidget(radio))), radio_(radio) {
        auto* w = static_cast<QRadioButton*>(Widget());
        // The control keeps the siblings apart; Qt's own exclusivity would act behind its back.
        w->setAutoExclusive(false);
        QObject::connect(w, &QRadioButton::clicked, [this] {
            if (InUpdate()) return;
            radio_.UserClick();
            // Needed even if the control did not change: with exclusivity off, Qt clears a marked
            // radio button that is clicked again, and this puts the mark back while Checked still
            // holds.
            Changed(Prop::State);
        });
        PushAll();
    }

protected:
    void ChangedOwn(Prop what) override {
        auto* w = static_cast<QRadioButton*>(Widget());
        if (what == Prop::Text) w->setText(QString::fromStdString(radio_.Caption()));
        if (what == Prop::State) w->setChecked(radio_.Checked());
    }

private:
    TRadioButton& radio_;
};
} // namespace

// Returns nullptr for a control of another type, as does MakeRadioButtonPeer.
std::unique_ptr<TControlPeer> MakeCheckBoxPeer(TControl& control) {
    auto* box = dynamic_cast<TCheckBox*>(&control);
    if (!box) return nullptr;
    return std::make_unique<CheckBoxPeer>(*box);
}

std::unique_ptr<TControlPeer> MakeRadioButtonPeer(TControl& control) {
    auto* radio = dynamic_cast<TRadioButton*>(&control);
    if (!radio) return nullptr;
    return std::make_unique<RadioButtonPeer>(*radio);
}

} // namespace vclqt
