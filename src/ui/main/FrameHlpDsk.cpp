// The helpdesk view's construction: its controls and tables, texts, colours, the signal
// display and the state it starts in; and its end, which gives the main window back.
#include "ui/main/FrameHlpDsk.h"

#include "core/Globalfkt.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/kit/LedPicture.h"
#include "ui/main/Main.h"
#include "ui/transfer/DialogParts.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <charconv>

using transferdlg::Place;

namespace {

// Builds the helpdesk view in code and takes over the main window for as long as the view lives.
// The constructor hides the main picture, creates the controls, then applies colours, texts and
// signal settings and paints the LEDs; BuildLayout has to come before these steps, since they use
// the control pointers. The line, port and area LEDs are the same images as entries of one status
// list, so resetting that list repaints them too. Text keys and LED lookups find controls by
// component name. The destructor gives the main window its views, menu and help context back.
constexpr const char* kHlpDskSection = "HlpDsk";
constexpr int kLed = 16;

// The LED pictures by index: 0 and 1 neutral grey, 2 green (rest, ok), 3 red (triggered,
// fault), 4 blue (simulated, running, set by hand), 5 yellow (fault of a line, being set up),
// 6 and 7 green and red of a blocked line, 8 the traffic indicator's active picture, 9 and 10
// a line at rest and triggered with sabotage, 11 the traffic picture in maintenance mode.
constexpr std::uint32_t kLedColour[] = {0xC0C0C0, 0xC0C0C0, 0x20B020, 0xD02020, 0x2060E0, 0xE0D020,
                                        0x106010, 0x801010, 0x30E030, 0x90C020, 0xE07020, 0xF0C000};

// The status LEDs in reset order.
constexpr const char* kStatusLedNames[TFrame_HlpDsk::kStatusLeds] = {
    "ImageLEDLine1",   "ImageLEDLine2",    "ImageLEDLine3",     "ImageLEDLine4",       "ImageLEDLine5",
    "ImageLEDLine6",   "ImageLEDLine7",    "ImageLEDLine8",     "ImageLEDLine9",       "ImageLEDLine10",
    "ImageLEDLine11",  "ImageLEDLine12",   "ImageLEDLine13",    "ImageLEDLine14",      "ImageLEDLine15",
    "ImageLEDLine16",  "ImageLEDPort1",    "ImageLEDPort2",     "ImageLEDPort3",       "ImageLEDPort4",
    "ImageLEDPort5",   "ImageLEDPort6",    "ImageLEDPort7",     "ImageLEDPort8",       "ImageLEDPort9",
    "ImageLEDPort10",  "ImageLedAlWartes", "ImageLedSmsWartes", "ImageLedVoiceWartes", "ImageLedWartung",
    "ImageLedNetzSpg", "ImageLedBattSpg",  "ImageLedClock",     "ImageLedISDN",        "ImageLed2Weg",
    "ImageLedCfg",     "ImageLedKey",      "ImageLEDKeyAvail",  "ImageLedHw",          "ImageIP",
    "ImageSub",        "ImageGate1",       "ImageNtp",          "ImageDns1",           "ImageGate2",
    "ImageDns2",       "ImageZiel1R1",     "ImageZiel1R2",      "ImageZiel1R3",        "ImageZiel1R4",
    "ImageIpLink",     "ImageIpDhcp",      "ImageIpPingArd",    "ImageIpKonf",         "ImageIpGateWay",
    "ImageIpDns",      "ImageIpNTP",       "ImageIP1",          "ImageSub1",           "ImageGate1a",
    "ImageNtp1",       "ImageDns1a",       "ImageDns2a",        "ImageLinkUp",         "ImageLinkUp1",
    "ImageLedKey1",    "ImageLed2Weg1",    "ImageStsVbCheck",   "ImageBer0",           "ImageBer1",
    "ImageBer2",       "ImageBer3",        "ImageBer4",         "ImageBer5",           "ImageBer6",
    "ImageBer7",       "ImageBer8",        "ImageBer9",         "ImageBer10",          "ImageBer11",
    "ImageBer12",      "ImageBer13",       "ImageBer14",        "ImageBer15",          "ImageSaboAktiv",
    "ImageIP2",        "ImageSub2",        "ImageGate5",        "ImageLedState",       "ImageLedState1",
    "ImageSysGma1",    "ImageLEDALarmBox", "ImageLedWeg1",      "ImageLedWeg2",        "ImageRemoteCfg",
    "ImageSysGma2",    "ImageSysGma3",     "ImageSysGma4",
};

struct TLegend {
    const char* name;
    int image;
};
// The first eight entries are special: BuildLayout moves them onto the line group and pairs each
// with the label at the same position in kLineLegendLabels, so ImageLedSim at position 7 stands
// beside LabelSim. Moving an entry across that border changes what is shown; BuildLayout leaves
// the others in the hidden store.
constexpr TLegend kLegend[TFrame_HlpDsk::kLegendLeds] = {
    {"ImageLedRuhe", 2},
    {"ImageLedAusgeloest", 3},
    {"ImageLedOffen", 2},
    {"ImageLedGeschlossen", 3},
    {"ImageLedOk", 2},
    {"ImageLedStoerung", 3},
    {"ImageLedInaktiv", 1},
    {"ImageLedSim", 4},
    {"ImageTreeOK", 2},
    {"ImageTreeStoe", 5},
    {"ImageTreeInaktiv", 1},
    {"ImageTreeAusge", 3},
    {"ImageLedLineTrouble", 5},
    {"ImageMitDhcp", 2},
    {"ImageOhneDhcp", 4},
    {"ImageSysCheckaktiv", 4},
    {"ImageSysCheckOK", 2},
    {"ImageSysCheckError", 3},
    {"ImageSysCheckNotAvail", 5},
    {"ImageInbaktiv", 4},
    {"ImageInbOk", 2},
    {"ImageInbError", 3},
    {"ImageInbNotAvail", 5},
    {"ImageMitDhcp1", 2},
    {"ImageOhneDhcp1", 4},
    {"ImageLEDAufbau", 5},
    {"ImageLedInaktiv1", 1},
    {"ImageSysCheckDefault", 1},
    {"ImageSysCheckDefault1", 1},
    {"ImageLEDUnscharf", 3},
    {"ImageSBereit", 5},
    {"ImageLEDScharf", 2},
    {"ImageMitDhcp2", 2},
    {"ImageOhneDhcp2", 4},
    {"ImageOKWeg", 2},
    {"ImageGestoertWeg", 3},
    {"ImageInaktivWeg", 1},
    {"ImageAufbauWeg", 5},
    {"ImageLedInaktiv2", 1},
};

/// The legend entries the line group explains, beside their labels.
constexpr const char* kLineLegendLabels[] = {"LabelRuhe", "Labelausgel",   "LabelOffen",   "LabelGeschlossen",
                                             "LabelOk",   "LabelStoerung", "LabelInaktiv", "LabelSim"};

/// A settings value as a number; the fallback when it is none.
int Number(const std::string& text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes neither leading spaces nor a plus sign, and stopping before the end counts
    // as failure. So "40" gives 40 and "-5" gives -5, while "40 ", "+40", an empty text and a
    // number too large for int give the fallback.
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty() ? value : fallback;
}

} // namespace

