/*
 * Shows either the acknowledge port with the summary fault port or one row for each output port of
 * a module; the node kind decides which, and the controls of the other form are not built. Loading
 * fills the page's own bindings, then the sub frames, then the layout and the note on names, which
 * read what the fill has set. Storing checks the rows first, writes in a fixed order and puts the
 * saved areas back if a part refuses. Rows call back into the page to be restacked, to update that
 * note and to write their triggers.
 */
#include "ui/ports/FramePort.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/PortRules.h"
#include "core/ProgramContext.h"
#include "core/fields/PortAllg.h"
#include "rtl/Files.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/ports/FramePortRec.h"
#include "ui/ports/FrameSumStoerP.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <string>

namespace {

namespace PA = fields::PortAllg;
using PortPage = TFrame_Port;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;

// The child controls name their parent by this string, so the group box and its children must use
// the same one.
constexpr const char* kQuittGroup = "GroupBoxPQuitt";

// clang-format off
constexpr kit::TCtl<PortPage> kPortPageLayout[] = {
    {Into<&PortPage::LabelPorts>, "LabelPorts", {12, 12, 600, 24}, 0, -1, kTitle},
    {Into<&PortPage::LabelSumPort>, "LabelSumPort", {330, 12, 250, 24}, 0, -1, kTitle | kHidden},
    {Into<&PortPage::ScrollBoxPort>, "ScrollBoxPort", {0, 42, 915, 600}, 0, 0, kHidden},
    {Into<&PortPage::LabelNotKept>, "LabelNotKept", {12, 456, 840, 13}, 0, -1, kHidden},
};
// Built only on the acknowledge page. On a module's page these pointers stay null, so code that
// uses them has to ask AcknowledgePage() first.
constexpr kit::TCtl<PortPage> kAckLayout[] = {
    {Into<&PortPage::GroupBoxPQuitt>, kQuittGroup, {330, 42, 251, 215}, 0, 1, 0},
    {Into<&PortPage::ImageNQ>, "ImageNQ", {5, 22, 235, 80}, 0, -1, kHidden, kQuittGroup},
    {Into<&PortPage::LabelQuittPortFkt>, "LabelQuittPortFkt", {8, 124, 100, 13}, PA::QuittPortFkt, -1, kCaption, kQuittGroup},
    {Into<&PortPage::ComboBoxQuittPortFkt>, "ComboBoxQuittPortFkt", {114, 121, 130, 21}, PA::QuittPortFkt, 0, kDropDownList, kQuittGroup},
    {Into<&PortPage::LabelSchaltzeit>, "LabelSchaltzeit", {8, 148, 100, 13}, PA::PQuittSchaltz, -1, kCaption | kHidden, kQuittGroup},
    {Into<&PortPage::EditPQuittSchaltz>, "EditPQuittSchaltz", {109, 145, 37, 21}, kit::Entry(PA::PQuittSchaltz).Limited(3), 1, kHidden, kQuittGroup},
    {Into<&PortPage::ButtonSekMin>, "ButtonSekMin", {150, 144, 25, 21}, 0, 2, 0, kQuittGroup},
    {Into<&PortPage::LabelZeitBisStoe>, "LabelZeitBisStoe", {8, 167, 100, 13}, PA::ZeitBisStoe, -1, kCaption | kHidden, kQuittGroup},
    {Into<&PortPage::EditZeitBisStoe>, "EditZeitBisStoe", {109, 164, 37, 21}, PA::ZeitBisStoe, 3, kHidden, kQuittGroup},
    {Into<&PortPage::ChBoxPQuittRuhe>, "ChBoxPQuittRuhe", {8, 184, 138, 17}, PA::PQuittRuhe, 4, kCaption, kQuittGroup},
};
// clang-format on

/// The page tree's height, which bounds the rows shown before they scroll.
constexpr int kTreeHeight = 630;

} // namespace

