#pragma once
// The LAN interface of the IP path page: its function, own address and mask, Ethernet mode,
// firewall, ping and pass-through switches, the PPP router's destination, the ping supervision,
// and the buttons that open the DHCP server, the VPN tunnels and the static routes.
#include "ui/kit/KitFrame.h"

#include <string>
#include <vector>

class TAdvGroupBox;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFramePPPFernZuga;
class TFrameIP_Adr;
class TLabel;

/// Edits the LAN words of the second-interface block of `CfgData.WegIP`. LoadStore(1) checks
/// the function against the addresses and the VPN tunnels before it writes.
class TFrameIpIntern : public kit::TKitFrame {
public:
    explicit TFrameIpIntern(TCfgPage& page);
    ~TFrameIpIntern() override;
    const char* ClassName() const override { return "TFrameIpIntern"; }

    void LoadStore(int dir);
    void EnableControls(bool enable);
    /// The function's rules; the IP path page calls it after it changed the selection.
    void CBoxTCPActivChange();
    /// The ping edits on while the function is on, the attempts, pause and check address while
    /// an interval is set.
    void UpdatePingControls();
    /// Offers the function list's entries (the IP path page takes the switch away under PPPoE).
    void OfferFunctions(const std::vector<long long>& values);
    /// The selected function's value; -1 without a selection.
    long long FunctionValue() const;

    void ButtonDHCPClick(TObject* Sender);
    void ButtonVPNManuClick(TObject* Sender);
    void ButtonStaticRClick(TObject* Sender);

    /// The value of each entry of the function list.
    std::vector<long long> FunctionValues;

    TAdvGroupBox* PanelTCP = nullptr;
    TLabel* LabelTCPActiv = nullptr;
    TComboBox* CBoxTCPActiv = nullptr;
    TLabel* LabelLanMode = nullptr;
    TComboBox* CBoxLanMode = nullptr;
    TLabel* LabelFireWall = nullptr;
    TCheckBox* ChBoxFireWall = nullptr;
    TLabel* LabelPing = nullptr;
    TCheckBox* ChBoxPing = nullptr;
    TLabel* LabelDHCP = nullptr;
    TCheckBox* ChBoxDhcp = nullptr;
    TButton* ButtonDHCP = nullptr;
    TLabel* LabelPPPpasThrough = nullptr;
    TCheckBox* ChBoxPassThrough = nullptr;
    TButton* ButtonVPNManu = nullptr;
    TButton* ButtonStaticR = nullptr;
    TAdvGroupBox* GroupBoxPing = nullptr;
    TLabel* LabelInt = nullptr;
    TEdit* EditIntMin = nullptr;
    TLabel* LabelColon = nullptr;
    TEdit* EditIntSek = nullptr;
    TLabel* LabelVersuche = nullptr;
    TEdit* EditRetrys2Trbl = nullptr;
    TLabel* LabelPause = nullptr;
    TEdit* EditRetryDelay = nullptr;
    TFrameIP_Adr* FrameOwnAdr = nullptr;
    TFrameIP_Adr* FrameSubAdr = nullptr;
    TFrameIP_Adr* FrameCheckAdr = nullptr;
    /// The PPP router's destination (device type 2, sub-type 4 only).
    TFramePPPFernZuga* FramePPPZiel = nullptr;

private:
    void SetBox(TCheckBox* box, bool checked);
    void Mark() const;
    void ClearSwitches();
    void OpenHosted(const char* kind);
    /// Stores the own address and mask, as the DHCP server and the routes read them.
    bool StoreAddresses();
    void PingEditExit(TEdit* edit);

    std::string adrHint_;
    std::string staticRErrorText_;
};
