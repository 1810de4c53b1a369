#pragma once
// One fixed reservation of the DHCP server's page: address, MAC address and host name.
#include "vcl/Form.h"

class TAdvGroupBox;
class TAdvSmoothPanel;
class TCfgPage;
class TEdit;
class TFrameIP_Adr;
class TMaskEdit;

namespace kit {
class TPageKit;
}

/// Reservation `Index` of `CfgData.DhcpServer`, bound in its page's kit: the MAC field takes
/// hexadecimal digits, the name is shown but not typed.
class TFrameDhcpServRec : public TFrame {
public:
    TFrameDhcpServRec(TCfgPage& page, TComponent* owner, int index);
    const char* ClassName() const override { return "TFrameDhcpServRec"; }

    /// The page's kit, in which the row's fields are bound.
    kit::TPageKit& Kit() const;
    int Index() const { return index_; }

    /// The user's change of the MAC field: a character that is no hexadecimal digit brings the
    /// MAC back that the record holds.
    void EditMacAdrChange();
    /// A click into the name puts the focus into the address.
    void EditNameClick(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvGroupBox* PanelGround = nullptr;
    TFrameIP_Adr* AddrEntry = nullptr;
    TMaskEdit* EditMacAdr = nullptr;
    TEdit* EditName = nullptr;

private:
    TCfgPage& page_;
    int index_;
};
