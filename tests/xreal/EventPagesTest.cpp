// The event report pages in the program on a real X server, worked with the mouse and the keys:
// a tab chosen by a click on its tab, an event ticked, its text typed and a destination picked
// from the drop-down with the arrow keys, stored by leaving the tab; a routine call set up and
// stored by choosing another node; a fault call that contradicts itself keeping the user on the
// page with its notice window until it is mended.
#include "Steps.h"

#include "core/Globalfkt.h"
#include "core/SysMeldEvents.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"
#include "ui/cfgimage/FormCheckCfgBeforStore.h"
#include "ui/events/FrameRoutine.h"
#include "ui/events/FrameRoutineRecord.h"
#include "ui/events/FrameStoerRufKOZDRec.h"
#include "ui/events/FrameStroerrufKOZD.h"
#include "ui/events/FrameSysMeldEvent.h"
#include "ui/events/FrameSysMeldg.h"
#include "ui/kit/FrameZieleRec.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace xreal {

/// A word of a packed record, copied out so that a check can bind to it.
std::uint32_t W(std::uint32_t value) {
    return value;
}

class EventPages : public Steps {
protected:
    /// A new configuration reporting to receiving centres and by SMS, with two of each named,
    /// the second centre a central office and the fault calls to it on; the tree composed anew.
    void Prepare(User& u) {
        NewConfiguration(u);
        u.Ask([this] {
            TCfgKunde& k = form->Doc().CfgKunde;
            k.UseNsl = k.UseSms = 1;
            k.OptFlags = k.OptFlags | kCfgOptStoerRKOZD;
            rtl::ToRecordText(form->Doc().CfgData.ZielNsl[0].Name, "Centre North");
            rtl::ToRecordText(form->Doc().CfgData.ZielNsl[1].Name, "Central office");
            form->Doc().CfgData.ZielNsl[0].Kozd = 0; // a new destination takes fault calls
            form->Doc().CfgData.ZielNsl[1].Kozd = 1;
            rtl::ToRecordText(form->Doc().CfgData.ZielSms[0].Name, "Duty phone");
            rtl::ToRecordText(form->Doc().CfgData.ZielSms[1].Name, "Caretaker");
            form->GlobalFkt->BuildTreeView();
            return true;
        });
    }
    /// Picks the node and waits until its page shows; null when it does not.
    template <class Page> Page* Open(User& u, const std::string& node, TPageSlot slot) {
        ChooseNode(u, node);
        TCfgPage* page = nullptr;
        const bool shown = u.WaitFor(
            [this, slot, &page] {
                page = form->PageFrame[static_cast<int>(slot)];
                return page != nullptr && page->AdvGroupBox1->Visible();
            },
            "the page of " + node);
        return shown ? static_cast<Page*>(page) : nullptr;
    }
    void Tick(User& u, TCheckBox& box) {
        u.Click(box);
        ASSERT_TRUE(u.WaitFor([&box] { return box.Checked(); }, box.Name() + " ticked"));
    }
};

