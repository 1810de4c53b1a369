// The KOZD box of the receiving-centre columns against the image file. The file carries the
// box only as the destination's IP mode, and only where the writer takes the mode from it:
// where the page lets the user change the box, the user's choice comes back after Save and
// Open; where the file decides (the writer puts a mode of its own, or writes no record for an
// unnamed destination), the box shows what comes back and takes no click.
#include "ZielePageFixture.h"

#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

using desttest::ZielePage;

constexpr int kCols = TFrame_Ziele::kCols;

class ZieleKozdImage : public ZielePage {
public:
    enum class Group { AsOpened, Second, FirstByButton };

    /// A new configuration's page with the group of destinations chosen as the user does.
    TFrame_Ziele& OpenNew(std::uint32_t dev, std::uint32_t variant, Group group = Group::AsOpened) {
        std::memset(static_cast<void*>(&D().ZielNsl), 0, sizeof D().ZielNsl);
        Device(dev, variant);
        harness.Gf().SetZielDefaults();
        TFrame_Ziele& page = Open();
        if (group != Group::AsOpened) page.Button2->UserClick();
        if (group == Group::FirstByButton) page.Button1->UserClick();
        return page;
    }
    static void Name(TFrame_Ziele& page, int c, const std::string& name) {
        page.EditNslBez[c]->UserFocus();
        page.EditNslBez[c]->UserSetText(name);
    }
    /// Path entry and protocol entry chosen as the user does (into the list, then the entry),
    /// as far as the lists take them; a named column gets a number or an address.
    static void Choose(TFrame_Ziele& page, int c, int path, int typ, bool named) {
        page.CBoxWeg[c]->UserFocus();
        page.CBoxWeg[c]->UserSelect(path);
        page.CBoxTyp[c]->UserFocus();
        page.CBoxTyp[c]->UserSelect(typ);
        if (!named) return;
        if (page.PanelTcp[c]->Visible()) {
            const std::string blocks[5] = {"10", "0", "0", std::to_string(c + 1), "3000"};
            for (int b = 0; b < 5; ++b)
                page.EditAdrBlk[b][c]->UserSetText(blocks[b]);
        } else {
            page.EditRufNr[0][c]->UserSetText("089123" + std::to_string(c));
        }
        page.EditId[0][c]->UserSetText("123456");
    }
    /// The page stored and the configuration through an image; the test fails on a refusal.
    std::unique_ptr<TCfgDocument> StoreAndReopen(TFrame_Ziele& page) {
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 0);
        return ThroughImage();
    }
};

