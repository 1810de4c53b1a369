#pragma once
// The X.31 path page: packet data over the D channel of the ISDN access, its TEI and, with the
// customer option for it, an internal terminal sharing the access.
#include "ui/kit/CfgPage.h"

class TAdvGroupBox;
class TComboBox;
class TLabel;

/// Edits `CfgData.WegX31` on device type 0. With the internal part offered and the access
/// shared, a store refuses external channels that do not exceed the internal ones and shows
/// the count that would pass.
class TFrame_WegX31 : public TCfgPage {
public:
    explicit TFrame_WegX31(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_WegX31"; }

    void EnableControls(bool enable) override;
    /// The internal part shown exactly while the customer option offers it.
    void UpdateLayout() override;
    /// After Back the record's values come back with the switch's rules.
    void Reload() override;
    /// Which controls the switch and the protocol leave on. Filling the page applies only
    /// these: it changes no value, so that opening and leaving the page stores the record's.
    void ApplySwitches();
    /// The user switched X.31: off resets the TEIs and the internal protocol to their first
    /// items, and the channel counts follow the protocol.
    void CBoxX31ActivChange();
    /// The user chose the protocol: the channel counts that belong to it (2 and 1 when shared,
    /// 1 and 0 otherwise).
    void CBoxPrtkIntChange();
    void CBoxChanIntChange();

    TLabel* LabelWeg = nullptr;
    TAdvGroupBox* PanelX31 = nullptr;
    TLabel* LabelX31Activ = nullptr;
    TComboBox* CBoxX31Activ = nullptr;
    TLabel* LabelX31Tei = nullptr;
    TComboBox* CBoxX31Tei = nullptr;
    TAdvGroupBox* PanelX31Op = nullptr;
    TLabel* LabelChanExt = nullptr;
    TComboBox* CBoxChanExt = nullptr;
    TLabel* LabelPrtkInt = nullptr;
    TComboBox* CBoxPrtkInt = nullptr;
    TLabel* LabelX31TeiInt = nullptr;
    TComboBox* CBoxX31TeiInt = nullptr;
    TLabel* LabelChanInt = nullptr;
    TComboBox* CBoxChanInt = nullptr;

protected:
    bool CheckStore() override;

private:
    bool InternalOffered() const;
};
