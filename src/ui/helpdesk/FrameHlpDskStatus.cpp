// The helpdesk view's system status: the controls it fills (paths, central server, VPN, key,
// IP data, signal panels, fault-call LEDs) and the display of one decoded status report. The
// decoding and the rules that need no window are in core/HelpdeskReports.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskReports.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/Picture.h"
#include "vcl/ProgressBar.h"

#include <cstring>

using transferdlg::Place;
using namespace hdreport;

namespace {

// Side in pixels of the LED images and of the tree's LED list, so one value keeps both the same
// size.
constexpr int kStatusLedSide = 16;
// TColor keeps red in the low byte and blue in the high one, so 0x0000FF is red and 0x00FFFF is
// red plus green, that is yellow.
constexpr TColor kSilver = 0xC0C0C0, kRed = 0x0000FF, kYellow = 0x00FFFF, kLime = 0x00FF00;

// `max` has to be the size of the record's own array; callers pass sizeof the field, which works
// only while the field is an array and not a pointer.
std::string CfgText(const char* field, std::size_t max) {
    return rtl::FromRecordText(field, max);
}

/// What the device type shows of the path details and offers of the system check (with
/// `checkAllowed` it may start).
void ShowDeviceButtons(TFrame_HlpDsk& v, bool checkAllowed) {
    // This sets visibility only. ShowPaths runs later in the same report, decides by path type
    // whether the buttons can be pressed, and sets the second button's visibility again.
    auto details = [&v](bool first, bool second) {
        v.ButtonDetails1Weg->SetVisible(first);
        v.ButtonDetails2Weg->SetVisible(second);
    };
    switch (v.HdDevTyp) {
    case 0:
    case 1:
    case 4:
    case 6:
        v.ButtonSysCheck->SetEnabled(false);
        details(false, false);
        break;
    case 2:
        details(false, true);
        break;
    case 3:
    case 7:
        // With `checkAllowed` false the button is not disabled but keeps the state it had.
        if (checkAllowed) v.ButtonSysCheck->SetEnabled(true);
        details(true, true);
        break;
    case 5:
        if (checkAllowed) v.ButtonSysCheck->SetEnabled(true);
        details(false, true);
        break;
    case 8:
        v.ButtonSysCheck->SetEnabled(false);
        details(false, true);
        break;
    case 9:
    case 10:
        // Type 10 shares the layout of type 9 but leaves the system check button untouched.
        if (v.HdDevTyp == 9 && checkAllowed) v.ButtonSysCheck->SetEnabled(true);
        details(true, false);
        for (TControl* c : std::initializer_list<TControl*>{v.Label2Weg, v.LabelWeg2, v.Led("ImageLed2Weg"),
                                                            v.Led("ImageLedWeg2"), v.Button2WegStoer})
            c->SetVisible(false);
        break;
    case 11:
        v.ButtonSysCheck->SetEnabled(false);
        details(true, true);
        break;
    case 12:
        v.ButtonSysCheck->SetEnabled(false);
        details(true, true);
        // The component is looked up by name and may be absent, in which case nothing moves.
        // Otherwise the KZV LED and label take the places of the hidden pair. Repeated reports
        // give the same result, because the hidden controls keep their positions.
        if (auto* remote = dynamic_cast<TControl*>(v.FindComponent("LabelRemoteCfg"))) {
            TImage* remoteLed = v.Led("ImageRemoteCfg");
            remoteLed->SetVisible(false);
            remote->SetVisible(false);
            v.ImageKZV->SetLeft(remoteLed->Left());
            v.LabelKZV->SetLeft(remote->Left());
        }
        break;
    default:
        break;
    }
}

/// The maintenance countdown from the report's remaining minutes (firmware 6.00 on), or the
/// plain maintenance mark of older firmware.
void ShowMaintenanceTime(TFrame_HlpDsk& v, const StatusSystem& s, int version) {
    if (version >= 600) {
        // The minutes only drive the timer and WartRestMin here; with time left, the label is not
        // written in this function.
        const int n = s.maintenanceMinutes;
        if (n > 0) {
            if (!v.TimerWartung->Enabled()) {
                v.TimerWartung->SetInterval(100);
                v.TimerWartung->SetEnabled(true);
                // Reset only when the countdown starts, so that further reports during the same
                // countdown do not clear it.
                v.WartExtendAsked = 0;
            }
            // The stored value is one below the reported one. A report of 10 stores 9; if that is
            // unchanged when 9 is reported, the interval stays as it is, while any other number
            // sets 1000 ms. A timer just started with 100 ms therefore keeps that only if the
            // number matches.
            if (n != v.WartRestMin) v.TimerWartung->SetInterval(1000);
            v.WartRestMin = n - 1;
        } else {
            v.TimerWartung->SetEnabled(false);
            v.LabelWartungAktiv->SetCaption("");
            v.LabelWartungAktiv->SetVisible(false);
            // Only a running beep leads to closing the dialog. Further reports with no minutes
            // left find the timer off and skip both steps.
            if (v.TimerBeep->Enabled()) {
                v.TimerBeep->SetEnabled(false);
                v.CloseConfirmDialog();
            }
        }
    } else {
        // Older firmware gives only the flag, so neither the timer nor the remaining minutes are
        // touched.
        v.LabelWartungAktiv->SetVisible(s.maintenance);
    }
}

} // namespace

// ---- Controls -----------------------------------------------------------------------------------

