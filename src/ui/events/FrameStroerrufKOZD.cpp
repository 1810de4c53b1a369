/*
 * Pages through four fault-call records with two record frames, showing records 1-2 or 3-4.
 * Loading fills both frames; storing takes a snapshot of the record area, stores the frames in
 * turn and puts the whole area back if either has findings, which then appear in a notice window.
 * StoreError carries the outcome to ButtonPairClick, which changes the pair only after a store
 * without error.
 */
#include "ui/events/FrameStroerrufKOZD.h"

#include "core/AreaSnapshot.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "ui/cfgimage/FormCheckCfgBeforStore.h"
#include "ui/events/EventControls.h"
#include "ui/events/FrameStoerRufKOZDRec.h"
#include "ui/kit/PageButtons.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {
constexpr TColor kFaultPageColour = 0xFF00001C;
}

// Positions are worked out from top to bottom: Rec2 sits below the height of Rec1, the panel then
// gets its height, and the buttons and the page follow from that. FramesReady stays 0 until the
// first load is done.
TFrameStroerrufKOZD::TFrameStroerrufKOZD(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::StroerrufKOZD)) {
    Doc().FramesReady = 0;
    SetName("FrameStroerrufKOZD");
    SetColor(kFaultPageColour);
    AdvGroupBox1->SetColor(kFaultPageColour);
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    LabelStorrufKOZD = events::Make<TLabel>(this, AdvGroupBox1, "LabelStorrufKOZD", {12, 8, 400, 24});
    LabelStorrufKOZD->SetCaption(Text("LabelStoerRufKOZD"));
    TFont title = LabelStorrufKOZD->Font();
    title.Size = 15;
    title.Bold = true;
    LabelStorrufKOZD->SetFont(title);

    PanelRec =
        events::Make<TGroupBox>(this, AdvGroupBox1, "PanelRec", {5, LabelStorrufKOZD->Top() + 34, 880, 0});
    Rec1 = new TFrameStoerRufKOZDRec(*this, 0);
    Rec1->SetParent(PanelRec);
    Rec1->SetLeft(5);
    Rec1->SetTop(20);
    Rec2 = new TFrameStoerRufKOZDRec(*this, 1);
    Rec2->SetParent(PanelRec);
    Rec2->SetLeft(5);
    Rec2->SetTop(Rec1->Top() + Rec1->Height() + 10);
    PanelRec->SetHeight(Rec2->Top() + Rec2->Height() + 20);
    const int buttons = PanelRec->Top() + PanelRec->Height() + 20;
    Button1_2 = events::Make<TButton>(this, AdvGroupBox1, "Button1_2",
                                      {PanelRec->Left() + Rec1->Left(), buttons, 60, 25});
    Button1_2->SetCaption("1 - 2 ");
    Button3_4 =
        events::Make<TButton>(this, AdvGroupBox1, "Button3_4", {Button1_2->Left() + 62, buttons, 60, 25});
    Button3_4->SetCaption("3 - 4 ");
    kit::MarkButton(Button1_2, true);
    for (TButton* b : {Button1_2, Button3_4})
        b->OnClick = [this](TObject* s) { ButtonPairClick(s); };
    SetBounds(0, 0, 900, buttons + 40);
    AdvGroupBox1->SetBounds(0, 0, 900, buttons + 40);

    LoadStore(0);
    Rec1->TabOrder = 0;
    Rec2->TabOrder = 1;
    Button1_2->TabOrder = 2;
    Button3_4->TabOrder = 3;
    Doc().FramesReady = 1;
}

TFrameStroerrufKOZD::~TFrameStroerrufKOZD() {
    delete notice_;
}

TCfgPage* MakeStroerrufKOZDPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameStroerrufKOZD(owner, args);
}

void TFrameStroerrufKOZD::LoadStore(int dir) {
    if (dir == 0) {
        Rec1->LoadStore(0);
        Rec2->LoadStore(0);
        UpdateLayout();
        Kit().MarkFilled(); // the page's main-window store runs only after the user's changes
        return;
    }
    if (StoreLocked()) return;
    Doc().StoreError = 0;
    // The snapshot has to precede both stores, because a frame writes its record before checking
    // it.
    const fields::TAreaSnapshot before(Doc(), {fields::TAreaId::Stoerruf});
    // Both lists are cleared up front: if Rec1 fails, Rec2 is not stored, and its old findings
    // would otherwise be shown again.
    Rec1->Remarks.clear();
    Rec2->Remarks.clear();
    Rec1->LoadStore(1);
    if (Doc().StoreError == 0) Rec2->LoadStore(1);
    if (!Rec1->Remarks.empty() || !Rec2->Remarks.empty()) {
        // The restore covers both records, so a valid Rec1 is taken back too when only Rec2 has
        // findings. The frames keep their texts for correction.
        before.Restore();
        ShowFindings();
        Doc().StoreError = 1;
        return;
    }
    // A store without findings makes an open notice obsolete; the pointer is reset so that
    // ShowFindings creates a new one.
    if (notice_ != nullptr) {
        notice_->Close();
        delete notice_;
        notice_ = nullptr;
    }
}

// An existing notice is reused and refilled. Each heading starts with the record number counted
// from 1, so RecordIndex 2 gives "3" before the header text.
void TFrameStroerrufKOZD::ShowFindings() {
    if (notice_ == nullptr) notice_ = new TFormCheckCfgBeforStore(this, Handle(), Ctx());
    TStrings& lines = notice_->RichEditMsg->Lines();
    lines.Clear();
    const std::string header = Text("Header");
    if (!Rec1->Remarks.empty()) {
        lines.Add(std::to_string(Rec1->RecordIndex + 1) + header);
        for (const std::string& r : Rec1->Remarks)
            lines.Add(r);
    }
    if (!Rec2->Remarks.empty()) {
        lines.Add("");
        lines.Add(std::to_string(Rec2->RecordIndex + 1) + header);
        for (const std::string& r : Rec2->Remarks)
            lines.Add(r);
    }
    notice_->Show();
}

void TFrameStroerrufKOZD::UpdateLayout() {
    Rec1->UpdateLayout();
    Rec2->UpdateLayout();
}

// The store must come before RecordIndex changes, since the frames write to the record it names.
// On an error the pair stays and the focus goes to the button not pressed.
void TFrameStroerrufKOZD::ButtonPairClick(TObject* Sender) {
    LoadStore(1);
    TButton* pressed = Sender == Button3_4 ? Button3_4 : Button1_2;
    TButton* other = pressed == Button1_2 ? Button3_4 : Button1_2;
    if (Doc().StoreError != 0) {
        other->SetFocus();
        return;
    }
    // The second pair starts at record 2, giving the frames indexes 2 and 3; the load that follows
    // brings their contents in line.
    const int base = pressed == Button1_2 ? 0 : 2;
    Rec1->RecordIndex = base;
    Rec2->RecordIndex = base + 1;
    LoadStore(0);
    kit::MarkButton(other, false);
    kit::MarkButton(pressed, true);
}
