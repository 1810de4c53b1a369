// The helpdesk view's path details: the panel of one transmission path with its LEDs, key
// state, IP data, second Ethernet interface and PPP addresses, arranged by the path's type;
// the detail buttons that ask the device's console for a status page instead; the panel
// interfaces' LEDs of the system page; and the test buttons' places by firmware and device.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskCommands.h"
#include "core/HelpdeskReports.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskParts.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"

#include <cstring>

using transferdlg::Place;

namespace {

// The row just below a control, in its parent's coordinates: top 4 and height 110 give 114.
// Comparing two bottoms makes sense for controls that share a parent.
int Bottom(const TControl* c) {
    return c->Top() + c->Height();
}

// The detail panel's sub-panels share left edge 4 and width 388, so the layout code later moves
// and resizes them in the vertical direction alone.
TPanel* SubPanel(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int top, int height) {
    auto* p = Place<TPanel>(&v, parent, name, 4, top, 388, height);
    p->SetCaption("");
    p->SetBevelOuter(TBevelCut::bvLowered);
    return p;
}

} // namespace

namespace hdparts {

// Gathers controls that the frame already owns (path labels, LEDs, IP values, the modem button)
// into the detail panel and creates the rest, so the frame's own controls must exist first. The
// tops given here are a starting layout; ShowWayDetails restacks the parts for the path being
// shown.
void BuildDetailPanel(TFrame_HlpDsk& v) {
    TPanel* d = v.PanelDetailWeg;
    // A null control is skipped and its place stays empty. The labels that get a width right after
    // their move must exist, because that call has no such check.
    auto move = [](TControl* c, TWinControl* parent, int left, int top) {
        if (c == nullptr) return;
        c->SetParent(parent);
        c->SetLeft(left);
        c->SetTop(top);
    };
    auto led = [&v](TWinControl* parent, const char* name, int left, int top) {
        return PlaceLed(v, parent, name, left, top);
    };
    auto label = [&v](TWinControl* parent, const char* name, int left, int top, int width) {
        return PlaceValue(v, parent, name, left, top, width);
    };

    // The two paths: lamp, connection state and the fault-call LEDs of each.
    v.Panel1Weg = SubPanel(v, d, "Panel1Weg", 4, 110);
    v.Panel2Weg = SubPanel(v, d, "Panel2Weg", 118, 110);
    // These parallel arrays are indexed by path minus one, the same index that KozdLed, WayType
    // and PppAdr use.
    TPanel* const paths[2] = {v.Panel1Weg, v.Panel2Weg};
    const char* lamps[2] = {"ImageLedISDN", "ImageLed2Weg"};
    const char* states[2] = {"ImageLedState", "ImageLedState1"};
    TLabel* const names[2] = {v.LabelISDN, v.Label2Weg};
    TLabel* const stateLabels[2] = {v.LabelVbStoer, v.LabelVbStoer1};
    for (int w = 0; w < 2; ++w) {
        move(v.Led(lamps[w]), paths[w], 4, 4);
        move(names[w], paths[w], 26, 6);
        names[w]->SetWidth(340);
        move(v.Led(states[w]), paths[w], 4, 24);
        move(stateLabels[w], paths[w], 26, 26);
        // The four fault-call rows are 16 pixels apart, from 44 for k = 0 to 92 for k = 3. The
        // panel is built tall enough for the full set, and ShowWayDetails cuts it to what is
        // visible.
        for (int k = 0; k < 4; ++k) {
            move(v.KozdLed[w][k], paths[w], 26, 44 + k * 16);
            move(v.KozdLabel[w][k], paths[w], 48, 46 + k * 16);
        }
    }
    // The key row.
    move(v.LabelKey, d, 28, 234);
    // The LED sits one pixel above its label; placeKey in ShowWayDetails keeps the same offset.
    move(v.Led("ImageLedKey"), d, 8, 233);

    // The IP data of the path.
    v.PanelIPPara = SubPanel(v, d, "PanelIPPara", 252, 81);
    TPanel* ip = v.PanelIPPara;
    // Left of the DHCP legend.
    v.LabelWayDetails1 = label(ip, "LabelWayDetails1", 4, 0, 134);
    const char* leds[] = {"ImageIP",  "ImageSub",  "ImageGate1", "ImageGate2",
                          "ImageNtp", "ImageDns1", "ImageDns2"};
    TLabel* const texts[] = {v.LabelIpAdr, v.LabelIpSub,  v.LabelIpGate1, v.LabelIpGate2,
                             v.LabelIpNtp, v.LabelIpDns1, v.LabelIpDns2};
    const char* captions[] = {"LabelIpAdrTxt", "LabelIpSubTxt",  "LabelIpGate1Txt", "LabelIpGate2Txt",
                              "LabelIpNtpTxt", "LabelIpDns1Txt", "LabelIpDns2Txt"};
    // Seven rows in two columns. Entries 0 to 3 go left at x 4 with tops 16, 31, 46 and 61;
    // entries 4 to 6 go right at x 200, starting again at 16. The three arrays must keep the same
    // order, since one index picks the LED, the caption and the value.
    for (int i = 0; i < 7; ++i) {
        const bool first = i < 4;
        const int left = first ? 4 : 200, top = 16 + (first ? i : i - 4) * 15;
        led(ip, leds[i], left, top);
        Place<TLabel>(&v, ip, captions[i], left + 20, top + 2, first ? 66 : 46, 13);
        move(texts[i], ip, left + (first ? 88 : 68), top + 2);
        texts[i]->SetWidth(first ? 104 : 112);
    }
    // The MAC address takes the free fourth row of the right column: the last DNS caption is at
    // 48, and 15 more gives 63. ShowIpParaLayout computes the same place from that caption.
    move(v.LabelIPMacTxt, ip, 220, 63);
    v.LabelIPMacTxt->SetWidth(46);
    move(v.LabelIpMac, ip, 268, 63);
    v.LabelIpMac->SetWidth(114);
    led(ip, "ImageLinkUp", 312, 0);
    move(v.LabelLinkUp, ip, 332, 2);
    v.LabelLinkUp->SetWidth(54);
    const char* legend[] = {"ImageMitDhcp", "LabelMitDhcp", "ImageOhneDhcp", "LabelOhneDhcp"};
    // The array alternates image and label names, hence the step of two: the pairs start at x 140
    // and 214, with their labels 13 pixels further right.
    for (int i = 0; i < 4; i += 2) {
        TImage* image = led(ip, legend[i], 140 + i * 37, 3);
        // The LED is shrunk to a 10 by 10 legend mark, and stretching makes the picture follow the
        // new size instead of being cut off.
        image->SetBounds(140 + i * 37, 3, 10, 10);
        image->SetStretch(true);
        Place<TLabel>(&v, ip, legend[i + 1], 153 + i * 37, 1, 56, 13);
    }

    // The second Ethernet interface.
    v.PanelIpIntPara = SubPanel(v, d, "PanelIpIntPara", 343, 81);
    // The rows use the same 15 pixel pitch as the first interface: LEDs at 16, 31 and 46, texts
    // two pixels lower, and the MAC row at 63 without an LED.
    TPanel* eth = v.PanelIpIntPara;
    v.LabelWayDetails2 = label(eth, "LabelWayDetails2", 4, 0, 150);
    led(eth, "ImageIP2", 4, 16);
    Place<TLabel>(&v, eth, "LabelIntIpTxt", 24, 18, 70, 13);
    move(v.LIntIp, eth, 100, 18);
    led(eth, "ImageSub2", 4, 31);
    Place<TLabel>(&v, eth, "LabelIntSubTxt", 24, 33, 70, 13);
    move(v.LIntSub, eth, 100, 33);
    led(eth, "ImageGate5", 4, 46);
    v.LableIntGate = Place<TLabel>(&v, eth, "LableIntGate", 24, 48, 70, 13);
    move(v.LIntGate, eth, 100, 48);
    v.LabelIntMac = Place<TLabel>(&v, eth, "LabelIntMac", 24, 63, 70, 13);
    move(v.LIntMac, eth, 100, 63);
    // Six blanks mark a value not yet reported. ShowIpDevDetails compares with exactly this
    // string, so the number of blanks must stay the same in both places.
    v.LIntIp->SetCaption("      ");
    v.LIntMac->SetCaption("      ");
    move(v.LabelIntLink, eth, 312, 2);
    v.LabelIntLink->SetWidth(72);
    const char* legend2[] = {"ImageMitDhcp2", "LabelMitDhcp2", "ImageOhneDhcp2", "LabelOhneDhcp2"};
    for (int i = 0; i < 4; i += 2) {
        TImage* image = led(eth, legend2[i], 140 + i * 37, 3);
        image->SetBounds(140 + i * 37, 3, 10, 10);
        image->SetStretch(true);
        // The legend stays hidden until ShowIpDevDetails finds a usable address.
        image->SetVisible(false);
        Place<TLabel>(&v, eth, legend2[i + 1], 153 + i * 37, 1, 56, 13)->SetVisible(false);
    }
    // Until the interface reports an address.
    for (const char* name : {"ImageIP2", "ImageSub2", "ImageGate5"})
        v.Led(name)->SetVisible(false);
    v.LabelIntLink->SetVisible(false);
    // Its lamp stands on the system page beside the path it belongs to.
    TImage* ethLed = led(v.GroupBoxSystem, "ImageLedWegIpInt", 165, 20);
    ethLed->SetVisible(false);
    Place<TLabel>(&v, v.GroupBoxSystem, "LabelWegIpInt", 185, 22, 80, 13)->SetVisible(false);

    // The PPP addresses of a mobile path.
    v.PanelPPP = SubPanel(v, d, "PanelPPP", 252, 50);
    Place<TLabel>(&v, v.PanelPPP, "LabelPPPAdrTxt", 4, 3, 90, 13);
    v.LabelPPPAdr = Place<TLabel>(&v, v.PanelPPP, "LabelPPPAdr", 100, 3, 120, 13);
    v.LabelPPPDns1Txt = Place<TLabel>(&v, v.PanelPPP, "LabelPPPDns1Txt", 4, 18, 90, 13);
    v.LabelPPPDns1 = Place<TLabel>(&v, v.PanelPPP, "LabelPPPDns1", 100, 18, 120, 13);
    v.LabelPPPDns2Txt = Place<TLabel>(&v, v.PanelPPP, "LabelPPPDns2Txt", 4, 33, 90, 13);
    v.LabelPPPDns2 = Place<TLabel>(&v, v.PanelPPP, "LabelPPPDns2", 100, 33, 120, 13);
    v.PanelPPP->SetVisible(false);

    // The buttons: back to the system page, close, and the modem's console page.
    v.ButtonBack = Place<TButton>(&v, d, "ButtonBack", 8, 360, 100, 23);
    v.ButtonIpParaClose = Place<TButton>(&v, d, "ButtonIpParaClose", 392, 2, 22, 18);
    v.ButtonIpParaClose->SetCaption("X");
    // Both buttons share one handler, so going back and closing have the same effect.
    v.ButtonBack->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonIpParaCloseClick);
    v.ButtonIpParaClose->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonIpParaCloseClick);
    // This button already exists elsewhere in the frame and is taken over by the detail panel;
    // ShowWayDetails decides for which path types it appears.
    v.ButtonModemInfos->SetParent(d);
    v.ButtonModemInfos->SetBounds(8, 130, 115, 23);
    v.ButtonModemInfos->SetVisible(false);
    v.ButtonModemInfos->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonModemInfosClick);
    v.ButtonDetails1Weg->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonDetails1WegClick);
    v.ButtonDetails2Weg->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonDetails2WegClick);
    v.ButtonDetailsSystem->OnClick = Bind(&v, &TFrame_HlpDsk::ButtonDetailsSystemClick);

    // The panel interfaces' four LEDs on the system page.
    for (int n = 0; n < 4; ++n) {
        const std::string k = std::to_string(n + 1);
        v.ImageSysGma[n] =
            led(v.GroupBoxSystem, ("ImageSysGma" + k).c_str(), 190 + (n % 2) * 110, 20 + (9 + n / 2) * 22);
        v.ImageSysGma[n]->SetVisible(false);
        v.LabelSysGma[n] = Place<TLabel>(&v, v.GroupBoxSystem, ("LabelSysGma" + k).c_str(),
                                         212 + (n % 2) * 110, 22 + (9 + n / 2) * 22, 85, 13);
        v.LabelSysGma[n]->SetVisible(false);
    }
}

} // namespace hdparts