TFrame_HlpDsk::TFrame_HlpDsk(TMainForm& owner) : TFrame(&owner), main_(owner) {
    SetName("Frame_HlpDsk");
    LineName.resize(256);
    PortName.resize(152);
    SetBounds(0, 0, 919, 650);
    main_.HelpContext = 11;
    if (main_.ImageMain != nullptr) {
        // The picture's state is saved before it is hidden; RestoreMainView needs it to decide
        // whether the picture comes back.
        MainPictureWasVisible = main_.ImageMain->Visible();
        main_.ImageMain->SetVisible(false);
    }
    BuildLayout();
    // Colours: the view takes the main window's, its groups the view's.
    SetColor(main_.Color());
    for (TGroupBox* g : {GroupBoxPorts, GroupBoxLine, GroupBoxSystem, GroupBoxBereich})
        g->SetColor(Color());
    ApplyTexts();
    ApplySignalDisplay();
    // Page 0 fits what BuildLayout left behind: the system group visible and the area group
    // hidden. The second tab starts out hidden, so the area group cannot be reached by a click
    // yet.
    PageControl1->SetActivePageIndex(0);
    TabSheet2->SetTabVisible(false);
    if (main_.TreeViewHlpdsk != nullptr) main_.TreeViewHlpdsk->Items().Clear();
    // A count of 0 resets the whole list. The legend LEDs are not in that list and get their
    // pictures from PaintLedLegend.
    ResetStatusLeds(0);
    PaintLedLegend();
    // Takes away all three parts of the sabotage row: button, LED and label. Led() finds the image
    // because its name is in kStatusLedNames.
    if (main_.SoAktiv != 0) {
        ButtonSaboRueck->SetVisible(false);
        Led("ImageSaboAktiv")->SetVisible(false);
        LabelSaboaktiv->SetVisible(false);
    }
    if (main_.GlobalFkt != nullptr) main_.GlobalFkt->UpdateServiceCenterMenu(false, true);
    PanelHistButton->SetHeight(145);
    for (std::uint32_t& slot : AreaSlot)
        slot = 255;
    VirtBank = 1;
    BuildCheckParts();
    ShowRemoteCfgLed();
    if (main_.AlarmBox != 0) ApplyAlarmBoxLayout();
}

// The body runs before the base class is torn down, so RestoreMainView can still stop the view's
// timers. The help context goes to the fixed value 1, not to a remembered one.
TFrame_HlpDsk::~TFrame_HlpDsk() {
    delete DebugDialog;
    DebugDialog = nullptr;
    // Cleared only if it still points here; a view that has been registered in the meantime keeps
    // its place.
    if (main_.HlpDskFrame == this) main_.HlpDskFrame = nullptr;
    main_.HelpContext = 1;
    RestoreMainView();
    main_.PlaceStatusBar();
}

// The base call goes first so that PlaceStatusBar runs with the new visibility in force.
void TFrame_HlpDsk::SetVisible(bool visible) {
    TFrame::SetVisible(visible);
    main_.PlaceStatusBar();
}

