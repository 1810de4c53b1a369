// Expected report lines written from the report's line rules and block descriptions alone, for
// small hand-filled records: the line forms, the customer and single-detector blocks, the system
// block and the PPP destinations. The labels are the shipped language file's texts.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "record/CfgRecord.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// ---- The line forms, spelt out here rather than taken from the code under test ---------------
std::string Heading(const std::string& text) {
    // 40 and 67 dashes make 107 characters even without a text, so the cut gives exactly 102. Of
    // the text itself the first 62 characters fit.
    return (std::string(40, '-') + text + std::string(67, '-')).substr(0, 102);
}
std::string Value(const std::string& label, const std::string& value, int ext = 0) {
    // ext widens or narrows the 25-character label column: 20 gives 45 characters and -5 gives 20.
    // The 120 blanks are more than enough for the widest column used here, 70.
    return (label + std::string(120, ' ')).substr(0, static_cast<std::size_t>(25 + ext)) + " : " + value;
}
/// The system block's lines with a 45-character label column and no heading prefix.
std::string Wide(const std::string& label, const std::string& value) {
    // Gives the same line as Value with an ext of 20.
    return (label + std::string(80, ' ')).substr(0, 45) + " : " + value;
}
// Fills or cuts without adding a separator, so a text that reaches the width touches the next
// column. The 40 blanks cover the widest column here, 22.
std::string Col(const std::string& text, std::size_t width) {
    return (text + std::string(40, ' ')).substr(0, width);
}
// Holds only as long as the shipped language file gives End as its closing text; the block tests
// that expect a closing line rest on this.
const std::string kEnd = Heading("End");

// The record is filled by the byte offsets the block descriptions give, not by member names.
void PutU32(void* area, std::size_t offset, std::uint32_t v) {
    // memcpy, because many of the offsets, such as 21 or 146, are not multiples of four and a
    // write through an integer pointer would be misaligned. The bytes go in the order of the
    // machine.
    std::memcpy(static_cast<char*>(area) + offset, &v, sizeof v);
}
void PutText(void* area, std::size_t offset, const char* text) {
    // Copies the closing zero as well, so a short text also ends an older, longer one. The text
    // and its zero must fit the field: a 140-character memo at 565 takes 141 bytes and ends just
    // before the installation number at 706.
    std::memcpy(static_cast<char*>(area) + offset, text, std::strlen(text) + 1);
}
void PutIp(void* area, std::size_t offset, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    // The octets go in the order they are written, the first at the lowest address, whatever the
    // byte order of the machine.
    const std::uint8_t octets[4] = {a, b, c, d};
    std::memcpy(static_cast<char*>(area) + offset, octets, 4);
}

