// The destination page as a form designer holds it: the tabs, the four receiving-centre
// columns with their address panels, the IP parameter and test-call panels, the eight voice rows
// and the page-wide controls of the SMS and e-mail tabs. The constructor adapts it to the device.
#include "ui/dest/FrameZieleLayout.h"

#include "core/fields/SysAllg.h"
#include "core/fields/ZielNsl.h"
#include "core/fields/ZielVoice.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/Layout.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

namespace {

namespace N = fields::ZielNsl;
namespace S = fields::SysAllg;
namespace V = fields::ZielVoice;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using kit::IntoColumn;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kReadOnly;
using kit::kTitle;
using P = TFrame_Ziele;
using TCtl = kit::TCtl<P>;

// clang-format off
constexpr TCtl kFixed[] = {
    {Into<&P::LabelZiele>, "LabelZiele", {12, 8, 400, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::PageControlZiele>, "PageControlZiele", {8, 40, 864, 500}},
    {Into<&P::TabSheetNSL>, "TabSheetNSL", {4, 24, 856, 472}, 0, -1, 0, "PageControlZiele"},
    {Into<&P::TabSheetSms>, "TabSheetSms", {4, 24, 856, 472}, 0, -1, 0, "PageControlZiele"},
    {Into<&P::TabSheetVoice>, "TabSheetVoice", {4, 24, 856, 472}, 0, -1, 0, "PageControlZiele"},
    {Into<&P::TabSheetEMail>, "TabSheetEMail", {4, 24, 856, 472}, 0, -1, 0, "PageControlZiele"},
    {Into<&P::TabSheetHlpDsk>, "TabSheetHlpDsk", {4, 24, 856, 472}, 0, -1, 0, "PageControlZiele"},
    {Into<&P::Button1>, "Button1", {8, 546, 60, 25}},
    {Into<&P::Button2>, "Button2", {72, 546, 60, 25}},
    {Into<&P::ButtonIpPara>, "ButtonIpPara", {140, 546, 140, 25}, 0, -1, kCaption | kHidden},
    {Into<&P::ButtonIpTestPara>, "ButtonIpTestPara", {284, 546, 140, 25}, 0, -1, kCaption | kHidden},
    {Into<&P::Button1_8>, "Button1_8", {8, 546, 60, 25}, 0, -1, kHidden},
    {Into<&P::Button9_16>, "Button9_16", {72, 546, 60, 25}, 0, -1, kHidden},
    {Into<&P::Button17_24>, "Button17_24", {136, 546, 60, 25}, 0, -1, kHidden},
    {Into<&P::Button25_32>, "Button25_32", {200, 546, 60, 25}, 0, -1, kHidden},

    // Receiving-centre tab: the captions of the rows; the columns follow in their own table.
    {Into<&P::LabelBez>, "LabelBez", {4, 23, 96, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelWeg>, "LabelWeg", {4, 49, 96, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelKozd>, "LabelKozd", {4, 72, 96, 13}, 0, -1, kCaption | kHidden, "TabSheetNSL"},
    {Into<&P::LabelTyp>, "LabelTyp", {4, 97, 96, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelID>, "LabelID", {4, 209, 96, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LShowWeg>, "LShowWeg", {4, 233, 96, 13}, 0, -1, kCaption | kHidden, "TabSheetNSL"},
    {Into<&P::LShowVolt>, "LShowVolt", {4, 253, 96, 13}, 0, -1, kCaption | kHidden, "TabSheetNSL"},
    {Into<&P::LabelRufNr>, "LabelRufNr", {4, 276, 96, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::ChBoxSvcDontWaitFF>, "ChBoxSvcDontWaitFF", {104, 404, 600, 17}, 0, -1, kHidden, "TabSheetNSL"},
    {Into<&P::ChBoxParalleleUebertr>, "ChBoxParalleleUebertr", {104, 424, 600, 17}, 0, -1, kHidden, "TabSheetNSL"},

    // Voice tab: the column captions; the rows follow in their own table.
    {Into<&P::LabelVoiceName>, "LabelVoiceName", {40, 8, 150, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVoiceWeg>, "LabelVoiceWeg", {196, 8, 88, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVoiceRufNr>, "LabelVoiceRufNr", {290, 8, 144, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelDtmf>, "LabelDtmf", {440, 8, 84, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelQuitt>, "LabelQuitt", {528, 8, 76, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVbTry>, "LabelVbTry", {610, 8, 48, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVbDelay>, "LabelVbDelay", {660, 8, 48, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelRufzeit>, "LabelRufzeit", {710, 8, 100, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVoice>, "LabelVoice", {40, 253, 140, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::CBoxZVoice>, "CBoxZVoice", {190, 250, 220, 21}, 0, -1, kDropDownList, "TabSheetVoice"},
    {Into<&P::LabelVoiceOpen>, "LabelVoiceOpen", {40, 279, 140, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::CBoxOpenVoice>, "CBoxOpenVoice", {190, 276, 220, 21}, 0, -1, kDropDownList, "TabSheetVoice"},
    {Into<&P::LabelVoiceClose>, "LabelVoiceClose", {40, 305, 140, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::CBoxCloseVoice>, "CBoxCloseVoice", {190, 302, 220, 21}, 0, -1, kDropDownList, "TabSheetVoice"},

    // SMS tab: the captions above the rows (placed by the first row), the blocking lines, the
    // device text and the gateway of e-mail numbers.
    {Into<&P::LabelSMSName>, "LabelSMSName", {28, 8, 150, 13}, 0, -1, kCaption, "TabSheetSms"},
    {Into<&P::LabelSMSWeg>, "LabelSMSWeg", {182, 8, 120, 13}, 0, -1, kCaption, "TabSheetSms"},
    {Into<&P::LabelSMSRufNr>, "LabelSMSRufNr", {332, 8, 170, 13}, 0, -1, kCaption, "TabSheetSms"},
    {Into<&P::LabelSMSSperrZeit>, "LabelSMSSperrZeit", {550, 8, 100, 13}, 0, -1, kCaption | kHidden, "TabSheetSms"},
    {Into<&P::LabelSMSSperrLinie>, "LabelSMSSperrLinie", {585, 8, 80, 13}, 0, -1, kCaption | kHidden, "TabSheetSms"},
    {IntoAt<&P::CoBoxSpL, 0>, "CoBoxSpL1", {660, 4, 40, 21}, 0, -1, kDropDownList | kHidden, "TabSheetSms"},
    {IntoAt<&P::CoBoxSpL, 1>, "CoBoxSpL2", {700, 4, 40, 21}, 0, -1, kDropDownList | kHidden, "TabSheetSms"},
    {IntoAt<&P::CoBoxSpL, 2>, "CoBoxSpL3", {740, 4, 40, 21}, 0, -1, kDropDownList | kHidden, "TabSheetSms"},
    {IntoAt<&P::CoBoxSpL, 3>, "CoBoxSpL4", {780, 4, 40, 21}, 0, -1, kDropDownList | kHidden, "TabSheetSms"},
    {Into<&P::PanelSmsRows>, "PanelSmsRows", {0, 29, 856, 208}, 0, -1, kPlain, "TabSheetSms"},
    {Into<&P::LabelDeviceText>, "LabelDeviceText", {40, 253, 140, 13}, S::SmsDeviceText, -1, kCaption, "TabSheetSms"},
    {Into<&P::EditSMSDeviceText>, "EditSMSDeviceText", {190, 250, 220, 21}, S::SmsDeviceText, -1, 0, "TabSheetSms"},
    {Into<&P::ButtonSmsPara>, "ButtonSmsPara", {430, 249, 150, 23}, 0, -1, kHidden, "TabSheetSms"},
    {Into<&P::LabelGateway>, "LabelGateway", {40, 283, 140, 13}, 0, -1, kCaption | kHidden, "TabSheetSms"},
    {Into<&P::CBoxPovIni>, "CBoxPovIni", {190, 280, 220, 21}, 0, -1, kDropDownList | kHidden, "TabSheetSms"},
    {Into<&P::LabelGatewayRufn>, "LabelGatewayRufn", {420, 283, 96, 13}, 0, -1, kCaption | kHidden, "TabSheetSms"},
    {Into<&P::EditGateWay>, "EditGateWay", {520, 280, 200, 21}, 20, -1, kHidden, "TabSheetSms"},

    // E-mail tab: the captions above the rows and the subject.
    {Into<&P::LabelEMailName>, "LabelEMailName", {28, 8, 190, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelEMailWeg>, "LabelEMailWeg", {222, 8, 70, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelEMailServer>, "LabelEMailServer", {296, 8, 150, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelEMailRufNr>, "LabelEMailRufNr", {499, 8, 280, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::PanelEMailRows>, "PanelEMailRows", {0, 29, 856, 320}, 0, -1, kPlain, "TabSheetEMail"},
    {Into<&P::LabelDeviceTextEMail>, "LabelDeviceTextEMail", {40, 383, 140, 13}, S::EMailDeviceText, -1, kCaption, "TabSheetEMail"},
    {Into<&P::EditEMailDeviceText>, "EditEMailDeviceText", {190, 380, 220, 21}, S::EMailDeviceText, -1, 0, "TabSheetEMail"},
};

/// The IP parameter panel over the right columns, and the test-call panel: made after the
/// columns, so that they lie above them.
constexpr TCtl kPanels[] = {
    {Into<&P::PanelIpPara>, "PanelIpPara", {616, 6, 240, 450}, 0, -1, kHidden, "TabSheetNSL"},
    {Into<&P::LabelIpPara>, "LabelIpPara", {4, 4, 150, 13}, 0, -1, kCaption | kHidden, "PanelIpPara"},
    {Into<&P::Label33>, "Label33", {224, 2, 12, 13}, 0, -1, 0, "PanelIpPara"},
    {Into<&P::LAutoSRufNr>, "LAutoSRufNr", {244, 6, 140, 13}, 0, -1, kCaption | kHidden, "PanelIpPara"},
    {Into<&P::LAutoSTryTime>, "LAutoSTryTime", {386, 6, 40, 13}, 0, -1, kCaption | kHidden, "PanelIpPara"},
    {Into<&P::LAutoSTryDelay>, "LAutoSTryDelay", {426, 6, 60, 13}, 0, -1, kCaption | kHidden, "PanelIpPara"},
    {Into<&P::CoBoxKeyTyp>, "CoBoxKeyTyp", {244, 426, 220, 21}, 0, -1, kDropDownList | kHidden, "PanelIpPara"},
    {Into<&P::PanelIpTestPara>, "PanelIpTestPara", {606, 4, 250, 440}, 0, -1, kHidden, "TabSheetNSL"},
    {Into<&P::LabelIPTest>, "LabelIPTest", {4, 4, 200, 13}, 0, -1, kCaption, "PanelIpTestPara"},
    {Into<&P::Label35>, "Label35", {234, 2, 12, 13}, 0, -1, 0, "PanelIpTestPara"},

};

/// One receiving-centre column: record FirstNsl + column, moved 186 pixels per column.
constexpr TCtl kColumn[] = {
    {Into<&P::LabelRedund>, "LabelRedund%", {104, 4, 64, 13}, 0, -1, kHidden},
    {Into<&P::LabelNr>, "LabelNr%", {174, 4, 40, 13}},
    {Into<&P::CBoxEr>, "CBoxEr%", {104, 20, 36, 21}, 0, -1, kDropDownList | kHidden},
    {Into<&P::EditNslBez>, "EditNslBez%", {104, 20, 180, 21}, N::Name},
    {Into<&P::CBoxWeg>, "CBoxWeg%", {104, 46, 180, 21}, N::Weg, -1, kDropDownList},
    {Into<&P::ChBoxKozd>, "ChBoxKozd%", {104, 72, 17, 17}, N::Kozd, -1, kHidden},
    {Into<&P::CBoxTyp>, "CBoxTyp%", {104, 94, 180, 21}, N::Typ, -1, kDropDownList},
    {Into<&P::ChBoxTelim16>, "ChBoxZ%Telim16", {104, 118, 180, 17}, N::Telim16, -1, kCaption | kHidden},
    {Into<&P::CoBoxEvNb>, "CoBoxEvNb%", {104, 116, 180, 21}, N::EvNb, -1, kDropDownList | kHidden},
    {Into<&P::ChBoxPortInv>, "ChBoxPortInv%", {104, 137, 180, 17}, N::PortInv, -1, kCaption | kHidden},
    {Into<&P::ChBoxBlockSts>, "ChBoxZ%BlockSts", {104, 154, 180, 17}, N::BlockSts, -1, kCaption | kHidden},
    {Into<&P::ChBoxWayChange>, "ChBoxWayChange%", {104, 171, 180, 17}, N::WayChange, -1, kCaption | kHidden},
    {IntoColumn<&P::LabelIdBlock, 0>, "LabelZ%_1_8", {104, 192, 45, 13}, 0, -1, kHidden},
    {IntoColumn<&P::LabelIdBlock, 1>, "LabelZ%_9_16", {151, 192, 45, 13}, 0, -1, kHidden},
    {IntoColumn<&P::LabelIdBlock, 2>, "LabelZ%_17_24", {198, 192, 45, 13}, 0, -1, kHidden},
    {IntoColumn<&P::LabelIdBlock, 3>, "LabelZ%_25_32", {245, 192, 45, 13}, 0, -1, kHidden},
    {IntoColumn<&P::EditId, 0>, "EditNslZ%ID1", {104, 206, 100, 21}, Entry(N::ID).Elem(0)},
    {IntoColumn<&P::EditId, 1>, "EditNslZ%ID2", {151, 206, 45, 21}, Entry(N::ID).Elem(1), -1, kHidden},
    {IntoColumn<&P::EditId, 2>, "EditNslZ%ID3", {198, 206, 45, 21}, Entry(N::ID).Elem(2), -1, kHidden},
    {IntoColumn<&P::EditId, 3>, "EditNslZ%ID4", {245, 206, 45, 21}, Entry(N::ID).Elem(3), -1, kHidden},
    {Into<&P::ChBoxShowWayTrbl>, "ChBoxShowWayTrbl%", {104, 232, 17, 17}, N::ShowWayTrbl, -1, kHidden},
    {Into<&P::ChBoxShowVoltTrbl>, "ChBoxShowVoltTrbl%", {104, 252, 17, 17}, N::ShowVoltTrbl, -1, kHidden},
    {IntoColumn<&P::EditRufNr, 0>, "EditNslZ%RNr1", {118, 273, 166, 21}, Entry(N::RufNr).Elem(0)},
    {IntoColumn<&P::EditRufNr, 1>, "EditNslZ%RNr2", {118, 297, 166, 21}, Entry(N::RufNr).Elem(1)},
    {IntoColumn<&P::EditRufNr, 2>, "EditNslZ%RNr3", {118, 321, 166, 21}, Entry(N::RufNr).Elem(2)},
    {IntoColumn<&P::EditRufNr, 3>, "EditNslZ%RNr4", {118, 345, 166, 21}, Entry(N::RufNr).Elem(3)},
    {Into<&P::PanelTcp>, "PanelTcpZ%", {118, 273, 166, 96}, 0, -1, kPlain | kHidden},
    {IntoColumn<&P::EditAdrBack, 0>, "EditZ%Adr1Bg", {0, 0, 166, 21}, 0, -1, kReadOnly | kDisabled, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 0>, "EditZ%Adr1Blk1", {4, 3, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 1>, "EditZ%Adr1Blk2", {34, 3, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 2>, "EditZ%Adr1Blk3", {64, 3, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 3>, "EditZ%Adr1Blk4", {94, 3, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 4>, "EditZ%Adr1Blk5", {124, 3, 40, 15}, 5, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBack, 1>, "EditZ%Adr2Bg", {0, 24, 166, 21}, 0, -1, kReadOnly | kDisabled, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 5>, "EditZ%Adr2Blk1", {4, 27, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 6>, "EditZ%Adr2Blk2", {34, 27, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 7>, "EditZ%Adr2Blk3", {64, 27, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 8>, "EditZ%Adr2Blk4", {94, 27, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 9>, "EditZ%Adr2Blk5", {124, 27, 40, 15}, 5, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBack, 2>, "EditZ%Adr3Bg", {0, 48, 166, 21}, 0, -1, kReadOnly | kDisabled, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 10>, "EditZ%Adr3Blk1", {4, 51, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 11>, "EditZ%Adr3Blk2", {34, 51, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 12>, "EditZ%Adr3Blk3", {64, 51, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 13>, "EditZ%Adr3Blk4", {94, 51, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 14>, "EditZ%Adr3Blk5", {124, 51, 40, 15}, 5, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBack, 3>, "EditZ%Adr4Bg", {0, 72, 166, 21}, 0, -1, kReadOnly | kDisabled, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 15>, "EditZ%Adr4Blk1", {4, 75, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 16>, "EditZ%Adr4Blk2", {34, 75, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 17>, "EditZ%Adr4Blk3", {64, 75, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 18>, "EditZ%Adr4Blk4", {94, 75, 24, 15}, 3, -1, 0, "PanelTcpZ%"},
    {IntoColumn<&P::EditAdrBlk, 19>, "EditZ%Adr4Blk5", {124, 75, 40, 15}, 5, -1, 0, "PanelTcpZ%"},
    {Into<&P::LabelCheckModem>, "LabelCheckModem%", {104, 376, 106, 13}, N::CheckModem, -1, kCaption | kHidden},
    {Into<&P::EditCheckModem>, "EditCheckModem%", {214, 373, 30, 21}, Entry(N::CheckModem).Limited(1), -1, kHidden},
};

/// The parts of the IP parameter and test-call panels, one per column, stacked.
constexpr TCtl kIpParts[] = {
    {Into<&P::PanelIP>, "PanelIP%", {2, 22, 236, 104}, 0, -1, kPlain},
    {Into<&P::PanelAutoS>, "PanelZ%AutoS", {240, 22, 228, 104}, 0, -1, kPlain | kHidden},
};
// The test-call panel has one part per column and no second panel beside it, unlike the IP parts
// above. A width of 246 from x 2 ends at 248, inside the 250 of PanelIpTestPara. The height of 102
// has to agree with the step of 104 in BuildZieleLayout, which leaves 2 pixels between two parts.
// The name counts as much as the place: the entries of kTestColumn give PanelIPTest% as their
// parent, so a rename here has to be made there too. No record field is given, as the panel itself
// shows no value.
constexpr TCtl kTestParts[] = {
    {Into<&P::PanelIPTest>, "PanelIPTest%", {2, 22, 246, 102}, 0, -1, kPlain},
};

/// What a column shows on the panels.
constexpr TCtl kIpColumn[] = {
    {Into<&P::LabelIPNr>, "LabelIPNr%", {2, 4, 18, 13}, 0, -1, 0, "PanelIP%"},
    {Into<&P::LabelRouteTime>, "LabelRouteTime%", {22, 4, 96, 13}, 0, -1, kCaption, "PanelIP%"},
    {Into<&P::EditRouteTime>, "EditRouteTime%", {120, 1, 24, 21}, Entry(N::RouteTime).Limited(2), -1, 0, "PanelIP%"},
    {Into<&P::LabelRouteInt>, "LabelRouteInt%", {22, 28, 96, 13}, 0, -1, kCaption, "PanelIP%"},
    {Into<&P::EditRouteInt>, "EditRouteInt%", {120, 25, 24, 21}, Entry(N::RouteInt).Limited(2), -1, 0, "PanelIP%"},
    {Into<&P::LabelPollfre>, "LabelPollfre%", {22, 52, 96, 13}, 0, -1, kCaption, "PanelIP%"},
    {Into<&P::EditPollfre>, "EditPollfre%", {120, 49, 24, 21}, 2, -1, 0, "PanelIP%"},
    {Into<&P::LabelToleranz>, "LabelToleranz%", {22, 76, 96, 13}, 0, -1, kCaption, "PanelIP%"},
    {Into<&P::EditToleranz>, "EditToleranz%", {120, 73, 24, 21}, Entry(N::Toleranz).Limited(2), -1, 0, "PanelIP%"},
    {Into<&P::MaskEditMaxVbTime>, "MaskEditMaxVbTime%", {148, 73, 44, 21}, 0, -1, kHidden, "PanelIP%"},
    {Into<&P::ChBoxPollChk>, "ChBoxPollChk%", {148, 3, 88, 17}, N::PollChk, -1, kCaption | kHidden, "PanelIP%"},
    {Into<&P::ChBoxPollReq>, "ChBoxPollReq%", {148, 23, 88, 17}, N::PollReq, -1, kCaption | kHidden, "PanelIP%"},
    {Into<&P::LabelPollReqIntv>, "LabelPollReqIntv%", {148, 44, 88, 13}, 0, -1, kCaption | kHidden, "PanelIP%"},
    {Into<&P::EditPollReqIntv>, "EditPollReqIntv%", {148, 57, 44, 21}, 5, -1, kHidden, "PanelIP%"},
    {IntoColumn<&P::EditAutoSRufNr, 0>, "EditZ%RufNr1", {2, 2, 140, 21}, Entry(N::AutoSRufNr).Elem(0), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryTime, 0>, "EditZ%TryTime1", {146, 2, 36, 21}, Entry(N::AutoSTryTime).Elem(0).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditVbTime, 0>, "EditZ%VbTime1", {146, 2, 20, 21}, 2, -1, kHidden, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryDelay, 0>, "EditZ%TryDelay1", {186, 2, 36, 21}, Entry(N::AutoSTryDelay).Elem(0).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditAutoSRufNr, 1>, "EditZ%RufNr2", {2, 27, 140, 21}, Entry(N::AutoSRufNr).Elem(1), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryTime, 1>, "EditZ%TryTime2", {146, 27, 36, 21}, Entry(N::AutoSTryTime).Elem(1).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditVbTime, 1>, "EditZ%VbTime2", {146, 27, 20, 21}, 2, -1, kHidden, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryDelay, 1>, "EditZ%TryDelay2", {186, 27, 36, 21}, Entry(N::AutoSTryDelay).Elem(1).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditAutoSRufNr, 2>, "EditZ%RufNr3", {2, 52, 140, 21}, Entry(N::AutoSRufNr).Elem(2), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryTime, 2>, "EditZ%TryTime3", {146, 52, 36, 21}, Entry(N::AutoSTryTime).Elem(2).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditVbTime, 2>, "EditZ%VbTime3", {146, 52, 20, 21}, 2, -1, kHidden, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryDelay, 2>, "EditZ%TryDelay3", {186, 52, 36, 21}, Entry(N::AutoSTryDelay).Elem(2).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditAutoSRufNr, 3>, "EditZ%RufNr4", {2, 77, 140, 21}, Entry(N::AutoSRufNr).Elem(3), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryTime, 3>, "EditZ%TryTime4", {146, 77, 36, 21}, Entry(N::AutoSTryTime).Elem(3).Limited(4), -1, 0, "PanelZ%AutoS"},
    {IntoColumn<&P::EditVbTime, 3>, "EditZ%VbTime4", {146, 77, 20, 21}, 2, -1, kHidden, "PanelZ%AutoS"},
    {IntoColumn<&P::EditTryDelay, 3>, "EditZ%TryDelay4", {186, 77, 36, 21}, Entry(N::AutoSTryDelay).Elem(3).Limited(4), -1, 0, "PanelZ%AutoS"},
};

// Each entry gives PanelIPTest% as its parent, so positions count from the corner of the column's
// own part and are the same in every column. The four pairs of label and edit stand 24 pixels
// apart: the edits lie at 1, 25, 49 and 73, and the last ends at 94 of the part's 102 pixels, so a
// fifth pair would need higher parts. All four edits name a record field with a length limit, so
// they need no custom load or store; BindNslColumn only adds that an empty edit stores 0.
constexpr TCtl kTestColumn[] = {
    {Into<&P::LabelIPTestNr>, "LabelIPTestNr%", {2, 4, 18, 13}, 0, -1, 0, "PanelIPTest%"},
    {Into<&P::LabelIntervall>, "LabelIntervall%", {22, 4, 140, 13}, 0, -1, kCaption, "PanelIPTest%"},
    {Into<&P::EditTestInt>, "EditTestInt%", {170, 1, 40, 21}, Entry(N::TestInt).Limited(3), -1, 0, "PanelIPTest%"},
    {Into<&P::LabelCntStoer>, "LabelCntStoer%", {22, 28, 140, 13}, 0, -1, kCaption, "PanelIPTest%"},
    {Into<&P::EditTestCnt>, "EditTestCnt%", {170, 25, 40, 21}, Entry(N::TestCnt).Limited(2), -1, 0, "PanelIPTest%"},
    {Into<&P::LabelDelay>, "LabelDelay%", {22, 52, 140, 13}, 0, -1, kCaption, "PanelIPTest%"},
    {Into<&P::EditTestDelay>, "EditTestDelay%", {170, 49, 40, 21}, Entry(N::TestDelay).Limited(3), -1, 0, "PanelIPTest%"},
    {Into<&P::LabelIntBeiStoe>, "LabelIntBeiStoe%", {22, 76, 140, 13}, 0, -1, kCaption, "PanelIPTest%"},
    {Into<&P::EditTestIntBeiStoe>, "EditTestIntBeiStoe%", {170, 73, 40, 21}, Entry(N::TestIntBeiStoe).Limited(3), -1, 0, "PanelIPTest%"},
};

/// One voice row: record FirstRow + row, 26 pixels apart.
constexpr TCtl kVoiceRow[] = {
    {Into<&P::LabelVoiceRow>, "LabelVoiceRow%", {8, 27, 28, 13}},
    {Into<&P::EditVoiceBez>, "EditVoiceBez%", {40, 24, 150, 21}, V::Name},
    {Into<&P::CBoxWegVoice>, "CBoxWegVoice%", {196, 24, 88, 21}, V::Weg, -1, kDropDownList},
    {Into<&P::EditVoiceRufNr>, "EditVoiceRufNr%", {290, 24, 144, 21}, V::RufNr},
    {Into<&P::EditVoiceDTMF>, "EditVoiceDTMF%", {440, 24, 84, 21}, V::Dtmf},
    {Into<&P::ChBoxQuitt>, "ChBoxQuitt%", {556, 26, 17, 17}, V::Quitt},
    {Into<&P::EditVoiceVbTry>, "EditVoiceVbTry%", {610, 24, 30, 21}, Entry(V::VbTry).Limited(2)},
    {Into<&P::EditVoiceVbDelay>, "EditVoiceVbDelay%", {660, 24, 30, 21}, Entry(V::VbDelay).Limited(2)},
    {Into<&P::EditRufzeit>, "EditRufzeit%", {710, 24, 30, 21}, Entry(V::Rufzeit).Limited(2)},
};
// clang-format on

} // namespace

// The order of the calls matters: the fixed controls bring the tab sheets, the columns and panels
// need those sheets, and the contents of the panels need the parts built before them. AdvGroupBox1
// must exist before the call. The tables fill the page's control pointers, which BindPage
// dereferences, so binding has to come afterwards. firstNsl and firstRow are handed on as
// addresses and not as numbers, which lets the kit read the current first record when it needs it;
// the two integers therefore have to outlive any such use.
void BuildZieleLayout(TFrame_Ziele& page, kit::TPageTexts* texts, const int* firstNsl, const int* firstRow) {
    // Entries without a parent name go into the group box; the others name a control that stands
    // earlier in the table, so PageControlZiele must stay before the sheets and each sheet before
    // its controls. Some entries share a place and cannot be shown together unless they are moved:
    // Button1 and Button1_8 both lie at 8, and Button17_24 runs from 136 to 196 while ButtonIpPara
    // starts at 140. The hidden flag on one side of each such pair, or on both, keeps them apart
    // at the start.
    kit::Build(page, page.AdvGroupBox1, kFixed, texts);
    // The step of 186 is the exact width of a column: its rightmost label starts at 245 and is 45
    // wide, so it ends at 290, where the next column begins (104 plus 186). The fourth column ends
    // at 290 plus 558, which is 848 of the sheet's 856 pixels, so nothing can be widened without
    // moving the rest. PanelTcp starts hidden on the same spot as the four call number edits and
    // covers them when shown: they reach from 273 to 366, the panel from 273 to 369.
    kit::BuildRows(page, page.TabSheetNSL, kColumn, TFrame_Ziele::kCols, 186, 0, texts, firstNsl);
    // Both panels end at the sheet's right edge: 616 plus 240 and 606 plus 250 are 856. The fourth
    // column starts at 662 and disappears beneath either of them, and the third loses the end of
    // its edits, which run from 476 to 656. The two panels also overlap each other, so they are
    // meant to be shown one at a time, and both start hidden. The members set here are the parents
    // in the next two calls, which therefore cannot move above this one.
    kit::Build(page, page.TabSheetNSL, kPanels, texts);
    // The parts move down only, by 106 pixels for a height of 104: they start at 22, 128, 234 and
    // 340, and the last ends at 444 of the panel's 450. The AutoS parts start at x 240, just where
    // the panel with its width of 240 ends, so they have no room until the panel is made wider,
    // and they start hidden. No first record is passed, since neither part is tied to a field of
    // the record.
    kit::BuildRows(page, page.PanelIpPara, kIpParts, TFrame_Ziele::kCols, 0, 106, texts);
    // The step is 104 here and not the 106 of the IP parts, because these parts are 102 high and
    // their panel is lower. They start at 22, 126, 230 and 334, and the last ends at 436 of 440
    // pixels. With a step of 106 it would start at 340 and end at 442, beyond the panel's lower
    // edge. A change to the height of a part, to the step or to the height of PanelIpTestPara has
    // to keep these three in agreement.
    kit::BuildRows(page, page.PanelIpTestPara, kTestParts, TFrame_Ziele::kCols, 0, 104, texts);
    // There is no common parent, since each entry names its own: PanelIP% or PanelZ%AutoS. Those
    // parts must already exist, which is why their call comes earlier. Both steps are 0 because
    // the parts have been moved already; a step here would shift the contents a second time. The
    // first record is needed for the entries with a field: with a first record of 4, the column of
    // index 2 shows record 6. EditPollfre, EditPollReqIntv and MaskEditMaxVbTime name no field, as
    // BindNslColumn gives them functions of their own.
    kit::BuildRows(page, nullptr, kIpColumn, TFrame_Ziele::kCols, 0, 0, texts, firstNsl);
    // The same arrangement serves the test-call parts, which have to be built before this call
    // because the entries find them by name. The edits use the same first record as the main
    // columns and the IP parts. This has to stay so: the three tables show different fields of one
    // destination, and a different start would put the test values of one record beside the name
    // of another. The panel's title and Label35 are not repeated per column, so they come from
    // kPanels.
    kit::BuildRows(page, nullptr, kTestColumn, TFrame_Ziele::kCols, 0, 0, texts, firstNsl);
    // Voice rows move down by 26 pixels and are 21 high, which leaves a gap of 5. The eighth row
    // starts at 24 plus 182, which is 206, and ends at 227, above the announcement combos that
    // begin at 250; there is no room for a ninth. The rows count from firstRow and not from
    // firstNsl, because the voice destinations are records of their own and are paged separately:
    // with a first row of 8, the row of index 2 shows voice record 10.
    kit::BuildRows(page, page.TabSheetVoice, kVoiceRow, TFrame_Ziele::kRows, 0, 26, texts, firstRow);
}
