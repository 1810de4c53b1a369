/*
 * Builds a page from two constant control tables and ties its controls to the eight ZielNsl
 * records of the document. The constructor creates the controls, fills captions and path entries,
 * registers the bindings and then loads the record through them. A later store runs CheckStore
 * first and then writes through the same bindings.
 */
#include "SamplePage.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Checks.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

// %1 and %2 in MsgPoll take the limits of the number binding, giving "between 1 and 255 seconds";
// the hint spells them out and must be changed with them.
const char* const kSamplePageTexts = R"([SampleZiele]
LabelTitle=Receiving centres
LabelName=Name
LabelRufNr=Call number
LabelWeg=Path
LabelPoll=Poll (s)
CheckKozd=Fault calls
HintEditPoll=Seconds between two polls, 1 to 255
Weg0=None
Weg1=ISDN
Weg2=Analogue
Weg3=GSM
Weg4=IP
MsgNoName=A destination with a call number needs a name.
MsgPoll=The poll interval lies between %1 and %2 seconds.
)";

namespace {

using kit::Into;
using kit::kCaption;
using P = TSamplePage;

const TPageInfo kInfo{"Sample", "TSamplePage", TPageEnableKind::ContentGroup, -1, 0, "SampleZiele", "", {}};

// The left edges match those in kRow, so each heading stands over its column.
constexpr kit::TCtl<P> kHead[] = {
    {Into<&P::LabelTitle>, "LabelTitle", {12, 12, 300, 24}, 0, -1, kCaption | kit::kTitle},
    {Into<&P::LabelName>, "LabelName", {40, 48, 150, 13}, 0, -1, kCaption},
    {Into<&P::LabelRufNr>, "LabelRufNr", {200, 48, 170, 13}, 0, -1, kCaption},
    {Into<&P::LabelWeg>, "LabelWeg", {380, 48, 100, 13}, 0, -1, kCaption},
    {Into<&P::LabelPoll>, "LabelPoll", {610, 48, 60, 13}, 0, -1, kCaption},
};

// One destination; row r stands 28 pixels below row r - 1.
constexpr kit::TCtl<P> kRow[] = {
    {Into<&P::LabelRow>, "LabelRow%", {12, 70, 24, 13}},
    {Into<&P::EditName>, "EditName%", {40, 66, 150, 21}, 20},
    {Into<&P::EditRufNr>, "EditRufNr%", {200, 66, 170, 21}, 32},
    {Into<&P::CoBoxWeg>, "CoBoxWeg%", {380, 66, 100, 21}, 0, -1, kit::kDropDownList},
    {Into<&P::CheckKozd>, "CheckKozd%", {490, 68, 110, 17}, 0, -1, kCaption},
    {Into<&P::EditPoll>, "EditPoll%", {610, 66, 50, 21}, 3},
};

} // namespace

TSamplePage::TSamplePage(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args, kInfo) {
    SetName("SamplePage");
    SetBounds(0, 0, 700, 320);
    AdvGroupBox1->SetBounds(0, 0, 700, 320);
    kit::Build(*this, AdvGroupBox1, kHead, &Texts());
    // Row 7 puts its edits at 66 + 7 * 28 = 262, ending at 283 of 320.
    kit::BuildRows(*this, AdvGroupBox1, kRow, kRows, 0, 28, &Texts());
    for (int r = 0; r < kRows; ++r) {
        LabelRow[r]->SetCaption(std::to_string(r + 1));
        // Weg0 to Weg4 load in this order because the entry index is the stored path.
        Texts().Items(CoBoxWeg[r]->Items(), "Weg", 0, 5);
    }
    ApplyTexts();

    // The storing order: row by row, left to right.
    kit::TBindings& b = Bindings();
    for (int r = 0; r < kRows; ++r) {
        TCfgZielNsl& z = Doc().CfgData.ZielNsl[r];
        b.Text(EditName[r], z.Name).Keys(kit::NoSemicolon);
        b.Text(EditRufNr[r], z.RufNr[0]).Keys(Global_Fkt::KeyPressDialDigits);
        b.Index(CoBoxWeg[r], KIT_FIELD(z.Weg));
        b.Check(CheckKozd[r], KIT_FIELD(z.Kozd));
        b.Number(EditPoll[r], KIT_FIELD(z.Pollfre), 1, 255)
            .Keys(Global_Fkt::KeyPressDigits)
            .Message({"SampleZiele", "MsgPoll"});
    }
    // Loading comes last: a path can be selected only once its entries and binding exist.
    LoadStore(0);
}

// Reads the controls, not the record, so a refusal leaves every field as it was.
bool TSamplePage::CheckStore() {
    for (int r = 0; r < kRows; ++r)
        if (EditName[r]->Text().empty() && !EditRufNr[r]->Text().empty()) {
            Refuse(Text("MsgNoName"));
            return false;
        }
    return true;
}