// Holds one document that the tests fill by byte offset and hands it to single block writers. Each
// Run starts a new report on the same document, so a test can change one word and run the block
// again; whatever it set earlier stays in place until it is overwritten.
class ReportHandFilled : public ::testing::Test {
protected:
    ReportHandFilled() {
        // The tests set only the fields they are about and count on the others reading as 0 or as
        // an empty text.
        record::ClearWorkingBlocks(doc_->CfgData, doc_->CfgKunde);
        texts_.Load(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt");
        gf_ = std::make_unique<Global_Fkt>(*doc_, ctx_);
    }

    report::TReportSource Source() const {
        // The two false values stand where ReportTest passes kzvVisible and kzvGma; soAktiv, which
        // it passes last, is left to its default here.
        return {*doc_, texts_, *gf_, "01.02.2026 / 10:11:12", alarmBox_, false, false, kyz_};
    }
    /// The lines one block writes into a fresh report.
    Lines Run(void (*block)(report::TReport&)) {
        report::TReport r(Source());
        block(r);
        // WriteSchnittst ends with an extension of 20, so its tests build the TReport themselves
        // instead of calling Run.
        EXPECT_EQ(r.Out.LabelWidthAdd, 0) << "the block leaves the label width as it found it";
        return r.Out.Lines();
    }

    // These accessors give the bare start of an area; the offsets in the tests count from there.
    void* Kunde() { return &doc_->CfgKunde; }
    void* Geraet() { return &doc_->CfgData.Geraet; }
    void* SysAllg() { return &doc_->CfgData.SysAllg; }
    void* SchnittstAllg() { return &doc_->CfgData.SchnittstAllg; }
    // The index counts from 0, while the report numbers the destinations from 1.
    void* Ppp(int i) { return &doc_->CfgData.PppZiel[i]; }
    void* EinzelMelder() { return &doc_->CfgData.EinzelMelder; }
    /// Interface slot record r: presence byte, function code, bit rate.
    void Port(int r, std::uint8_t present, std::uint32_t function, std::uint32_t baud) {
        // The slot records lie 50 bytes apart, so the address is worked out from slot 0: slot 3
        // starts at byte 150, its function code at 155 and its bit rate at 159.
        char* rec = reinterpret_cast<char*>(&doc_->CfgData.SchnittstPort[0]) + 50 * r;
        rec[0] = static_cast<char>(present);
        PutU32(rec, 5, function);
        PutU32(rec, 9, baud);
    }

    std::unique_ptr<TCfgDocument> doc_ = std::make_unique<TCfgDocument>();
    TProgramContext ctx_;
    TTextService texts_;
    // Declared after doc_ and ctx_, on which it is built, so that it is destroyed before them.
    std::unique_ptr<Global_Fkt> gf_;
    bool alarmBox_ = false;
    std::string kyz_;
};

// ---- Line forms ------------------------------------------------------------------------------

TEST(ReportLineFormCases, LabelValueLinesFillOrCutTheLabelColumn) {
    report::TReportLines out;
    out.AddLine("Label", "x", 1);
    out.AddLine("Port", "8080", 1);
    out.AddLine("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "v", 1); // 30 characters: cut to 25
    out.AddLine("Port", "8080", 2);                        // every flag but 0 is alike
    out.AddLine("Port", "8080", 57);
    // The extension stays in force for the lines that follow until it is set again: 25 + 10 gives
    // a column of 35 characters.
    out.LabelWidthAdd = 10;
    out.AddLine("Port", "8080", 1);
    // A negative extension narrows the column: 25 - 5 = 20, so the 26 letters lose U to Z.
    out.LabelWidthAdd = -5;
    out.AddLine("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "v", 1);
    // An empty value still gets the whole separator with its trailing blank: 45 + 3 = 48
    // characters.
    out.LabelWidthAdd = 20;
    out.AddLine("Port", "", 1);
    // Unlike a heading, a label/value line has no greatest length: all 140 characters must come
    // through.
    const std::string longValue(140, 'm');
    out.LabelWidthAdd = 0;
    out.AddLine("Memo", longValue, 1);

    const Lines expected = {
        "Label                     : x",
        "Port                      : 8080",
        "ABCDEFGHIJKLMNOPQRSTUVWXY : v",
        "Port                      : 8080",
        "Port                      : 8080",
        "Port                                : 8080",
        "ABCDEFGHIJKLMNOPQRST : v",
        "Port                                          : ",
        "Memo                      : " + longValue,
    };
    EXPECT_EQ(out.Lines(), expected);
    // 25 characters of label, 3 of separator and 1 of value.
    EXPECT_EQ(out.Lines()[0].size(), 29u);
    EXPECT_EQ(out.Lines()[1].find("8080"), 28u) << "the value starts in column 29";
    EXPECT_EQ(out.Lines()[5].find(" : "), 35u) << "extension 10: the separator in columns 36 to 38";
    EXPECT_EQ(out.Lines()[7].size(), 48u) << "extension 20: a 45-character label column";
}

TEST(ReportLineFormCases, HeadingLinesAreDashesAndTextCutTo102) {
    report::TReportLines out;
    // 40 dashes, 10 letters and 52 dashes make 102.
    out.AddLine("TenLetters", "", 0);
    out.AddLine("Label", "", 0);
    out.AddLine("Customer", "Extra", 0); // the value follows the label directly
    const std::string seventy = std::string(35, 'a') + std::string(35, 'b');
    // Label and value share the 62 characters after the dashes: all 30 of the label fit and 32 of
    // the value, which leaves 35 a and 27 b.
    out.AddLine(seventy.substr(0, 30), seventy.substr(30), 0);
    // The mark that the golden test takes for a missing text is put out like any other heading.
    out.AddLine("**", "", 0);

    const std::string d40(40, '-');
    const Lines expected = {
        d40 + "TenLetters" + std::string(52, '-'),
        d40 + "Label" + std::string(57, '-'),
        d40 + "CustomerExtra" + std::string(49, '-'),
        d40 + seventy.substr(0, 62),
        d40 + "**" + std::string(60, '-'),
    };
    EXPECT_EQ(out.Lines(), expected);
    for (const std::string& line : out.Lines())
        EXPECT_EQ(line.size(), 102u) << line;
}

TEST(ReportLineFormCases, EmptyLinesYesNoAndIndexTexts) {
    report::TReportLines out;
    out.AddEmptyLines(0);
    // A negative count must count as none; turned into an unsigned size it would ask for a huge
    // number of lines.
    out.AddEmptyLines(-1);
    EXPECT_TRUE(out.Lines().empty());
    out.AddEmptyLines(3);
    EXPECT_EQ(out.Lines(), Lines(3, ""));

    // A bare TReportLines is given no text service here, so its two answers are set by hand.
    out.JaText = "yes";
    out.NeinText = "no";
    EXPECT_EQ(out.JaNeinText(1), "yes");
    // Yes stands for exactly 1. A plain test for non-zero would turn 2, 255 and -1 into yes.
    for (long long v : {0LL, 2LL, 255LL, -1LL})
        EXPECT_EQ(out.JaNeinText(v), "no") << v;

    // The index counts from 0 and the text from 1, with at least two digits; a third digit is
    // kept, so 99 reads 100.
    struct {
        int i;
        const char* text;
    } const index[] = {{0, "01"}, {8, "09"}, {9, "10"}, {99, "100"}};
    for (const auto& c : index)
        EXPECT_EQ(report::TReportLines::IndexText(c.i), c.text) << c.i;

    // Cell has to cut as well as fill, or a long word would push the columns after it to the
    // right.
    EXPECT_EQ(report::Cell("Destinations", 6), "Destin");
    EXPECT_EQ(report::Cell("One", 6), "One   ");
}

TEST_F(ReportHandFilled, LineNumbersStraightThroughAndBySlot) {
    // In each slot's row the second and third numbers are the first and last line of kind 0, the
    // fourth and fifth those of kind 1. Lines are counted from 1 and run on from slot to slot.
    auto& range = doc_->ModulRange;
    range[0] = {0, 1, 8, 1, 4};
    range[1] = {0, 9, 16, 5, 12};
    {
        report::TReport r(Source());
        EXPECT_EQ(r.LineNumberText(0, 0), "00-01");
        EXPECT_EQ(r.LineNumberText(7, 0), "00-08");
        EXPECT_EQ(r.LineNumberText(8, 0), "01-01");
        EXPECT_EQ(r.LineNumberText(10, 0), "01-03");
        EXPECT_EQ(r.LineNumberText(16, 0), "-") << "beyond the last line of every slot";
        EXPECT_EQ(r.LineNumberText(3, 1), "00-04");
        EXPECT_EQ(r.LineNumberText(4, 1), "01-01");
        EXPECT_EQ(r.LineNumberText(0, 2), "-") << "no such kind";
    }
    PutU32(SchnittstAllg(), 16, 1); // numbered straight through, whatever the kind
    report::TReport r(Source());
    for (int kind : {0, 1, 2}) {
        EXPECT_EQ(r.LineNumberText(0, kind), "00-01");
        EXPECT_EQ(r.LineNumberText(9, kind), "00-10");
        EXPECT_EQ(r.LineNumberText(99, kind), "00-100");
    }
}

// ---- The head and the order of the blocks ------------------------------------------------------

TEST_F(ReportHandFilled, HeadThenBlocksInTheirOrder) {
    PutText(&doc_->CfgData.Kopf, 1169, "Shop 12");
    PutText(&doc_->CfgData.Kopf, 1240, "anna");
    PutU32(Geraet(), 0, 9); // IP device, IP type 0
    // One filled field each in the customer and PPP areas, because those blocks write nothing when
    // empty and would leave no heading to look for.
    PutText(Kunde(), 359, "Bern");
    PutText(Ppp(0), 0, "Net");

    const Lines all = report::BuildReport(Source());
    ASSERT_GE(all.size(), 6u);
    // The title line, a heading, three values and the closing line; the ASSERT above makes sure
    // there are that many.
    const Lines head(all.begin(), all.begin() + 6);
    const Lines expected = {
        "Configuration report : 01.02.2026 / 10:11:12",
        Heading("General"),
        Value("Configuration", "Shop 12"),
        Value("User of the last transfer", "anna"),
        Value("Device type", "IP  No IP"),
        kEnd,
    };
    EXPECT_EQ(head, expected);
    EXPECT_EQ(all[6], "");
    EXPECT_EQ(std::count(all.begin(), all.end(), Heading("Announcements")), 0) << "voice is off";

    // A line that is not there gives all.size(). As ppp must lie below that and the other two
    // below ppp, the comparisons also prove that all three headings exist.
    auto at = [&](const std::string& line) { return std::find(all.begin(), all.end(), line) - all.begin(); };
    const auto customer = at(Heading("Customer"));
    const auto system = at(Heading("General system settings"));
    const auto ppp = at(Heading("PPP destinations"));
    // Six lines of the head and one empty line come first, at 0 to 6.
    EXPECT_EQ(customer, 7);
    EXPECT_LT(customer, system);
    EXPECT_LT(system, ppp);
    EXPECT_LT(ppp, static_cast<long>(all.size()));
}

// ---- Customer and single detectors --------------------------------------------------------------

TEST_F(ReportHandFilled, CustomerWithOnlyTheCity) {
    // One filled field is enough for the heading, and the empty fields leave no label behind.
    PutText(Kunde(), 359, "Bern");
    EXPECT_EQ(Run(report::WriteKunde), (Lines{Heading("Customer"), Value("City", "Bern"), kEnd, ""}));
}

TEST_F(ReportHandFilled, EmptyCustomerWritesNothingEvenWithTheSystemTypeShown) {
    // The system type does not count as customer data: it gets a line when the block is written,
    // but does not cause the block to be written.
    kyz_ = "KYZ 2";
    EXPECT_TRUE(Run(report::WriteKunde).empty());
}

// The report does not follow the order of the record: the second remote access number, at 727,
// comes right after the first, at 410, and the installation number, at 706, before the phone, at
// 431.
TEST_F(ReportHandFilled, CustomerEveryFieldInOrder) {
    const std::string memo(140, 'n');
    PutText(Kunde(), 140, "Meier AG");   // customer name
    PutText(Kunde(), 211, "Meier");      // company
    PutText(Kunde(), 282, "Hauptweg 1"); // street
    PutText(Kunde(), 353, "3000");       // postcode
    PutText(Kunde(), 359, "Bern");       // city
    PutText(Kunde(), 410, "0311111");    // remote access
    PutText(Kunde(), 431, "0312222");    // phone
    PutText(Kunde(), 452, "0313333");    // fax
    PutText(Kunde(), 473, "0794444");    // mobile
    PutText(Kunde(), 494, "a@b.ch");     // e-mail
    PutText(Kunde(), 565, memo.c_str()); // memo
    PutText(Kunde(), 706, "A-77");       // installation number
    PutText(Kunde(), 727, "0315555");    // second remote access
    // Goes out as a bare text with 25 blanks behind it and no separator, between the notes and the
    // closing line.
    kyz_ = "KYZ 2";

    const Lines expected = {
        Heading("Customer"),
        Value("Customer name", "Meier AG"),
        Value("Company", "Meier"),
        Value("Street", "Hauptweg 1"),
        Value("Postcode", "3000"),
        Value("City", "Bern"),
        Value("Remote access", "0311111"),
        Value("Remote access", "0315555"),
        Value("Installation no.", "A-77"),
        Value("Phone", "0312222"),
        Value("Fax", "0313333"),
        Value("Mobile", "0794444"),
        Value("E-mail", "a@b.ch"),
        Value("Notes", memo),
        "KYZ 2" + std::string(25, ' '),
        kEnd,
        "",
    };
    const Lines got = Run(report::WriteKunde);
    EXPECT_EQ(got, expected);
}

TEST_F(ReportHandFilled, CustomerMemoKeepsItsLineBreaks) {
    // The break inside the value starts a new report line. The rest of the memo follows without a
    // label column, and neither the carriage return nor the line feed stays in a line.
    PutText(Kunde(), 565, "first\r\nsecond");
    EXPECT_EQ(Run(report::WriteKunde),
              (Lines{Heading("Customer"), Value("Notes", "first"), "second", kEnd, ""}));
}

TEST_F(ReportHandFilled, SingleDetectorsOnlyWithTheChannelAndADestination) {
    // The destination words start at 20 and take four bytes each, so this is the one with index 3,
    // at offset 32.
    PutU32(EinzelMelder(), 20 + 4 * 3, 4);
    EXPECT_TRUE(Run(report::WriteEinzelMelder).empty()) << "receiving-centre channel off";
    // Now the other way round, the channel on and the destination gone: each condition has to keep
    // the block away by itself.
    PutU32(Kunde(), 8, 1);
    PutU32(EinzelMelder(), 20 + 4 * 3, 0);
    EXPECT_TRUE(Run(report::WriteEinzelMelder).empty()) << "no destination";
}

TEST_F(ReportHandFilled, SingleDetectorColumns) {
    // This heading starts with 30 dashes instead of 40, so Heading cannot be used: 30 + 16 + 67 =
    // 113 characters, cut to 102.
    const std::string heading =
        (std::string(30, '-') + "Single detectors" + std::string(67, '-')).substr(0, 102);
    PutU32(Kunde(), 8, 1);
    PutU32(EinzelMelder(), 4, 0);
    PutU32(EinzelMelder(), 20 + 4 * 0, 12);
    // Index 1 stays 0 and is passed over, so the list reads 12/5/ without a gap, the numbers as
    // they are stored.
    PutU32(EinzelMelder(), 20 + 4 * 2, 5);
    EXPECT_EQ(Run(report::WriteEinzelMelder),
              (Lines{heading, "One   Destinations    ", "no    12/5/", kEnd, ""}))
        << "both option words 0: two columns";

    PutU32(Kunde(), 80, 1); // NAK column
    PutU32(Kunde(), 92, 1); // transfer-error column
    PutU32(EinzelMelder(), 0, 1);
    // Only 1 reads as yes, so this 2 gives a no in the TrErr column.
    PutU32(EinzelMelder(), 8, 2);
    PutU32(EinzelMelder(), 4, 1);
    // The document still holds the 12 from the first run; 0 takes it off the list, which leaves
    // 3/7/.
    PutU32(EinzelMelder(), 20 + 4 * 0, 0);
    PutU32(EinzelMelder(), 20 + 4 * 2, 3);
    PutU32(EinzelMelder(), 20 + 4 * 6, 7);
    EXPECT_EQ(Run(report::WriteEinzelMelder),
              (Lines{heading, "NAK   TrErr One   Destinations    ", "yes   no    yes   3/7/", kEnd, ""}));

    texts_.Set("Report", "StrJa", "affirmative");
    EXPECT_EQ(Run(report::WriteEinzelMelder)[2], "affirmno    affirm3/7/") << "a long yes text is cut to 6";
}

// ---- The system block -----------------------------------------------------------------------------

TEST_F(ReportHandFilled, SystemOfAnIpDevice) {
    // This type has no disconnect table; its PPP row stands among the channels.
    PutU32(Geraet(), 0, 9);
    PutU32(Kunde(), 8, 1);  // receiving centres
    PutU32(Kunde(), 20, 1); // e-mail
    // A count above 0 is added to the row of its channel. E-mail has its own count at 40, which
    // stays 0 here and adds nothing.
    PutU32(Geraet(), 28, 3);
    PutU32(SysAllg(), 0, 1); // not shown for this type
    PutU32(SysAllg(), 52, 1);
    // The code is looked up in hexadecimal, as the entries carry it: 10 becomes 0A, and the row
    // shows the entry's text without that prefix.
    PutU32(SchnittstAllg(), 60, 10); // tamper code 0A
    PutU32(Geraet(), 52, 1);
    PutU32(Geraet(), 56, 4);
    // Sets local maintenance alone; the remote row is written all the same and reads no.
    PutU32(SchnittstAllg(), 8, 1);

    const Lines expected = {
        Heading("General system settings"),
        "Channel",
        Wide("Receiving centre", "yes  Dial attempts  3"),
        Wide("SMS", "no"),
        Wide("Voice", "no"),
        Wide("E-mail", "yes"),
        Wide("PPP data path", "yes"),
        "",
        Value("Transmission", "Per device", 20),
        Value("Tamper message", "Message type 10", 20),
        Value("Without destination priority", "yes", 20),
        Value("Passes", "4", 20),
        "",
        Value("Automatic functions", "", 20),
        Value("Maintenance, local", "yes", 20),
        Value("Maintenance, remote", "no", 20),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteSystem), expected);
}

TEST_F(ReportHandFilled, SystemWithEveryDisconnectRowAndTheVoiceTimings) {
    // This type has the disconnect table, closed by the PPP row, and the timing rows, but no
    // E-mail row.
    PutU32(Geraet(), 0, 1); // ISDN/GSM
    PutU32(Kunde(), 12, 1); // SMS
    PutU32(Kunde(), 16, 1); // voice
    // One word is set in each group, at 0, 20 and 40, each under another channel: L under the
    // receiving centre, S under SMS and R under voice. A wrong offset would move a yes to another
    // row.
    PutU32(SysAllg(), 0, 1);
    PutU32(SysAllg(), 20, 1);
    PutU32(SysAllg(), 40, 1);
    PutU32(SysAllg(), 146, 2);  // retries, stored one less
    PutU32(SysAllg(), 150, 0);  // start delay
    // The three delays count tenths and have at least two digits before the comma: 0 reads 00,0,
    // 12 reads 01,2 and 1234 reads 123,4.
    PutU32(SysAllg(), 154, 12); // retry delay
    PutU32(SysAllg(), 158, 1234);
    // The pause and the two waits are put out as plain numbers, without the comma of the delays.
    PutU32(SysAllg(), 162, 5);
    PutU32(SysAllg(), 166, 6);
    PutU32(SysAllg(), 170, 7);
    PutU32(SysAllg(), 174, 0); // destination repeats, stored one less
    PutU32(SysAllg(), 178, 1);
    // The same word that makes LineNumberText count straight through; here it turns Transmission
    // from Per device into Continuous.
    PutU32(SchnittstAllg(), 16, 1);
    // A code that finds its entry loses the prefix, but this fallback keeps it, so the row begins
    // with 63, which is 99 in hexadecimal.
    PutU32(SchnittstAllg(), 60, 0); // code 00 is in no entry: entry 99 as it stands

    const Lines expected = {
        Heading("General system settings"),
        "Channel",
        Wide("Receiving centre", "no"),
        Wide("SMS", "yes"),
        Wide("Voice", "yes"),
        "",
        "Disconnect after",
        Wide("L: receiving centre", "yes"),
        Wide("L: SMS", "no"),
        Wide("L: voice", "no"),
        Wide("S: receiving centre", "no"),
        Wide("S: SMS", "yes"),
        Wide("S: voice", "no"),
        Wide("R: receiving centre", "no"),
        Wide("R: SMS", "no"),
        Wide("R: voice", "yes"),
        Wide("PPP data path", "no"),
        "",
        Value("Destination repetitions", "1", 20),
        Value("Call attempts", "3", 20),
        Value("Start delay", "00,0", 20),
        Value("Delay between attempts", "01,2", 20),
        Value("Single delay", "123,4", 20),
        Value("Input pause", "5", 20),
        Value("Wait (out)", "6", 20),
        Value("Wait (in)", "7", 20),
        Value("Use the GSM path", "yes", 20),
        Value("Transmission", "Continuous", 20),
        Value("Tamper message", "63 Message type 99", 20),
        Value("Without destination priority", "no", 20),
        Value("Passes", "0", 20),
        "",
        Value("Automatic functions", "", 20),
        Value("Maintenance, local", "no", 20),
        Value("Maintenance, remote", "no", 20),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteSystem), expected);
}

TEST_F(ReportHandFilled, SystemOfDeviceKindTwoWithoutAnIpPath) {
    PutU32(Geraet(), 0, 2);
    PutU32(Geraet(), 4, 5); // IP type 5: no IP path, so no PPP row for type 2
    PutU32(Kunde(), 104, 2);
    PutU32(Kunde(), 8, 1);
    // The count of attempts is added although the channel itself reads no.
    PutU32(Geraet(), 40, 2);
    // 255 stands for no message type and does not fall back to entry 99 as 0 does.
    PutU32(SchnittstAllg(), 60, 255);

    const Lines expected = {
        Heading("General system settings"),
        "Channel",
        Wide("Receiving centre", "yes"),
        Wide("E-mail", "no  Dial attempts  2"),
        "",
        Value("Transmission", "Per device", 20),
        Value("Tamper message", "No message type", 20),
        Value("Without destination priority", "no", 20),
        Value("Passes", "0", 20),
        "",
        Value("Automatic functions", "", 20),
        Value("Maintenance, local", "no", 20),
        Value("Maintenance, remote", "no", 20),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteSystem), expected);
}