// ---- The detail buttons -----------------------------------------------------------------------

void TFrame_HlpDsk::ButtonDetails1WegClick(TObject*) {
    const std::uint32_t t = WayType[0];
    if (t == 4 || t == 6 || t == 7) {
        // The path is remembered before the panel is laid out, because ShowIpParaLayout uses it to
        // repeat the layout when IP data arrives while the panel is open.
        DetailPath = 1;
        ShowWayDetails(1);
    } else if (t == 3) {
        RequestConsolePage('5');
    }
}

// As for path 1, except that type 2 also has a panel here and the console page for type 3 depends
// on the device type.
void TFrame_HlpDsk::ButtonDetails2WegClick(TObject*) {
    const std::uint32_t t = WayType[1];
    if (t == 2 || t == 4 || t == 6 || t == 7) {
        DetailPath = 2;
        ShowWayDetails(2);
    } else if (t == 3) {
        RequestConsolePage(HdDevTyp == 1 || HdDevTyp == 4 ? '6' : '5');
    }
}

void TFrame_HlpDsk::ButtonDetailsSystemClick(TObject*) {
    RequestConsolePage('0');
}

// The visible path panel tells which path is meant, since the layouts of ShowWayDetails show one
// and hide the other. For path 1 the page depends on the same TcpFct value that brings up the
// button for a type 4 path. With neither panel visible nothing is sent.
void TFrame_HlpDsk::ButtonModemInfosClick(TObject*) {
    if (Panel1Weg->Visible())
        RequestConsolePage(host_.Doc().CfgData.WegIP.TcpFct == 2 ? '9' : '6');
    else if (Panel2Weg->Visible())
        RequestConsolePage(HdDevTyp == 8 ? '6' : '5');
}

