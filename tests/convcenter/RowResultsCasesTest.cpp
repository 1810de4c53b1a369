// Cases for what a loaded configuration and the device's login answer write into the device's
// table row: file name, ways by device type, hardware and variant texts, location, versions,
// date, editor and serial number, written from the description of the row, not from the code.
#include "convcenter/RowResults.h"
#include "core/CfgDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace row_results_cases {
namespace {

using namespace convcenter;

// Each entry spells its own index, so a failed check on fJQTyp shows which index was used instead
// of the device type. Thirteen entries cover the types 0 to 12 that the table of ways runs
// through.
const std::string kTyp[13] = {"T0", "T1", "T2", "T3",  "T4",  "T5", "T6",
                              "T7", "T8", "T9", "T10", "T11", "T12"};
const std::string kIp[6] = {"IP0", "IP1", "IP2", "IP3", "IP4", "IP5"};

// The two messages are short markers that the location cases look for in the question: message,
// one blank, then the name, as in "CHANGE? Meier". They must differ, since the marker is what
// tells which of the two questions was asked.
TRowTexts Texts() {
    TRowTexts t;
    t.TypText = kTyp;
    t.IpTypText = kIp;
    t.MsgStandortChange = "CHANGE?";
    t.MsgDateiNameZulang = "TOOLONG?";
    return t;
}

// CfgName equals the name that Row() puts in, so a fill with an empty FileName finds nothing to
// rename. The other members keep their defaults, and some tests build on that: FormatVersionText
// needs Version to start at 0, and the date test needs Date to start empty.
TRowSource Source(std::uint32_t devTyp = 0) {
    TRowSource s;
    s.DevTyp = devTyp;
    s.CfgName = "Kunde";
    return s;
}

/// A row that already carries the configuration's name, so that the name step stays quiet.
TDeviceRow Row() {
    TDeviceRow r{};
    r[fDateiname] = "Kunde";
    return r;
}

/// Fills with no question expected.
TRowFill Quiet(TRowSourceKind kind = TRowSourceKind::Received) {
    // With Received as the default, a fill through here writes the editor as well. AskLocation
    // records a failure without ending the test and answers Cancel, so the remaining checks of the
    // case still run.
    TRowFill f;
    f.Kind = kind;
    f.AskLocation = [](const std::string& q) -> bool {
        ADD_FAILURE() << "unexpected question: " << q;
        return false;
    };
    return f;
}

// ---- The ways a device type fills in ------------------------------------------------------

TEST(RowResultsCases, DefaultWaysByDeviceType) {
    // A default goes into an empty way, and the server id goes with the way KZV when that way was
    // just filled in. Type 2 with id "123456" and number "0301" starts with an empty way, so it
    // gets KZV and the id replaces "0301". Type 3 with the way ISDN already set keeps "0301",
    // while its empty second way still becomes GSM. For types 7 and 8 the id goes to the second
    // number instead, replacing "0171".
    struct Case {
        std::uint32_t devTyp;
        const char* id;
        // Before: Weg, Rufnummer, Weg2, Rufnummer2; after the same four.
        std::array<const char*, 4> before, after;
    } cases[] = {
        {0, "", {"", "", "", ""}, {"ISDN", "", "", ""}},
        {1, "", {"", "", "", ""}, {"ISDN", "", "GSM", ""}},
        {2, "", {"", "", "", ""}, {"IP", "", "ISDN", ""}},
        {2, "123456", {"", "0301", "", ""}, {"KZV", "123456", "ISDN", ""}},
        {3, "", {"", "", "", ""}, {"IP", "", "GSM", ""}},
        {3, "123456", {"", "", "", ""}, {"KZV", "123456", "GSM", ""}},
        // A way the operator set stays, and so does its number.
        {3, "123456", {"ISDN", "0301", "", ""}, {"ISDN", "0301", "GSM", ""}},
        {4, "123456", {"", "", "", ""}, {"", "", "", ""}},
        {5, "", {"", "", "", ""}, {"IP", "", "PSTN", ""}},
        {5, "77", {"", "", "", ""}, {"KZV", "77", "PSTN", ""}},
        {6, "77", {"", "", "", ""}, {"", "", "", ""}},
        {7, "", {"", "", "", ""}, {"IP", "", "KZV", ""}},
        {7, "77", {"", "", "", "0171"}, {"IP", "", "KZV", "77"}},
        // The second way becomes the server only while the first is not.
        {7, "77", {"KZV", "", "", ""}, {"KZV", "", "", ""}},
        {8, "", {"", "", "", ""}, {"ISDN", "", "KZV", ""}},
        {8, "77", {"", "", "", "0171"}, {"ISDN", "", "KZV", "77"}},
        {9, "", {"", "", "", ""}, {"IP", "", "", ""}},
        {9, "77", {"", "", "", ""}, {"KZV", "77", "IP", ""}},
        {10, "77", {"", "", "", ""}, {"GSM", "", "", ""}},
        {11, "", {"", "", "", ""}, {"KZV", "", "GSM", ""}},
        {11, "77", {"", "0301", "", ""}, {"KZV", "77", "GSM", ""}},
        {12, "", {"", "", "", ""}, {"KZV", "", "", ""}},
        {12, "77", {"", "", "", ""}, {"KZV", "77", "", ""}},
        // Filled ways are never replaced.
        {1, "", {"PSTN", "1", "IP", "2"}, {"PSTN", "1", "IP", "2"}},
        {8, "77", {"GSM", "1", "ISDN", "2"}, {"GSM", "1", "ISDN", "2"}},
    };
    for (const Case& c : cases) {
        TDeviceRow row = Row();
        row[fWeg] = c.before[0];
        row[fRufnummer] = c.before[1];
        row[fWeg2] = c.before[2];
        row[fRufnummer2] = c.before[3];
        TRowSource s = Source(c.devTyp);
        // Fernzu stays empty here, so a number in the result can come from the row or from this id
        // and from nowhere else.
        s.ServerId = c.id;
        FillRowResults(row, s, Quiet(), Texts());
        const std::string what = "device type " + std::to_string(c.devTyp) + " id '" + c.id + "'";
        EXPECT_EQ(row[fWeg], c.after[0]) << what;
        EXPECT_EQ(row[fRufnummer], c.after[1]) << what;
        EXPECT_EQ(row[fWeg2], c.after[2]) << what;
        EXPECT_EQ(row[fRufnummer2], c.after[3]) << what;
        EXPECT_EQ(row[fJQTyp], kTyp[c.devTyp]) << what;
    }
}

TEST(RowResultsCases, RemoteAccessNumberFillsAnEmptyCallNumber) {
    // Device type 3 without a server id: the call number comes from the remote-access number.
    TDeviceRow row = Row();
    TRowSource s = Source(3);
    s.Fernzu = "0301234";
    FillRowResults(row, s, Quiet(), Texts());
    EXPECT_EQ(row[fWeg], "IP");
    EXPECT_EQ(row[fWeg2], "GSM");
    EXPECT_EQ(row[fRufnummer], "0301234");

    // With an id the call number is the id, and the remote-access number is not used.
    row = Row();
    // Fernzu is still set from the first step, so id and remote-access number compete here; with
    // the way empty again, the id comes with KZV and wins.
    s.ServerId = "998877";
    FillRowResults(row, s, Quiet(), Texts());
    EXPECT_EQ(row[fWeg], "KZV");
    EXPECT_EQ(row[fRufnummer], "998877");

    // A call number already there stays.
    row = Row();
    // The way has to be set along with the number: with an empty way, type 3 and this id would
    // choose KZV and put "998877" over "040".
    row[fWeg] = "ISDN";
    row[fRufnummer] = "040";
    FillRowResults(row, s, Quiet(), Texts());
    EXPECT_EQ(row[fRufnummer], "040");
}

// ---- Texts of the device ---------------------------------------------------------------

TEST(RowResultsCases, HardwareAndVariantTexts) {
    // These names are expected from the filling code itself, since Texts() passes texts for types
    // and variants but none for the hardware. DevKind is the index: 0 gives JQI, 5 gives KAQ.
    const char* hw[6] = {"JQI", "JQA", "JQL", "HAQ", "JQW", "KAQ"};
    for (std::uint32_t kind = 0; kind < 6; ++kind) {
        TDeviceRow row = Row();
        TRowSource s = Source();
        s.DevKind = kind;
        s.DevSubTyp = kind;
        FillRowResults(row, s, Quiet(), Texts());
        EXPECT_EQ(row[fJQHw], hw[kind]) << kind;
        EXPECT_EQ(row[fIPDongel], kIp[kind]) << kind;
    }
}

TEST(RowResultsCases, FormatVersionText) {
    // The version is read as hexadecimal digits: the low byte gives the two digits after the dot,
    // the rest those before it. So 0x757 becomes "7.57", 0x100 keeps both zeros as "1.00", and
    // 0x1A2B becomes "1A.2B" with its letters left as they are.
    struct Case {
        std::uint32_t version;
        const char* text;
    } cases[] = {{0x757, "7.57"}, {0x100, "1.00"}, {0xABC, "A.BC"}, {0x1A2B, "1A.2B"}, {0x699, "6.99"}};
    for (const Case& c : cases) {
        // The text is checked here directly and below through a filled row, so a failure shows
        // whether the format or the writing of the field went wrong.
        EXPECT_EQ(VersionText(c.version), c.text) << std::hex << c.version;
        TDeviceRow row = Row();
        TRowSource s = Source();
        s.Version = c.version;
        FillRowResults(row, s, Quiet(), Texts());
        EXPECT_EQ(row[fOrvl_Vers], c.text) << std::hex << c.version;
    }
    // Version 0 leaves the field as it was.
    TDeviceRow row = Row();
    row[fOrvl_Vers] = "4.30";
    FillRowResults(row, Source(), Quiet(), Texts());
    EXPECT_EQ(row[fOrvl_Vers], "4.30");
}

TEST(RowResultsCases, DateAlwaysEditorOnlyAfterAReceivedConfiguration) {
    struct Case {
        TRowSourceKind kind;
        bool editorWritten;
    } cases[] = {
        {TRowSourceKind::Scan, false}, {TRowSourceKind::Received, true}, {TRowSourceKind::LinkError, false}};
    for (const Case& c : cases) {
        TDeviceRow row = Row();
        row[fBearbeiter] = "alt";
        row[fDate] = "old date";
        TRowSource s = Source();
        s.Editor = "Meier";
        s.Date = "01.02.2024 10:00:00";
        FillRowResults(row, s, Quiet(c.kind), Texts());
        EXPECT_EQ(row[fDate], "01.02.2024 10:00:00") << int(c.kind);
        EXPECT_EQ(row[fBearbeiter], c.editorWritten ? "Meier" : "alt") << int(c.kind);
    }
    // The date is the header's text, an empty one too.
    TDeviceRow row = Row();
    row[fDate] = "old date";
    // Source() has no date, so the old one must give way to an empty text. The date differs here
    // from the version, where 0 means that the field stays.
    FillRowResults(row, Source(), Quiet(), Texts());
    EXPECT_EQ(row[fDate], "");
}

// ---- File name -------------------------------------------------------------------------

TEST(RowResultsCases, FileName) {
    // newlyNamed is the expected return value: true when the header's name replaced a different
    // one. With "Scanned" as the argument and "Other" in the row the name changes as well, yet the
    // result is false, because the name came from the caller.
    struct Case {
        const char* what;
        const char* fileName; // the argument
        const char* before;
        const char* after;
        bool newlyNamed;
    } cases[] = {
        {"the scan's name", "Scanned", "", "Scanned", false},
        {"the argument wins over the header", "Scanned", "Other", "Scanned", false},
        {"an empty row takes the header's name", "", "", "Kunde", true},
        {"a differing row takes the header's name", "", "Other", "Kunde", true},
        {"the same name stays quiet", "", "Kunde", "Kunde", false},
    };
    for (const Case& c : cases) {
        TDeviceRow row{};
        row[fDateiname] = c.before;
        TRowFill f = Quiet();
        f.FileName = c.fileName;
        const bool named = FillRowResults(row, Source(), f, Texts());
        EXPECT_EQ(row[fDateiname], c.after) << c.what;
        EXPECT_EQ(named, c.newlyNamed) << c.what;
    }
}

// ---- Location ---------------------------------------------------------------------------

TEST(RowResultsCases, Location) {
    const std::string name25 = "Abcdefghijklmnopqrstuvwxy";
    const std::string name20 = name25.substr(0, 20);
    // The outcome depends on kind, read mode and the current location together. A link error still
    // lets an empty location take the name, but keeps a filled one, even in read mode. Otherwise
    // read mode takes the name at once, and outside it a differing name is put to the operator.
    struct Case {
        const char* what;
        std::string before;
        std::string name;
        TRowSourceKind kind;
        bool readMode;
        const char* question; // expected question, nullptr for none
        bool answer;
        std::string after;
    } cases[] = {
        {"an empty location takes the name", "", "Meier", TRowSourceKind::Received, false, nullptr, false,
         "Meier"},
        {"cut to 20 characters", "", name25, TRowSourceKind::Received, false, nullptr, false, name20},
        {"even after a link error", "", "Meier", TRowSourceKind::LinkError, false, nullptr, false, "Meier"},
        {"the same name asks nothing", "Meier", "Meier", TRowSourceKind::Received, false, nullptr, false,
         "Meier"},
        {"no name asks nothing", "Hof", "", TRowSourceKind::Received, false, nullptr, false, "Hof"},
        {"a differing name asks, OK", "Hof", "Meier", TRowSourceKind::Received, false, "CHANGE? Meier", true,
         "Meier"},
        {"a differing name asks, Cancel", "Hof", "Meier", TRowSourceKind::Scan, false, "CHANGE? Meier", false,
         "Hof"},
        // The stored 20 characters always differ from a longer name.
        {"a long name asks every time", name20, name25, TRowSourceKind::Received, false,
         nullptr /* set below */, true, name20},
        {"read mode takes the name without asking", "Hof", "Meier", TRowSourceKind::Received, true, nullptr,
         false, "Meier"},
        {"read mode cuts it", "Hof", name25, TRowSourceKind::Scan, true, nullptr, false, name20},
        {"a link error leaves it", "Hof", "Meier", TRowSourceKind::LinkError, false, nullptr, false, "Hof"},
        {"a link error in read mode leaves it", "Hof", "Meier", TRowSourceKind::LinkError, true, nullptr,
         false, "Hof"},
    };
    const std::string longQuestion = "TOOLONG? " + name20;
    for (const Case& c : cases) {
        // Makes up for the nullptr that the table holds for the long name. The question about
        // length needs a name over 20 characters, a location to be replaced and no read mode;
        // name25 over an empty location is cut without asking. The link error cases use short
        // names, so the kind needs no test here.
        const bool longName = c.name.size() > 20 && !c.before.empty() && !c.readMode;
        const std::string expected = longName ? longQuestion : (c.question ? c.question : "");
        std::vector<std::string> asked;
        TDeviceRow row = Row();
        row[fStandort] = c.before;
        TRowSource s = Source();
        s.KndName = c.name;
        TRowFill f;
        f.Kind = c.kind;
        f.ReadMode = c.readMode;
        f.AskLocation = [&](const std::string& q) {
            asked.push_back(q);
            return c.answer;
        };
        FillRowResults(row, s, f, Texts());
        EXPECT_EQ(row[fStandort], c.after) << c.what;
        if (expected.empty()) {
            EXPECT_TRUE(asked.empty()) << c.what;
        } else {
            // ASSERT ends the test when nothing was asked; going on would read asked[0] from an
            // empty vector.
            ASSERT_EQ(asked.size(), 1u) << c.what;
            EXPECT_EQ(asked[0], expected) << c.what;
        }
    }
}

// ---- The device's answer -----------------------------------------------------------------

TEST(RowResultsCases, SoftwareVersionAndSerialNumber) {
    // The major number decides first: above 0 it gives the version with a two-digit minor, so 2
    // and 9 become "2.09". Major 0 with minor 5 leaves "1.00" standing even though an
    // identification text is there. When both are 0 the text counts: "JQ V2.09 Build" gives
    // "2.09", and an empty one clears the field.
    struct Case {
        const char* what;
        int major, minor;
        const char* ident;
        const char* serial;
        const char* lwVers; // expected; the row held "1.00"
        const char* serienNr;
    } cases[] = {
        {"major and minor", 2, 9, "", "12345678", "2.09", "12345678"},
        {"two-digit minor", 3, 15, "", "1", "3.15", "1"},
        {"minor 0", 4, 0, "", "1", "4.00", "1"},
        {"major 0 leaves the version", 0, 5, "V9.99", "1", "1.00", "1"},
        {"from the identification text", 0, 0, "JQ V2.09 Build", "1", "2.09", "1"},
        {"identification text with two-digit major", 0, 0, "V12.34", "1", "12.34", "1"},
        {"an empty identification text", 0, 0, "", "1", "", "1"},
        {"the serial number cut to 8 characters", 2, 9, "", "1234567890", "2.09", "12345678"},
    };
    for (const Case& c : cases) {
        TDeviceRow row = Row();
        row[fLW_Vers] = "1.00";
        row[fSerienNr] = "old";
        TDeviceReport report{c.major, c.minor, c.ident, c.serial};
        TRowFill f = Quiet();
        f.Report = &report;
        FillRowResults(row, Source(), f, Texts());
        EXPECT_EQ(row[fLW_Vers], c.lwVers) << c.what;
        EXPECT_EQ(row[fSerienNr], c.serienNr) << c.what;
    }

    // Without a connection both stay.
    TDeviceRow row = Row();
    row[fLW_Vers] = "1.00";
    row[fSerienNr] = "old";
    FillRowResults(row, Source(), Quiet(), Texts());
    EXPECT_EQ(row[fLW_Vers], "1.00");
    EXPECT_EQ(row[fSerienNr], "old");
}

// The fill runs with much to write, device type 5 for the ways and a report for version and serial
// number, so these five fields are checked while others in the same row do change.
TEST(RowResultsCases, FieldsTheRowLeavesAlone) {
    TDeviceRow row = Row();
    row[fPasswort] = "secret";
    row[fUpdate] = "Upd1";
    row[fGSMQuall] = "20";
    row[fSimNr1] = "s1";
    row[fSimNr2] = "s2";
    TDeviceReport report{2, 9, "", "1"};
    TRowFill f = Quiet();
    f.Report = &report;
    FillRowResults(row, Source(5), f, Texts());
    EXPECT_EQ(row[fPasswort], "secret");
    EXPECT_EQ(row[fUpdate], "Upd1");
    EXPECT_EQ(row[fGSMQuall], "20");
    EXPECT_EQ(row[fSimNr1], "s1");
    EXPECT_EQ(row[fSimNr2], "s2");
}

// ---- The values of the record ------------------------------------------------------------

TEST(RowResultsCases, ValuesTakenFromTheRecord) {
    auto doc = std::make_unique<TCfgDocument>();
    // Both records are cleared first, so numbers not set below are 0 and the text fields hold
    // zeros behind whatever is copied into them.
    std::memset(&doc->CfgData, 0, sizeof doc->CfgData);
    std::memset(&doc->CfgKunde, 0, sizeof doc->CfgKunde);
    doc->CfgData.Geraet.DevTyp = 7;
    doc->CfgData.Geraet.DevSubTyp = 3;
    doc->CfgKunde.DevKind = 4;
    doc->CfgData.Kopf.Version = 0x757;
    std::strcpy(doc->CfgData.Kopf.CfgName, "Musterfirma");
    // The last editor (20 characters and a terminator) and the date share the name field.
    std::memcpy(doc->CfgData.Kopf.UserName, "Abcdefghijklmnopqrst", 21);
    // The 21 bytes before this are the 20 letters of the editor and the zero at index 20, so the
    // date starts at index 21. RowSourceOf must stop at that zero for Editor and begin behind it
    // for Date.
    std::strcpy(doc->CfgData.Kopf.UserName + 21, "01.02.2024 10:00:00");
    std::strcpy(doc->CfgData.CentralServerZiel[0].DevId, "123456789012");
    // A second id that differs from the first shows that ServerId comes from entry 0.
    std::strcpy(doc->CfgData.CentralServerZiel[1].DevId, "999");
    std::strcpy(doc->CfgKunde.KndName, "Muster GmbH");
    std::strcpy(doc->CfgKunde.Fernzu, "0301234");

    const TRowSource s = RowSourceOf(*doc);
    EXPECT_EQ(s.DevTyp, 7u);
    EXPECT_EQ(s.DevSubTyp, 3u);
    EXPECT_EQ(s.DevKind, 4u);
    EXPECT_EQ(s.Version, 0x757u);
    EXPECT_EQ(s.CfgName, "Musterfirma");
    EXPECT_EQ(s.Editor, "Abcdefghijklmnopqrst");
    EXPECT_EQ(s.Date, "01.02.2024 10:00:00");
    EXPECT_EQ(s.ServerId, "123456789012");
    EXPECT_EQ(s.KndName, "Muster GmbH");
    EXPECT_EQ(s.Fernzu, "0301234");
}

} // namespace
} // namespace row_results_cases