TEST_F(ReportHandFilled, SystemUnderTheAlarmBoxFunction) {
    // The flag takes away the heading, the channel table and the Transmission row, and the label
    // column goes back to 25 characters.
    alarmBox_ = true;
    PutU32(Geraet(), 0, 4);
    PutU32(Kunde(), 8, 1);
    PutU32(SchnittstAllg(), 60, 10);
    // The shipped texts already hold an entry for 0A, Message type 10. This one comes after it and
    // has to win, so the search may not stop at the first match.
    texts_.Set("VDS_TYP", "VDSTyp50", "0A Later entry"); // the last entry of a code counts

    const Lines expected = {
        Value("Use the PSTN/GSM path", "no"),
        Value("Tamper message", "Later entry"),
        Value("Without destination priority", "no"),
        Value("Passes", "0"),
        "",
        Value("Automatic functions", ""),
        Value("Maintenance, local", "no"),
        Value("Maintenance, remote", "no"),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteSystem), expected);
}

// ---- PPP destinations ----------------------------------------------------------------------------

const std::string kPppColumns = Col("Destination", 21) + Col("Direction", 10) + Col("Authentication", 16) +
                                Col("User / password", 20) + Col("Times (Min/Sek)", 22);

TEST_F(ReportHandFilled, PppNothingDefined) {
    // It is the name that makes a record count: a user without one leaves out the whole block,
    // heading included.
    PutText(Ppp(0), 33, "user-without-name");
    // Built here rather than by Run, because PppZielName is read from the report after the block
    // has run.
    report::TReport r(Source());
    report::WritePpp(r);
    EXPECT_TRUE(r.Out.Lines().empty());
    EXPECT_EQ(r.Out.LabelWidthAdd, 0);
    for (const std::string& name : r.PppZielName)
        EXPECT_EQ(name, "");
}

