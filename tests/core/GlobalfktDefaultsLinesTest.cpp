// Default values of the lines, their routing and the outputs of module slots.
#include "core/CfgView.h"
#include "core/CoreFixture.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace core_tests {
namespace {

// A record word by value: the record is packed, so no reference may bind to its fields.
std::uint32_t W(std::uint32_t v) {
    return v;
}

// The window that shows the document; it counts the reloads of its line page.
class CountingView : public TCfgView {
public:
    // The count lets a test tell one reload for a call from one for each line.
    void ReloadLinePage() override { loads += 1; }
    int loads = 0;
    // The rest of the window this test has none of.
    bool HasPageTree() const override { return false; }
    void BeginPageTree() override {}
    void LoadPageTree(const std::string&) override {}
    void EnableMainControls(bool) override {}
    void ShowViewOnlyState(std::uint32_t) override {}
    void UpdateServiceCenterMenu(bool, bool) override {}
    void CloseCfgView() override {}
    void ShowSerialNumber(const std::string&) override {}
    void SetPageTreeFontRed() override {}
    std::string SelectedHlpDskText() const override { return {}; }
    void SendSwitchOrClock(std::uint8_t, int, int, const std::string&) override {}
    void ShowAnsagePlayer(const std::string&) override {}
    bool AnsagePlayerShown() const override { return false; }
    void HideAnsagePlayer() override {}
};

class GlobalfktDefaultsLines : public CoreTest {
protected:
    TCfgData& d() { return doc.CfgData; }
    // Line and port numbers count from 1 here: 17 to 20 means Linie[16] to Linie[19]. A 0 stands
    // for no line or no port.
    void Range(int slot, std::uint32_t typ, std::uint32_t firstLine, std::uint32_t lastLine,
               std::uint32_t firstPort = 0, std::uint32_t lastPort = 0) {
        doc.ModulRange[slot] = {typ, firstLine, lastLine, firstPort, lastPort};
    }
    std::string LineText(int i) { return rtl::FromRecordText(d().Linie[i].Txt); }
    std::string PortName(int p) { return rtl::FromRecordText(d().Port[p].Bez); }
    // Every byte of line i, its routing and port p set to 0x5A.
    void Dirty(int i) {
        // A field that the code under test leaves alone then reads 0x5A5A5A5A, which differs from
        // the defaults checked here.
        std::memset(&d().Linie[i], 0x5A, sizeof d().Linie[i]);
        std::memset(&d().LinieNsl[i], 0x5A, sizeof d().LinieNsl[i]);
        std::memset(&d().LinieSms[i], 0x5A, sizeof d().LinieSms[i]);
        std::memset(&d().LinieVoice[i], 0x5A, sizeof d().LinieVoice[i]);
        std::memset(&d().LinieEMail[i], 0x5A, sizeof d().LinieEMail[i]);
    }
    bool RoutingReset(int i) {
        const TCfgLinieNsl& n = d().LinieNsl[i];
        // The reset value of both codes is 255, not 0. Of the arrays one element is looked at,
        // well inside the field in the case of Ziel and Txt, to see that more than the start was
        // cleared.
        return n.Code == 255 && n.CodeRuhe == 255 && n.SiaCode == 0 && n.Aktiv == 1 && n.Nak == 1 &&
               n.Ziel[11] == 0 && d().LinieSms[i].Aktiv == 1 && d().LinieSms[i].Txt[40] == 0 &&
               d().LinieVoice[i].Ansage[0] == 0 && d().LinieEMail[i].ImageBit2 == 1 &&
               d().LinieEMail[i].Ziel[0] == 0;
    }
    void UseTypeTexts() {
        // The type text begins with its number; the default line names are what follows it,
        // Einbruch and Überfall.
        ctx.VdsTypText[3] = "03 Einbruch";
        ctx.VdsTypText[13] = "13 Überfall";
    }
};

// Starts of 0 and 0 mean a full reset. The line number becomes the index and the two thresholds
// come from ctx.
TEST_F(GlobalfktDefaultsLines, FullResetOfLinesAndPorts) {
    ctx.BMASchwellwertA = 24;
    ctx.BMASchwellwertR = 3;
    doc.CfgKunde.OptFlags = kCfgOptPrimAlter;
    for (int i : {0, 40, 255})
        Dirty(i);
    std::memset(&d().Port[151], 0x5A, sizeof d().Port[151]);
    gf.ResetLinienFrom(0, 0);

    const TCfgLinie& l = d().Linie[40];
    EXPECT_EQ(W(l.LiNr), 40u);
    EXPECT_EQ(W(l.RTyp), 1u);
    EXPECT_EQ(W(l.Freigabe), 15u);
    EXPECT_EQ(W(l.Flag), 1u);
    EXPECT_EQ(W(l.DisKamera), 1u);
    EXPECT_EQ(W(l.Option1), 1u);
    EXPECT_EQ(W(l.WertAlarm), 24u);
    EXPECT_EQ(W(l.WertRuhe), 3u);
    EXPECT_EQ(W(l.LiFkt), 0u);
    EXPECT_EQ(W(l.SecPort[6].Zeit), 0u);
    EXPECT_EQ(W(l.ModulFkt), 0u);
    EXPECT_EQ(W(l.Txt[0]), 0);
    EXPECT_EQ(W(l.SaboRueck), 0x5A5A5A5Au); // not a default
    EXPECT_TRUE(RoutingReset(40));
    EXPECT_EQ(W(d().LinieNsl[40].NslOne), 1u);

    const TCfgPort& p = d().Port[151];
    EXPECT_EQ(W(p.Bez[0]), 0);
    EXPECT_EQ(W(p.Fkt), 0u);
    EXPECT_EQ(W(p.Bereiche[15]), 0u);
    EXPECT_EQ(W(p.Zeit2), 0u);
    EXPECT_EQ(W(p.PortNr), 0x5A5A5A5Au);        // kept
    EXPECT_EQ(W(p.SumStoer.Weg1), 0x5A5A5A5Au); // function-6 flags kept
    EXPECT_EQ(W(p.Ausl), 0x5A5A5A5Au);

    ctx.SoAktiv = 1;
    // The port start lies behind port 151, so this call is about the lines. With SoAktiv set the
    // default of RTyp is 0 instead of 1.
    gf.ResetLinienFrom(0, 152);
    EXPECT_EQ(W(d().Linie[0].RTyp), 0u);
}

TEST_F(GlobalfktDefaultsLines, ExtensionBusKeepsTheRoutingOfTheFirst32Lines) {
    d().SchnittstAllg.LiBuendel = 1;
    for (int i : {3, 5, 31, 32})
        Dirty(i);
    gf.ResetLinienFrom(5, 0);
    EXPECT_EQ(W(d().Linie[3].LiNr), 0x5A5A5A5Au); // before the first line
    EXPECT_EQ(W(d().Linie[5].LiNr), 5u);
    EXPECT_EQ(W(d().Linie[31].LiNr), 31u);
    EXPECT_EQ(W(d().LinieNsl[5].Code), 0x5A5A5A5Au);
    EXPECT_EQ(W(d().LinieSms[31].Ausl), 0x5A5A5A5Au);
    EXPECT_TRUE(RoutingReset(32));

    Dirty(5);
    gf.ResetLinienFrom(0, 3); // a port start counts as partial too
    EXPECT_EQ(W(d().LinieNsl[5].Code), 0x5A5A5A5Au);
    // Only starts of 0 and 0 reset the routing of the first 32 lines too.
    gf.ResetLinienFrom(0, 0);
    EXPECT_TRUE(RoutingReset(5));
    EXPECT_TRUE(RoutingReset(31));
}

TEST_F(GlobalfktDefaultsLines, InternalPointsSurviveWhileAModuleUsesThem) {
    auto mark = [this] {
        d().Linie[15].ModulArt = 2;
        d().Linie[15].ModulAdr = 15;
        d().Linie[15].Bereich = 7;
        d().Port[8].ModulTyp = 2;
        d().Port[8].ModulPos = 8;
        d().Port[9].ModulTyp = 2;
        d().Port[9].ModulPos = 9;
        d().Port[9].Fkt = 5;
        d().Port[10].ModulTyp = 2;
        d().Port[10].ModulPos = 10;
    };
    mark();
    d().Modul[4].SuML = 1;
    gf.ResetLinienFrom(0, 0);
    EXPECT_EQ(W(d().Linie[15].Bereich), 7u);
    EXPECT_EQ(W(d().LinieNsl[15].Code), 0u); // not even its routing
    EXPECT_EQ(W(d().Port[9].Fkt), 5u);
    EXPECT_EQ(W(d().Port[10].ModulTyp), 0u);

    // The kept records still carry their marks, so it is SuML that decides between keeping and
    // clearing.
    d().Modul[4].SuML = 0;
    gf.ResetLinienFrom(0, 0);
    EXPECT_EQ(W(d().Linie[15].Bereich), 0u);
    EXPECT_EQ(W(d().Port[9].Fkt), 0u);
}

TEST_F(GlobalfktDefaultsLines, OpenLinePageReloads) {
    CountingView view;
    gf.View = &view;
    // The reload comes once for the call, not for each line from 200 on.
    gf.ResetLinienFrom(200, 152);
    EXPECT_EQ(view.loads, 1);
    // view is gone at the end of this test while gf lives on in the fixture, so the pointer must
    // not stay behind.
    gf.View = nullptr;
}

TEST_F(GlobalfktDefaultsLines, NegativeStartsResetEverything) {
    Dirty(0);
    gf.ResetLinienFrom(-3, -1);
    EXPECT_EQ(W(d().Linie[0].LiNr), 0u);
    EXPECT_TRUE(RoutingReset(0));
}

// This reset is narrower than ResetLinienFrom: the targets and the area of a line keep their old
// bytes.
TEST_F(GlobalfktDefaultsLines, ResetLinienNumbersAndRouting) {
    Dirty(77);
    gf.ResetLinien();
    EXPECT_EQ(W(d().Linie[77].LiNr), 77u);
    EXPECT_EQ(W(d().Linie[77].Freigabe), 15u);
    EXPECT_EQ(W(d().Linie[77].RTyp), 1u);
    EXPECT_TRUE(gf.IsLinieNslEmpty(77));
    EXPECT_EQ(W(d().LinieNsl[77].Nak), 1u);
    EXPECT_EQ(W(d().LinieNsl[77].Ziel[0]), 0x5A5A5A5Au); // only the codes
    EXPECT_EQ(W(d().Linie[77].Bereich), 0x5A5A5A5Au);
}

// The mask has one bit for each line up to the highest last line of the slots, rounded up to whole
// bytes: 41 lines need 6. Without a range the result is 0.
TEST_F(GlobalfktDefaultsLines, MaskBytes) {
    EXPECT_EQ(gf.GetLinieMaskBytes(), 0);
    Range(0, 1, 1, 8);
    Range(3, 3, 9, 41);
    EXPECT_EQ(gf.GetLinieMaskBytes(), 6); // 41 lines
    // Variante 13 adds 32 lines, so 41 + 32 = 73 lines need 10 bytes.
    d().Modul[2].Variante = 13;
    EXPECT_EQ(gf.GetLinieMaskBytes(), 10); // 73 lines
    // An active port with function 4 sets the result to 2 whatever the ranges say. The bus goes
    // before both: with LiBuendel set it is 4, although the port is still active.
    d().SchnittstPort[5].Aktiv = 1;
    d().SchnittstPort[5].Funktion = 4;
    EXPECT_EQ(gf.GetLinieMaskBytes(), 2);
    d().SchnittstAllg.LiBuendel = 1;
    EXPECT_EQ(gf.GetLinieMaskBytes(), 4);
}

TEST_F(GlobalfktDefaultsLines, AreasOfASlot) {
    Range(6, 3, 17, 20);
    d().Linie[17].Bereich = 2;
    gf.AssignLinienToSlot(6);
    EXPECT_EQ(W(d().Linie[15].Bereich), 0u);
    EXPECT_EQ(W(d().Linie[16].Bereich), 6u);
    EXPECT_EQ(W(d().Linie[17].Bereich), 2u);
    EXPECT_EQ(W(d().Linie[19].Bereich), 6u);
    EXPECT_EQ(W(d().Linie[20].Bereich), 0u);
    Range(7, 3, 250, 300); // a range past the record ends at the last line
    gf.AssignLinienToSlot(7);
    EXPECT_EQ(W(d().Linie[255].Bereich), 7u);
}

TEST_F(GlobalfktDefaultsLines, ModuleLineNumbersByPositionAmongItsType) {
    UseTypeTexts();
    gf.ResetLinien();
    Range(0, 1, 1, 8);
    Range(1, 3, 9, 16);
    Range(2, 4, 17, 24);
    Range(3, 3, 25, 32);
    Range(4, 3, 33, 40);
    Range(5, 3, 41, 48);
    gf.SetLinieDefaultsTyp3(5); // the fourth type-3 module
    EXPECT_EQ(W(d().Linie[40].LiNr), 12u);
    EXPECT_EQ(W(d().Linie[41].LiNr), 13u);
    EXPECT_EQ(LineText(40), "Einbruch");
    EXPECT_EQ(LineText(41), "Überfall");

    d().LinieVoice[8].Ausl = 1; // in use: left alone
    gf.SetLinieDefaultsTyp3(1);
    EXPECT_EQ(W(d().Linie[8].LiNr), 8u);
    EXPECT_EQ(LineText(8), "");
    EXPECT_EQ(W(d().Linie[9].LiNr), 6u);

    d().SchnittstAllg.LiBuendel = 1; // on the bus only the virtual line counts
    d().Linie[24].VirtLiNr = 3;
    gf.SetLinieDefaultsTyp3(3);
    EXPECT_EQ(W(d().Linie[24].LiNr), 24u);
    EXPECT_EQ(W(d().Linie[25].LiNr), 9u);
}

TEST_F(GlobalfktDefaultsLines, MeasuringModuleGetsThresholds) {
    UseTypeTexts();
    gf.ResetLinien();
    ctx.BMASchwellwertA = 16;
    ctx.BMASchwellwertR = 2;
    Range(0, 14, 1, 8);
    Range(1, 5, 9, 16);
    d().Linie[8].ModulFkt = 1;
    d().Linie[8].Pol = 1;
    gf.SetLinieDefaultsTyp5(1);
    EXPECT_EQ(W(d().Linie[8].LiNr), 8u); // TableA[1] - 1
    EXPECT_EQ(W(d().Linie[9].LiNr), 9u);
    EXPECT_EQ(W(d().Linie[8].WertAlarm), 16u);
    EXPECT_EQ(W(d().Linie[8].WertRuhe), 2u);
    EXPECT_EQ(W(d().Linie[8].Option1), 1u);
    EXPECT_EQ(W(d().Linie[8].ModulFkt), 0u);
    EXPECT_EQ(W(d().Linie[8].Pol), 0u);
    EXPECT_EQ(W(d().Linie[9].WertAlarm), 0u);
}

TEST_F(GlobalfktDefaultsLines, DefaultNamesOfUnusedLines) {
    UseTypeTexts();
    gf.ResetLinien();
    Range(2, 6, 101, 108);
    d().LinieNsl[103].Code = 0x21; // routed
    gf.SetDefaultLinieNamesB(2);
    const char* const want[8] = {"Einbruch", "Überfall", "", "", "Überfall", "", "Einbruch", "Überfall"};
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(LineText(100 + j), want[j]) << j;

    Range(3, 6, 120, 121);
    d().SchnittstAllg.LiBuendel = 1;
    d().LinieNsl[119].Code = 0x21; // routed but no virtual line: unused on the bus
    // With a virtual number the line counts as used on the bus, so it gets no name below.
    d().Linie[120].VirtLiNr = 2;
    gf.SetDefaultLinieNamesA(3);
    EXPECT_EQ(LineText(119), "Einbruch");
    EXPECT_EQ(LineText(120), "");
}

TEST_F(GlobalfktDefaultsLines, LongNamesAreCutInWholeCharacters) {
    std::string name;
    // Each ä is two bytes in this text but one in the record. The field takes 59 characters and a
    // terminator, so 70 are cut to 59, which are 118 bytes when read back.
    for (int k = 0; k < 70; ++k)
        name += "ä";
    ctx.VdsTypText[3] = "03 " + name;
    gf.ResetLinien();
    Range(0, 6, 1, 8);
    gf.SetDefaultLinieNamesA(0);
    EXPECT_EQ(LineText(0), name.substr(0, 59 * 2));
    EXPECT_EQ(W(d().Linie[0].Txt[59]), 0);
}

TEST_F(GlobalfktDefaultsLines, LinesNearTheEndAndBadSlotsWriteNothingOutside) {
    UseTypeTexts();
    gf.ResetLinien();
    Range(15, 3, 253, 256, 151, 152);
    gf.SetDefaultLinieNamesB(15); // lines 252, 253, 255; 258 and 259 do not exist
    EXPECT_EQ(LineText(252), "Einbruch");
    EXPECT_EQ(LineText(255), "Einbruch");
    gf.SetModulPortDefaults(15); // ports 150 and 151 only
    EXPECT_EQ(W(d().Port[151].ModulPos), 1u);

    // The copy is taken after the valid calls above, so the comparison at the end covers only the
    // calls that follow, which must not change a byte.
    const auto before = std::make_unique<TCfgData>(d());
    for (int bad : {-1, 16, 1000}) {
        gf.SetLinieDefaultsTyp3(bad);
        gf.SetDefaultLinieNamesA(bad);
        gf.SetQuittPortDefaults(bad);
        gf.SetModulPortDefaults(bad);
        gf.SetLedPortDefaults(bad);
        gf.AssignLinienToSlot(bad);
    }
    Range(1, 3, 0, 0, 0, 0); // a slot without lines or ports
    Range(2, 3, 300, 310, 200, 210);
    // Read as signed numbers these are negative, and 0xFFFFFFFF + 1 wraps to 0; neither may turn
    // into an index that gets written.
    Range(3, 3, 0xFFFFFFFF, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF);
    // Slot 1 is left out for this method, because it takes a first port of 0 as a start at port 0,
    // as LedOutputs shows.
    gf.SetLedPortDefaults(2);
    gf.SetLedPortDefaults(3);
    for (int s : {1, 2, 3}) {
        gf.SetLinieDefaultsTyp5(s);
        gf.SetDefaultLinieNamesB(s);
        gf.SetQuittPortDefaults(s);
        gf.SetModulPortDefaults(s);
    }
    EXPECT_EQ(std::memcmp(before.get(), &d(), sizeof(TCfgData)), 0);
}

TEST_F(GlobalfktDefaultsLines, ThresholdsForcedTo12Or24) {
    struct Case {
        std::int32_t range;
        std::uint32_t forced;
    };
    // The border is 16: below it the value becomes 12, from it on 24. The field is unsigned, yet
    // -5 gives 12, so the comparison is a signed one.
    const Case cases[] = {{15, 12}, {16, 24}, {12, 12}, {24, 24}, {0, 12}, {-5, 12}, {99, 24}};
    Global_Fkt g{doc, ctx};
    for (int i = 0; i < 7; ++i)
        d().Linie[i].WertAlarm = static_cast<std::uint32_t>(cases[i].range);
    g.FixLinieSchwellwerte(); // no measuring line: no message
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(W(d().Linie[i].WertAlarm), cases[i].forced) << cases[i].range;

    // A line with ModulFkt set brings up the message only when its value changes; 24 stays 24, so
    // this call is silent.
    d().Linie[3].ModulFkt = 1; // holds 24 now
    g.FixLinieSchwellwerte();
    d().Linie[3].WertAlarm = 20;
    d().Linie[4].ModulFkt = 1;
    // Two measuring lines now change in one call, 20 to 24 and 13 to 12, and a single box covers
    // both.
    d().Linie[4].WertAlarm = 13;
    dialogs.ExpectBox(g.MsgText[Global_Fkt::MsgCheckSchwellwerte]); // once
    g.FixLinieSchwellwerte();
    EXPECT_EQ(W(d().Linie[3].WertAlarm), 24u);
    EXPECT_EQ(W(d().Linie[4].WertAlarm), 12u);
}

// Adds the [Ports] texts. gf already exists when this constructor runs and still finds them,
// because the methods read the file when they are called. The umlauts are single bytes of code
// page 1252, in a key as well as in its value.
class GlobalfktPortDefaults : public GlobalfktDefaultsLines {
protected:
    GlobalfktPortDefaults() {
        WriteFile(LanguageFile(),
                  "[Ports]\r\nDefautTxtQuittung=Quittung\r\nDefautTxtSt\xF6rung=St\xF6rung\r\n"
                  "DefautTxtFernschalten=Fernschalten mit Code\r\nDefautLedGelbTxt=LED gelb\r\n"
                  "DefautLedRotTxt=LED rot\r\n");
    }
};

// Port 40 is index 39, the first of the range, and it becomes the acknowledge output. Modul takes
// the slot number and ModulTyp the type from the range.
TEST_F(GlobalfktPortDefaults, AcknowledgeOutput) {
    Range(3, 11, 0, 0, 40, 44);
    d().Port[39].Bereiche[2] = 1;
    gf.SetQuittPortDefaults(3);
    const TCfgPort& p = d().Port[39];
    EXPECT_EQ(W(p.PortNr), 39u);
    EXPECT_EQ(W(p.Modul), 3u);
    EXPECT_EQ(W(p.ModulTyp), 11u);
    EXPECT_EQ(W(p.Belegt), 1u);
    EXPECT_EQ(W(p.Fkt), 7u);
    EXPECT_EQ(W(p.Zeit1), 2u);
    EXPECT_EQ(W(p.Zeit2), 240u);
    EXPECT_EQ(W(p.Modus), 1u);
    EXPECT_EQ(PortName(39), "Quittung");
    EXPECT_EQ(W(p.Bereiche[2]), 1u); // other fields kept
}

// The ports at indexes 8 to 11 get their names from three texts, the last one serving two ports.
// The old Zeit1 of 7 is there to show that times are reset as well.
TEST_F(GlobalfktPortDefaults, FourModulePorts) {
    Range(2, 5, 0, 0, 9, 12);
    d().Port[8].Zeit1 = 7;
    gf.SetModulPortDefaults(2);
    EXPECT_EQ(PortName(8), "Störung (ST)");
    EXPECT_EQ(PortName(9), "Quittung (R)");
    EXPECT_EQ(PortName(10), "Fernschalten mit Cod"); // cut to the 20 characters the name holds
    EXPECT_EQ(PortName(11), "Fernschalten mit Cod");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(W(d().Port[8 + k].PortNr), 8u + k);
        EXPECT_EQ(W(d().Port[8 + k].ModulPos), static_cast<std::uint32_t>(k));
        EXPECT_EQ(W(d().Port[8 + k].ModulTyp), 5u);
        EXPECT_EQ(W(d().Port[8 + k].Belegt), 1u);
    }
    EXPECT_EQ(W(d().Port[8].Zeit1), 0u);
    EXPECT_EQ(W(d().Port[8].Modus), 3u);
    EXPECT_EQ(W(d().Port[12].Belegt), 0u);

