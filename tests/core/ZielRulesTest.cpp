// The destination page's rules without a window: who still uses a destination, which paths and
// protocol types a column offers, the store check with its messages, the keys and the count
// limits, the text forms of addresses and times, and the SMS words the rows leave to the page.
#include "CoreFixture.h"

#include "core/ZielPaths.h"
#include "core/ZielSms.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielTexts.h"
#include "core/ZielUsers.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace ziele;

// Fixture for the rules of the destination page. The constructor loads the message texts, D()
// reaches the configuration record the tests fill in place, and Check() runs the store check on
// it. Expected messages are put together from the texts set here, so changing one means changing
// the expectations that quote it.
class ZielRules : public core_tests::CoreTest {
protected:
    ZielRules() {
        TTextService& t = ctx.Texts();
        t.Set("Ziele", "MsgZiel", "Destination ");
        t.Set("Ziele", "MsgWirdVerwendet", "is used by line ");
        t.Set("Ziele", "MsgWirdVerwendetEinzelM", "is used by the single detectors");
        t.Set("Ziele", "MsgWirdVerwendetTransp", "is used by the transparent routing");
        t.Set("Ziele", "MsgGPRSZielWirdVerwendet", "cannot have a substitute:");
        t.Set("Ziele", "MsgTelimIDFehler", "TELIM lines outside the identifiers of");
        t.Set("Ziele", "MsgNoGateway", "no gateway number");
        // %1 is filled with the number counted, so 17 key-management numbers read "17 key numbers"
        // in the count test.
        t.Set("Ziele", "MsgTooManyAutoS", "%1 key numbers");
        // A '$' in a text comes out as a line break and %1, %2 as the two limits: the X.31 case
        // expects "takes 1 destinations,\nof them 0 with KOZD" behind the path's name.
        t.Set("Ziele", "Msg2Weg", "takes %1 destinations,$of them %2 with KOZD");
        // Each of these general texts is its own key in angle brackets, so an expected message
        // such as "2<MsgDeviceID>" shows which text was chosen and what was written around it.
        for (const char* key : {"MsgSysMeld", "MsgRoutineMld", "MsgStoerKOZD", "MsgJulK5Grp", "MsgIpError",
                                "MsgDeviceID", "MsgTelimID6st", "MsgIPNr", "MsgRufNr", "MsgHostPortError",
                                "MsgTC_Error", "MsgPollTimeFehler", "MsgDoppelteNamen", "MsgQIJErrorr"})
            t.Set("Allg", key, std::string("<") + key + ">");
        t.Set("MainForm", "JQTYP_X31", "X.31");
        t.Set("MainForm", "JQTYP_IP", "IP");
        t.Set("MainForm", "JQTYP_GPRS", "GPRS");
    }

public:
    // Public, like Named(), because the setup lambdas of the store check reach them through a
    // plain ZielRules&, and a test class derived from the fixture may not use protected members
    // through a reference to its base.
    TCfgData& D() { return doc.CfgData; }
    /// A named receiving centre that passes every check on the device's first path.
    TCfgZielNsl& Named(int r, const char* name) {
        // A reference into the record, so callers can go on changing the destination, as in
        // Named(r, "A").Weg = 1. Fields not set here keep what they held, which is why most
        // callers clear the record first.
        TCfgZielNsl& z = D().ZielNsl[r];
        rtl::ToRecordText(z.Name, name);
        rtl::ToRecordText(z.RufNr[0], "0891234");
        // The interval has to stay below the tolerance: 8 against 20 passes, while the store check
        // case that raises it to 20 is refused.
        z.Pollfre = 8;
        z.Toleranz = 20;
        return z;
    }

protected:
    // An empty result means that nothing was found. Without an argument the check runs on a
    // default state.
    std::string Check(const TStoreCheckState& s = {}) { return CheckBeforeStore(gf, s); }
};

// ---- Users --------------------------------------------------------------------------------