// A negative node stands for the acknowledge page, and the module is clamped to 0 to 15 because it
// indexes ModulRange here and in the rows. The controls and sub frames must exist before LoadStore
// fills them.
TFrame_Port::TFrame_Port(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Port)), nodeKind_(args.Node < 0 ? kAckNode : args.Node),
      module_(std::clamp(args.Module, 0, 15)) {
    Doc().FramesReady = 0;
    SetName("FramePort");
    SetBounds(0, 0, 917, 650);
    AdvGroupBox1->SetBounds(0, 0, 914, 650);
    kit::Build(*this, AdvGroupBox1, kPortPageLayout, &Texts());
    minutesText_ = Ctx().Text("Routine", "Label2WayMin");
    secondsText_ = Ctx().Text("Routine", "Label2WaySek");
    const TModulRange& range = Doc().ModulRange[module_];
    // The node is clamped for the lookup of its tree text only; nodeKind_ itself keeps the number
    // it was given.
    LabelPorts->SetCaption(ports::Heading(Text("LabelPorts"),
                                          Ctx().TreeNodeText[std::clamp(nodeKind_, 0, 50)], range.FirstPort,
                                          range.LastPort));
    if (AcknowledgePage())
        BuildAcknowledgePage();
    else
        BuildRows();
    ApplyTexts();
    if (AcknowledgePage()) {
        // Replaces the port heading set above: here the two headings repeat the captions of the
        // group boxes that stand below them.
        LabelPorts->SetCaption(FrameSum->GroupBoxPSumm->Caption());
        LabelSumPort->SetCaption(GroupBoxPQuitt->Caption());
        ButtonSekMin->SetHint(Global_Fkt::DollarToLineFeed(Ctx().Text("Routine", "HintSetMinSek")));
        ButtonSekMin->ShowHint = true;
    }
    LoadStore(0);
    Doc().FramesReady = 1;
    // FramesReady has to be 1 by now, as ArrangePortRecs without force does nothing before that.
    ArrangePortRecs(false);
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
}

TFrame_Port::~TFrame_Port() = default;

TCfgPage* MakePortPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Port(owner, args);
}

void TFrame_Port::BuildAcknowledgePage() {
    FrameSum = new TFrameSumStoerP(*this, 0, 1);
    FrameSum->SetName("FrameSum1");
    FrameSum->SetVisible(false);
    FrameSum->SetParent(AdvGroupBox1);
    // Subtracting the group box's own inset brings its left edge, not the frame's, under the
    // heading. The top is the heading's 12 plus its height of 24 plus 10, so 46 by the layout's
    // numbers; GroupBoxPQuitt gets the same top below, in place of the table's 42.
    FrameSum->SetBounds(LabelPorts->Left() - FrameSum->GroupBoxPSumm->Left(),
                        LabelPorts->Top() + LabelPorts->Height() + 10, FrameSum->Width(), FrameSum->Height());
    ImageSumPort = new TImage(this);
    ImageSumPort->SetName("ImageSumPort");
    ImageSumPort->SetParent(FrameSum->AdvGroupBox1);
    ImageSumPort->SetBounds(12, 22, 235, 80);
    ImageSumPort->SetVisible(false);
    FrameSum->ShiftDown();
    kit::Build(*this, AdvGroupBox1, kAckLayout, &Texts());
    GroupBoxPQuitt->SetCaption(Ctx().Text("FrameSystem", "GroupBoxPQuitt"));
    GroupBoxPQuitt->SetTop(LabelPorts->Top() + LabelPorts->Height() + 10);
    LabelSumPort->SetVisible(true);
    FrameSum->SetVisible(true);
    // Device subtype 3 takes four digits where the layout limits the edit to three.
    if (Doc().CfgData.Geraet.DevSubTyp == 3) EditPQuittSchaltz->MaxLength = 4;
    ShowPicture(ImageNQ, "Bild_NQ");
    ShowPicture(ImageSumPort, "Bild_sum");

    // A switching time left empty is stored as 2, a time to fault left empty as 0.
    Binding(EditPQuittSchaltz).EmptyStores(2).OnChange([this] { SwitchingTimeChange(); });
    Binding(EditZeitBisStoe).EmptyStores(0).Keys(Global_Fkt::KeyPressDigitsW).OnChange([this] {
        TimeToFaultChange();
    });
    Binding(EditPQuittSchaltz).Keys(Global_Fkt::KeyPressDigitsW);
    // The unit as the user chose it: equal texts for both units cannot lose it.
    TCfgPortAllg& allg = Doc().CfgData.PortAllg;
    // A button has no value to bind, so the two functions carry the unit between SekMin and
    // minutes_. Any non-zero SekMin loads as minutes and is stored as 1. The captured reference
    // points into the document, whose record must stay in place as long as the page lives.
    kit::TBinding& unit = Bindings().Custom(
        ButtonSekMin,
        [this, &allg] {
            minutes_ = allg.SekMin != 0;
            ShowUnit();
        },
        [this, &allg](std::string&) {
            allg.SekMin = minutes_ ? 1 : 0;
            return true;
        });
    unit.SetField(&fields::Field(PA::SekMin));
    // A click only flips the unit; the number in the edit is not converted.
    unit.OnChange([this] {
        minutes_ = !minutes_;
        ShowUnit();
    });
}