// Clearing DetailPath marks that no path is chosen, so later IP data does not lay out the panel
// again. Calling the tab's change handler brings back the group boxes that ShowWayDetails hid.
void TFrame_HlpDsk::ButtonIpParaCloseClick(TObject*) {
    DetailPath = 0;
    PanelDetailWeg->SetVisible(false);
    // The tab's group shows again where the panel lay.
    if (PageControl1->OnChange) PageControl1->OnChange(PageControl1);
}

// Sends command 1 and then command 2 with the page text, in that order. The page is a digit
// character such as '5', not a number.
void TFrame_HlpDsk::RequestConsolePage(char page) {
    host_.Command(1);
    // The console takes its password only as typed keys, in clear: the device's console
    // offers no other way. It is never written to the log.
    host_.Command(2, 'L', 0, hdcmd::ConsolePageText(hdcmd::ConsolePassword(host_.Doc().CfgData), page));
}

// ---- The detail panel ---------------------------------------------------------------------------

void TFrame_HlpDsk::ShowWayDetails(int path) {
    ButtonModemInfos->SetVisible(false);
    PanelDetailWeg->SetVisible(true);
    // The panel lies over the tabs' groups.
    GroupBoxSystem->SetVisible(false);
    GroupBoxBereich->SetVisible(false);
    TImage* keyLed = Led("ImageLedKey");
    auto keyRow = [&](bool show) {
        LabelKey->SetVisible(show);
        keyLed->SetVisible(show);
    };
    // The key row starts hidden, and just the branches that call placeKey bring it back. A type 2
    // path therefore shows none.
    keyRow(false);
    // Each path panel ends below its lowest fault-call LED shown.
    for (int w = 0; w < 2; ++w) {
        TPanel* panel = w == 0 ? Panel1Weg : Panel2Weg;
        const TControl* lowest = Led(w == 0 ? "ImageLedISDN" : "ImageLed2Weg");
        // The connection state's row stands below the lamp.
        if (TImage* state = Led(w == 0 ? "ImageLedState" : "ImageLedState1"); state->Visible())
            lowest = state;
        // Searching from the last row upwards finds the lowest visible LED at once. If k = 1 is
        // the lowest, the panel ends 3 pixels below the LED at top 60. Hidden rows above it keep
        // their space.
        for (int k = 3; k >= 0; --k)
            if (KozdLed[w][k]->Visible()) {
                lowest = KozdLed[w][k];
                break;
            }
        // Below the lowest LED, whole.
        panel->SetHeight(lowest->Top() + lowest->Height() + 3);
    }
    // Reads the bottom of the upper control at the moment of the call, so the upper control must
    // already have its final top and height.
    auto below = [](TControl* c, const TControl* above, int gap) { c->SetTop(Bottom(above) + gap); };
    // If the panel above ends at 80, the label goes to 90 and its LED to 89.
    auto placeKey = [&](const TControl* above) {
        keyRow(true);
        LabelKey->SetTop(Bottom(above) + 10);
        keyLed->SetTop(LabelKey->Top() - 1);
    };
    const bool ipModem = host_.Doc().CfgData.WegIP.TcpFct == 2;
    const std::uint32_t t1 = WayType[0], t2 = WayType[1];
    // The branches name both what to show and what to hide, because the panel may still carry the
    // arrangement of the path shown before.
    auto show = [](std::initializer_list<TControl*> on, std::initializer_list<TControl*> off) {
        for (TControl* c : on)
            c->SetVisible(true);
        for (TControl* c : off)
            c->SetVisible(false);
    };
    // Type 4 on path 1 is the full stack: path panel, key row, both IP panels and the back button,
    // each 10 pixels below the one before.
    if (path == 1 && t1 == 4) {
        show({Panel1Weg, PanelIPPara, PanelIpIntPara, ButtonBack}, {Panel2Weg});
        placeKey(Panel1Weg);
        below(PanelIPPara, LabelKey, 10);
        below(PanelIpIntPara, PanelIPPara, 10);
        below(ButtonBack, PanelIpIntPara, 10);
        if (ipModem) {
            ButtonModemInfos->SetVisible(true);
            ButtonModemInfos->SetLeft(ButtonBack->Left());
            below(ButtonModemInfos, Panel1Weg, 5);
        }
    } else if (path == 2 && t2 == 4) {
        // Path 2 is built below path 1. With path 1 hidden it moves up into that place, and this
        // must happen before anything is stacked under it.
        Panel2Weg->SetTop(Panel1Weg->Top());
        if (DevVariant != 4) {
            show({Panel2Weg, PanelIPPara, PanelIpIntPara, ButtonBack}, {Panel1Weg});
            placeKey(Panel2Weg);
            below(PanelIPPara, LabelKey, 10);
            below(PanelIpIntPara, PanelIPPara, 10);
        } else {
            // In variant 4 the first IP panel is left out, since the second interface stands for
            // path 2. Its panel then follows the key row directly.
            show({Panel2Weg, PanelIpIntPara, ButtonBack}, {Panel1Weg, PanelIPPara});
            placeKey(Panel2Weg);
            below(PanelIpIntPara, LabelKey, 10);
        }
        below(ButtonBack, PanelIpIntPara, 10);
    } else if (path == 2 && t2 == 6) {
        Panel2Weg->SetTop(Panel1Weg->Top());
        // Type 6 has a modem page in place of IP data, so both IP panels go and the back button
        // follows the modem button.
        show({Panel2Weg, ButtonModemInfos, ButtonBack}, {Panel1Weg, PanelIPPara, PanelIpIntPara});
        placeKey(Panel2Weg);
        ButtonModemInfos->SetLeft(ButtonBack->Left());
        below(ButtonModemInfos, Panel2Weg, 5);
        below(ButtonBack, ButtonModemInfos, 2);
    } else if (path == 1 && t1 == 7) {
        // Type 7 on path 1 mirrors the type 6 layout of path 2; panel 1 is already at the top and
        // needs no move.
        show({Panel1Weg, ButtonModemInfos, ButtonBack}, {Panel2Weg, PanelIPPara, PanelIpIntPara});
        placeKey(Panel1Weg);
        ButtonModemInfos->SetLeft(ButtonBack->Left());
        below(ButtonModemInfos, Panel1Weg, 5);
        below(ButtonBack, ButtonModemInfos, 2);
    } else if (path == 2 && t2 == 2) {
        Panel2Weg->SetTop(Panel1Weg->Top());
        show({Panel2Weg, ButtonBack}, {Panel1Weg, PanelIPPara, PanelIpIntPara});
        below(ButtonBack, Panel2Weg, 10);
    }
    // The PPP addresses of the chosen path.
    const TControl* ipBelow = PanelIPPara;
    if (PanelIpIntPara->Visible() &&
        (!PanelIPPara->Visible() || Bottom(PanelIpIntPara) > Bottom(PanelIPPara)))
        ipBelow = PanelIpIntPara;
    if (PanelIpIntPara->Visible() || PanelIPPara->Visible())
        PanelPPP->SetTop(Bottom(ipBelow) + 10);
    else
        PanelPPP->SetTop(PanelIPPara->Top() + 10);
    const int w = path == 2 ? 1 : 0;
    // An empty address means there is no PPP data to show; the back button then keeps the place
    // its branch gave it.
    if (!PppAdr[w].empty()) {
        PanelPPP->SetVisible(true);
        LabelPPPAdr->SetCaption(PppAdr[w]);
        LabelPPPDns1->SetCaption(PppDns1[w]);
        LabelPPPDns2->SetCaption(PppDns2[w]);
    } else {
        PanelPPP->SetVisible(false);
    }
    if (PanelPPP->Visible()) {
        PanelPPP->SetLeft(PanelIpIntPara->Left());
        const bool dns2 = !PppDns2[w].empty(), dns1 = !PppDns1[w].empty();
        LabelPPPDns2Txt->SetVisible(dns2);
        LabelPPPDns2->SetVisible(dns2);
        LabelPPPDns1Txt->SetVisible(dns1);
        LabelPPPDns1->SetVisible(dns1);
        // The height is set for both DNS rows and then cut back, the last matching line deciding.
        // With labels 13 high at tops 3, 18 and 33 this gives 51 with both servers, 36 without the
        // second and 21 with the address alone.
        PanelPPP->SetHeight(Bottom(LabelPPPDns2) + 5);
        if (!dns2) PanelPPP->SetHeight(Bottom(LabelPPPDns1) + 5);
        if (!dns1) PanelPPP->SetHeight(Bottom(LabelPPPAdr) + 5);
        ButtonBack->SetTop(Bottom(PanelPPP) + 5);
    }
    // The panel reaches at least as far down as PanelGsmSig, even when the chosen path needs
    // little room.
    PanelDetailWeg->SetHeight(std::max(Bottom(ButtonBack) + 5, Bottom(PanelGsmSig)));
}

