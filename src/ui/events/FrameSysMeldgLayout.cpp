/*
 * Places the fixed controls of the system-message page from one constant table and stores each in
 * the page's own pointer field. An entry pairs that field with a name, a rectangle, flags and, for
 * controls on a tab, the name of the parent. Rectangles count from the parent's corner, so the
 * column labels of the tabs repeat the same small coordinates. Parents are linked by string, which
 * the compiler does not check, while a wrong field name fails to compile. Every parent named
 * stands earlier in the table than its children.
 */
#include "ui/events/FrameSysMeldgLayout.h"

#include "ui/events/FrameSysMeldg.h"
#include "ui/kit/Layout.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"

namespace {

using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;
using P = TFrame_SysMeldg;

// The rows and the selector of each tab are placed by the page; the message-type lists move to
// their rows.
// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelSystemMeld>, "LabelSystemMeld", {12, 8, 400, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::LabelSatz>, "LabelSatz", {520, 16, 40, 13}, 0, -1, kCaption},
    {Into<&P::Button1>, "Button1", {562, 10, 30, 25}},
    {Into<&P::Button2>, "Button2", {596, 10, 30, 25}},
    {Into<&P::Button3>, "Button3", {630, 10, 30, 25}},
    {Into<&P::Button4>, "Button4", {664, 10, 30, 25}},
    {Into<&P::PageControlLinie>, "PageControlLinie", {8, 40, 752, 586}},
    {Into<&P::TabSheetNSL>, "TabSheetNSL", {4, 24, 744, 564}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetSMS>, "TabSheetSMS", {4, 24, 744, 564}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetVoice>, "TabSheetVoice", {4, 24, 744, 564}, 0, -1, 0, "PageControlLinie"},
    {Into<&P::TabSheetEMail>, "TabSheetEMail", {4, 24, 744, 564}, 0, -1, 0, "PageControlLinie"},
    // Receiving centres.
    {Into<&P::LabelAuslNsl>, "LabelAuslNsl", {25, 10, 140, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelZeitNsl>, "LabelZeitNsl", {199, 10, 70, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelMeldart>, "LabelMeldart", {278, 10, 36, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelLineNsl>, "LabelLineNsl", {316, 10, 40, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelMeld>, "LabelMeld", {372, 10, 150, 13}, 0, -1, kCaption, "TabSheetNSL"},
    {Into<&P::LabelNrNsl>, "LabelNrNsl", {700, 10, 30, 13}, 0, -1, kTitle, "TabSheetNSL"},
    {Into<&P::ComboBoxWeg1Stoer>, "ComboBoxWeg1Stoer", {372, 32, 160, 21}, 0, -1, kDropDownList, "TabSheetNSL"},
    {Into<&P::ComboBoxWeg2Stoer>, "ComboBoxWeg2Stoer", {372, 57, 160, 21}, 0, -1, kDropDownList, "TabSheetNSL"},
    {Into<&P::ComboBoxS1Stoer>, "ComboBoxS1Stoer", {372, 157, 160, 21}, 0, -1, kDropDownList, "TabSheetNSL"},
    {Into<&P::LabelQuitt1>, "LabelQuitt1", {13, 299, 40, 13}, 0, -1, kCaption | kHidden, "TabSheetNSL"},
    {Into<&P::ChBoxPQuitt1>, "ChBoxPQuitt1", {18, 312, 80, 17}, 0, -1, kHidden, "TabSheetNSL"},
    // Why the rows are off, on the tab shown (the page moves it there).
    {Into<&P::LabelKeineZiele>, "LabelKeineZiele", {25, 340, 660, 40}, 0, -1, kCaption | kHidden, "TabSheetNSL"},
    // SMS.
    {Into<&P::LabelAuslSms>, "LabelAuslSms", {25, 10, 140, 13}, 0, -1, kCaption, "TabSheetSMS"},
    {Into<&P::LabelZeitSms>, "LabelZeitSms", {199, 10, 70, 13}, 0, -1, kCaption, "TabSheetSMS"},
    {Into<&P::LabelSmsTxt>, "LabelSmsTxt", {272, 10, 200, 13}, 0, -1, kCaption, "TabSheetSMS"},
    {Into<&P::LabelNrSms>, "LabelNrSms", {700, 10, 30, 13}, 0, -1, kTitle, "TabSheetSMS"},
    // Voice.
    {Into<&P::LabelAuslVoice>, "LabelAuslVoice", {25, 10, 140, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelZeitVoice>, "LabelZeitVoice", {199, 10, 70, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelVoice>, "LabelVoice", {272, 10, 200, 13}, 0, -1, kCaption, "TabSheetVoice"},
    {Into<&P::LabelDestAck>, "LabelDestAck", {40, 385, 300, 13}, 0, -1, 0, "TabSheetVoice"},
    {Into<&P::LabelNrVo>, "LabelNrVo", {700, 10, 30, 13}, 0, -1, kTitle, "TabSheetVoice"},
    // E-mail.
    {Into<&P::LabelAuslEmail>, "LabelAuslEmail", {25, 10, 140, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelZeitEMail>, "LabelZeitEMail", {199, 10, 70, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelEMailTxt>, "LabelEMailTxt", {272, 10, 200, 13}, 0, -1, kCaption, "TabSheetEMail"},
    {Into<&P::LabelNrEMail>, "LabelNrEMail", {700, 10, 30, 13}, 0, -1, kTitle, "TabSheetEMail"},
};
// clang-format on

} // namespace

// The page's control pointers start as null and get their objects here, so code that sets
// handlers, fills lists or moves controls has to run after this call. The page's Rows and Selector
// arrays have no entries in the table and stay null. Controls marked hidden, such as
// LabelKeineZiele, are created all the same, so the page can move and show them later without
// creating them.
void BuildSysMeldgLayout(TFrame_SysMeldg& page, kit::TPageTexts* texts) {
    // AdvGroupBox1 is the container for entries that name no parent, such as the title, the set
    // buttons and the page control. A new control needs its field in the page class as well as its
    // table entry.
    kit::Build(page, page.AdvGroupBox1, kLayout, texts);
}
