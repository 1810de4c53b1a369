#pragma once
// One VPN tunnel's page; the page host dialog stacks the eight of them.
#include "ui/kit/CfgPage.h"

class TAdvSmoothPanel;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameIP_Adr;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;

namespace ipnet {
struct TVpnTunnelTexts;
}

/// Edits tunnel `TunnelNr` (`CfgData.Vpn[TunnelNr]`): its path, type, server, the device's
/// identity and keys, two remote networks and, for a dynamic tunnel, what activates it. A
/// tunnel whose server is 0.0.0.0 is shown as not set up. A store of a tunnel that is not off
/// runs the tunnel's checks first; a refusal writes nothing of the tunnel.
class TFrameWegIPInt_Vpn : public TCfgPage {
public:
    TFrameWegIPInt_Vpn(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameWegIPInt_Vpn"; }

    void LoadStore(int dir) override;

    /// The device id the edit shows: the customer number while the tunnel has none (or, in the
    /// special-function variant, while the tunnel is on). `current` is the id as it stands.
    void FillDevID(const std::string& current);
    /// Shows the tunnel as not set up.
    void ClearPage();
    /// The number (from 1) of the first alarm line that switches this tunnel; 0 for none.
    int FindActivationLine() const;
    /// The rule of the type and the text fields: the activation panel shows for a dynamic
    /// tunnel; the device id is filled again.
    void EditServerNameChange();
    /// The activation boxes: a channel is ticked in one row at most, and the line boxes of a
    /// tunnel an alarm line switches stay as stored.
    void ActivationClicked(TCheckBox* box);
    /// The user leaves one net tab for the other: the entries and masks must be valid.
    void PageControlVPNChanging(TObject* Sender, bool& AllowChange);
    void FrameClick(TObject* Sender);

    int TunnelNr = 0;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelAusw = nullptr;
    TLabel* LabelVPNTyp = nullptr;
    TComboBox* CBoxVPNWeg = nullptr;
    TComboBox* CBoxVPNFKT = nullptr;
    TLabel* LabelVPNBez = nullptr;
    TEdit* EditVPNBez = nullptr;
    TPanel* PanelActivator = nullptr;
    TLabel* LabelActiv = nullptr;
    TCheckBox* ChBoxLine = nullptr;
    TCheckBox* ChBoxKZV = nullptr;
    TCheckBox* ChBoxHlpDsk = nullptr;
    TCheckBox* ChBoxFreig = nullptr;
    TCheckBox* ChBoxLine1 = nullptr;
    TCheckBox* ChBoxKZV1 = nullptr;
    TCheckBox* ChBoxHlpDsk1 = nullptr;
    TCheckBox* ChBoxFreig1 = nullptr;
    TLabel* LabelServAdr = nullptr;
    TFrameIP_Adr* ServAdr = nullptr;
    TLabel* LabelServerPort = nullptr;
    TEdit* EditServerPort = nullptr;
    TLabel* LabelServerName = nullptr;
    TEdit* EditServerName = nullptr;
    TLabel* LabelClientPort = nullptr;
    TEdit* EditClientPort = nullptr;
    TLabel* LabelDevID = nullptr;
    TEdit* EditDevID = nullptr;
    TLabel* LabelVPNIndent = nullptr;
    TEdit* EditIdent = nullptr;
    TLabel* LabelVPNAuthKey = nullptr;
    TEdit* EditAuthKey = nullptr;
    TLabel* LabelVPNKey = nullptr;
    TEdit* EditVPNKey = nullptr;
    TLabel* LabelKeyLen = nullptr;
    TComboBox* CBoxKeyLen = nullptr;
    TPageControl* PageControlVPN = nullptr;
    TTabSheet* TabSheetVPN1 = nullptr;
    TLabel* LabelServerName1 = nullptr;
    TEdit* EditNetName1 = nullptr;
    TTabSheet* TabSheetVPN2 = nullptr;
    TLabel* LabelServerName2 = nullptr;
    TEdit* EditNetName2 = nullptr;
    TFrameIP_Adr* Net1Adr = nullptr;
    TFrameIP_Adr* Net1Mask = nullptr;
    TFrameIP_Adr* Net2Adr = nullptr;
    TFrameIP_Adr* Net2Mask = nullptr;

protected:
    void AfterLoad() override;

private:
    void MakeEntries();
    void FillPathCombo();
    void Bind();
    ipnet::TVpnTunnelTexts ShownTexts() const;
    bool TypeOff() const;
    /// The customer number, when it can be a device id (digits only).
    std::string CustomerNumber() const;

    /// While the page itself sets controls its rules keep quiet.
    bool quiet_ = false;
};
