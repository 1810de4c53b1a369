// The line, port and password rules where one record can give several findings, or many
// records only one; the two rules that look at earlier warnings; the list text of the
// SMS-blocked-lines rule; which event words make a system message TELIM-relevant.
#include "CheckFixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using datachecktest::CheckTest;
using datachecktest::Finding;

class LineRulesTest : public CheckTest {
protected:
    LineRulesTest() { Reset(); }

    /// The cleared record of device type 0 with its first path (ISDN) on, so that nothing
    /// but the case at hand is found.
    void Reset() {
        ClearRecord();
        D().WegISDN.Protokoll = 1;
    }

    /// NSL destination d (1-based) defined, with the given protocol (1 = TELIM).
    void NslDest(int d, std::uint32_t protocol) {
        std::strcpy(D().ZielNsl[d - 1].Name, "Centre");
        D().ZielNsl[d - 1].Typ = protocol;
    }
    /// Line n (1-based) is routed to a receiving centre.
    void RouteNsl(int n) { D().LinieNsl[n - 1].Code = 1; }

    /// A warning from a rule that runs before the two gated ones: a port with the
    /// port-on-call function while no remote-access row switches a port.
    void EarlierWarning() { D().Port[0].Fkt = 14; }
    Finding PortOnCallWarning() const { return {"Remote", Allg("MsgPortbeiAnruf")}; }

    /// The ESPA interface on an interface record that counts without its in-use byte.
    void EspaInterface() { D().SchnittstPort[6].Funktion = 7; }
};

// ---- Findings per hit ---------------------------------------------------------------------

TEST_F(LineRulesTest, TelimLinesGiveOneFindingPerTelimSlotOfLinesBeyond32) {
    K().OptLiNr = 1;
    NslDest(1, 1);
    NslDest(2, 0);
    NslDest(3, 1);
    // Line 32 is the last TELIM can address.
    RouteNsl(32);
    D().LinieNsl[31].Ziel[0] = 1;
    // Two TELIM slots, one slot of another protocol, slots that name no destination.
    RouteNsl(33);
    D().LinieNsl[32].Ziel[0] = 1;
    D().LinieNsl[32].Ziel[3] = 2;
    D().LinieNsl[32].Ziel[5] = 255;
    D().LinieNsl[32].Ziel[6] = 9;
    D().LinieNsl[32].Ziel[11] = 3;
    // The last line, and a line with TELIM slots but no NSL routing.
    RouteNsl(256);
    D().LinieNsl[255].Ziel[7] = 3;
    D().LinieNsl[99].Ziel[0] = 1;

    const std::string m = Allg("MsgTelimZiel32");
    EXPECT_EQ(Run(), (std::vector<Finding>{{"Linie", m + "33"}, {"Linie", m + "33"}, {"Linie", m + "256"}}));
    EXPECT_TRUE(check->ErrorFound);
    EXPECT_FALSE(check->WarningFound);

    K().OptLiNr = 0;
    EXPECT_TRUE(Run().empty());
}

TEST_F(LineRulesTest, TelimSystemMessagesGiveOneFindingPerTelimSlot) {
    NslDest(1, 1);
    NslDest(2, 3);
    D().SysMeldNsl[0].Ein[7] = 1;
    D().SysMeldNsl[0].Ziel[0] = 1;
    D().SysMeldNsl[0].Ziel[1] = 2;
    D().SysMeldNsl[0].Ziel[4] = 1;
    D().SysMeldNsl[0].Ziel[8] = 0;
    D().SysMeldNsl[0].Ziel[11] = 1;
    D().SysMeldNsl[2].EinS1Dev = 1;
    D().SysMeldNsl[2].Ziel[2] = 1;
    // Both event words clear: no finding whatever the destinations.
    D().SysMeldNsl[3].Ein[0] = 1;
    D().SysMeldNsl[3].Ziel[0] = 1;

    const std::string m = Allg("MsgTelimSysMError");
    EXPECT_EQ(Run(),
              (std::vector<Finding>{
                  {"System", m + "1"}, {"System", m + "5"}, {"System", m + "12"}, {"System", m + "3"}}));
    EXPECT_TRUE(check->ErrorFound);
}

TEST_F(LineRulesTest, TelimSystemMessagesAreTheResetAndModuleDeviceEvents) {
    struct Case {
        const char* events;
        int enable; // index of Ein, 9 for the module-device event word, -1 for none
        bool found;
    };
    const Case cases[] = {
        {"reset", 7, true},     {"module device", 9, true}, {"revision", 8, false},
        {"sabotage", 6, false}, {"first path", 0, false},   {"none", -1, false},
    };
    for (const Case& c : cases) {
        Reset();
        NslDest(1, 1);
        TCfgSysMeldNsl& set = D().SysMeldNsl[1];
        set.Ziel[0] = 1;
        if (c.enable == 9)
            set.EinS1Dev = 1;
        else if (c.enable >= 0)
            set.Ein[c.enable] = 1;
        EXPECT_EQ(Run().size(), c.found ? 1u : 0u) << c.events;
    }
}

TEST_F(LineRulesTest, RemoteRoutineCountsRowNumbersNotPaths) {
    D().WegISDN.Fernzugang[0].RRuf = 1;
    D().WegGSM.Fernzugang[0].RRuf = 1;
    D().WegPSTN.Fernzugang[2].RRuf = 1;
    D().WegGSM.Fernzugang[7].RRuf = 1;
    const Finding w{"Remote", Allg("MsgRemoteRoutine")};
    EXPECT_EQ(Run(), (std::vector<Finding>{w, w, w}));
    EXPECT_TRUE(check->WarningFound);

    // Any routine call answering remote requests silences every row.
    D().RoutineVoice[3].RRuf = 1;
    EXPECT_TRUE(Run().empty());
}

