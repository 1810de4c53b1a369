#include "record/CfgData.h"

#include "RecordBytes.h"

#include <gtest/gtest.h>

using namespace recordtest;

namespace {

struct Place {
    const char* field;
    std::size_t offset;
    void (*write)(TCfgData&);
};

// Each case writes one non-zero byte (or a word whose low byte alone is non-zero) by name; the
// byte must land at the offset summed from the area table. Words show byte order as well.
const Place kPlaces[] = {
    {"Kopf.Magic", 0, [](TCfgData& d) { d.Kopf.Magic = 0xA5; }},
    {"Kopf.CfgName", 1169, [](TCfgData& d) { d.Kopf.CfgName[0] = 'X'; }},
    {"Kopf.UserName end", 1285, [](TCfgData& d) { d.Kopf.UserName[45] = 'X'; }},
    {"Geraet.DevTyp", 1286, [](TCfgData& d) { d.Geraet.DevTyp = 0xA5; }},
    {"Geraet.PwdRetries", 1330, [](TCfgData& d) { d.Geraet.PwdRetries = 9; }},
    {"Geraet.SysWord6", 1342, [](TCfgData& d) { d.Geraet.SysWord6 = 1; }},
    {"Modul[15]", 1988, [](TCfgData& d) { d.Modul[15].Raw[0] = 1; }},
    {"Wartung", 4004, [](TCfgData& d) { d.Wartung.Raw[0] = 1; }},
    {"MsgFormat", 4188, [](TCfgData& d) { d.MsgFormat.Raw[0] = 1; }},
    {"WegIP", 40319, [](TCfgData& d) { d.WegIP.Raw[0] = 1; }},
    {"ZielNsl[3]", 49428, [](TCfgData& d) { d.ZielNsl[3].Raw[0] = 1; }},
    {"Linie[255] end", 162820, [](TCfgData& d) { d.Linie[255].Raw[367] = 1; }},
    {"Port[151]", 343276, [](TCfgData& d) { d.Port[151].Raw[0] = 1; }},
    {"EinzelMelder", 359373, [](TCfgData& d) { d.EinzelMelder.Raw[0] = 1; }},
    {"CentralServerZiel", 364545, [](TCfgData& d) { d.CentralServerZiel[0].Raw[0] = 1; }},
    {"StaticRoute", 370191, [](TCfgData& d) { d.StaticRoute.Raw[0] = 1; }},
    {"ExtUnit end", 377606, [](TCfgData& d) { d.ExtUnit.Raw[1163] = 1; }},
};

TEST(CfgData, FieldsWrittenByNameLandAtTheirRecordOffsets) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.field);
        auto data = MakeZero<TCfgData>();
        place.write(*data);
        std::size_t count = 0;
        EXPECT_EQ(OnlyNonZeroOffset(*data, count), place.offset);
        EXPECT_EQ(count, 1u);
    }
}

} // namespace