TEST_F(ReportHandFilled, PppOnlyTheThirdRecord) {
    void* z = Ppp(2);
    PutText(z, 0, "Office");
    PutU32(z, 21, 2); // CHAP
    PutU32(z, 29, 1); // incoming
    PutText(z, 33, "ppp-user");
    // Eight characters that appear as five stars, so the mask does not give away the length. The
    // loop at the end checks that no line holds the password itself.
    PutText(z, 84, "s3cr3tpw");
    PutU32(z, 105, 2); // fixed DNS
    PutU32(z, 109, 1);
    PutU32(z, 113, 0);
    PutIp(z, 117, 0, 0, 0, 7);
    PutIp(z, 121, 0, 0, 0, 0);
    // The two fixed servers repeat the label of the mode row, which makes three rows named DNS.
    PutIp(z, 125, 10, 0, 0, 0);
    PutIp(z, 129, 192, 168, 1, 254);
    // The times are filled to 9 and 10 characters around a slash, so the row ends in blanks that
    // belong to the expected text.
    PutU32(z, 137, 15);
    PutU32(z, 141, 30);
    PutText(z, 145, "0301234");

    const Lines expected = {
        Heading("PPP destinations"),
        kPppColumns,
        Col("3:Office", 21) + Col("Incoming", 10) + Col("CHAP", 16) + Col("ppp-user / *****", 20) +
            Col("Max:15", 9) + "/" + Col("Idle:30", 10),
        "Firewall: yes    Ping: no",
        Value("Dial-in node", "0301234", -5),
        Value("DNS", "Fixed", -5),
        Value("DNS", "10.0.0.0", -5),
        Value("DNS", "192.168.1.254", -5),
        Value("Local address", "0.0.0.7", -5),
        kEnd,
        "",
    };
    report::TReport r(Source());
    report::WritePpp(r);
    EXPECT_EQ(r.Out.Lines(), expected);
    EXPECT_EQ(r.Out.LabelWidthAdd, 0);
    // The names are kept by record index, not by their place in the list, so index 0 stays empty
    // although this is the first destination shown.
    EXPECT_EQ(r.PppZielName[2], "Office");
    EXPECT_EQ(r.PppZielName[0], "");
    for (const std::string& line : r.Out.Lines())
        EXPECT_EQ(line.find("s3cr3tpw"), std::string::npos) << line;
}

