#pragma once
// The ISDN path page: the protocol of the device's basic-rate access, the path's own number,
// three release numbers and the sender number towards the SMS server.
#include "ui/kit/CfgPage.h"

#include <string>

class TAdvGroupBox;
class TComboBox;
class TEdit;
class TLabel;

/// Edits the head of `CfgData.WegISDN` on the device types 0, 1, 2 and 8. Protocol 0 switches
/// the path off: its numbers stay as they are but cannot be changed. The fault delay is shown
/// and exchanged only in the special program variant ([Sonderfunktion] "SoAktiv ").
class TFrame_WegISDN : public TCfgPage {
public:
    explicit TFrame_WegISDN(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_WegISDN"; }

    void EnableControls(bool enable) override;
    /// After Back: the record's values and the protocol's rules again.
    void Reload() override;
    /// The protocol's rules: the number's caption (point-to-point or bus) and the number edits
    /// with their labels on exactly while the path is on.
    void CBoxProtokollChange();

    TLabel* LabelWeg = nullptr;
    TAdvGroupBox* PanelISDN = nullptr;
    TLabel* LabelProtok = nullptr;
    TComboBox* CBoxProtokoll = nullptr;
    TLabel* LabelWegNr = nullptr;
    TEdit* EditWegNr = nullptr;
    TLabel* LabelFreischalt[3] = {};
    TEdit* EditFreischalt[3] = {};
    /// Made only in the special program variant.
    TLabel* LabelTrblDelay = nullptr;
    TEdit* EditTrblDelay = nullptr;
    TAdvGroupBox* PanelSMSServer = nullptr;
    TLabel* LabelSMSServer = nullptr;
    TLabel* LabelSMSServAbs = nullptr;
    TEdit* EditSMSServAbs1 = nullptr;

private:
    std::string txtWegNr_;
    std::string txtWegNrDuWa_;
};