void TFrame_HlpDsk::BuildStatusControls() {
    // The group boxes, PanelDetailWeg, ButtonJEZUpload and ImageListLed must exist before this
    // runs, as they serve as parents, anchor and picture source. ApplyStatusTexts in turn needs
    // the labels made here.
    TGroupBox* s = GroupBoxSystem;
    // An LED already known by this name is reused, otherwise one is placed. Both cases then get
    // the parent, position and visibility given here, so an LED meant to start hidden must be
    // hidden after the call.
    auto led = [&](TWinControl* parent, const char* name, int left, int top) {
        TImage* image = Led(name);
        if (image == nullptr)
            image = Place<TImage>(this, parent, name, left, top, kStatusLedSide, kStatusLedSide);
        image->SetParent(parent);
        image->SetBounds(left, top, kStatusLedSide, kStatusLedSide);
        image->SetVisible(true);
        return image;
    };
    // The 2 pixel offset brings the 13 pixel text to about the middle of the 16 pixel LED in the
    // same row. Captions start empty and are filled by ApplyStatusTexts or by a report.
    auto label = [&](TWinControl* parent, const char* name, int left, int top, int width = 150) {
        TLabel* l = Place<TLabel>(this, parent, name, left, top + 2, width, 13);
        l->SetCaption("");
        return l;
    };
    // Central server, key and VPN beside the first rows' buttons.
    ImageKZV = led(s, "ImageKZV", 10, 20 + 11 * 22);
    // Rows in this group are 22 pixels apart from 20 on: row 8 lies at 196, row 11 at 262 and row
    // 12 at 284.
    LabelKZV = label(s, "LabelKZV", 32, 20 + 11 * 22, 80);
    Labelgeblockt1 = label(s, "Labelgeblockt1", 115, 20 + 11 * 22, 70);
    led(s, "ImageLedKey", 190, 20 + 11 * 22);
    LabelKey = label(s, "LabelKey", 212, 20 + 11 * 22, 80);
    ImageVpn = led(s, "ImageVpn", 190, 20 + 8 * 22);
    LabelVpn = label(s, "LabelVpn", 212, 20 + 8 * 22, 36);
    CoBoxVPN = Place<TComboBox>(this, s, "CoBoxVPN", 250, 18 + 8 * 22, 52, 20);
    // The KZV and VPN controls stay hidden until ShowCentralServerAndVpn finds them configured.
    for (TControl* c : std::initializer_list<TControl*>{ImageKZV, LabelKZV, Labelgeblockt1, ImageVpn,
                                                        LabelVpn, CoBoxVPN, Led("ImageLedKey"), LabelKey})
        c->SetVisible(false);
    LabelAlarmBox = label(s, "LabelAlarmBox", 32, 20 + 12 * 22, 100);
    led(s, "ImageLEDALarmBox", 10, 20 + 12 * 22)->SetVisible(false);
    LabelAlarmBox->SetVisible(false);

    // The path details: both paths with their state and fault-call LEDs, the IP interface and
    // the manual ping's port list.
    TPanel* d = PanelDetailWeg;
    led(d, "ImageLedISDN", 8, 8);
    LabelISDN = label(d, "LabelISDN", 30, 8, 380);
    led(d, "ImageLedState", 8, 28);
    LabelVbStoer = label(d, "LabelVbStoer", 30, 28);
    led(d, "ImageLed2Weg", 8, 118);
    Label2Weg = label(d, "Label2Weg", 30, 118, 380);
    led(d, "ImageLedState1", 8, 138);
    LabelVbStoer1 = label(d, "LabelVbStoer1", 30, 138);
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < 4; ++k) {
            // Names count from 1 and order path and number differently: w = 1, k = 2 gives
            // "ImageW2KOZD3" for the LED but "LabelKozd3Weg2" for the label.
            const std::string n = std::to_string(k + 1), path = std::to_string(w + 1);
            // Path 2's block repeats path 1's layout 110 pixels lower, so the four rows start at
            // 48 and at 158.
            const int top = (w == 0 ? 48 : 158) + k * 16;
            KozdLed[w][k] = led(d, ("ImageW" + path + "KOZD" + n).c_str(), 30, top);
            KozdLabel[w][k] = label(d, ("LabelKozd" + n + "Weg" + path).c_str(), 52, top, 200);
            // ShowKozdStatus shows as many rows as there are destinations in use.
            KozdLed[w][k]->SetVisible(false);
            KozdLabel[w][k]->SetVisible(false);
        }
    Label2Weg1 = label(d, "Label2Weg1", 30, 228, 380);
    led(d, "ImageLed2Weg1", 8, 228);
    // The pointers, label names and LED names below are matched by index and must keep the same
    // order. The LED list is one shorter because the MAC address has no LED.
    TLabel** ip[] = {&LabelIpAdr,  &LabelIpSub,  &LabelIpGate1, &LabelIpGate2,
                     &LabelIpDns1, &LabelIpDns2, &LabelIpNtp,   &LabelIpMac};
    const char* ipNames[] = {"LabelIpAdr",  "LabelIpSub",  "LabelIpGate1", "LabelIpGate2",
                             "LabelIpDns1", "LabelIpDns2", "LabelIpNtp",   "LabelIpMac"};
    const char* ipLeds[] = {"ImageIP",   "ImageSub",  "ImageGate1", "ImageGate2",
                            "ImageDns1", "ImageDns2", "ImageNtp"};
    for (int i = 0; i < 8; ++i) {
        // Four rows in two columns: i = 5 gives top 268 and left 230, with its LED at left 208.
        const int top = 250 + (i % 4) * 18, left = i < 4 ? 30 : 230;
        if (i < 7) led(d, ipLeds[i], left - 22, top);
        *ip[i] = label(d, ipNames[i], left, top, 170);
    }
    LabelIPMacTxt = label(d, "LabelIPMacTxt", 230, 304, 40);
    LabelIPMacTxt->SetVisible(false);
    led(d, "ImageLinkUp", 8, 330);
    LabelLinkUp = label(d, "LabelLinkUp", 30, 330);
    CoBoxIpPort = Place<TComboBox>(this, d, "CoBoxIpPort", 230, 328, 170, 20);

    // The second Ethernet interface, below the IP data.
    led(d, "ImageLedWegIpInt", 8, 352);
    LabelIntLink = label(d, "LabelIntLink", 30, 352, 100);
    TLabel** eth2[] = {&LIntIp, &LIntSub, &LIntGate, &LIntMac};
    const char* eth2Names[] = {"LIntIp", "LIntSub", "LIntGate", "LIntMac"};
    // Two columns by two rows: address and mask at top 352, gateway and MAC at top 368.
    for (int i = 0; i < 4; ++i)
        *eth2[i] = label(d, eth2Names[i], 140 + (i % 2) * 140, 352 + (i / 2) * 16, 135);

    // The virtual lines' two halves and the module firmware's version beside its button.
    ButtonVirt1 = Place<TButton>(this, GroupBoxLine, "ButtonVirt1", 110, 10, 50, 18);
    ButtonVirt2 = Place<TButton>(this, GroupBoxLine, "ButtonVirt2", 165, 10, 50, 18);
    ButtonVirt1->SetCaption("1-16");
    ButtonVirt2->SetCaption("17-32");
    // The bank is set before the panel is redrawn. The second argument, 0 here and 16 for the
    // other button, is the zero-based start of the range in the caption.
    ButtonVirt1->OnClick = [this](TObject*) {
        VirtBank = 1;
        ShowLinePanel(SelectedNodeIndex(), 0, 0);
    };
    ButtonVirt2->OnClick = [this](TObject*) {
        VirtBank = 2;
        ShowLinePanel(SelectedNodeIndex(), 16, 0);
    };
    ButtonVirt1->SetVisible(false);
    ButtonVirt2->SetVisible(false);
    // The position is taken from the button once, at build time; moving the button later does not
    // move the label.
    LabelJEZVers = label(ButtonJEZUpload->Parent(), "LabelJEZVers", ButtonJEZUpload->Left() - 160,
                         ButtonJEZUpload->Top(), 150);
    LabelJEZVers->SetVisible(false);
    ImageListLEDTree = new TImageList(this);
    ImageListLEDTree->SetName("ImageListLEDTree");
    ImageListLEDTree->SetWidth(kStatusLedSide);
    ImageListLEDTree->SetHeight(kStatusLedSide);
    // The first six pictures are appended in order to the new, empty list, so an index from 0 to 5
    // means the same picture in both lists.
    for (int i = 0; i < 6; ++i) {
        TPicture picture;
        ImageListLed->GetBitmap(i, picture);
        ImageListLEDTree->Add(picture);
    }
}

