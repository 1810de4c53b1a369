/*
 * Shows the routine calls of the report channels, one tab per channel and two records at a time,
 * and keeps what is on screen in step with the document. Control runs through LoadStore: a tab
 * change or a page button first stores the shown tab, stays there when StoreError is set, and
 * otherwise switches and loads. The record frames follow an index, so the page buttons aim
 * existing frames at other records. FramesReady in the document is shared by the page and its
 * frames; at 0 it keeps the handlers from exchanging data while controls are being built.
 */
#include "ui/events/FrameRoutine.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/RoutineRules.h"
#include "ui/events/EventControls.h"
#include "ui/events/FrameRoutine2Weg.h"
#include "ui/events/FrameRoutineRecord.h"
#include "ui/kit/PageButtons.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <initializer_list>
#include <string>

using sysmeld::kChannels;
using sysmeld::kNsl;

namespace {

constexpr TColor kRoutineColour = 0xFF00001C;
// Indexed by channel in the order Sheet uses. CreateFrames adds 1 or 2 for the place on the tab,
// not for the record, so R_SMS2 may show record 2 or 4.
constexpr const char* kFrameNames[kChannels] = {"R_NSL", "R_SMS", "R_Voice", "R_EMail"};
/// The room beside the tree, which the page fills.
constexpr int kPageHeight = 630;

} // namespace

TFrame_Routine::TFrame_Routine(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::Routine)) {
    Doc().FramesReady = 0;
    SetName("Frame_Routine");
    SetColor(kRoutineColour);
    AdvGroupBox1->SetColor(kRoutineColour);
    SetBounds(0, 0, 890, kPageHeight);
    AdvGroupBox1->SetBounds(0, 0, 890, kPageHeight);
    LabelRoutine = events::Make<TLabel>(this, AdvGroupBox1, "LabelRoutine", {12, 8, 400, 24});
    LabelRoutine->SetCaption(Text("LabelRoutine"));
    TFont title = LabelRoutine->Font();
    title.Size = 15;
    title.Bold = true;
    LabelRoutine->SetFont(title);
    ButtonErweitert1_2 = events::Make<TButton>(this, AdvGroupBox1, "ButtonErweitert1_2", {700, 10, 60, 25});
    ButtonErweitert1_2->SetCaption("1 - 2");
    ButtonErweitert3_4 = events::Make<TButton>(this, AdvGroupBox1, "ButtonErweitert3_4", {764, 10, 60, 25});
    ButtonErweitert3_4->SetCaption("3 - 4");
    kit::MarkButton(ButtonErweitert1_2, true);
    for (TButton* b : {ButtonErweitert1_2, ButtonErweitert3_4})
        b->OnClick = [this](TObject* s) { ButtonErweitert1_2Click(s); };
    PageControlRoutine =
        events::Make<TPageControl>(this, AdvGroupBox1, "PageControlRoutine", {8, 40, 874, 408});
    const char* sheetNames[kChannels] = {"TabSheetNSL", "TabSheetSms", "TabSheetVoice", "TabSheetEMail"};
    const char* captionKeys[kChannels] = {"PageCtrlNsl", "PageCtrlSMS", "PageCtrlVoice", "PageCtrlEMail"};
    TTabSheet** sheets[kChannels] = {&TabSheetNSL, &TabSheetSms, &TabSheetVoice, &TabSheetEMail};
    for (int c = 0; c < kChannels; ++c) {
        *sheets[c] = events::Make<TTabSheet>(this, PageControlRoutine, sheetNames[c], {4, 24, 866, 472});
        (*sheets[c])->SetCaption(Ctx().Text("PageCtrl", captionKeys[c]));
    }
    PanelStoerruf = events::Make<TGroupBox>(this, AdvGroupBox1, "PanelStoerruf", {8, kPageHeight - 178, 874, 170});
    PanelStoerruf->SetCaption("");

    PageControlRoutine->SetActivePage(TabSheetNSL);
    const TCfgKunde& k = Doc().CfgKunde;
    const std::uint32_t used[kChannels] = {k.UseNsl, k.UseSms, k.UseVoice, k.UseEMail};
    // A channel not in use loses its tab but keeps its sheet, so channel numbers still match the
    // sheets.
    for (int c = 0; c < kChannels; ++c)
        if (used[c] == 0) Sheet(c)->SetTabVisible(false);
    // Hooked up after the sheet is activated and the tabs are hidden, so neither step can run a
    // store or a load on the half-built page.
    PageControlRoutine->OnChanging = [this](TObject* s, bool& allow) {
        PageControlRoutineChanging(s, allow);
    };
    PageControlRoutine->OnChange = [this](TObject* s) { PageControlRoutineChange(s); };
    // Called by hand to make the first tab's frames and settle the layout. Its own load is skipped
    // with FramesReady at 0; the frames have filled themselves in their constructors.
    PageControlRoutineChange(nullptr);
    Doc().FramesReady = 1;
    // Reaches the frames made so far; record frames made on a later tab visit lock themselves in
    // their constructor.
    if (k.ViewOnly == 1) EnableControls(false);
}

