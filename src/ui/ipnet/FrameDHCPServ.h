#pragma once
// The DHCP server's page of the page host dialog: the range the LAN's DHCP server hands out and
// eight fixed reservations, beside the LAN's own address and mask for orientation.
#include "ui/kit/CfgPage.h"

class TAdvGroupBox;
class TFrameDhcpServRec;
class TFrameIP_Adr;
class TLabel;

/// Edits `CfgData.DhcpServer` (range and reservations 1 to 8; 9 and 10 stay as they are). A
/// reservation is complete (address and MAC) or empty; every reservation lies inside the range.
/// A refused store leaves the area as it was.
class TFrameDhcpS : public TCfgPage {
public:
    explicit TFrameDhcpS(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameDhcpS"; }

    void LoadStore(int dir) override;

    static constexpr int kRowsShown = 8;

    TLabel* LabelAllg = nullptr;
    TAdvGroupBox* PanelDHCP_Serv = nullptr;
    TLabel* LabelAdrBereich = nullptr;
    TLabel* LabelIpAdr = nullptr;
    TLabel* LabelMacAdr = nullptr;
    TLabel* LabelName = nullptr;
    TFrameIP_Adr* OwnAdr = nullptr;
    TFrameIP_Adr* SubAdr = nullptr;
    TFrameIP_Adr* BerVonAdr = nullptr;
    TFrameIP_Adr* BerBisAdr = nullptr;
    TFrameDhcpServRec* Rows[10] = {};
};