TEST_F(ZielRules, EveryPlaceThatSendsToAReceivingCentreIsFoundInTheOrderSearched) {
    struct Case {
        const char* what;
        std::function<void(TCfgData&)> use;
        TUse kind;
        int record;
        const char* message;
    };
    // Every case looks for destination 3. The routine messages and the second path's fault calls
    // share one text, as do the two ways a fault call can name a destination, so kind and record
    // are compared besides the message.
    const Case cases[] = {
        {"line 17, slot 11", [](TCfgData& d) { d.LinieNsl[16].Ziel[11] = 3; }, TUse::Line, 16,
         " Destination 3 is used by line 17"},
        {"system messages", [](TCfgData& d) { d.SysMeldNsl[2].Ziel[0] = 3; }, TUse::SysMeld, 2,
         " Destination 3<MsgSysMeld>"},
        {"routine", [](TCfgData& d) { d.RoutineNsl[3].Ziel[5] = 3; }, TUse::Routine, 3,
         " Destination 3<MsgRoutineMld>"},
        {"second path fault", [](TCfgData& d) { d.Stoerruf2Weg.Ziel[2] = 3; }, TUse::FaultPath2, 0,
         " Destination 3<MsgRoutineMld>"},
        {"fault call slot", [](TCfgData& d) { d.Stoerruf[6].Ziel[7] = 3; }, TUse::FaultCall, 6,
         " Destination 3<MsgStoerKOZD>"},
        {"fault call KOZD", [](TCfgData& d) { d.Stoerruf[1].KozdZiel = 3; }, TUse::FaultCall, 1,
         " Destination 3<MsgStoerKOZD>"},
        {"single detectors", [](TCfgData& d) { d.EinzelMelder.Ziel[4] = 3; }, TUse::SingleDetectors, 0,
         " Destination 3 is used by the single detectors"},
        {"transparent", [](TCfgData& d) { d.TranspZiele.Ziel[0] = 3; }, TUse::Transparent, 0,
         " Destination 3 is used by the transparent routing"},
        {"lines before system messages",
         [](TCfgData& d) {
             // The system message has the lower index, 0 against 200, and is written first, yet
             // the line is reported: the order of the areas decides, not the position within them.
             d.SysMeldNsl[0].Ziel[0] = 3;
             d.LinieNsl[200].Ziel[0] = 3;
         },
         TUse::Line, 200, " Destination 3 is used by line 201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing before each case leaves no user from the case before, which could otherwise be
        // found first.
        std::memset(static_cast<void*>(&D()), 0, sizeof D());
        D().LinieNsl[5].Ziel[0] = 2; // another destination's user is nobody's here
        c.use(D());
        // FindUse only locates the user; InUseMessage then words it from the kind and the record,
        // with the destination number passed in again.
        const TZielUse u = FindUse(D(), TChannel::Nsl, 3);
        EXPECT_EQ(u.Kind, c.kind);
        EXPECT_EQ(u.Record, c.record);
        EXPECT_EQ(InUseMessage(ctx.Texts(), 3, u), c.message);
    }
    std::memset(static_cast<void*>(&D()), 0, sizeof D());
    EXPECT_FALSE(FindUse(D(), TChannel::Nsl, 3).Found());
    EXPECT_FALSE(FindUse(D(), TChannel::Nsl, 0).Found()) << "0 is no destination, though every slot holds it";
    EXPECT_FALSE(FindUse(D(), TChannel::Nsl, 9).Found());
}

TEST_F(ZielRules, TheOtherChannelsAreSearchedInTheirOwnAreas) {
    D().LinieVoice[3].Ziel[11] = 20;
    D().RoutineSms[1].Ziel[2] = 31;
    // The receiver's event groups are an area of their own. Number 7 stored here is found for SMS,
    // and the same 7 is looked up for e-mail further down to show that this channel does not
    // search them.
    D().IpReceiverEvt[2].Ziel[4] = 7;
    D().SysMeldEMail[3].Ziel[0] = 32;
    D().LinieNsl[0].Ziel[0] = 20; // a receiving centre's slot never names a voice destination
    EXPECT_EQ(FindUse(D(), TChannel::Voice, 20).Kind, TUse::Line);
    EXPECT_EQ(FindUse(D(), TChannel::Sms, 31).Kind, TUse::Routine);
    EXPECT_EQ(FindUse(D(), TChannel::Sms, 7).Kind, TUse::ReceiverGroup);
    EXPECT_EQ(FindUse(D(), TChannel::EMail, 32).Kind, TUse::SysMeld);
    EXPECT_FALSE(FindUse(D(), TChannel::EMail, 7).Found()) << "the receiver's groups send SMS only";
    EXPECT_FALSE(FindUse(D(), TChannel::Voice, 33).Found());
}

TEST_F(ZielRules, ASubstituteMayHaveFaultCallsButNoOtherUsers) {
    // FindUse counts this very slot as a use, as the fault call case above shows; the search for
    // substitutes passes over it and reports something only once the second path's fault calls
    // name destination 4 too.
    D().Stoerruf[0].Ziel[0] = 4;
    EXPECT_FALSE(FindSubstituteUse(D(), 4).Found());
    D().Stoerruf2Weg.Ziel[1] = 4;
    const TZielUse u = FindSubstituteUse(D(), 4);
    EXPECT_EQ(u.Kind, TUse::FaultPath2);
    EXPECT_EQ(SubstituteInUseMessage(ctx.Texts(), 4, u),
              " Destination 4 cannot have a substitute: <MsgRoutineMld>");
}

// ---- Paths and protocol types -------------------------------------------------------------

TEST_F(ZielRules, TheDataPathOfEachDeviceType) {
    // By device type: whether its first and its second path reach a centre by address.
    const bool data[13][2] = {{false, false}, {false, false}, {false, true}, {true, false}, {false, false},
                              {false, true},  {false, false}, {true, true},  {false, true}, {true, true},
                              {false, false}, {true, false},  {true, true}};
    // The row is the device type and the column the path. The other tests rest on the same table:
    // type 2 has {false, true}, so its destinations with Weg 1 are checked for an address, while
    // type 0 has {false, false} and is asked for a call number.
    for (std::uint32_t t = 0; t < 13; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(IsDataPath(t, 0), data[t][0]);
        EXPECT_EQ(IsDataPath(t, 1), data[t][1]);
    }
}

TEST_F(ZielRules, TheProtocolTypesAColumnOffers) {
    using V = std::vector<int>;
    // The first five fields are the arguments of OfferedTypes in their order; entries and kozd are
    // what it has to return for them.
    struct Case {
        std::uint32_t dev, variant, kind;
        bool sia;
        int record;
        V entries;
        TKozdBox kozd;
    };
    // The kind selects the path as in the table of data paths: where that says address, the list
    // starts with TypVdsIp, otherwise with TypVdsStd or the SIA type. The two rows for device 2,
    // variant 3 differ just in the record, 1 against 5, and TypVoq is offered for record 1 alone.
    const Case cases[] = {
        {0, 0, 0, false, 0, {TypVdsStd, TypTelim}, TKozdBox::Hidden},
        {0, 0, 1, false, 0, {TypVdsStd}, TKozdBox::Shown},
        {1, 0, 0, true, 0, {TypSiaDc03}, TKozdBox::Hidden},
        {1, 0, 1, true, 0, {TypVdsStd}, TKozdBox::Hidden},
        {2, 3, 0, false, 1, {TypVdsStd, TypTelim, TypVoq}, TKozdBox::Hidden},
        {2, 3, 0, false, 5, {TypVdsStd, TypTelim}, TKozdBox::Hidden},
        {2, 0, 1, false, 0, {TypVdsIp, TypKij}, TKozdBox::Shown},
        {5, 2, 1, false, 0, {TypVdsIp, TypAes, TypKij}, TKozdBox::Shown},
        {3, 5, 0, false, 0, {TypVdsIp, TypAes, TypKij}, TKozdBox::Shown},
        {3, 0, 1, false, 0, {TypVdsStd}, TKozdBox::Hidden},
        {7, 0, 1, false, 0, {TypVdsIp, TypKij}, TKozdBox::ByDevKind},
        {8, 0, 1, false, 0, {TypVdsIp, TypAes, TypKij}, TKozdBox::Shown},
        {10, 0, 0, false, 0, {TypVdsStd}, TKozdBox::Hidden},
        {11, 0, 0, false, 0, {TypVdsIp, TypAes, TypKij}, TKozdBox::Shown},
        {12, 0, 1, false, 0, {TypVdsIp, TypAes, TypKij}, TKozdBox::ByDevKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dev) + "/" + std::to_string(c.variant) + "/" + std::to_string(c.kind));
        const TTypOffer o = OfferedTypes(c.dev, c.variant, c.kind, c.sia, c.record);
        // Comparing vectors also compares the order, so an entry that moves within the list fails
        // here as well as one that is missing.
        EXPECT_EQ(o.Entries, c.entries);
        EXPECT_EQ(o.Kozd, c.kozd);
    }
}

