/*
 * Holds the layout of the interface page as one constant table and hands it out as a span. Each
 * row ties a control pointer of the page to its name, its bounds, the catalogue field it edits or
 * is captioned by (0 for none), its tab position, its style flags and the name of its container.
 * Bounds count from the container, so a control inside a panel moves along with it: the ESPA type
 * combo at (0, 16) in a panel at (12, 160) stands at (12, 176) in the group box. The table has no
 * behaviour; filling, showing and moving the controls is left to the page.
 */
#include "ui/iface/FrameSystemSchnittstLayout.h"

#include "core/fields/Geraet.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SchnittstPort.h"
#include "core/fields/SysErw.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

namespace {

namespace FA = fields::SchnittstAllg;
namespace FE = fields::SysErw;
namespace FG = fields::Geraet;
namespace FS = fields::SchnittstPort;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kTitle;
using P = TFrame_System_Schnittst;

// The style of every combo in the table: the user picks an offered item and can't type free text.
// The page relies on that, since it keeps the function codes of the slot lists in item order and
// finds a code by the selected item. The combos for rates and panel types add `kHidden`, as do
// their labels, because whether a slot needs them depends on its function. They keep their place
// in the slot's column while hidden, so showing one shifts nothing else.
constexpr unsigned kList = kDropDownList;

// One column per slot in the order the user walks them: X3X5, X1, X2, X6, X7. A slot's rate
// and panel-type rows stand below its function; the ESPA details are moved under whichever
// slot has ESPA. The slots' functions and rates are fields of their port records (X3X5 record
// 3, X1 5, X2 4, X6 6); the panel types are stored as the variants of the derived modules.
// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelSystem>, "LabelSystem", {12, 12, 400, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::GroupBoxAllg>, "GroupBoxAllg", {12, 44, 720, 64}, 0, 0, kCaption},
    {Into<&P::LabelNetzTyp>, "LabelNetzTyp", {12, 20, 200, 13}, FA::NetzTyp, -1, kCaption, "GroupBoxAllg"},
    {Into<&P::CoBoxNetzTyp>, "CoBoxNetzTyp", {12, 36, 200, 21}, FA::NetzTyp, 1, kList, "GroupBoxAllg"},
    {Into<&P::LabelNetzAnschluss>, "LabelNetzAnschluss", {232, 20, 200, 13}, FA::NetzAnschluss, -1, kCaption, "GroupBoxAllg"},
    {Into<&P::CoBoxAnschluss>, "CoBoxAnschluss", {232, 36, 200, 21}, FA::NetzAnschluss, 2, kList, "GroupBoxAllg"},
    {Into<&P::GroupBoxCom>, "GroupBoxCom", {12, 116, 720, 450}, 0, 3, kCaption},
    {Into<&P::LabelX3X5>, "LabelX3X5", {12, 20, 136, 13}, 0, -1, kCaption, "GroupBoxCom"},
    {Into<&P::LabelX1>, "LabelX1", {153, 20, 136, 13}, 0, -1, kCaption, "GroupBoxCom"},
    {Into<&P::LabelX2>, "LabelX2", {294, 20, 136, 13}, 0, -1, kCaption, "GroupBoxCom"},
    {Into<&P::LabelX6>, "LabelX6", {435, 20, 136, 13}, 0, -1, kCaption, "GroupBoxCom"},
    {Into<&P::LabelX7>, "LabelX7", {576, 20, 136, 13}, FA::X7Funktion, -1, kCaption, "GroupBoxCom"},
    {Into<&P::CoBoxX3X5>, "CoBoxX3X5", {12, 36, 136, 21}, Entry(FS::Funktion).At(3), 4, kList, "GroupBoxCom"},
    {Into<&P::CoBoxX1>, "CoBoxX1", {153, 36, 136, 21}, Entry(FS::Funktion).At(5), 5, kList, "GroupBoxCom"},
    {Into<&P::CoBoxX2>, "CoBoxX2", {294, 36, 136, 21}, Entry(FS::Funktion).At(4), 6, kList, "GroupBoxCom"},
    {Into<&P::CoBoxX6>, "CoBoxX6", {435, 36, 136, 21}, Entry(FS::Funktion).At(6), 7, kList, "GroupBoxCom"},
    {Into<&P::CoBoxX7>, "CoBoxX7", {576, 36, 136, 21}, FA::X7Funktion, 8, kList, "GroupBoxCom"},
    {Into<&P::LabelBaudRateX3X5>, "LabelBaudRateX3X5", {12, 66, 136, 13}, FS::Baudrate, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelBaudRateX1>, "LabelBaudRateX1", {153, 66, 136, 13}, FS::Baudrate, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelBaudRateX2>, "LabelBaudRateX2", {294, 66, 136, 13}, FS::Baudrate, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelBaudRateX6>, "LabelBaudRateX6", {435, 66, 136, 13}, FS::Baudrate, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelX7Option>, "LabelX7Option", {576, 66, 136, 13}, FA::X7SigDelay, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxBaudrX3X5>, "CoBoxBaudrX3X5", {12, 82, 136, 21}, Entry(FS::Baudrate).At(3), 9, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxBaudrX1>, "CoBoxBaudrX1", {153, 82, 136, 21}, Entry(FS::Baudrate).At(5), 10, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxBaudrX2>, "CoBoxBaudrX2", {294, 82, 136, 21}, Entry(FS::Baudrate).At(4), 11, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxBaudrX6>, "CoBoxBaudrX6", {435, 82, 136, 21}, Entry(FS::Baudrate).At(6), 12, kList | kHidden, "GroupBoxCom"},
    {Into<&P::EditSigDelay>, "EditSigDelay", {576, 82, 40, 21}, FA::X7SigDelay, 13, kHidden, "GroupBoxCom"},
    {Into<&P::LabelGmaTypX3X5>, "LabelGmaTypX3X5", {12, 112, 136, 13}, 0, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelGmaTypX1>, "LabelGmaTypX1", {153, 112, 136, 13}, 0, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelGmaTypX2>, "LabelGmaTypX2", {294, 112, 136, 13}, 0, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::LabelGmaTypX6>, "LabelGmaTypX6", {435, 112, 136, 13}, 0, -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxGmaTypX3X5>, "CoBoxGmaTypX3X5", {12, 128, 136, 21}, 0, -1, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxGmaTypX1>, "CoBoxGmaTypX1", {153, 128, 136, 21}, 0, -1, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxGmaTypX2>, "CoBoxGmaTypX2", {294, 128, 136, 21}, 0, -1, kList | kHidden, "GroupBoxCom"},
    {Into<&P::CoBoxGmaTypX6>, "CoBoxGmaTypX6", {435, 128, 136, 21}, 0, -1, kList | kHidden, "GroupBoxCom"},
    {Into<&P::ChBoxAbiStoe>, "ChBoxAbiStoe", {435, 158, 200, 17}, Entry(FA::AbiStoeAus).Inverted(), -1, kCaption | kHidden, "GroupBoxCom"},
    {Into<&P::PanelEspaDetail>, "PanelEspaDetail", {12, 160, 260, 130}, 0, -1, kPlain | kHidden, "GroupBoxCom"},
    {Into<&P::LabelEspaTyp>, "LabelEspaTyp", {0, 0, 130, 13}, FE::EspaTyp, -1, kCaption, "PanelEspaDetail"},
    {Into<&P::CoBoxEspaTyp>, "CoBoxEspaTyp", {0, 16, 130, 21}, FE::EspaTyp, -1, kList, "PanelEspaDetail"},
    {Into<&P::LabelEspaAllg>, "LabelEspaAllg", {0, 44, 250, 13}, 0, -1, kCaption, "PanelEspaDetail"},
    {Into<&P::ChBoxKOZDVerb>, "ChBoxKOZDVerb", {0, 60, 250, 17}, FE::KOZDVerb, -1, kCaption, "PanelEspaDetail"},
    {Into<&P::ChBoxSVCVerb>, "ChBoxSVCVerb", {0, 78, 250, 17}, FE::SVCVerb, -1, kCaption, "PanelEspaDetail"},
    {Into<&P::ChBoxBusPoll>, "ChBoxBusPoll", {0, 96, 250, 17}, FE::BusPoll, -1, kCaption | kHidden, "PanelEspaDetail"},
    {Into<&P::ChBoxJQPoll>, "ChBoxJQPoll", {0, 114, 250, 17}, FE::JQPoll, -1, kCaption | kHidden, "PanelEspaDetail"},
    {Into<&P::ChBoxEspaDelay>, "ChBoxEspaDelay", {130, 96, 130, 17}, FE::EspaDelay, -1, kCaption | kHidden, "PanelEspaDetail"},
    {Into<&P::GroupBoxWeg>, "GroupBoxWeg", {12, 572, 720, 66}, 0, -1, kCaption | kHidden},
    {Into<&P::PanelWeg>, "PanelWeg", {8, 16, 430, 48}, 0, -1, kPlain, "GroupBoxWeg"},
    {Into<&P::LabelGrpTyp>, "LabelGrpTyp", {4, 2, 200, 13}, FG::GrpTyp, -1, kCaption, "PanelWeg"},
    {Into<&P::CoBoxGrpTyp>, "CoBoxGrpTyp", {4, 18, 200, 21}, FG::GrpTyp, -1, kList, "PanelWeg"},
    {Into<&P::LabelGrpWay>, "LabelGrpWay", {224, 2, 200, 13}, 0, -1, kCaption, "PanelWeg"},
    {Into<&P::CoBoxGrpWay>, "CoBoxGrpWay", {224, 18, 200, 21}, 0, -1, kList, "PanelWeg"},
    {Into<&P::ButtonCfg>, "ButtonCfg", {584, 32, 120, 25}, 0, -1, kCaption, "GroupBoxWeg"},
    // The pictures of device kind 4: what the pointer rests on.
    {Into<&P::ImageNetz>, "ImageNetz", {452, 10, 260, 50}, 0, -1, kHidden, "GroupBoxAllg"},
    {Into<&P::ImageXSt>, "ImageXSt", {480, 190, 230, 250}, 0, -1, kHidden, "GroupBoxCom"},
    {Into<&P::ImageIp>, "ImageIp", {444, 14, 130, 48}, 0, -1, kHidden, "GroupBoxWeg"},
};
// clang-format on

} // namespace

// The positions are worked out by hand, so a changed size has to be carried on to its neighbours.
// The slot columns are 136 wide with a gap of 5, which puts them at 12, 153, 294, 435 and 576; the
// last ends at 712, inside the 720 wide group box. Downwards, the first group box ends at 44 + 64
// = 108 and the next starts at 116; that one ends at 566 and the IP group starts at 572. Each
// container stands in the table before the controls that name it, an order new rows should keep.
std::span<const kit::TCtl<TFrame_System_Schnittst>> SystemSchnittstLayout() {
    // The table has static storage, so the span stays valid for the whole run and callers need not
    // copy it. The span takes its length from the array, so a row added to the table needs no
    // count changed here. A new row does need a matching public pointer in the page class, as
    // `Into` takes the member's address.
    return kLayout;
}