TEST_F(EventPages, ASystemMessageByMouseAndKeysIsStoredOnLeavingItsTab) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        Prepare(u);
        auto* shown = Open<TFrame_SysMeldg>(u, "System messages", TPageSlot::SysMeldg);
        ASSERT_NE(shown, nullptr);
        auto& page = *shown;
        ClickTab(u, *page.PageControlLinie, *page.TabSheetSMS);
        TFrame_SysMeldEvent& mains =
            *u.Ask([&page] { return page.Rows[sysmeld::kSms][sysmeld::kNetzStoeAL]; });
        Tick(u, *mains.ChBoxEvent);
        Retype(u, *mains.EditTextEvent, "mains down");
        TFrameZieleRec& selector = *u.Ask([&page] { return page.Selector[sysmeld::kSms]; });
        Pick(u, *selector.CBoxNSLL1Z[0], 2); // past "none" and the first phone
        Shot(u, "sysmeld-sms");
        ClickTab(u, *page.PageControlLinie, *page.TabSheetNSL);
        const auto [ein, text, ziel] = u.Ask([this] {
            const TCfgSysMeldSms& r = form->Doc().CfgData.SysMeldSms[0];
            return std::tuple<std::uint32_t, std::string, std::uint32_t>(
                W(r.Ein[sysmeld::kNetzStoeAL]),
                rtl::FromRecordText(r.Txt[sysmeld::Event(sysmeld::kNetzStoeAL).TextSlot]), W(r.Ziel[0]));
        });
        EXPECT_EQ(ein, 1u);
        EXPECT_EQ(text, "mains down");
        EXPECT_EQ(ziel, 2u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(EventPages, ARoutineCallSetUpWithTheMouseIsStoredOnChoosingAnotherNode) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        Prepare(u);
        auto* shown = Open<TFrame_Routine>(u, "Routine calls", TPageSlot::Routine);
        ASSERT_NE(shown, nullptr);
        auto& page = *shown;
        TFrame_Routine_Record& first = *u.Ask([&page] { return page.Records[sysmeld::kNsl][0]; });
        Pick(u, *first.CBoxIntervStd1, 3);
        const int hours = u.Ask([&first] { return first.CBoxIntervStd1->ItemIndex(); });
        TFrameZieleRec& selector = *u.Ask([&first] { return first.Selector; });
        const int slot = u.Ask([&selector] { return selector.CBoxNSLL1Z[0]->ItemIndex(); });
        Pick(u, *selector.CBoxNSLL1Z[0], slot == 0 ? 1 : 0);
        Shot(u, "routine-nsl");
        ChooseNode(u, "Customer");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Routine)] == nullptr; },
                      "the routine page gone"));
        const auto [stdIntv, ziel] = u.Ask([this] {
            const TCfgRoutineNsl& r = form->Doc().CfgData.RoutineNsl[0];
            return std::pair<std::uint32_t, std::uint32_t>(W(r.IntervStd), W(r.Ziel[0]));
        });
        EXPECT_EQ(stdIntv, static_cast<std::uint32_t>(hours));
        EXPECT_EQ(ziel, 1u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(EventPages, AFaultCallThatContradictsItselfKeepsTheUserOnThePageUntilItIsMended) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        Prepare(u);
        auto* shown = Open<TFrameStroerrufKOZD>(u, "Fault calls", TPageSlot::StroerrufKOZD);
        ASSERT_NE(shown, nullptr);
        auto& page = *shown;
        TFrameStoerRufKOZDRec& rec = *u.Ask([&page] { return page.Rec1; });
        Pick(u, *rec.CoBoxKOZDZiel, 1); // the central office, the only one
        Retype(u, *rec.EditStd[0], "1");
        Retype(u, *rec.EditIntv[0], "20");
        Retype(u, *rec.EditIntvBis[0], "10"); // a maximum below the minimum
        Pick(u, *rec.CBoxR2WegZ[0], 1);
        const std::uint32_t before = u.Ask([this] { return form->Doc().CfgData.Stoerruf[0].KozdZiel; });
        ASSERT_TRUE(ClickNode(u, *form->TreeView, "Customer"));
        ASSERT_TRUE(
            u.WaitFor([&page] { return page.NoticeWindow() != nullptr && Shows(*page.NoticeWindow()); },
                      "the notice window"));
        Shot(u, "stoerruf-notice");
        EXPECT_TRUE(u.Ask([this, &page] {
            return form->PageFrame[static_cast<int>(TPageSlot::StroerrufKOZD)] == &page &&
                   form->Doc().CfgData.Stoerruf[0].KozdZiel == 0;
        })) << "the page stays and the record as it was";
        EXPECT_EQ(before, 0u);
        // Closed with its button; the user mends the range and leaves.
        u.Click(*u.Ask([&page] { return page.NoticeWindow()->Button1; }));
        ASSERT_TRUE(
            u.WaitFor([&page] { return page.NoticeWindow() == nullptr || !Shows(*page.NoticeWindow()); },
                      "the notice window closed"));
        Retype(u, *rec.EditIntvBis[0], "30");
        ChooseNode(u, "Customer");
        const auto [kozd, min, max] = u.Ask([this] {
            const TCfgStoerruf& s = form->Doc().CfgData.Stoerruf[0];
            return std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>(
                W(s.KozdZiel), W(s.Window[0].IntvMin), W(s.Window[0].IntvMax));
        });
        EXPECT_EQ(kozd, 2u);
        EXPECT_EQ(min, 20u);
        EXPECT_EQ(max, 30u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
