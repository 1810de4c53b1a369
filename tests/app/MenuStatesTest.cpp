// The main menu's items shown and enabled as the program's states leave them: after the start,
// with a new configuration open and after it is closed. The items are found by walking the
// menu bar, so that an item more or less shows too.
#include "AppFixture.h"
#include "NewConfiguration.h"

#include "vcl/Menus.h"

#include <functional>
#include <set>
#include <string>

namespace apptest {
namespace {

struct TMenuStates {
    std::set<std::string> Hidden;
    std::set<std::string> Disabled;
    std::set<std::string> All;
};

void Collect(const TMenuItem& item, TMenuStates& states) {
    for (int i = 0; i < item.Count(); ++i) {
        const TMenuItem& child = *item.Items(i);
        states.All.insert(child.Name());
        if (!child.Visible()) states.Hidden.insert(child.Name());
        if (!child.Enabled()) states.Disabled.insert(child.Name());
        Collect(child, states);
    }
}

TMenuStates StatesOf(TMainForm& form) {
    TMenuStates states;
    Collect(*form.MainMenu->Items(), states);
    return states;
}

using Names = std::set<std::string>;

/// What a start with the shipped settings hides: the service-centre and tools menus, the
/// language switch, the key and smart-card items, the maker's and the obsolete items.
const Names kHiddenAlways = {"MenuServiceCenter",
                             "MenuTools",
                             "MenuExtraSprache",
                             "MenuExtraBSICardReader",
                             "MenuExtraBSIDatei",
                             "MenuBearbeitenJulK5",
                             "MenuExtraWAVEdit",
                             "MenuExtraWAVEdit2",
                             "MenuExtraLtgPara",
                             "MenuExtraKeyGen",
                             "MenuServiceCenterFwholen",
                             "MenuServiceCenterKonfigholen",
                             "MenuServiceCenterAutomUpdate"};

Names With(Names names, std::initializer_list<const char*> more) {
    for (const char* n : more)
        names.insert(n);
    return names;
}

class MenuStatesTest : public AppTest {
protected:
    MenuStatesTest() {
        UseRegistryFolder();
        Start({}, true);
        LeaveTheStartsHelpdesk();
        GiveAnnouncementIndex(*form);
    }
};

TEST_F(MenuStatesTest, StartConfigurationOpenAndClosedShowAndEnableTheirItems) {
    // The commands that need a configuration, and those the start leaves off.
    const Names needCfg = {"MenuDateiClose",         "MenuDateiSave",           "MenuDateiSperren",
                           "MenuBearbeitenCSVLaden", "MenuExtraReport",         "MenuBearbeitenReport",
                           "MenuExtraErwCfg",        "MenuBearbeitenSmsFormat", "MenuExtraDevChange"};
    const Names offWithout =
        With(needCfg, {"MenuExtraKeyGen", "MenuExtraLtgPara", "MenuServiceCenterdeaktivieren", "MenuServiceCenterHilfeholen"});
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> step;
        Names hidden;
        Names disabled;
    };
    const Case cases[] = {
        {"after the start", [](TMainForm&) {}, With(kHiddenAlways, {"MenuDateiEntSperren"}), offWithout},
        // The key generator waits for an IP destination, the update for no configuration, the
        // line parameters for a device of their kind.
        {"with a new configuration",
         [](TMainForm& f) { NewConfiguration(f, 0); },
         With(kHiddenAlways, {"MenuDateiEntSperren"}),
         {"MenuExtraKeyGen", "MenuExtraLtgPara", "MenuExtraUpdate", "MenuServiceCenterdeaktivieren",
          "MenuServiceCenterHilfeholen"}},
        {"after closing it", [](TMainForm& f) { f.CloseCfgView(); },
         With(kHiddenAlways, {"MenuDateiEntSperren"}), offWithout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step(*form);
        const TMenuStates states = StatesOf(*form);
        EXPECT_EQ(states.All.size(), 58u);
        EXPECT_EQ(states.Hidden, c.hidden);
        EXPECT_EQ(states.Disabled, c.disabled);
    }
}

TEST_F(MenuStatesTest, ALockedConfigurationOffersUnlockInPlaceOfLock) {
    NewConfiguration(*form, 0);
    form->Doc().CfgKunde.ViewOnly = 1;
    form->EnableCfgMenus(true);
    const TMenuStates states = StatesOf(*form);
    EXPECT_TRUE(states.Hidden.count("MenuDateiSperren"));
    EXPECT_FALSE(states.Hidden.count("MenuDateiEntSperren"));
}

} // namespace
} // namespace apptest
