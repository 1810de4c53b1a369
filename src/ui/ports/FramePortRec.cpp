/*
 * Edits one output port as a row whose controls depend on the node kind, the row's place in the
 * module and the chosen function. The constructor shapes the row for its node, binds the controls
 * to the port's record and offers the functions allowed there. FunctionChange then lays the row
 * out for the function, for a fill as well as for the user, but resets values only for the user.
 * Several controls share one record field, and conditions on the bindings select which of them is
 * exchanged. LoadStore works on this row alone; undoing a refused store is left to the page.
 */
#include "ui/ports/FramePortRec.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/GmaIpRules.h"
#include "core/ProgramContext.h"
#include "core/fields/Port.h"
#include "rtl/Cp1252.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "ui/ports/FramePort.h"
#include "ui/ports/FrameSumStoerP.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

namespace PF = fields::Port;
using Row = TFrame_PortRec;
using kit::Into;
using kit::IntoAt;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;

// Parents are named by string in the tables below, so each panel and its children have to use the
// same constant.
constexpr const char* kRowPanel = "AdvSmoothPanel1";
constexpr const char* kRowGroup = "PanelPort1_2";
constexpr const char* kRowOptions = "PanelP1";
constexpr const char* kRowAreas = "PanelBereich";
constexpr const char* kRowAck = "PanelQuittPort";

#define ORVELL_AREA_BOX(i)                                                                                   \
    {                                                                                                        \
        IntoAt<&Row::ChBoxP1, i>, "ChBoxP1_" #i, {40 + 34 * ((i) % 8), 2 + 16 * ((i) / 8), 34, 15},          \
            kit::Entry(PF::Bereiche).Elem(i), -1, 0, kRowAreas                                               \
    }

// The record is the row's port: its port index is the layout's record window.
// clang-format off
constexpr kit::TCtl<Row> kRowLayout[] = {
    {Into<&Row::AdvSmoothPanel1>, kRowPanel, {0, 0, 890, 79}, 0, -1, kPlain},
    {Into<&Row::PanelPort1_2>, kRowGroup, {0, 3, 890, 73}, 0, -1, kPlain, kRowPanel},
    {Into<&Row::LabelFkt>, "LabelFkt", {110, 1, 100, 13}, PF::Fkt, -1, kCaption, kRowGroup},
    {Into<&Row::LabelBez>, "LabelBez", {283, 1, 100, 13}, PF::Bez, -1, kCaption, kRowGroup},
    {Into<&Row::LabelBereich>, "LabelBereich", {421, 1, 40, 13}, PF::Bereich, -1, kCaption | kHidden, kRowGroup},
    {Into<&Row::LabelInvers>, "LabelInvers", {467, 1, 50, 13}, PF::Invers, -1, kCaption, kRowGroup},
    {Into<&Row::LabelNr1>, "LabelNr1", {5, 20, 14, 13}, 0, -1, 0, kRowGroup},
    {Into<&Row::LabelGerP1>, "LabelGerP1", {21, 20, 44, 13}, 0, -1, 0, kRowGroup},
    {Into<&Row::LabelAdrP1>, "LabelAdrP1", {70, 20, 38, 13}, 0, -1, 0, kRowGroup},
    {Into<&Row::CoBoxFkt1>, "CoBoxFkt1", {109, 15, 170, 21}, PF::Fkt, 0, kDropDownList, kRowGroup},
    {Into<&Row::CoBoxWeg>, "CoBox", {281, 15, 50, 21}, 0, -1, kDropDownList | kHidden, kRowGroup},
    {Into<&Row::EditPortBez1>, "EditPortBez1", {281, 16, 190, 21}, PF::Bez, 1, 0, kRowGroup},
    {Into<&Row::CoBoxBereich1>, "CoBoxBereich1", {434, 16, 40, 21}, PF::Bereich, -1, kDropDownList | kHidden, kRowGroup},
    {Into<&Row::CBoxInvers1>, "CBoxInvers1", {486, 19, 17, 17}, PF::Invers, 2, 0, kRowGroup},
    {Into<&Row::PanelP1>, kRowOptions, {524, 15, 362, 23}, 0, 3, kPlain, kRowGroup},
    {Into<&Row::CBoxNSL1>, "CBoxNSL1", {3, 2, 44, 17}, PF::Nsl, 0, kCaption, kRowOptions},
    {Into<&Row::CBoxSms1>, "CBoxSms1", {48, 2, 44, 17}, PF::Sms, 1, kCaption, kRowOptions},
    {Into<&Row::CBoxDTMF1>, "CBoxDTMF1", {94, 2, 53, 17}, PF::Dtmf, 2, kCaption, kRowOptions},
    {Into<&Row::CBoxHlpDsk1>, "CBoxHlpDsk1", {148, 2, 72, 17}, PF::HlpDsk, 3, kCaption, kRowOptions},
    {Into<&Row::ChBoxAlSim>, "ChBoxAlSim", {148, 3, 72, 17}, PF::AlSim, 4, kCaption | kHidden, kRowOptions},
    {Into<&Row::LabelTime1>, "LabelTime1", {228, 4, 101, 13}, PF::Zeit1, -1, kCaption, kRowOptions},
    {Into<&Row::EditPortZeit1>, "EditPortZeit1", {331, 2, 30, 19}, kit::Entry(PF::Zeit1).Limited(4), 5, 0, kRowOptions},
    {Into<&Row::NLabel>, "NLabel", {0, 4, 60, 13}, PF::Verzoegerung, -1, kCaption | kHidden, kRowOptions},
    {Into<&Row::EditFeld>, "EditFeld", {0, 2, 25, 19}, kit::Entry(PF::Verzoegerung).Limited(3), 6, kHidden, kRowOptions},
    {Into<&Row::PanelBereich>, kRowAreas, {524, 39, 362, 34}, 0, 4, kPlain | kHidden, kRowGroup},
    {Into<&Row::LBereich1>, "LBereich1", {3, 10, 36, 13}, PF::Bereiche, -1, kCaption, kRowAreas},
    ORVELL_AREA_BOX(0), ORVELL_AREA_BOX(1), ORVELL_AREA_BOX(2), ORVELL_AREA_BOX(3),
    ORVELL_AREA_BOX(4), ORVELL_AREA_BOX(5), ORVELL_AREA_BOX(6), ORVELL_AREA_BOX(7),
    ORVELL_AREA_BOX(8), ORVELL_AREA_BOX(9), ORVELL_AREA_BOX(10), ORVELL_AREA_BOX(11),
    ORVELL_AREA_BOX(12), ORVELL_AREA_BOX(13), ORVELL_AREA_BOX(14), ORVELL_AREA_BOX(15),
    {Into<&Row::PanelQuittPort>, kRowAck, {82, 46, 390, 23}, 0, 5, kPlain | kHidden, kRowGroup},
    {Into<&Row::RButtonPos>, "RButtonPos", {2, 3, 70, 17}, 0, 0, 0, kRowAck},
    {Into<&Row::RButtonNeg>, "RButtonNeg", {74, 3, 70, 17}, 0, 1, 0, kRowAck},
    {Into<&Row::LTimeQuittPortNeg>, "LTimeQuittPortNeg", {148, 5, 90, 13}, PF::Zeit2, -1, kCaption, kRowAck},
    {Into<&Row::EditTimeQuittPortNeg>, "EditTimeQuittPortNeg", {240, 2, 30, 19}, kit::Entry(PF::Zeit2).Limited(4), 2, 0, kRowAck},
    {Into<&Row::LTimeQuittPortPos>, "LTimeQuittPortPos", {276, 5, 70, 13}, PF::Zeit1, -1, kCaption, kRowAck},
    {Into<&Row::EditTimeQuittPortPos>, "EditTimeQuittPortPos", {350, 2, 30, 19}, kit::Entry(PF::Zeit1).Limited(3), 3, 0, kRowAck},
    {Into<&Row::CBoxAusl>, "CBoxAusl", {3, 39, 70, 21}, 0, -1, kDropDownList | kHidden, kRowGroup},
    {Into<&Row::CoBoxGMALiNr>, "CoBoxGMALiNr", {77, 39, 50, 21}, 0, -1, kDropDownList | kHidden, kRowGroup},
};
// The first row of a JEZ or JIZ module: the acknowledge port's function and time to fault.
constexpr kit::TCtl<Row> kJezLayout[] = {
    {Into<&Row::CoBoxJEZ>, "CoBox0", {1, 1, 170, 17}, 0, 0, kDropDownList, kRowOptions},
    {Into<&Row::LabelJezTime>, "NLabel0", {180, 5, 90, 13}, PF::Zeit2, -1, kCaption | kHidden, kRowOptions},
    {Into<&Row::EditJezTime>, "EditFeld0", {273, 2, 30, 19}, kit::Entry(PF::Zeit2).Limited(3), 1, kHidden, kRowOptions},
};
// clang-format on
#undef ORVELL_AREA_BOX