// Writes the titles of both IP panels: plain numbers 1 and 2 in variant 5, otherwise translated
// suffixes. Without WanAktiv nothing changes, neither the titles nor the layout.
void TFrame_HlpDsk::UpdateWayDetailTitles() {
    if (host_.Doc().CfgData.WegIP.WanAktiv == 0) return;
    const std::string ip = host_.Ctx().Text("HlpDsk", "ButtonIPPara");
    if (DevVariant == 5) {
        LabelWayDetails1->SetCaption(ip + " 1");
        LabelWayDetails2->SetCaption(ip + " 2");
    } else {
        LabelWayDetails1->SetCaption(ip + " " + host_.Ctx().Text("HlpDsk", "ButtonTxtPara1"));
        LabelWayDetails2->SetCaption(ip + " " + host_.Ctx().Text("HlpDsk", "ButtonTxtPara2"));
    }
    // The back button goes under the second interface if that is visible, otherwise under the
    // first. A visible PPP panel overrides both, with the smaller gap of 5 that ShowWayDetails
    // also uses.
    if (PanelIpIntPara->Visible())
        ButtonBack->SetTop(Bottom(PanelIpIntPara) + 10);
    else if (PanelIPPara->Visible())
        ButtonBack->SetTop(Bottom(PanelIPPara) + 10);
    if (PanelPPP->Visible()) ButtonBack->SetTop(Bottom(PanelPPP) + 5);
    PanelDetailWeg->SetHeight(std::max(Bottom(ButtonBack) + 5, Bottom(PanelGsmSig)));
}