void TFrame_Port::BuildRows() {
    const int count = ports::RowCount(Doc().ModulRange[module_], nodeKind_, Doc().CfgKunde.OptLiFkt != 0);
    // FirstPort counts from 1 and the port records from 0: with FirstPort 9 the first row edits
    // record 8, the next one record 9.
    const int first = static_cast<int>(Doc().ModulRange[module_].FirstPort) - 1;
    for (int i = 0; i < count; ++i) {
        auto* row = new TFrame_PortRec(*this, module_, nodeKind_, first + i, i);
        row->SetParent(ScrollBoxPort);
        row->SetLeft(1);
        row->SetVisible(true);
        // The vector's order is the port order, and checking, storing and stacking all follow it.
        rows_.push_back(row);
    }
    if (!rows_.empty()) ScrollBoxPort->SetWidth(rows_.front()->Width() + 2);
    ScrollBoxPort->SetBorderStyle(TBorderStyle::bsNone);
    ScrollBoxPort->SetVisible(true);
}

void TFrame_Port::ShowPicture(TImage* image, const char* name) {
    image->SetProportional(true);
    image->SetStretch(true);
    // The pictures belong to device kind 4; for other kinds the image stays hidden as it was
    // built. A file that is absent or cannot be loaded hides it too.
    if (Doc().CfgKunde.DevKind != 4) return;
    const std::string path = Ctx().ProgramPath + "Image\\" + name + ".png";
    image->SetVisible(rtl::FileExists(path) && image->Picture().LoadFromFile(rtl::ToFsPath(path)));
    image->SetTransparent(true);
}

void TFrame_Port::ShowUnit() {
    ButtonSekMin->SetCaption(minutes_ ? minutesText_ : secondsText_);
}

void TFrame_Port::SwitchingTimeChange() {
    GlobalFktControls::CheckNumericEdit(Gf(), EditPQuittSchaltz);
    const std::string fixed = ports::CorrectAckSwitchingTime(EditPQuittSchaltz->Text());
    // Text that is already acceptable returns here, so the caret is left alone while the user
    // types valid input. Only a corrected text is selected for retyping, and CanFocus is asked
    // first because the VCL raises an exception when a hidden or disabled control is given the
    // focus.
    if (fixed == EditPQuittSchaltz->Text()) return;
    EditPQuittSchaltz->SetText(fixed);
    if (EditPQuittSchaltz->CanFocus()) {
        EditPQuittSchaltz->SetFocus();
        EditPQuittSchaltz->SelectAll();
    }
}

// The same sequence as for the switching time, with the limits of the time to fault: numeric
// check, correction, and focus only if the text had to change.
void TFrame_Port::TimeToFaultChange() {
    GlobalFktControls::CheckNumericEdit(Gf(), EditZeitBisStoe);
    const std::string fixed = ports::CorrectTimeToFault(EditZeitBisStoe->Text());
    if (fixed == EditZeitBisStoe->Text()) return;
    EditZeitBisStoe->SetText(fixed);
    if (EditZeitBisStoe->CanFocus()) {
        EditZeitBisStoe->SetFocus();
        EditZeitBisStoe->SelectAll();
    }
}

void TFrame_Port::LoadStore(int dir) {
    if (dir == 0) {
        {
            // The guard covers just the page's own controls; the sub frames below are loaded after
            // it has ended.
            const TFillGuard fill(Kit());
            Bindings().Load();
            // A time the acknowledge port cannot have shows as the page would correct it.
            if (AcknowledgePage())
                EditPQuittSchaltz->SetText(ports::CorrectAckSwitchingTime(EditPQuittSchaltz->Text()));
        }
        if (FrameSum != nullptr) FrameSum->LoadStore(0);
        for (TFrame_PortRec* row : rows_)
            row->LoadStore(0);
        // Layout and note come after the rows are loaded: both work on the rows' controls, and the
        // note's place depends on the scroll box.
        UpdateLayout();
        ShowNamesNotKept();
        Kit().MarkFilled();
        return;
    }
    if (StoreLocked()) return;
    TCfgDocument& doc = Doc();
    doc.StoreError = 0;
    // Every row is checked before anything is written.
    if (const std::string refusal = CheckRows(); !refusal.empty()) {
        Refuse(refusal);
        return;
    }
    // Taken before the first write, and limited to these three areas. A store added below that
    // writes to another area must name it here, or a refusal would leave that part changed.
    const fields::TAreaSnapshot before(
        doc, {fields::TAreaId::Port, fields::TAreaId::PortAllg, fields::TAreaId::SumStoerPort});
    bool stored = Bindings().Store();
    if (stored && FrameSum != nullptr) {
        FrameSum->LoadStore(1);
        // The sub frames' LoadStore returns nothing, so their result is read from StoreError. The
        // first failure ends the sequence.
        stored = doc.StoreError == 0;
    }
    for (TFrame_PortRec* row : rows_) {
        if (!stored) break;
        row->LoadStore(1);
        stored = doc.StoreError == 0;
    }
    // If the third row refuses, the first two are already written; restoring the snapshot takes
    // them back together with the acknowledge and summary settings. StoreError is set last so that
    // the failure is still reported after the restore.
    if (!stored) {
        before.Restore();
        doc.StoreError = 1;
    }
}