bool InSet(std::uint32_t v, std::initializer_list<std::uint32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// The functions that work with the area boxes. The bindings ask this for the record's function
// when loading and for the selected one when storing.
bool AreaFunction(std::uint32_t code) {
    return InSet(code, {ports::kFktScharf, ports::kFktScharfbereit, ports::kFktSirene});
}

// A negative top, the default, keeps the control's present height on the row.
void MoveTo(TControl* c, int left, int top = -1) {
    c->SetLeft(left);
    if (top >= 0) c->SetTop(top);
}

} // namespace

// The order matters: controls first, then their texts, the node's shape, the bindings, and last
// the function list, which selects from the record. The fill guard spans the whole body so that
// values set while building do not count as the user's changes.
TFrame_PortRec::TFrame_PortRec(TFrame_Port& page, int module, int nodeKind, int portIndex, int rowIndex)
    : TKitFrame(page, "Ports"), page_(page), module_(module), nodeKind_(nodeKind), portIndex_(portIndex),
      rowIndex_(rowIndex) {
    const kit::TPageKit::TFillGuard quiet(Kit());
    SetName("FramePortRec" + std::to_string(rowIndex));
    SetBounds(0, 0, 890, 79);
    kit::Build(*this, this, kRowLayout, &Texts(), &portIndex_);
    // The first JEZ row gets its extra controls before the texts are applied, so their captions
    // are set along with the others. The combo's items follow the order of kJezFunctions, and
    // JezCode relies on that to turn an index into a code.
    if (ports::JezNode(nodeKind_) && rowIndex_ == 0) {
        kit::Build(*this, this, kJezLayout, &Texts(), &portIndex_);
        for (const ports::TFunctionEntry& e : ports::kJezFunctions)
            CoBoxJEZ->Items().Add(Text(e.Key));
        CoBoxJEZ->SetItemIndex(0);
        LabelJezTime->SetCaption(Text("JOQTxtNegQuitt"));
    }
    Texts().Apply(*this);
    LabelNr1->SetCaption(std::to_string(rowIndex_ + 1));
    RButtonPos->SetCaption(Text("RButtonPos"));
    RButtonNeg->SetCaption(Text("RButtonNeg"));
    RButtonPos->SetChecked(true);
    // Copies a caption, so it has to follow the applying of the texts.
    LTimeQuittPortPos->SetCaption(LabelTime1->Caption());
    for (int i = 0; i < 16; ++i) {
        ChBoxP1[i]->SetCaption(std::to_string(i));
        CoBoxBereich1->Items().Add(std::to_string(i));
    }
    CoBoxGMALiNr->Items().Add("---");
    CoBoxGMALiNr->SetItemIndex(0);

    // The areas that lines can arm, and those with an armed line.
    const TCfgData& d = Doc().CfgData;
    for (const TCfgLinie& li : d.Linie) {
        const std::uint32_t area = li.Bereich;
        // The two flag arrays have 16 entries; a line with an area beyond them is passed over.
        if (area >= 16) continue;
        if (li.LiFkt == 2 || li.LiFkt == 4) armingArea_[area] = true;
        if (li.ScharfFreigabe != 0) armedArea_[area] = true;
    }
    for (int i = 0; i < 16; ++i)
        if (!armingArea_[i]) ChBoxP1[i]->SetEnabled(false);

    // The first two rows of node 25 get their summary frame at once, still hidden. Other rows get
    // one only when ShowSumStoerFrame needs it.
    if (nodeKind_ == 25 && rowIndex_ < 2) MakeSumFrame();
    ApplyNodeKind();
    Bind();
    const std::string prefix = Ctx().Text("Linie", "TxtGer");
    // With Uebertragung set the device number reads "00" for every module, otherwise it is the
    // module's own number. UpdateAddressLabel makes the matching choice for the address.
    LabelGerP1->SetCaption(prefix + (d.SchnittstAllg.Uebertragung != 0 ? "00" : std::to_string(module_)));
    UpdateAddressLabel();
    BuildPortFunctionList();
    // With an alarm box the function is not the user's to choose: the row is laid out for the
    // function it has, then the combo is locked.
    if (Ctx().AlarmBox != 0) {
        FunctionChange(false);
        CoBoxFkt1->SetEnabled(false);
    }
    // Two lists of opposite sense: DTMF is available except on the types named, SMS only on the
    // types named. The boxes are disabled rather than hidden; device kinds 2 and 7 hide both.
    if (InSet(d.Geraet.DevTyp, {7, 9, 12})) CBoxDTMF1->SetEnabled(false);
    if (!InSet(d.Geraet.DevTyp, {1, 3, 4, 10, 11})) CBoxSms1->SetEnabled(false);
    if (Doc().CfgKunde.DevKind == 2 || Doc().CfgKunde.DevKind == 7) {
        CBoxDTMF1->SetVisible(false);
        CBoxSms1->SetVisible(false);
    }
    UpdateLayout();
    if (ports::AcknowledgeNode(nodeKind_)) AckModeChange();
}

TFrame_PortRec::~TFrame_PortRec() = default;

std::string TFrame_PortRec::Text(const char* key) const {
    return Texts().Text(key);
}

// ---- Construction ------------------------------------------------------------------------------

void TFrame_PortRec::ApplyNodeKind() {
    // Runs once, from the constructor. Some of what it hides can be shown again by FunctionChange,
    // so LoadStore repeats the rule for node 37 and UpdateLayout the one for node 27.
    switch (nodeKind_) {
    case 37:
        CoBoxFkt1->SetEnabled(false);
        for (TControl* c : std::initializer_list<TControl*>{PanelP1, PanelBereich, CBoxInvers1, LabelInvers})
            c->SetVisible(false);
        break;
    case 27:
        for (TControl* c : std::initializer_list<TControl*>{CBoxDTMF1, CBoxSms1, EditPortZeit1, LabelTime1,
                                                            CBoxInvers1, LabelInvers})
            c->SetVisible(false);
        // Without the relay option the first two rows of node 27 have no message options.
        // UpdateLayout applies the same option again, so a change of it shows without rebuilding
        // the row.
        if (rowIndex_ < 2 && !JuvRelay()) {
            CBoxNSL1->SetVisible(false);
            CBoxHlpDsk1->SetVisible(false);
        }
        if (rowIndex_ == 2) UpdateAlarmSimulation();
        defaultName_ = Text(rowIndex_ == 0   ? "DefautTxtStörung"
                            : rowIndex_ == 1 ? "DefautTxtQuittung"
                                             : "DefautTxtFernschalten");
        ApplyFixedNames();
        break;
    case 30:
    case 31:
        if (nodeKind_ == 30) ApplyAcknowledgeNode();
        break;
    case 39:
    case 45:
        ApplyJezRow();
        ApplyFixedNames();
        break;
    default:
        break;
    }
    // Only a preset: the name binding skips the load while the record's name is empty, so this
    // text then stays, and otherwise the stored name replaces it.
    if (!defaultName_.empty()) EditPortBez1->SetText(defaultName_);
}

