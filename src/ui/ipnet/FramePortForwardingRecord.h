#pragma once
// One port-forwarding rule: protocol, external port, internal host and internal port.
#include "ui/kit/KitFrame.h"

class TAdvGroupBox;
class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameIP_Adr;
class TLabel;

/// The rule in `CfgData.PortForward[RecordIndex]`, bound in a kit of its own through the record
/// window `RecordIndex`: the page moves a row onto another record when it stores the rules
/// packed. Port texts are kept as numbers of at most 65535 while they are typed.
class TFramePortFwdRec : public kit::TKitFrame {
public:
    TFramePortFwdRec(TCfgPage& page, int recordIndex);
    const char* ClassName() const override { return "TFramePortFwdRec"; }

    /// 0 shows record RecordIndex; 1 writes the row into it (false: a refused address).
    bool LoadStore(int dir);

    void EditPortChange(TEdit* edit);
    /// Leaving the external port: an internal port not yet given takes it.
    void EditPort1Exit(TObject* Sender);

    /// The record the row shows and stores.
    int RecordIndex = 0;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvGroupBox* PanelGround = nullptr;
    TCheckBox* ChBoxAktiv = nullptr;
    TComboBox* CoBoxProtokoll = nullptr;
    TEdit* EditPort1 = nullptr;
    TLabel* LabelTxt1 = nullptr;
    TFrameIP_Adr* AddrEntry = nullptr;
    TEdit* EditPort2 = nullptr;
    TButton* ButtonDel = nullptr;
};
