#pragma once
// A configuration document with its service object and a language of texts, and the report
// built from them: no window.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reporttest {

using Lines = std::vector<std::string>;

class ReportTest : public ::testing::Test {
protected:
    ReportTest();

    /// The shipped language file's texts in place of the test's own.
    void UseShippedTexts();
    /// The report's source as the window gives it, with a fixed date and time.
    report::TReportSource Source() const;
    /// The whole report.
    Lines Report() const;
    /// The lines of the block from its heading line (the first one that holds `title` after 40
    /// dashes) to its closing line and the empty line after it; empty when there is none.
    Lines Block(std::string_view title) const;
    /// Whether any line of the report holds the text.
    bool Has(std::string_view text) const;

    /// A heading line as the Parts give it: 40 dashes, the text and dashes to 102 characters.
    static std::string Heading(std::string_view text);
    /// The closing line.
    std::string End() const { return Heading(endText); }
    /// A label/value line with a label column of `width` characters.
    static std::string Value(std::string_view label, std::string_view value, int width = 25);
    /// A column of `width` characters: the text followed by blanks, cut to the width.
    static std::string C(std::string_view text, int width);
    /// Sets an address of the record.
    static void Ip(std::uint8_t (&octets)[4], std::uint8_t a, std::uint8_t b, std::uint8_t c,
                   std::uint8_t d) {
        octets[0] = a;
        octets[1] = b;
        octets[2] = c;
        octets[3] = d;
    }

    std::unique_ptr<TCfgDocument> docOwned = std::make_unique<TCfgDocument>();
    TCfgDocument& doc = *docOwned;
    TCfgData& data = doc.CfgData;
    TCfgKunde& kunde = doc.CfgKunde;
    TProgramContext ctx;
    Global_Fkt gf{doc, ctx};
    TTextService texts;
    bool alarmBox = false, kzvVisible = false, kzvGma = false, soAktiv = false;
    std::string kyzCaption;
    /// The closing text of the test's texts.
    std::string endText = "END";
};

} // namespace reporttest