// For rows without a function combo: the name moves into the combo's place and the options close
// up. By the table's numbers the name edit goes from 281 to 119 and grows from 190 to 210, and the
// options panel goes from 524 to 374. The shifts are relative, so a second call would move the
// controls again.
void TFrame_PortRec::ApplyFixedNames() {
    LabelFkt->SetVisible(false);
    CoBoxFkt1->SetVisible(false);
    LabelBez->SetLeft(LabelFkt->Left() + 10);
    EditPortBez1->SetLeft(CoBoxFkt1->Left() + 10);
    EditPortBez1->SetWidth(EditPortBez1->Width() + 20);
    for (TControl* c : std::initializer_list<TControl*>{LabelInvers, CBoxInvers1, PanelP1})
        c->SetLeft(c->Left() - 150);
}

void TFrame_PortRec::ApplyAcknowledgeNode() {
    for (TControl* c : std::initializer_list<TControl*>{PanelBereich, PanelP1, LabelFkt, CoBoxFkt1})
        c->SetVisible(false);
    const TCfgData& d = Doc().CfgData;
    // FirstLine counts from 1. A value outside 1 to 256 gives function 0, the same as a module
    // whose first line has none, and leaves the row disabled.
    const std::uint32_t first = Doc().ModulRange[module_].FirstLine;
    const std::uint32_t f = first >= 1 && first <= 256 ? d.Linie[first - 1].ModulFkt : 0;
    const bool on = f != 0;
    EditPortBez1->SetEnabled(on);
    // Function 2 presets negative acknowledgement with 2 and 240; any other non-zero function
    // presets the positive one. A later load replaces these values as long as the acknowledge
    // panel is enabled.
    if (f == 2) {
        RButtonNeg->SetChecked(true);
        EditTimeQuittPortPos->SetText("2");
        EditTimeQuittPortNeg->SetText("240");
        CBoxInvers1->SetChecked(true);
    } else {
        if (on) RButtonPos->SetChecked(true);
        CBoxInvers1->SetChecked(false);
    }
    // The panel's enabled flag is also a signal: the polarity binding does not load while it is
    // off.
    if (!on)
        for (TControl* c :
             std::initializer_list<TControl*>{PanelQuittPort, RButtonPos, RButtonNeg, LTimeQuittPortNeg,
                                              LTimeQuittPortPos, EditTimeQuittPortNeg, EditTimeQuittPortPos})
            c->SetEnabled(false);
    LabelGerP1->SetEnabled(on);
    LabelAdrP1->SetEnabled(on);
    LabelNr1->SetCaption(Text("TxtBMA") + " 1");
    LabelGerP1->SetLeft(LabelGerP1->Left() + 30);
    LabelAdrP1->SetLeft(LabelAdrP1->Left() + 30);
    // Everything to the right is placed from the name edit outwards. With the table's numbers the
    // edit runs from 151 to 361, the inversion box starts at 371, its label at 356 and the
    // acknowledge panel at 403. The edit has to be moved first, since the others read its
    // position.
    EditPortBez1->SetLeft(EditPortBez1->Left() - 130);
    EditPortBez1->SetWidth(EditPortBez1->Width() + 20);
    LabelBez->SetLeft(EditPortBez1->Left() + 2);
    const int right = EditPortBez1->Left() + EditPortBez1->Width();
    CBoxInvers1->SetBounds(right + 10, EditPortBez1->Top() + 3, CBoxInvers1->Width(), CBoxInvers1->Height());
    LabelInvers->SetLeft(CBoxInvers1->Left() - 15);
    PanelQuittPort->SetLeft(CBoxInvers1->Left() + CBoxInvers1->Width() + 15);
    PanelQuittPort->SetTop(EditPortBez1->Top() - 2);
    PanelQuittPort->SetVisible(true);
}

// Hides what a JEZ row has no use for and chooses its default name. Rows 0 and 1 have names of
// their own; row 2 is a remote-switching output marked (F), and the rows after it are marked (F2).
void TFrame_PortRec::ApplyJezRow() {
    CBoxInvers1->SetVisible(false);
    LabelInvers->SetVisible(false);
    const char* suffix = " (F2)";
    switch (rowIndex_) {
    case 0:
        for (TControl* c : std::initializer_list<TControl*>{PanelP1, CBoxDTMF1, CBoxSms1, CBoxNSL1,
                                                            CBoxHlpDsk1, EditPortZeit1, LabelTime1})
            c->SetVisible(false);
        // The JEZ function stands in the options column, which shows it.
        PanelP1->SetVisible(true);
        defaultName_ = Text("DefautTxtQuittung") + " (R)";
        return;
    case 1:
        for (TControl* c :
             std::initializer_list<TControl*>{PanelP1, CBoxDTMF1, CBoxNSL1, CBoxHlpDsk1, CBoxSms1})
            c->SetVisible(false);
        defaultName_ = Text("DefautTxtStörung") + " (ST)";
        return;
    case 2:
        suffix = " (F)";
        break;
    default:
        break;
    }
    defaultName_ = Text("DefautTxtFernschalten") + suffix;
}

// ---- Bindings -----------------------------------------------------------------------------------