// Fetches the texts in the current language. Those that change with a report are kept in members,
// because the display methods switch captions between them; the fixed ones go straight to their
// labels.
void TFrame_HlpDsk::ApplyStatusTexts() {
    const TProgramContext& ctx = host_.Ctx();
    auto text = [&ctx](const char* key) { return ctx.Text("HlpDsk", key); };
    TxtStoe = text("ButtonTxtStoe");
    TxtEntStoe = text("ButtonTxtEntStoe");
    TxtWartEin = text("ButtonTxtWartEin");
    TxtWartAus = text("ButtonTxtWartAus");
    TxtVpnEin = text("ButtonVPNEin");
    TxtVpnAus = text("ButtonVPNAus");
    TxtLinkUp = text("LabelLinkUp");
    TxtLinkDown = text("LabelLinkDown");
    TxtMode = text("StrLabelMode");
    TxtGsmSig = text("LabelGsmSig");
    TxtGprsSig = text("LabelGprsSig");
    TxtCentre = ctx.Text("PageCtrl", "PageCtrlNsl");
    // Each string is both the component's name and its text key, so renaming a control here also
    // changes which text is looked up. Components not found are skipped.
    for (const char* key :
         {"LabelKZV", "Labelgeblockt1", "LabelVpn", "LabelKey", "LabelVbStoer", "LabelIPMacTxt"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(key))) c->SetCaption(text(key));
    // Path 2's label has no text key of its own and copies path 1's caption, so this must follow
    // the loop.
    LabelVbStoer1->SetCaption(LabelVbStoer->Caption());
    LabelAlarmBox->SetCaption(text("LabelGrpAlarmBox"));
}

// ---- The report ---------------------------------------------------------------------------------

