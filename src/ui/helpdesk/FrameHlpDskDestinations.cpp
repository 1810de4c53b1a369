// The destination part both check pages share: the device's destination list, the options
// for one or all destinations and their four numbers, and the series of reports that fills
// the list of the page that asked for it.
#include "core/CfgDocument.h"
#include "core/HelpdeskChecks.h"
#include "core/ProgramContext.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskParts.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Image.h"

namespace hdparts {

// Row i of the list stands for table[i], so rows must be added in table order and none left out.
// The result is null without a list, without a selection (index -1) or past the table's end;
// otherwise it points into the series itself and holds only while the table is unchanged.
const hdcheck::ZielEntry* Selected(const TComboBox* list, const hdcheck::ZielSeries& z) {
    const int i = list != nullptr ? list->ItemIndex() : -1;
    if (i < 0 || i >= static_cast<int>(z.table.size())) return nullptr;
    return &z.table[static_cast<std::size_t>(i)];
}

bool AnyTicked(TCheckBox* const (&boxes)[4]) {
    for (const TCheckBox* b : boxes)
        if (b->Checked()) return true;
    return false;
}

// Ticks exactly the numbers the selected destination has. While the list is disabled the boxes
// keep their enabled state and only the ticks follow, so moving to another destination does not
// unlock them.
void FollowSelected(const TDestPart& d, const hdcheck::ZielSeries& z) {
    const hdcheck::ZielEntry* e = Selected(d.list, z);
    if (e == nullptr) return;
    for (std::size_t k = 0; k < 4; ++k) {
        const bool has = !e->nr[k].empty();
        if (d.list->Enabled()) d.numbers[k]->SetEnabled(has);
        d.numbers[k]->SetChecked(has);
    }
}

// Unticking returns at once, so both options may be off together, and clearing the other box
// cannot set off a further exchange.
void ExcludeOther(const TDestPart& d, const TCheckBox& ticked, const hdcheck::ZielSeries& z) {
    if (!ticked.Checked()) return;
    FollowSelected(d, z);
    (&ticked == d.single ? d.all : d.single)->SetChecked(false);
}

void EnableDestinations(const TDestPart& d, const hdcheck::ZielSeries& z, bool enable) {
    const hdcheck::ZielEntry* e = Selected(d.list, z);
    if (e == nullptr || e->name.empty()) return;
    for (TControl* c : std::initializer_list<TControl*>{d.list, d.single, d.all})
        c->SetEnabled(enable);
    // Numbers the destination lacks are left as they are, so enabling never offers an empty one.
    for (std::size_t k = 0; k < 4; ++k)
        if (!e->nr[k].empty()) d.numbers[k]->SetEnabled(enable);
}

void CheckDestinations(const TDestPart& d, const hdcheck::ZielSeries& z, bool checked) {
    // An unnamed first entry means there are no destinations; the boxes are then cleared even when
    // ticking was asked for.
    const bool named = !z.table[0].name.empty();
    d.single->SetChecked(named && checked);
    d.all->SetChecked(named && checked);
    for (TCheckBox* b : d.numbers)
        if (b->Enabled()) b->SetChecked(named && checked);
}

// Moves on once the current destination has no ticked number left. With three destinations and
// "all" ticked, the selection goes from 0 to 1 to 2, each step ticking the new numbers; at 2, the
// last row, "all" is unticked instead. An empty list gives -1 >= -1 and ends the same way.
void AfterDestinationNumber(TFrame_HlpDsk& v, const TDestPart& d, const hdcheck::ZielSeries& z,
                            const std::function<void()>& cleared) {
    if (d.all->Checked() && !AnyTicked(d.numbers)) {
        if (d.list->ItemIndex() >= d.list->Items().Count() - 1) {
            d.all->SetChecked(false);
        } else {
            for (TImage* led : d.leds)
                v.SetLed(led, TFrame_HlpDsk::kLedNeutral);
            if (cleared) cleared();
            d.list->SetItemIndex(d.list->ItemIndex() + 1);
            // Must follow the new item index, because the numbers are read from the list's
            // selection.
            FollowSelected(d, z);
        }
    }
    if (d.single->Checked() && !AnyTicked(d.numbers)) d.single->SetChecked(false);
}

} // namespace hdparts

// ---- The series -------------------------------------------------------------------------------

void TFrame_HlpDsk::ShowKonfigZiele(const std::uint8_t* report, std::size_t len) {
    const std::optional<hdcheck::KonfigZiel> z = hdcheck::DecodeKonfigZiele(report, len);
    if (!z) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    // Read once here, since the flag is cleared at the end of the series.
    const bool commissioning = InbActive != 0;
    const bool admitted = hdcheck::PathConfigured(
        host_.Doc().CfgData, hdcheck::ListPathOf(static_cast<int>(HdDevTyp), commissioning, z->secondPath));
    if (const std::optional<hdcheck::ZielEntry> e = Ziele.Take(*z, admitted)) {
        TComboBox* list = commissioning ? CBoxInbZiel1 : CBoxZiel1;
        list->Items().Add(e->name);
        list->SetEnabled(true);
        list->SetItemIndex(0);
        TCheckBox* all = commissioning ? ChBoxInBAlleZiele : ChBoxPingAlleZiele;
        all->SetEnabled(true);
        all->SetChecked(true);
        (commissioning ? ChBoxInBZiele : ChBoxPingIPZiel)->SetEnabled(true);
    }
    // One request is out at a time: each report asks for the next index, and only a negative index
    // lets the closing steps below run.
    if (const int next = Ziele.NextIndex(); next >= 0) {
        host_.Command(17, static_cast<std::uint8_t>(next));
        return;
    }
    if (commissioning)
        CBoxInbZiel1Change(nullptr);
    else
        CBoxZiel1Change(nullptr);
    Ziele.Finish();
    InbActive = 0;
    if (FwVersionNumber() >= 550) ButtonSysCheckClick(nullptr);
}
