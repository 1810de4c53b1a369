// The line page's calls into its sub-pages: which row and which line each sub-page is given
// when the page loads, stores, switches groups and tabs, changes a row's function, shows the
// last group of a module with an S/U ML line, opens a virtual line and leaves; and that a
// sub-page that refuses its store leaves the record as it was.
#include "LinePageFixture.h"

#include "core/ProgramContext.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/PageControl.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;

// Sets a recording implementation of the sub-pages into the line page and checks which calls the
// page makes to it, with which row, line and function code. A test opens a page, attaches the
// recorder, works the page's controls and compares the recorded call texts. As the recorder is
// attached after the page has opened, the calls of that first load are not in its list. A store
// can be made to answer false and rows can be made to tick areas, which steers the page into its
// refusals.
class Recorder : public TLinieSubPages {
public:
    std::vector<std::string> calls;
    // Matched against the whole call text, so one row's store can fail while its neighbours
    // succeed; left unset, every store succeeds.
    std::string refuse;                     // a call that answers false
    std::vector<std::pair<int, int>> ticks; // (row, area) a row's sub-page ticks

    static const char* Name(TRowPage p) { return p == SecFkt ? "SecFkt" : p == Voice ? "Voice" : "EMail"; }
    void LoadRow(TRowPage p, int row, int line, std::uint32_t code) override {
        Log("load " + std::string(Name(p)) + " " + std::to_string(row) + ":" + std::to_string(line) +
            (p == SecFkt ? " fkt " + std::to_string(code) : ""));
    }
    void FunctionChanged(int row, int line, std::uint32_t code) override {
        Log("function " + std::to_string(row) + ":" + std::to_string(line) + " fkt " + std::to_string(code));
    }
    // With no settings reported, a change of function goes through without the question about
    // discarding them.
    bool HasSettings(int) const override { return false; }
    bool HasDestinations(TRowPage, int) const override { return false; }
    void ClearDestinations(TRowPage p, int row) override {
        Log("clear " + std::string(Name(p)) + " " + std::to_string(row));
    }
    std::optional<std::string> EMailText(int) const override { return std::nullopt; }
    void RowsShownChanged() override { Log("rows shown"); }
    void UpdateColumns() override { Log("columns"); }
    bool StoreRow(TRowPage p, int row, int line) override {
        return Log("store " + std::string(Name(p)) + " " + std::to_string(row) + ":" + std::to_string(line));
    }
    // Answers from the scripted pairs alone, so a test can set up a conflict between rows without
    // any area boxes.
    bool TicksArea(int row, int area) const override {
        for (const auto& [r, a] : ticks)
            if (r == row && a == area) return true;
        return false;
    }
    void RefreshAreas(int row) override { Log("areas " + std::to_string(row)); }
    // Any state other than normal and ML is logged as hidden.
    void Row4(TRow4 s) override {
        Log(s == Row4Normal ? "row4 normal" : s == Row4Ml ? "row4 ml" : "row4 hidden");
    }
    void FreeRows() override { Log("free"); }
    void LoadBitMuster(int module) override { Log("load bits " + std::to_string(module)); }
    bool StoreBitMuster(int module) override { return Log("store bits " + std::to_string(module)); }
    void LoadBmaPara(int line, bool shown) override {
        Log("load bma " + std::to_string(line) + (shown ? " shown" : " hidden"));
    }
    bool StoreBmaPara(int line) override { return Log("store bma " + std::to_string(line)); }
    void HideBmaPara() override { Log("hide bma"); }
    void ShowBmaPara(bool shown) override { Log(shown ? "show bma" : "no bma"); }
    void EditVirtualLine(int v) override { Log("virtual " + std::to_string(v)); }
    void Enable(bool on) override { Log(on ? "enable" : "disable"); }

