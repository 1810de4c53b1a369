/*
 * Shows and edits one row of a line's e-mail settings, moving them between the controls and record
 * `LineIndex`. The constructor creates the controls from two tables and registers load and store
 * closures that read `LineIndex` when they run, so the same row serves another line once that
 * index changes. Loading fills the destination lists before the bindings select entries in them;
 * storing writes the record first and checks the controls afterwards. Leaving an empty text resets
 * trigger and destinations in the controls, and the record follows with the next store.
 */
#include "ui/lines/FrameLiEMailRec.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/LinieEMail.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace LE = fields::LinieEMail;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using kit::kDropDownList;
using kit::kHidden;
using ER = TFrameLiEMail_Rec;

// First entry of the destination lists. Its position 0 means no destination; `CheckEntries` counts
// a slot as used from position 1 on.
constexpr const char* kNoMailDest = "----------";

// The row's grid is the SMS rows': slots 1, 3, 5, 7 on the first line, 2, 4, 6, 8 below.
#define ORVELL_SLOT(k, left)                                                                                 \
    {IntoAt<&ER::LabelZ, k - 1>, "LabelZ" #k, {left - 10, 3 + ((k - 1) % 2) * 21, 9, 13}}, {                 \
        IntoAt<&ER::CBoxEMailZ, k - 1>, "CBoxEMailZ" #k, {left, ((k - 1) % 2) * 21, 130, 21}, 0, 4 + k,      \
            kDropDownList                                                                                    \
    }
// clang-format off
constexpr kit::TCtl<ER> kMailRow[] = {
    {Into<&ER::LabelNr>, "LabelNr", {0, 3, 12, 13}, 0, -1, 0},
    {Into<&ER::EditEMailTxt>, "EditEMailTxt", {13, 0, 139, 21}, LE::Text, 0, 0},
    {Into<&ER::CBoxEMailAusl>, "CBoxEMailAusl", {156, 0, 72, 21}, LE::Ausl, 1, kDropDownList},
    {Into<&ER::ChBoxEMailNak>, "ChBoxEMailNak", {212, 3, 14, 15}, LE::Nak, 2, 0},
    {Into<&ER::ChBoxEMailOne>, "ChBoxEMailOne", {232, 3, 14, 15}, 0, 3, kit::kDisabled},
    {Into<&ER::LabelInfoTxt>, "LabelInfoTxt", {13, 45, 100, 13}, 0, -1, kHidden | kit::kCaption},
    {Into<&ER::EditInfo>, "EditInfo", {120, 42, 300, 21}, 60, 4, kHidden},
};
// Slot 3 at 419 gets its label at x 409 and its list at x 419, y 0; slot 4 shares that x and drops
// to y 21. The 4 + k runs from 5 to 12, following on from the 0 to 4 in `kMailRow`.
constexpr kit::TCtl<ER> kMailSlots[] = {
    ORVELL_SLOT(1, 274), ORVELL_SLOT(2, 274), ORVELL_SLOT(3, 419), ORVELL_SLOT(4, 419),
    ORVELL_SLOT(5, 564), ORVELL_SLOT(6, 564), ORVELL_SLOT(7, 709), ORVELL_SLOT(8, 709),
};
// clang-format on
#undef ORVELL_SLOT

} // namespace

// The controls must exist before the bindings, whose closures use the control pointers. The page
// must already have its heading labels, since the alignment at the end reads their positions.
TFrameLiEMail_Rec::TFrameLiEMail_Rec(TFrame_Linie& page, int rowPosition)
    : kit::TKitFrame(page, "Linie"), page_(page), rowPosition_(rowPosition) {
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameEMailZ" + std::to_string(rowPosition + 1));
    SetBounds(0, 0, 840, 81);
    PSMSHideLine4 = new TPanel(this);
    PSMSHideLine4->SetName("PSMSHideLine4");
    PSMSHideLine4->SetParent(this);
    PSMSHideLine4->SetBounds(0, 0, 840, 81);
    PSMSHideLine4->SetBevelOuter(TBevelCut::bvNone);
    PSMSHideLine4->SetCaption("");
    PSMSHideLine4->SetParentColor(true);
    // Hands over the address of `LineIndex`, not its value, so the table's fields can follow the
    // index when the page changes it.
    kit::Build(*this, PSMSHideLine4, kMailRow, &Texts(), &LineIndex);
    kit::Build(*this, PSMSHideLine4, kMailSlots, &Texts(), &LineIndex);
    // Runs before the captions set below, so the slot numbers and the empty check box captions
    // have the last word.
    Texts().Apply(*this);
    for (int k = 0; k < kSlots; ++k)
        LabelZ[k]->SetCaption(std::to_string(k + 1));
    for (TCheckBox* b : {ChBoxEMailNak, ChBoxEMailOne})
        b->SetCaption(""); // the tab's column labels name them
    ChBoxEMailOne->SetChecked(true);

    kit::TBindings& b = Bindings();
    TCfgData& d = Doc().CfgData;
    // Every store writes "all destinations": the box is ticked and cannot be changed.
    b.Custom(
        ChBoxEMailOne, [this] { ChBoxEMailOne->SetChecked(true); },
        [this, &d](std::string&) {
            d.LinieEMail[LineIndex].Alle = ChBoxEMailOne->Checked() ? 1 : 0;
            return true;
        });
    for (int k = 0; k < kSlots; ++k)
        b.Custom(
            CBoxEMailZ[k],
            [this, k, &d] {
                // The record holds a destination number, not a list position; `ZielPos` and
                // `ZielNr` translate between the two. Selecting needs a filled list, which
                // `LoadStore` provides before it loads the bindings.
                CBoxEMailZ[k]->SetItemIndex(Gf().ZielPos(Global_Fkt::ZielKindEMail,
                                                         static_cast<int>(d.LinieEMail[LineIndex].Ziel[k])));
            },
            [this, k, &d](std::string&) {
                // A list without a selection reports -1; `max` turns that into position 0, the
                // entry for no destination.
                d.LinieEMail[LineIndex].Ziel[k] = static_cast<std::uint32_t>(
                    Gf().ZielNr(Global_Fkt::ZielKindEMail, std::max(0, CBoxEMailZ[k]->ItemIndex())));
                return true;
            });
    // The information line is stored nowhere; its change still counts as one.
    EditInfo->OnChange = [this](TObject*) { Gf().SetCfgModified(); };
    EditEMailTxt->OnExit = [this](TObject*) { EditEMailTxtExit(); };
    // Aligned with the tab's column headings.
    EditEMailTxt->SetLeft(page.LabelEMailText->Left());
    CBoxEMailAusl->SetLeft(page.LabelEMailAusl->Left());
    ChBoxEMailNak->SetLeft(page.LabelEMailNak->Left());
    ChBoxEMailNak->SetVisible(page.LabelEMailNak->Visible());
    // Under its heading, but clear of the first slot's number beside it.
    ChBoxEMailOne->SetLeft(std::min(page.LabelEMailAlle->Left(), LabelZ[0]->Left() - ChBoxEMailOne->Width() - 1));
}

