#pragma once
// The dialog that hosts one editor page that has no node in the page tree.
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <string>

class TAdvSmoothPanel;
class TAdvFormStyler;
class TButton;
class TCfgPage;
class TScrollBox;

/// Hosts the page of a kind ("0" DHCP server, "1" port forwarding, "2" the eight VPN tunnels,
/// "3" alarm box, "4" line-level measurement, "5" JulK5 server destination, "6" static routes,
/// "8" panel IP destinations), shown modally by its caller and deleted by it. The pages come
/// from the page table's hosted rows; the dialog's size, caption and what Back puts back come
/// from its table of kinds.
///
/// Store stores the page into CfgData and takes the device snapshot; a page that refuses a
/// value keeps the dialog open and leaves CfgData as it was before Store was pressed. Back
/// (or the close box) puts the page's areas back from the snapshot.
class TFormNeutral : public TForm {
public:
    /// The dialog edits the document `args` names (the default args' when it names none).
    TFormNeutral(TComponent* owner, const std::string& kind, const TPageArgs& args = {});
    ~TFormNeutral() override;
    const char* ClassName() const override { return "TFormNeutral"; }

    void ButtonBackClick(TObject* Sender);
    void ButtonStoreClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ScrollBoxMouseWheelDown(TObject* Sender, bool& Handled);
    void ScrollBoxMouseWheelUp(TObject* Sender, bool& Handled);
    void FormResize(TObject* Sender);

    TAdvSmoothPanel* PanelNeutral = nullptr;
    TButton* ButtonBack = nullptr;
    TButton* ButtonStore = nullptr;
    TScrollBox* ScrollBox = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;

    bool StoreRequested = false;
    TCfgPage* FramePortForW = nullptr;
    TCfgPage* FrameDhcpS = nullptr;
    TCfgPage* FrameAlBox = nullptr;
    TCfgPage* FrameMessung = nullptr;
    TCfgPage* FrameJulK5 = nullptr;
    TCfgPage* FrameIpGMA = nullptr;
    TCfgPage* FrameStaticR = nullptr;
    /// The external unit's settings (kind "ZOQ"): the UMTS path page on `CfgData.ExtUnit`.
    TCfgPage* FrameZoq = nullptr;
    std::string Kind;

    /// The VPN pages of kind "2", tunnel n in slot n; one dialog at a time uses them.
    static TCfgPage* VpnPages[8];
    static const char* const VpnPageNames[8];

    /// The kind's arrangement of its page and the two buttons (the table of kinds names one).
    void ArrangePortForward(TCfgPage* page);
    void ArrangeStaticRoutes(TCfgPage* page);
    void ArrangeAlarmBox(TCfgPage* page);
    void ArrangeExtUnit(TCfgPage* page);
    void ArrangeMeasurement(TCfgPage* page);
    void ArrangeVpn(TCfgPage* page);
    void ArrangeOnPanel(TCfgPage* page);
    void ArrangePanelDestinations(TCfgPage* page);
    void UsualButtons(TCfgPage* page = nullptr);

private:
    void InitLayout();
    TCfgPage* CreatePage(const std::string& kind, int arg);
    void PlacePage(TCfgPage* page);
    /// The group box of a page goes onto the panel, sized to the scroll box (kind 5).
    void GroupOntoPanel(TCfgPage* page);

    TPageArgs args_;
};