void TFrame_PortRec::Bind() {
    // The lambdas below keep this reference into the document's port array, so the array must not
    // move while the row exists.
    TCfgPort& rec = Doc().CfgData.Port[portIndex_];
    // Several controls share one record field: two edits are bound to Zeit1, two to Zeit2, and
    // both the polarity and the JEZ combo to Modus. These two flags and the conditions below let
    // only the control that fits the row write its field; without them the last binding stored
    // would win.
    const bool ackRow = ports::AcknowledgeNode(nodeKind_) && rowIndex_ == 0;
    const bool jezRow = ports::JezNode(nodeKind_) && rowIndex_ == 0;
    // A fixed name stays while the record holds none.
    Binding(EditPortBez1)
        .When(
            [this, &rec] {
                return !(ports::FixedNames(nodeKind_) || ports::AcknowledgeNode(nodeKind_)) ||
                       rec.Bez[0] != 0;
            },
            [] { return true; });
    Binding(CoBoxFkt1).OnChange([this] { FunctionChange(true); });
    // The first condition governs loading and is left open here; the second governs storing. The
    // acknowledge row takes Zeit1 from its own edit instead.
    Binding(EditPortZeit1).When(nullptr, [ackRow] { return !ackRow; }).EmptyStores(0).OnChange([this] {
        TimeChange();
    });
    Binding(EditTimeQuittPortPos).When([ackRow] { return ackRow; }).EmptyStores(0).OnChange([this] {
        const std::string fixed =
            ports::CorrectAckTime(EditTimeQuittPortPos->Text(), RButtonNeg->Checked(), "2");
        if (fixed != EditTimeQuittPortPos->Text()) EditTimeQuittPortPos->SetText(fixed);
    });
    // The polarity goes into the correction, as the permitted times depend on it; "240" is handed
    // over as this edit's own default, where the positive edit hands over "2".
    Binding(EditTimeQuittPortNeg).When([ackRow] { return ackRow; }).EmptyStores(0).OnChange([this] {
        const std::string fixed =
            ports::CorrectAckTime(EditTimeQuittPortNeg->Text(), RButtonNeg->Checked(), "240");
        if (fixed != EditTimeQuittPortNeg->Text()) EditTimeQuittPortNeg->SetText(fixed);
    });
    // The first acknowledge row and the first JEZ row do not store this box. In a row with alarm
    // simulation a change of it also decides whether the simulation may be ticked.
    Binding(CBoxNSL1).When(nullptr, [ackRow, jezRow] { return !ackRow && !jezRow; }).OnChange([this] {
        if (AlSimRow()) UpdateAlarmSimulation();
    });
    // Help desk and alarm simulation exclude each other: ticking one clears the other, here and in
    // the simulation's own handler.
    Binding(CBoxHlpDsk1).OnChange([this] {
        if (AlSimRow() && CBoxHlpDsk1->Checked()) ChBoxAlSim->SetChecked(false);
    });
    // Only a port in use is saved with its name: the page says so while the user types.
    Kit().AfterChange = [this] { page_.ShowNamesNotKept(); };
    Binding(ChBoxAlSim).When([this] { return AlSimRow(); }).OnChange([this] {
        if (ChBoxAlSim->Checked()) CBoxHlpDsk1->SetChecked(false);
    });
    // The stored function decides whether the areas are loaded, the selected one whether they are
    // stored. After a change to a function without areas the boxes are therefore not written.
    for (TCheckBox* box : ChBoxP1)
        Binding(box).When([&rec] { return AreaFunction(rec.Fkt); },
                          [this] { return AreaFunction(SelectedCode()); });
    Binding(EditFeld)
        .When([this] { return SelectedCode() == ports::kFktPowerDown; },
              [this] { return SelectedCode() == ports::kFktPowerDown; })
        .EmptyStores(0)
        .OnChange([this] {
            // Letters are dealt with first, then an emptied edit shows 0, the same value that
            // EmptyStores would write.
            GlobalFktControls::CheckNumericEdit(Gf(), EditFeld);
            if (EditFeld->Text().empty()) EditFeld->SetText("0");
        });
    // The path the power-down switches off: one path on every device type, so the combo is
    // disabled and the device type decides what is stored.
    kit::TBinding& weg = Bindings().Custom(
        CoBoxWeg,
        [this, &rec] {
            const std::uint32_t w = rec.Weg;
            // Only an enabled combo shows the stored path; a disabled one, or a path of 2 and
            // above, shows the first item. StoredWeg gets the enabled state and the old value, so
            // that it can decide what to keep.
            CoBoxWeg->SetItemIndex(CoBoxWeg->Enabled() && w < 2 ? static_cast<int>(w) : 0);
        },
        [this, &rec](std::string&) {
            const bool shown = SelectedCode() == ports::kFktPowerDown;
            rec.Weg = ports::StoredWeg(shown, CoBoxWeg->Enabled(), CoBoxWeg->ItemIndex(),
                                       Doc().CfgData.Geraet.DevTyp, rec.Weg);
            return true;
        });
    weg.SetField(&fields::Field(PF::Weg));
    // The acknowledge polarity of the JOQ modules.
    kit::TBinding& polarity = Bindings().Custom(
        RButtonNeg,
        [this, &rec] {
            // With the panel disabled the presets of ApplyAcknowledgeNode stay on show.
            if (!PanelQuittPort->Enabled()) return;
            const std::uint32_t z1 = rec.Zeit1, z2 = rec.Zeit2;
            // Times of 0 and 0 in the record are shown as 2 and 240. The polarity is set after
            // that, and AckModeChange comes last because it reads the polarity: for positive it
            // turns both texts back into 0, for negative it keeps them.
            EditTimeQuittPortPos->SetText(z1 == 0 && z2 == 0 ? "2" : std::to_string(z1));
            EditTimeQuittPortNeg->SetText(z1 == 0 && z2 == 0 ? "240" : std::to_string(z2));
            (rec.Modus == 0 ? RButtonPos : RButtonNeg)->SetChecked(true);
            AckModeChange();
        },
        [this, &rec](std::string&) {
            rec.Modus = RButtonNeg->Checked() ? 1 : 0;
            return true;
        });
    polarity.SetField(&fields::Field(PF::Modus));
    polarity.When([ackRow] { return ackRow; });
    // Set directly on the button and not through a binding, so the handler itself has to ignore
    // changes made by a fill and mark the configuration as modified. Both buttons share it,
    // because either one can change the polarity.
    RButtonPos->OnClick = [this](TObject*) {
        if (Kit().Filling()) return;
        Gf().SetCfgModified();
        AckModeChange();
    };
    RButtonNeg->OnClick = RButtonPos->OnClick;
    if (CoBoxJEZ != nullptr) {
        kit::TBinding& jez = Bindings().Custom(
            CoBoxJEZ,
            [this, &rec] {
                const std::uint32_t code = rec.Modus;
                // A code that is not among the four functions leaves the combo without a
                // selection. The store function then leaves Modus as it is, so an unknown code
                // survives a save.
                int entry = -1;
                for (int i = 0; i < 4; ++i)
                    if (ports::kJezFunctions[i].Code == code) entry = i;
                CoBoxJEZ->SetItemIndex(entry);
            },
            [this, &rec](std::string&) {
                if (CoBoxJEZ->ItemIndex() >= 0) rec.Modus = JezCode();
                return true;
            });
        jez.SetField(&fields::Field(PF::Modus));
        jez.OnChange([this] { JezFunctionChange(); });
        // The time is exchanged only while it is visible, which is the case for function 4. For
        // the other functions Zeit2 keeps the 0 that LoadStore writes before the bindings are
        // stored.
        Binding(EditJezTime)
            .When([this] { return EditJezTime->Visible(); })
            .EmptyStores(240)
            .OnChange([this] {
                GlobalFktControls::CheckNumericEdit(Gf(), EditJezTime);
                if (EditJezTime->Text().empty()) EditJezTime->SetText("240");
            });
    }
    // Trigger and panel line: the trigger is a panel IP destination by its interface number
    // (20 + i), the panel line the combo's number ("---" is none). What the lists cannot show
    // (a destination without a name, a line beyond the list) stays as it is stored.
    kit::TBinding& trigger = Bindings().Custom(
        CBoxAusl,
        [this, &rec] {
            // The list is rebuilt from the present destinations on each load, so the codes
            // searched next match the items on show.
            FillTriggers();
            const std::uint32_t stored = rec.Ausl; // a packed word: by value
            const auto at = std::find(triggerCodes_.begin(), triggerCodes_.end(), stored);
            CBoxAusl->SetItemIndex(at == triggerCodes_.end() ? -1
                                                             : static_cast<int>(at - triggerCodes_.begin()));
        },
        [this, &rec](std::string&) {
            rec.Ausl = TriggerCode();
            return true;
        });
    trigger.SetField(&fields::Field(PF::Ausl));
    kit::TBinding& line = Bindings().Custom(
        CoBoxGMALiNr,
        [this, &rec] {
            const std::uint32_t n = rec.GmaLiNr;
            // The list goes first because its length depends on the trigger, 32 lines or 2, and
            // because filling it resets the selection. A stored line the list does not have gives
            // index -1, and PanelLine then returns the record's value.
            FillPanelLineNumbers(false);
            CoBoxGMALiNr->SetItemIndex(n == 0 ? 0 : CoBoxGMALiNr->Items().IndexOf(std::to_string(n)));
        },
        [this, &rec](std::string&) {
            rec.GmaLiNr = PanelLine();
            return true;
        });
    line.SetField(&fields::Field(PF::GmaLiNr));
    // The lines taken by other ports are left out only when the user enters the combo, as the
    // other rows may have changed since the load.
    CoBoxGMALiNr->OnEnter = [this](TObject*) { FillPanelLineNumbers(true); };
}

// ---- Function list and layout -----------------------------------------------------------------