// Creates each parent before its children, and the status LEDs before the rows that fetch them
// with Led(). Coordinates are relative to the parent, so a control inside a row panel subtracts
// the panel's offset to stay in its column.
void TFrame_HlpDsk::BuildLayout() {
    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 919, 650);
    AdvSmoothPanel1->SetCaption("");
    AdvSmoothPanel1->SetBevelOuter(TBevelCut::bvNone);
    TWinControl* p = AdvSmoothPanel1;
    ImageListLed = new TImageList(this);
    ImageListLed->SetName("ImageListLed");
    ImageListLed->SetWidth(kLed);
    ImageListLed->SetHeight(kLed);
    // Add numbers the pictures in the order of kLedColour, and SetLed uses that number: index 2 is
    // the picture made from 0x20B020. A colour put in the middle would shift all later pictures.
    for (std::uint32_t c : kLedColour)
        ImageListLed->Add(kit::LedPicture(c, kLed));

    // Header: device, customer, configuration and clock in one row above the groups.
    LabelHlpDsk = Place<TLabel>(this, p, "LabelHlpDsk", 5, 2, 80, 13);
    LabelHlpDsk->SetVisible(false);
    LabelDeviceType = Place<TLabel>(this, p, "LabelDeviceType", 5, 2, 70, 13);
    LabelDeviceTypeWert = Place<TLabel>(this, p, "LabelDeviceTypeWert", 78, 2, 150, 13);
    LabelKunde = Place<TLabel>(this, p, "LabelKunde", 232, 2, 60, 13);
    LabelKundeWert = Place<TLabel>(this, p, "LabelKundeWert", 295, 2, 195, 13);
    // "Configured by:" and the name of 20 characters behind it, before the time.
    LabelSerialNr = Place<TLabel>(this, p, "LabelSerialNr", 492, 2, 92, 13);
    LabelSerialNrWert = Place<TLabel>(this, p, "LabelSerialNrWert", 588, 2, 90, 13);
    LabelSerialNr->SetVisible(false);
    LabelSerialNrWert->SetVisible(false);
    // The configured row takes the place of the hidden serial-number row.
    LabelKonfiguriert = Place<TLabel>(this, p, "LabelKonfiguriert", 492, 2, 92, 13);
    LabelKonfiguriertWert = Place<TLabel>(this, p, "LabelKonfiguriertWert", 588, 2, 110, 13);
    LabelTime = Place<TLabel>(this, p, "LabelTime", 702, 2, 40, 13);
    LabelTimeWert = Place<TLabel>(this, p, "LabelTimeWert", 745, 2, 170, 13);
    LabelWartungAktiv = Place<TLabel>(this, p, "LabelWartungAktiv", 5, 632, 300, 13);
    LabelWartungAktiv->SetVisible(false);

    // The page control supplies only the two tabs; the system and area groups lie over its
    // page area.
    PageControl1 = Place<TPageControl>(this, p, "PageControl1", 5, 18, 430, 420);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    GroupBoxSystem = Place<TGroupBox>(this, p, "GroupBoxSystem", 9, 45, 422, 390);
    GroupBoxBereich = Place<TGroupBox>(this, p, "GroupBoxBereich", 9, 45, 422, 390);
    GroupBoxBereich->SetVisible(false);
    // The two groups are siblings of the page control, not children of its tabs, so changing the
    // tab would not switch them without this handler. Any page other than TabSheet2 brings up the
    // system group.
    PageControl1->OnChange = [this](TObject*) {
        const bool areas = PageControl1->ActivePage() == TabSheet2;
        GroupBoxBereich->SetVisible(areas);
        GroupBoxSystem->SetVisible(!areas);
    };
    PanelDetailWeg = Place<TPanel>(this, p, "PanelDetailWeg", 11, 44, 418, 390);
    PanelDetailWeg->SetVisible(false);

    // Every status LED exists; they wait in a store that never shows until a page takes them
    // to its place, so that those of no page cost no widget.
    PanelLedStore = Place<TPanel>(this, p, "PanelLedStore", 0, 0, kLed, kLed);
    PanelLedStore->SetVisible(false);
    // Positions matter: StatusLed[i] carries the name at i in kStatusLedNames, and the code
    // further down takes lines from index 0, ports from 16 and areas from 68. Each LED is hidden
    // itself as well as by its store, so whoever moves it must also show it.
    for (int i = 0; i < kStatusLeds; ++i) {
        StatusLed[i] = Place<TImage>(this, PanelLedStore, kStatusLedNames[i], 0, 0, kLed, kLed);
        // The lamp's square around its disc takes the colour of what it stands on.
        StatusLed[i]->SetTransparent(true);
        StatusLed[i]->SetVisible(false);
    }
    TGroupBox* s = GroupBoxSystem;
    // Fetches an LED out of the store by name, moves it to its row and creates the label beside
    // it. Rows are 22 pixels apart: row 3 puts the LED at 20 + 66 = 86 and the label at 88. The
    // lookup result is used unchecked, so the name has to be one that Led() finds.
    auto sysRow = [&](const char* led, TLabel*& label, const char* labelName, int row) {
        TImage* image = Led(led);
        image->SetParent(s);
        image->SetBounds(10, 20 + row * 22, kLed, kLed);
        image->SetVisible(true);
        label = Place<TLabel>(this, s, labelName, 32, 22 + row * 22, 150, 13);
    };
    sysRow("ImageLedNetzSpg", LabelNetzSpg, "LabelNetzSpg", 0);
    sysRow("ImageLedBattSpg", LabelBattSpg, "LabelBattSpg", 1);
    sysRow("ImageLedClock", LabelClock, "LabelClock", 2);
    sysRow("ImageLedAlWartes", LabelALWarte, "LabelALWarte", 3);
    sysRow("ImageLedHw", LabelHw, "LabelHw", 4);
    sysRow("ImageSaboAktiv", LabelSaboaktiv, "LabelSaboaktiv", 5);
    sysRow("ImageLedWeg1", LabelWeg1, "LabelWeg1", 6);
    sysRow("ImageLedWeg2", LabelWeg2, "LabelWeg2", 7);
    // These two labels have no member; ApplyTexts later reaches them through their component
    // names.
    TLabel* remote = nullptr;
    sysRow("ImageRemoteCfg", remote, "LabelRemoteCfg", 8);
    TLabel* maintenance = nullptr;
    sysRow("ImageLedWartung", maintenance, "LabelWartung", 9);
    Led("ImageLedWartung")->SetVisible(false);
    maintenance->SetVisible(false);
    sysRow("ImageStsVbCheck", LabelStsVbCheck, "LabelStsVbCheck", 10);
    Led("ImageStsVbCheck")->SetVisible(false);
    // The button top of 18 centres its 20-pixel height on the 16-pixel LED at 20. A second button
    // in a row goes to 305, since the first one ends at 190 + 110 = 300.
    auto sysButton = [&](const char* name, int row) {
        return Place<TButton>(this, s, name, 190, 18 + row * 22, 110, 20);
    };
    ButtonNetzSpgStoer = sysButton("ButtonNetzSpgStoer", 0);
    ButtonBattSpgStoer = sysButton("ButtonBattSpgStoer", 1);
    ButtonClockSet = sysButton("ButtonClockSet", 2);
    ButtonWarteSDel = sysButton("ButtonWarteSDel", 3);
    ButtonWarteschl = Place<TButton>(this, s, "ButtonWarteschl", 305, 18 + 3 * 22, 110, 20);
    ButtonWart = sysButton("ButtonWart", 4);
    ButtonSaboRueck = sysButton("ButtonSaboRueck", 5);
    ButtonDetails1Weg = sysButton("ButtonDetails1Weg", 6);
    ButtonDetails2Weg = sysButton("ButtonDetails2Weg", 7);
    ButtonIsdnStoer = Place<TButton>(this, s, "ButtonIsdnStoer", 305, 18 + 6 * 22, 110, 20);
    Button2WegStoer = Place<TButton>(this, s, "Button2WegStoer", 305, 18 + 7 * 22, 110, 20);
    ButtonDetailsSystem = Place<TButton>(this, s, "ButtonDetailsSystem", 305, 18 + 4 * 22, 110, 20);
    ButtonVPNSts = Place<TButton>(this, s, "ButtonVPNSts", 305, 18 + 8 * 22, 110, 20);
    for (TButton* b :
         {ButtonNetzSpgStoer, ButtonBattSpgStoer, ButtonIsdnStoer, Button2WegStoer, ButtonWart, ButtonVPNSts})
        b->SetVisible(false);
    LabelStsVbCheck->SetVisible(false);
    // The signal of the GSM and the UMTS path: one bar in three colour zones each, red on top.
    // The signal of the GSM and the UMTS path, each in its panel: one bar in three colour zones,
    // red on top, the level in dBm and percent, the registration and the provider.
    auto signal = [&](int top, const char* panelName, const char* caption, const char* sts, const char* prov,
                      const char* test, const char* dbmNames[3], TPanel*& panel, TLabel*& lc, TLabel*& ls,
                      TLabel*& lp, TButton*& bt, TProgressBar*& red, TProgressBar*& yellow,
                      TProgressBar*& green, TLabel** dbm[3], const char* names[3]) {
        panel = Place<TPanel>(this, s, panelName, 2, top, 418, 56);
        panel->SetCaption("");
        panel->SetBevelOuter(TBevelCut::bvNone);
        lc = Place<TLabel>(this, panel, caption, 8, 0, 150, 13);
        // The bars overlap from the same left edge, and the widest is created first so that the
        // shorter ones lie over it. The start widths are the default limits at 1.5 pixels per
        // percent: 100 gives 150, 40 gives 60, 20 gives 30; ApplySignalDisplay sets them again
        // from the settings.
        green = Place<TProgressBar>(this, panel, names[2], 3, 16, 150, 14);
        yellow = Place<TProgressBar>(this, panel, names[1], 3, 16, 60, 14);
        red = Place<TProgressBar>(this, panel, names[0], 3, 16, 30, 14);
        ls = Place<TLabel>(this, panel, sts, 168, 16, 120, 13);
        lp = Place<TLabel>(this, panel, prov, 8, 34, 180, 13);
        // The loop's places for the second and third label, 215 and 250, are replaced right after
        // it by 210 and 300. The second is 90 wide, so it ends at 300, where the third begins.
        for (int i = 0; i < 3; ++i) {
            *dbm[i] = Place<TLabel>(this, panel, dbmNames[i], i == 2 ? 250 : 190 + i * 25, 34,
                                    i == 1 ? 90 : 40, 13);
            (*dbm[i])->SetCaption("");
        }
        (*dbm[1])->SetLeft(210);
        (*dbm[2])->SetLeft(300);
        bt = Place<TButton>(this, panel, test, 303, 12, 110, 20);
        panel->SetVisible(false);
    };
    // Both name lists run red, yellow, green, because the lambda takes index 0 for the red bar, 1
    // for yellow and 2 for green.
    const char* gsmBars[3] = {"PanelRed", "PanelYellow", "PanelGreen"};
    const char* umtsBars[3] = {"PanelUmtsRed", "PanelUmtsYellow", "PanelUmtsGreen"};
    const char* gsmDbm[3] = {"L_dBm", "L_dbm_Sts", "LabelinProz"};
    const char* umtsDbm[3] = {"LUmts_dBm", "LUmts_dbm_Sts", "LabelUmtsInProz"};
    TLabel** gsmDbmSlots[3] = {&L_dBm, &L_dbm_Sts, &LabelinProz};
    TLabel** umtsDbmSlots[3] = {&LUmts_dBm, &LUmts_dbm_Sts, &LabelUmtsInProz};
    // Both calls use top 300, so the two panels lie on the same spot and would cover each other if
    // shown together. Both start hidden.
    signal(300, "PanelGsmSig", "LabelGsmSig", "LabelSts", "LabelProv", "ButtonSigTest", gsmDbm, PanelGsmSig,
           LabelGsmSig, LabelSts, LabelProv, ButtonSigTest, PanelRed, PanelYellow, PanelGreen, gsmDbmSlots,
           gsmBars);
    signal(300, "PanelUmtsSig", "LabelUmtsSig", "LabelUmtsSts", "LabelUmtsProv", "ButtonUmtsSigTest", umtsDbm,
           PanelUmtsSig, LabelUmtsSig, LabelUmtsSts, LabelUmtsProv, ButtonUmtsSigTest, PanelUmtsRed,
           PanelUmtsYellow, PanelUmtsGreen, umtsDbmSlots, umtsBars);

    // Lines: number, LED, area and the block button of each of the 16 shown lines.
    GroupBoxLine = Place<TGroupBox>(this, p, "GroupBoxLine", 440, 30, 230, 408);
    LabelBerH = Place<TLabel>(this, GroupBoxLine, "LabelBerH", 50, 14, 60, 13);
    LabelBlocken = Place<TLabel>(this, GroupBoxLine, "LabelBlocken", 170, 14, 55, 13);
    // The rows sit in panels that a tree page shows or hides as groups: lines 1-2 on the group
    // box, 3-8, 9-15 and 16 in their panels; the block buttons in three panels of their own.
    // The row panels stand inside the group's frame, which a panel at its left edge would
    // paint over; their rows keep the group's columns.
    constexpr int kInset = 2;
    auto rowPanel = [&](const char* name, int left, int top, int width, int height) {
        auto* panel = Place<TPanel>(this, GroupBoxLine, name, left, top, width, height);
        panel->SetCaption("");
        panel->SetBevelOuter(TBevelCut::bvNone);
        return panel;
    };
    PanelLineLed2_8 = rowPanel("PanelLineLed2_8", kInset, 70, 166, 122);
    PanelLineLed9_15 = rowPanel("PanelLineLed9_15", kInset, 190, 166, 140);
    PanelLineLed16 = rowPanel("PanelLineLed16", kInset, 330, 224, 20);
    PanelLineBu1_2 = rowPanel("PanelLineBu1_2", 172, 30, 33, 40);
    PanelLineBu3_8 = rowPanel("PanelLineBu3_8", 172, 70, 33, 120);
    PanelLineBu9_15 = rowPanel("PanelLineBu9_15", 172, 190, 33, 140);
    for (int i = 0; i < 16; ++i) {
        TWinControl* row = i < 2    ? static_cast<TWinControl*>(GroupBoxLine)
                           : i < 8  ? PanelLineLed2_8
                           : i < 15 ? PanelLineLed9_15
                                    : PanelLineLed16;
        const int top = i < 2 ? 30 + i * 20 : i < 8 ? (i - 2) * 20 : i < 15 ? (i - 8) * 20 : 0;
        // Takes the panel's left offset back out: an LED at 28 in a panel at 2 stands at 30, in
        // line with those directly on the group box.
        const int dx = i < 2 ? 0 : kInset;
        const std::string n = std::to_string(i + 1);
        LineNoLabel[i] = Place<TLabel>(this, row, ("Label" + n).c_str(), 8 - dx, top + 2, 20, 13);
        LineNoLabel[i]->SetCaption(n);
        // No new image: LineLed shares the pointer with StatusLed, so a reset of the status list
        // also repaints the line.
        LineLed[i] = StatusLed[i];
        LineLed[i]->SetParent(row);
        LineLed[i]->SetBounds(30 - dx, top, kLed, kLed);
        LineLed[i]->SetVisible(true);
        LineTxtLabel[i] = Place<TLabel>(this, row, ("LabelLineTxt" + n).c_str(), 50 - dx, top + 2, 70, 13);
        // The area marks and block buttons are hidden until the options or the firmware
        // show them.
        LineAreaLabel[i] = Place<TLabel>(this, row, ("LaberBerLi" + n).c_str(), 124 - dx, top + 2, 40, 13);
        LineAreaLabel[i]->SetVisible(false);
        if (i < 15) {
            TWinControl* bu = i < 2 ? PanelLineBu1_2 : i < 8 ? PanelLineBu3_8 : PanelLineBu9_15;
            const int buTop = i < 2 ? i * 20 : i < 8 ? (i - 2) * 20 : (i - 8) * 20;
            LineBlockButton[i] = Place<TButton>(this, bu, ("ButtonBL" + n).c_str(), 0, buTop, 31, 19);
            LineBlockButton[i]->SetCaption(n);
            LineBlockButton[i]->SetVisible(false);
        }
    }
    ButtonBL16 = Place<TButton>(this, PanelLineLed16, "ButtonBL16", 172 - kInset, -1, 31, 19);
    ButtonBL16->SetCaption("16");
    ButtonBL16->SetVisible(false);
    PanelLineLed16->SetVisible(false);
    // The legend of the line LEDs.
    for (int i = 0; i < kLegendLeds; ++i) {
        LegendLed[i] = Place<TImage>(this, PanelLedStore, kLegend[i].name, 0, 0, kLed, kLed);
        LegendLed[i]->SetTransparent(true);
        LegendLed[i]->SetVisible(false);
    }
    for (int i = 0; i < 8; ++i) {
        LegendLed[i]->SetParent(GroupBoxLine);
        // Two columns and four rows: entry 5 gets left 8 + 110 = 118 and top 358 + 24 = 382.
        const int left = 8 + (i % 2) * 110, top = 358 + (i / 2) * 12;
        LegendLed[i]->SetBounds(left, top, 10, 10);
        LegendLed[i]->SetStretch(true);
        LegendLed[i]->SetVisible(true);
        Place<TLabel>(this, GroupBoxLine, kLineLegendLabels[i], left + 14, top - 1, 90, 12);
    }

    // Ports: LED, switch button and the inverted mark of each of the 10 shown ports.
    GroupBoxPorts = Place<TGroupBox>(this, p, "GroupBoxPorts", 675, 30, 238, 240);
    // Ports 1-4 on the group box (their buttons and the LEDs of 1-2 shown one by one, the
    // LEDs and names of 3 and 4 in a panel each), 5-8 and 9-10 in panels.
    auto portPanel = [&](const char* name, int top, int height) {
        auto* panel = Place<TPanel>(this, GroupBoxPorts, name, kInset, top, 234, height);
        panel->SetCaption("");
        panel->SetBevelOuter(TBevelCut::bvNone);
        return panel;
    };
    PanelPortLed3 = portPanel("PanelPortLed3", 20 + 2 * 21, 21);
    PanelPortLed4 = portPanel("PanelPortLed4", 20 + 3 * 21, 21);
    PanelPortLed5_8 = portPanel("PanelPortLed5_8", 20 + 4 * 21, 4 * 21);
    PanelPort9_10 = portPanel("PanelPort9_10", 20 + 8 * 21, 2 * 21);
    PanelPort9_10->SetVisible(false);
    for (int i = 0; i < 10; ++i) {
        TWinControl* row = i < 2    ? static_cast<TWinControl*>(GroupBoxPorts)
                           : i == 2 ? PanelPortLed3
                           : i == 3 ? PanelPortLed4
                           : i < 8  ? PanelPortLed5_8
                                    : PanelPort9_10;
        // Port 7 has i = 6: its top inside the panel is 2 * 21 = 42, which with the panel at 104
        // is 146, the same as 20 + 6 * 21. Ports 3 and 4 have a panel each, so they start at 0.
        const int top = i < 4 ? (i < 2 ? 20 + i * 21 : 0) : i < 8 ? (i - 4) * 21 : (i - 8) * 21;
        const int dx = i < 2 ? 0 : kInset;
        const std::string n = std::to_string(i + 1);
        PortLed[i] = StatusLed[16 + i];
        PortLed[i]->SetParent(row);
        PortLed[i]->SetBounds(56 - dx, top + 2, kLed, kLed);
        PortLed[i]->SetVisible(true);
        // The buttons of ports 3 and 4 stay on the group box, beside their panels' LEDs.
        TWinControl* buttonParent = i == 2 || i == 3 ? static_cast<TWinControl*>(GroupBoxPorts) : row;
        // On the group box the button needs the full top, 62 for port 3 and 83 for port 4; inside
        // a panel the row's own top is enough. The left value below follows the same distinction,
        // 6 against 6 - dx.
        const int buttonTop = i == 2 || i == 3 ? 20 + i * 21 : top;
        PortButton[i] = Place<TButton>(this, buttonParent, ("ButtonPort" + n).c_str(),
                                       buttonParent == GroupBoxPorts ? 6 : 6 - dx, buttonTop, 45, 20);
        PortButton[i]->SetCaption(n);
        PortButton[i]->OnClick = Bind(this, &TFrame_HlpDsk::ButtonPortClick);
        PortTxtLabel[i] = Place<TLabel>(this, row, ("LabelPortTxt" + n).c_str(), 78 - dx, top + 3, 104, 13);
        PortInvLabel[i] = Place<TLabel>(this, row, ("LabelPortInv" + n).c_str(), 185 - dx, top + 3, 48, 13);
        PortInvLabel[i]->SetVisible(false);
    }

    // Areas: LED, button, line, device address and unblock button of each area.
    for (int i = 0; i < 16; ++i) {
        const int top = 20 + i * 22;
        const std::string n = std::to_string(i);
        AreaLed[i] = StatusLed[68 + i];
        AreaLed[i]->SetParent(GroupBoxBereich);
        AreaLed[i]->SetBounds(8, top + 2, kLed, kLed);
        AreaLed[i]->SetVisible(true);
        AreaButton[i] = Place<TButton>(this, GroupBoxBereich, ("ButtonBer" + n).c_str(), 30, top, 110, 20);
        AreaLineLabel[i] =
            Place<TLabel>(this, GroupBoxBereich, ("LabelBerLi" + n).c_str(), 146, top + 3, 90, 13);
        AreaAddrLabel[i] =
            Place<TLabel>(this, GroupBoxBereich, ("LabelGerAdr" + n).c_str(), 240, top + 3, 80, 13);
        AreaUnblockButton[i] =
            Place<TButton>(this, GroupBoxBereich, ("ButBlockAufh" + n).c_str(), 325, top, 90, 20);
    }

    // The command buttons below the ports; disconnect and leave at the foot.
    const char* names[] = {"ButtonTerminal", "ButtonHistorie",    "ButtonAsInBTest", "ButtonWartTest",
                           "ButtonSysCheck", "ButtonASKeyChange", "ButtonSim",       "ButtonErstAuslDel",
                           "ButtonDebug",    "ButtonModemInfos",  "ButtonJEZUpload"};
    // Addresses of the members, in the order of names, so that one loop can create the buttons and
    // a later one disable them. The two lists must stay equally long and in step. Entry 7 lands in
    // the right column, fourth row, at 675 + 120 = 795 and 280 + 3 * 26 = 358.
    TButton** slots[] = {&ButtonTerminal, &ButtonHistorie,    &ButtonAsInBTest, &ButtonWartTest,
                         &ButtonSysCheck, &ButtonASKeyChange, &ButtonSim,       &ButtonErstAuslDel,
                         &ButtonDebug,    &ButtonModemInfos,  &ButtonJEZUpload};
    for (int i = 0; i < 11; ++i)
        *slots[i] = Place<TButton>(this, p, names[i], 675 + (i % 2) * 120, 280 + (i / 2) * 26, 115, 23);
    // A tree page shows the simulation and the module firmware where its node has them.
    ButtonSim->SetVisible(false);
    ButtonJEZUpload->SetVisible(false);
    ButtonTrennen = Place<TButton>(this, p, "ButtonTrennen", 675, 440, 115, 28);
    ButtonAbbruch = Place<TButton>(this, p, "ButtonAbbruch", 795, 440, 115, 28);
    ButtonTrennen->OnClick = Bind(this, &TFrame_HlpDsk::ButtonTrennenClick);
    ButtonAbbruch->OnClick = Bind(this, &TFrame_HlpDsk::ButtonAbbruchClick);
    ButtonTerminal->OnClick = Bind(this, &TFrame_HlpDsk::ButtonTerminalClick);
    ButtonClockSet->OnClick = Bind(this, &TFrame_HlpDsk::ButtonClockSetClick);
    ButtonHistorie->OnClick = Bind(this, &TFrame_HlpDsk::ButtonHistorieClick);
    ButtonWarteschl->OnClick = Bind(this, &TFrame_HlpDsk::ButtonWarteschlClick);
    // The maintenance test page takes the place of the groups, above the text box.
    PanelGround = Place<TPanel>(this, p, "PanelGround", 5, 30, 909, 415);
    PanelGround->SetCaption("");
    PanelGround->SetBevelOuter(TBevelCut::bvNone);
    PanelGround->SetVisible(false);
    ButtonWartTest->OnClick = Bind(this, &TFrame_HlpDsk::ButtonWartTestClick);
    ButtonJEZUpload->OnClick = Bind(this, &TFrame_HlpDsk::ButtonJEZUploadClick);
    ButtonDebug->OnClick = Bind(this, &TFrame_HlpDsk::ButtonDebugClick);
    // The layout leaves the command buttons disabled until a session is logged in.
    for (TButton** b : slots)
        (*b)->SetEnabled(false);
    // These buttons are not in slots and need their own pass. ButtonTrennen and ButtonAbbruch are
    // in none of the lists and are left enabled.
    for (TButton* b : {ButtonWarteSDel, ButtonWarteschl, ButtonClockSet, ButtonSaboRueck, ButtonDetails1Weg,
                       ButtonDetails2Weg, ButtonDetailsSystem, ButtonSigTest, ButtonUmtsSigTest})
        b->SetEnabled(false);
    for (TButton* b : PortButton)
        b->SetEnabled(false);
    for (TButton* b : LineBlockButton)
        b->SetEnabled(false);
    ButtonBL16->SetEnabled(false);

    // The history kinds, in a panel that the history button opens and closes.
    PanelHistButton = Place<TPanel>(this, p, "PanelHistButton", 675, 476, 235, 145);
    PanelHistButton->SetVisible(false);
    LabelHistAktion = Place<TLabel>(this, PanelHistButton, "LabelHistAktion", 6, 4, 220, 13);
    const char* hist[] = {"ButtonHistError", "ButtonHistServ", "ButtonHistSystem", "ButtonHistAll"};
    TButton** histSlots[] = {&ButtonHistError, &ButtonHistServ, &ButtonHistSystem, &ButtonHistAll};
    for (int i = 0; i < 4; ++i)
        *histSlots[i] = Place<TButton>(this, PanelHistButton, hist[i], 6, 22 + i * 28, 220, 24);

    RichEditHlpDsk = Place<TRichEdit>(this, p, "RichEditHlpDsk", 5, 445, 665, 162);
    CheckBox1 = Place<TCheckBox>(this, p, "CheckBox1", 5, 612, 200, 17);

    // The interval is set before the enabled state, so a timer that starts enabled does not run
    // with another interval first. Each timer gets the view as its owner.
    auto timer = [this](const char* name, unsigned interval, bool enabled) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetInterval(interval);
        t->SetEnabled(enabled);
        return t;
    };
    TimerHlpDskTraffic = timer("TimerHlpDskTraffic", 5000, false);
    TimerHlpDskTraffic->OnTimer = Bind(this, &TFrame_HlpDsk::TimerHlpDskTrafficTimer);
    TimerWartung = timer("TimerWartung", 60000, false);
    TimerWartung->OnTimer = Bind(this, &TFrame_HlpDsk::TimerWartungTimer);
    TimerKeyChange = timer("TimerKeyChange", 1000, false);
    TimerLedFremd = timer("TimerLedFremd", 1000, false);
    TimerBeep = timer("TimerBeep", 1000, false);
    // Interval 0: it fires only once device text waits for the view.
    TimerHlpDskTerm = timer("TimerHlpDskTerm", 0, true);
    TimerHlpDskTerm->OnTimer = Bind(this, &TFrame_HlpDsk::TimerHlpDskTermTimer);
    BuildStatusControls();
}

