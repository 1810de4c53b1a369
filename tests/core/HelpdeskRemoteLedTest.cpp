// The helpdesk view's remote-access lamp: lit while remote access is on and a remote-access row
// of a path the device type has enables one of its three accesses. The rows are set by their
// places in the record, as the device's configuration lays them out.
#include "core/HelpdeskPages.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TRows {
    const char* name;
    std::size_t area;  // the path's area in the record
    std::size_t first; // the first row within it
    std::size_t size;  // bytes a row
    std::size_t words[3];
    std::vector<unsigned> devTypes;
};

std::vector<TRows> Table(const TCfgData& d) {
    const auto at = [&d](const void* area) {
        return static_cast<std::size_t>(static_cast<const std::uint8_t*>(area) -
                                        reinterpret_cast<const std::uint8_t*>(&d));
    };
    return {
        {"PSTN", at(&d.WegPSTN), 46, 124, {75, 87, 91}, {4, 5, 6}},
        {"ISDN", at(&d.WegISDN), 180, 165, {100, 112, 116}, {0, 1, 2, 8}},
        {"IP", at(&d.WegIP), 213, 37, {4, 8, 12}, {2, 3, 5, 7, 9}},
        {"GSM", at(&d.WegGSM), 333, 103, {83, 87, 91}, {1, 3, 4, 10, 11}},
    };
}

void SetWord(TCfgData& d, std::size_t offset, std::uint32_t value) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&d) + offset, &value, sizeof value);
}

TEST(HelpdeskRemoteLed, EachEnableWordOfEachRowLightsItForTheDeviceTypesOfItsPath) {
    auto d = std::make_unique<TCfgData>();
    TCfgKunde k{};
    for (const TRows& rows : Table(*d))
        for (unsigned devTyp = 0; devTyp <= 12; ++devTyp)
            for (std::size_t row : {std::size_t{0}, std::size_t{7}})
                for (std::size_t word : rows.words) {
                    SCOPED_TRACE(std::string(rows.name) + " type " + std::to_string(devTyp) + " row " +
                                 std::to_string(row) + " word +" + std::to_string(word));
                    std::memset(d.get(), 0, sizeof *d);
                    d->Geraet.DevTyp = devTyp;
                    const std::size_t offset = rows.area + rows.first + row * rows.size + word;
                    SetWord(*d, offset, 1);
                    const bool ofThePath =
                        std::find(rows.devTypes.begin(), rows.devTypes.end(), devTyp) != rows.devTypes.end();
                    k.FernzuOn = 1;
                    EXPECT_EQ(hdpage::RemoteAccessLit(*d, k), ofThePath);
                    // Remote access off: dark whatever the rows say.
                    k.FernzuOn = 0;
                    EXPECT_FALSE(hdpage::RemoteAccessLit(*d, k));
                }
}

TEST(HelpdeskRemoteLed, RowsWithoutAnEnabledAccessAndTypesWithoutAPathStayDark) {
    auto d = std::make_unique<TCfgData>();
    TCfgKunde k{};
    k.FernzuOn = 1;
    for (unsigned devTyp = 0; devTyp <= 12; ++devTyp) {
        d->Geraet.DevTyp = devTyp;
        EXPECT_FALSE(hdpage::RemoteAccessLit(*d, k)) << devTyp;
    }
    // Device type 12 has none of the four paths: every row of every path enabled stays dark.
    std::memset(d.get(), 0, sizeof *d);
    for (const TRows& rows : Table(*d))
        for (std::size_t row = 0; row < 8; ++row)
            for (std::size_t word : rows.words)
                SetWord(*d, rows.area + rows.first + row * rows.size + word, 1);
    d->Geraet.DevTyp = 12;
    EXPECT_FALSE(hdpage::RemoteAccessLit(*d, k));
    d->Geraet.DevTyp = 2;
    EXPECT_TRUE(hdpage::RemoteAccessLit(*d, k));
    // Any value not 0 enables; the rows' other words (numbers, modes, the DTMF and NSL
    // accesses) do not count.
    std::memset(d.get(), 0, sizeof *d);
    d->Geraet.DevTyp = 4;
    SetWord(*d, Table(*d)[0].area + 46 + 79, 1); // PSTN DTMF
    SetWord(*d, Table(*d)[0].area + 46 + 83, 1); // PSTN NSL
    EXPECT_FALSE(hdpage::RemoteAccessLit(*d, k));
    SetWord(*d, Table(*d)[0].area + 46 + 124 * 3 + 91, 0x80000000u);
    EXPECT_TRUE(hdpage::RemoteAccessLit(*d, k));
}

} // namespace
