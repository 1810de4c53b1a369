/*
 * Places the controls of the line frame from constant tables. One table describes the controls
 * that exist once; the others describe a single row and are replayed for each of the four lines,
 * with the row number worked into the control name and the position shifted. Parents come first:
 * the single controls include the panels and tab sheets that the row controls are then put into.
 * Rows 1 and 2 go straight onto the table or tab, rows 3 and 4 into panels of their own. The
 * positions are starting values that layout methods such as LayoutFunctionPage read back and
 * change for special module kinds.
 */
#include "ui/lines/FrameLinieLayout.h"

#include "ui/kit/Layout.h"
#include "ui/lines/FrameLinie.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <span>
#include <string>

namespace {

using kit::Into;
using kit::IntoColumn;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kTitle;
using P = TFrame_Linie;
using TCtl = kit::TCtl<P>;

constexpr unsigned kList = kDropDownList;

// The frame as a form designer holds it; the constructor adapts it to the node.
constexpr TCtl kFixed[] = {
    {Into<&P::PanelSperr1>, "PanelSperr1", {0, 1, 903, 162}},
    {Into<&P::LabelLinien>, "LabelLinien", {12, 8, 60, 24}, 0, -1, kCaption | kTitle, "PanelSperr1"},
    {Into<&P::LabelLiNr>, "LabelLiNr", {78, 8, 600, 24}, 0, -1, kTitle, "PanelSperr1"},
    {Into<&P::CheckBoxPulse>, "CheckBoxPulse", {50, 24, 74, 25}, 0, -1, kHidden, "PanelSperr1"},
    {Into<&P::CheckLtgCheck>, "CheckLtgCheck", {74, 37, 50, 25}, 0, -1, kHidden, "PanelSperr1"},
    {Into<&P::Label10K>, "Label10K", {26, 43, 100, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::LabelNegiert>, "LabelNegiert", {135, 43, 24, 13}, 0, -1, kCaption | kHidden, "PanelSperr1"},
    {Into<&P::LabelLiFkt>, "LabelLiFkt", {157, 43, 100, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::LabelAbSchaltb>, "LabelAbSchaltb", {268, 43, 60, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::LabelScharf>,
     "LabelScharf",
     {334, 30, 50, 26},
     0,
     -1,
     kCaption | kit::kWrapCentred,
     "PanelSperr1"},
    {Into<&P::LabelSirene>, "LabelSirene", {389, 43, 44, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::LabelEspa>, "LabelEspa", {431, 30, 44, 26}, 0, -1, kCaption | kit::kWrapCentred, "PanelSperr1"},
    {Into<&P::LabelBez>, "LabelBez", {478, 43, 190, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::LabelVirtLi>,
     "LabelVirtLi",
     {678, 30, 60, 26},
     0,
     -1,
     kHidden | kit::kWrapCentred,
     "PanelSperr1"},
    {Into<&P::LLiVerz>, "LLiVerz", {743, 43, 100, 13}, 0, -1, kCaption | kHidden, "PanelSperr1"},
    {Into<&P::LabelBereich>, "LabelBereich", {847, 43, 50, 13}, 0, -1, kCaption, "PanelSperr1"},
    {Into<&P::PGlobHideLine3>, "PGlobHideLine3", {8, 108, 895, 29}, 0, -1, kPlain, "PanelSperr1"},
    {Into<&P::PGlobHideLine4>, "PGlobHideLine4", {8, 135, 895, 27}, 0, -1, kPlain, "PanelSperr1"},

    {Into<&P::PageControlLinie>, "PageControlLinie", {10, 169, 861, 445}, 0, -1, kHidden},
    {Into<&P::LabelNotKept>, "LabelNotKept", {632, 540, 270, 28}, 0, -1, kHidden},
    {Into<&P::TabSheetNSL>, "TabSheetNSL", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetSecFct>, "TabSheetSecFct", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetSms>, "TabSheetSms", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetVoice>, "TabSheetVoice", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetBitm>, "TabSheetBitm", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetEMail>, "TabSheetEMail", {4, 24, 853, 417}, 0, -1, 0, "PageControlLinie"},

    {Into<&P::LabelTyp>, "LabelTyp", {13, 8, 100, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelCode>, "LabelCode", {162, 8, 30, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelNak>, "LabelNak", {194, 8, 20, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelAlertInd>, "LabelAlertInd", {213, 8, 20, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelNSLAlle>, "LabelNSLAlle", {249, 8, 20, 13}, 0, -1, 0, "TabSheetNSL"},
    {Into<&P::LabelZiele>, "LabelZiele", {533, 8, 100, 13}, 0, -1, 0, "TabSheetNSL"},
    {Into<&P::PNSLHideLine3>, "PNSLHideLine3", {0, 187, 840, 68}, 0, -1, kPlain, "TabSheetNSL"},
    {Into<&P::PNSLHideLine4>, "PNSLHideLine4", {0, 268, 840, 70}, 0, -1, kPlain, "TabSheetNSL"},

    {Into<&P::LabelSMSText>, "LabelSMSText", {13, 8, 130, 13}, 0, -1, kCaption, "TabSheetSms"},
    {Into<&P::LabelSmsAusl>, "LabelSmsAusl", {155, 8, 50, 13}, 0, -1, 0, "TabSheetSms"},
    {Into<&P::LabelSMSNak>, "LabelSMSNak", {212, 8, 20, 13}, 0, -1, 0, "TabSheetSms"},
    {Into<&P::LabelSmsAlle>, "LabelSmsAlle", {236, 8, 20, 13}, 0, -1, 0, "TabSheetSms"},
    {Into<&P::LabelSmsZiele>, "LabelSmsZiele", {533, 8, 100, 13}, 0, -1, 0, "TabSheetSms"},
    {Into<&P::PSMSHideLine3>, "PSMSHideLine3", {0, 187, 833, 69}, 0, -1, kPlain, "TabSheetSms"},
    {Into<&P::PSMSHideLine4>, "PSMSHideLine4", {0, 268, 833, 70}, 0, -1, kPlain, "TabSheetSms"},
    {Into<&P::ButtonSmsPara>, "ButtonSmsPara", {8, 348, 150, 21}, 0, -1, kHidden, "TabSheetSms"},

    {Into<&P::LabelAnsage>, "LabelAnsage", {13, 8, 130, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVoNak>, "LabelVoNak", {212, 8, 20, 13}, 0, -1, 0, "TabSheetVoice"},
    {Into<&P::LabelOnlyOne>, "LabelOnlyOne", {236, 8, 20, 13}, 0, -1, kHidden, "TabSheetVoice"},
    {Into<&P::LabelVoiceZiele>, "LabelVoiceZiele", {533, 8, 100, 13}, 0, -1, kHidden, "TabSheetVoice"},
    {Into<&P::LabelDestAck>, "LabelDestAck", {13, 394, 300, 13}, 0, -1, 0, "TabSheetVoice"},
    {Into<&P::PVoiceHideLine3>, "PVoiceHideLine3", {0, 187, 850, 70}, 0, -1, kPlain, "TabSheetVoice"},
    {Into<&P::PVoiceHideLine4>, "PVoiceHideLine4", {0, 268, 850, 70}, 0, -1, kPlain, "TabSheetVoice"},

    {Into<&P::LabelEMailText>, "LabelEMailText", {13, 8, 130, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelEMailAusl>, "LabelEMailAusl", {155, 8, 50, 13}, 0, -1, 0, "TabSheetEMail"},
    {Into<&P::LabelEMailNak>, "LabelEMailNak", {212, 8, 20, 13}, 0, -1, 0, "TabSheetEMail"},
    {Into<&P::LabelEMailAlle>, "LabelEMailAlle", {240, 8, 20, 13}, 0, -1, 0, "TabSheetEMail"},
    {Into<&P::LabelEMailZiele>, "LabelEMailZiele", {533, 8, 100, 13}, 0, -1, 0, "TabSheetEMail"},
};

// One line of the header table; '%' is the row number from 1.
constexpr TCtl kHeadRow[] = {
    {Into<&P::LabelNr>, "LabelNr%", {9, 3, 14, 13}},
    {Into<&P::CoBoxGMALiNr>, "CoBoxGMALiNr%", {96, 0, 35, 21}, 3, -1, kList | kHidden},
    {Into<&P::CBoxRTyp>, "CBoxRTyp%", {24, 0, 111, 21}, 0, -1, kList},
    {Into<&P::ChBoxNeg>, "ChBoxNeg%", {138, 3, 14, 15}, 0, -1, kHidden},
    {Into<&P::CBoxLiFkt>, "CBoxLiFkt%", {155, 0, 128, 21}, 0, -1, kList},
    {Into<&P::ChBoxAbs>, "ChBoxAbs%", {290, 3, 14, 15}},
    {Into<&P::ChBoxScharf>, "ChBoxScharf%", {350, 3, 14, 15}},
    {Into<&P::ChBoxSirene>, "ChBoxSirene%", {402, 3, 14, 15}},
    {Into<&P::ChBoxEspa>, "ChBoxEspa%", {445, 3, 14, 15}},
    {Into<&P::EditLiTxt>, "EditLiTxt%", {477, 0, 199, 21}, 60},
    {Into<&P::CBoxVritLi>, "CBoxVritLi%", {677, 0, 51, 21}, 0, -1, kList | kHidden},
    {Into<&P::ButtonVirtCfg>, "ButtonVirtCfg%", {728, -1, 20, 23}, 0, -1, kHidden},
    {Into<&P::EditLVerz>, "EditLVerz%", {773, 0, 30, 21}, 3, -1, kHidden},
    {Into<&P::CBoxBereich>, "CBoxBereich%", {851, 0, 50, 21}, 0, -1, kList},
};

// The destination grid of a row: slots 1, 3, 5, 7 on the first line, 2, 4, 6, 8 on the second.
#define ORVELL_SLOT(member, label, combo, name, k, left)                                                     \
    {IntoColumn<&P::label, k - 1>, name "Slot%_" #k, {left - 10, 3 + ((k - 1) % 2) * 21, 9, 13}}, {          \
        IntoColumn<&P::combo, k - 1>, name "%Z" #k, {left, ((k - 1) % 2) * 21, 130, 21}, 0, -1, kList        \
    }
// The slot number must be written as a literal, because it is turned into text for the name and
// also used, less one, as the column of the member array. Slot 4 of the NSL grid in row 0 gives a
// label named CBoxNSLLSlot1_4 at left 396, top 24, and a combo named CBoxNSLL1Z4 at left 406, top
// 21, both in column 3.
#define ORVELL_GRID(label, combo, name)                                                                      \
    ORVELL_SLOT(_, label, combo, name, 1, 259), ORVELL_SLOT(_, label, combo, name, 2, 259),                  \
        ORVELL_SLOT(_, label, combo, name, 3, 406), ORVELL_SLOT(_, label, combo, name, 4, 406),              \
        ORVELL_SLOT(_, label, combo, name, 5, 553), ORVELL_SLOT(_, label, combo, name, 6, 553),              \
        ORVELL_SLOT(_, label, combo, name, 7, 701), ORVELL_SLOT(_, label, combo, name, 8, 701)

// One row of the NSL tab; '#' is the row number from 5.
constexpr TCtl kNslRow[] = {
    {Into<&P::LabelNslNr>, "LabelNr#", {0, 3, 12, 13}},
    {Into<&P::CBoxTyp>, "CBoxTyp%", {13, 0, 147, 21}, 0, -1, kList},
    {Into<&P::LabelGerL>, "LabelGerL%", {12, 24, 40, 13}},
    {Into<&P::LabelAdrL>, "LabelAdrL%", {60, 24, 76, 13}},
    {Into<&P::LabelR>, "LabelR%", {139, 24, 20, 13}, 0, -1, kHidden},
    {Into<&P::EditCodeAusg>, "EditCodeAusg%", {163, 0, 25, 21}, 2},
    {Into<&P::EditCodeRuhe>, "EditCodeRuhe%", {163, 21, 25, 21}, 2, -1, kHidden},
    {Into<&P::ChBoxNak>, "ChBoxNak%", {213, 3, 14, 15}},
    {Into<&P::ChBoxAlertInd>, "ChBoxAlertInd%", {213, 3, 14, 15}},
    {Into<&P::ChBoxNslOne>, "ChBoxNslOne%", {245, 3, 14, 15}},
    {Into<&P::LabelPrim>, "LabelPrim%", {268, 3, 72, 13}, 0, -1, kHidden},
    {Into<&P::LabelSek>, "LabelSek%", {268, 24, 72, 13}, 0, -1, kHidden},
    ORVELL_GRID(LabelNslSlot, CBoxNSLL, "CBoxNSLL"),
};

// The last grid column ends at 701 + 130 = 831, and the panels for rows 3 and 4 are 833 wide, so
// widening the grid means widening PSMSHideLine3 and PSMSHideLine4 too.
constexpr TCtl kSmsRow[] = {
    {Into<&P::LabelSmsNr>, "LabelSmsNr#", {0, 3, 12, 13}},
    {Into<&P::EditSMSText>, "EditSMSText%", {13, 0, 139, 21}, 40},
    {Into<&P::CBoxSmsAusl>, "CBoxSmsAusl%", {156, 0, 72, 21}, 0, -1, kList},
    {Into<&P::ChBoxSmsNak>, "ChBoxSmsNak%", {212, 3, 14, 15}},
    {Into<&P::ChBoxSmsOne>, "ChBoxSmsOne%", {232, 3, 14, 15}, 0, -1, kDisabled},
    ORVELL_GRID(LabelSmsSlot, CBoxSmsL, "CBoxSmsL"),
};

#undef ORVELL_GRID
#undef ORVELL_SLOT

// A voice row has no destination grid; its second line, from 21 pixels down, holds the trigger
// label and combo instead. ChBoxOne starts hidden, as does LabelOnlyOne above it. The LabelVoAusl
// names made from this table are provisional: BuildLinieLayout renames them at its end.
constexpr TCtl kVoiceRow[] = {
    {Into<&P::LabelVoiceNr>, "LabelVoiceNr#", {0, 3, 12, 13}},
    {Into<&P::CBoxVoice>, "CBoxVoice%", {13, 0, 137, 21}, 0, -1, kList},
    {Into<&P::LabelVoAusl>, "LabelVoAusl%", {13, 24, 70, 13}},
    {Into<&P::CBoxVoAusl>, "CBoxVoAusl%", {96, 21, 72, 21}, 0, -1, kList},
    {Into<&P::ChBoxVoNak>, "ChBoxVoNak%", {215, 3, 14, 15}},
    {Into<&P::ChBoxOne>, "ChBoxOne%", {234, 3, 14, 15}, 0, -1, kHidden},
};

// Only the row number is placed here, 5 to 8 as on the other tabs.
constexpr TCtl kSecRow[] = {
    {Into<&P::LabelSecFkt>, "LabelSecFkt#", {0, 1, 12, 13}},
};

// Turns a table name into the name for one row, counted from 0. With row 2, "EditLiTxt%" becomes
// "EditLiTxt3" and "LabelNr#" becomes "LabelNr7". A name without either mark comes back unchanged
// and would therefore be the same in every row.
std::string RowName(const char* name, int row) {
    std::string text = name;
    // Only the first mark is replaced, so a name may carry one '%' at most; the slot number in a
    // grid name is already fixed by the macro.
    if (const std::size_t at = text.find('%'); at != std::string::npos)
        text.replace(at, 1, std::to_string(row + 1));
    // Counting from 5 keeps the NSL row labels, LabelNr5 to LabelNr8, apart from LabelNr1 to
    // LabelNr4 of the header table, which use the same stem on the same page.
    if (const std::size_t at = text.find('#'); at != std::string::npos)
        text.replace(at, 1, std::to_string(row + 5));
    return text;
}

// Places one row of a table on the given parent. Table bounds are relative to the row's own
// corner, and dx and dy move that corner to its place in the parent. The row index picks the array
// element of each member and also feeds the name, so both follow the same count from 0.
void BuildRow(P& page, TWinControl* parent, std::span<const TCtl> table, int row, int dx, int dy) {
    for (const TCtl& c : table) {
        // A copy, because the table is constant and is used again for the next row with another
        // offset.
        kit::TBounds b = c.Bounds;
        b.Left += dx;
        b.Top += dy;
        // Held in a local so that the characters behind c_str() stay valid for the whole Place
        // call.
        const std::string name = RowName(c.Name, row);
        // The parent comes from the caller, since row entries name none. No row entry carries
        // kCaption, and BuildRow is given no texts; a captioned control belongs in kFixed or needs
        // the texts passed through.
        kit::detail::Place(*c.Make(page, row), page, parent, name.c_str(), -1, b, c.Entry, c.Tab, c.Flags,
                           nullptr);
    }
}

} // namespace

// Builds the whole page. AdvGroupBox1 must exist beforehand, as it is the outer parent and no
// table lists it. Call it once per page: a second call would create eight more buttons and
// overwrite the pointers in page.Button.
void BuildLinieLayout(TFrame_Linie& page, kit::TPageTexts* texts) {
    // Has to come before any BuildRow call, because the panels and tab sheets passed as parents
    // below are entries of kFixed.
    kit::Build(page, page.AdvGroupBox1, kFixed, texts);
    // Rows 1 and 2 stand in the table itself, rows 3 and 4 in panels of their own that hide them;
    // the panels sit 8 pixels right of the table's left edge.
    for (int r = 0; r < 2; ++r) {
        // The header rows start at 63 and 87, below the headings, which end at 56.
        BuildRow(page, page.PanelSperr1, kHeadRow, r, 0, 63 + 24 * r);
        // The tab rows start at 25 and 106. The pitch of 81 leaves room for two control lines,
        // which take up 42 pixels.
        BuildRow(page, page.TabSheetNSL, kNslRow, r, 0, 25 + 81 * r);
        BuildRow(page, page.TabSheetSms, kSmsRow, r, 0, 25 + 81 * r);
        BuildRow(page, page.TabSheetVoice, kVoiceRow, r, 0, 25 + 81 * r);
    }
    // The panel's top of 108 plus 3 puts row 3 at 111, again 24 below row 2. Later moves must
    // allow for the panel offset as well: LayoutFunctionPage sets EditLiTxt to 150 in rows 1 and 2
    // but to 142 in rows 3 and 4, so that they line up.
    BuildRow(page, page.PGlobHideLine3, kHeadRow, 2, -8, 3);
    BuildRow(page, page.PGlobHideLine4, kHeadRow, 3, -8, 3);
    // No offset is needed on the tabs, as the panels themselves carry the pitch: their tops are
    // 187 = 25 + 81 * 2 and 268 = 25 + 81 * 3, and their left edge is 0. The SMS and voice panels
    // use the same tops, so a new pitch has to be changed in kFixed and in the loop above
    // together.
    BuildRow(page, page.PNSLHideLine3, kNslRow, 2, 0, 0);
    BuildRow(page, page.PNSLHideLine4, kNslRow, 3, 0, 0);
    BuildRow(page, page.PSMSHideLine3, kSmsRow, 2, 0, 0);
    BuildRow(page, page.PSMSHideLine4, kSmsRow, 3, 0, 0);
    BuildRow(page, page.PVoiceHideLine3, kVoiceRow, 2, 0, 0);
    BuildRow(page, page.PVoiceHideLine4, kVoiceRow, 3, 0, 0);
    // This tab has no panels for rows 3 and 4, so all the rows go directly on the sheet, with the
    // labels at 1, 86, 171 and 256.
    for (int r = 0; r < TFrame_Linie::kRows; ++r)
        // Four sub-pages of 85 pixels fit the tab of the virtual device page, above its group buttons.
        BuildRow(page, page.TabSheetSecFct, kSecRow, r, 0, 85 * r);

    for (TPanel* p : {page.PGlobHideLine3, page.PGlobHideLine4, page.PNSLHideLine3, page.PNSLHideLine4,
                      page.PSMSHideLine3, page.PSMSHideLine4, page.PVoiceHideLine3, page.PVoiceHideLine4})
        p->SetParentColor(true); // rows 3 and 4 look like rows 1 and 2 beside them

    // The first voice trigger label carries no row number of its own.
    page.LabelVoAusl[0]->SetName("LabelVoAusl");
    // RowName has numbered these labels 1 to 4; they end up as LabelVoAusl, LabelVoAusl1,
    // LabelVoAusl2 and LabelVoAusl3. The order must be upwards: each label takes the name the one
    // before it has just given up. Going downwards, row 3 would ask for LabelVoAusl3 while row 2
    // still held it, and the VCL does not accept two components of one owner with the same name.
    for (int r = 1; r < TFrame_Linie::kRows; ++r)
        page.LabelVoAusl[r]->SetName("LabelVoAusl" + std::to_string(r));

    // Group buttons: four on the first line, the virtual device page's four more below.
    for (int b = 0; b < 8; ++b) {
        // The page is the owner and frees the button, so nothing here deletes it; the group box is
        // only the visual parent.
        auto* button = new TButton(&page);
        page.Button[b] = button;
        // For b = 5 this gives Button6 at left 20 + 152 * 1 = 172, top 563. All eight start hidden
        // and without a caption. The index in page.Button counts from 0 while the name counts from
        // 1, and LayoutFunctionPage relies on indexes 0 to 2 being the three groups.
        kit::detail::Place(*button, page, page.AdvGroupBox1, ("Button" + std::to_string(b + 1)).c_str(), -1,
                           {20 + 152 * (b % 4), b < 4 ? 543 : 563, 150, 21}, 0, -1, kHidden, nullptr);
    }
}