void TFrame_PortRec::BuildPortFunctionList() {
    storedFkt_ = Doc().CfgData.Port[portIndex_].Fkt;
    const auto list =
        ports::FunctionList(ports::ConditionsOf(Doc(), Ctx().AlarmBox != 0, nodeKind_, storedFkt_));
    codes_.clear();
    for (const ports::TFunctionEntry& e : list)
        codes_.push_back(e.Code);
    const kit::TPageKit::TFillGuard quiet(Kit());
    kit::Offer(Binding(CoBoxFkt1), codes_);
    const auto at = std::find(codes_.begin(), codes_.end(), static_cast<long long>(storedFkt_));
    CoBoxFkt1->SetItemIndex(at == codes_.end() ? -1 : static_cast<int>(at - codes_.begin()));
    // An internal function locks both the function and the trigger. With an alarm box the function
    // alone is locked, and node 37 keeps the lock it got from ApplyNodeKind.
    if (storedFkt_ == ports::kFktInternal) {
        CoBoxFkt1->SetEnabled(false);
        CBoxAusl->SetEnabled(false);
    } else if (Ctx().AlarmBox != 0) {
        CoBoxFkt1->SetEnabled(false);
    } else if (nodeKind_ != 37) {
        CoBoxFkt1->SetEnabled(true);
        CBoxAusl->SetEnabled(true);
    }
    // Remembered so that FunctionChange resets values only when the code really differs from the
    // one just shown.
    lastCode_ = SelectedCode();
}

// Three sources in this order: acknowledge nodes have a fixed function whatever the combo says,
// then comes the selected item, and with nothing selected the function read from the record.
std::uint32_t TFrame_PortRec::SelectedCode() const {
    if (ports::AcknowledgeNode(nodeKind_)) return ports::kFktQuitt;
    const int i = CoBoxFkt1->ItemIndex();
    if (i >= 0 && i < static_cast<int>(codes_.size()))
        return static_cast<std::uint32_t>(codes_[static_cast<std::size_t>(i)]);
    return storedFkt_;
}

// Gives 0 on rows without the JEZ combo and while nothing is selected in it, so callers need no
// null check.
std::uint32_t TFrame_PortRec::JezCode() const {
    const int i = CoBoxJEZ != nullptr ? CoBoxJEZ->ItemIndex() : -1;
    return i >= 0 && i < 4 ? ports::kJezFunctions[i].Code : 0;
}

void TFrame_PortRec::ShowOptions(bool shown) {
    CBoxNSL1->SetVisible(shown);
    CBoxDTMF1->SetVisible(shown && Doc().CfgKunde.DevKind != 2 && Doc().CfgKunde.DevKind != 7);
    CBoxSms1->SetVisible(shown && Doc().CfgKunde.DevKind != 2 && Doc().CfgKunde.DevKind != 7);
    // Hiding the three boxes closes the gap: help desk goes from 148 to 4, the time label from 228
    // to 84, its edit from 331 to 188. Showing them again does not move these back; case 0 in
    // FunctionChange does that itself.
    if (!shown) {
        MoveTo(CBoxHlpDsk1, 4);
        MoveTo(LabelTime1, 84);
        MoveTo(EditPortZeit1, 188);
    }
}

void TFrame_PortRec::SetNameEdit(int left, int width) {
    EditPortBez1->SetLeft(left);
    EditPortBez1->SetWidth(width);
}

// Lays out the whole row for the selected function. `user` is false for fills, which may change
// the layout but keep the record's values. It can be called repeatedly: positions are absolute or
// derived from controls placed before.
void TFrame_PortRec::FunctionChange(bool user) {
    const bool grp2 = Doc().CfgData.Geraet.GrpTyp == 2;
    const std::uint32_t code = SelectedCode();
    if (grp2) {
        LabelGerP1->SetBounds(LabelNr1->Left(), 40, LabelGerP1->Width(), LabelGerP1->Height());
        LabelAdrP1->SetBounds(LabelGerP1->Left() + LabelGerP1->Width() + 7, 40, LabelAdrP1->Width(),
                              LabelAdrP1->Height());
        LabelGerP1->SetVisible(true);
        LabelAdrP1->SetVisible(true);
    }
    // JEZ function 4 shows two times side by side and needs 450; otherwise the panel is as wide as
    // the area panel.
    PanelP1->SetWidth(CoBoxJEZ != nullptr && JezCode() == 4 ? 450 : PanelBereich->Width());
    LabelTime1->SetCaption(Text("LabelTime"));
    const int before = Height();
    const int height = ports::RowHeight(code, grp2);
    // The outer panel takes the full height and the inner one 6 less, as in the layout table with
    // 79 and 73. The page stacks its rows by this height.
    SetHeight(height);
    AdvSmoothPanel1->SetHeight(height);
    PanelPort1_2->SetHeight(height - 6);
    // A port that leaves the summary function gives up its summary settings. They are cleared and
    // stored here because LoadStore writes the summary frame only while it is visible, and it is
    // hidden from now on.
    if (code != ports::kFktSum && FrameSum != nullptr && FrameSum->Visible()) {
        FrameSum->SetVisible(false);
        FrameSum->Clear();
        FrameSum->LoadStore(1);
    }
    const bool fixedLayout = ports::FixedNames(nodeKind_) || ports::AcknowledgeNode(nodeKind_);
    // The columns of rows with fixed names, of acknowledge rows and of node 37 were set by
    // ApplyNodeKind. Case 0 moves columns only for the others, as its absolute positions would
    // undo that arrangement.
    const bool anyOther = !fixedLayout && nodeKind_ != 37;
    bool powerDown = false;
    switch (code) {
    case 0:
        PanelBereich->SetVisible(false);
        if (ports::AcknowledgeNode(nodeKind_) || (nodeKind_ == 27 && rowIndex_ < 2 && !JuvRelay()) ||
            (ports::JezNode(nodeKind_) && rowIndex_ == 1))
            PanelP1->SetVisible(false);
        else if (nodeKind_ != 37)
            PanelP1->SetVisible(true);
        if (anyOther) {
            ShowOptions(true);
            // Back to the places of the layout table, in case another function had moved these
            // controls to the left.
            MoveTo(CBoxHlpDsk1, 148);
            MoveTo(LabelTime1, 228);
            MoveTo(EditPortZeit1, 331);
            EditPortZeit1->SetEnabled(true);
            SetNameEdit(283, 195);
        }
        break;
    case 1:
    case 2:
    case 5:
    case 9:
    case 13:
        PanelBereich->SetVisible(false);
        PanelP1->SetVisible(false);
        SetNameEdit(281, 190);
        break;
    case 3:
    case 4:
        // Function 3 offers the areas that lines can arm, function 4 those with an armed line. The
        // boxes take the place of the hidden options, a little higher: 15 - 7 = 8.
        EnableAreaBoxes(code == 3);
        PanelBereich->SetTop(PanelP1->Top() - 7);
        PanelBereich->SetVisible(Doc().CfgKunde.OptBereich != 0);
        PanelP1->SetVisible(false);
        SetNameEdit(281, 190);
        break;
    case 6:
        // In group type 2 the panel line decides about the summary frame; otherwise the frame is
        // shown if the row has one.
        if (grp2)
            ShowSumStoerFrame(PanelLine());
        else if (FrameSum != nullptr)
            FrameSum->SetVisible(true);
        PanelP1->SetVisible(false);
        PanelBereich->SetVisible(false);
        SetNameEdit(281, 190);
        break;
    case 7:
        break;
    case 8:
        // The controls of the delay and the path are handled together after the switch, so that
        // every other function hides them again.
        powerDown = true;
        PanelBereich->SetVisible(false);
        PanelP1->SetVisible(true);
        ShowOptions(false);
        EditPortZeit1->SetEnabled(false);
        break;
    case 10:
    case 11:
    case 14:
        PanelBereich->SetVisible(false);
        PanelP1->SetVisible(true);
        ShowOptions(false);
        EditPortZeit1->SetEnabled(code != 10);
        // Function 11 needs both the time and the areas, so the area panel goes below the options,
        // at 15 + 23 = 38. A time of 0 is replaced with 180.
        if (code == 11) {
            EnableAreaBoxes(true);
            PanelBereich->SetTop(PanelP1->Top() + PanelP1->Height());
            PanelBereich->SetVisible(Doc().CfgKunde.OptBereich != 0);
            MoveTo(LabelTime1, 100);
            MoveTo(EditPortZeit1, 206);
            if (EditPortZeit1->Text() == "0") EditPortZeit1->SetText("180");
        }
        SetNameEdit(281, 190);
        break;
    case 12:
        PanelBereich->SetVisible(false);
        PanelP1->SetVisible(false);
        // An empty name takes the function's own text; a name already there is kept.
        if (EditPortBez1->Text().empty()) EditPortBez1->SetText(CoBoxFkt1->Text());
        SetNameEdit(281, 190);
        break;
    default:
        break;
    }
    // The modem power-down's delay and path exist with that function only.
    NLabel->SetVisible(powerDown);
    EditFeld->SetVisible(powerDown);
    CoBoxWeg->SetVisible(powerDown);
    if (powerDown) {
        // Each control is placed behind the previous one. With the time edit at 188 and 30 wide,
        // the label starts at 188 + 30 + 10 = 228, the edit at 228 + 60 + 5 = 293 with a width of
        // 25, and the panel ends at 322. This relies on ShowOptions(false) having moved the time
        // edit.
        NLabel->SetBounds(EditPortZeit1->Left() + EditPortZeit1->Width() + 10, LabelTime1->Top(), 60, 13);
        EditFeld->SetBounds(NLabel->Left() + NLabel->Width() + 5, EditPortZeit1->Top(),
                            EditPortZeit1->Width() - 5, EditPortZeit1->Height());
        // Filled on first use. The device type yields a single path, so the count is 1 and the
        // combo is disabled.
        if (CoBoxWeg->Items().Count() == 0) {
            const std::uint32_t devTyp = Doc().CfgData.Geraet.DevTyp;
            CoBoxWeg->Items().Add(Gf().InsertWegTypNames(ports::PowerDownPath(devTyp) == 0 ? "%1" : "%2"));
            CoBoxWeg->SetItemIndex(0);
            CoBoxWeg->SetEnabled(CoBoxWeg->Items().Count() != 1);
        }
        CoBoxWeg->SetBounds(CoBoxFkt1->Left() + CoBoxFkt1->Width() + 2, CoBoxFkt1->Top(), 50,
                            CoBoxFkt1->Height());
        PanelP1->SetWidth(EditFeld->Left() + EditFeld->Width() + 4);
        // The name makes room for the path combo: it starts at 281 + 50 + 2 = 333 and ends at 470,
        // about where the normal edit of 281 + 190 ends.
        SetNameEdit(CoBoxWeg->Left() + CoBoxWeg->Width() + 2, 137);
        LabelBez->SetCaption(Text("LabelWayBez"));
    } else if (code != 7) {
        LabelBez->SetCaption(Text("LabelBez"));
    }
    // Only the user's change of the function resets what the new function does not keep: a
    // refill that brings another function shows the record as it is.
    if (user && code != lastCode_ && Doc().Restoring == 0) {
        // The rules work on a plain copy of the row's state and not on the controls; the result is
        // written back below under a fill guard.
        ports::TRowState s;
        s.Time = EditPortZeit1->Text();
        s.TimeShown = EditPortZeit1->Visible();
        s.TimeEnabled = EditPortZeit1->Enabled();
        s.Invers = CBoxInvers1->Checked();
        s.InversShown = CBoxInvers1->Visible();
        ports::ResetOnFunctionChange(code, s);
        const kit::TPageKit::TFillGuard quiet(Kit());
        // For function kFktSirene the kept time also has to pass the limits of the new function;
        // for the others the rule's result is taken as it is.
        EditPortZeit1->SetText(code == ports::kFktSirene ? ports::CorrectSwitchingTime(s.Time, code, false)
                                                         : s.Time);
        EditPortZeit1->SetEnabled(s.TimeEnabled);
        for (TCheckBox* b : {CBoxNSL1, CBoxDTMF1, CBoxHlpDsk1, CBoxSms1})
            b->SetChecked(false);
        CBoxInvers1->SetChecked(s.Invers);
        for (TCheckBox* b : ChBoxP1)
            b->SetChecked(false);
        // A newly chosen power-down starts with a delay of 5.
        if (powerDown) EditFeld->SetText("5");
    }
    lastCode_ = code;
    // Only a user's change restacks the page from here. After a load the page arranges all rows
    // once, so that is not repeated for each row.
    if (user && Height() != before) Port().ArrangePortRecs(false);
}

