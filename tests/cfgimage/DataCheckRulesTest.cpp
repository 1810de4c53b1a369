// The plausibility rules as a function over a document, without a window: the findings in the
// order of the rules, each with its rule, severity, texts, message key and values.
#include "cfgimage/DataCheckRules.h"
#include "cfgimage/ImageDocFixture.h"
#include "core/TextService.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using datacheck::TRule;
using datacheck::TSeverity;

class DataCheckRules : public imagetest::DocTest {
protected:
    DataCheckRules() {
        std::memset(static_cast<void*>(&doc.CfgData), 0, sizeof doc.CfgData);
        std::memset(static_cast<void*>(&doc.CfgKunde), 0, sizeof doc.CfgKunde);
        for (TCfgLinieNsl& l : doc.CfgData.LinieNsl)
            l.Code = l.CodeRuhe = 255;
        doc.CfgData.WegIP.LanPppZiel = 255;
        texts.Load(ctx);
    }
    datacheck::TCheckTexts texts;
};

TEST_F(DataCheckRules, AConfigurationWithoutActivePathsGivesTheFirstErrorFirst) {
    doc.CfgData.Geraet.DevTyp = 1; // ISDN and GSM, both off
    const datacheck::TCheckResult r = datacheck::CheckCfg(doc, ctx, texts);
    ASSERT_FALSE(r.Findings.empty());
    const datacheck::TFinding& first = r.Findings.front();
    EXPECT_EQ(first.Rule, TRule::NoPathActive);
    EXPECT_EQ(first.Severity, TSeverity::Error);
    EXPECT_EQ(first.Heading, texts.AreaText[datacheck::AreaWege]);
    EXPECT_EQ(first.MsgKey, "MsgNoWayActiv");
    EXPECT_EQ(first.Message, ctx.MsgAllgText("MsgNoWayActiv"));
    EXPECT_TRUE(first.Args.empty());
    EXPECT_FALSE(r.AnyWegActive);
    EXPECT_TRUE(r.ErrorFound);
    // The record is only read.
    EXPECT_EQ(+doc.CfgData.Geraet.DevTyp, 1u);
}

TEST_F(DataCheckRules, FindingsFollowTheRuleOrderAndRaiseTheFlagOfTheirSeverity) {
    doc.CfgData.Geraet.DevTyp = 1;
    doc.CfgKunde.OptLiNr = 1;
    std::strcpy(doc.CfgData.ZielNsl[0].Name, "Zentrale");
    doc.CfgData.ZielNsl[0].Typ = 1; // TELIM
    for (int line : {40, 33}) {
        doc.CfgData.LinieNsl[line - 1].Code = 0x10;
        doc.CfgData.LinieNsl[line - 1].Ziel[0] = 1;
    }
    const datacheck::TCheckResult r = datacheck::CheckCfg(doc, ctx, texts);
    bool error = false, warning = false;
    for (std::size_t i = 0; i < r.Findings.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(r.Findings[i - 1].Rule, r.Findings[i].Rule) << "finding " << i;
        }
        (r.Findings[i].Severity == TSeverity::Error ? error : warning) = true;
    }
    EXPECT_EQ(r.ErrorFound, error);
    EXPECT_EQ(r.WarningFound, warning);
    // One finding per TELIM line above 32, in line order, the line number as its value.
    std::vector<std::string> lines;
    for (const datacheck::TFinding& f : r.Findings)
        if (f.Rule == TRule::TelimLines) {
            EXPECT_EQ(f.MsgKey, "MsgTelimZiel32");
            ASSERT_EQ(f.Args.size(), 1u);
            EXPECT_EQ(f.Message, ctx.MsgAllgText("MsgTelimZiel32") + f.Args[0]);
            lines.push_back(f.Args[0]);
        }
    EXPECT_EQ(lines, (std::vector<std::string>{"33", "40"}));
}

TEST_F(DataCheckRules, EveryTextOfTheCheckIsInTheShippedLanguageFileUnderItsSection) {
    // A key the file lacks would show "**" in place of its finding.
    const TTextService& lang = ctx.Texts();
    ASSERT_TRUE(lang.Loaded());
    for (int t = 0; t < static_cast<int>(datacheck::TText::Count); ++t) {
        const fields::TTextKey key = datacheck::TextKey(static_cast<datacheck::TText>(t));
        EXPECT_TRUE(lang.Has(key.Section, key.Key)) << key.Section << "/" << key.Key;
    }
    // The loaded texts are the rows' (the ß of a key as the file spells it).
    EXPECT_EQ(texts.AreaText[datacheck::AreaPassw], lang.Text("CheckData", "Paßw", "**"));
    EXPECT_EQ(texts.PageCtrlText[datacheck::ChannelVoice], lang.Text("PageCtrl", "PageCtrlVoice", "**"));
    EXPECT_EQ(texts.MsgJulK5Error, lang.Text("FrameSystemSchnittSt", "MsgJulK5Error", "**"));
    EXPECT_NE(texts.MsgJulK5Error, "**");
}

} // namespace
