#pragma once
// A form with one of each common control, to look at the widgetset.

class TCustomForm;
class TComponent;

namespace screenshot {

TCustomForm* MakeSampleForm(TComponent* owner);
void RegisterSampleForms();

} // namespace screenshot