void TFrame_HlpDsk::ShowStatusSystem(const std::uint8_t* report, std::size_t len) {
    // Decoding comes first, so a report that cannot be decoded changes nothing on display.
    const std::optional<StatusSystem> decoded = DecodeStatusSystem(report, len);
    if (!decoded) {
        // The first byte is passed on as the report's code, or -1 when there is no byte to read.
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    const StatusSystem& s = *decoded;
    // Kept before any display step, so it is also up to date when a key change ends the display
    // early.
    LastStatus = s;
    const int version = FwVersionNumber();
    const std::array<std::uint32_t, 4> channels = {UseChannel[0], UseChannel[1], UseChannel[2],
                                                   UseChannel[3]};

    // The caption names the action on offer, not the state: while maintenance is on, the button
    // shows TxtWartAus.
    ButtonWart->SetCaption(s.maintenance ? TxtWartAus : TxtWartEin);
    const bool keyFault = KeyFault(s);
    KeyManuChias = s.keyChias;
    KeyManuAES = s.keyAes;
    if (host_.Ctx().TraceLevel == 9) {
        host_.WriteLog("KeyAvail:" + std::to_string(s.keyAvail));
        host_.WriteLog("KeyValid:" + std::to_string(s.keyValid));
        host_.WriteLog("KeyManuChias:" + std::to_string(KeyManuChias));
        host_.WriteLog("KeyManuAES:" + std::to_string(KeyManuAES));
    }
    // Tests the key values just taken from this report, so the assignments above have to come
    // first. A nonzero value in either one suppresses the log line.
    if (keyFault && KeyManuChias == 0 && KeyManuAES == 0) host_.WriteLog("Schlüsselfehler");
    // Bit n belongs to destination n: 0x05 marks destinations 0 and 2 as good and the other six as
    // not. This must precede ShowPaths, which colours the fault-call LEDs from Ok. Firmware before
    // 5.52 leaves Ok unchanged.
    if (version >= 552)
        for (int n = 0; n < 8; ++n)
            KozdZiel[n].Ok = (s.kozdBits >> n) & 1;
    ButtonIsdnStoer->SetCaption(s.path[0].faultSimulated ? TxtEntStoe : TxtStoe);
    Button2WegStoer->SetCaption(s.path[1].faultSimulated ? TxtEntStoe : TxtStoe);

    SetLed(Led("ImageLedAlWartes"), QueueLed(s, channels));
    // Maintenance being off is no fault, hence grey and not red.
    SetLed(Led("ImageLedWartung"), s.maintenance ? kLedGreen : kLedGrey);
    SetLed(Led("ImageLedNetzSpg"), s.mainsOk ? kLedGreen : kLedRed);
    SetLed(Led("ImageLedBattSpg"), s.batteryOk ? kLedGreen : kLedRed);
    SetLed(Led("ImageLedClock"), s.clockValid ? kLedGreen : kLedRed);
    // This flag and ipTestFailed report a fault when set, so their colours are swapped against the
    // mains, battery and clock flags.
    SetLed(Led("ImageLedHw"), s.systemFault ? kLedRed : kLedGreen);
    SetLed(Led("ImageStsVbCheck"), s.ipTestFailed ? kLedRed : kLedGreen);

    // With an alarm box the first line stands for it.
    if (host_.Doc().CfgKunde.SoFunktion == 8)
        SetLed(LineLed[0], s.alarmBoxFault ? kLedRed : kLedGreen);
    else {
        Led("ImageLEDALarmBox")->SetVisible(false);
        LabelAlarmBox->SetVisible(false);
    }
    ShowCentralServerAndVpn(s);
    // The null test comes first, so without a Gf object the address counts as missing instead of
    // being queried.
    SetLed(Led("ImageLedKey"), KeyLed(s, host_.Gf() != nullptr && host_.Gf()->HasZielIpAddress()));
    // A key change of the commissioning run ends this report's display here.
    if (ShowKeyChange(s)) return;
    // From here on a report with a key change no longer has any effect: module flags, paths,
    // signals, IP data and module versions keep the values of the report before.
    ModulFlag17 = s.moduleFlag17 ? 1 : 0;
    ModulFlag18 = s.moduleFlag18 ? 1 : 0;

    // Buttons by the device: which paths have details; the system check only on devices with
    // an IP path, while the commissioning run is not going on.
    const bool condA = ButtonInBStart->Enabled() && host_.Ctx().HlpDskChk != 0;
    // condA is true only while ButtonInBStart is enabled and HlpDskChk is set.
    ShowDeviceButtons(*this, condA);
    // Must follow the mains and battery LEDs set above, because grey replaces the colour they got
    // from flags that mean nothing without supervision.
    if (!s.powerSupervision) {
        ButtonNetzSpgStoer->SetEnabled(false);
        ButtonBattSpgStoer->SetEnabled(false);
        SetLed(Led("ImageLedNetzSpg"), kLedGrey);
        SetLed(Led("ImageLedBattSpg"), kLedGrey);
    }
    PanelIfFaults = s.panelIfFaults;
    SimLockBits = s.simLockBits;

    // The order matters: ShowPaths stores WayType and writes the path captions, and ShowSignals
    // then reads WayType and may replace path 1's caption.
    ShowPaths(s, version);
    ShowSignals(s, version);

    ShowMaintenanceTime(*this, s, version);

    // Without an IP path the address fields are not refreshed and keep their last contents.
    if (s.path[0].type == kPathIpType || s.path[1].type == kPathIpType) {
        ShowIpData(s);
        UpdateWayDetailTitles();
        ShowIpParaLayout();
    }
    // Each path has three values: its address and two DNS servers. The second argument is true
    // only for path 1's address.
    for (int w = 0; w < 2; ++w) {
        PppAdr[w] = PppText(s.ppp[w][0], w == 0);
        PppDns1[w] = PppText(s.ppp[w][1], false);
        PppDns2[w] = PppText(s.ppp[w][2], false);
    }
    if (host_.Ctx().AlarmBox == 0) {
        // ShowPaths sets whether this button is enabled but not whether it is visible. Types 9 and
        // 10 are excluded again here, otherwise this line would undo the hiding in
        // ShowDeviceButtons.
        Button2WegStoer->SetVisible(HdDevTyp != 6 && HdDevTyp != 9 && HdDevTyp != 10);
        ButtonIsdnStoer->SetVisible(true);
    }
    ShowPanelInterfaceLeds(s);
    StoreModuleVersions(s);
    // The call that holds commands back has to stay last, since the steps above enable buttons by
    // the report's contents alone.
    RefreshWartSysLeds();
    // A report still on its way when the session ended offers nothing to send.
    HoldCommandsWithoutSession();
}

void TFrame_HlpDsk::ShowCentralServerAndVpn(const StatusSystem& s) {
    const TCfgData& cfg = host_.Doc().CfgData;
    // A central server counts as configured when its first name is not empty.
    const bool kzv = cfg.CentralServerZiel[0].Name[0] != 0;
    for (TControl* c : std::initializer_list<TControl*>{ImageKZV, LabelKZV, Labelgeblockt1})
        c->SetVisible(kzv);
    if (kzv) {
        // Updated only with a configured server; otherwise the earlier state is kept.
        KzvState = s.kzvState;
        SetLed(ImageKZV, KzvLed(s));
    }
    const bool vpn = cfg.WegIP.LanFunction == 3;
    for (TControl* c : std::initializer_list<TControl*>{ImageVpn, LabelVpn, ButtonVPNSts, CoBoxVPN})
        c->SetVisible(vpn);
    if (!vpn) return;
    // The listed entries: in use and reachable for the helpdesk over one of the two ways.
    int listed[8];
    int count = 0;
    // `listed` turns a position in the combo box into an index in cfg.Vpn: with only entries 1 and
    // 4 usable it holds 1, 4, and position 1 stands for entry 4.
    for (int n = 0; n < 8; ++n) {
        const TCfgVpn& v = cfg.Vpn[n];
        if (v.Typ != 0 && (v.HlpDsk != 0 || v.HlpDsk1 != 0)) listed[count++] = n;
    }
    // Filled only while empty, so later reports do not discard the user's selection. A changed
    // configuration therefore shows only after the list has been cleared.
    if (CoBoxVPN->Items().Count() == 0) {
        for (int k = 0; k < count; ++k)
            CoBoxVPN->Items().Add(CfgText(cfg.Vpn[listed[k]].VPNBez, sizeof cfg.Vpn[listed[k]].VPNBez));
        if (count > 0) CoBoxVPN->SetItemIndex(0);
    }
    const bool any = count > 0;
    for (TControl* c : std::initializer_list<TControl*>{ImageVpn, LabelVpn, ButtonVPNSts, CoBoxVPN})
        c->SetEnabled(any);
    // Shifting by an entry's index leaves exactly 1 only for the highest set bit. With 0x12, entry
    // 4 gives 1 and is selected, while entry 1 gives 9 and is passed over. If the highest bit
    // belongs to an unlisted entry, the selection stays but the LED still turns green.
    if (s.vpnBits != 0) {
        // The highest connected entry that is listed is shown.
        for (int k = 0; k < count; ++k)
            if ((s.vpnBits >> listed[k]) == 1) CoBoxVPN->SetItemIndex(k);
        SetLed(ImageVpn, kLedGreen);
        ButtonVPNSts->SetCaption(TxtVpnAus);
    } else {
        SetLed(ImageVpn, kLedRed);
        ButtonVPNSts->SetCaption(TxtVpnEin);
    }
}

// Works in steps that build on each other: plain path names first, then additions by type and
// firmware, then the LEDs, and last the ping port list, which copies the finished captions.
void TFrame_HlpDsk::ShowPaths(const StatusSystem& s, int version) {
    const bool noAlarmBox = host_.Ctx().AlarmBox == 0;
    const PathInfo& p1 = s.path[0];
    const PathInfo& p2 = s.path[1];
    // The name table is used for types 0 to 7; higher values would read past that range and show
    // dashes instead.
    auto wayName = [this](int type) { return type < 8 ? WayTypeName[type] : std::string("---"); };
    // Builds the suffix with both centre numbers: 1 and 2 give " --> ", the centre's text and "
    // (1/2)".
    auto centre = [this](const PathInfo& p) {
        return " --> " + TxtCentre + " (" + std::to_string(p.centreA) + "/" + std::to_string(p.centreB) + ")";
    };
    // Cleared first, so that one IP path being up is enough to set it and none leaves it at 0.
    IpWayState = 0;
    for (int w = 0; w < 2; ++w) {
        WayType[w] = s.path[w].type;
        WayState[w] = s.path[w].state;
        if (WayType[w] == kPathIpType && s.path[w].up) IpWayState = 1;
    }
    LabelISDN->SetCaption(wayName(p1.type));
    LabelWeg1->SetCaption(LabelISDN->Caption());
    // Both start disabled and are enabled only by the type rules below; otherwise a path whose
    // type changed would keep its old button state.
    ButtonDetails1Weg->SetEnabled(false);
    ButtonDetails2Weg->SetEnabled(false);
    TControl* const path2[] = {Label2Weg,           LabelWeg2,  Led("ImageLed2Weg"),
                               Led("ImageLedWeg2"), Label2Weg1, Led("ImageLed2Weg1"),
                               ButtonDetails2Weg};
    if (p2.type == 0) {
        for (TControl* c : path2)
            c->SetVisible(false);
    } else {
        for (TControl* c : path2)
            c->SetVisible(true);
        Label2Weg->SetCaption(wayName(p2.type));
        Label2Weg1->SetCaption(Label2Weg->Caption());
        LabelWeg2->SetCaption(Label2Weg->Caption());
        // Label2Weg1 heads the IP section, so it takes the name of the path of IP type. If both
        // are, the next line runs last and path 2 wins.
        if (p1.type == kPathIpType) Label2Weg1->SetCaption(wayName(p1.type));
        if (p2.type == kPathIpType) Label2Weg1->SetCaption(wayName(p2.type));
    }
    // Only ever shows the state LED and its label; nothing in this method hides them again.
    auto showStateLed = [&](int path) {
        if (!noAlarmBox) return;
        Led(path == 0 ? "ImageLedState" : "ImageLedState1")->SetVisible(true);
        (path == 0 ? LabelVbStoer : LabelVbStoer1)->SetVisible(true);
    };
    // From firmware 5.52 on the centre is reached through the details button. Older firmware gets
    // the centre numbers in the caption instead, unless centreB is 0.
    if (p2.type == 4 || p2.type == 6) {
        if (version >= 552)
            ButtonDetails2Weg->SetEnabled(true);
        else if (p2.centreB != 0) {
            Label2Weg->SetCaption(Label2Weg->Caption() + centre(p2));
            Label2Weg1->SetCaption(Label2Weg->Caption());
        }
        showStateLed(1);
    } else if (p2.type == 2) {
        Label2Weg->SetCaption(Label2Weg->Caption() + " --> " + TxtCentre);
        Label2Weg1->SetCaption(Label2Weg->Caption());
        showStateLed(1);
        ButtonDetails2Weg->SetEnabled(true);
    }
    // Types 3 and 7 have details with any firmware, so this does not depend on the version test.
    if (p1.type == 3 || p1.type == 7) ButtonDetails1Weg->SetEnabled(true);
    if (p2.type == 3 || p2.type == 7) ButtonDetails2Weg->SetEnabled(true);
    // Type 7 is handled here for path 1 only; on path 2 it gets neither the centre suffix nor the
    // state LED.
    if (p1.type == 4 || p1.type == 6 || p1.type == 7) {
        if (version >= 552)
            ButtonDetails1Weg->SetEnabled(true);
        else if (p1.centreB != 0) {
            LabelISDN->SetCaption(LabelISDN->Caption() + centre(p1));
            Label2Weg1->SetCaption(LabelISDN->Caption());
            LabelWeg1->SetCaption(LabelISDN->Caption());
        }
        showStateLed(0);
    }

    // The LEDs of both paths, the path 1 lamp blinking in state 3.
    if (p1.state != 3) TimerLedFremd->SetEnabled(false);
    if (noAlarmBox) {
        Led("ImageLedISDN")->SetVisible(true);
        Led("ImageLedWeg1")->SetVisible(true);
    }
    TButton* const faultButtons[2] = {ButtonIsdnStoer, Button2WegStoer};
    const char* const detailLeds[2] = {"ImageLedISDN", "ImageLed2Weg"};
    const char* const systemLeds[2] = {"ImageLedWeg1", "ImageLedWeg2"};
    const char* const stateLeds[2] = {"ImageLedState", "ImageLedState1"};
    for (int w = 0; w < 2; ++w) {
        // For this variant path 2's button and LEDs are left as they are.
        if (w == 1 && DevVariant == 4) break;
        const PathLook look = PathLookOf(s.path[w]);
        faultButtons[w]->SetEnabled(look.faultButtonEnabled);
        // The timer was stopped above unless path 1 is in state 3; here either path's look can
        // start it again.
        if (look.blink) TimerLedFremd->SetEnabled(true);
        SetLed(Led(detailLeds[w]), look.led);
        // Recolours the fault-call LEDs of both paths on every pass. That is why the resets below
        // also cover both paths each time: done once before the loop, their grey would be painted
        // over.
        ShowKozdStatus();
        SetLed(Led(systemLeds[w]), look.led);
        SetLed(Led(stateLeds[w]), look.stateLed);
        // Here destinations of both ways sit in path 1's rows, so these go grey only when path 1
        // is off and no LAN function is set that could still carry them.
        const bool variant5 = host_.Doc().CfgData.Geraet.DevSubTyp == 5;
        if (variant5) {
            if (p1.state == 0 && host_.Doc().CfgData.WegIP.LanFunction == 0) ResetKozdLeds(1, 0);
        } else {
            if (p1.state == 0) ResetKozdLeds(1, 0);
            if (p2.state == 0) ResetKozdLeds(2, 0);
        }
        // Runs after the resets, so this LED keeps the state colour. With two IP paths the second
        // pass overwrites the first.
        if (s.path[w].type == kPathIpType) SetLed(Led("ImageLed2Weg1"), look.stateLed);
    }
    // The dots of a path switched off went grey after the page took them.
    ShowWartKozd();

    // The manual ping's ports: the IP paths that are up and the LAN.
    CoBoxIpPort->Items().Clear();
    // IpPortMap turns a list position into a port: 0 and 1 for the paths, 2 for the LAN. With path
    // 1 down, path 2 up and a LAN function set, the list has two entries and the map starts with
    // 1, 2.
    int items = 0;
    for (int w = 0; w < 2; ++w) {
        const PathInfo& p = s.path[w];
        if ((p.type == 4 || p.type == 6 || p.type == 7) && p.up) {
            CoBoxIpPort->Items().Add((w == 0 ? LabelWeg1 : LabelWeg2)->Caption());
            IpPortMap[items++] = w;
        }
    }
    if (host_.Doc().CfgData.WegIP.LanFunction != 0) {
        CoBoxIpPort->Items().Add(host_.Ctx().Text("HlpDsk", "TxtLanIntern"));
        IpPortMap[items++] = 2;
    }
    // Gives the selection below something to stand on; this entry has no counterpart in IpPortMap.
    if (items == 0) CoBoxIpPort->Items().Add("----");
    CoBoxIpPort->SetItemIndex(0);
}

void TFrame_HlpDsk::ShowSignals(const StatusSystem& s, int version) {
    // True if either path is of type a or b. Passing the same number twice asks for a single type.
    auto has = [&s](int a, int b) {
        return s.path[0].type == a || s.path[1].type == a || s.path[0].type == b || s.path[1].type == b;
    };
    const int redLimit = SignalLimit[0];
    if (has(3, 6)) {
        ShowSignalPanel(SignalLookOf(Radio::Gsm, s.gsm, s.gsmPercent, 0, version, redLimit), false, 0);
        // With one path of type 3 and one of type 6, type 3 decides the text.
        LabelGsmSig->SetCaption(has(3, 3) ? TxtGsmSig : TxtGprsSig);
        // Levels 0 and 255 rule out the signal test. For other levels it needs a path of type 6
        // and a modem that reports the query as possible.
        if (s.gsm.level == 0 || s.gsm.level == 255)
            ButtonSigTest->SetVisible(false);
        else
            ButtonSigTest->SetVisible(has(6, 6) && s.gsm.signalQuery);
    } else {
        PanelGsmSig->SetVisible(false);
    }
    // The UMTS panel shows the UMTS modem's own block (level, registration, provider, flags),
    // never the GSM modem's, with its signal and mode bytes.
    if (has(7, 7))
        ShowSignalPanel(SignalLookOf(Radio::Umts, s.umts, 0, s.umtsSignal, version, redLimit), true,
                        s.umtsMode);
    else
        PanelUmtsSig->SetVisible(false);
    // The external modem shares the UMTS panel. As this comes after the UMTS step, it has the last
    // word: with TcpFct 2 the panel shows the external modem's values or is hidden.
    if (host_.Doc().CfgData.WegIP.TcpFct == 2) {
        if (has(4, 4))
            ShowSignalPanel(SignalLookOf(Radio::External, s.external, 0, s.externalSignal, version, redLimit),
                            true, s.externalMode);
        else
            PanelUmtsSig->SetVisible(false);
    }
}

// Fills either panel from a finished look, choosing the matching control of each pair by `umts`.
// `mode` has an effect only on the UMTS side; the GSM call passes 0.
void TFrame_HlpDsk::ShowSignalPanel(const SignalLook& look, bool umts, std::uint8_t mode) {
    TPanel* panel = umts ? PanelUmtsSig : PanelGsmSig;
    TProgressBar* red = umts ? PanelUmtsRed : PanelRed;
    TProgressBar* yellow = umts ? PanelUmtsYellow : PanelYellow;
    TProgressBar* green = umts ? PanelUmtsGreen : PanelGreen;
    panel->SetVisible(true);
    yellow->SetPosition(0);
    green->SetPosition(0);
    if (!look.redBar) {
        red->SetVisible(false);
        yellow->SetVisible(false);
        green->SetVisible(true);
        green->SetPosition(look.barPosition);
    } else {
        red->SetVisible(true);
        // Red takes over the green bar's place and width, so the bar seems to change colour where
        // it stands.
        red->SetWidth(green->Width());
        red->SetLeft(green->Left());
        yellow->SetVisible(false);
        red->SetPosition(look.barPosition);
    }
    (umts ? LUmts_dBm : L_dBm)->SetCaption(look.dbm);
    (umts ? LabelUmtsInProz : LabelinProz)->SetCaption(look.percentText);
    std::string caption = look.dbmCaption;
    if (umts) {
        // Types beyond the name table fall back to entry 0, which keeps the index within range.
        const int type1 = static_cast<int>(WayType[0] < 8 ? WayType[0] : 0);
        // Mode 1 names type 6 and mode 2 names type 7 as the current mode. The caption is written
        // anew, so a suffix from ShowPaths is dropped and repeated reports do not lengthen the
        // text.
        if (mode == 1 || mode == 2) {
            LabelISDN->SetCaption(WayTypeName[type1] + " (" + TxtMode + ": " +
                                  WayTypeName[mode == 1 ? 6 : 7] + ")");
            if (mode == 2) caption = "dBm (3G:RSCP)";
        } else {
            LabelISDN->SetCaption(WayTypeName[type1]);
        }
        LabelWeg1->SetCaption(LabelISDN->Caption());
        Label2Weg1->SetCaption(LabelISDN->Caption());
    }
    (umts ? LUmts_dbm_Sts : L_dbm_Sts)->SetCaption(caption);
    (umts ? LabelUmtsSts : LabelSts)
        ->SetCaption(look.registration < 6 ? StatusText[look.registration] : "---");
    (umts ? LabelUmtsProv : LabelProv)->SetCaption(look.provider);
    // The hidden bars are coloured too, so a later switch between red and green needs no extra
    // step.
    red->SetBarColor(look.silver ? kSilver : kRed);
    yellow->SetBarColor(look.silver ? kSilver : kYellow);
    green->SetBarColor(look.silver ? kSilver : kLime);
}

void TFrame_HlpDsk::ShowIpData(const StatusSystem& s) {
    // Green marks values obtained by DHCP, blue those that were not. Mask and gateways share the
    // address's flag, while NTP and DNS have their own.
    auto source = [this](std::initializer_list<const char*> names, bool dhcp) {
        for (const char* n : names)
            SetLed(Led(n), dhcp ? kLedGreen : kLedBlue);
    };
    source({"ImageIP", "ImageSub", "ImageGate1", "ImageGate2", "ImageIP1", "ImageSub1", "ImageGate1a"},
           s.dhcpAddress);
    source({"ImageNtp", "ImageNtp1"}, s.dhcpNtp);
    source({"ImageDns1", "ImageDns2", "ImageDns1a", "ImageDns2a"}, s.dhcpDns);
    IpLinkUp = s.linkUp ? 1 : 0;
    LabelLinkUp->SetCaption(s.linkUp ? TxtLinkUp : TxtLinkDown);
    SetLed(Led("ImageLinkUp"), s.linkUp ? kLedGreen : kLedRed);
    SetLed(Led("ImageLinkUp1"), s.linkUp ? kLedGreen : kLedRed);
    LabelIpAdr->SetCaption(Dotted(s.address));
    LabelIpSub->SetCaption(Dotted(s.mask));
    LabelIpGate1->SetCaption(Dotted(s.gateway1));
    LabelIpGate2->SetCaption(Dotted(s.gateway2));
    LabelIpDns1->SetCaption(Dotted(s.dns1));
    LabelIpDns2->SetCaption(Dotted(s.dns2));
    LabelIpNtp->SetCaption(Dotted(s.ntp));
    LabelIpMac->SetCaption(MacText(s.mac));
    // Hidden since it was built, because without IP data there is no MAC address for it to
    // describe.
    LabelIPMacTxt->SetVisible(true);
}

void TFrame_HlpDsk::ShowStatusIpDev(const std::uint8_t* report, std::size_t len) {
    const std::optional<StatusIpDev> decoded = DecodeStatusIpDev(report, len);
    if (!decoded) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    // Placed after decoding, so a malformed report is refused with any firmware, while a good one
    // before 5.04 is dropped silently.
    if (FwVersionNumber() < 504) return;
    const StatusIpDev& s = *decoded;
    UpdateWayDetailTitles();
    // Other interface codes leave these fields alone and only refresh the titles above and the
    // details at the end.
    if (s.interfaceCode == kIpDevEth2) {
        host_.WriteLog("Status 2IP: HD_IPDEV_ETH2");
        IpIntLinkUp = s.linkUp ? 1 : 0;
        IpIntFault = s.fault ? 1 : 0;
        LabelIntLink->SetCaption(s.linkUp ? TxtLinkUp : TxtLinkDown);
        PlaceIpDevLed();
        SetLed(Led("ImageLedWegIpInt"), IpDevLed(s));
        for (TLabel* l : {LIntIp, LIntSub, LIntMac, LIntGate})
            l->SetCaption("");
        LIntIp->SetCaption(Dotted(s.address));
        LIntSub->SetCaption(Dotted(s.mask));
        LIntGate->SetCaption(Dotted(s.gateway));
        // A MAC of zeros is none: the interface is switched off.
        const bool noMac = s.mac == std::array<std::uint8_t, 6>{};
        // Blanks stand in for the address, so the field does not show a row of zeros as if it were
        // a real MAC.
        LIntMac->SetCaption(noMac ? std::string("      ") : MacText(s.mac));
        host_.WriteLog("IP Adr:" + LIntIp->Caption());
    }
    // The address display follows every report; a second interface that doubles as path 2
    // shows its state there.
    ShowIpDevDetails(s.dhcp);
}

// ---- Fault calls and module versions -------------------------------------------------------------

void TFrame_HlpDsk::ShowKozdStatus() {
    // All rows are hidden first, since fewer destinations may be in use than at the last call.
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < 4; ++k) {
            KozdLed[w][k]->SetVisible(false);
            KozdLabel[w][k]->SetVisible(false);
        }
    // Before 5.52 there is no state per destination, so the rows stay hidden; the maintenance page
    // is still brought up to date.
    if (FwVersionNumber() < 552) {
        ShowWartKozd();
        return;
    }
    const bool variant5 = host_.Doc().CfgData.Geraet.DevSubTyp == 5;
    for (int w = 0; w < 2; ++w) {
        // Counts the rows filled, separately from the destination index n. Destinations 0 and 2 on
        // way 0 and 1 on way 1 fill rows 0 and 1 of path 1 and row 0 of path 2. A fifth
        // destination on the same path is not shown.
        int shown = 0;
        for (int n = 0; n < 8 && shown < 4; ++n) {
            const TKozdZiel& z = KozdZiel[n];
            if (z.Used != 1) continue;
            // Any way other than 0 belongs to path 2, except way 1 with subtype 5, which moves to
            // path 1.
            const bool onPath1 = z.Weg == 0 || (z.Weg == 1 && variant5);
            if ((w == 0) != onPath1) continue;
            const std::string name =
                CfgText(host_.Doc().CfgData.ZielNsl[n].Name, sizeof host_.Doc().CfgData.ZielNsl[n].Name);
            KozdLed[w][shown]->SetVisible(true);
            KozdLed[w][shown]->SetHint(name);
            KozdLabel[w][shown]->SetVisible(true);
            KozdLabel[w][shown]->SetCaption("KOZD: " + name);
            SetLed(KozdLed[w][shown], z.Ok == 1 ? kLedGreen : kLedRed);
            ++shown;
        }
    }
    ShowWartKozd();
}