// Corrects the time for the selected function, with limits of its own for the first JEZ row. The
// focus goes back to the edit only when the rule asks for it, and not while the page is being
// built.
void TFrame_PortRec::TimeChange() {
    GlobalFktControls::CheckNumericEdit(Gf(), EditPortZeit1);
    const bool jez = ports::JezNode(nodeKind_) && rowIndex_ == 0;
    const std::string fixed = ports::CorrectSwitchingTime(EditPortZeit1->Text(), SelectedCode(), jez);
    if (fixed == EditPortZeit1->Text()) return;
    EditPortZeit1->SetText(fixed);
    if (ports::FocusAfterCorrection(SelectedCode(), jez) && Doc().FramesReady != 0 &&
        EditPortZeit1->CanFocus()) {
        EditPortZeit1->SetFocus();
        EditPortZeit1->SelectAll();
    }
}

// Positive acknowledgement has no times, so both are hidden and set to 0. For the negative one a
// single 0 is enough to put in both defaults: 7 and 0 become 2 and 240, while 7 and 30 stay.
void TFrame_PortRec::AckModeChange() {
    if (!ports::AcknowledgeNode(nodeKind_)) return;
    const bool negative = RButtonNeg->Checked();
    for (TControl* c : std::initializer_list<TControl*>{LTimeQuittPortNeg, LTimeQuittPortPos,
                                                        EditTimeQuittPortNeg, EditTimeQuittPortPos})
        c->SetVisible(negative);
    const kit::TPageKit::TFillGuard quiet(Kit());
    if (!negative) {
        EditTimeQuittPortPos->SetText("0");
        EditTimeQuittPortNeg->SetText("0");
    } else if (EditTimeQuittPortPos->Text() == "0" || EditTimeQuittPortNeg->Text() == "0") {
        EditTimeQuittPortPos->SetText("2");
        EditTimeQuittPortNeg->SetText("240");
    }
    PanelQuittPort->SetWidth(EditTimeQuittPortPos->Left() + EditTimeQuittPortPos->Width() + 3);
}

// Serves the user's change and the load alike. Comparing with the stored code tells them apart: a
// timed function equal to the record's keeps the shown time, another one resets it to 0. Function
// 1 has no time, so its edit is hidden and set to 0 in both cases.
void TFrame_PortRec::JezFunctionChange() {
    const std::uint32_t code = JezCode();
    const std::uint32_t stored = Doc().CfgData.Port[portIndex_].Modus;
    const bool timed = code != 1;
    LabelTime1->SetVisible(timed);
    EditPortZeit1->SetVisible(timed);
    if ((timed && code != stored) || !timed) EditPortZeit1->SetText("0");
    const bool four = code == 4;
    // Asked before the edit is made visible, so 240 is put in only when function 4 is newly shown
    // and does not overwrite a time already on show.
    if (four && !EditJezTime->Visible()) EditJezTime->SetText("240");
    LabelJezTime->SetVisible(four);
    EditJezTime->SetVisible(four);
    PanelP1->SetWidth(four ? 450 : 330);
    // Function 4 moves the switching time 140 to the right, from 180 to 320 and from 273 to 413,
    // to make room for the additional time in front of it.
    MoveTo(LabelTime1, four ? 320 : 180);
    MoveTo(EditPortZeit1, four ? 413 : 273);
}

// ---- Options and areas ----------------------------------------------------------------------

bool TFrame_PortRec::JuvRelay() const {
    return Doc().CfgKunde.OptJUVRel != 0;
}