// Every device type; the variants that change the paths, the lists or what the writer forces;
// every path entry, each column with another protocol of its list; named and unnamed columns,
// ticked and unticked where the user can click (destinations 1 and 2 of variant 3 named as the
// pair they are; one named column on device type 0, whose X.31 path takes one KOZD
// destination); on variant 3 also destinations 5-8 and destinations 1-4 chosen with their
// button. Each shown box comes back as it showed, a locked one even from a record that holds the
// other state (but for the pair of variant 3, which the page's own rules lock); a hidden box
// stores what comes back.
TEST_F(ZieleKozdImage, EveryBoxComesBackAsItShowedOrWasStored) {
    std::set<std::string> lost;
    for (std::uint32_t dev = 0; dev <= 12; ++dev)
        for (std::uint32_t variant : {2u, 3u, 4u, 5u}) {
            if (variant == 4 && dev != 2) continue; // fixes the paths of type 2 only
            for (Group group : {Group::AsOpened, Group::Second, Group::FirstByButton}) {
                if (group != Group::AsOpened && (variant != 3 || dev == 7)) continue;
                const bool pair = variant == 3 && group != Group::Second;
                std::vector<int> named = dev == 0 ? std::vector<int>{0} : std::vector<int>{0, 2};
                if (pair) named = dev == 0 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
                TFrame_Ziele& page = OpenNew(dev, variant, group);
                const int first = page.FirstNsl();
                for (int c : named)
                    Name(page, c, "Centre " + std::to_string(first + c + 1));
                for (int path = 0; path < page.CBoxWeg[0]->Items().Count(); ++path) {
                    if (page.CBoxWeg[0]->Items().Strings(path).empty()) continue; // no such path
                    std::ostringstream what;
                    what << "type " << dev << ", variant " << variant << ", path entry " << path;
                    struct Box {
                        bool shown, enabled, checked;
                    } box[kCols];
                    for (int c = 0; c < kCols; ++c) {
                        const bool isNamed = std::find(named.begin(), named.end(), c) != named.end();
                        Choose(page, c, path, c % 3, isNamed);
                        // Columns 0 and 1 unticked, 2 and 3 ticked: each way named and unnamed.
                        TCheckBox* b = page.ChBoxKozd[c];
                        if (b->AcceptsInput() && b->Checked() != (c >= 2)) b->UserClick();
                        box[c] = {b->Visible(), b->AcceptsInput(), b->Checked()};
                    }
                    page.LoadStore(1);
                    ASSERT_EQ(Doc().StoreError, 0) << what.str();
                    // A box the path hides keeps nothing of its own: the record holds what Open
                    // gives back, so that a later store or report says the same as the file.
                    bool stored[kCols];
                    for (int c = 0; c < kCols; ++c)
                        stored[c] = D().ZielNsl[first + c].Kozd != 0;
                    // A box locked by the file's rules comes back as it showed even from a
                    // record that holds the other state; the pair of variant 3 is locked by the
                    // page's own rules and keeps what the record holds.
                    for (int c = 0; c < kCols; ++c)
                        if (box[c].shown && !box[c].enabled && !(pair && c < 2))
                            D().ZielNsl[first + c].Kozd = box[c].checked ? 0 : 1;
                    const auto back = ThroughImage();
                    for (int c = 0; c < kCols; ++c) {
                        const int r = first + c;
                        if (!box[c].shown) {
                            if ((back->CfgData.ZielNsl[r].Kozd != 0) != stored[c])
                                lost.insert(what.str() + ", destination " + std::to_string(r + 1) +
                                            ", protocol " + page.CBoxTyp[c]->Text() + ": hidden, stored " +
                                            (stored[c] ? "ticked" : "unticked") + ", comes back the other");
                            continue;
                        }
                        D().ZielNsl[r].Kozd = box[c].checked ? 1 : 0;
                        const bool got = back->CfgData.ZielNsl[r].Kozd != 0;
                        if (got == box[c].checked) continue;
                        lost.insert(what.str() + ", destination " + std::to_string(r + 1) +
                                    (D().ZielNsl[r].Name[0] == '\0' ? " (no name)" : "") + ", protocol " +
                                    page.CBoxTyp[c]->Text() + ": " +
                                    (box[c].enabled ? "enabled, " : "locked, ") +
                                    (box[c].checked ? "ticked" : "unticked") + " comes back " +
                                    (got ? "ticked" : "unticked"));
                    }
                }
                harness.Close();
            }
        }
    std::string all;
    for (const std::string& l : lost)
        all += "\n  " + l;
    EXPECT_TRUE(lost.empty()) << lost.size() << " boxes do not come back as they showed:" << all;
}

