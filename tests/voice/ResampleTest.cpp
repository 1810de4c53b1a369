// The low-pass sets against their targets, and the roads against an ideal sine.
#include "voice/FirFilters.h"
#include "voice/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voice_tests {
namespace {

double Db(double g) {
    return 20.0 * std::log10(std::fabs(g));
}

TEST(FirSets, MeetTheirLengthsCentresAndResponses) {
    for (const voice::FirTarget& t : voice::FirTargets()) {
        SCOPED_TRACE(std::to_string(t.rate) + " Hz, quality " + std::to_string(t.quality));
        const voice::FirHalf* f = voice::SelectFir(t.rate, t.quality);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->h.size(), t.coefficients);
        EXPECT_DOUBLE_EQ(f->h[0], t.centre);
        // The stored window shape is the design's solution.
        EXPECT_NEAR(voice::DesignFir(t).beta, t.beta, 1e-6);
        const double dc = f->Response(0, t.rate);
        EXPECT_NEAR(dc, 1.0, t.quality == 2 ? 0.05 : 0.003);
        // The -3 dB point, and what is left above 4 kHz (4.4 kHz for the last few dB).
        double corner = 0;
        for (double hz = 2000; hz < 4000 && corner == 0; hz += 1)
            if (f->Response(hz, t.rate) < dc / std::sqrt(2.0)) corner = hz;
        double above4k = -300, above44 = -300;
        for (double hz = 4000; hz < t.rate / 2.0; hz += 5) {
            const double a = Db(f->Response(hz, t.rate) / dc);
            above4k = std::max(above4k, a);
            if (hz >= 4400) above44 = std::max(above44, a);
        }
        if (t.quality == 2) {
            // The short sets cannot reach their corner with that centre; they come close below it.
            EXPECT_GT(corner, 3300);
            EXPECT_LE(corner, t.cornerHz);
            EXPECT_LT(above4k, -19);
        } else {
            EXPECT_NEAR(corner, t.cornerHz, 5);
            EXPECT_LT(above4k, t.quality == 3 ? -33 : -39);
            EXPECT_LT(above44, t.quality == 3 ? -38 : -53);
        }
    }
    EXPECT_EQ(voice::SelectFir(16000, 3), nullptr);
    EXPECT_EQ(voice::SelectFir(44100, 1), nullptr);
}

TEST(Resampling, BestQualitiesFollowAnIdealSineWithin40Db) {
    for (const std::uint32_t rate : {11025u, 22050u, 44100u})
        for (const std::uint32_t out : {8000u, 9600u})
            for (const unsigned q : {3u, 4u})
                EXPECT_LT(voice::SineErrorDb(q, rate, out, 1000), -40)
                    << rate << " to " << out << ", quality " << q;
}

TEST(Resampling, SimpleRoadsFollowTheSineRoughly) {
    // Hold is a step curve, the smoothing road a gentle low-pass: both follow, neither closely.
    EXPECT_LT(voice::SineErrorDb(1, 8000, 9600, 1000), -20);
    EXPECT_LT(voice::SineErrorDb(1, 44100, 8000, 1000), -10);
    EXPECT_LT(voice::SineErrorDb(0, 44100, 8000, 1000), -3);
    EXPECT_EQ(voice::SineErrorDb(2, 16000, 8000, 1000), HUGE_VAL);
    EXPECT_EQ(voice::SineErrorDb(3, 44100, 12000, 1000), HUGE_VAL);
}

} // namespace
} // namespace voice_tests
