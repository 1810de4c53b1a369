// The level measurement of a fire-panel line without a window: the device's fraction code, the
// recommended thresholds, and which report is taken for which request.
#include "core/LinieMessung.h"
#include "core/LinieBmaPara.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using linemess::TMeasurement;
using Report = std::vector<std::uint8_t>;

TEST(LinieMessung, FractionCodesGiveTheTenthsDigit) {
    // The table has to be kept as it stands, since no simple scaling gives it. Truncating code *
    // 10 / 16 turns code 1 into 0 instead of 1, and rounding it turns code 9 (5.625) into 6
    // instead of 5.
    const int tenths[16] = {0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 7, 7, 8, 8, 9};
    for (int code = 0; code < 16; ++code)
        EXPECT_EQ(linemess::Tenths(code), tenths[code]) << code;
    // Codes outside 0 to 15 give 0 rather than an error; -1 and 16 are the nearest ones on either
    // side.
    for (int code : {-1, 16, 127, -128})
        EXPECT_EQ(linemess::Tenths(code), 0) << code;
}

TEST(LinieMessung, RecommendedThresholds) {
    struct Case {
        std::uint32_t level, tenths, flags;
        int recommended;
    };
    // The tenths count: 1.3 gives 0 but 1.6 gives 1. Flags 2 and 3 give 1 for 12.5 and 22.0 alike,
    // while 255 gives the same 11 as flags 0. As 255 has the bits of 2 and 3 set too, the flags
    // must be compared as a whole value and not bit by bit.
    const Case cases[] = {
        {12, 5, 0, 11}, {22, 0, 0, 19}, {1, 3, 0, 0},   {1, 6, 0, 1},     {2, 0, 0, 1},
        {15, 0, 0, 14}, {16, 0, 0, 14}, {21, 0, 0, 19}, {30, 0, 0, 27},   {31, 0, 0, 31},
        {0, 4, 0, 0},   {12, 5, 2, 1},  {22, 0, 3, 1},  {12, 5, 255, 11},
    };
    for (const Case& c : cases) {
        TMeasurement m;
        // Both readings get the same level and tenths, so one expected number checks both
        // recommendations; they share the one Flags word.
        m.RuhePegel = m.AlarmPegel = c.level;
        m.RuheKlasse = m.AlarmKlasse = c.tenths;
        m.Flags = c.flags;
        EXPECT_EQ(m.RecommendedRuhe(), c.recommended) << c.level << "." << c.tenths << " flags " << c.flags;
        EXPECT_EQ(m.RecommendedAlarm(), c.recommended);
    }
    // A reading of 0 and 0 counts as none, but a second number of 1 is enough to make level 0
    // valid. Level 255 is not valid even with a second number of 3.
    EXPECT_FALSE(linemess::Valid(0, 0));
    EXPECT_FALSE(linemess::Valid(255, 3));
    EXPECT_TRUE(linemess::Valid(0, 1));
    EXPECT_EQ(linemess::LevelText(12, 5), "12.5");
}

class Measurement : public ::testing::Test {
protected:
    Measurement() { m.Shows(2, 40); }
    // The log is replaced and not appended to, which the exact comparisons after a second report
    // rely on.
    bool Take(const Report& r) { return m.Take(r.data(), r.size(), log); }
    TMeasurement m;
    std::string log;
    // Byte 1 is the level, byte 2 the fraction code, byte 3 the resistor and byte 4 the flags.
    // Here that reads 12, code 8 for 5 tenths, 1 and 2. Byte 3 is used only when the request was
    // for an alarm measurement.
    const Report quiescent{10, 12, 8, 1, 2};
    const Report alarm{10, 22, 3, 1, 255};
};

// The running measurement, not the report, says which words it fills; one report answers one
// request.
TEST_F(Measurement, AnAcknowledgedRequestTakesItsOneReport) {
    m.Ask(2, 40, linemess::Ruhe);
    // An acknowledgement of the wrong kind is refused but does not end the request, so the right
    // one still succeeds afterwards.
    EXPECT_FALSE(m.Acknowledged(linemess::Alarm)) << "no alarm measurement was asked for";
    EXPECT_EQ(m.Status, 0u);
    ASSERT_TRUE(m.Acknowledged(linemess::Ruhe));
    EXPECT_EQ(m.Status, 1u);
    ASSERT_TRUE(Take(quiescent));
    EXPECT_EQ(log, "RuhePegel:12");
    EXPECT_EQ(m.Status, 3u);
    EXPECT_EQ(m.RuhePegel, 12u);
    EXPECT_EQ(m.RuheKlasse, 5u);
    EXPECT_EQ(m.Flags, 2u);
    EXPECT_EQ(m.Widerstand, 0u) << "a quiescent report carries no resistor";
    EXPECT_FALSE(m.Outstanding());
    EXPECT_FALSE(Take(quiescent)) << "a second report answers nobody";

    // A finished measurement does not block the next one; the same object can be asked again
    // without Clear.
    m.Ask(2, 40, linemess::Alarm);
    ASSERT_TRUE(m.Acknowledged(linemess::Alarm));
    ASSERT_TRUE(Take(quiescent)) << "whatever the device measured, it answers the alarm request";
    EXPECT_EQ(log, "AlarmPegel:12");
    EXPECT_EQ(m.AlarmPegel, 12u);
    EXPECT_EQ(m.Widerstand, 1u);
    EXPECT_EQ(m.RuhePegel, 12u) << "the quiescent reading stays";
}