// The cases where the file decides, each as the user meets it: the box shows ticked, as Open
// gives it back, though the record held it off, and a click does not change it. Destinations
// the file carries, as the contrast, take the click and come back unticked.
TEST_F(ZieleKozdImage, WhereTheFileDecidesTheBoxShowsItsStateAndIsLocked) {
    struct Case {
        const char* what;
        std::uint32_t dev, variant;
        std::function<TFrame_Ziele&(ZieleKozdImage&)> open; // the column to look at is 1
        bool locked;
    };
    const auto named = [](std::uint32_t dev, std::uint32_t variant, int path, Group group = Group::AsOpened) {
        return [=](ZieleKozdImage& t) -> TFrame_Ziele& {
            TFrame_Ziele& p = t.OpenNew(dev, variant, group);
            if (variant == 3 && group != Group::Second) Name(p, 0, "Pair");
            Name(p, 1, "Centre");
            Choose(p, 1, path, 0, true);
            if (variant == 3 && group != Group::Second) Choose(p, 0, 0, 0, true);
            return p;
        };
    };
    const Case cases[] = {
        {"IP: a destination without a name is not written; Open gives it the defaults", 9, 2,
         [](ZieleKozdImage& t) -> TFrame_Ziele& { return t.OpenNew(9, 2); }, true},
        {"IP, named: the file carries the box", 9, 2, named(9, 2, 0), false},
        {"ISDN/X.31, X.31: the writer puts every X.31 destination in mode 1", 0, 2, named(0, 2, 1), true},
        {"PSTN/IP variant 3, destination 2 after the group button: mode 2, the substitute", 5, 3,
         named(5, 3, 1, Group::FirstByButton), true},
        {"PSTN/IP variant 3, destination 6: the file carries the box", 5, 3, named(5, 3, 1, Group::Second),
         false},
        {"ISDN/IP variant 3, destination 2 on the IP path (from a file): mode 2", 2, 3,
         [](ZieleKozdImage& t) -> TFrame_Ziele& {
             t.Named(0, "Pair", "10.0.0.1:3000").Weg = 1;
             t.Named(1, "Centre", "10.0.0.2:3000").Weg = 1;
             t.Device(2, 3);
             return t.Open();
         },
         true},
        {"ISDN/IP, a stored TELIM type on the IP path: no mode, Open gives the default", 2, 2,
         [](ZieleKozdImage& t) -> TFrame_Ziele& {
             t.Named(1, "Centre", "10.0.0.2:3000").Weg = 1;
             t.D().ZielNsl[1].Typ = 1;
             t.Device(2, 2);
             return t.Open();
         },
         true},
        {"IP/GPRS, GPRS with a substitute: mode 2", 7, 2,
         [](ZieleKozdImage& t) -> TFrame_Ziele& {
             t.Named(0, "First path", "10.0.0.1:3000").Kozd = 1;
             t.Named(1, "Centre", "10.0.0.2:3000").Weg = 1;
             t.Device(7, 2);
             TFrame_Ziele& p = t.Open();
             p.CBoxEr[1]->UserFocus();
             p.CBoxEr[1]->UserSelect(1);
             return p;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(static_cast<void*>(&D().ZielNsl), 0, sizeof D().ZielNsl);
        Device(c.dev, c.variant);
        harness.Gf().SetZielDefaults();
        for (int r : {1, 5})
            D().ZielNsl[r].Kozd = c.locked ? 0 : 1;
        TFrame_Ziele& page = c.open(*this);
        TCheckBox* box = page.ChBoxKozd[1];
        ASSERT_TRUE(box->Visible());
        EXPECT_EQ(box->Enabled(), !c.locked);
        EXPECT_TRUE(box->Checked());
        box->UserClick();
        EXPECT_EQ(box->Checked(), c.locked);
        page.EditId[0][1]->UserSetText("654321"); // a change of the page, so that it stores
        const int r = page.FirstNsl() + 1;
        const auto back = StoreAndReopen(page);
        EXPECT_EQ(D().ZielNsl[r].Kozd != 0, box->Checked()) << "the record holds what the box shows";
        EXPECT_EQ(back->CfgData.ZielNsl[r].Kozd != 0, box->Checked()) << "and so does the file";
        harness.Close();
    }
}

// Naming a destination frees its box, emptying the name locks it again, ticked as Open will
// give it; the page shows it so when the group is shown again.
TEST_F(ZieleKozdImage, TheNameFreesTheBox) {
    TFrame_Ziele& page = OpenNew(9, 2);
    TCheckBox* box = page.ChBoxKozd[2];
    EXPECT_FALSE(box->Enabled());
    Name(page, 2, "Centre");
    Choose(page, 2, 0, 0, true);
    ASSERT_TRUE(box->Enabled());
    box->UserClick();
    EXPECT_FALSE(box->Checked());
    page.LoadStore(1);
    EXPECT_EQ(+D().ZielNsl[2].Kozd, 0u);
    page.EditRufNr[0][2]->UserSetText("");
    for (int b = 0; b < 20; ++b)
        page.EditAdrBlk[b][2]->UserSetText("");
    Name(page, 2, "");
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(box->Checked());
    page.LoadStore(1);
    EXPECT_EQ(+D().ZielNsl[2].Kozd, 1u);
    page.Reload();
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(box->Checked());
}

} // namespace
