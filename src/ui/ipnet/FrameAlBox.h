#pragma once
// The alarm-box page of the page host dialog: the alarm box's TCP port, its longest connection
// and ten networks, each an address with its mask.
#include "core/AlarmBoxChecks.h"
#include "ui/kit/CfgPage.h"

class TComboBox;
class TEdit;
class TFrameIP_Adr;
class TGroupBox;
class TLabel;
class TPanel;

/// Edits `CfgData.WegIP.AlarmBox` and marks the configuration with the alarm-box function
/// (`CfgKunde.SoFunktion` 8) on every store. A store checks the port and then network by
/// network before anything is written; a refusal shows its message, puts the focus into the
/// entry concerned and leaves the record as it was.
class TFrameAlBox : public TCfgPage {
public:
    explicit TFrameAlBox(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameAlBox"; }

    /// The duration choice and the first network on or off; the first mask shows 255.255.255.0
    /// while it is off.
    void EnableEntries(bool on);
    /// The user's change of the port: the port message while the text is no port.
    void EditALBoxPortChange();

    TPanel* PanelTCP = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelPort = nullptr;
    TEdit* EditALBoxPort = nullptr;
    TLabel* LabelMaxVbDauer = nullptr;
    TComboBox* CoBALBoxMaxVbDauer = nullptr;
    TGroupBox* GroupBox = nullptr;
    /// The numbered label of each network's address: longer than an entry's own label.
    TLabel* LabelNetzAdr[ipnet::kAlarmBoxNets] = {};
    TFrameIP_Adr* FrameNetzAdr[ipnet::kAlarmBoxNets] = {};
    TFrameIP_Adr* FrameSubAdr[ipnet::kAlarmBoxNets] = {};

protected:
    void AfterLoad() override;
    bool CheckStore() override;
    void AfterStore() override;

private:
    ipnet::TAlarmBoxTexts PageTexts() const;
    void Focus(TFrameIP_Adr* entry);

    ipnet::TAlarmBoxVerdict verdict_;
};
