/*
 * Builds a window with a tree, tabs, input controls, a coloured log and buttons, filled with fixed
 * sample data. A template helper makes most of the controls and takes the visual parent and the
 * owner separately: containers nest through the parent, while the form owns what is built here.
 * Registration stores just a factory, so the window is built when its name is asked for.
 */
#include "screenshot/SampleForm.h"

#include "screenshot/Screenshot.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

namespace screenshot {

namespace {
// The parent decides where the control shows and what l and t are measured from; the owner decides
// who frees it.
template <class T>
T* Make(TWinControl* parent, TComponent* owner, const char* name, int l, int t, int w, int h) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
}
} // namespace

TCustomForm* MakeSampleForm(TComponent* owner) {
    auto* form = new TForm(owner);
    form->SetName("SampleForm");
    form->SetCaption("Sample form");
    form->SetBounds(0, 0, 760, 480);

    auto* tree = Make<TTreeView>(form, form, "TreeView", 8, 8, 200, 420);
    tree->LoadFromText(
        "Customer\n\tGeneral\n\tInterfaces\nLines\n\t1-16\n\t17-32\nDestinations\n\tReceiving centre\n"
        "\tSMS\nPaths\n\tISDN\n\tGSM\n");
    // Expand(false) opens one node without its children, so the loop goes over the nodes by their
    // index in the whole tree. By that count Item(1) below is "General", the first child of
    // "Customer".
    for (int i = 0; i < tree->Items().Count(); ++i)
        tree->Items().Item(i)->Expand(false);
    tree->Items().Item(1)->SetSelected(true);

    auto* pages = Make<TPageControl>(form, form, "PageControl", 216, 8, 536, 420);
    auto* general = new TTabSheet(form);
    general->SetName("TabGeneral");
    general->SetCaption("General");
    general->SetPageControl(pages);
    auto* log = new TTabSheet(form);
    log->SetName("TabLog");
    log->SetCaption("Log");
    log->SetPageControl(pages);
    pages->SetActivePage(general);

    auto* box = Make<TGroupBox>(general, form, "GroupBoxKunde", 8, 8, 512, 170);
    box->SetCaption("Customer");
    Make<TLabel>(box, form, "LabelName", 12, 26, 90, 16)->SetCaption("Name:");
    Make<TEdit>(box, form, "EditName", 110, 22, 240, 22)->SetText("Grünwald GmbH");
    Make<TLabel>(box, form, "LabelVerz", 12, 58, 90, 16)->SetCaption("Delay (s):");
    auto* delay = Make<TMaskEdit>(box, form, "MaskEditVerz", 110, 54, 60, 22);
    // In the mask, 9 is an optional digit and 0 a required one; the second field, 0, keeps the
    // comma out of the stored text, so "125" is shown as 12,5.
    delay->SetEditMask("90,0;0; ");
    delay->SetText("125");
    Make<TLabel>(box, form, "LabelTyp", 12, 90, 90, 16)->SetCaption("Device type:");
    auto* combo = Make<TComboBox>(box, form, "CoBoxTyp", 110, 86, 240, 22);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* t : {"ISDN", "ISDN/GSM", "IP", "PSTN"})
        combo->Items().Add(t);
    // Counted from 0, this picks "ISDN/GSM"; the items have to be added first.
    combo->SetItemIndex(1);
    auto* active = Make<TCheckBox>(box, form, "ChBoxAktiv", 370, 24, 130, 20);
    active->SetCaption("Active");
    active->SetChecked(true);
    Make<TCheckBox>(box, form, "ChBoxGesperrt", 370, 50, 130, 20)->SetCaption("Locked");
    auto* isdn = Make<TRadioButton>(box, form, "RButtonISDN", 12, 126, 90, 20);
    isdn->SetCaption("ISDN");
    // Radio buttons exclude each other within one parent, so the three in this box form one group.
    isdn->SetChecked(true);
    Make<TRadioButton>(box, form, "RButtonGSM", 110, 126, 90, 20)->SetCaption("GSM");
    Make<TRadioButton>(box, form, "RButtonIP", 210, 126, 90, 20)->SetCaption("IP");

    auto* rich = Make<TRichEdit>(general, form, "RichEditLog", 8, 188, 512, 150);
    rich->AddLine("--> Login", clNavy);
    rich->AddLine("<-- ACK", clGreen);
    rich->AddLine("<-- NAK: wrong password", clRed, true);
    rich->AddLine("Connection ended", clBlack);

    Make<TButton>(general, form, "ButtonOK", 360, 350, 75, 25)->SetCaption("OK");
    Make<TButton>(general, form, "ButtonAbbruch", 445, 350, 75, 25)->SetCaption("Cancel");
    return form;
}

void RegisterSampleForms() {
    // No owner is given, so whoever makes the form has to delete it.
    RegisterForm("sample", [] { return MakeSampleForm(nullptr); });
}

} // namespace screenshot
