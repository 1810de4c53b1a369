#pragma once
// The builders of the helpdesk view's command, check-page and path-detail controls, one per
// file that owns those controls' handlers, and what the check pages share.
#include "core/HelpdeskChecks.h"

#include <functional>

class TCheckBox;
class TComboBox;
class TFrame_HlpDsk;
class TImage;
class TLabel;
class TWinControl;

namespace hdparts {

void BuildCommandControls(TFrame_HlpDsk& v);
void BuildSysCheckPage(TFrame_HlpDsk& v);
void BuildInbPage(TFrame_HlpDsk& v);
void BuildDetailPanel(TFrame_HlpDsk& v);

/// The view's LED of that name (made when the view has none yet), shown at that place.
TImage* PlaceLed(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int left, int top);
/// An empty value label of a row whose top is `top`.
TLabel* PlaceValue(TFrame_HlpDsk& v, TWinControl* parent, const char* name, int left, int top, int width);
/// The destination the list's selection names; nullptr when none.
const hdcheck::ZielEntry* Selected(const TComboBox* list, const hdcheck::ZielSeries& z);
/// Some of the four number boxes is ticked.
bool AnyTicked(TCheckBox* const (&boxes)[4]);

/// The destination part of a check page: the list, the one-destination and the
/// all-destinations options, the four number boxes and their LEDs.
struct TDestPart {
    TComboBox* list;
    TCheckBox* single;
    TCheckBox* all;
    TCheckBox* const (&numbers)[4];
    TImage* const (&leds)[4];
};
/// The number boxes follow the selected destination: ticked where it has the number, and,
/// while the list is usable, enabled only there.
void FollowSelected(const TDestPart& d, const hdcheck::ZielSeries& z);
/// `ticked` (one of the two options) became ticked: the numbers follow, the other option goes.
void ExcludeOther(const TDestPart& d, const TCheckBox& ticked, const hdcheck::ZielSeries& z);
/// The page's enabling rule for its destination controls.
void EnableDestinations(const TDestPart& d, const hdcheck::ZielSeries& z, bool enable);
/// Ticks (or unticks) both options and the enabled numbers; unticks them without a first
/// destination.
void CheckDestinations(const TDestPart& d, const hdcheck::ZielSeries& z, bool checked);
/// After a closing result of a destination number: with every number done, "all" goes on to
/// the next destination (its LEDs back to neutral, `cleared` run) or ends at the last; the
/// single option ends.
void AfterDestinationNumber(TFrame_HlpDsk& v, const TDestPart& d, const hdcheck::ZielSeries& z,
                            const std::function<void()>& cleared);

} // namespace hdparts