TFrame_Routine::~TFrame_Routine() = default;

TCfgPage* MakeRoutinePage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_Routine(owner, args);
}

TTabSheet* TFrame_Routine::Sheet(int channel) const {
    TTabSheet* const sheets[kChannels] = {TabSheetNSL, TabSheetSms, TabSheetVoice, TabSheetEMail};
    return sheets[channel];
}

// Gives -1 when the active page is none of the sheets; LoadStore and the tab-change handler then
// do nothing.
int TFrame_Routine::ActiveChannel() const {
    for (int c = 0; c < kChannels; ++c)
        if (PageControlRoutine->ActivePage() == Sheet(c)) return c;
    return -1;
}

bool TFrame_Routine::FaultRoutineInUse() const {
    return Doc().CfgKunde.OptStoerR != 0;
}

// Fills only empty places, so it can run on each tab visit. With the page 3 - 4 chosen, base_ is 2
// and the second frame gets record index 3.
void TFrame_Routine::CreateFrames(int channel) {
    for (int i = 0; i < 2; ++i) {
        if (Records[channel][i] != nullptr) continue;
        auto* f = new TFrame_Routine_Record(*this, channel, base_ + i);
        f->SetName(kFrameNames[channel] + std::to_string(i + 1));
        f->SetParent(Sheet(channel));
        f->SetLeft(1);
        // The second frame hangs 4 below the first, which the loop has already stored: a first
        // frame at 1 with height 190 puts it at 195.
        f->SetTop(i == 0 ? 1 : Records[channel][0]->Top() + Records[channel][0]->Height() + 4);
        f->TabOrder = i;
        Records[channel][i] = f;
    }
}

void TFrame_Routine::PageControlRoutineChange(TObject*) {
    const int c = ActiveChannel();
    if (c < 0) return;
    CreateFrames(c);
    if (c == kNsl && FaultRoutineInUse()) {
        if (FaultRoutine == nullptr) {
            FaultRoutine = new TFrame_Routine2Weg_Record(*this);
            FaultRoutine->SetParent(PanelStoerruf);
            FaultRoutine->SetLeft(1);
            FaultRoutine->SetTop(1);
        }
        PanelStoerruf->SetVisible(true);
        FaultRoutine->SetVisible(true);
    } else {
        PanelStoerruf->SetVisible(false);
        if (FaultRoutine != nullptr) FaultRoutine->SetVisible(false);
    }
    // The tabs take the room the fault routine leaves: the voice records need more of it.
    const int bottom = PanelStoerruf->Visible() ? PanelStoerruf->Top() - 4 : kPageHeight - 4;
    // With the fault routine shown, the panel's top of 452 gives a bottom of 448 and a height of
    // 408; without it 626 - 40 leaves 586.
    PageControlRoutine->SetHeight(bottom - PageControlRoutine->Top());
    if (Doc().FramesReady != 0) LoadStore(0);
    Doc().FramesReady = 1;
}