TEST_F(ReportHandFilled, PppPermanentWithoutAuthenticationAndALongName) {
    void* a = Ppp(0);
    PutText(a, 0, "Net");
    PutU32(a, 21, 0);
    PutText(a, 33, "hidden-user"); // no protocol: not shown
    // A permanent connection shows this word in place of both times, so the 99 set next must not
    // appear.
    PutU32(a, 133, 1);
    PutU32(a, 137, 99);
    PutU32(a, 105, 3);
    void* b = Ppp(7);
    // With its number the name has 22 characters and the column 21: the T drops out and Outgoing
    // follows without a blank. PppZielName must still hold all 20 letters.
    PutText(b, 0, "ABCDEFGHIJKLMNOPQRST");
    PutU32(b, 21, 3);
    PutU32(b, 29, 0);
    // No password is stored here and the row still ends in five stars, so the mask does not tell
    // whether there is one.
    PutText(b, 33, "u");
    PutU32(b, 105, 0);
    // 0 is shown as a number, Max:0; it does not make the connection permanent, which is the job
    // of the word at 133.
    PutU32(b, 137, 0);
    PutU32(b, 141, 120);

    const Lines expected = {
        Heading("PPP destinations"),
        kPppColumns,
        Col("1:Net", 21) + Col("Outgoing", 10) + Col("None", 16) + std::string(20, ' ') + "Permanent",
        "Firewall: no    Ping: no",
        Value("Dial-in node", "", -5),
        Value("DNS", "None", -5),
        "8:ABCDEFGHIJKLMNOPQRS" + Col("Outgoing", 10) + Col("CHAP or PAP", 16) + Col("u / *****", 20) +
            Col("Max:0", 9) + "/" + Col("Idle:120", 10),
        "Firewall: no    Ping: no",
        Value("Dial-in node", "", -5),
        Value("DNS", "Two from the peer", -5),
        kEnd,
        "",
    };
    report::TReport r(Source());
    report::WritePpp(r);
    EXPECT_EQ(r.Out.Lines(), expected);
    EXPECT_EQ(r.PppZielName[0], "Net");
    EXPECT_EQ(r.PppZielName[7], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(r.PppZielName[1], "");
}

// ---- The interface block --------------------------------------------------------------------------

TEST_F(ReportHandFilled, InterfacesWithTheIpGroupAndModules) {
    PutU32(Geraet(), 0, 3);
    PutU32(SchnittstAllg(), 0, 1);
    // 1 is the first mains connection and 0 the second, which the next test sets.
    PutU32(SchnittstAllg(), 4, 1);
    PutU32(SchnittstAllg(), 32, 2);
    PutU32(SchnittstAllg(), 36, 7);
    PutU32(&doc_->CfgData.IpReceiver, 106, 1);
    PutU32(Geraet(), 20, 3);
    // Port takes the index of the slot record, not the number of the connector: 3 is X3/X5, 4 is
    // X2, 5 is X1 and 6 is X6. The report lists them as X3/X5, X1, X2 and X6.
    Port(3, 1, 1, 9600); // X3-X5 extension bus: no bit rate
    Port(5, 0, 0, 9600); // X1 not present: no bit rate
    Port(4, 1, 0, 9600); // X2 present: its bit rate whatever the function
    // Fills the words from which a module row is built. iface uses the same indexes as Port: 3
    // reads (X3-X5), 5 reads (X1), and 0 leaves the brackets out.
    auto modul = [&](int s, std::uint32_t type, std::uint32_t off, std::uint32_t suml, std::uint32_t iface) {
        void* m = &doc_->CfgData.Modul[s];
        PutU32(m, 4, off);
        PutU32(m, 8, suml);
        PutU32(m, 12, type);
        PutU32(m, 24, iface);
    };
    // The slot's word at +4 is its switched-off box, so "Active" reads yes where that word is 0.
    modul(0, 2, 1, 1, 3); // slot 0 is never listed
    // Such a slot is passed over entirely: the list goes on with slot 4.
    modul(2, 7, 1, 0, 3); // a type without a name
    modul(4, 3, 1, 0, 3);
    modul(5, 2, 0, 1, 5);
    modul(6, 8, 0, 0, 0);
    modul(7, 5, 1, 0, 0);
    PutU32(Kunde(), 100, 1); // the ML flag of type 2
    // The name column holds 9 characters: LongModuleName becomes LongModul and touches Active,
    // while JUV is filled with six blanks.
    texts_.Set("ZusatzBg", "TYP_JEZ", "LongModuleName");

    const Lines expected = {
        Heading("Interfaces"),
        Value("Mains fault", "Mains fault standard", 20),
        Value("Mains connection", "First connection", 20),
        "",
        Value("IP group", "Internal IP connection", 20),
        Value("Group type", "IP receiver (secure)", 20),
        "",
        "",
        Value("X3/X5", "Extension bus", 20),
        "",
        Value("X1", "No function", 20),
        "",
        Value("X2", "No function", 20),
        Value("Bit rate", "9600", 20),
        "",
        Value("X6", "No function", 20),
        "",
        Value("X7 LED output", "On (alarm)", 20),
        Value("Signal delay", "7", 20),
        "",
        Value("Module slot 4", "JUV      Active:no  (X3-X5)", 20),
        Value("Module slot 5", "JIV      Active:yes      ML:yes  (X1)", 20),
        Value("Module slot 6", "JIQ3 EM  Active:yes", 20),
        Value("Module slot 7", "LongModulActive:no", 20),
        "",
        "",
    };
    report::TReport r(Source());
    report::WriteSchnittst(r);
    EXPECT_EQ(r.Out.Lines(), expected);
    EXPECT_EQ(r.Out.LabelWidthAdd, 20) << "the extensions that follow take the width as it stands";
}

TEST_F(ReportHandFilled, InterfacesWithPanelsAndTheirStatusMessages) {
    PutU32(Geraet(), 0, 5);  // no IP group
    PutU32(Geraet(), 20, 2); // no module list
    PutU32(SchnittstAllg(), 0, 3);
    PutU32(SchnittstAllg(), 4, 0);
    PutU32(SchnittstAllg(), 32, 0);
    PutU32(SchnittstAllg(), 36, 20);
    Port(3, 1, 5, 19200);
    Port(5, 1, 7, 1200);
    // Without the presence byte the bit rate row goes, but the function and its panel type are
    // still shown.
    Port(4, 0, 4, 9600);
    Port(6, 0, 8, 0); // the ABI function counts there without the presence byte
    PutU32(&doc_->CfgData.Modul[3], 16, 12);
    PutU32(&doc_->CfgData.Modul[3], 12, 3);
    // The messages follow from the offset, four bytes each from 240 on: 4 gives 241 and 24 gives
    // 246. Words left at 0 get no row.
    PutU32(&doc_->CfgData.GmaStatus, 4, 1);
    PutU32(&doc_->CfgData.GmaStatus, 24, 1);

    const Lines expected = {
        Heading("Interfaces"),
        Value("Mains fault", "Mains fault C-Tec", 20),
        Value("Mains connection", "Second connection", 20),
        "",
        Value("X3/X5", "Securiton panel", 20),
        Value("Bit rate", "19200", 20),
        Value("Panel type", "Securiton type 1", 20),
        "",
        Value("X1", "ESPA interface", 20),
        Value("Bit rate", "1200", 20),
        "",
        Value("X2", "Hager panel", 20),
        Value("Panel type", "Hager panel", 20),
        "",
        Value("X6", "ABI panel", 20),
        Value("Panel type", "ABI protocol 1", 20),
        Value("Panel fault reports", "yes", 20),
        "",
        Value("X7 LED output", "Off", 20),
        Value("Signal delay", "20", 20),
        "",
        Value("No acknowl.", "Panel status: 241", 20),
        Value("Battery fault", "Panel status: 246", 20),
        "",
    };
    report::TReport r(Source());
    report::WriteSchnittst(r);
    EXPECT_EQ(r.Out.Lines(), expected);

    // The document is the same as before; the flag alone has to empty the block, its heading
    // included.
    alarmBox_ = true;
    report::TReport quiet(Source());
    report::WriteSchnittst(quiet);
    EXPECT_TRUE(quiet.Out.Lines().empty()) << "nothing under the alarm-box function";
}

// ---- The ISDN and X.31 groups of the transmission paths --------------------------------------------

TEST_F(ReportHandFilled, IsdnAndX31Groups) {
    void* isdn = &doc_->CfgData.WegISDN;
    void* x31 = &doc_->CfgData.WegX31;
    // 2 reads point-to-multipoint and 1, set near the end of the test, point-to-point.
    PutU32(isdn, 168, 2);
    PutText(isdn, 0, "0311");
    PutText(isdn, 63, "111");
    // The second release number is left empty and keeps its row, so the third does not move up.
    PutText(isdn, 105, "333");
    PutText(isdn, 21, "0799");
    PutU32(x31, 4, 1);
    // The stored TEI is one less than the one shown: 62 further down reads 63. The value 63 itself
    // stands for automatic.
    PutU32(x31, 0, 63);
    PutU32(x31, 8, 2);
    PutU32(x31, 12, 1);
    PutU32(x31, 16, 3);
    PutU32(x31, 20, 0);
    // The flag rules the row of external channels as well: when it is cleared below, that row and
    // the three internal ones go, and only the empty line stays.
    PutU32(Kunde(), 96, 1); // the internal side

    const Lines expected = {
        Heading("Path ISDN"),
        Value("Protocol", "Point-to-multipoint", 15),
        Value("Own number", "0311", 15),
        Value("Release number 1", "111", 15),
        Value("Release number 2", "", 15),
        Value("Release number 3", "333", 15),
        Value("Sender number for SMS", "0799", 15),
        kEnd,
        "",
        Heading("Path X.31"),
        Value("X.31", "On"),
        Value("TEI", "Automatic"),
        "",
        Value("Channels, external", "2"),
        Value("TEI, internal", "1"),
        Value("Protocol, internal", "Shared access"),
        Value("Channels, internal", "3"),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteWeg), expected);

    PutU32(isdn, 168, 0xFFFFFFFFu); // negative: no ISDN group
    PutU32(x31, 0, 62);
    PutU32(Kunde(), 96, 0);
    EXPECT_EQ(Run(report::WriteWeg),
              (Lines{Heading("Path X.31"), Value("X.31", "On"), Value("TEI", "63"), "", kEnd, ""}));

    // The ISDN word is still negative, so with X.31 off as well neither group is left.
    PutU32(x31, 4, 0);
    EXPECT_TRUE(Run(report::WriteWeg).empty());

    PutU32(Geraet(), 0, 1); // ISDN and GSM: never the X.31 group
    PutU32(isdn, 168, 1);
    PutU32(x31, 4, 1);
    const Lines withGsm = Run(report::WriteWeg);
    // Stops the test here if the block came out shorter, before the first two lines are read.
    ASSERT_GE(withGsm.size(), 2u);
    EXPECT_EQ(withGsm[0], Heading("Path ISDN"));
    EXPECT_EQ(withGsm[1], Value("Protocol", "Point-to-point", 15));
    EXPECT_EQ(std::count(withGsm.begin(), withGsm.end(), Heading("Path X.31")), 0);
}

