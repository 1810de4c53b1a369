#pragma once
// The IP receiver's event groups: the four groups in one place, one shown at a time, chosen
// from the group list.
#include "ui/kit/CfgPage.h"

#include <string>

class TComboBox;
class TFrameJulK5_ZielEvt;
class TLabel;
class TScrollBox;

class TFrame_JulK5Evt : public TCfgPage {
public:
    static constexpr int kGroups = 4;

    explicit TFrame_JulK5Evt(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_JulK5Evt"; }

    void EnableControls(bool enable) override;
    /// The user chose a group: every group is stored first; a refused one keeps the user on it.
    void CBoxGrpChange();
    /// The shown group's entry in the group list takes `name` (its number while empty).
    void UpdateGroupName(const std::string& name);
    int ShownGroup() const { return shown_; }

    TLabel* LabelAllg = nullptr;
    TLabel* LabelName = nullptr;
    TComboBox* CBoxGrp = nullptr;
    TScrollBox* ScrollBoxJulK5Ziel = nullptr;
    TFrameJulK5_ZielEvt* Groups[kGroups] = {};

protected:
    void AfterLoad() override;
    bool CheckStore() override;
    void AfterStore() override;

private:
    void Show(int group);

    int shown_ = 0;
};