TEST_F(ZielRules, ThePagePathsOfTheDeviceTypes) {
    // The arguments are device type, variant and whether the alarm box is there. For type 2,
    // variant 4 fixes the receiving centres' path and variant 0 leaves it free.
    const TPagePaths isdnIp = PagePathsOf(2, 4, false);
    EXPECT_TRUE(isdnIp.NslFixed);
    EXPECT_FALSE(PagePathsOf(2, 0, false).NslFixed);
    // Type 3 is asked with and without the alarm box: without it the default path is 1, with it
    // the default is 0 and the receiving centres' path is fixed.
    const TPagePaths ipGsm = PagePathsOf(3, 0, false);
    EXPECT_EQ(ipGsm.DefaultWeg, 1u);
    EXPECT_TRUE(ipGsm.SmsFixed);
    EXPECT_EQ(PagePathsOf(3, 0, true).DefaultWeg, 0u);
    EXPECT_TRUE(PagePathsOf(3, 0, true).NslFixed);
    // Variant 5 of the same device turns that round: the box still brings the default down to 0,
    // here from 2, but does not fix the path.
    const TPagePaths wan = PagePathsOf(3, 5, true);
    EXPECT_TRUE(wan.TwoWan);
    EXPECT_FALSE(wan.NslFixed) << "two WAN interfaces keep the lists free with the alarm box";
    EXPECT_EQ(wan.DefaultWeg, 0u);
    EXPECT_EQ(PagePathsOf(3, 5, false).DefaultWeg, 2u);
    EXPECT_EQ(wan.PathKind, (std::array<std::uint32_t, 5>{0, 0, 1, 0, 2}));
    EXPECT_FALSE(PagePathsOf(1, 0, false).VoiceFixed);
    EXPECT_TRUE(PagePathsOf(0, 0, false).VoiceFixed);
    EXPECT_EQ(PagePathsOf(11, 0, false).DefaultVoiceWeg, 1u);
    EXPECT_EQ(FaultPathEntry(7), 1);
    // Type 4 gets -1, which is no list index, so a caller has to test for it before selecting an
    // entry.
    EXPECT_EQ(FaultPathEntry(4), -1);
    EXPECT_EQ(FaultPathEntry(12), 0);
    EXPECT_EQ(DefaultPathKind(11, true), 0u);
    EXPECT_EQ(DefaultPathKind(11, false), 1u);
}