// A report nobody asked for, one before the acknowledgement, one after the request was given up
// and one for a line or module the page no longer shows change nothing; nor does a short one.
TEST_F(Measurement, OtherReportsChangeNothing) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and must work on the
        // measurement passed in.
        void (*before)(TMeasurement&);
        Report report;
    };
    const Case cases[] = {
        {"not asked", [](TMeasurement&) {}, {10, 12, 8, 1, 2}},
        {"not acknowledged", [](TMeasurement& m) { m.Ask(2, 40, linemess::Ruhe); }, {10, 12, 8, 1, 2}},
        {"given up",
         [](TMeasurement& m) {
             m.Ask(2, 40, linemess::Ruhe);
             m.Acknowledged(linemess::Ruhe);
             // The acknowledgement has already come when the request is given up, so a report
             // arriving late must still be refused.
             m.Cancel();
         },
         {10, 12, 8, 1, 2}},
        {"another line shown",
         [](TMeasurement& m) {
             m.Ask(2, 40, linemess::Ruhe);
             m.Acknowledged(linemess::Ruhe);
             m.Shows(2, 41);
         },
         {10, 12, 8, 1, 2}},
        {"another module shown",
         [](TMeasurement& m) {
             m.Ask(2, 40, linemess::Alarm);
             m.Acknowledged(linemess::Alarm);
             m.Shows(3, 40);
         },
         {10, 12, 8, 1, 2}},
        {"short",
         [](TMeasurement& m) {
             m.Ask(2, 40, linemess::Ruhe);
             m.Acknowledged(linemess::Ruhe);
         },
         {10, 12, 8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMeasurement t;
        t.Shows(2, 40);
        c.before(t);
        // Read after the setup, because an acknowledged request has already moved the status on.
        // The refused report must leave it as it is then, which need not be 0.
        const std::uint32_t status = t.Status;
        EXPECT_FALSE(t.Take(c.report.data(), c.report.size(), log));
        EXPECT_EQ(t.Status, status);
        EXPECT_EQ(t.RuhePegel, 0u);
        EXPECT_EQ(t.AlarmPegel, 0u);
    }
}

TEST_F(Measurement, ClearKeepsTheLineShown) {
    m.Ask(2, 40, linemess::Ruhe);
    m.Acknowledged(linemess::Ruhe);
    ASSERT_TRUE(Take(quiescent));
    // Clear drops the readings, status and flags but not the module and line shown. The request
    // below is answered without another call of Shows, which would fail if Clear forgot them.
    m.Clear();
    EXPECT_EQ(m.Status, 0u);
    EXPECT_EQ(m.RuhePegel, 0u);
    EXPECT_EQ(m.Flags, 0u);
    m.Ask(2, 40, linemess::Alarm);
    m.Acknowledged(linemess::Alarm);
    EXPECT_TRUE(Take(alarm));
}

TEST(LinieBmaPara, ThresholdRules) {
    // The argument selects a kind and not a level; a kind without a limit, such as 7, gives no
    // value, which callers must tell apart from a limit of 0.
    EXPECT_EQ(bmapara::MaxThreshold(0), 15);
    EXPECT_EQ(bmapara::MaxThreshold(3), 30);
    EXPECT_EQ(bmapara::MaxThreshold(16), 30);
    EXPECT_FALSE(bmapara::MaxThreshold(7).has_value());
    // 9 x 1.15 = 10.35, cut to 10: 10 is not above it, 11 is.
    EXPECT_FALSE(bmapara::AlarmAboveRuhe(10, 9));
    EXPECT_TRUE(bmapara::AlarmAboveRuhe(11, 9));
    EXPECT_TRUE(bmapara::AlarmAboveRuhe(1, 0));
    // 20 x 1.15 is exactly 23, and the alarm threshold must lie above that, so 23 fails and 24
    // passes.
    EXPECT_FALSE(bmapara::AlarmAboveRuhe(23, 20));
    EXPECT_TRUE(bmapara::AlarmAboveRuhe(24, 20));
    // The reported number is a code and not the resistor's own value: 1 becomes 3, and 2 has no
    // counterpart.
    EXPECT_EQ(bmapara::ReportedResistor(0), 0u);
    EXPECT_EQ(bmapara::ReportedResistor(1), 3u);
    EXPECT_FALSE(bmapara::ReportedResistor(2).has_value());
}

} // namespace
