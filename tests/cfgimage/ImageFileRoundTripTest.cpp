// The main test of the image: a configuration of every device type whose fields carry values
// apart from their defaults survives writing and reading byte for byte.
#include "cfgimage/ImageRoundTrip.h"
#include "rtl/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class ImageFileRoundTrip : public imagert::ImageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ImageFileRoundTrip, FilledConfigurationSurvives) {
    const int t = GetParam();
    FreshRecord(t);
    imagert::FillNonDefault(*f, t);
    const auto data = std::make_unique<TCfgData>(f->CfgData);
    const TCfgKunde kunde = f->CfgKunde;

    const std::string name = Path("rt.kfg");
    ASSERT_TRUE(WriteImage(name));
    EXPECT_EQ(imagert::DiffData(*data, f->CfgData, {}), "") << "writing changed the record";
    ASSERT_EQ(ReadImage(name), 1);
    EXPECT_EQ(imagert::DiffData(*data, f->CfgData, imagert::KnownLosses()), "") << "device type " << t;
    EXPECT_EQ(imagert::DiffKunde(kunde, f->CfgKunde, imagert::KnownLosses()), "") << "device type " << t;

    // The written images are the seeds of the reader's fuzz target.
    if (const char* corpus = std::getenv("ORVELL_FUZZ_CORPUS"); corpus != nullptr && *corpus != 0) {
        rtl::ForceDirectories(corpus);
        rtl::CopyFile(name, std::string(corpus) + "/type" + std::to_string(t) + ".kfg", false);
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, ImageFileRoundTrip, ::testing::Range(0, 13),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Type" + std::to_string(p.param);
                         });

} // namespace
