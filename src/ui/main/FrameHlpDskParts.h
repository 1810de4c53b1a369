#pragma once
// The builders of the helpdesk view's command, check-page and path-detail controls, one per
// file that owns those controls' handlers, and what the check pages share.
#include "core/HelpdeskChecks.h"

class TCheckBox;
class TComboBox;
class TFrame_HlpDsk;
class TImage;
class TMainForm;
class TWinControl;

namespace hdparts {

void BuildCommandControls(TFrame_HlpDsk& v, TMainForm& m);
void BuildSysCheckPage(TFrame_HlpDsk& v, TMainForm& m);
void BuildInbPage(TFrame_HlpDsk& v, TMainForm& m);
void BuildDetailPanel(TFrame_HlpDsk& v, TMainForm& m);

/// The view's LED of that name (made when the view has none yet), shown at that place.
TImage* PlaceLed(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int left, int top);
/// The destination the list's selection names; nullptr when none.
const hdcheck::ZielEntry* Selected(const TComboBox* list, const hdcheck::ZielSeries& z);
/// Some of the four number boxes is ticked.
bool AnyTicked(TCheckBox* const (&boxes)[4]);

} // namespace hdparts