// Fits the first IP panel to its data and copies the values to the IP check page. It expects the
// value captions to be filled in already, as it reads the address and the copies from them.
void TFrame_HlpDsk::ShowIpParaLayout() {
    const bool address = LabelIpAdr->Caption() != "0.0.0.0";
    for (const char* name : {"ImageMitDhcp", "LabelMitDhcp", "ImageOhneDhcp", "LabelOhneDhcp"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(name))) c->SetVisible(address);
    const int macTop = address ? dynamic_cast<TControl*>(FindComponent("LabelIpDns2Txt"))->Top() + 15
                               : LabelWayDetails1->Top() + 15;
    LabelIPMacTxt->SetTop(macTop);
    LabelIpMac->SetTop(macTop);
    PanelIPPara->SetHeight(LabelIpMac->Top() + 18);
    PanelIpIntPara->SetTop(Bottom(PanelIPPara) + 10);
    // Both conditions are needed: ShowWayDetails makes the panel visible itself, so calling it for
    // a closed panel would open it just because data came in.
    if (PanelDetailWeg->Visible() && DetailPath != 0) ShowWayDetails(DetailPath);
    // The IP check page shows the same data.
    LabelIpAdr1->SetCaption(LabelIpAdr->Caption());
    LabelIpSub1->SetCaption(LabelIpSub->Caption());
    LabelIpGate1a->SetCaption(LabelIpGate1->Caption());
    LabelIpNtp1->SetCaption(LabelIpNtp->Caption());
    LabelIpMac1->SetCaption(LabelIpMac->Caption());
    LabelIpDNS1a->SetCaption(LabelIpDns1->Caption());
    LabelIpDNS2a->SetCaption(LabelIpDns2->Caption());
}

