#pragma once
// One WAN interface of the IP path page: its function (off, Ethernet, PPPoE, external unit),
// Ethernet mode, addresses or DHCP, DNS and NTP servers, ports, firewall and ping, and the
// buttons that open the DSL modem, the external unit, port forwarding and the alarm box.
#include "ui/kit/KitFrame.h"

#include <string>

class TAdvGroupBox;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameIP_Adr;
class TLabel;
class TFormNeutral;

/// WAN 1 (`WanIndex` 0) edits the head of `CfgData.WegIP`; WAN 2 (`WanIndex` 1, sub-type 5
/// only) the second-interface block, with the function, Ethernet mode, addresses, DHCP, host
/// name, firewall and ping alone. The IP path page stores it through LoadStore(1), which checks
/// first and writes nothing when a check refuses.
class TFrameIpExtern : public kit::TKitFrame {
public:
    TFrameIpExtern(TCfgPage& page, int wanIndex);
    ~TFrameIpExtern() override;
    const char* ClassName() const override { return "TFrameIpExtern"; }

    void LoadStore(int dir);
    void EnableControls(bool enable);
    /// The NTP server as address entry or, where host names are allowed, as a text.
    void UpdateLayout();

    /// The function rules; `byUser` for the user's choice (a new function starts with DHCP).
    void CBoxTcpFctChange(bool byUser = false);
    void ChBoxDhcpIPClick();
    void ChBoxDhcpNTPClick();
    void ChBoxDhcpDNSClick();
    void ChBoxALBoxClick(bool byUser = false);
    void ButtonModemClick(TObject* Sender);
    void ButtonPortForWClick(TObject* Sender);
    void ButtonAlBoxClick(TObject* Sender);

    /// The function the selected item stands for (`TcpFct`); 0 without a selection.
    int FctValueSelected() const;
    bool SwitchedOn() const;

    int WanIndex = 0;
    int LastFctIndex = -1;
    /// The dialog shown over the page while it is open.
    TFormNeutral* HostedDialog = nullptr;

    TAdvGroupBox* PanelTCP = nullptr;
    TLabel* LabelTcpFct = nullptr;
    TComboBox* CBoxTcpFct = nullptr;
    TLabel* LabelLanMode = nullptr;
    TComboBox* CBoxLanMode = nullptr;
    TButton* ButtonModem = nullptr;
    TLabel* LabelPPP = nullptr;
    TCheckBox* ChBoxDhcpIP = nullptr;
    TLabel* LabelDHCPName = nullptr;
    TEdit* EditDHCPName = nullptr;
    TLabel* LabelFireWall = nullptr;
    TCheckBox* ChBoxFireWall = nullptr;
    TLabel* LabelPing = nullptr;
    TCheckBox* ChBoxPing = nullptr;
    TFrameIP_Adr* FrameOwnAdr = nullptr;
    TFrameIP_Adr* FrameSubAdr = nullptr;
    TFrameIP_Adr* FrameGate1Adr = nullptr;
    // WAN 1 only.
    TCheckBox* ChBoxDhcpDNS = nullptr;
    TCheckBox* ChBoxDhcpNTP = nullptr;
    TFrameIP_Adr* FrameDns1Adr = nullptr;
    TFrameIP_Adr* FrameDns2Adr = nullptr;
    TFrameIP_Adr* FrameNtpAdr = nullptr;
    TLabel* LabelNtpInterv = nullptr;
    TEdit* EditNtp = nullptr;
    TLabel* LabelNtpServ = nullptr;
    TEdit* EditNtpAdr = nullptr;
    TLabel* LabelSourcePort = nullptr;
    TEdit* EditSourcePort = nullptr;
    TLabel* LabelRemotePort = nullptr;
    TEdit* EditTcpRPort = nullptr;
    TLabel* LabelRemotePGMA = nullptr;
    TEdit* EditTcpGMARPort = nullptr;
    TLabel* LabelRemotePSerial = nullptr;
    TEdit* EditTcpSerialRPort = nullptr;
    TAdvGroupBox* PanelsysCheck = nullptr;
    TLabel* LabelSysChkDelay = nullptr;
    TEdit* EditSysChkDelay = nullptr;
    TLabel* LabelSysChkInt = nullptr;
    TEdit* EditSysChkInt = nullptr;
    TButton* ButtonAlBox = nullptr;
    TCheckBox* ChBoxALBox = nullptr;
    TLabel* LabelALBox = nullptr;
    TButton* ButtonPortForW = nullptr;

private:
    void BuildWan1();
    void BindFunction();
    void PlacePortRows();
    /// The PPP layout moves the NTP, port, firewall and ping rows 200 px up.
    void MoveHomeRows(int dy);
    bool StoreWan1();
    bool StoreWan2();
    bool HostNames() const;
    bool StoreLocked() const;
    /// Marks the configuration modified while change tracking is on.
    void Mark() const;
    void SetBox(TCheckBox* box, bool checked);
    void OpenHosted(const char* kind);

    std::string zoqCfgErrorText_;
    TControl* homeControls_[16] = {};
    int homeTop_[16] = {};
    int homeCount_ = 0;
};
