// The helpdesk view's layout: its controls as tables of the kit, built in the order the view
// stacks them (of two controls at one place the later lies on top). The status LEDs exist
// once, in a hidden store, and a table row takes an LED from there to its place.
#include "ui/helpdesk/FrameHlpDsk.h"

#include "rtl/Timer.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LedPicture.h"
#include "ui/transfer/DialogParts.h"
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

#include <string>
#include <string_view>

using transferdlg::Place;

namespace {

using V = TFrame_HlpDsk;
using kit::Into;
using kit::TCtl;
constexpr unsigned kHidden = kit::kHidden, kDisabled = kit::kDisabled, kPlain = kit::kPlain;
constexpr int kLed = 16;

// The LED pictures by index: 0 and 1 neutral grey, 2 green (rest, ok), 3 red (triggered,
// fault), 4 blue (simulated, running, set by hand), 5 yellow (fault of a line, being set up),
// 6 and 7 green and red of a blocked line, 8 the traffic indicator's active picture, 9 and 10
// a line at rest and triggered with sabotage, 11 the traffic picture in maintenance mode.
constexpr std::uint32_t kLedColour[] = {0xC0C0C0, 0xC0C0C0, 0x20B020, 0xD02020, 0x2060E0, 0xE0D020,
                                        0x106010, 0x801010, 0x30E030, 0x90C020, 0xE07020, 0xF0C000};

// The status LEDs in reset order.
constexpr const char* kStatusLedNames[V::kStatusLeds] = {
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

constexpr int StatusLedIndex(std::string_view name) {
    for (int i = 0; i < V::kStatusLeds; ++i)
        if (name == kStatusLedNames[i]) return i;
    return -1;
}

struct TLegend {
    const char* name;
    int image;
};
constexpr TLegend kLegend[V::kLegendLeds] = {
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

/// A row of a table that takes the status LED of that name from the store (shown, unless the
/// view shows it only later).
template <int Index, bool Shown = true> TControl* StoredLed(V& v, int) {
    static_assert(Index >= 0, "no status LED of that name");
    TImage* led = v.StatusLed[Index];
    if (Shown) led->SetVisible(true);
    return led;
}

/// The LED of area row `row`.
TControl* AreaLedAt(V& v, int row) {
    constexpr int kFirst = StatusLedIndex("ImageBer0");
    v.AreaLed[row] = v.StatusLed[kFirst + row];
    v.AreaLed[row]->SetVisible(true);
    return v.AreaLed[row];
}

constexpr TCtl<V> kGround[] = {
    {Into<&V::AdvSmoothPanel1>, "AdvSmoothPanel1", {0, 0, V::kViewWidth, V::kViewHeight}, 0, -1, kPlain},
};

// Header: device, customer, configuration and clock in one row above the groups. The
// configured row takes the place of the hidden serial-number row; the page control supplies
// only the two tabs.
constexpr TCtl<V> kHeader[] = {
    {Into<&V::LabelHlpDsk>, "LabelHlpDsk", {5, 2, 80, 13}, 0, -1, kHidden},
    {Into<&V::LabelDeviceType>, "LabelDeviceType", {5, 2, 70, 13}},
    {Into<&V::LabelDeviceTypeWert>, "LabelDeviceTypeWert", {78, 2, 150, 13}},
    {Into<&V::LabelKunde>, "LabelKunde", {232, 2, 60, 13}},
    {Into<&V::LabelKundeWert>, "LabelKundeWert", {295, 2, 195, 13}},
    {Into<&V::LabelSerialNr>, "LabelSerialNr", {492, 2, 92, 13}, 0, -1, kHidden},
    {Into<&V::LabelSerialNrWert>, "LabelSerialNrWert", {588, 2, 90, 13}, 0, -1, kHidden},
    {Into<&V::LabelKonfiguriert>, "LabelKonfiguriert", {492, 2, 92, 13}},
    {Into<&V::LabelKonfiguriertWert>, "LabelKonfiguriertWert", {588, 2, 110, 13}},
    {Into<&V::LabelTime>, "LabelTime", {702, 2, 40, 13}},
    {Into<&V::LabelTimeWert>, "LabelTimeWert", {745, 2, 170, 13}},
    {Into<&V::LabelWartungAktiv>, "LabelWartungAktiv", {210, 614, 300, 13}, 0, -1, kHidden},
    {Into<&V::PageControl1>, "PageControl1", {5, 18, 430, 420}},
};

// The system and area groups lie over the page control's page area; so do the path details.
constexpr TCtl<V> kGroups[] = {
    {Into<&V::GroupBoxSystem>, "GroupBoxSystem", {9, 45, 422, 390}},
    {Into<&V::GroupBoxBereich>, "GroupBoxBereich", {9, 45, 422, 390}, 0, -1, kHidden},
    {Into<&V::PanelDetailWeg>, "PanelDetailWeg", {11, 44, 418, 390}, 0, -1, kHidden},
    {Into<&V::PanelLedStore>, "PanelLedStore", {0, 0, kLed, kLed}, 0, -1, kHidden},
};

// The system group: LED and text of each state, 22 pixels a row, and the commands beside them.
constexpr TCtl<V> kSystemRows[] = {
    {StoredLed<StatusLedIndex("ImageLedNetzSpg")>, "ImageLedNetzSpg", {10, 20, kLed, kLed}},
    {Into<&V::LabelNetzSpg>, "LabelNetzSpg", {32, 22, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedBattSpg")>, "ImageLedBattSpg", {10, 42, kLed, kLed}},
    {Into<&V::LabelBattSpg>, "LabelBattSpg", {32, 44, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedClock")>, "ImageLedClock", {10, 64, kLed, kLed}},
    {Into<&V::LabelClock>, "LabelClock", {32, 66, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedAlWartes")>, "ImageLedAlWartes", {10, 86, kLed, kLed}},
    {Into<&V::LabelALWarte>, "LabelALWarte", {32, 88, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedHw")>, "ImageLedHw", {10, 108, kLed, kLed}},
    {Into<&V::LabelHw>, "LabelHw", {32, 110, 150, 13}},
    {StoredLed<StatusLedIndex("ImageSaboAktiv")>, "ImageSaboAktiv", {10, 130, kLed, kLed}},
    {Into<&V::LabelSaboaktiv>, "LabelSaboaktiv", {32, 132, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedWeg1")>, "ImageLedWeg1", {10, 152, kLed, kLed}},
    {Into<&V::LabelWeg1>, "LabelWeg1", {32, 154, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedWeg2")>, "ImageLedWeg2", {10, 174, kLed, kLed}},
    {Into<&V::LabelWeg2>, "LabelWeg2", {32, 176, 150, 13}},
    {StoredLed<StatusLedIndex("ImageRemoteCfg")>, "ImageRemoteCfg", {10, 196, kLed, kLed}},
    {kit::New<TLabel, V>, "LabelRemoteCfg", {32, 198, 150, 13}},
    {StoredLed<StatusLedIndex("ImageLedWartung"), false>, "ImageLedWartung", {10, 218, kLed, kLed}},
    {kit::New<TLabel, V>, "LabelWartung", {32, 220, 150, 13}, 0, -1, kHidden},
    {StoredLed<StatusLedIndex("ImageStsVbCheck"), false>, "ImageStsVbCheck", {10, 240, kLed, kLed}},
    {Into<&V::LabelStsVbCheck>, "LabelStsVbCheck", {32, 242, 150, 13}, 0, -1, kHidden},
    {Into<&V::ButtonNetzSpgStoer>, "ButtonNetzSpgStoer", {190, 18, 110, 20}, 0, -1, kHidden},
    {Into<&V::ButtonBattSpgStoer>, "ButtonBattSpgStoer", {190, 40, 110, 20}, 0, -1, kHidden},
    {Into<&V::ButtonClockSet>, "ButtonClockSet", {190, 62, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonWarteSDel>, "ButtonWarteSDel", {190, 84, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonWarteschl>, "ButtonWarteschl", {305, 84, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonWart>, "ButtonWart", {190, 106, 110, 20}, 0, -1, kHidden},
    {Into<&V::ButtonSaboRueck>, "ButtonSaboRueck", {190, 128, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonDetails1Weg>, "ButtonDetails1Weg", {190, 150, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonDetails2Weg>, "ButtonDetails2Weg", {190, 172, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonIsdnStoer>, "ButtonIsdnStoer", {305, 150, 110, 20}, 0, -1, kHidden},
    {Into<&V::Button2WegStoer>, "Button2WegStoer", {305, 172, 110, 20}, 0, -1, kHidden},
    {Into<&V::ButtonDetailsSystem>, "ButtonDetailsSystem", {305, 106, 110, 20}, 0, -1, kDisabled},
    {Into<&V::ButtonVPNSts>, "ButtonVPNSts", {305, 194, 110, 20}, 0, -1, kHidden},
};

// The signal of the GSM and the UMTS path, each in its panel: one bar in three colour zones,
// red on top, the level in dBm and percent, the registration and the provider.
constexpr TCtl<V> kGsmSignal[] = {
    {Into<&V::PanelGsmSig>, "PanelGsmSig", {2, 300, 418, 56}, 0, -1, kPlain | kHidden},
    {Into<&V::LabelGsmSig>, "LabelGsmSig", {8, 0, 150, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::PanelGreen>, "PanelGreen", {3, 16, 150, 14}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::PanelYellow>, "PanelYellow", {3, 16, 60, 14}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::PanelRed>, "PanelRed", {3, 16, 30, 14}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::LabelSts>, "LabelSts", {168, 16, 120, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::LabelProv>, "LabelProv", {8, 34, 180, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::L_dBm>, "L_dBm", {190, 34, 40, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::L_dbm_Sts>, "L_dbm_Sts", {210, 34, 90, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::LabelinProz>, "LabelinProz", {300, 34, 40, 13}, 0, -1, 0, "PanelGsmSig"},
    {Into<&V::ButtonSigTest>, "ButtonSigTest", {303, 12, 110, 20}, 0, -1, kDisabled, "PanelGsmSig"},
};
constexpr TCtl<V> kUmtsSignal[] = {
    {Into<&V::PanelUmtsSig>, "PanelUmtsSig", {2, 300, 418, 56}, 0, -1, kPlain | kHidden},
    {Into<&V::LabelUmtsSig>, "LabelUmtsSig", {8, 0, 150, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::PanelUmtsGreen>, "PanelUmtsGreen", {3, 16, 150, 14}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::PanelUmtsYellow>, "PanelUmtsYellow", {3, 16, 60, 14}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::PanelUmtsRed>, "PanelUmtsRed", {3, 16, 30, 14}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::LabelUmtsSts>, "LabelUmtsSts", {168, 16, 120, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::LabelUmtsProv>, "LabelUmtsProv", {8, 34, 180, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::LUmts_dBm>, "LUmts_dBm", {190, 34, 40, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::LUmts_dbm_Sts>, "LUmts_dbm_Sts", {210, 34, 90, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::LabelUmtsInProz>, "LabelUmtsInProz", {300, 34, 40, 13}, 0, -1, 0, "PanelUmtsSig"},
    {Into<&V::ButtonUmtsSigTest>, "ButtonUmtsSigTest", {303, 12, 110, 20}, 0, -1, kDisabled, "PanelUmtsSig"},
};

// The row panels stand inside the line group's frame, which a panel at its left edge would
// paint over; their rows keep the group's columns.
constexpr int kInset = 2;

// Lines: the rows sit in panels that a tree page shows or hides as groups: lines 1-2 on the
// group box, 3-8, 9-15 and 16 in their panels; the block buttons in three panels of their own.
constexpr TCtl<V> kLineGroup[] = {
    {Into<&V::GroupBoxLine>, "GroupBoxLine", {440, 30, 230, 408}},
    {Into<&V::LabelBerH>, "LabelBerH", {50, 14, 60, 13}, 0, -1, 0, "GroupBoxLine"},
    {Into<&V::LabelBlocken>, "LabelBlocken", {170, 14, 55, 13}, 0, -1, 0, "GroupBoxLine"},
    {Into<&V::PanelLineLed2_8>, "PanelLineLed2_8", {kInset, 70, 166, 122}, 0, -1, kPlain, "GroupBoxLine"},
    {Into<&V::PanelLineLed9_15>, "PanelLineLed9_15", {kInset, 190, 166, 140}, 0, -1, kPlain, "GroupBoxLine"},
    {Into<&V::PanelLineLed16>,
     "PanelLineLed16",
     {kInset, 330, 224, 20},
     0,
     -1,
     kPlain | kHidden,
     "GroupBoxLine"},
    {Into<&V::PanelLineBu1_2>, "PanelLineBu1_2", {172, 30, 33, 40}, 0, -1, kPlain, "GroupBoxLine"},
    {Into<&V::PanelLineBu3_8>, "PanelLineBu3_8", {172, 70, 33, 120}, 0, -1, kPlain, "GroupBoxLine"},
    {Into<&V::PanelLineBu9_15>, "PanelLineBu9_15", {172, 190, 33, 140}, 0, -1, kPlain, "GroupBoxLine"},
};

// Ports 1-4 on the group box (their buttons and the LEDs of 1-2 shown one by one, the LEDs and
// names of 3 and 4 in a panel each), 5-8 and 9-10 in panels.
constexpr TCtl<V> kPortGroup[] = {
    {Into<&V::GroupBoxPorts>, "GroupBoxPorts", {675, 30, 238, 240}},
    {Into<&V::PanelPortLed3>,
     "PanelPortLed3",
     {kInset, 20 + 2 * 21, 234, 21},
     0,
     -1,
     kPlain,
     "GroupBoxPorts"},
    {Into<&V::PanelPortLed4>,
     "PanelPortLed4",
     {kInset, 20 + 3 * 21, 234, 21},
     0,
     -1,
     kPlain,
     "GroupBoxPorts"},
    {Into<&V::PanelPortLed5_8>,
     "PanelPortLed5_8",
     {kInset, 20 + 4 * 21, 234, 4 * 21},
     0,
     -1,
     kPlain,
     "GroupBoxPorts"},
    {Into<&V::PanelPort9_10>,
     "PanelPort9_10",
     {kInset, 20 + 8 * 21, 234, 2 * 21},
     0,
     -1,
     kPlain | kHidden,
     "GroupBoxPorts"},
};

// Areas: LED, button, line, device address and unblock button of each area, 22 pixels a row.
constexpr TCtl<V> kAreaRow[] = {
    {AreaLedAt, "ImageBer$", {8, 22, kLed, kLed}},
    {Into<&V::AreaButton>, "ButtonBer$", {30, 20, 110, 20}},
    {Into<&V::AreaLineLabel>, "LabelBerLi$", {146, 23, 90, 13}},
    {Into<&V::AreaAddrLabel>, "LabelGerAdr$", {240, 23, 80, 13}},
    {Into<&V::AreaUnblockButton>, "ButBlockAufh$", {325, 20, 90, 20}},
};

// The command buttons below the ports, two a row, disabled until a session is logged in (a
// tree page shows the simulation and the module firmware where its node has them);
// disconnect and leave at the foot; the maintenance test page's place over the groups; the
// history kinds in a panel that the history button opens and closes; the device's text.
constexpr TCtl<V> kCommands[] = {
    {Into<&V::ButtonTerminal>, "ButtonTerminal", {675, 280, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonHistorie>, "ButtonHistorie", {795, 280, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonAsInBTest>, "ButtonAsInBTest", {675, 306, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonWartTest>, "ButtonWartTest", {795, 306, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonSysCheck>, "ButtonSysCheck", {675, 332, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonASKeyChange>, "ButtonASKeyChange", {795, 332, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonSim>, "ButtonSim", {675, 358, 115, 23}, 0, -1, kHidden | kDisabled},
    {Into<&V::ButtonErstAuslDel>, "ButtonErstAuslDel", {795, 358, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonDebug>, "ButtonDebug", {675, 384, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonModemInfos>, "ButtonModemInfos", {795, 384, 115, 23}, 0, -1, kDisabled},
    {Into<&V::ButtonJEZUpload>, "ButtonJEZUpload", {675, 410, 115, 23}, 0, -1, kHidden | kDisabled},
    {Into<&V::ButtonTrennen>, "ButtonTrennen", {675, 440, 115, 28}},
    {Into<&V::ButtonAbbruch>, "ButtonAbbruch", {795, 440, 115, 28}},
    {Into<&V::PanelGround>, "PanelGround", {5, 30, 909, 415}, 0, -1, kPlain | kHidden},
    {Into<&V::PanelHistButton>, "PanelHistButton", {675, 476, 235, 145}, 0, -1, kHidden},
    {Into<&V::LabelHistAktion>, "LabelHistAktion", {6, 4, 220, 13}, 0, -1, 0, "PanelHistButton"},
    {Into<&V::ButtonHistError>, "ButtonHistError", {6, 22, 220, 24}, 0, -1, 0, "PanelHistButton"},
    {Into<&V::ButtonHistServ>, "ButtonHistServ", {6, 50, 220, 24}, 0, -1, 0, "PanelHistButton"},
    {Into<&V::ButtonHistSystem>, "ButtonHistSystem", {6, 78, 220, 24}, 0, -1, 0, "PanelHistButton"},
    {Into<&V::ButtonHistAll>, "ButtonHistAll", {6, 106, 220, 24}, 0, -1, 0, "PanelHistButton"},
    {Into<&V::RichEditHlpDsk>, "RichEditHlpDsk", {5, 445, 665, 162}},
    {Into<&V::CheckBox1>, "CheckBox1", {5, 612, 200, 17}},
};

void MakeLedList(V& v) {
    v.ImageListLed = new TImageList(&v);
    v.ImageListLed->SetName("ImageListLed");
    v.ImageListLed->SetWidth(kLed);
    v.ImageListLed->SetHeight(kLed);
    for (std::uint32_t c : kLedColour)
        v.ImageListLed->Add(kit::LedPicture(c, kLed));
}

void MakeTabs(V& v) {
    v.TabSheet1 = new TTabSheet(&v);
    v.TabSheet1->SetName("TabSheet1");
    v.TabSheet1->SetPageControl(v.PageControl1);
    v.TabSheet2 = new TTabSheet(&v);
    v.TabSheet2->SetName("TabSheet2");
    v.TabSheet2->SetPageControl(v.PageControl1);
    v.PageControl1->OnChange = [&v](TObject*) {
        const bool areas = v.PageControl1->ActivePage() == v.TabSheet2;
        v.GroupBoxBereich->SetVisible(areas);
        v.GroupBoxSystem->SetVisible(!areas);
    };
}

/// Every status and legend LED exists; they wait in a store that never shows until a page
/// takes them to its place, so that those of no page cost no widget. Their square around the
/// disc takes the colour of what they stand on.
void FillLedStore(V& v, TImage* (&leds)[V::kStatusLeds]) {
    for (int i = 0; i < V::kStatusLeds; ++i) {
        leds[i] = Place<TImage>(&v, v.PanelLedStore, kStatusLedNames[i], 0, 0, kLed, kLed);
        leds[i]->SetTransparent(true);
        leds[i]->SetVisible(false);
    }
}

/// The 16 line rows: number, LED, text and area of each, and the block buttons of 1-15.
void PlaceLineRows(V& v) {
    for (int i = 0; i < 16; ++i) {
        TWinControl* row = i < 2    ? static_cast<TWinControl*>(v.GroupBoxLine)
                           : i < 8  ? v.PanelLineLed2_8
                           : i < 15 ? v.PanelLineLed9_15
                                    : v.PanelLineLed16;
        const int top = i < 2 ? 30 + i * 20 : i < 8 ? (i - 2) * 20 : i < 15 ? (i - 8) * 20 : 0;
        const int dx = i < 2 ? 0 : kInset;
        const std::string n = std::to_string(i + 1);
        v.LineNoLabel[i] = Place<TLabel>(&v, row, ("Label" + n).c_str(), 8 - dx, top + 2, 20, 13);
        v.LineNoLabel[i]->SetCaption(n);
        v.LineLed[i] = v.StatusLed[i];
        v.LineLed[i]->SetParent(row);
        v.LineLed[i]->SetBounds(30 - dx, top, kLed, kLed);
        v.LineLed[i]->SetVisible(true);
        v.LineTxtLabel[i] = Place<TLabel>(&v, row, ("LabelLineTxt" + n).c_str(), 50 - dx, top + 2, 70, 13);
        // The area marks and block buttons are hidden until the options or the firmware
        // show them.
        v.LineAreaLabel[i] = Place<TLabel>(&v, row, ("LaberBerLi" + n).c_str(), 124 - dx, top + 2, 40, 13);
        v.LineAreaLabel[i]->SetVisible(false);
        if (i < 15) {
            TWinControl* bu = i < 2 ? v.PanelLineBu1_2 : i < 8 ? v.PanelLineBu3_8 : v.PanelLineBu9_15;
            const int buTop = i < 2 ? i * 20 : i < 8 ? (i - 2) * 20 : (i - 8) * 20;
            v.LineBlockButton[i] = Place<TButton>(&v, bu, ("ButtonBL" + n).c_str(), 0, buTop, 31, 19);
            v.LineBlockButton[i]->SetCaption(n);
            v.LineBlockButton[i]->SetVisible(false);
            v.LineBlockButton[i]->SetEnabled(false);
        }
    }
    v.ButtonBL16 = Place<TButton>(&v, v.PanelLineLed16, "ButtonBL16", 172 - kInset, -1, 31, 19);
    v.ButtonBL16->SetCaption("16");
    v.ButtonBL16->SetVisible(false);
    v.ButtonBL16->SetEnabled(false);
}

/// The legend of the line LEDs, below the rows; the other legend LEDs wait in the store.
void PlaceLineLegend(V& v) {
    for (int i = 0; i < V::kLegendLeds; ++i) {
        v.LegendLed[i] = Place<TImage>(&v, v.PanelLedStore, kLegend[i].name, 0, 0, kLed, kLed);
        v.LegendLed[i]->SetTransparent(true);
        v.LegendLed[i]->SetVisible(false);
    }
    for (int i = 0; i < 8; ++i) {
        v.LegendLed[i]->SetParent(v.GroupBoxLine);
        const int left = 8 + (i % 2) * 110, top = 358 + (i / 2) * 12;
        v.LegendLed[i]->SetBounds(left, top, 10, 10);
        v.LegendLed[i]->SetStretch(true);
        v.LegendLed[i]->SetVisible(true);
        Place<TLabel>(&v, v.GroupBoxLine, kLineLegendLabels[i], left + 14, top - 1, 90, 12);
    }
}

/// The 10 port rows: LED, switch button, text and the inverted mark of each.
void PlacePortRows(V& v) {
    for (int i = 0; i < 10; ++i) {
        TWinControl* row = i < 2    ? static_cast<TWinControl*>(v.GroupBoxPorts)
                           : i == 2 ? v.PanelPortLed3
                           : i == 3 ? v.PanelPortLed4
                           : i < 8  ? v.PanelPortLed5_8
                                    : v.PanelPort9_10;
        const int top = i < 4 ? (i < 2 ? 20 + i * 21 : 0) : i < 8 ? (i - 4) * 21 : (i - 8) * 21;
        const int dx = i < 2 ? 0 : kInset;
        const std::string n = std::to_string(i + 1);
        v.PortLed[i] = v.StatusLed[16 + i];
        v.PortLed[i]->SetParent(row);
        v.PortLed[i]->SetBounds(56 - dx, top + 2, kLed, kLed);
        v.PortLed[i]->SetVisible(true);
        // The buttons of ports 3 and 4 stay on the group box, beside their panels' LEDs.
        TWinControl* buttonParent = i == 2 || i == 3 ? static_cast<TWinControl*>(v.GroupBoxPorts) : row;
        const int buttonTop = i == 2 || i == 3 ? 20 + i * 21 : top;
        v.PortButton[i] = Place<TButton>(&v, buttonParent, ("ButtonPort" + n).c_str(),
                                         buttonParent == v.GroupBoxPorts ? 6 : 6 - dx, buttonTop, 45, 20);
        v.PortButton[i]->SetCaption(n);
        v.PortButton[i]->SetEnabled(false);
        v.PortButton[i]->OnClick = Bind(&v, &V::ButtonPortClick);
        v.PortTxtLabel[i] = Place<TLabel>(&v, row, ("LabelPortTxt" + n).c_str(), 78 - dx, top + 3, 104, 13);
        v.PortInvLabel[i] = Place<TLabel>(&v, row, ("LabelPortInv" + n).c_str(), 185 - dx, top + 3, 48, 13);
        v.PortInvLabel[i]->SetVisible(false);
    }
}

void BindCommands(V& v) {
    v.ButtonTrennen->OnClick = Bind(&v, &V::ButtonTrennenClick);
    v.ButtonAbbruch->OnClick = Bind(&v, &V::ButtonAbbruchClick);
    v.ButtonTerminal->OnClick = Bind(&v, &V::ButtonTerminalClick);
    v.ButtonClockSet->OnClick = Bind(&v, &V::ButtonClockSetClick);
    v.ButtonHistorie->OnClick = Bind(&v, &V::ButtonHistorieClick);
    v.ButtonWarteschl->OnClick = Bind(&v, &V::ButtonWarteschlClick);
    v.ButtonWartTest->OnClick = Bind(&v, &V::ButtonWartTestClick);
    v.ButtonJEZUpload->OnClick = Bind(&v, &V::ButtonJEZUploadClick);
    v.ButtonDebug->OnClick = Bind(&v, &V::ButtonDebugClick);
}

void MakeTimers(V& v) {
    struct TTimerRow {
        TTimer* V::*timer;
        const char* name;
        unsigned interval;
        bool enabled;
        void (V::*tick)(TObject*);
    };
    // TimerHlpDskTerm's interval 0: it fires only once device text waits for the view.
    static constexpr TTimerRow kTimers[] = {
        {&V::TimerHlpDskTraffic, "TimerHlpDskTraffic", 5000, false, &V::TimerHlpDskTrafficTimer},
        {&V::TimerWartung, "TimerWartung", 60000, false, &V::TimerWartungTimer},
        {&V::TimerKeyChange, "TimerKeyChange", 1000, false, nullptr},
        {&V::TimerLedFremd, "TimerLedFremd", 1000, false, nullptr},
        {&V::TimerBeep, "TimerBeep", 1000, false, nullptr},
        {&V::TimerHlpDskTerm, "TimerHlpDskTerm", 0, true, &V::TimerHlpDskTermTimer},
    };
    for (const TTimerRow& r : kTimers) {
        auto* t = new TTimer(&v);
        t->SetName(r.name);
        t->SetInterval(r.interval);
        t->SetEnabled(r.enabled);
        if (r.tick != nullptr) t->OnTimer = Bind(&v, r.tick);
        v.*r.timer = t;
    }
}

} // namespace

void TFrame_HlpDsk::BuildLayout() {
    kit::Build(*this, this, kGround);
    MakeLedList(*this);
    TWinControl* p = AdvSmoothPanel1;
    kit::Build(*this, p, kHeader);
    MakeTabs(*this);
    kit::Build(*this, p, kGroups);
    FillLedStore(*this, StatusLed);
    kit::Build(*this, GroupBoxSystem, kSystemRows);
    kit::Build(*this, GroupBoxSystem, kGsmSignal);
    kit::Build(*this, GroupBoxSystem, kUmtsSignal);
    kit::Build(*this, p, kLineGroup);
    PlaceLineRows(*this);
    PlaceLineLegend(*this);
    kit::Build(*this, p, kPortGroup);
    PlacePortRows(*this);
    kit::BuildRows(*this, GroupBoxBereich, kAreaRow, 16, 0, 22);
    kit::Build(*this, p, kCommands);
    BindCommands(*this);
    MakeTimers(*this);
    BuildStatusControls();
}

void TFrame_HlpDsk::PaintLedLegend() {
    for (int i = 0; i < kLegendLeds; ++i)
        SetLed(LegendLed[i], kLegend[i].image);
}