// Runs while the old tab is still the active one, so the store reaches the records on screen. A
// refusal turns AllowChange false and the tab stays.
void TFrame_Routine::PageControlRoutineChanging(TObject*, bool& AllowChange) {
    if (Doc().FramesReady == 0) return;
    LoadStore(1);
    AllowChange = Doc().StoreError == 0;
}

void TFrame_Routine::ButtonErweitert1_2Click(TObject* Sender) {
    // The store has to come before base_ and the indexes move: the bindings read RecordIndex, and
    // a later store would write the shown values into the other two records.
    if (Doc().FramesReady != 0) LoadStore(1);
    if (Doc().StoreError != 0) return;
    const bool first = Sender != ButtonErweitert3_4;
    kit::MarkButton(ButtonErweitert1_2, first);
    kit::MarkButton(ButtonErweitert3_4, !first);
    base_ = first ? 0 : 2;
    // Every frame follows, also on tabs not shown; their fields load when their tab shows.
    for (auto& channel : Records)
        for (int i = 0; i < 2; ++i)
            if (channel[i] != nullptr) {
                channel[i]->RecordIndex = base_ + i;
                channel[i]->BindSelector();
            }
    LoadStore(0);
}

void TFrame_Routine::LoadStore(int dir) {
    const int c = ActiveChannel();
    if (c < 0) return;
    TFrame_Routine_Record* const* frames = Records[c];
    if (dir == 0) {
        for (int i = 0; i < 2; ++i)
            if (frames[i] != nullptr) frames[i]->LoadStore(0);
        if (c == kNsl && FaultRoutine != nullptr) {
            FaultRoutine->LoadStore(0);
            FaultRoutine->SetVisible(FaultRoutineInUse());
            PanelStoerruf->SetVisible(FaultRoutineInUse());
        }
        Kit().MarkFilled(); // the page's main-window store runs only after the user's changes
        return;
    }
    if (StoreLocked()) return;
    Doc().StoreError = 0;
    // A refused store leaves every record of the tab as it was, the ones stored before too.
    const fields::TAreaSnapshot before(Doc(), {routine::RowsOf(c).Area, fields::TAreaId::Stoerruf2Weg});
    // A record's LoadStore clears StoreError before it stores, so going on after a refusal would
    // wipe it and the tab could be left with a refused record.
    for (int i = 0; i < 2; ++i)
        if (frames[i] != nullptr && Doc().StoreError == 0) frames[i]->LoadStore(1);
    if (c == kNsl && FaultRoutine != nullptr && FaultRoutine->Visible() && Doc().StoreError == 0)
        FaultRoutine->LoadStore(1);
    if (Doc().StoreError != 0) before.Restore();
}

void TFrame_Routine::UpdateLayout() {
    if (!FaultRoutineInUse()) {
        // The fault routine goes with its option; the word the image reader sets stays.
        TCfgStoerruf2Weg& r = Doc().CfgData.Stoerruf2Weg;
        const std::uint32_t imageBit = r.ImageBit6;
        std::memset(&r, 0, sizeof r);
        r.ImageBit6 = imageBit;
        return;
    }
    // The tab-change handler makes the frame only while the receiving centres' tab shows; on
    // another tab it is made at the next visit there.
    if (FaultRoutine == nullptr) PageControlRoutineChange(nullptr);
}

void TFrame_Routine::EnableControls(bool enable) {
    for (auto& channel : Records)
        for (TFrame_Routine_Record* f : channel)
            if (f != nullptr) f->EnableControls(enable);
    if (FaultRoutine != nullptr) FaultRoutine->AdvGroupBox1->SetEnabled(enable);
}

void TFrame_Routine::ShowFaultRoutinePanel(bool show) {
    if (FaultRoutine != nullptr) FaultRoutine->SetVisible(show);
}