// ---- The PSTN groups of the transmission paths -------------------------------------------------------

TEST_F(ReportHandFilled, PstnGroupsActiveAndInactive) {
    PutU32(Geraet(), 0, 6);
    void* pstn = &doc_->CfgData.WegPSTN;
    PutText(pstn, 0, "0711");
    PutText(pstn, 21, "0");
    PutU32(pstn, 42, 1);
    PutU32(pstn, 1050, 1);
    PutU32(pstn, 1054, 3);
    // Each parameter its own value, so that the order shows: offset 1038 + 4k.
    const std::uint32_t values[] = {500, 2800, 0, 1, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // The offsets run on in steps of four: k = 5 lands at 1058 with the pulse count 10, k = 16 at
    // 1102 with the 120 of the busy tone. Writing k = 4 too would put 0 over the three rings.
    for (std::size_t k = 0; k < std::size(values); ++k)
        if (k != 3 && k != 4) // the dial-tone check and the ring count are set above
            PutU32(pstn, 1038 + 4 * k, values[k]);
    // An extension of 45 gives both PSTN groups a label column of 70 characters.
    auto v = [](const char* label, const char* value) { return Value(label, value, 45); };
    // The listing does not follow the storage: the idle level low, k = 2, comes before k = 0 and
    // 1, and the busy tone, k = 14 to 16, before the ringing tone, k = 11 to 13.
    const Lines params = {
        Heading("Analogue line parameters PSTN"),
        "",
        v("Voltage measurement", ""),
        v("Idle level low (mV)", "0"),
        v("Open line level (mV)", "500"),
        v("Idle level (mV)", "2800"),
        "",
        v("Ring pulses", ""),
        v("Pulse count", "10"),
        v("Pulse pause (ms)", "20"),
        "",
        v("Waiting times", ""),
        v("Line seizure (s)", "30"),
        v("Line seizure before dial tone (s)", "40"),
        v("Dial tone after dialling (s)", "50"),
        v("Pause after the exchange-line prefix (s)", "60"),
        "",
        v("Busy tone", ""),
        v("Cadence (ms)", "100"),
        v("Tolerance (ms)", "110"),
        v("Count", "120"),
        "",
        v("Ringing tone", ""),
        v("Cadence (ms)", "70"),
        v("Tolerance (ms)", "80"),
        v("Count", "90"),
        kEnd,
        "",
    };
    Lines expected = {
        Heading("Path PSTN"),
        v("Protocol", "On"),
        v("Exchange-line prefix", "0"),
        v("Rings", "3"),
        v("Dial-tone check", "yes"),
        "",
        v("Sender number for SMS", "0711"),
        kEnd,
        "",
    };
    // The line parameters follow the path group and do not depend on its active word: the second
    // run expects them again in full.
    expected.insert(expected.end(), params.begin(), params.end());
    EXPECT_EQ(Run(report::WriteWeg), expected);

    PutU32(pstn, 42, 0); // inactive: the empty line, the SMS number and the end stay
    expected = {"", v("Sender number for SMS", "0711"), kEnd, ""};
    expected.insert(expected.end(), params.begin(), params.end());
    EXPECT_EQ(Run(report::WriteWeg), expected);

    // This type shows neither group, even with the active word set again on the next line.
    PutU32(Geraet(), 0, 7);
    PutU32(pstn, 42, 1);
    const Lines other = Run(report::WriteWeg);
    EXPECT_EQ(std::count(other.begin(), other.end(), Heading("Path PSTN")), 0);
    EXPECT_EQ(std::count(other.begin(), other.end(), Heading("Analogue line parameters PSTN")), 0);
}

// ---- The mobile groups and the alarm box -----------------------------------------------------------

TEST_F(ReportHandFilled, MobileGroupsAndTheAlarmBox) {
    void* gsm = &doc_->CfgData.WegGSM;
    void* umts = &doc_->CfgData.WegUMTS;
    // Four digits appear as five stars. The UMTS area has no PIN and its row stays empty, unlike
    // the PPP password, which is masked even when there is none.
    PutText(gsm, 0, "1234");
    PutU32(gsm, 42, 2);
    PutU32(gsm, 50, 1);
    // The GSM group leaves the operator code out; the GPRS group, built from this same area
    // further down, shows it even when it is 0.
    PutU32(gsm, 54, 0);
    PutText(gsm, 1157, "apn.gsm"); // the GSM group shows no access point
    PutU32(umts, 42, 4);
    PutU32(umts, 50, 2);
    PutU32(umts, 54, 26201);
    PutText(umts, 1157, "web.umts");
    // This type shows both the GSM and the UMTS group.
    PutU32(Geraet(), 0, 11);

    const std::string port = Value("Modem port", "Built-in modem port");
    const Lines both = {
        Heading("Path GSM"),
        Value("SIM PIN", "*****"),
        Value("Modem type", "MC55"),
        port,
        Value("Operator selection", "Manual"),
        kEnd,
        "",
        Heading("Path UMTS"),
        Value("SIM PIN", ""),
        Value("Modem type", "HC25"),
        port,
        Value("Access point (APN)", "web.umts"),
        Value("Operator selection", "Manual, then automatic"),
        Value("Operator code", "26201"),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteWeg), both);

    alarmBox_ = true; // no GSM or UMTS group; the alarm box without a port is its closing line alone
    EXPECT_EQ(Run(report::WriteWeg), (Lines{kEnd, ""}));

    // Type 12 puts out the GSM area as a GPRS group, and the alarm-box flag, still set, does not
    // hold that group back.
    PutU32(Geraet(), 0, 12);
    // The alarm box's values begin at byte 509 of the IP area; the offsets below count from there.
    void* box = reinterpret_cast<char*>(&doc_->CfgData.WegIP) + 509;
    PutU32(box, 0, 4000);
    PutU32(box, 4, 5);
    PutIp(box, 8, 10, 1, 0, 0);
    PutIp(box, 12, 255, 255, 0, 0);
    PutIp(box, 16, 192, 168, 9, 0); // only the first pair is shown
    const Lines gprsAndBox = {
        Heading("Path GPRS"),
        Value("SIM PIN", "*****"),
        Value("Modem type", "MC55"),
        port,
        Value("Access point (APN)", "apn.gsm"),
        Value("Operator selection", "Manual"),
        Value("Operator code", "0"),
        kEnd,
        "",
        Heading("Alarm box"),
        Value("TCP port", "4000", 10),
        Value("Longest connection (min)", "5", 10),
        "",
        Value("Network address", "10.1.0.0", 10),
        Value("Subnet mask", "255.255.0.0", 10),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteWeg), gprsAndBox);
}

