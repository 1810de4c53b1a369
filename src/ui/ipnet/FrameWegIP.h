#pragma once
// The IP path page: the device's WAN interface (or two) and its LAN interface side by side, the
// PPP destination list under them while the WAN uses PPPoE, and the rules by which the WAN and
// the LAN settings restrict each other.
#include "ui/kit/CfgPage.h"

class TAdvGroupBox;
class TFrameIpExtern;
class TFrameIpIntern;
class TFrame_PPP;
class TLabel;

/// Owns no fields: it creates the interface pages the device type and kind have, passes the
/// exchange on to them in a fixed order and stops at the first that refuses. A refused store
/// leaves the IP path and the PPP destinations as they were before it.
class TFrame_WegIP : public TCfgPage {
public:
    explicit TFrame_WegIP(TComponent* owner, const TPageArgs& args = {});
    ~TFrame_WegIP() override;
    const char* ClassName() const override { return "TFrame_WegIP"; }

    void LoadStore(int dir) override;
    void EnableControls(bool enable) override;
    void UpdateLayout() override;
    void AfterCreate(int node) override;

    /// The PPP destination list under the interfaces while WAN 1 uses PPPoE.
    void ShowPPPPanel();
    /// WAN 1's port-forwarding button is shown for the LAN functions IP router and VPN.
    void UpdatePortForwardButton();
    /// The LAN function's consequences for WAN 1 (an IP router needs a fixed address).
    void ApplyLanFunctionToWan();
    /// WAN 1's function's consequences for the LAN function list.
    void ApplyWanFunctionToLan();
    /// The switch entry of the LAN function list exists exactly while WAN 1 is not PPPoE.
    void UpdateLanFunctionList();

    TLabel* LabelWeg = nullptr;
    TAdvGroupBox* PanelIP1 = nullptr;
    TLabel* LabelIp1 = nullptr;
    TAdvGroupBox* PanelIP2 = nullptr;
    TLabel* LabelIp2 = nullptr;
    TAdvGroupBox* PanelPPP = nullptr;

    TFrameIpExtern* Frame1IpExtern = nullptr;
    TFrameIpExtern* Frame2IpExtern = nullptr;
    TFrameIpIntern* FrameIpIntern = nullptr;
    TFrame_PPP* FramePPP = nullptr;

private:
    /// The callbacks act only once the page is complete and both WAN 1 and the LAN page exist.
    bool Coupled() const;
};