// Captions come from components named like their text key and from controls whose key is given
// separately; further texts are kept in members for later use. BuildLayout must have run, since
// the control pointers are used unchecked.
void TFrame_HlpDsk::ApplyTexts() {
    const TProgramContext& ctx = main_.Ctx();
    auto text = [&ctx](const char* key) { return ctx.Text(kHlpDskSection, key); };
    // Labels and buttons named after their keys.
    static constexpr const char* kOwnKey[] = {
        "LabelHlpDsk",       "LabelRuhe",           "Labelausgel",
        "LabelOffen",        "LabelGeschlossen",    "LabelOk",
        "LabelStoerung",     "LabelInaktiv",        "LabelNetzSpg",
        "LabelBattSpg",      "LabelClock",          "LabelALWarte",
        "LabelHw",           "LabelDeviceType",     "LabelKunde",
        "LabelKonfiguriert", "LabelSerialNr",       "LabelTime",
        "LabelSim",          "LabelGsmSig",         "LabelUmtsSig",
        "LabelBerH",         "LabelBlocken",        "LabelSaboaktiv",
        "LabelWartung",      "LabelStsVbCheck",     "LabelRemoteCfg",
        "ButtonWarteSDel",   "ButtonHistorie",      "ButtonTerminal",
        "ButtonAbbruch",     "ButtonHistError",     "ButtonHistServ",
        "ButtonHistSystem",  "ButtonWarteschl",     "ButtonAsInBTest",
        "ButtonASKeyChange", "ButtonClockSet",      "ButtonSysCheck",
        "ButtonErstAuslDel", "ButtonSaboRueck",     "ButtonSigTest",
        "ButtonDebug",       "ButtonWartTest",      "ButtonDetails1Weg",
        "ButtonDetails2Weg", "ButtonDetailsSystem", "ButtonModemInfos",
        "ButtonJEZUpload",
    };
    // A name that matches no component, or one that is no control, is skipped without a message,
    // so renaming a component in BuildLayout leaves it without its text. Labels that have no
    // member, such as the legend's, are reached this way.
    for (const char* key : kOwnKey)
        if (auto* c = dynamic_cast<TControl*>(FindComponent(key))) c->SetCaption(text(key));
    struct TShared {
        TControl* control;
        const char* key;
    };
    // The two tabs use the same text keys as their groups. The line group is the only entry with a
    // choice: with an alarm box its heading comes from another key.
    const TShared shared[] = {
        {ButtonTrennen, "ButtonVerb"},
        {ButtonWart, "ButtonTxtWartEin"},
        {ButtonSim, "ButtonSimEin"},
        {ButtonHistAll, "ButtonAll"},
        {ButtonVPNSts, "ButtonVPNEin"},
        {ButtonUmtsSigTest, "ButtonSigTest"},
        {GroupBoxLine, main_.AlarmBox != 0 ? "LabelGrpAlarmBox" : "GroupBoxLine"},
        {GroupBoxPorts, "GroupBoxPorts"},
        {TabSheet1, "GroupBoxSystem"},
        {TabSheet2, "GroupBoxBereich"},
    };
    for (const TShared& s : shared)
        s.control->SetCaption(text(s.key));
    GroupBoxSystem->SetCaption(text("GroupBoxSystem"));
    GroupBoxBereich->SetCaption(text("GroupBoxBereich"));
    CheckBox1->SetCaption(ctx.Text("FormTerm", "StopRefresh"));
    for (TLabel* l : {LabelSts, LabelProv, LabelUmtsSts, LabelUmtsProv})
        l->SetCaption("");
    for (TButton* b : AreaUnblockButton)
        b->SetCaption(text("BBlockAufheben"));
    for (TLabel* l : PortInvLabel)
        l->SetCaption(text("LabelInvert"));
    for (TButton* b : {ButtonNetzSpgStoer, ButtonBattSpgStoer, ButtonIsdnStoer, Button2WegStoer})
        b->SetCaption(text("ButtonTxtStoe"));
    ButtonSigTest->SetHint(Global_Fkt::DollarToLineFeed(text("HintSigTest")));
    ButtonUmtsSigTest->SetHint(ButtonSigTest->Hint());
    TxtTrennen = text("ButtonTrennen");
    TxtVerb = text("ButtonVerb");
    TxtAlleEin = text("ButtonTxtAlleEin");
    TxtAlleAus = text("ButtonTxtAlleAus");
    TxtTreeRoot = text("StrTreeKnoten0");
    // The flag moves both port LED texts to other keys in the Ports section; index 0 takes the red
    // text there and index 1 the green one. The umlaut in the second key makes the lookup depend
    // on the encoding of this source file.
    const bool bankTexts = (main_.CfgKunde.OptFlags & kCfgOptQIJBBank) != 0;
    PortLedText[0] = bankTexts ? ctx.Text("Ports", "DefautLedRotTxt") : text("PSPEC_NAK");
    PortLedText[1] = bankTexts ? ctx.Text("Ports", "DefautLedGrünTxt") : text("PSPEC_SUM");
    static constexpr const char* kWayKeys[8] = {"JQTYP_NO", "JQTYP_ISDN", "JQTYP_X31",  "JQTYP_GSM",
                                                "JQTYP_IP", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};
    for (int i = 0; i < 8; ++i)
        WayTypeName[i] = ctx.Text("MainForm", kWayKeys[i]);
    LabelWeg1->SetCaption("---");
    LabelWeg2->SetCaption("---");
    // Asks for Stat0 to Stat5. The joined string is a temporary, which lives until the lookup has
    // finished, so passing its c_str() is valid.
    for (int i = 0; i < 6; ++i)
        StatusText[i] = text(("Stat" + std::to_string(i)).c_str());
    static constexpr const char* kErrorKeys[11] = {
        "MsgNoError",       "MsgErrorCnt",      "MsgErrorZiel",   "MsgKeyError",  "MsgVerbdeaktiv",
        "MsgCheckStopUser", "MsgWartTestAktiv", "MsgNoRemotePWD", "MsgNoWartPWD", "MsgNoDisConnectPosible",
        "MsgCfgVersError"};
    for (int i = 0; i < 11; ++i)
        ErrorText[i] = text(kErrorKeys[i]);
    ApplyStatusTexts();
}