    // The call is recorded before it is compared, so a refused store is in the list too. The
    // answer matters only to the three store methods; the others drop it, and naming one of them
    // in refuse has no effect.
    bool Log(const std::string& call) {
        calls.push_back(call);
        return call != refuse;
    }
    // Needs the complete text: a security load is not found without its " fkt " part. For a match
    // on the beginning use Only.
    bool Has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
    // The calls whose text begins with `prefix`, in order.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 can match only at the start, which makes this a test for "begins
        // with". If nothing matches, the result is an empty list, which the tests use to show that
        // a kind of call was not made.
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

class LineSubPages : public LinePage {
protected:
    // The reference is taken before the pointer is moved; the move hands over ownership but leaves
    // the object where it is. The page owns the recorder from then on, so the reference must not
    // be used once the page is given other sub-pages or is destroyed.
    Recorder& Attach(LinieP& page) {
        auto recorder = std::make_unique<Recorder>();
        Recorder& r = *recorder;
        page.SetSubPages(std::move(recorder));
        return r;
    }
    // The row is the position on the page, 0 to 3, and the line is the index in the record's line
    // array; the page has to keep the two matched when the group changes.
    static std::string Row(const char* what, int row, int line) {
        return std::string(what) + " " + std::to_string(row) + ":" + std::to_string(line);
    }
};

TEST_F(LineSubPages, RowsAreStoredAndLoadedWithTheirLinesOnGroupAndTabChanges) {
    const int first = First(2);
    D().Linie[first + 5].LiFkt = 2; // arming, second row of the second group
    LinieP& page = Open(26, 2);
    Recorder& rec = Attach(page);

    // A page the user changed stores its rows: an untouched one leaves the record alone.
    page.ChBoxAbs[0]->UserClick();
    // The second group starts four lines on, so row 1 moves from line first + 1 to first + 5. The
    // stores must still name the old lines and the loads the new ones; mixed up, one group's
    // settings would land in the other's records.
    page.Button[1]->UserClick();
    ASSERT_EQ(page.Group(), 1);
    const std::vector<std::string> group = {
        Row("store SecFkt", 0, first),
        Row("store SecFkt", 1, first + 1),
        Row("store SecFkt", 2, first + 2),
        Row("store SecFkt", 3, first + 3),
        Row("load SecFkt", 0, first + 4) + " fkt 0",
        Row("load SecFkt", 1, first + 5) + " fkt 2",
        Row("load SecFkt", 2, first + 6) + " fkt 0",
        Row("load SecFkt", 3, first + 7) + " fkt 0",
    };
    // Stores and loads are compared as separate lists: the order inside each is fixed, while calls
    // of other kinds may stand between them.
    EXPECT_EQ(rec.Only("store SecFkt"), std::vector<std::string>(group.begin(), group.begin() + 4));
    EXPECT_EQ(rec.Only("load SecFkt"), std::vector<std::string>(group.begin() + 4, group.end()));

    // The voice tab's selectors store and load only while their tab is the one shown.
    struct Case {
        TTabSheet* sheet;
        const char* kind;
    };
    // The order of the cases matters: the first enters the voice tab and expects its load, the
    // second leaves it and expects its store.
    for (const Case& c : {Case{page.TabSheetVoice, "Voice"}, Case{page.TabSheetNSL, "NSL"}}) {
        SCOPED_TRACE(c.kind);
        rec.calls.clear();
        // Each pass makes a fresh change, since an untouched page stores nothing and the voice
        // store expected on leaving would not come.
        page.ChBoxNeg[1]->UserClick(); // the arming row's switchable box is off
        page.PageControlLinie->UserSelectTab(c.sheet);
        ASSERT_EQ(page.PageControlLinie->ActivePage(), c.sheet);
        const bool voice = c.sheet == page.TabSheetVoice;
        EXPECT_EQ(rec.Has(Row("load Voice", 3, first + 7)), voice);
        EXPECT_EQ(rec.Has(Row("store Voice", 0, first + 4)), !voice) << "left voice stores it";
        EXPECT_TRUE(rec.Has(Row("load SecFkt", 1, first + 5) + " fkt 2"));
        EXPECT_TRUE(rec.Only("load EMail").empty());
    }
}

TEST_F(LineSubPages, AFunctionChangeFitsTheRowsSecuritySubPage) {
    LinieP& page = Open();
    const int first = page.FirstLine();
    Recorder& rec = Attach(page);
    struct Case {
        int item;
        std::uint32_t code;
    };
    // Each choice differs from the one before, so each is a real change; the last goes back to no
    // function and must be reported too, with code 0, so that the sub-page can go.
    for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.item);
        rec.calls.clear();
        page.CBoxLiFkt[2]->UserSelect(c.item);
        // Comparing the whole list also shows that the change is reported once and to no other
        // row.
        EXPECT_EQ(rec.Only("function"),
                  std::vector<std::string>{Row("function", 2, first + 2) + " fkt " + std::to_string(c.code)});
        EXPECT_TRUE(rec.Only("load SecFkt").empty()) << "a change of function is no load";
    }
}