// ---- Once only ----------------------------------------------------------------------------

TEST_F(LineRulesTest, HelpdeskRightWithoutReadRightIsListedOnce) {
    auto rights = [this](int record, bool helpdesk, bool read) {
        D().Passwort[record].Sp[6] = helpdesk ? 1 : 0;
        D().Passwort[record].Sp[7] = read ? 1 : 0;
    };
    rights(0, true, true);
    rights(3, true, false);
    rights(9, true, false);
    EXPECT_EQ(Run(), (std::vector<Finding>{{"Paßw", Allg("MsgNoCfgLesen")}}));
    EXPECT_TRUE(check->ErrorFound);

    rights(3, true, true);
    rights(9, false, false);
    EXPECT_TRUE(Run().empty());
}

// ---- The two rules after the warnings -----------------------------------------------------

TEST_F(LineRulesTest, SmsBlockedLinesWaitForAnEarlierWarning) {
    D().SysErw.EspaTyp = 1;
    D().ZielSms[0].SperrLinie[0] = 5;
    check->MsgSperrLiError = "Lines %1 do nothing";
    EXPECT_EQ(Run(), (std::vector<Finding>{{"Linie", "Lines 5 do nothing"}}));
    EXPECT_TRUE(check->WarningFound);
    EXPECT_FALSE(check->ErrorFound);

    EarlierWarning();
    EXPECT_EQ(Run(), (std::vector<Finding>{PortOnCallWarning()}));
}

TEST_F(LineRulesTest, EspaReleaseLineErrorIsNotHiddenByAnEarlierWarning) {
    EspaInterface();
    EarlierWarning();
    check->MsgFreigabeLiError = "No release line";
    EXPECT_EQ(Run(), (std::vector<Finding>{PortOnCallWarning(), {"Linie", "No release line"}}));
    EXPECT_TRUE(check->ErrorFound);

    // A rerun starts from clear flags: the gate looks at this run's warnings only.
    D().Port[0].Fkt = 0;
    D().SysErw.EspaTyp = 1;
    D().ZielSms[31].SperrLinie[3] = 256;
    check->MsgSperrLiError = "%1";
    EXPECT_EQ(Run(), (std::vector<Finding>{{"Linie", "256"}}));
}

// ---- The list of the SMS-blocked-lines rule ------------------------------------------------

TEST_F(LineRulesTest, SmsBlockedLinesListEachIdleLineOnceInDestinationOrder) {
    D().SysErw.EspaTyp = 1;
    check->MsgSperrLiError = "[%1] %1";
    const std::uint32_t slots[][4] = {
        {9, 0, 255, 5}, // destination 1
        {5, 257, 9, 0}, // repeats and a number beyond the lines
        {0, 0, 0, 0},
        {1, 2, 3, 4}, // destination 4: lines that do something
    };
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 4; ++s)
            D().ZielSms[d].SperrLinie[s] = slots[d][s];
    // Lines 1 to 4 report to a centre, by SMS, by voice, or have a security function; each
    // reaches a destination on the path that is on, so no other warning closes the gate.
    NslDest(1, 0);
    std::strcpy(D().ZielSms[0].Name, "Phone");
    std::strcpy(D().ZielVoice[0].Name, "Phone");
    D().LinieNsl[0].SiaCode = 0x4142;
    D().LinieNsl[0].Ziel[0] = 1;
    std::strcpy(D().LinieSms[1].Txt, "x");
    D().LinieSms[1].Ziel[0] = 1;
    D().Linie[2].LiFkt = 3;
    std::strcpy(D().LinieVoice[3].Ansage, "Ansage1");
    D().LinieVoice[3].Ziel[0] = 1;
    // Line 9's announcement "-----" is no announcement.
    std::strcpy(D().LinieVoice[8].Ansage, "-----");

    EXPECT_EQ(Run(), (std::vector<Finding>{{"Linie", "[9;5] %1"}}));
}

// ---- The release line -----------------------------------------------------------------------

TEST_F(LineRulesTest, EspaReleaseLineNeedsAnNslDestination) {
    struct Case {
        const char* slots;
        std::uint32_t value; // held by every slot of release line 12
        std::uint32_t slot3; // slot 3 overridden
        bool found;
    };
    const Case cases[] = {
        {"all 255", 255, 255, true},
        {"all 0 (the record's empty slot)", 0, 0, true},
        {"beyond the 8 destinations", 255, 9, true},
        {"destination 3", 255, 3, false},
        {"destination 8 among empty slots", 0, 8, false},
    };
    check->MsgNoNSLDestByESPALine = "Release line without centre";
    for (const Case& c : cases) {
        Reset();
        EspaInterface();
        D().Linie[11].EspaFreigabe = 1;
        // A later release line with no destination is not looked at.
        D().Linie[40].EspaFreigabe = 1;
        for (int s = 0; s < 12; ++s)
            D().LinieNsl[11].Ziel[s] = c.value;
        D().LinieNsl[11].Ziel[3] = c.slot3;
        const std::vector<Finding> expected =
            c.found ? std::vector<Finding>{{"Linie", "Release line without centre 12"}}
                    : std::vector<Finding>{};
        EXPECT_EQ(Run(), expected) << c.slots;
    }

    // Only ESPA type 0 has release lines.
    D().SysErw.EspaTyp = 1;
    for (int s = 0; s < 12; ++s)
        D().LinieNsl[11].Ziel[s] = 255;
    EXPECT_TRUE(Run().empty());
}

} // namespace
