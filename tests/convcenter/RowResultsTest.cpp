// A row filled from a configuration: the default ways by device type, the site, the versions;
// which files the customer data scan takes up; the grid's key filter.
#include "convcenter/RowResults.h"
#include "convcenter/DataScan.h"
#include "convcenter/DeviceTable.h"
#include "convcenter/GridKeyFilter.h"
#include "convcenter/TableFixture.h"

namespace convcenter_tests {
namespace {

using namespace convcenter;

// These are the type texts for fJQTyp, by device type, and in the scan test also the file
// extensions that mark a configuration: "Kunde.ISDNGSM" matches entry 1. The scan respects case,
// so "Lower.gsm" does not match "GSM".
const std::string kTypText[13] = {"ISDN",   "ISDNGSM",  "ISDNIP", "IPGSM", "PSTNGSM", "PSTNIP",  "PSTN",
                                  "IPGPRS", "ISDNGPRS", "IP",     "GSM",   "UMTSGSM", "UMTSGPRS"};
const std::string kIpTypText[6] = {"NO", "INTRA", "SEC", "QIJ", "VID", "DIP"};

TRowTexts Texts() {
    TRowTexts t;
    t.TypText = kTypText;
    t.IpTypText = kIpTypText;
    t.MsgStandortChange = "Change?";
    t.MsgDateiNameZulang = "Too long?";
    return t;
}

TEST(RowResults, AScannedRowTakesTheDefaultWaysOfItsDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        const char* id;
        const char *weg, *nr, *weg2, *nr2;
    };
    // "F" is the remote-access number and shows where it lands: in the first number whenever no
    // server id took that place. Type 3 gives "F" without an id and "77" with one. Type 7 with an
    // id shows both, "F" beside IP and "77" beside KZV.
    const Case cases[] = {
        {0, "", "ISDN", "F", "", ""},       {1, "", "ISDN", "F", "GSM", ""},
        {2, "77", "KZV", "77", "ISDN", ""}, {3, "", "IP", "F", "GSM", ""},
        {3, "77", "KZV", "77", "GSM", ""},  {4, "", "", "F", "", ""},
        {5, "", "IP", "F", "PSTN", ""},     {6, "77", "", "F", "", ""},
        {7, "77", "IP", "F", "KZV", "77"},  {8, "", "ISDN", "F", "KZV", ""},
        {9, "77", "KZV", "77", "IP", ""},   {9, "", "IP", "F", "", ""},
        {10, "", "GSM", "F", "", ""},       {11, "77", "KZV", "77", "GSM", ""},
        {12, "", "KZV", "F", "", ""},
    };
    for (const Case& c : cases) {
        TRowSource source;
        source.DevTyp = c.devTyp;
        source.ServerId = c.id;
        source.Fernzu = "F";
        source.KndName = "Kunde";
        // No AskLocation is set for this fill, so the row's empty site matters: it takes the name
        // without a question.
        TDeviceRow row;
        TRowFill fill;
        fill.FileName = "Kunde";
        FillRowResults(row, source, fill, Texts());
        const std::string what = "type " + std::to_string(c.devTyp) + (*c.id ? " with id" : "");
        EXPECT_EQ(row[fWeg], c.weg) << what;
        EXPECT_EQ(row[fRufnummer], c.nr) << what;
        EXPECT_EQ(row[fWeg2], c.weg2) << what;
        EXPECT_EQ(row[fRufnummer2], c.nr2) << what;
        EXPECT_EQ(row[fJQTyp], kTypText[c.devTyp]) << what;
        EXPECT_EQ(row[fDateiname], "Kunde");
        EXPECT_EQ(row[fStandort], "Kunde") << "an empty site takes the name without a question";
    }
}

TEST(RowResults, TheOperatorsWaysStayAndTheRestComesFromTheRecord) {
    TRowSource source;
    source.DevTyp = 3;
    source.DevKind = 1;
    source.DevSubTyp = 2;
    source.Version = 0x757;
    source.CfgName = "Kunde";
    source.Editor = "Ed";
    source.Date = "01.02.2024";
    // Five characters over the limit of 20, so the question uses the too-long message and the name
    // cut to 20, and read mode later stores the same cut name.
    source.KndName = std::string(25, 'n');
    TDeviceRow row = Row({{fWeg, "ISDN"}, {fRufnummer, "0301"}, {fStandort, "Ort"}, {fDateiname, "Kunde"}});
    std::vector<std::string> asked;
    TRowFill fill;
    fill.Kind = TRowSourceKind::Received;
    fill.AskLocation = [&asked](const std::string& q) {
        asked.push_back(q);
        return false;
    };
    TDeviceReport report;
    report.Major = 2;
    report.Minor = 9;
    report.Serial = "1234567890";
    fill.Report = &report;
    EXPECT_FALSE(FillRowResults(row, source, fill, Texts())) << "the name was the header's already";
    // Type 3 would put IP here, but the way was set beforehand; the empty second way below still
    // gets the default GSM.
    EXPECT_EQ(row[fWeg], "ISDN");
    EXPECT_EQ(row[fRufnummer], "0301");
    EXPECT_EQ(row[fWeg2], "GSM");
    EXPECT_EQ(row[fJQHw], "JQA");
    EXPECT_EQ(row[fIPDongel], "SEC");
    EXPECT_EQ(row[fOrvl_Vers], "7.57");
    EXPECT_EQ(row[fDate], "01.02.2024");
    EXPECT_EQ(row[fBearbeiter], "Ed");
    EXPECT_EQ(row[fLW_Vers], "2.09");
    EXPECT_EQ(row[fSerienNr], "12345678");
    EXPECT_EQ(asked, std::vector<std::string>{"Too long? " + std::string(20, 'n')});
    EXPECT_EQ(row[fStandort], "Ort") << "Cancel keeps the site";

    // Read mode takes the name without asking; a link error never touches the site.
    fill.ReadMode = true;
    FillRowResults(row, source, fill, Texts());
    EXPECT_EQ(row[fStandort], std::string(20, 'n'));
    // ReadMode is still true here, so this shows that a link error takes precedence over read
    // mode.
    fill.Kind = TRowSourceKind::LinkError;
    row[fStandort] = "Ort";
    FillRowResults(row, source, fill, Texts());
    EXPECT_EQ(row[fStandort], "Ort");
}

TEST(RowResults, VersionTextsOfTheImageAndOfTheDevice) {
    EXPECT_EQ(VersionText(0x757), "7.57");
    EXPECT_EQ(VersionText(0x1A00), "1A.00");
    struct Case {
        int major, minor;
        const char* ident;
        const char* was;
        const char* text;
    };
    // With major 0 the minor decides: 5 leaves "x" as it was, while 0 takes the version from
    // Ident, giving "2.09" or, for an empty Ident, an empty field.
    for (const Case c : {Case{2, 9, "", "x", "2.09"}, Case{0, 5, "", "x", "x"},
                         Case{0, 0, "JQ V2.09 b", "x", "2.09"}, Case{0, 0, "", "x", ""}}) {
        TDeviceRow row = Row({{fLW_Vers, c.was}});
        TDeviceReport report;
        report.Major = c.major;
        report.Minor = c.minor;
        report.Ident = c.ident;
        TRowFill fill;
        fill.Report = &report;
        FillRowResults(row, TRowSource{}, fill, Texts());
        EXPECT_EQ(row[fLW_Vers], c.text) << c.major << "." << c.minor << " " << c.ident;
    }
}

TEST(DataScan, OnlyConfigurationFilesWithoutARowAreTakenUp) {
    TDeviceTable table;
    table.SetRows({Row({{fDateiname, "Known"}})});
    struct Case {
        const char* file;
        const char* base; // empty: not taken
    };
    // The base name is what stands before the extension, as in "Other" for "Other.GSM".
    // "Known.GSM" is refused because the table already has that row, "A.B.GSM" because of its
    // second dot, and a name without an extension gives nothing.
    for (const Case c : {Case{"Kunde.ISDNGSM", "Kunde"}, Case{"Other.GSM", "Other"},
                         Case{"Third.IP", "Third"}, Case{"Note.txt", ""}, Case{"Lower.gsm", ""},
                         Case{"Known.GSM", ""}, Case{"A.B.GSM", ""}, Case{"NoExtension", ""}, Case{"", ""}}) {
        const auto base = ScanCandidate(c.file, kTypText, table);
        // value_or turns a refused file into an empty text, so the table can write refusals as "".
        EXPECT_EQ(base.value_or(""), c.base) << c.file;
    }
}

TEST(GridKeys, NumberColumnsTakeDigitsOrAnAddressAndTheSignalColumnAPercentSign) {
    // The ways decide about the number keys: IP in the first lets '.' and ':' into fRufnummer for
    // an address, while KZV in the second refuses '.' in fRufnummer2 and takes digits.
    const TDeviceRow row = Row({{fWeg, "IP"}, {fWeg2, "KZV"}});
    struct Case {
        int column;
        char key;
        bool passes;
    };
    for (const Case c :
         {Case{fRufnummer, '5', true}, Case{fRufnummer, '.', true}, Case{fRufnummer, ':', true},
          Case{fRufnummer, 'a', false}, Case{fRufnummer2, '.', false}, Case{fRufnummer2, '7', true},
          Case{fGSMQuall, '%', true}, Case{fGSMQuall, 'x', false}, Case{fGSMQuall, '\b', true},
          Case{fStandort, 'x', true}}) {
        // FilterGridKey changes the key in place and sets it to 0 to refuse it, so it gets a copy
        // and c.key stays readable for the message.
        char key = c.key;
        FilterGridKey(c.column, row, key);
        EXPECT_EQ(key != 0, c.passes) << "column " << c.column << " key " << c.key;
    }
}

} // namespace
} // namespace convcenter_tests