// ---- The IP WANs and the DSL modem ------------------------------------------------------------------

TEST_F(ReportHandFilled, BothWansOfVariantFiveAndTheDslModem) {
    PutU32(Geraet(), 0, 9);
    // IP type 5 brings a second WAN, so the first is headed IP1; the next test, with IP type 0,
    // expects plain IP.
    PutU32(Geraet(), 4, 5);
    char* ip = reinterpret_cast<char*>(&doc_->CfgData.WegIP);
    PutU32(ip, 106, 1);
    PutU32(ip, 110, 1);
    PutU32(ip, 114, 4);
    // The address itself, at offset 0, is not set; as it does not come by DHCP it still gets its
    // row, as 0.0.0.0.
    PutIp(ip, 4, 255, 255, 255, 0);
    PutIp(ip, 8, 192, 168, 1, 1);
    PutIp(ip, 24, 8, 8, 8, 8); // not shown: the DNS servers come by DHCP
    PutU32(ip, 138, 1);
    PutU32(ip, 90, 1000);
    PutU32(ip, 94, 2000);
    PutU32(ip, 98, 3000);
    // This 4000 must not turn up in the report: both panel port rows show the 3000 from offset 98.
    PutU32(ip, 102, 4000);
    PutU32(ip, 118, 1);
    PutText(ip, 48, "pool.ntp.org");
    PutU32(ip, 40, 60);
    Port(6, 0, 8, 0);                        // an ABI interface: the ABI port line
    PutU32(&doc_->CfgData.Modul[2], 16, 10); // a panel module variant: the panel port line
    void* dsl = &doc_->CfgData.DslModem;
    // An external modem, 1, lists its connection values. The next test has a built-in one, 2,
    // whose VCI must stay out of the report.
    PutU32(dsl, 0, 1);
    PutU32(dsl, 20, 35);
    PutU32(dsl, 24, 8);
    PutU32(dsl, 28, 1);
    PutU32(dsl, 32, 0);
    PutU32(dsl, 36, 1);

    auto v = [](const char* label, const char* value) { return Value(label, value, 15); };
    const Lines weg = {
        Heading("Path IP1"),
        v("WAN interface", "PPPoE    100 Mbit/s full duplex"),
        v("Address by DHCP", "no"),
        v("IP address", "0.0.0.0"),
        v("Subnet mask", "255.255.255.0"),
        v("Gateway", "192.168.1.1"),
        v("DNS servers by DHCP", "yes"),
        v("Source port", "1000"),
        v("Remote access port", "2000"),
        v("ABI panel port", "3000"),
        v("Panel port", "3000"),
        v("Firewall", "yes"),
        v("Answer pings", "no"),
        v("Time server by DHCP", "no"),
        v("Time server", "pool.ntp.org"),
        v("Time server interval", "60"),
        kEnd,
        "",
        Heading("DSL modem"),
        v("Modem type", "External DSL modem"),
        v("VCI", "35"),
        v("VPI", "8"),
        v("PPP mode", "PPPoE"),
        v("ADSL annex", "Annex B"),
        v("ATM encapsulation", "VC"),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteWeg), weg);

    // The second WAN's words lie further on in the same IP area, but a block of its own,
    // WriteIp2Ext, writes them.
    PutU32(ip, 653, 1);
    PutText(ip, 661, "wan2-host");
    PutU32(ip, 637, 2);
    PutU32(ip, 641, 0);
    PutU32(ip, 649, 1);
    EXPECT_EQ(
        Run(report::WriteIp2Ext),
        (Lines{Heading("Path IP2"), v("LAN function", "IP router    Automatic"), v("Address by DHCP", "yes"),
               v("DHCP host name", "wan2-host"), v("Firewall", "no"), v("Answer pings", "yes"), kEnd, ""}));
    PutU32(ip, 637, 0);
    EXPECT_EQ(Run(report::WriteIp2Ext)[1], v("LAN function", "Off"));
}

