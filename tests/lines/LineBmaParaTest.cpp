// The fire-panel parameters of a measuring module's first line through their own controls: where
// they sit and when they show, each field as record bytes and through an image save and open,
// the voltage buttons and their resistor lists, the entry and range checks, the store check of
// the thresholds, a resistor the device reports that the list does not offer, and the read-only
// view.
#include "LinePageFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/LinieMessung.h"
#include "core/ProgramContext.h"
#include "support/ProcessTemp.h"
#include "ui/lines/FrameJezLiBmaPara.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using kittest::LinePage;
using kittest::LinieP;
using kittest::U32;

constexpr int kMeasuringSlot = 3;

class LineBmaPara : public LinePage {
protected:
    LineBmaPara() {
        D().Modul[kMeasuringSlot].Typ = 5; // a measuring module
        harness.Gf().ComposePageTree();
        Route();
    }
    /// The first line reports to a receiving centre: the module's defaults, which a line
    /// without routing gets each time its page shows, leave it alone, and the image carries it.
    void Route() {
        const int first = First(kMeasuringSlot);
        D().LinieNsl[first].Code = 0x10;
        D().LinieNsl[first].Ziel[0] = 1;
        D().Linie[first].Option1 = 1; // the option off, as the module's defaults have it
        D().Linie[first].ModulFkt = 0;
    }
    /// The module's page with its first line as a fire-panel line.
    LinieP& OpenFirePanel(int node = 39) {
        LinieP& page = Open(node, kMeasuringSlot);
        if (page.CBoxLiFkt[0]->ItemIndex() != 1) page.CBoxLiFkt[0]->UserSelect(1);
        return page;
    }
    TFrameJEZ_Line_BMA_Para* Para(LinieP& page) {
        return static_cast<TLinieSecFktRows*>(page.SubPages())->BmaPara();
    }
    TCfgLinie& Line(LinieP& page) { return D().Linie[page.FirstLine()]; }
    std::string Bma(const char* key) { return harness.Ctx().Text("LinieBMAPara", key); }
    void ThresholdMode() { harness.Ctx().BMARuheFkt = 1; }
    static std::vector<std::string> Items(const TComboBox* c) {
        std::vector<std::string> v;
        for (int i = 0; i < c->Items().Count(); ++i)
            v.push_back(c->Items()[i]);
        return v;
    }
};

// One frame, on the lines' panel at left 430 at the height of the name column, shown while the
// first line's function is the fire-panel function; both kinds of measuring module have it.
TEST_F(LineBmaPara, ShowsBesideTheFirstLineWhileItIsAFirePanelLine) {
    for (int node : {39, 45}) {
        SCOPED_TRACE(node);
        D().Modul[kMeasuringSlot].Typ = node == 39 ? 5 : 14;
        harness.Gf().ComposePageTree();
        Route();
        LinieP& page = Open(node, kMeasuringSlot);
        TFrameJEZ_Line_BMA_Para* f = Para(page);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Parent(), page.PanelSperr1);
        EXPECT_EQ(f->Left(), 430);
        EXPECT_EQ(f->Top(), page.LabelBez->Top());
        EXPECT_EQ(f->LineIndex, page.FirstLine());
        EXPECT_FALSE(f->Visible()) << "no function yet";
        for (int item : {1, 2, 1, 3, 0}) {
            page.CBoxLiFkt[0]->UserSelect(item);
            EXPECT_EQ(f->Visible(), item == 1) << item;
        }
        page.CBoxLiFkt[0]->UserSelect(1);
        page.LoadStore(1);
        EXPECT_EQ(std::uint32_t{Line(page).ModulFkt}, 1u);
        page.LoadStore(0);
        EXPECT_TRUE(f->Visible());
        EXPECT_EQ(Para(page), f) << "kept, not made again";
    }
    // The kept page re-initialised for another kind hides them.
    LinieP& page = OpenFirePanel();
    page.Reinit(harness.Args(25, 1));
    EXPECT_FALSE(Para(page)->Visible());
}

