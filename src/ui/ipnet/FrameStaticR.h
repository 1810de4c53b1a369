#pragma once
// The static routing page of the page host dialog: four routes, each a network, its mask and
// the router through which the device reaches it.
#include "ui/kit/CfgPage.h"

class TAdvGroupBox;
class TAdvSmoothPanel;
class TFrameIP_Adr;
class TLabel;

/// One route: its number and three address entries bound to `CfgData.StaticRoute.Route[i]`,
/// empty for an address not set (255.255.255.255).
class TFrameStaticRRec : public TFrame {
public:
    TFrameStaticRRec(TCfgPage& page, TComponent* owner, int index);
    const char* ClassName() const override { return "TFrameStaticRRec"; }

    /// 0 shows the route; 1 stores its three entries, each whatever the others do.
    void LoadStore(int dir);

    TAdvSmoothPanel* PanelGround = nullptr;
    TLabel* LabelNr = nullptr;
    TFrameIP_Adr* NetAdr = nullptr;
    TFrameIP_Adr* NetMask = nullptr;
    TFrameIP_Adr* RouterAdr = nullptr;

private:
    int index_;
};

/// Edits `CfgData.StaticRoute`. A store checks the four routes before anything is written
/// (complete or empty, valid masks, routers inside the device's LAN and not ending in 0 or 255)
/// and writes nothing when a check or an entry refuses.
class TFrameStaticR : public TCfgPage {
public:
    explicit TFrameStaticR(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrameStaticR"; }

    void LoadStore(int dir) override;

    TAdvGroupBox* PanelAdr = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelNetIpAdr = nullptr;
    TLabel* LabelNetMask = nullptr;
    TLabel* LabelRouter = nullptr;
    TFrameStaticRRec* Rows[4] = {};
};
