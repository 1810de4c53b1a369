// The head of the report (title, general block, announcement list), the customer block and the
// single detectors.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <cstring>

namespace reporttest {
namespace {

// Fills the fixture's configuration and customer records, renders the report and compares it line
// by line with literal expectations. The report is produced anew for each check, so an expectation
// sees everything set earlier in the same test, and moving an assignment changes later results.
// SetUp picks the texts first because the expected headings and labels are spelled out here.
// Record texts are written from UTF-8 literals, while expected lines hold code page 1252 bytes.
class ReportHead : public ReportTest {
protected:
    void SetUp() override { UseShippedTexts(); }
};

TEST_F(ReportHead, TitleGeneralBlockAndAnnouncements) {
    rtl::ToRecordText(data.Kopf.CfgName, "Müller");
    rtl::ToRecordText(data.Kopf.UserName, "Techniker");
    data.Geraet.DevTyp = 9;
    data.Geraet.DevSubTyp = 2;
    const Lines head{"Configuration report : 01.02.2024 / 10:20:30",
                     Heading("General"),
                     Value("Configuration", "M\xFCller"),
                     Value("User of the last transfer", "Techniker"),
                     Value("Device type", "IP  Secure"),
                     End(),
                     ""};
    Lines lines = Report();
    // Fatal on purpose: begin() + 7 below would run past the end of a shorter report.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7), head);
    // Voice off: no list, not even its heading.
    EXPECT_TRUE(Block("Announcements").empty());

    // Voice on without an announcement in use: the heading and the end only.
    kunde.UseVoice = 1;
    EXPECT_EQ(Block("Announcements"), (Lines{Heading("Announcements"), End(), ""}));
    // Each name once, in the order of its first use, numbered from 1.
    rtl::ToRecordText(data.AnsageName[0].Name, "Feuer");
    // Dashes count as no announcement and take no number, so with the repeated "Feuer" skipped
    // too, the line's text becomes number 2.
    rtl::ToRecordText(data.AnsageName[1].Name, "-----");
    rtl::ToRecordText(data.AnsageName[4].Name, "Feuer");
    rtl::ToRecordText(data.LinieVoice[0].Ansage, "Gefahr Süd");
    // The literal is split after \xFC because the following d would otherwise be read as another
    // hex digit.
    EXPECT_EQ(Block("Announcements"), (Lines{Heading("Announcements"), Value("1", "Feuer"),
                                             Value("2", "Gefahr S\xFC"
                                                        "d"),
                                             End(), ""}));
    // A device type or IP type the tables do not have names nothing.
    data.Geraet.DevTyp = 13;
    data.Geraet.DevSubTyp = 6;
    // Index 4 is the device type line of the head above; both names are empty and only the two
    // spaces between them remain.
    EXPECT_EQ(Report()[4], Value("Device type", "  "));
}

TEST_F(ReportHead, CustomerBlockListsTheFilledFieldsInItsOrder) {
    EXPECT_TRUE(Block("Customer").empty()) << "an empty customer record has no block";
    kyzCaption = "KYZ type";
    EXPECT_TRUE(Block("Customer").empty()) << "not even with the type label shown";

    rtl::ToRecordText(kunde.Ort, "Berlin");
    // The type label stands alone, filled to 8 + 22 = 30 columns, without the " : " separator.
    EXPECT_EQ(Block("Customer"), (Lines{Heading("Customer"), Value("City", "Berlin"),
                                        "KYZ type" + std::string(22, ' '), End(), ""}));
    kyzCaption.clear();
    rtl::ToRecordText(kunde.Fernzu, "0301");
    rtl::ToRecordText(kunde.Fernzu2, "0302");
    rtl::ToRecordText(kunde.KndName, "Kunde");
    // Longer than a report line of 102 columns, to show that the value is neither cut nor wrapped.
    const std::string memo(140, 'm');
    rtl::ToRecordText(kunde.Memo, memo);
    EXPECT_EQ(Block("Customer"), (Lines{Heading("Customer"), Value("Customer name", "Kunde"),
                                        Value("City", "Berlin"), Value("Remote access", "0301"),
                                        Value("Remote access", "0302"), Value("Notes", memo), End(), ""}));
}

TEST_F(ReportHead, SingleDetectorsShowTheirColumnsAndDestinations) {
    // 30 + 16 + 56 gives the full width of 102.
    const std::string heading = std::string(30, '-') + "Single detectors" + std::string(56, '-');
    // Returns five lines: heading, column titles, one row, end and empty line. A heading found
    // needs at least four lines after it.
    auto block = [this, &heading] {
        const Lines all = Report();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == heading)
                return Lines(all.begin() + static_cast<std::ptrdiff_t>(i),
                             all.begin() + static_cast<std::ptrdiff_t>(i + 5));
        return Lines{};
    };
    data.EinzelMelder.Ziel[0] = 12;
    data.EinzelMelder.Ziel[2] = 5;
    EXPECT_TRUE(block().empty()) << "the receiving-centre channel is off";
    kunde.UseNsl = 1;
    EXPECT_EQ(block(), (Lines{heading, "One   Destinations    ", "no    12/5/", End(), ""}));
    // The two option columns, and a yes/no text longer than its column.
    kunde.OptNakPort = 1;
    kunde.OptExtLed = 1;
    data.EinzelMelder.Nak = 1;
    data.EinzelMelder.NslOne = 1;
    texts.Merge("[Report]\nStrJa=affirmative\n");
    // Each option column is 6 wide, so "affirmative" becomes "affirm" and runs straight into the
    // next cell.
    EXPECT_EQ(block(),
              (Lines{heading, "NAK   TrErr One   Destinations    ", "affirmno    affirm12/5/", End(), ""}));
    std::memset(data.EinzelMelder.Ziel, 0, sizeof data.EinzelMelder.Ziel);
    EXPECT_TRUE(block().empty()) << "no destination";
}

} // namespace
} // namespace reporttest