// What is typed and ticked lands at its offset of the line record; in threshold mode.
TEST_F(LineBmaPara, FieldsStoreAsRecordBytes) {
    ThresholdMode();
    LinieP& page = OpenFirePanel();
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    EXPECT_FALSE(f.RadioButton12V->Visible());
    EXPECT_TRUE(f.EditWertRuhe->Visible());
    f.CoBoxWiderstand->UserSelect(2); // 3k3
    f.EditWertAlarm->UserSetText("20");
    f.EditWertRuhe->UserSetText("8");
    f.ChBoxOption1->UserClick();
    f.ChBoxPol->UserClick();
    f.ChBoxPuls->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    const TCfgLinie& l = Line(page);
    EXPECT_EQ(U32(&l, 320), 20u);
    EXPECT_EQ(U32(&l, 324), 8u);
    EXPECT_EQ(U32(&l, 328), 3u);
    EXPECT_EQ(U32(&l, 332), 0u) << "option 1 ticked is stored as 0";
    EXPECT_EQ(U32(&l, 336), 0u);
    EXPECT_EQ(U32(&l, 340), 1u);
    EXPECT_EQ(U32(&l, 344), 1u);
    EXPECT_EQ(U32(&l, 364), 1u);
    // The other line of the module carries the measuring defaults.
    const TCfgLinie& second = D().Linie[page.FirstLine() + 1];
    EXPECT_EQ(std::uint32_t{second.WertAlarm}, 0u);
    EXPECT_EQ(std::uint32_t{second.Option1}, 1u);
    // And back into the controls.
    page.LoadStore(0);
    EXPECT_EQ(f.EditWertAlarm->Text(), "20");
    EXPECT_EQ(f.EditWertRuhe->Text(), "8");
    EXPECT_EQ(f.CoBoxWiderstand->ItemIndex(), 2);
    EXPECT_TRUE(f.ChBoxOption1->Checked());
    EXPECT_TRUE(f.ChBoxPol->Checked());
}

// The voltage mode's fields go into an image file and come back (the image carries the alarm
// value as the panel voltage; the second option is not in it).
TEST_F(LineBmaPara, VoltageModeFieldsSurviveAnImageSaveAndOpen) {
    D().Linie[First(kMeasuringSlot)].ModulFkt = 1;
    D().Linie[First(kMeasuringSlot)].WertRuhe = 5;
    D().Linie[First(kMeasuringSlot)].Pol = 1;
    LinieP& page = Open(39, kMeasuringSlot);
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    f.RadioButton24V->UserClick();
    EXPECT_EQ(Items(f.CoBoxWiderstand),
              (std::vector<std::string>{Bma("WiderStandWert3"), Bma("WiderStandWert2")}));
    f.CoBoxWiderstand->UserSelect(1); // 3k3
    f.ChBoxOption1->UserClick();
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    const TCfgLinie& a = Line(page);
    EXPECT_EQ(std::uint32_t{a.WertAlarm}, 24u);
    EXPECT_EQ(std::uint32_t{a.Widerstand}, 3u);

    const std::string file = testing_support::ProcessTempFile("bmapara.img");
    ASSERT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(harness.Doc(), harness.Ctx(), 0, file).Value, 1);
    TCfgDocument back;
    back.CfgData.Geraet.DevTyp = D().Geraet.DevTyp;
    const TImageResult read = Dyna_Speicher_Fkt(back, harness.Ctx()).ReadCfgFile(file, 0);
    ASSERT_EQ(read.Value, 1) << read.MsgKey;
    const TCfgLinie& b = back.CfgData.Linie[page.FirstLine()];
    for (std::size_t offset : {320, 324, 328, 332, 340, 344, 364})
        EXPECT_EQ(U32(&b, offset), U32(&a, offset)) << "offset " << offset;
}

// Voltage mode: the stored alarm value picks the button, the button the resistor list.
TEST_F(LineBmaPara, TheVoltageButtonsFollowTheAlarmValueAndLayOutTheResistors) {
    const std::vector<std::string> v12{Bma("WiderStandWert3"), Bma("WiderStandWert1"),
                                       Bma("WiderStandWert2")};
    const std::vector<std::string> v24{Bma("WiderStandWert3"), Bma("WiderStandWert2")};
    struct Case {
        std::uint32_t alarm, resistor;
        bool v12;
        int item;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {0, 0, true, 1, 0},    // 0 shows the default 12
        {12, 3, true, 2, 3},   //
        {24, 3, false, 1, 3},  //
        {24, 0, false, 0, 16}, // no "none" at 24 V: the first item, stored as 16
        {12, 7, true, 0, 16},  // a code no list has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alarm * 100 + c.resistor);
        D().Linie[First(kMeasuringSlot)].ModulFkt = 1;
        D().Linie[First(kMeasuringSlot)].WertAlarm = c.alarm;
        D().Linie[First(kMeasuringSlot)].Widerstand = c.resistor;
        LinieP& page = Open(39, kMeasuringSlot);
        TFrameJEZ_Line_BMA_Para& f = *Para(page);
        ASSERT_TRUE(f.Visible());
        EXPECT_TRUE(f.RadioButton12V->Visible());
        EXPECT_FALSE(f.EditWertAlarm->Visible());
        EXPECT_FALSE(f.EditWertRuhe->Visible());
        EXPECT_EQ(f.RadioButton12V->Checked(), c.v12);
        EXPECT_EQ(f.RadioButton24V->Checked(), !c.v12);
        EXPECT_EQ(Items(f.CoBoxWiderstand), c.v12 ? v12 : v24);
        EXPECT_EQ(f.CoBoxWiderstand->ItemIndex(), c.item);
        f.ChBoxOption1->UserClick(); // a change, so that the page stores
        page.LoadStore(1);
        EXPECT_EQ(std::uint32_t{Line(page).Widerstand}, c.stored);
        EXPECT_EQ(std::uint32_t{Line(page).WertAlarm}, c.v12 ? 12u : 24u);
    }
}