TEST_F(LineSubPages, ARefusingSubPageLeavesTheRecordAsItWas) {
    LinieP& page = Open();
    const int first = page.FirstLine();
    Recorder& rec = Attach(page);
    page.EditLiTxt[1]->UserSetText("Not stored");
    // Row 0 comes before row 1 and has already accepted its store when row 1 refuses, so the
    // unchanged record also shows that nothing is kept from a store that got halfway.
    rec.refuse = Row("store SecFkt", 1, first + 1);
    // The length is passed because the record contains zero bytes; built from the pointer alone,
    // the string would end at the first of them.
    const std::string before(reinterpret_cast<const char*>(&D()), sizeof(TCfgData));
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 1);
    // Compared inside EXPECT_TRUE so that a failure does not print both records in full.
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(&D()), sizeof(TCfgData)) == before);
    // The group stays when its store is refused.
    page.Button[1]->UserClick();
    EXPECT_EQ(page.Group(), 0);
}

// Rows whose sub-pages tick each other's area refuse the group switch with both areas (the
// last such row's); an area choice and the "+" button let the arming and blocking rows offer
// their areas again.
TEST_F(LineSubPages, AreasFollowTheRowsAndRowsTickingEachOthersAreaAreRefused) {
    K().OptBereich = 1;
    const int first = First(1);
    D().Linie[first + 1].LiFkt = 2;
    LinieP& page = Open();
    Recorder& rec = Attach(page);
    // Row 1 is the only arming row, so each of the two area choices, made in rows 0 and 2, asks it
    // once to offer its areas again.
    page.CBoxBereich[0]->UserSelect(5);
    page.CBoxBereich[2]->UserSelect(7);
    EXPECT_EQ(rec.Only("areas"), (std::vector<std::string>{"areas 1", "areas 1"})) << "the arming row only";

    // Row 0 has area 5 and ticks 7, row 2 has area 7 and ticks 5: each acts on the other's area,
    // which gives "5/7". Row 3 ticks area 5 as well, without changing the areas named.
    rec.ticks = {{0, 7}, {2, 5}, {3, 5}};
    dialogs.ExpectBox(harness.Ctx().Text("Linie", "MsgBereichError") + "5/7");
    page.Button[1]->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(page.Group(), 0);
    // A tick in one direction only is allowed, so the same switch now goes through.
    rec.ticks = {{0, 7}};
    page.Button[1]->UserClick();
    EXPECT_EQ(page.Group(), 1);
}

TEST_F(LineSubPages, RowFourOfTheLastGroupFollowsTheSuMlLine) {
    struct Case {
        std::uint32_t suMl;
        const char* row4;
    };
    for (const Case c : {Case{1, "row4 ml"}, Case{0, "row4 hidden"}}) {
        SCOPED_TRACE(c.row4);
        D().Modul[2].SuML = c.suMl;
        LinieP& page = Open(26, 2);
        Recorder& rec = Attach(page);
        page.Button[3]->UserClick();
        ASSERT_EQ(page.Group(), 3);
        EXPECT_EQ(rec.Only("row4"), std::vector<std::string>{c.row4});
        rec.calls.clear();
        page.Button[0]->UserClick();
        EXPECT_EQ(rec.Only("row4"), std::vector<std::string>{"row4 normal"});
        // Another module starts with an ordinary row 4 as well.
        page.Button[3]->UserClick();
        // The page is set up again while the last group is showing, when row 4 is in its special
        // state; without a reset that state would carry over to the next module.
        rec.calls.clear();
        page.Reinit(harness.Args(26, 2));
        EXPECT_EQ(rec.Only("row4"), std::vector<std::string>{"row4 normal"});
    }
}