// Only the third row of node 27 or of an acknowledge node can have alarm simulation, and only with
// the customer option for it.
bool TFrame_PortRec::AlSimRow() const {
    return rowIndex_ == 2 && (nodeKind_ == 27 || ports::AcknowledgeNode(nodeKind_)) &&
           (Doc().CfgKunde.OptFlags & kCfgOptAlSim) != 0;
}

void TFrame_PortRec::UpdateAlarmSimulation() {
    ChBoxAlSim->SetCaption(Text("LabelAlSim"));
    if ((Doc().CfgKunde.OptFlags & kCfgOptAlSim) != 0) {
        ChBoxAlSim->SetBounds(CBoxDTMF1->Left(), CBoxDTMF1->Top(), 95, ChBoxAlSim->Height());
        ChBoxAlSim->SetVisible(true);
        // The simulation depends on the NSL box: without that tick it is disabled and cleared.
        // When offered it stands in the DTMF box's place, and help desk moves to 180 to give it
        // room, or to 104 without it.
        ChBoxAlSim->SetEnabled(CBoxNSL1->Checked());
        if (!CBoxNSL1->Checked()) ChBoxAlSim->SetChecked(false);
        MoveTo(CBoxHlpDsk1, 180);
    } else {
        ChBoxAlSim->SetVisible(false);
        ChBoxAlSim->SetWidth(46);
        ChBoxAlSim->SetChecked(false);
        MoveTo(CBoxHlpDsk1, 104);
    }
}

void TFrame_PortRec::UpdateAddressLabel() {
    const bool continuous = Doc().CfgData.SchnittstAllg.Uebertragung != 0;
    LabelAdrP1->SetCaption(Ctx().Text("Linie", "TextAdr") +
                           std::to_string(continuous ? portIndex_ + 1 : rowIndex_ + 1));
}

// Changes only which boxes can be used. Ticks on disabled boxes remain until
// ClearDisabledAreaBoxes removes them.
void TFrame_PortRec::EnableAreaBoxes(bool armingAreas) {
    for (int i = 0; i < 16; ++i)
        ChBoxP1[i]->SetEnabled(armingAreas ? armingArea_[i] : armedArea_[i]);
}

void TFrame_PortRec::ClearDisabledAreaBoxes() {
    // While the areas are hidden nothing is cleared, so the ticks stay as they are.
    if (!PanelBereich->Visible()) return;
    for (TCheckBox* b : ChBoxP1)
        if (!b->Enabled()) b->SetChecked(false);
}

// Takes out the areas of arming lines on modules of kind 6. It must run after the function layout,
// as EnableAreaBoxes would enable these boxes again.
void TFrame_PortRec::DisableJavArmedAreas() {
    const TCfgData& d = Doc().CfgData;
    const bool virt = d.SchnittstAllg.LiBuendel != 0;
    for (const TCfgLinie& li : d.Linie) {
        if ((li.LiFkt != 2 && li.LiFkt != 4) || li.ModulArt != 6) continue;
        std::uint32_t area = li.Bereich;
        if (virt) {
            // With bundled lines the area comes from the line's group, not from the line. Groups
            // count from 1, so group 1 is entry 0; 0 means no group, and numbers above 32 lie
            // outside the table.
            const std::uint32_t group = li.VirtLiNr;
            if (group == 0 || group > 32) continue;
            area = d.VirtLinie[group - 1].Bereich;
        }
        if (area < 16) ChBoxP1[area]->SetEnabled(false);
    }
}

// Leaves the frame hidden and without data; whoever shows it also has to see that it is loaded.
void TFrame_PortRec::MakeSumFrame() {
    FrameSum = new TFrameSumStoerP(Page(), portIndex_, 0);
    FrameSum->SetName("FrameSum" + std::to_string(rowIndex_));
    FrameSum->SetParent(PanelPort1_2);
    FrameSum->SetBounds(549, LabelInvers->Top(), 262, 282);
    FrameSum->ChBoxSumRuheLiSt->SetVisible(false);
    FrameSum->SetVisible(false);
}

void TFrame_PortRec::ShowSumStoerFrame(std::uint32_t line) {
    if (line == 1 || line == 2) {
        if (FrameSum == nullptr) {
            MakeSumFrame();
            FrameSum->LoadStore(0);
        }
        FrameSum->SetVisible(true);
        return;
    }
    if (FrameSum == nullptr || !FrameSum->Visible()) return;
    FrameSum->SetVisible(false);
    FrameSum->Clear();
    FrameSum->LoadStore(1);
}

// Fills the combo and triggerCodes_ in step, starting with "---" for code 0. Destinations without
// a name are left out, so an index is not a destination number: with only the destinations 0 and 3
// named, item 2 stands for destination 3.
void TFrame_PortRec::FillTriggers() {
    triggerCodes_ = {0};
    TStrings& items = CBoxAusl->Items();
    items.Clear();
    items.Add("---");
    for (int i = 0; i < gmaip::kDestinations; ++i) {
        const std::string name = rtl::FromRecordText(Doc().CfgData.GmaIpZiel[i].Name);
        if (name.empty()) continue;
        items.Add(name);
        triggerCodes_.push_back(gmaip::InterfaceOf(i));
    }
}

// With nothing selected, as for a stored destination that has no name, the record's trigger is
// returned, so storing the row does not lose it.
std::uint32_t TFrame_PortRec::TriggerCode() const {
    const int at = CBoxAusl->ItemIndex();
    if (at >= 0 && at < static_cast<int>(triggerCodes_.size()))
        return triggerCodes_[static_cast<std::size_t>(at)];
    return Doc().CfgData.Port[portIndex_].Ausl;
}

std::uint32_t TFrame_PortRec::PanelLine() const {
    // As with the trigger, no selection means that the list could not show the stored line, and
    // the record's value is kept.
    if (CoBoxGMALiNr->ItemIndex() < 0) return Doc().CfgData.Port[portIndex_].GmaLiNr;
    return static_cast<std::uint32_t>(ports::TextValue(CoBoxGMALiNr->Text()));
}

void TFrame_PortRec::FillPanelLineNumbers(bool excludeUsed) {
    // A panel IP destination has 32 lines; the trigger none, two.
    const std::uint32_t trigger = TriggerCode();
    const int count = trigger >= 20 ? 32 : 2;
    const std::string remembered = CoBoxGMALiNr->Text();
    // Brings the records up to date with the rows first, because the search below reads the
    // records and not the other rows' controls.
    if (excludeUsed) Port().StoreRowTriggers();
    const TCfgData& d = Doc().CfgData;
    TStrings& items = CoBoxGMALiNr->Items();
    items.Clear();
    items.Add("---");
    for (int n = 1; n <= count; ++n) {
        bool used = false;
        // The number now selected stays on offer even if another port has it too, so that opening
        // the list does not change the choice. The row's own port and ports not in use do not take
        // a line away.
        if (excludeUsed && std::to_string(n) != remembered)
            for (int p = 0; p < 152; ++p)
                if (p != portIndex_ && d.Port[p].Ausl == trigger &&
                    d.Port[p].GmaLiNr == static_cast<std::uint32_t>(n) && d.Port[p].Belegt != 0)
                    used = true;
        if (!used) items.Add(std::to_string(n));
    }
    // Without exclusion the selection falls to "---", and the load that called this selects the
    // stored line afterwards.
    const int at = excludeUsed ? items.IndexOf(remembered) : -1;
    CoBoxGMALiNr->SetItemIndex(at < 0 ? 0 : at);
}

void TFrame_PortRec::StoreTriggers() {
    TCfgPort& rec = Doc().CfgData.Port[portIndex_];
    const std::uint32_t line = PanelLine(), trigger = TriggerCode();
    rec.GmaLiNr = line;
    rec.Ausl = trigger;
}

// ---- Exchange -------------------------------------------------------------------------------------