TEST_F(ReportHandFilled, FirstWanOffWithDhcpAndNoSecondWan) {
    PutU32(Geraet(), 0, 9);
    char* ip = reinterpret_cast<char*>(&doc_->CfgData.WegIP);
    PutU32(ip, 130, 1);
    PutText(ip, 142, "h1");
    PutIp(ip, 0, 10, 0, 0, 5); // not shown: the address comes by DHCP
    // Without DHCP for the DNS servers both are listed, the second, which is not set, as 0.0.0.0.
    PutIp(ip, 24, 8, 8, 8, 8);
    PutU32(ip, 134, 1);
    PutText(ip, 48, "ntp.example"); // not shown: the time server comes by DHCP

    auto v = [](const char* label, const char* value) { return Value(label, value, 15); };
    // The interface reads Off and the other rows of the group still follow, with their zeros.
    const Lines expected = {
        Heading("Path IP"),
        v("WAN interface", "Off"),
        v("Address by DHCP", "yes"),
        v("DHCP host name", "h1"),
        v("DNS servers by DHCP", "no"),
        v("DNS server 1", "8.8.8.8"),
        v("DNS server 2", "0.0.0.0"),
        v("Source port", "0"),
        v("Remote access port", "0"),
        v("Firewall", "no"),
        v("Answer pings", "no"),
        v("Time server by DHCP", "yes"),
        v("Time server interval", "0"),
        kEnd,
        "",
    };
    EXPECT_EQ(Run(report::WriteWeg), expected);
    EXPECT_TRUE(Run(report::WriteIp2Ext).empty());

    PutU32(Geraet(), 0, 2);
    PutU32(Geraet(), 4, 4); // variant 4: no WAN at all
    EXPECT_TRUE(Run(report::WriteWeg).empty());
    EXPECT_TRUE(Run(report::WriteIp2Ext).empty());

    PutU32(Geraet(), 0, 0); // a DSL modem shows on any device type
    PutU32(&doc_->CfgData.DslModem, 0, 2);
    PutU32(&doc_->CfgData.DslModem, 20, 35);
    EXPECT_EQ(Run(report::WriteWeg),
              (Lines{Heading("DSL modem"), v("Modem type", "Built-in DSL modem"), kEnd, ""}));
}

} // namespace