TEST_F(LineSubPages, FirePanelParametersFollowTheFirstLineOfAMeasuringModule) {
    LinieP& page = Open(39, 1);
    const int first = page.FirstLine();
    Recorder& rec = Attach(page);
    page.CBoxLiFkt[0]->UserSelect(1); // a fire-panel line
    // 1 stores the page into the record and 0 loads it back. The store comes first because the
    // load takes the function from the record, and the parameters are shown only for a fire-panel
    // line.
    page.LoadStore(1);
    EXPECT_TRUE(rec.Has("store bma " + std::to_string(first)));
    rec.calls.clear();
    page.LoadStore(0);
    EXPECT_EQ(rec.Only("load bma"), std::vector<std::string>{"load bma " + std::to_string(first) + " shown"});
    EXPECT_TRUE(rec.Only("load SecFkt").size() == 2u) << "two rows on this module";

    // Another module kind hides them; nothing of the measuring module is stored there.
    rec.calls.clear();
    // Reinit turns the same page to another module and keeps its sub-pages, so the recorder stays
    // attached and sees both the hiding and the later store.
    page.Reinit(harness.Args(25, 1));
    EXPECT_TRUE(rec.Has("hide bma"));
    page.LoadStore(1);
    EXPECT_TRUE(rec.Only("store bma").empty());
}

TEST_F(LineSubPages, BitPatternsLoadWithTheModuleTheirTabShows) {
    D().SchnittstAllg.LiBuendel = 1;
    LinieP& page = Open(37, 2);
    Recorder& rec = Attach(page);
    ASSERT_TRUE(page.TabSheetBitm->TabVisible());
    page.LoadStore(0);
    // The argument is the module number, not a row or a line: the patterns belong to the module as
    // a whole.
    EXPECT_EQ(rec.Only("load bits"), std::vector<std::string>{"load bits 2"});
    page.LoadStore(1);
    EXPECT_EQ(rec.Only("store bits"), std::vector<std::string>{"store bits 2"});
    rec.calls.clear();
    page.Reinit(harness.Args(25, 1));
    page.LoadStore(1);
    // The page object is the one that showed module 2 before, so a store here would write patterns
    // from a tab that is no longer shown.
    EXPECT_TRUE(rec.Only("store bits").empty()) << "no bit-pattern tab on this module";
}

TEST_F(LineSubPages, ThePlusButtonEditsTheRowsVirtualLineAndTheListsShowItsName) {
    D().SchnittstAllg.LiBuendel = 1;
    LinieP& page = Open();
    Recorder& rec = Attach(page);
    ASSERT_TRUE(page.ButtonVirtCfg[1]->Visible());
    page.ButtonVirtCfg[1]->UserClick();
    EXPECT_TRUE(rec.Only("virtual").empty()) << "a row without a virtual line opens nothing";

    page.CBoxVritLi[1]->UserSelect(3);
    page.CBoxVritLi[2]->UserSelect(5);
    // The recorder only logs the call and edits nothing, so what the dialog would have changed is
    // written beforehand; the page reads the name again after the call returns.
    rtl::ToRecordText(D().VirtLinie[2].Txt, "Gate");
    D().Linie[2].LiFkt = 1; // the dialog gave virtual line 3 a function
    page.ButtonVirtCfg[1]->UserClick();
    EXPECT_EQ(rec.Only("virtual"), std::vector<std::string>{"virtual 3"});
    EXPECT_TRUE(rec.Only("areas").empty()) << "no row arms or blocks";
    EXPECT_EQ(page.CBoxVritLi[1]->Text(), "3:Gate");
    EXPECT_EQ(page.CBoxVritLi[2]->ItemIndex(), 5) << "the other rows keep their choice";
    // Row 0 shows the new name in its list too, though its own button was not pressed.
    EXPECT_EQ(page.CBoxVritLi[0]->Items()[3], "3:Gate");
}

TEST_F(LineSubPages, LockingAndLeavingReachTheSubPages) {
    LinieP& page = Open();
    Recorder& rec = Attach(page);
    page.EnableControls(false);
    page.EnableControls(true);
    page.Suspend();
    // The complete list is compared, so leaving an untouched page must free the rows and call no
    // store.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"disable", "enable", "free"}));
}

} // namespace