// ---- The store check ------------------------------------------------------------------------

TEST_F(ZielRules, TheStoreCheckRefusesWithTheMessageOfTheFirstFinding) {
    // Setup gets both the fixture and the page state, because a finding may come from the record
    // or from what the page alone knows, such as a row whose address could not be formed.
    struct Case {
        const char* what;
        std::uint32_t dev;
        std::function<void(ZielRules&, TStoreCheckState&)> setup;
        const char* message;
    };
    // Each case starts from two sound destinations, "North" and "South", and breaks one thing.
    // Numbers in the messages count from 1: record 1 is "2", and its third call number is "2.3".
    const Case cases[] = {
        {"all passes", 2, [](ZielRules&, TStoreCheckState&) {}, ""},
        {"an address row that formed no address", 2,
         [](ZielRules&, TStoreCheckState& s) { s.IpInvalidIndex = 5; }, "6 <MsgIpError>"},
        {"TELIM without identifier", 0, [](ZielRules& t, TStoreCheckState&) { t.D().ZielNsl[1].Typ = 1; },
         "2<MsgDeviceID>"},
        {"TELIM identifier of five digits", 0,
         [](ZielRules& t, TStoreCheckState&) {
             // The type alone already brings the message about the missing identifier; with five
             // digits present the check gets further and objects to the length.
             t.D().ZielNsl[1].Typ = 1;
             rtl::ToRecordText(t.D().ZielNsl[1].ID[0], "12345");
         },
         "2<MsgTelimID6st>"},
        {"no number on a dial path", 0,
         [](ZielRules& t, TStoreCheckState&) {
             // All call number slots are cleared, since Named() has filled the first.
             std::memset(t.D().ZielNsl[1].RufNr, 0, sizeof t.D().ZielNsl[1].RufNr);
         },
         "2<MsgRufNr>"},
        {"no address on the IP path", 2,
         [](ZielRules& t, TStoreCheckState&) {
             // The same empty numbers as in the case before, but Weg 1 of device type 2 leads to a
             // centre by address, so the message asks for an IP address instead of a call number.
             t.D().ZielNsl[1].Weg = 1;
             std::memset(t.D().ZielNsl[1].RufNr, 0, sizeof t.D().ZielNsl[1].RufNr);
         },
         "2<MsgIPNr>"},
        {"an octet above 255", 2,
         [](ZielRules& t, TStoreCheckState&) {
             // Slot 0 gets a good address in place of the call number from Named(), so that slot 2
             // is the first finding. Slot 1 between them stays empty and is not reported.
             t.D().ZielNsl[1].Weg = 1;
             rtl::ToRecordText(t.D().ZielNsl[1].RufNr[0], "10.0.0.1:3000");
             rtl::ToRecordText(t.D().ZielNsl[1].RufNr[2], "192.168.1.256:80");
         },
         "2.3: <MsgIpError>"},
        {"port 0", 2,
         [](ZielRules& t, TStoreCheckState&) {
             t.D().ZielNsl[1].Weg = 1;
             rtl::ToRecordText(t.D().ZielNsl[1].RufNr[0], "10.0.0.1:0");
         },
         "2.1: <MsgIpError>"},
        {"a host with port 99999", 2,
         [](ZielRules& t, TStoreCheckState&) {
             // A host name is accepted in place of four octets, as slot 0 shows. Its port still
             // has to fit, and 99999 is refused with a message other than the one for numeric
             // addresses.
             t.D().ZielNsl[1].Weg = 1;
             rtl::ToRecordText(t.D().ZielNsl[1].RufNr[0], "centre.example:3000");
             rtl::ToRecordText(t.D().ZielNsl[1].RufNr[1], "centre.example:99999");
         },
         "2.2: <MsgHostPortError>"},
        {"AES key management without call number", 2,
         [](ZielRules& t, TStoreCheckState&) {
             // Key-management numbers 2 and 4 are set while call numbers 2 and 4 are empty. This
             // check gathers its findings, so both pairs stand in one message, parted by a
             // semicolon.
             TCfgZielNsl& z = t.D().ZielNsl[1];
             z.Weg = 1;
             z.Typ = 4;
             rtl::ToRecordText(z.RufNr[0], "10.0.0.1:3000");
             rtl::ToRecordText(z.AutoS[1].RufNr, "0301");
             rtl::ToRecordText(z.AutoS[3].RufNr, "0302");
         },
         "<MsgTC_Error>2.2;2.4"},
        {"poll interval not below the time to fault", 0,
         [](ZielRules& t, TStoreCheckState&) { t.D().ZielNsl[1].Pollfre = 20; }, "<MsgPollTimeFehler> 2"},
        {"two X.31 destinations, one with KOZD", 0,
         [](ZielRules& t, TStoreCheckState&) {
             t.D().ZielNsl[0].Weg = 1;
             t.D().ZielNsl[1].Weg = 1;
             t.D().ZielNsl[1].Kozd = 1;
         },
         "X.31 takes 1 destinations,\nof them 0 with KOZD"},
        {"two names alike on the shown page", 0, [](ZielRules& t, TStoreCheckState&) { t.Named(3, "North"); },
         "1<MsgDoppelteNamen>"},
        {"destination 6 named as destination 2", 0,
         [](ZielRules& t, TStoreCheckState& s) {
             // The page starts at record 4, so destination 6 is on it and destination 2 is not.
             // Names are compared beyond the page, and the one reported is the destination shown.
             s.FirstNsl = 4;
             t.Named(5, "South");
         },
         "6<MsgDoppelteNamen>"},
        {"variant 3 with destination 2 unnamed", 0,
         [](ZielRules& t, TStoreCheckState&) {
             t.D().Geraet.DevSubTyp = 3;
             std::memset(t.D().ZielNsl[1].Name, 0, sizeof t.D().ZielNsl[1].Name);
         },
         "<MsgQIJErrorr>"},
        {"a voice destination without number", 0,
         [](ZielRules& t, TStoreCheckState& s) {
             // The message names the destination, not its row on the page: record 10 is the third
             // row after FirstRow 8 and is told as 11.
             s.Tab = TZielTab::Voice;
             s.FirstRow = 8;
             rtl::ToRecordText(t.D().ZielVoice[10].Name, "Caretaker");
         },
         "11<MsgRufNr>"},
        {"a voice name of another group", 0,
         [](ZielRules& t, TStoreCheckState& s) {
             // Destination 3 gets a number so that the missing number is not found before the
             // doubled name. Destination 31 has none either, but it lies outside the page shown
             // and is not reported for it.
             s.Tab = TZielTab::Voice;
             rtl::ToRecordText(t.D().ZielVoice[2].Name, "Caretaker");
             rtl::ToRecordText(t.D().ZielVoice[2].RufNr, "1");
             rtl::ToRecordText(t.D().ZielVoice[30].Name, "Caretaker");
         },
         "3<MsgDoppelteNamen>"},
        {"an e-mail number without gateway", 0,
         [](ZielRules&, TStoreCheckState& s) {
             // The record is cleared for each case, so there is no gateway number to go with the
             // flag.
             s.Tab = TZielTab::Sms;
             s.GatewayUsed = true;
         },
         " no gateway number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(static_cast<void*>(&D()), 0, sizeof D());
        // Set after the clearing, which wipes the device type as well. The setup runs last so that
        // it can override the type-independent values from Named().
        D().Geraet.DevTyp = c.dev;
        Named(0, "North");
        Named(1, "South");
        TStoreCheckState s;
        c.setup(*this, s);
        // A copy of the whole record, compared byte by byte after the check, so a change in any
        // field is noticed, not just in those the case has set.
        const TCfgData before = D();
        EXPECT_EQ(Check(s), c.message);
        EXPECT_EQ(std::memcmp(&before, &D(), sizeof before), 0) << "the check never changes the record";
    }
}

TEST_F(ZielRules, PathLimitsCountNamedDestinationsOfThePathAndThoseWithKozd) {
    std::memset(static_cast<void*>(&D()), 0, sizeof D());
    D().Geraet.DevTyp = 0;
    for (int r = 0; r < 2; ++r) {
        Named(r, r == 0 ? "A" : "B").Weg = 1;
    }
    EXPECT_EQ(Check(), "") << "two X.31 destinations without KOZD";
    D().ZielNsl[0].Kozd = 1;
    D().ZielNsl[1].Kozd = 1;
    EXPECT_NE(Check(), "") << "two with KOZD: more than the one allowed";
    // The record is the one just refused, with two KOZD destinations on path 1; the device type
    // alone lifts the limit.
    D().Geraet.DevTyp = 4;
    EXPECT_EQ(Check(), "") << "PSTN/GSM devices have no path limit";
}

// ---- Keys and counts ------------------------------------------------------------------------

TEST_F(ZielRules, KeysAreCutToTheirProtocolAndChecked) {
    std::memset(static_cast<void*>(&D()), 0, sizeof D());
    // The stored text is what the record holds after NormaliseKeys, which works in place and
    // returns the fault it found.
    struct Case {
        std::uint32_t typ;
        const char* key;
        std::uint32_t nr;
        TKeyFault fault;
        const char* stored;
    };
    // Kept in a variable that outlives the table, since the cases hold pointers into its text.
    const std::string k40(40, 'A');
    // Type 4 keeps 32 hexadecimal digits: 42 are cut to 32, 31 are a length fault, and a 'G' is a
    // digit fault. Type 0 keeps all 40. The key numbers 0 and 65535 are both refused, and a
    // refused key stays in the record as it was typed.
    const Case cases[] = {
        {4, "00112233445566778899AABBCCDDEEFF0011223344", 7, TKeyFault::None,
         "00112233445566778899AABBCCDDEEFF"},
        {4, "00112233445566778899AABBCCDDEEF", 7, TKeyFault::Length, "00112233445566778899AABBCCDDEEF"},
        {0, k40.c_str(), 0, TKeyFault::Number, k40.c_str()},
        {0, k40.c_str(), 65535, TKeyFault::Number, k40.c_str()},
        {4, "00112233445566778899AABBCCDDEEFG", 1, TKeyFault::Digits, "00112233445566778899AABBCCDDEEFG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Named() also fills call number 1, without which key 1 would be cleared instead of
        // checked.
        TCfgZielNsl& z = Named(2, "C");
        z.Typ = c.typ;
        rtl::ToRecordText(z.Schluessel[0], c.key);
        z.SchluesselNr[0] = c.nr;
        EXPECT_EQ(NormaliseKeys(D()), c.fault);
        EXPECT_EQ(rtl::FromRecordText(z.Schluessel[0]), c.stored);
    }
    // The destination still has type 4 and key number 1 from the last case, so a valid key 1
    // passes and the outcome depends on key 2 alone.
    TCfgZielNsl& z = D().ZielNsl[2];
    rtl::ToRecordText(z.Schluessel[0], "00112233445566778899AABBCCDDEEFF");
    rtl::ToRecordText(z.Schluessel[1], "00112233445566778899AABBCCDDEEFF");
    z.SchluesselNr[1] = 9;
    EXPECT_EQ(NormaliseKeys(D()), TKeyFault::None) << "key 2 goes with its empty call number 2";
    EXPECT_EQ(z.Schluessel[1][0], '\0');
    // The unary plus makes a plain value of the record field, which the test macro can bind to and
    // print as a number.
    EXPECT_EQ(+z.SchluesselNr[1], 0u);
    std::memset(z.Name, 0, sizeof z.Name);
    NormaliseKeys(D());
    EXPECT_EQ(z.Schluessel[0][0], '\0') << "an unnamed destination keeps no keys";
}

TEST_F(ZielRules, CountLimitsOfKeyManagementAndEncryptedNumbers) {
    std::memset(static_cast<void*>(&D()), 0, sizeof D());
    // Four destinations with four numbers each make 16, exactly the limit. None of them has a
    // name, so the count does not depend on names.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            rtl::ToRecordText(D().ZielNsl[r].AutoS[k].RufNr, "1");
    EXPECT_TRUE(CheckNumberCounts(D(), 0, ctx.Texts()).empty()) << "16 key-management numbers are allowed";
    // The seventeenth number sits in another destination: the limit holds for all destinations
    // together.
    rtl::ToRecordText(D().ZielNsl[5].AutoS[0].RufNr, "1");
    const auto tooMany = CheckNumberCounts(D(), 0, ctx.Texts());
    ASSERT_EQ(tooMany.size(), 1u);
    EXPECT_EQ(tooMany[0], "17 key numbers");

    std::memset(static_cast<void*>(&D()), 0, sizeof D());
    // Five KIJ destinations with four call numbers each make 20 encrypted numbers. The
    // key-management numbers were cleared before, so the one message expected can come only from
    // this count.
    for (int r = 0; r < 5; ++r) {
        D().ZielNsl[r].Typ = 3;
        for (int k = 0; k < 4; ++k)
            rtl::ToRecordText(D().ZielNsl[r].RufNr[k], "1.2.3.4:5");
    }
    EXPECT_EQ(CheckNumberCounts(D(), 0, ctx.Texts()).size(), 1u) << "20 numbers of KIJ destinations";
    EXPECT_TRUE(CheckNumberCounts(D(), 1, ctx.Texts()).empty()) << "variant 1 does not count KIJ";

    TCfgZielNsl& z = D().ZielNsl[0];
    rtl::ToRecordText(z.AutoS[2].RufNr, "0301");
    // A reset is more than clearing: the number goes, but the two times are set to 10 and 15
    // rather than to zero.
    ResetKeyManagement(z);
    EXPECT_EQ(z.AutoS[2].RufNr[0], '\0');
    EXPECT_EQ(+z.AutoS[2].TryTime, 10u);
    EXPECT_EQ(+z.AutoS[2].TryDelay, 15u);
}

// ---- Text forms -------------------------------------------------------------------------------

TEST_F(ZielRules, AddressesSplitIntoBlocksAndJoinBack) {
    using B = std::array<std::string, 5>;
    EXPECT_EQ(SplitIpText("192.168.10.1:3001"), (B{"192", "168", "10", "1", "3001"}));
    EXPECT_EQ(SplitIpText("4711"), (B{"", "", "", "", "4711"})) << "no separators: all in the port block";
    // With too few parts the first goes to block 1 and the last before the colon to block 4, and
    // the blocks between stay empty.
    EXPECT_EQ(SplitIpText("10.1:80"), (B{"10", "", "", "1", "80"}));
    EXPECT_EQ(JoinIpBlocks({"192", "168", "10", "1", "3001"}).value_or("-"), "192.168.10.1:3001");
    // An empty result stands for a refusal. Tried are a missing port, port 0, an octet of 256,
    // five empty blocks and port 65536, one above the highest.
    for (const B& refused :
         {B{"192", "168", "10", "1", ""}, B{"192", "168", "10", "1", "0"}, B{"256", "1", "1", "1", "80"},
          B{"", "", "", "", ""}, B{"1", "1", "1", "1", "65536"}})
        EXPECT_FALSE(JoinIpBlocks(refused)) << refused[0] << "." << refused[4];
}

TEST_F(ZielRules, TimesAsTheirEditsShowThem) {
    // Minutes become days and hours: 64800 is 45 times 1440, and 1500 is one day and 60 minutes,
    // hence "01,01".
    EXPECT_EQ(MaxVbTimeText(64800), "45,00");
    EXPECT_EQ(MaxVbTimeText(1500), "01,01");
    EXPECT_EQ(MaxVbTimeMinutes("02,03"), 3060u);
    EXPECT_EQ(MaxVbTimeMinutes("xx,03"), 45u * 1440 + 180) << "days that are no number are 45";
    bool warn = false;
    // The text is read by position, as a masked edit delivers it: two places for the days, one for
    // the separator, two for the hours. Blanks are filled up, so " 3  2" becomes "03,02".
    EXPECT_EQ(NormalizeMaxVbTime(" 3  2", &warn), "03,02");
    EXPECT_FALSE(warn);
    // Above 45 days the whole value is cut to the maximum, and the 10 hours go too.
    EXPECT_EQ(NormalizeMaxVbTime("50,10", &warn), "45,00");
    EXPECT_EQ(NormalizeMaxVbTime("12,30", &warn), "12,30");
    EXPECT_TRUE(warn) << "30 hours are told, not changed";

    std::string fixed;
    // Hours and minutes are limited separately, 25 to 23 and 70 to 59.
    EXPECT_EQ(TextToMinutes("25:70", &fixed), 23u * 60 + 59);
    EXPECT_EQ(fixed, "23:59");
    // The corrected text is written only when something had to be changed, so it is emptied
    // between the calls; otherwise an old correction would pass for a new one.
    fixed.clear();
    // A blank behind the 7 makes the hours unreadable, and they count as 0, not as 7.
    EXPECT_EQ(TextToMinutes("7 :30", &fixed), 30u);
    EXPECT_EQ(fixed, "00:30");
    fixed.clear();
    EXPECT_EQ(TextToMinutes("22:00", &fixed), 22u * 60);
    EXPECT_EQ(fixed, "") << "a time in range is not rewritten";
    EXPECT_EQ(MinutesToText(450), "07:30");
}

// ---- SMS words --------------------------------------------------------------------------------

TEST_F(ZielRules, BlockingLinesOfTheRecordsBecomeThePageWideOnes) {
    // Records 2 and 19 both give a first blocking line, 5 and 7. The later record's 7 ends up in
    // the page-wide word of every SMS record, not just in its own.
    D().ZielSms[2].SperrLinie[0] = 5;
    D().ZielSms[19].SperrLinie[0] = 7;
    D().ZielSms[4].SperrLinie[1] = 255;
    // A page-wide value that was there before; the 255 in record 4 for the same position must not
    // overwrite it.
    D().ZielSms[0].SperrLinieAll[1] = 3;
    UnifySmsBlockLines(D());
    for (const TCfgZielSms& z : D().ZielSms) {
        EXPECT_EQ(+z.SperrLinieAll[0], 7u) << "the last record wins";
        EXPECT_EQ(+z.SperrLinieAll[2], 0u);
    }
    EXPECT_EQ(+D().ZielSms[0].SperrLinieAll[1], 3u) << "255 blocks nothing and changes nothing";
}

TEST_F(ZielRules, ServerWordsByTheWayAnSmsLeaves) {
    TCfgZielSms s{};
    // The 9 marks words not yet written, so a word left alone can be told from one set to 0 or 1.
    s.ServerFlag = 9;
    s.IsdnParam = 9;
    WriteServerWords(s, 1, 10);
    EXPECT_EQ(+s.GsmFlag, 0u) << "the GSM-only device";
    EXPECT_EQ(+s.LineKind, 255u);
    EXPECT_EQ(+s.ServerFlag, 9u) << "the GSM path leaves the server words";
    // The same way out as before with another device type: the GSM flag is 0 for type 10 and 1 for
    // type 4.
    WriteServerWords(s, 1, 4);
    EXPECT_EQ(+s.GsmFlag, 1u);
    WriteServerWords(s, 6, 5);
    EXPECT_EQ(+s.LineKind, 1u);
    EXPECT_EQ(+s.PstnParam1, 1200u);
    EXPECT_EQ(+s.PstnParam6, 1u);
    EXPECT_EQ(+s.ServerParamC, 1u);
    // The same record goes through all calls, so this one also has to take back what the call
    // before wrote: PstnParam1 returns from 1200 to 0 and LineKind from 1 to 0.
    WriteServerWords(s, 5, 2);
    EXPECT_EQ(+s.ServerFlag, 1u);
    EXPECT_EQ(+s.IsdnParam, 1u);
    EXPECT_EQ(+s.LineKind, 0u);
    EXPECT_EQ(+s.PstnParam1, 0u);
}

TEST_F(ZielRules, GatewayProvidersOfTheSettingsFile) {
    UseBasePath();
    // The entries cover a gap at 2, a value without a semicolon, an empty value, a number too high
    // to be read and a name of 50 characters. Three of these yield no entry.
    WriteFile("Prog.ini", "[EMailGateway Provider]\nProvider1=Alpha;+491771\nProvider3=Gamma;12;34\n"
                          "Provider4=4711\nProvider5=\nProvider100=Late;1\nProvider6=" +
                              std::string(50, 'N') + ";9\n");
    const auto list = ReadGatewayProviders(rtl::TIniFile(SettingsFile()));
    // One placeholder and the providers 1, 3, 4 and 6. The list closes up over gaps, so an index
    // into it is not the number in the file.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].Name, "----");
    EXPECT_EQ(list[1].Number, "+491771");
    EXPECT_EQ(list[2].Name, "Gamma");
    EXPECT_EQ(list[2].Number, "12;34") << "a second ';' stays in the number";
    EXPECT_EQ(list[3].Name, "");
    EXPECT_EQ(list[3].Number, "4711");
    EXPECT_EQ(list[4].Name, std::string(40, 'N'));
    EXPECT_EQ(ProviderOfGateway(list, "12;34"), 2);
    // The number has to match as a whole; the beginning of one is not enough. No match gives 0,
    // the placeholder's index.
    EXPECT_EQ(ProviderOfGateway(list, "12;3"), 0);
    EXPECT_EQ(ProviderOfGateway(list, "0"), 0);
}

} // namespace