TFrameLiEMail_Rec::~TFrameLiEMail_Rec() = default;

// Any `dir` other than 0 stores. An index outside 0 to 255 touches nothing and counts as success.
bool TFrameLiEMail_Rec::LoadStore(int dir) {
    if (LineIndex < 0 || LineIndex > 255) return true;
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Gf().BuildZielIndex();
        // With two named destinations the positions are 0 for none, then 1 and 2. All eight lists
        // get the same entries, so one position means the same destination in each slot.
        std::vector<std::string> items{kNoMailDest};
        const std::vector<std::string> names = Gf().ZielNames(Global_Fkt::ZielKindEMail);
        items.insert(items.end(), names.begin(), names.end());
        for (TComboBox* c : CBoxEMailZ)
            c->Items().Assign(items);
        // Without an e-mail destination a line has nowhere to send its text.
        EditEMailTxt->SetEnabled(!names.empty());
        EditEMailTxt->SetColor(names.empty() ? clBtnFace : clWindow);
        Bindings().Load();
        Kit().MarkFilled();
        return true;
    }
    if (Doc().CfgKunde.ViewOnly != 0) return true;
    // A binding that refuses ends the store here, before the check, so this method then neither
    // shows a message nor sets the two flags below.
    if (!Bindings().Store()) return false;
    if (!CheckEntries()) return true;
    rtl::ShowMessage(errorText_);
    Doc().StoreError = 1;
    Doc().FramesReady = 1;
    return false;
}

// Judges the controls, not the record, and finds no error while another tab is shown. The first
// matching case wins: a trigger or destination without text gives MsgKonfigError, text without a
// destination gives MsgDestError even if the trigger is missing too, and text with a destination
// but no trigger gives MsgAuslError. A wholly empty row passes.
bool TFrameLiEMail_Rec::CheckEntries() {
    if (page_.ActiveTab() != TFrame_Linie::TabEMail || !page_.TabSheetEMail->TabVisible()) return false;
    bool any = false;
    for (const TComboBox* c : CBoxEMailZ)
        any = any || c->ItemIndex() > 0;
    // The text is not trimmed, so a single blank already counts as text.
    const bool text = !EditEMailTxt->Text().empty();
    const bool trigger = CBoxEMailAusl->ItemIndex() > 0;
    const TProgramContext& ctx = Ctx();
    if ((any && !text) || (!text && trigger))
        errorText_ = ctx.MsgAllgText("MsgKonfigError");
    else if (!any && text)
        errorText_ = ctx.MsgAllgText("MsgDestError");
    else if (text && !trigger)
        errorText_ = ctx.MsgAllgText("MsgAuslError");
    else
        return false;
    return true;
}

// Works on the controls alone. `ChBoxEMailOne` is left out of the reset because it has to stay
// ticked.
void TFrameLiEMail_Rec::EditEMailTxtExit() {
    if (!EditEMailTxt->Text().empty()) {
        page_.UpdateDefaultLineText(rowPosition_, 5);
        return;
    }
    // An empty text sends nothing: the row's trigger and destinations go on the screen.
    CBoxEMailAusl->SetItemIndex(0);
    ChBoxEMailNak->SetChecked(false);
    for (TComboBox* c : CBoxEMailZ)
        c->SetItemIndex(0);
}