// From 24 V back to 12 V the chosen resistor stays when the list has it; the user's click marks
// the configuration modified.
TEST_F(LineBmaPara, ChangingTheVoltageKeepsTheResistorWhereTheListHasIt) {
    LinieP& page = OpenFirePanel();
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    f.CoBoxWiderstand->UserSelect(2); // 3k3 at 12 V
    f.RadioButton24V->UserClick();
    EXPECT_EQ(f.CoBoxWiderstand->Text(), Bma("WiderStandWert2"));
    f.RadioButton12V->UserClick();
    EXPECT_EQ(f.CoBoxWiderstand->Text(), Bma("WiderStandWert2"));
    f.CoBoxWiderstand->UserSelect(1); // none: not at 24 V
    f.RadioButton24V->UserClick();
    EXPECT_EQ(f.CoBoxWiderstand->ItemIndex(), 0);
    EXPECT_EQ(harness.Doc().CfgModified, 1);
}

// Threshold mode: a threshold above the resistor's maximum gets the settings default with the
// range message; one at the maximum passes; a text that is no number and an alarm of 0 are
// mended at once.
TEST_F(LineBmaPara, EntryAndRangeChecks) {
    ThresholdMode();
    harness.Ctx().BMASchwellwertA = 12;
    harness.Ctx().BMASchwellwertR = 2;
    struct Case {
        int resistorItem; // 0 10k (30), 1 none (15), 2 3k3 (30)
        bool alarm;
        const char* typed;
        const char* shown;
        const char* message; // key or empty
    };
    const Case cases[] = {
        {1, true, "16", "12", "MsgSchwelleError"},
        {1, true, "15", "15", ""},
        {0, true, "30", "30", ""},
        {2, true, "31", "12", "MsgSchwelleError"},
        {1, false, "16", "2", "MsgSchwelleError"},
        {0, false, "30", "30", ""},
        {0, true, "", "12", "MsgOnlyNumeric"},
        {0, false, "", "2", "MsgOnlyNumeric"},
        {0, true, "0", "1", ""},
        {0, false, "0", "0", ""},
    };
    LinieP& page = OpenFirePanel();
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.alarm ? " alarm" : " quiescent"));
        f.CoBoxWiderstand->UserSelect(c.resistorItem);
        TEdit* e = c.alarm ? f.EditWertAlarm : f.EditWertRuhe;
        // Start from values every resistor allows.
        f.EditWertAlarm->UserSetText("14");
        f.EditWertRuhe->UserSetText("3");
        if (*c.message == 'M') {
            const std::string text =
                std::string(c.message) == "MsgOnlyNumeric"
                    ? harness.Ctx().MsgAllgText("MsgOnlyNumeric")
                    : Bma("MsgSchwelleError") + " " + (c.resistorItem == 1 ? "15" : "30");
            dialogs.ExpectBox(text);
        }
        e->UserSetText(c.typed);
        EXPECT_EQ(e->Text(), c.shown);
        EXPECT_TRUE(dialogs.AllUsed());
    }
    // A resistor of a lower maximum checks what stands.
    f.EditWertAlarm->UserSetText("20");
    dialogs.ExpectBox(Bma("MsgSchwelleError") + " 15");
    f.CoBoxWiderstand->UserSelect(1);
    EXPECT_EQ(f.EditWertAlarm->Text(), "12");
}

