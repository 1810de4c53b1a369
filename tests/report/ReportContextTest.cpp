// What every block uses: the names of the device type's two paths and the labels of lines and
// output ports.
#include "ReportFixture.h"

#include "record/CfgData.h"

namespace reporttest {
namespace {

TEST_F(ReportTest, PathNamesFollowTheDeviceType) {
    texts.Merge(
        "[MainForm]\nJQTYP_ISDN=I\nJQTYP_GSM=G\nJQTYP_IP=P\nJQTYP_PSTN=A\nJQTYP_GPRS=R\nJQTYP_UMTS=U\n");
    const struct {
        std::uint32_t devTyp;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "", ""},   {1, "I", "G"},  {2, "I", "P"},  {3, "P", "G"}, {4, "A", "G"},
        {5, "A", "P"}, {6, "", ""},    {7, "P", "R"},  {8, "", ""},   {9, "P", ""},
        {10, "G", ""}, {11, "U", "G"}, {12, "U", "R"}, {13, "", ""},  {0xFFFFFFFF, "", ""},
    };
    for (const auto& c : cases) {
        data.Geraet.DevTyp = c.devTyp;
        const report::TReport r(Source());
        EXPECT_EQ(r.Out.WegTypName[0], c.first) << c.devTyp;
        EXPECT_EQ(r.Out.WegTypName[1], c.second) << c.devTyp;
    }
}

TEST_F(ReportTest, LinesAndPortsAreNamedBySlotOrStraightThrough) {
    // Slot 0 holds lines 1 to 8 and ports 1 to 4, slot 1 lines 9 to 16 and ports 5 to 8.
    doc.ModulRange[0] = {1, 1, 8, 1, 4};
    doc.ModulRange[1] = {2, 9, 16, 5, 8};
    const struct {
        int n;
        int kind;
        const char* text;
    } bySlot[] = {
        {0, 0, "00-01"}, {7, 0, "00-08"}, {8, 0, "01-01"}, {15, 0, "01-08"}, {16, 0, "-"},
        {0, 1, "00-01"}, {4, 1, "01-01"}, {8, 1, "-"},     {0, 2, "-"},
    };
    {
        const report::TReport r(Source());
        for (const auto& c : bySlot)
            EXPECT_EQ(r.LineNumberText(c.n, c.kind), c.text) << c.n << " kind " << c.kind;
    }
    // Numbered straight through: the same for every kind.
    data.SchnittstAllg.Uebertragung = 1;
    {
        const report::TReport r(Source());
        for (const int kind : {0, 1, 2}) {
            EXPECT_EQ(r.LineNumberText(0, kind), "00-01");
            EXPECT_EQ(r.LineNumberText(9, kind), "00-10");
            EXPECT_EQ(r.LineNumberText(99, kind), "00-100");
        }
    }
    // A panel on an interface slot numbers its own lines from 1 in slot 1: the lines both slots
    // hold are the panel's.
    data.SchnittstAllg.Uebertragung = 0;
    doc.ModulRange[1] = {9, 1, 16, 1, 8};
    {
        const report::TReport r(Source());
        EXPECT_EQ(r.LineNumberText(3, 0), "00-04");
    }
    data.SchnittstPort[3].Aktiv = 1;
    data.SchnittstPort[3].Funktion = 3;
    {
        const report::TReport r(Source());
        EXPECT_EQ(r.LineNumberText(3, 0), "01-04");
        EXPECT_EQ(r.LineNumberText(10, 0), "01-11");
        EXPECT_EQ(r.LineNumberText(5, 1), "01-06");
    }
}

} // namespace
} // namespace reporttest
