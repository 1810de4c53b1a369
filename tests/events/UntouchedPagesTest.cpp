// What the main window's store does with an event page the user did not change: nothing, even
// where the page's own store would put the record right (an unticked event's delay, an inactive
// routine's area, a fault call whose destination lost its flag). Once the user changed something
// the store runs and puts it right.
#include "EventsFixture.h"

#include "ui/events/FrameRoutine.h"
#include "ui/events/FrameRoutineRecord.h"
#include "ui/events/FrameStoerRufKOZDRec.h"
#include "ui/events/FrameStroerrufKOZD.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using eventstest::Bytes;
using eventstest::W;

class UntouchedPages : public eventstest::EventsTest {};

TEST_F(UntouchedPages, StoreNothingUntilTheUserChangesSomething) {
    struct Case {
        const char* what;
        TPageSlot slot;
        int node;
        std::function<std::vector<std::uint8_t>()> record;
        std::function<void()> dirty;
        std::function<void(TCfgPage&)> change;
        std::function<bool()> putRight;
    };
    const Case cases[] = {
        {"system messages", TPageSlot::SysMeldg, 18, [this] { return Bytes(D().SysMeldNsl); },
         [this] { D().SysMeldNsl[0].Zeit[3] = 7; }, // unticked, not its default
         [](TCfgPage& p) {
             TCheckBox* box = static_cast<TFrame_SysMeldg&>(p).Rows[0][sysmeld::kNetzStoeAL]->ChBoxEvent;
             box->UserClick();
             box->UserClick();
         },
         [this] { return W(D().SysMeldNsl[0].Zeit[3]) == 60; }},
        {"routine calls", TPageSlot::Routine, 19, [this] { return Bytes(D().RoutineNsl); },
         [this] { D().RoutineNsl[0].BerNr = 3; }, // inactive, yet an area
         [](TCfgPage& p) {
             TComboBox* days = static_cast<TFrame_Routine&>(p).Records[0][1]->CBoxIntervTage1;
             days->UserSelect(1);
             days->UserSelect(0);
         },
         [this] { return W(D().RoutineNsl[0].BerNr) == 255; }},
        {"fault calls", TPageSlot::StroerrufKOZD, 20, [this] { return Bytes(D().Stoerruf); },
         [this] {
             D().Stoerruf[0].KozdZiel = 4; // no longer a KOZD destination
             D().Stoerruf[0].Ziel[0] = 1;
         },
         [](TCfgPage& p) {
             TComboBox* kozd = static_cast<TFrameStroerrufKOZD&>(p).Rec2->CoBoxKOZDZiel;
             kozd->UserSelect(1);
             kozd->UserSelect(0);
         },
         [this] { return W(D().Stoerruf[0].KozdZiel) == 0 && W(D().Stoerruf[0].Ziel[0]) == 0; }},
    };
    K().OptFlags |= kCfgOptStoerRKOZD;
    Name(0, 1, "Centre A");
    Name(0, 2, "Centre B");
    Name(0, 4, "Former office");
    D().ZielNsl[1].Kozd = 1;
    D().ZielNsl[3].Kozd = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.dirty();
        TCfgPage& page = harness.Open(c.slot, c.node);
        const std::vector<std::uint8_t> before = c.record();
        page.StorePage();
        EXPECT_EQ(Doc().StoreError, 0);
        EXPECT_EQ(c.record(), before) << eventstest::Diff(before, c.record());
        c.change(page);
        page.StorePage();
        EXPECT_EQ(Doc().StoreError, 0);
        EXPECT_TRUE(c.putRight());
        harness.Close();
    }
}

} // namespace