void TFrame_HlpDsk::ShowIpDevDetails(bool dhcp) {
    const std::string shown = LIntIp->Caption();
    const bool address = shown != "0.0.0.0" && shown != "      ";
    TControl* const legend[] = {dynamic_cast<TControl*>(FindComponent("ImageMitDhcp2")),
                                dynamic_cast<TControl*>(FindComponent("LabelMitDhcp2")),
                                dynamic_cast<TControl*>(FindComponent("ImageOhneDhcp2")),
                                dynamic_cast<TControl*>(FindComponent("LabelOhneDhcp2"))};
    TImage* const leds[3] = {Led("ImageIP2"), Led("ImageSub2"), Led("ImageGate5")};
    if (address) {
        LabelIntMac->SetVisible(true);
        LabelIntMac->SetTop(LableIntGate->Top() + 15);
        LIntMac->SetTop(LableIntGate->Top() + 15);
        LIntMac->SetLeft(100);
        LabelIntLink->SetVisible(true);
        for (TControl* c : legend)
            c->SetVisible(true);
        PanelIpIntPara->SetHeight(LIntMac->Top() + 18);
        // The three address LEDs share one colour that tells the source of the data: green for
        // DHCP, blue otherwise.
        for (TImage* led : leds)
            SetLed(led, dhcp ? hdreport::kLedGreen : hdreport::kLedBlue);
        leds[0]->SetVisible(true);
        leds[1]->SetVisible(true);
        const bool gate = LIntGate->Caption() != "0.0.0.0";
        for (TControl* c : std::initializer_list<TControl*>{LableIntGate, LIntGate, leds[2]})
            c->SetVisible(gate);
    } else {
        const std::string mac = LIntMac->Caption(), off = host_.Ctx().Text("HlpDsk", "LabelSchnittstDeaktiv");
        // With no MAC address either, the text for a deactivated interface takes its place and the
        // MAC caption goes. Testing for that text as well keeps the result the same on later
        // calls, when the caption is no longer blank.
        if (mac == "      " || mac == off) {
            LabelIntMac->SetVisible(false);
            LIntMac->SetCaption(off);
        } else {
            LabelIntMac->SetVisible(true);
        }
        LabelIntMac->SetTop(LabelWayDetails2->Top() + 15);
        LIntMac->SetTop(LabelWayDetails2->Top() + 15);
        LIntMac->SetLeft(100);
        // The remaining line stands at 15 below the title, which makes the panel 30 high.
        PanelIpIntPara->SetHeight(LabelIntMac->Top() + 15);
        LabelIntLink->SetVisible(false);
        for (TControl* c : legend)
            c->SetVisible(false);
        for (TImage* led : leds)
            led->SetVisible(false);
    }
    // This comes after both cases above and overrides them: in variant 4 the address and mask LEDs
    // are visible and blue even without an address. The check page labels set here are also
    // written by ShowIpParaLayout, so the method that runs last decides what they show.
    if (DevVariant == 4) {
        // The second interface serves as path 2: its lamps and the IP check page's labels.
        for (const char* name : {"ImageLed2Weg", "ImageLed2Weg1", "ImageLedWeg2"})
            SetLed(Led(name), IpIntFault != 0 ? hdreport::kLedRed : hdreport::kLedGreen);
        LabelIpAdr1->SetCaption(LIntIp->Caption());
        LabelIpSub1->SetCaption(LIntSub->Caption());
        LabelIpGate1a->SetCaption(LIntGate->Caption());
        for (TImage* led : {leds[0], leds[1]}) {
            led->SetVisible(true);
            SetLed(led, hdreport::kLedBlue);
        }
        SetLed(Led("ImageOhneDhcp2"), hdreport::kLedBlue);
        if (!LIntGate->Caption().empty() && LIntGate->Caption() != "0.0.0.0") {
            leds[2]->SetVisible(true);
            SetLed(leds[2], hdreport::kLedBlue);
        }
    }
}