void TFrame_HlpDsk::ApplySignalDisplay() {
    const rtl::TIniFile ini(main_.SettingsFileName());
    static constexpr const char* kLimitKeys[3] = {"Rot", "Gelb", "Grün "};
    static constexpr const char* kLimitDefaults[3] = {"20", "40", "100"};
    static constexpr int kLimitFallback[3] = {20, 40, 100};
    static constexpr const char* kBackKeys[3] = {"RotHinterg", "GelbHinterg", "GrünHinterg"};
    // TColor keeps red in its lowest byte, so 0x000080 is the dark red here, while kLedColour has
    // red in the highest of its three bytes, as in 0xD02020.
    static constexpr TColor kBack[3] = {0x000080, 0x008080, 0x008000};
    TProgressBar* const bars[3][2] = {
        {PanelRed, PanelUmtsRed}, {PanelYellow, PanelUmtsYellow}, {PanelGreen, PanelUmtsGreen}};
    for (int c = 0; c < 3; ++c) {
        // A missing key yields the text default and an unreadable value the number fallback; both
        // tables hold the same values, so they have to be changed together.
        SignalLimit[c] = Number(ini.ReadString("GSM", kLimitKeys[c], kLimitDefaults[c]), kLimitFallback[c]);
        SignalBackMode[c] = Number(ini.ReadString("GSM", kBackKeys[c], "0"), 0);
        // Mode 0 gives the zone the same colour as its bar, so it looks filled at any level; 1
        // gives grey, and every other number, negative ones too, the third colour.
        const TColor colour = SignalBackMode[c] == 0   ? kBack[c]
                              : SignalBackMode[c] == 1 ? 0x808080
                                                       : 0xF0FBFF;
        // The widths are whole pixels, multiplied before the division: a limit of 40 gives 60, and
        // 25 gives 75 / 2 = 37. The limits are not zone sizes but distances from zero, which is
        // why the bars share one left edge and overlap.
        for (TProgressBar* bar : bars[c]) {
            bar->SetColor(colour);
            bar->SetBarColor(kBack[c]);
            // 1.5 pixels per percent, from the left edge of the red bar.
            bar->SetWidth(SignalLimit[c] * 3 / 2);
            bar->SetLeft(PanelRed->Left());
        }
    }
}

