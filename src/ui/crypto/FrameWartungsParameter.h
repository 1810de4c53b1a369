#pragma once
// The device's three maintenance times on the passwords page: the longest maintenance, its
// lead time and the extension, all in minutes. A longest maintenance of 0 switches the other
// two off.
#include "ui/kit/KitFrame.h"

#include <string>

class TAdvSmoothPanel;
class TEdit;
class TLabel;

/// Edits `CfgData.Wartung` through its kit; the passwords page fills and stores it at the end
/// of its own.
class TFrameWartungsParameter : public kit::TKitFrame {
public:
    explicit TFrameWartungsParameter(TCfgPage& page);
    ~TFrameWartungsParameter() override;
    const char* ClassName() const override { return "TFrameWartungsParameter"; }

    /// 0 shows the record, 1 stores the three edits and then checks them (nothing in a
    /// read-only view). A failed check leaves the stored values, shows the first rule broken,
    /// puts the focus on the lead time and sets the store error; the caller clears it.
    void LoadStore(int dir);

    /// The longest maintenance's edit shows its value; at 0 the other two are off and "0".
    void EditTimeMaxChange(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelTimeMax = nullptr;
    TEdit* EditTimeMax = nullptr;
    TLabel* LabelTimeLead = nullptr;
    TEdit* EditTimeLead = nullptr;
    TLabel* LabelTimeEnlarge = nullptr;
    TEdit* EditTimeEnlarge = nullptr;

    /// The two refusals: a longest maintenance not above the lead time, an extension not above it.
    std::string MsgTimeMax;
    std::string MsgTimeEnlarge;

private:
    /// The three times, digits only, and the rules between them after they are stored.
    void BindTimes();
};
