// Port records: a port of every function with a record survives writing and reading (apart
// from what the image does not carry), one head is checked byte by byte, the power-down
// times come from the settings, and a head naming a port the record does not hold is refused.
#include "ImageBlocksFixture.h"
#include "cfgimage/ImageRoundTrip.h"
#include "core/Globalfkt.h"
#include "rtl/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using imageblocks::Bytes;

class ImagePorts : public imageblocks::BlocksTest {
protected:
    void Reset() override {
        BlocksTest::Reset();
        k->OptBereich = 1;
        k->OptFlags = kCfgOptAlSim;
    }
    std::uint16_t Write(int port, int forcedArea = -1) {
        return static_cast<std::uint16_t>(std::stoul(img->BuildPortRecord(port, forcedArea)));
    }
    /// A port with every field some function carries set apart from its default; the image
    /// keeps only those of the port's own function.
    TCfgPort& Fill(int n, std::uint32_t fkt) {
        TCfgPort& p = d->Port[n];
        p.PortNr = static_cast<std::uint32_t>(n);
        std::snprintf(p.Bez, sizeof p.Bez, "Ausgang %d", n);
        p.Invers = 1;
        p.AlSim = 1;
        p.Belegt = 1;
        imagert::FillPortFunction(p, fkt);
        return p;
    }
};

TEST_F(ImagePorts, EveryFunctionSurvives) {
    const std::uint32_t functions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    std::vector<std::uint16_t> heads;
    for (std::uint32_t f : functions)
        heads.push_back(Write(static_cast<int>(Fill(static_cast<int>(f) * 10 + 1, f).PortNr)));
    std::vector<TCfgPort> before(std::begin(d->Port), std::end(d->Port));
    std::memset(d->Port, 0, sizeof d->Port);
    Attach();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const int n = static_cast<int>(functions[i]) * 10 + 1;
        ASSERT_EQ(img->ParsePortRecord(heads[i]), n);
        EXPECT_EQ(Bytes(d->Port[n]), Bytes(before[static_cast<std::size_t>(n)]))
            << "function " << functions[i];
    }
}

TEST_F(ImagePorts, HeadAndFunctionRecordLayout) {
    TCfgPort& p = Fill(5, 0);
    std::strcpy(p.Bez, "R");
    const std::uint16_t head = Write(5);
    // Name at 4, function record at 8, head at 24.
    ASSERT_EQ(head, 24);
    const std::vector<std::uint8_t> expected = {5, 0, 4, 0, 0x30, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                                                0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(img->DynaSpeicher + 24, img->DynaSpeicher + 52), expected);
    const std::vector<std::uint8_t> fn = {0x0F, 0, 0, 0, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(img->DynaSpeicher + 8, img->DynaSpeicher + 24), fn);
}

TEST_F(ImagePorts, ImageOnlyValuesAndLosses) {
    // The area of the port is not carried: it reads back as 0.
    TCfgPort& a = Fill(1, 3);
    a.Bereich = 6;
    // Without the area option a function-3 port carries only area 0.
    doc.CfgKunde.OptBereich = 0;
    const std::uint16_t h1 = Write(1);
    // A function-8 port with a short time reads back with 20.
    TCfgPort& b = Fill(2, 8);
    b.Zeit1 = 1;
    const std::uint16_t h2 = Write(2);
    // Written as function 3 for the image only: the record keeps function 7.
    doc.CfgKunde.OptBereich = 1;
    Fill(3, 7);
    const std::uint16_t h3 = Write(3, 4);
    EXPECT_EQ(+d->Port[3].Fkt, 7u);
    EXPECT_EQ(+d->Port[3].Bereiche[4], 0u);

    std::memset(d->Port, 0, sizeof d->Port);
    Attach();
    ASSERT_EQ(img->ParsePortRecord(h1), 1);
    ASSERT_EQ(img->ParsePortRecord(h2), 2);
    ASSERT_EQ(img->ParsePortRecord(h3), 3);
    EXPECT_EQ(+d->Port[1].Bereich, 0u);
    EXPECT_EQ(+d->Port[1].Bereiche[0], 1u);
    EXPECT_EQ(+d->Port[1].Bereiche[9], 0u);
    EXPECT_EQ(+d->Port[2].Zeit1, 20u);
    EXPECT_EQ(+d->Port[3].Fkt, 3u);
    EXPECT_EQ(+d->Port[3].Bereiche[4], 1u);
}

TEST_F(ImagePorts, PowerDownTimesComeFromTheSettings) {
    {
        rtl::TIniFile ini(gf.SettingsFileName());
        ini.WriteString("PowerDown", "LinkTmo2Reset", "90");
        ini.WriteString("PowerDown", "LinkTmo2Retry", "kaputt");
    }
    TCfgPort& p = Fill(4, 8);
    p.LinkTmo2Reset = 1;
    p.LinkTmo2Retry = 2;
    const std::uint16_t head = Write(4);
    EXPECT_EQ(+p.LinkTmo2Reset, 90u);
    // A value that is no number gives the default instead of stopping the save.
    EXPECT_EQ(+p.LinkTmo2Retry, 180u);
    Attach();
    std::memset(d->Port, 0, sizeof d->Port);
    ASSERT_EQ(img->ParsePortRecord(head), 4);
    EXPECT_EQ(+d->Port[4].LinkTmo2Reset, 90u);
}

TEST_F(ImagePorts, DamagedHeadsAreRefused) {
    Fill(0, 7);
    const std::uint16_t head = Write(0);
    Attach();
    const std::vector<std::uint8_t> dyn(img->DynaSpeicher, img->DynaSpeicher + img->DynaFill);
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::uint32_t size;
    };
    const Damage cases[] = {
        {"port number 152", head, 152, 0},
        {"port number 255", head, 255, 0},
        {"function record outside", head + 11u, 0x7F, 0},
        {"head cut by the end", 0, 0, head + 20u},
        {"name outside", head + 3u, 0x7F, 0},
    };
    for (const Damage& c : cases) {
        std::memcpy(img->DynaSpeicher, dyn.data(), dyn.size());
        if (c.size == 0) img->DynaSpeicher[c.at] = c.value;
        Attach(c.size != 0 ? c.size : img->DynaFill);
        EXPECT_EQ(img->ParsePortRecord(head), -1) << c.what;
    }
    EXPECT_EQ(Bytes(d->Port[152 - 1]), Bytes(TCfgPort{}));
}

} // namespace