// The lamp's text is copied from the panel title, so UpdateWayDetailTitles has to run before this
// for the text to be current. Without a matching path type, or without the function table, the
// lamp keeps its height and is still shown.
void TFrame_HlpDsk::PlaceIpDevLed() {
    // The lamp of the second interface beside the device's IP path on the system page.
    TImage* ethLed = Led("ImageLedWegIpInt");
    auto* ethLabel = dynamic_cast<TLabel*>(FindComponent("LabelWegIpInt"));
    ethLed->SetVisible(true);
    ethLabel->SetVisible(true);
    ethLabel->SetCaption(LabelWayDetails2->Caption());
    ethLed->SetLeft(165);
    ethLabel->SetLeft(185);
    const Global_Fkt* gf = host_.Gf();
    if (gf != nullptr && gf->IsWegTyp(Global_Fkt::WegTypIP + 1, 0)) {
        ethLed->SetTop(Led("ImageLedWeg1")->Top());
        ethLabel->SetTop(LabelWeg1->Top());
    } else if (gf != nullptr && gf->IsWegTyp(Global_Fkt::WegTypIP + 1, 1)) {
        ethLed->SetTop(Led("ImageLedWeg2")->Top());
        ethLabel->SetTop(LabelWeg2->Top());
    }
}

// ---- The panel interfaces ---------------------------------------------------------------------

void TFrame_HlpDsk::ShowPanelInterfaceLeds(const hdreport::StatusSystem& s) {
    const TCfgData& cfg = host_.Doc().CfgData;
    const Global_Fkt* gf = host_.Gf();
    auto pair = [this](int n, bool show) {
        ImageSysGma[n]->SetVisible(show);
        LabelSysGma[n]->SetVisible(show);
    };
    auto name = [](const char* text, std::size_t max) { return rtl::FromRecordText(text, max); };
    // Bit i of the fault word belongs to module i. The shift binds before the mask: a word of 4
    // reports a fault for bit 2 and none for bits 0, 1 and 3.
    auto fault = [&s](int bit) { return (s.panelIfFaults >> bit & 1) != 0; };
    pair(0, GmaVariant != 0);
    if (gf != nullptr && gf->HasSchnittstFunction(7)) {
        const std::string espa = host_.Ctx().Text("HlpDsk", "LabelSysEspa");
        // The ESPA lamp takes the first place when no GmaVariant uses it, otherwise the second.
        if (GmaVariant == 0) {
            LabelSysGma[0]->SetCaption(espa);
            pair(0, true);
        } else {
            LabelSysGma[1]->SetCaption(espa);
            pair(1, true);
            ImageSysGma[1]->SetLeft(ImageSysGma[2]->Left());
            LabelSysGma[1]->SetLeft(LabelSysGma[2]->Left());
        }
        // There is no break, so the last module of type 17 decides. A module that is switched off
        // shows grey even if its fault bit is set.
        int image = -1;
        for (int i = 0; i < 16; ++i)
            if (cfg.Modul[i].Typ == 17) {
                image = fault(i) ? hdreport::kLedRed : hdreport::kLedGreen;
                if ((ModulOffBits >> i & 1) != 0) image = hdreport::kLedGrey;
            }
        // Without an ESPA module the lamp stays grey.
        if (image < 0) image = hdreport::kLedGrey;
        if (ImageSysGma[0]->Visible() && GmaVariant == 0)
            SetLed(ImageSysGma[0], image);
        else if (ImageSysGma[1]->Visible())
            SetLed(ImageSysGma[1], image);
    }
    const std::uint32_t kind = cfg.Geraet.GrpTyp;
    if (kind == 2)
        for (int n = 1; n < 4; ++n)
            pair(n, GmaVariant != 0);
    if (GmaVariant == 0) return;
    int image = hdreport::kLedGrey;
    if (Modules.types[1] != 0) image = fault(1) ? hdreport::kLedRed : hdreport::kLedGreen;
    if (kind == 2) {
        const std::string n0 = name(cfg.GmaIpZiel[0].Name, sizeof cfg.GmaIpZiel[0].Name);
        // An empty name means no destination is set up, which outweighs the module's state. The
        // name itself goes into the hint.
        if (n0.empty()) image = hdreport::kLedGrey;
        ImageSysGma[0]->SetHint(n0);
    } else if (kind == 1 || kind == 3) {
        const std::string receiver = name(cfg.IpReceiver.Name, sizeof cfg.IpReceiver.Name);
        if (receiver.empty()) {
            image = hdreport::kLedGrey;
        } else {
            // Once a receiver is named, the first module of type 18 replaces the colour taken from
            // module 1. If there is none, that earlier colour stays.
            for (int i = 0; i < 16; ++i)
                if (cfg.Modul[i].Typ == 18) {
                    image = fault(i) ? hdreport::kLedRed : hdreport::kLedGreen;
                    break;
                }
        }
        ImageSysGma[0]->SetHint(receiver);
    }
    if (ImageSysGma[0]->Visible()) SetLed(ImageSysGma[0], image);
    if (kind != 2) return;
    // Module n belongs to destination and lamp n - 1: n = 2 reads module type 2 and fault bit 2,
    // then uses GmaIpZiel[1] and ImageSysGma[1].
    for (int n = 2; n <= 4; ++n) {
        int picture = hdreport::kLedGrey;
        if (Modules.types[n] != 0) picture = fault(n) ? hdreport::kLedRed : hdreport::kLedGreen;
        const std::string dest = name(cfg.GmaIpZiel[n - 1].Name, sizeof cfg.GmaIpZiel[n - 1].Name);
        if (dest.empty()) picture = hdreport::kLedGrey;
        ImageSysGma[n - 1]->SetHint(dest);
        if (ImageSysGma[n - 1]->Visible()) SetLed(ImageSysGma[n - 1], picture);
    }
}

