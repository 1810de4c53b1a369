#include "screenshot/SampleForm.h"

#include "screenshot/Screenshot.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

namespace screenshot {

namespace {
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
    form->SetBounds(0, 0, 640, 420);
    auto* label = Make<TLabel>(form, form, "LabelName", 16, 16, 80, 16);
    label->SetCaption("Name:");
    auto* edit = Make<TEdit>(form, form, "EditName", 100, 12, 200, 22);
    edit->SetText("Grünwald GmbH");
    auto* check = Make<TCheckBox>(form, form, "ChBoxAktiv", 16, 48, 150, 20);
    check->SetCaption("Active");
    check->SetChecked(true);
    auto* radio1 = Make<TRadioButton>(form, form, "RadioISDN", 16, 76, 100, 20);
    radio1->SetCaption("ISDN");
    radio1->SetChecked(true);
    auto* radio2 = Make<TRadioButton>(form, form, "RadioGSM", 120, 76, 100, 20);
    radio2->SetCaption("GSM");
    auto* ok = Make<TButton>(form, form, "ButtonOK", 540, 380, 80, 26);
    ok->SetCaption("OK");
    return form;
}

void RegisterSampleForms() {
    RegisterForm("sample", [] { return MakeSampleForm(nullptr); });
}

} // namespace screenshot
