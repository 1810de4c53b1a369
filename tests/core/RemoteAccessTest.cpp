// The remote-access rules without a window: the check across the rows as stored, the routines'
// callback flags, the paths a device type shows, the release source of the panel functions
// and the released lines. Cases from the remote-access page's description.
#include "CoreFixture.h"

#include "core/RemoteAccess.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using remote::TPathKind;

// Puts the fixture's document in the state a test needs. The tests of the panel functions and the
// released lines work on that document through gf; the others build a record of their own and pass
// it directly.
class RemoteAccess : public core_tests::CoreTest {
protected:
    RemoteAccess() { UseBasePath(); }
    // Returned by reference, so a test can change single fields or assign a whole new record to
    // start over.
    TCfgData& D() { return doc.CfgData; }
    // Sets the active flag together with the function, so the port counts as fitted with it. The
    // first argument is the index into the port records, not a function number.
    void Slot(int record, int function) {
        D().SchnittstPort[record].Aktiv = 1;
        D().SchnittstPort[record].Funktion = static_cast<std::uint32_t>(function);
    }
};

// CheckRows stops at the first fault and returns its message key. Several cases therefore hold two
// faults at once, to fix which one is reported.
TEST_F(RemoteAccess, TheRowCheckFindsTheFirstFaultInPathOrder) {
    struct Case {
        const char* what;
        std::function<void(TCfgData&)> set;
        const char* fault; // null: passes
    };
    // Number and MSN are written as a pair because an ISDN duplicate needs both to match: "0301"
    // with "1" and "0301" with "2" pass, while two rows of "0301" with empty MSNs do not.
    const auto isdn = [](TCfgData& d, int r, const char* nr, const char* msn) {
        rtl::ToRecordText(d.WegISDN.Fernzugang[r].Nr, nr);
        rtl::ToRecordText(d.WegISDN.Fernzugang[r].Msn, msn);
    };
    const Case cases[] = {
        {"empty rows are no duplicates", [](TCfgData&) {}, nullptr},
        {"same number and MSN", [&](TCfgData& d) { isdn(d, 1, "0301", "55"), isdn(d, 6, "0301", "55"); },
         "MsgFernSameAtln"},
        {"same number, both MSNs empty", [&](TCfgData& d) { isdn(d, 0, "0301", ""), isdn(d, 3, "0301", ""); },
         "MsgFernSameAtln"},
        {"same number, other MSN", [&](TCfgData& d) { isdn(d, 0, "0301", "1"), isdn(d, 3, "0301", "2"); },
         nullptr},
        {"one unnumbered row with DTMF", [](TCfgData& d) { d.WegISDN.Fernzugang[2].Dtmf = 1; }, nullptr},
        {"a second one", [](TCfgData& d) { d.WegISDN.Fernzugang[2].Dtmf = d.WegISDN.Fernzugang[4].Mode = 1; },
         "MsgFernOnlyAtn"},
        {"the port flag alone does not count",
         [](TCfgData& d) { d.WegISDN.Fernzugang[2].Port = d.WegISDN.Fernzugang[4].Port = 1; }, nullptr},
        {"rows 0 and 1 unnumbered before duplicates 5 and 6",
         [&](TCfgData& d) {
             // Rows 0 and 1 have no number but one right each, which only one unnumbered row may
             // have. Rows 5 and 6 are true duplicates, yet the earlier pair is reported, so the
             // rows decide the order and not the kind of fault.
             d.WegISDN.Fernzugang[0].Nsl = d.WegISDN.Fernzugang[1].Qev = 1;
             isdn(d, 5, "7", "7"), isdn(d, 6, "7", "7");
         },
         "MsgFernOnlyAtn"},
        {"GSM numbers twice",
         [](TCfgData& d) {
             // GSM rows are compared by the number alone. Using the first and the last row shows
             // that duplicates need not be neighbours.
             rtl::ToRecordText(d.WegGSM.Fernzugang[0].Nr, "0171");
             rtl::ToRecordText(d.WegGSM.Fernzugang[7].Nr, "0171");
         },
         "MsgFernSameGsmNr"},
        {"two unnumbered GSM rows with rights",
         [](TCfgData& d) { d.WegGSM.Fernzugang[0].RRuf = d.WegGSM.Fernzugang[1].Serial = 1; },
         "MsgFernOnlyGsmNr"},
        {"two IP rows of 0.0.0.0 are no duplicates", [](TCfgData& d) { d.WegIP.Fernzugang[1].Qev = 1; },
         nullptr},
        {"but two with rights are",
         [](TCfgData& d) { d.WegIP.Fernzugang[1].Gma = d.WegIP.Fernzugang[2].Gma = 1; }, "MsgFernOnlyTcpAdr"},
        {"the same address twice",
         [](TCfgData& d) {
             for (int r : {3, 4}) {
                 std::uint8_t* a = d.WegIP.Fernzugang[r].IpAdr;
                 a[0] = 10, a[1] = 0, a[2] = 0, a[3] = 9;
             }
         },
         "MsgFernSameTcpAdr"},
        {"PSTN rows take no part",
         [](TCfgData& d) {
             // The same two numbers on the ISDN or GSM path would be refused as duplicates.
             rtl::ToRecordText(d.WegPSTN.Fernzugang[0].Nr, "1");
             rtl::ToRecordText(d.WegPSTN.Fernzugang[1].Nr, "1");
         },
         nullptr},
        {"the ISDN fault is found before a GSM one",
         [&](TCfgData& d) {
             // Each path holds a duplicate of its own. ISDN is checked first, so the GSM fault
             // stays unreported until this one is corrected.
             isdn(d, 0, "1", "1"), isdn(d, 1, "1", "1");
             rtl::ToRecordText(d.WegGSM.Fernzugang[0].Nr, "2");
             rtl::ToRecordText(d.WegGSM.Fernzugang[1].Nr, "2");
         },
         "MsgFernSameAtln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCfgData d{};
        c.set(d);
        const char* fault = remote::CheckRows(d);
        // Null means that the rows pass. It is turned into an empty text on both sides, so that
        // one comparison serves passing and failing cases.
        EXPECT_STREQ(fault == nullptr ? "" : fault, c.fault == nullptr ? "" : c.fault);
    }
}

// A routine may keep its callback flag only while some remote-access row, on a path that counts
// for the device type, asks for a callback. The last two cases set such a flag on a path that does
// not count, and the routines lose theirs.
TEST_F(RemoteAccess, RoutinesLoseTheirCallbackWhenNoRowAsksForOne) {
    struct Case {
        const char* what;
        std::uint32_t devTyp;
        std::function<void(TCfgData&)> set;
        bool kept;
    };
    const Case cases[] = {
        {"no callback anywhere", 0, [](TCfgData&) {}, false},
        {"an ISDN row", 0, [](TCfgData& d) { d.WegISDN.Fernzugang[4].RRuf = 1; }, true},
        {"a PSTN row", 6, [](TCfgData& d) { d.WegPSTN.Fernzugang[0].RRuf = 1; }, true},
        {"a GSM row on type 10", 10, [](TCfgData& d) { d.WegGSM.Fernzugang[7].RRuf = 1; }, true},
        {"GSM rows do not count on type 11", 11, [](TCfgData& d) { d.WegGSM.Fernzugang[7].RRuf = 1; }, false},
        {"ISDN rows do not count on type 3", 3, [](TCfgData& d) { d.WegISDN.Fernzugang[0].RRuf = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCfgData d{};
        d.Geraet.DevTyp = c.devTyp;
        // All twelve flags start at 1, so a cleared flag can be told from one that was kept.
        for (int i = 0; i < 4; ++i)
            d.RoutineNsl[i].RRuf = d.RoutineSms[i].RRuf = d.RoutineVoice[i].RRuf = 1;
        c.set(d);
        remote::ClearUnrequestedCallbacks(d);
        const std::uint32_t want = c.kept ? 1 : 0;
        // The flags go together: a single asking row keeps all of them, whichever routine they
        // belong to, and without one all are cleared.
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t nsl = d.RoutineNsl[i].RRuf, sms = d.RoutineSms[i].RRuf,
                                voice = d.RoutineVoice[i].RRuf;
            EXPECT_EQ(nsl, want);
            EXPECT_EQ(sms, want);
            EXPECT_EQ(voice, want);
        }
    }
}

// PathTable gives two places for paths. The variant matters on type 2, where variant 0 has IP in
// the second place and variant 4 leaves it empty. Type 13 has no path at all and gives 0 rows.
TEST_F(RemoteAccess, EachDeviceTypeShowsItsPaths) {
    struct Case {
        unsigned devTyp, variant;
        TPathKind first, second;
        // Rows of the first path only: 8 on ISDN, GSM and IP, but 1 on PSTN.
        int rows1;
        bool pstnHead, timeHidden;
    };
    const Case cases[] = {
        {0, 0, TPathKind::Isdn, TPathKind::None, 8, false, false},
        {1, 0, TPathKind::Isdn, TPathKind::Gsm, 8, false, false},
        {2, 0, TPathKind::Isdn, TPathKind::Ip, 8, false, false},
        {2, 4, TPathKind::Isdn, TPathKind::None, 8, false, false},
        {3, 0, TPathKind::Ip, TPathKind::Gsm, 8, false, false},
        {4, 0, TPathKind::Pstn, TPathKind::Gsm, 1, true, false},
        {5, 0, TPathKind::Pstn, TPathKind::Ip, 1, true, false},
        {6, 0, TPathKind::Pstn, TPathKind::None, 1, true, false},
        {7, 0, TPathKind::Ip, TPathKind::None, 8, false, true},
        {8, 0, TPathKind::Isdn, TPathKind::None, 8, false, false},
        {9, 0, TPathKind::Ip, TPathKind::None, 8, false, true},
        {10, 0, TPathKind::Gsm, TPathKind::None, 8, false, false},
        {12, 0, TPathKind::Gsm, TPathKind::None, 8, false, false},
        {13, 0, TPathKind::None, TPathKind::None, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.devTyp) + "/" + std::to_string(c.variant));
        const remote::TPathTable t = remote::PathTable(c.devTyp, c.variant);
        EXPECT_EQ(t.Path[0].Kind, c.first);
        EXPECT_EQ(t.Path[1].Kind, c.second);
        // Whether the second path is shown follows from its kind, so the table has no column for
        // it.
        EXPECT_EQ(t.Path[1].Shown, c.second != TPathKind::None);
        EXPECT_EQ(t.Path[0].Rows, c.rows1);
        // The PSTN heading goes with PSTN as the first path, on types 4, 5 and 6. The remote time
        // is hidden on types 7 and 9, where IP is the only path; type 3 also starts with IP but
        // has GSM beside it and keeps the time.
        EXPECT_EQ(t.PstnHead, c.pstnHead);
        EXPECT_EQ(t.RemoteTimeHidden, c.timeHidden);
    }
}

TEST_F(RemoteAccess, PanelFunctionsGiveTheReleaseSource) {
    struct Case {
        const char* what;
        // Put into the slots in this order. With two functions the stronger one decides: 8 brings
        // the ABI rules although 5 stands before it, and 6 gives the caption ahead of 5.
        std::vector<int> functions;
        bool editable, abi, zero;
        std::vector<std::string> items;
        std::string caption;
    };
    const Case cases[] = {
        {"none", {}, false, false, false, {}, ""},
        {"ABI and Securiton: ABI rules", {5, 8}, true, true, false, {"--", "FernZuAbi"}, "LabelABI"},
        {"Daitem", {3}, true, false, false, {"--", "GMA_D24000"}, "LabelGMADaitem"},
        {"Hager alone: always 0, hidden", {4}, false, false, true, {}, "LabelGMAHager"},
        {"Securiton alone cannot release", {5}, false, false, false, {}, "LabelGMA"},
        {"CM2031 before Securiton", {5, 6}, false, false, false, {}, "LabelGMACM2031"},
    };
    // Port records that receive the functions. A case may list at most three, since each one takes
    // its slot by position.
    const int slots[] = {3, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document outlives the loop's rounds, so it is reset first. Otherwise function 8, put
        // into the second slot by the ABI case, would still be there in the Daitem case, which
        // fills only the first.
        D() = TCfgData{};
        for (std::size_t i = 0; i < c.functions.size(); ++i)
            Slot(slots[i], c.functions[i]);
        const remote::TReleaseSource s = remote::ReleaseSource(gf);
        EXPECT_EQ(s.Editable, c.editable);
        EXPECT_EQ(s.AbiWord, c.abi);
        EXPECT_EQ(s.AlwaysZero, c.zero);
        // The keys are copied into strings so that the lists compare by content and order. An
        // empty list belongs to the sources that cannot be edited.
        std::vector<std::string> items;
        for (const remote::TText& t : s.Items)
            items.emplace_back(t.Key);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(std::string(s.PanelCaption), c.caption);
    }
}

TEST_F(RemoteAccess, ReleasingLinesAreListedByNumberOrWithTheFirstOnesAddress) {
    // Seven lines are one more than the text lists: it ends after the sixth number with dots.
    for (int i = 0; i < 7; ++i)
        D().Linie[i].LiFkt = 1;
    D().SchnittstAllg.Uebertragung = 1;
    EXPECT_EQ(remote::ReleasingLines(gf), "1,2,3,4,5,6....");
    // With the word at 0 only the first releasing line is named, followed by its address, though
    // all seven still release.
    D().SchnittstAllg.Uebertragung = 0;
    EXPECT_EQ(remote::ReleasingLines(gf), "1 " + gf.LinieAddressText(1));
    for (int i = 0; i < 7; ++i)
        D().Linie[i].LiFkt = 0;
    D().Linie[41].LiFkt = 1;
    D().SchnittstAllg.Uebertragung = 1;
    EXPECT_EQ(remote::ReleasingLines(gf), "42");
    // With no releasing line the text is empty, without dots or an address.
    D().Linie[41].LiFkt = 0;
    EXPECT_EQ(remote::ReleasingLines(gf), "");
}

} // namespace