// Undoes what the view did to the main window. The main window's pointers are checked before use,
// because they may be null; the view's own timers are not, as BuildLayout has created them.
void TFrame_HlpDsk::RestoreMainView() {
    TMainForm& m = main_;
    if (m.ButtonChKndHlpDsk != nullptr) m.ButtonChKndHlpDsk->SetVisible(false);
    // With a configuration name set, the tree comes back. This has to happen first, because the
    // next test looks at the tree's visibility.
    if (m.TreeView != nullptr && m.CfgData.Kopf.CfgName[0] != 0) m.TreeView->SetVisible(true);
    // Only a hidden tree leaves room for the picture. It then returns if it was visible when the
    // view opened, or in any case when the configuration name is empty.
    if (m.ImageMain != nullptr && m.TreeView != nullptr && !m.TreeView->Visible())
        m.ImageMain->SetVisible(MainPictureWasVisible || m.CfgData.Kopf.CfgName[0] == 0);
    for (TTreeView* t : {m.TreeView, m.TreeViewHlpdsk})
        if (t != nullptr) t->SetHeight(static_cast<int>(m.TreeViewHeight));
    for (TTimer* t : {TimerHlpDskTraffic, TimerWartung, TimerKeyChange, TimerLedFremd, TimerBeep})
        t->SetEnabled(false);
    if (m.GlobalFkt != nullptr) m.GlobalFkt->UpdateServiceCenterMenu(false, false);
    for (TControl* c :
         std::initializer_list<TControl*>{m.PanelDaten, m.TreeViewHlpdsk, m.ImageTrf1, m.ImageTrf2})
        if (c != nullptr) c->SetVisible(false);
    if (m.LabelAktionText != nullptr) m.LabelAktionText->SetCaption(m.MsgAllgText("MsgAktionTxt"));
}