// The first match in the chain wins, so most interface functions go before the group type: a
// device with function 5 and group type 2 gets LabelSysGma. Function 13 counts last. Without a
// match the caption stays as it is.
void TFrame_HlpDsk::LoadGmaLabel() {
    const Global_Fkt* gf = host_.Gf();
    const auto has = [gf](int f) { return gf != nullptr && gf->HasSchnittstFunction(f); };
    const std::uint32_t kind = host_.Doc().CfgData.Geraet.GrpTyp;
    const char* key = has(8)      ? "LabelSysABI"
                      : has(3)    ? "LabelSysDaitem"
                      : has(4)    ? "LabelSysHager"
                      : has(6)    ? "LabelSysGma2031"
                      : has(5)    ? "LabelSysGma"
                      : kind == 1 ? "LabelSysJulK5"
                      : kind == 3 ? "LabelSysSecuriFire"
                      : kind == 2 ? "LabelSysGMA1"
                      : has(13)   ? "LabelSysSintony"
                                  : nullptr;
    if (key != nullptr) LabelSysGma[0]->SetCaption(host_.Ctx().Text("HlpDsk", key));
}

// Keeps the answer for ArrangeTestButtons, which reads the stored value and does not search the
// records again.
void TFrame_HlpDsk::LoadWartTestRight() {
    WartTestRight = hdcmd::AnyRecordGrants(host_.Doc().CfgData, hdcmd::kRightMaintenanceTest) ? 1 : 0;
}

// Version 0 leaves both buttons untouched. Versions are compared as whole numbers, 550 standing
// for 5.50: at 300 the commissioning button can appear for the listed device types, while the
// maintenance button stays hidden.
void TFrame_HlpDsk::ArrangeTestButtons(bool enable) {
    const int v = FwVersionNumber();
    if (v == 0) return;
    if (v < 250 || host_.Ctx().AlarmBox != 0 || host_.Ctx().HlpDskChk == 0) {
        ButtonWartTest->SetVisible(false);
        ButtonAsInBTest->SetVisible(false);
    } else {
        const std::uint32_t d = HdDevTyp;
        ButtonAsInBTest->SetVisible(d == 2 || d == 3 || d == 5 || d == 7 || d == 8 || d == 9 || d == 11 ||
                                    d == 12);
        ButtonWartTest->SetVisible(v >= 550 && host_.Doc().CfgData.SchnittstAllg.LiBuendel == 0);
        // Visibility follows the device and its firmware, whereas enabling needs the stored right
        // and the caller's consent together.
        ButtonWartTest->SetEnabled(WartTestRight != 0 && enable);
        ButtonAsInBTest->SetEnabled(WartTestRight != 0 && enable);
    }
    // The command buttons keep their places in the view's grid: a hidden test button leaves
    // its cell empty rather than moving the buttons beside it.
}