    // The emptied file takes effect at the next call. A text that is not found becomes two
    // asterisks, and the suffix is still added.
    WriteFile(LanguageFile(), "");
    gf.SetModulPortDefaults(2);
    EXPECT_EQ(PortName(8), "** (ST)");
}

// The two outputs are made in different ways: yellow has single fields set in the existing record,
// while red starts from zeros. Port 2 lies behind the range and must keep its bytes.
TEST_F(GlobalfktPortDefaults, LedOutputs) {
    Range(0, 1, 1, 8, 1, 2);
    std::memset(&d().Port[0], 0x5A, sizeof d().Port[0]);
    std::memset(&d().Port[1], 0x5A, sizeof d().Port[1]);
    std::memset(&d().Port[2], 0x5A, sizeof d().Port[2]);
    doc.CfgKunde.OptFlags = kCfgOptQIJBBank;
    gf.SetLedPortDefaults(0);

    const TCfgPort& yellow = d().Port[0];
    EXPECT_EQ(PortName(0), "LED gelb");
    EXPECT_EQ(W(yellow.Fkt), 6u);
    EXPECT_EQ(W(yellow.ModulTyp), 1u);
    EXPECT_EQ(W(yellow.Zeit1), 0u);
    EXPECT_EQ(W(yellow.Dtmf), 0u);
    EXPECT_EQ(W(yellow.Bereiche[0]), 0x5A5A5A5Au); // other fields kept
    // Fourteen flags are compared as one block of memory, so their order in the record matters.
    // The yellow port and the SumStoerPort of the configuration get different sets.
    const std::uint32_t f6[14] = {0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&yellow.SumStoer, f6, sizeof f6), 0);
    const std::uint32_t sum[14] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(std::memcmp(&d().SumStoerPort, sum, sizeof sum), 0);

    const TCfgPort& red = d().Port[1];
    EXPECT_EQ(PortName(1), "LED rot");
    EXPECT_EQ(W(red.PortNr), 1u);
    EXPECT_EQ(W(red.ModulPos), 1u);
    EXPECT_EQ(W(red.Fkt), 6u);
    EXPECT_EQ(W(red.Zeit1), 3600u);
    EXPECT_EQ(W(red.Bereiche[0]), 0u); // built from a cleared record
    EXPECT_EQ(W(d().Port[2].Fkt), 0x5A5A5A5Au);

    // Without the option both ports are cleared completely, including the fields that yellow kept
    // before.
    doc.CfgKunde.OptFlags = 0;
    gf.SetLedPortDefaults(0);
    const TCfgPort zero{};
    EXPECT_EQ(std::memcmp(&d().Port[0], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&d().Port[1], &zero, sizeof zero), 0);

    // With a last port of 2 the clearing thus runs up to index 3, and port 4 is the first one left
    // alone.
    Range(0, 1, 1, 8, 0, 2); // no first port: ports 0 to the last port + 1
    std::memset(&d().Port[3], 0x5A, sizeof d().Port[3]);
    std::memset(&d().Port[4], 0x5A, sizeof d().Port[4]);
    gf.SetLedPortDefaults(0);
    EXPECT_EQ(std::memcmp(&d().Port[3], &zero, sizeof zero), 0);
    EXPECT_EQ(W(d().Port[4].Fkt), 0x5A5A5A5Au);
}

} // namespace
} // namespace core_tests