// Turns a path's fault-call LEDs and its state LED grey without hiding them. `path` counts from 1,
// unlike the array; other numbers, or a nonzero `keep`, do nothing.
void TFrame_HlpDsk::ResetKozdLeds(int path, int keep) {
    if (keep != 0 || (path != 1 && path != 2)) return;
    for (TImage* led : KozdLed[path - 1])
        SetLed(led, kLedGrey);
    SetLed(Led(path == 1 ? "ImageLedState" : "ImageLedState1"), kLedGrey);
}

// Copies the state and three-part version of all 16 modules into members, replacing the values of
// the previous report.
void TFrame_HlpDsk::StoreModuleVersions(const StatusSystem& s) {
    for (std::size_t i = 0; i < 16; ++i) {
        ModulState[i] = s.moduleState[i];
        ModulVers1[i] = s.moduleVers1[i];
        // The members hold 16 bits, so of a larger number only the low 16 bits remain.
        ModulVers2[i] = static_cast<std::uint16_t>(s.moduleVers2[i]);
        ModulVers3[i] = static_cast<std::uint16_t>(s.moduleVers3[i]);
        if (host_.Ctx().TraceLevel == 9)
            host_.WriteLog("Versionen:" + std::to_string(ModulVers1[i]) + "." +
                           std::to_string(ModulVers2[i]) + "." + std::to_string(ModulVers3[i]));
    }
}
