/*
 * Builds a configuration report in memory and picks lines out of it for the tests derived from
 * ReportTest. Source bundles the fixture's members, Report builds the report anew on each call,
 * and Block and Has search that fresh result, so a change to the record shows in the next call.
 * The closing line comes from endText, which has to match the loaded texts.
 */
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"

namespace reporttest {

ReportTest::ReportTest() {
    texts.Merge("[Report]\nStrJa=yes\nStrNein=no\nTxtBlockEnde=END\n");
}

void ReportTest::UseShippedTexts() {
    texts.Load(std::string(ORVELL_DATA_DIR) + "/OrvellExtHlpDsk.txt");
    // End() is built from endText; with the old text Block would miss the closing line and run on
    // to the end of the report.
    endText = texts.Text("Report", "TxtBlockEnde");
}

report::TReportSource ReportTest::Source() const {
    return {doc, texts, gf, "01.02.2024 / 10:20:30", alarmBox, kzvVisible, kzvGma, kyzCaption, soAktiv};
}

Lines ReportTest::Report() const {
    return report::BuildReport(Source());
}

Lines ReportTest::Block(std::string_view title) const {
    const Lines all = Report();
    const std::string head = std::string(40, '-') + std::string(title);
    const std::string end = End();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind(head, 0) != 0) continue;
        std::size_t j = i + 1;
        while (j < all.size() && all[j] != end)
            ++j;
        // The 2 takes in the closing line and the empty line after it; std::min keeps the range
        // inside the report when no closing line was found.
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(i),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), j + 2)));
    }
    return {};
}

bool ReportTest::Has(std::string_view text) const {
    for (const std::string& line : Report())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

std::string ReportTest::Heading(std::string_view text) {
    std::string line = std::string(40, '-') + std::string(text) + std::string(67, '-');
    line.resize(102);
    return line;
}

std::string ReportTest::C(std::string_view text, int width) {
    std::string cell(text.substr(0, static_cast<std::size_t>(width)));
    cell.resize(static_cast<std::size_t>(width), ' ');
    return cell;
}

std::string ReportTest::Value(std::string_view label, std::string_view value, int width) {
    std::string line(label.substr(0, static_cast<std::size_t>(width)));
    line.resize(static_cast<std::size_t>(width), ' ');
    return line + " : " + std::string(value);
}

} // namespace reporttest
