/*
 * Checks the byte layout of the device record by writing through field names and finding where the
 * byte lands. A table pairs each write with its expected offset, and one loop applies every row to
 * a zeroed record. Moving, resizing or padding an earlier field shifts the later offsets.
 */
#include "record/CfgData.h"

#include "RecordBytes.h"

#include <gtest/gtest.h>

using namespace recordtest;

namespace {

struct Place {
    const char* field;
    // Counted from the start of the whole record, not of the area. A row may aim inside a word:
    // 0x01000000 in a word starting at 162817 is expected at 162820, its fourth byte.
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
    {"Geraet.FctNslEvtAnwahlen", 1342, [](TCfgData& d) { d.Geraet.FctNslEvtAnwahlen = 1; }},
    {"Modul[15].Nummer", 1988, [](TCfgData& d) { d.Modul[15].Nummer = 1; }},
    {"Wartung.TimeMax", 4004, [](TCfgData& d) { d.Wartung.TimeMax = 1; }},
    {"MsgFormat", 4188, [](TCfgData& d) { d.MsgFormat.Raw[0] = 1; }},
    {"WegIP.OwnAdr", 40319, [](TCfgData& d) { d.WegIP.OwnAdr[0] = 1; }},
    {"ZielNsl[3].Name", 49428, [](TCfgData& d) { d.ZielNsl[3].Name[0] = 'X'; }},
    {"Linie[255].ModulFkt high byte", 162820, [](TCfgData& d) { d.Linie[255].ModulFkt = 0x01000000; }},
    {"Port[151].PortNr", 343276, [](TCfgData& d) { d.Port[151].PortNr = 1; }},
    {"EinzelMelder.Nak", 359373, [](TCfgData& d) { d.EinzelMelder.Nak = 1; }},
    {"CentralServerZiel[0].Name", 364545, [](TCfgData& d) { d.CentralServerZiel[0].Name[0] = 'X'; }},
    {"StaticRoute.Route[0]", 370191, [](TCfgData& d) { d.StaticRoute.Route[0].NetAdr[0] = 1; }},
    {"ExtUnit.Apn end", 377606, [](TCfgData& d) { d.ExtUnit.Apn[40] = 1; }},
};

TEST(CfgData, FieldsWrittenByNameLandAtTheirRecordOffsets) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.field);
        // A new zeroed record for each row, since a byte left from the row before would count as a
        // second one.
        auto data = MakeZero<TCfgData>();
        place.write(*data);
        std::size_t count = 0;
        EXPECT_EQ(OnlyNonZeroOffset(*data, count), place.offset);
        EXPECT_EQ(count, 1u);
    }
}

} // namespace
