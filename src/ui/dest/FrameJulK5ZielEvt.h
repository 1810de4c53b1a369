#pragma once
// One event group of the IP receiver: its name, the states it reports (the usual ones in two
// columns, the rest on an extension panel) and the SMS destinations it reports them to.
#include "ui/kit/KitFrame.h"

#include <functional>
#include <string>

class TButton;
class TCheckBox;
class TEdit;
class TFrameZieleRec;
class TLabel;
class TPanel;

/// Group `group` (0 to 3) edits record `group` of `CfgData.IpReceiverEvt`.
class TFrameJulK5_ZielEvt : public kit::TKitFrame {
public:
    static constexpr int kBoxes = 32;
    static constexpr int kWidth = 780;
    static constexpr int kHeight = 440;

    TFrameJulK5_ZielEvt(TCfgPage& page, int group);
    ~TFrameJulK5_ZielEvt() override;
    const char* ClassName() const override { return "TFrameJulK5_ZielEvt"; }

    int Group() const { return group_; }
    /// 0 shows the record. 1 stores the group (Check ran before); a group that reports no
    /// state keeps no destination.
    void LoadStore(int dir);
    /// A group that reports a state needs a destination: false after the message.
    bool Check();
    /// The user renamed the group (the page's group list follows).
    std::function<void(const std::string& name)> OnNameChange;
    void ButtonErwClick();

    TLabel* LabelNr1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelGrpName = nullptr;
    TEdit* EditName1 = nullptr;
    TCheckBox* ChBoxOpt1 = nullptr;
    TCheckBox* ChBoxOpt2 = nullptr;
    TLabel* LabelStates = nullptr;
    TButton* ButtonErw = nullptr;
    TPanel* PanelErw = nullptr;
    /// Box p shows the state julk5evt::StateOfBox(p); named AdvOfficeCheckBox1 to 32.
    TCheckBox* StateBox[kBoxes] = {};
    TFrameZieleRec* Ziele = nullptr;

private:
    bool AnyStateTicked() const;

    int group_;
};