// The alarm threshold must lie above 1.15 times the quiescent one: a refusal shows its message,
// keeps the page and leaves the record as it was.
TEST_F(LineBmaPara, TheStoreRefusesAnAlarmNotAboveTheQuiescentThreshold) {
    ThresholdMode();
    struct Case {
        const char* alarm;
        const char* ruhe;
        bool refused;
    };
    for (const Case& c :
         {Case{"10", "9", true}, Case{"11", "9", false}, Case{"1", "1", true}, Case{"5", "0", false}}) {
        SCOPED_TRACE(std::string(c.alarm) + "/" + c.ruhe);
        LinieP& page = OpenFirePanel();
        page.LoadStore(1);
        const TCfgLinie before = Line(page);
        TFrameJEZ_Line_BMA_Para& f = *Para(page);
        f.EditWertAlarm->UserSetText(c.alarm);
        f.EditWertRuhe->UserSetText(c.ruhe);
        if (c.refused) dialogs.ExpectBox(Bma("MsgSchwellError"));
        page.LoadStore(1);
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(harness.Doc().StoreError, c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_EQ(std::memcmp(&Line(page), &before, sizeof before), 0) << "the record as it was";
        else
            EXPECT_EQ(std::to_string(std::uint32_t{Line(page).WertAlarm}), c.alarm);
        harness.Doc().StoreError = 0;
    }
}

// A measurement's resistor goes to the list by its code; a byte out of the list's range, or a
// resistor the 24 V list does not offer, shows no item and leaves the stored code alone.
TEST_F(LineBmaPara, AReportedResistorTheListLacksShowsNoItemAndKeepsTheStoredCode) {
    struct Case {
        bool v24;
        std::uint32_t reported;
        int item;
        std::uint32_t stored;
    };
    const Case cases[] = {
        {false, 0, 1, 0}, {false, 1, 2, 3},  {false, 2, -1, 16}, {false, 200, -1, 16},
        {true, 1, 1, 3},  {true, 0, -1, 16}, {true, 2, -1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reported) + (c.v24 ? " at 24 V" : " at 12 V"));
        D().Linie[First(kMeasuringSlot)].Widerstand = 16;
        D().Linie[First(kMeasuringSlot)].WertAlarm = c.v24 ? 24 : 12;
        LinieP& page = OpenFirePanel();
        TFrameJEZ_Line_BMA_Para& f = *Para(page);
        linemess::TMeasurement& m = f.Measurement();
        m.Clear();
        m.Widerstand = c.reported;
        m.Flags = linemess::kNotReported;
        f.ShowExtModuleMeasResult();
        EXPECT_EQ(f.CoBoxWiderstand->ItemIndex(), c.item);
        page.LoadStore(1);
        EXPECT_EQ(std::uint32_t{Line(page).Widerstand}, c.stored);
    }
}

// The measured recommendation goes into the edits and boxes; a reading that is none leaves its
// edit alone.
TEST_F(LineBmaPara, TheMeasuredRecommendationGoesIntoTheControls) {
    ThresholdMode();
    LinieP& page = OpenFirePanel();
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    f.CoBoxWiderstand->UserSelect(0); // 10k: up to 30
    f.EditWertAlarm->UserSetText("25");
    f.EditWertRuhe->UserSetText("4");
    linemess::TMeasurement& m = f.Measurement();
    m.Clear();
    m.RuhePegel = 12;
    m.RuheKlasse = 5;
    m.AlarmPegel = 255; // no reading
    m.Widerstand = 1;
    m.Flags = 1; // pulse
    f.ShowExtModuleMeasResult();
    EXPECT_EQ(f.EditWertRuhe->Text(), "11");
    EXPECT_EQ(f.EditWertAlarm->Text(), "25");
    EXPECT_EQ(f.CoBoxWiderstand->ItemIndex(), 2);
    EXPECT_TRUE(f.ChBoxPuls->Checked());
    EXPECT_FALSE(f.ChBoxPol->Checked());
    page.LoadStore(1);
    EXPECT_EQ(std::uint32_t{Line(page).WertRuhe}, 11u);
    EXPECT_EQ(std::uint32_t{Line(page).Widerstand}, 3u);
    EXPECT_EQ(std::uint32_t{Line(page).Puls}, 1u);
}

// The measure button shows only with the settings switch; read-only the frame is disabled and
// nothing is stored.
TEST_F(LineBmaPara, MeasureButtonSwitchAndReadOnlyView) {
    for (int on : {0, 1}) {
        harness.Ctx().JEZEinMessButtonAktiv = on;
        harness.Close();
        LinieP& page = OpenFirePanel();
        EXPECT_EQ(Para(page)->ButtonMess->Visible(), on != 0);
    }
    harness.Close();
    K().ViewOnly = 1;
    D().Linie[First(kMeasuringSlot)].ModulFkt = 1;
    LinieP& page = Open(39, kMeasuringSlot);
    const TCfgLinie before = D().Linie[First(kMeasuringSlot)];
    TFrameJEZ_Line_BMA_Para& f = *Para(page);
    EXPECT_FALSE(f.Enabled());
    f.ChBoxPol->SetChecked(true);
    Para(page)->LoadStore(1);
    EXPECT_EQ(std::memcmp(&D().Linie[First(kMeasuringSlot)], &before, sizeof before), 0);
}

} // namespace