// Gives the message of the first row that objects, in port order; an empty string means that the
// whole page may be stored.
std::string TFrame_Port::CheckRows() const {
    for (const TFrame_PortRec* row : rows_)
        if (std::string message = row->CheckRow(); !message.empty()) return message;
    return {};
}

bool TFrame_Port::StoreLocked() const {
    return Doc().CfgKunde.ViewOnly != 0;
}

// A load can change a row's function and with it the row's height. Rows ask for restacking only
// after a user's change, so it is done here.
void TFrame_Port::Reload() {
    LoadStore(0);
    ArrangePortRecs(false);
}

void TFrame_Port::UpdateLayout() {
    for (TFrame_PortRec* row : rows_)
        row->UpdateLayout();
    if (FrameSum != nullptr) FrameSum->UpdateS1Dev();
    if (AcknowledgePage()) {
        const bool timing = Doc().CfgKunde.OptNakPort != 0;
        for (TControl* c :
             std::initializer_list<TControl*>{EditPQuittSchaltz, LabelSchaltzeit, EditZeitBisStoe,
                                              LabelZeitBisStoe, ChBoxPQuittRuhe, ButtonSekMin})
            c->SetVisible(timing);
        // The lower height leaves out the space of the timing controls hidden above.
        GroupBoxPQuitt->SetHeight(timing ? 220 : 165);
    }
    // With force the rows are stacked even while FramesReady is still 0, as during the
    // constructor's first load.
    if (Doc().CfgData.Geraet.DevSubTyp == 3) ArrangePortRecs(true);
}

// Rows follow each other with a gap of 1. With rows 79 high the tops are 1, 81, 161 and the
// bottoms 82, 162, 242. The room is 630 - 42 = 588, so seven rows (bottom 562) fit and an eighth
// (642) makes the box scroll. The last row decides the final height, since the bottom only grows.
void TFrame_Port::ArrangePortRecs(bool force) {
    if (!force && Doc().FramesReady == 0) return;
    const int room = kTreeHeight - ScrollBoxPort->Top();
    int top = 1;
    for (TFrame_PortRec* row : rows_) {
        // Positions inside a scroll box count from its visible corner, so the scrolled distance is
        // taken off; otherwise the rows would jump when restacked in a scrolled box.
        row->SetTop(top - ScrollBoxPort->VertScrollBar().Position());
        const int bottom = top + row->Height() + 2;
        if (bottom >= room) {
            ScrollBoxPort->SetHeight(room);
        } else {
            ScrollBoxPort->HorzScrollBar().SetVisible(false);
            ScrollBoxPort->SetHeight(bottom);
        }
        top += row->Height() + 1;
    }
    LabelNotKept->SetTop(ScrollBoxPort->Top() + ScrollBoxPort->Height() + 6);
}

// Collects the number labels of the rows concerned, for example "2, 5", and puts them into the
// message in place of %1. With none the label is emptied and hidden.
void TFrame_Port::ShowNamesNotKept() {
    std::string outputs;
    for (const TFrame_PortRec* row : rows_)
        if (!row->NameKept()) outputs += (outputs.empty() ? "" : ", ") + row->LabelNr1->Caption();
    LabelNotKept->SetCaption(outputs.empty() ? std::string()
                                             : Global_Fkt::ReplacePlaceholder(Text("MsgBezNotKept"), "%1", outputs));
    LabelNotKept->SetTop(ScrollBoxPort->Top() + ScrollBoxPort->Height() + 6);
    LabelNotKept->SetVisible(!outputs.empty());
}

// Writes just these two choices, without the checks of a full store, so that a row looking for
// free panel lines also sees what the other rows have selected but not yet stored.
void TFrame_Port::StoreRowTriggers() {
    for (TFrame_PortRec* row : rows_)
        row->StoreTriggers();
}
