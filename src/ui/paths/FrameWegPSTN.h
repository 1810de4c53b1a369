#pragma once
// The analogue telephone path page: on or off, the exchange-line prefix, the ring count, the
// dial-tone check and the sender number towards the SMS server; its button opens the line
// parameters.
#include "ui/kit/CfgPage.h"

class TAdvGroupBox;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;

/// Edits `CfgData.WegPSTN` on the device types 4, 5 and 6 but its remote-access rows (the
/// remote-access page's) and the fifteen line-parameter words (the line-parameter dialog's).
/// A ring count left empty or 0 is stored as 2.
class TFrame_WegPSTN : public TCfgPage {
public:
    explicit TFrame_WegPSTN(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_WegPSTN"; }

    void EnableControls(bool enable) override;
    void Reload() override;
    /// The path's switch: prefix, ring count, dial-tone check and the line parameters on
    /// exactly while the path is on.
    void CBoxPSTNActivChange();
    /// Stores the page (so that the dialog sees the dial-tone check as shown), then the line
    /// parameters dialog; nothing when the store was refused.
    void ButtonLtgParaClick(TObject* Sender);

    TLabel* LabelWeg = nullptr;
    TAdvGroupBox* PanelPSTN = nullptr;
    TLabel* LabelPstnActiv = nullptr;
    TComboBox* CBoxPSTNActiv = nullptr;
    TLabel* LabelPstnAmth = nullptr;
    TEdit* EditAmtshPSTN = nullptr;
    TLabel* LabelRingCnt = nullptr;
    TEdit* EditRingCnt = nullptr;
    TCheckBox* ChBoxHTon = nullptr;
    TButton* ButtonLtgPara = nullptr;
    TAdvGroupBox* PanelSMSServer = nullptr;
    TLabel* LabelSMSServer = nullptr;
    TLabel* LabelSMSServAbs = nullptr;
    TEdit* EditSMSServAbs1 = nullptr;

protected:
    bool CheckStore() override;
};