void TFrame_PortRec::UpdateLayout() {
    if (nodeKind_ == 27) {
        if (rowIndex_ < 2) {
            PanelP1->SetVisible(JuvRelay());
            CBoxNSL1->SetVisible(JuvRelay());
            CBoxHlpDsk1->SetVisible(JuvRelay());
        }
        LabelInvers->SetVisible(JuvRelay());
        CBoxInvers1->SetVisible(JuvRelay());
        UpdateAlarmSimulation();
    }
    if (ports::AcknowledgeNode(nodeKind_)) UpdateAlarmSimulation();
    BuildPortFunctionList();
    if (AreaFunction(SelectedCode())) PanelBereich->SetVisible(Doc().CfgKunde.OptBereich != 0);
    ClearDisabledAreaBoxes();
    if (FrameSum != nullptr) FrameSum->UpdateS1Dev();
}

// Loading selects the function before the bindings run, because their conditions ask SelectedCode,
// and lays the row out after them. Storing writes straight into the record and may stop halfway;
// the page's snapshot then restores it.
void TFrame_PortRec::LoadStore(int dir) {
    if (dir == 0) {
        {
            const kit::TPageKit::TFillGuard fill(Kit());
            BuildPortFunctionList();
            Bindings().Load();
            const TCfgPort& rec = Doc().CfgData.Port[portIndex_];
            // These two boxes are hidden without the relay option. Clearing them keeps hidden
            // ticks from making the port count as in use.
            if (nodeKind_ == 27 && rowIndex_ < 2 && !JuvRelay()) {
                CBoxNSL1->SetChecked(false);
                CBoxHlpDsk1->SetChecked(false);
            }
            if (CoBoxJEZ != nullptr) {
                // JezFunctionChange puts 240 into a time that has just become visible, so the
                // stored value is shown after it. The binding alone would not do, as it exchanges
                // the edit only while it is visible.
                const std::uint32_t z2 = rec.Zeit2;
                JezFunctionChange();
                EditJezTime->SetText(std::to_string(z2));
            }
            FunctionChange(false);
            // Visible only once FunctionChange has laid out the power-down, hence filled here from
            // the record and not left to the binding.
            if (EditFeld->Visible())
                EditFeld->SetText(std::to_string(static_cast<std::uint32_t>(rec.Verzoegerung)));
            if (FrameSum != nullptr && FrameSum->Visible()) FrameSum->LoadStore(0);
        }
        // FunctionChange may have shown panels again, and node 37 shows none of them.
        if (nodeKind_ == 37) {
            CoBoxFkt1->SetEnabled(false);
            for (TControl* c :
                 std::initializer_list<TControl*>{PanelP1, PanelBereich, CBoxInvers1, LabelInvers})
                c->SetVisible(false);
        }
        DisableJavArmedAreas();
        if (AlSimRow()) UpdateAlarmSimulation();
        return;
    }
    if (Doc().CfgKunde.ViewOnly != 0) return;
    Doc().StoreError = 0;
    TCfgPort& rec = Doc().CfgData.Port[portIndex_];
    rec.PortNr = static_cast<std::uint32_t>(portIndex_);
    std::fill(std::begin(rec.Res089), std::end(rec.Res089), std::uint8_t{0});
    std::fill(std::begin(rec.Res101), std::end(rec.Res101), std::uint8_t{0});
    // The times start from 0 because the bindings write only those that apply to this row. On a
    // JEZ row with a function other than 4, Zeit2 thus ends as 0.
    rec.Zeit1 = 0;
    rec.Zeit2 = 0;
    const std::uint32_t code = SelectedCode();
    // Changed in the edit before the bindings are stored, so the page shows what the record gets:
    // 3 becomes 5.
    if (code == ports::kFktAnruf && ports::TextValue(EditPortZeit1->Text()) < 5) EditPortZeit1->SetText("5");
    // Without the area option the port follows area 0.
    if (AreaFunction(code) && Doc().CfgKunde.OptBereich == 0) ChBoxP1[0]->SetChecked(true);
    if (!Bindings().Store()) {
        Doc().StoreError = 1;
        return;
    }
    // The delay belongs to the power-down alone; its edit is not exchanged for other functions, so
    // an old delay would otherwise remain.
    if (code != ports::kFktPowerDown) rec.Verzoegerung = 0;
    // Written after the bindings, because the hidden function combo of these rows does not give
    // the function.
    if (ports::AcknowledgeNode(nodeKind_)) rec.Fkt = ports::kFktQuitt;
    // The module, position and type are kept only for a port in use; otherwise all four fields are
    // zeroed, so a port given up is free again for the search for panel lines.
    if (InUse()) {
        rec.Modul = static_cast<std::uint32_t>(module_);
        rec.ModulPos = static_cast<std::uint32_t>(rowIndex_);
        rec.ModulTyp = ports::ModulTypOfNode(nodeKind_, Doc().CfgData.Geraet.GrpTyp);
        rec.Belegt = 1;
    } else {
        rec.Modul = rec.ModulPos = rec.ModulTyp = rec.Belegt = 0;
    }
    if (FrameSum != nullptr && FrameSum->Visible()) FrameSum->LoadStore(1);
}

// Nothing is lost if the name is empty, its edit is disabled or the node has fixed names.
// Otherwise the port must be in use and its node must have a module type other than 0.
bool TFrame_PortRec::NameKept() const {
    return EditPortBez1->Text().empty() || !EditPortBez1->Enabled() || ports::FixedNames(nodeKind_) ||
           (InUse() && ports::ModulTypOfNode(nodeKind_, Doc().CfgData.Geraet.GrpTyp) != 0);
}

// Asks the controls and not the record, so the answer follows what the user has just set. The
// trigger counts only beyond its first item "---".
bool TFrame_PortRec::InUse() const {
    ports::TUse use;
    use.Nsl = CBoxNSL1->Checked();
    use.Sms = CBoxSms1->Checked();
    use.Dtmf = CBoxDTMF1->Checked();
    use.Invers = CBoxInvers1->Checked();
    use.HlpDsk = CBoxHlpDsk1->Checked();
    use.FirstFunctionSelected = CoBoxFkt1->ItemIndex() == 0;
    use.TriggerAfterFirst = CBoxAusl->ItemIndex() > 0;
    return ports::InUse(use, nodeKind_);
}

// Gives the message that refuses the store, or an empty string. It writes nothing, which lets the
// page ask all rows before the first one is stored. Node 37 is not checked.
std::string TFrame_PortRec::CheckRow() const {
    if (nodeKind_ == 37) return {};
    ports::TUse use;
    use.Nsl = CBoxNSL1->Checked();
    use.Sms = CBoxSms1->Checked();
    use.Dtmf = CBoxDTMF1->Checked();
    use.Invers = CBoxInvers1->Checked();
    use.HlpDsk = CBoxHlpDsk1->Checked();
    use.FirstFunctionSelected = CoBoxFkt1->ItemIndex() == 0;
    use.TriggerAfterFirst = CBoxAusl->ItemIndex() > 0;
    const bool inUse =
        ports::InUse(use, nodeKind_) && ports::ModulTypOfNode(nodeKind_, Doc().CfgData.Geraet.GrpTyp) != 0;
    // A port in use needs a name; the message begins with the row's number, counted from 1.
    if (inUse && EditPortBez1->Text().empty())
        return Text("LabelPorts") + " " + std::to_string(rowIndex_ + 1) + ": " + Text("MsgBezError");
    // In group type 2 a named port also needs a panel line. Only a selected "---" is refused; an
    // index of -1 stands for a stored line the list cannot show and passes.
    if (Doc().CfgData.Geraet.GrpTyp == 2 && CoBoxGMALiNr->ItemIndex() == 0 && !EditPortBez1->Text().empty())
        return Ctx().Text("Allg", "MsgKonfigError") + "! " + Ctx().Text("Allg", "MsgGMAOhnePo");
    return {};
}