// Searches the status list first and compares names one by one. The result is null when no image
// has the name, so a caller must be sure of the name or pass the result on to SetLed, which
// accepts null.
TImage* TFrame_HlpDsk::Led(const std::string& name) const {
    for (TImage* led : StatusLed)
        if (led != nullptr && led->Name() == name) return led;
    // The LEDs outside the reset list (central server, VPN, fault calls, second interface).
    return dynamic_cast<TImage*>(FindComponent(name));
}

// The index must be that of a picture BuildLayout put in, 0 to 11.
void TFrame_HlpDsk::SetLed(TImage* led, int index) const {
    if (led != nullptr) ImageListLed->GetBitmap(index, led);
}

// Counts from the front of kStatusLedNames: 16 resets just the lines, 26 the ports as well. Zero,
// a negative number or one beyond the list means all of them, so no count can run past the array.
void TFrame_HlpDsk::ResetStatusLeds(int count) {
    const int n = count <= 0 || count > kStatusLeds ? kStatusLeds : count;
    for (int i = 0; i < n; ++i)
        SetLed(StatusLed[i], kLedNeutral);
}

void TFrame_HlpDsk::PaintLedLegend() {
    for (int i = 0; i < kLegendLeds; ++i)
        SetLed(LegendLed[i], kLegend[i].image);
}

// Needs a version of digits alone: "210" gives 210, while "2.10" and an empty text give 0. A
// result of 0 therefore also means that the version could not be read as a number.
int TFrame_HlpDsk::FwVersionNumber() const {
    return Number(FwVersion, 0);
}
