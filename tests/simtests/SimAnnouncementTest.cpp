// The announcement directory and its blocks in both record sizes, and the extension-module
// uploads, through the data functions as the program runs them.
#include "SimProgramLink.h"
#include "SimTestLink.h"

#include "DeviceCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace sim;
using simtest::DataFct;
using simtest::Got;
using simtest::ProgramLink;
using Bytes = std::vector<std::uint8_t>;

// Builds a write request: a count byte and the data follow the offset, then zeros fill the payload
// to a fixed 247 bytes. The count byte alone tells how much of it is data, so the two-byte tag
// write travels at the same length as a full block. Callers pass at most 240 bytes; the resize
// would cut off what goes past 247.
Bytes WriteBlock(std::uint8_t type, std::uint32_t offset, const Bytes& data) {
    Bytes p = DataFct(type, DKMD_DAFCT_WRITE, {offset});
    p.push_back(static_cast<std::uint8_t>(data.size()));
    p.insert(p.end(), data.begin(), data.end());
    p.resize(247, 0);
    return p;
}
// Reads four bytes, low byte first; the caller makes sure that they exist. The top byte is widened
// to unsigned before the shift, so erased memory comes out as 0xFFFFFFFF.
std::uint32_t U32(const Bytes& p, std::size_t at) {
    return static_cast<std::uint32_t>(p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) |
                                      (static_cast<std::uint32_t>(p[at + 3]) << 24));
}
// Steps of three modulo 256 repeat after 256 bytes, not after the 240 of a block, so a swapped or
// misplaced block shows up in a comparison. With seed 1 the data starts 1, 4, 7, and its second
// block starts with 209.
Bytes Sample(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 3 + seed);
    return b;
}

/// The read blocks of one read request, joined; each block names its offset.
Bytes Read(ProgramLink& link, std::uint8_t type, std::uint32_t offset, std::uint32_t count) {
    const auto got = link.Send('2', DKMD_DAFCT, DataFct(type, 6, {offset, count}));
    Bytes data;
    for (const Got& g : got) {
        // The ACK and frames with other commands carry no read data and are passed over.
        if (!g.Is('2', BMLD_DATA_ACCESS)) continue;
        EXPECT_EQ(g.payload[1], DMLD_VFCT_READ);
        // Each block has to start where the data so far ends, which rules out gaps, overlaps and
        // blocks out of order.
        EXPECT_EQ(U32(g.payload, 2), offset + data.size());
        // Byte 6 of a read block is its data count and the data starts at byte 7.
        data.insert(data.end(), g.payload.begin() + 7, g.payload.begin() + 7 + g.payload[6]);
    }
    return data;
}

// Pairs a firmware version with the directory record it must lead to: the record's size and the
// tag in its last two bytes.
struct RecordCase {
    const char* name;
    std::uint8_t major, minor;
    std::size_t record;
    std::uint16_t tag;
};

class SimAnnouncementRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(SimAnnouncementRecords, DirectoryIsReadRecordByRecordAndTheDataFetched) {
    const RecordCase& c = GetParam();
    SimSettings s;
    // The version has to be in the settings before the link is built from them, as it decides
    // which record layout the device uses.
    s.identity.fwMajor = c.major;
    s.identity.fwMinor = c.minor;
    ProgramLink link(s);
    const std::vector<Announcement> list = {{"Einbruch", Sample(300, 1)}, {"Feuer", Sample(1000, 2)}};
    link.device.SetAnnouncements(list);
    link.Login();
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_RD_REQ))), "ACK 1b");
    const auto size = link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_GETSIZE));
    ASSERT_EQ(simtest::Show(size), "ACK 2f");
    // The used size counts a record for each announcement as well as the data: with 64-byte
    // records 2 * 64 + 300 + 1000 = 1428.
    EXPECT_EQ(U32(size[1].payload, 2), 2 * c.record + 1300);
    EXPECT_EQ(U32(size[1].payload, 6), s.voiceCapacity);

    // Record by record, as the program walks the directory, until the erased memory ends it.
    std::uint32_t at = 0;
    std::vector<std::pair<std::string, std::uint32_t>> entries; // name, data offset
    std::vector<std::uint32_t> sizes;
    // Two records and the erased one after them take three passes; the limit of five keeps a
    // directory that links back to itself from looping forever.
    for (int i = 0; i < 5; ++i) {
        const Bytes r = Read(link, kDataVoice, at, static_cast<std::uint32_t>(c.record));
        ASSERT_EQ(r.size(), c.record);
        // Read as signed, the erased value 0xFFFFFFFF becomes -1 and ends the walk.
        const auto next = static_cast<std::int32_t>(U32(r, 0));
        // The tag is found from the end of the record, so the same line serves both record sizes.
        const auto tag = static_cast<std::uint16_t>(r[c.record - 2] | (r[c.record - 1] << 8));
        if (next < 0 || tag != c.tag) break;
        EXPECT_EQ(r[8], i + 1);
        // The name runs from byte 10 to its first zero, and the announcement's data follows its
        // record directly.
        entries.emplace_back(std::string(reinterpret_cast<const char*>(&r[10])),
                             static_cast<std::uint32_t>(at + c.record));
        sizes.push_back(U32(r, 4));
        // The link is an offset from the start of the memory, not a distance from this record.
        at = static_cast<std::uint32_t>(next);
    }
    // Stops here when the walk found too little, as the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "Einbruch");
    EXPECT_EQ(entries[1].first, "Feuer");
    // The second announcement can be found only through the first record's link, and its 1000
    // bytes exceed what a one-byte count can describe, so Read has to join several blocks.
    EXPECT_EQ(Read(link, kDataVoice, entries[1].second, sizes[1]), list[1].data);
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_STOP, {0}))), "ACK 1b");
}

// Versions 4.23 and 4.24 stand on either side of the change from the 36 to the 64 record
// constants.
INSTANTIATE_TEST_SUITE_P(Table, SimAnnouncementRecords,
                         testing::Values(RecordCase{"Firmware711", 7, 11, kAnnRecord64, kAnnTag64},
                                         RecordCase{"Firmware424", 4, 24, kAnnRecord64, kAnnTag64},
                                         RecordCase{"Firmware423", 4, 23, kAnnRecord36, kAnnTag36}),
                         [](const testing::TestParamInfo<RecordCase>& i) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // and free of spaces and punctuation.
                             return std::string(i.param.name);
                         });

TEST(SimAnnouncements, AnUploadAsTheProgramWritesItReadsBackAsADirectory) {
    ProgramLink link;
    link.Login();
    const std::vector<std::pair<std::string, Bytes>> local = {{"Ansage1", Sample(500, 7)},
                                                              {"Ansage2", Sample(70, 9)}};
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_WR_REQ))), "ACK 1b");
    const auto size = link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_GETSIZE));
    ASSERT_EQ(simtest::Show(size), "ACK 2f");
    // The second size value is the capacity; it serves as the length to erase, so that no older
    // record is left behind the new ones.
    const std::uint32_t total = U32(size[1].payload, 6);
    // An empty device: the first record reads erased.
    EXPECT_EQ(U32(Read(link, kDataVoice, 0, 64), 0), 0xFFFFFFFFu);
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_DELETE, {0, total}))),
              "ACK 1b");
    std::uint32_t start = 0;
    for (std::size_t i = 0; i < local.size(); ++i) {
        const auto& [name, data] = local[i];
        // The offset of the next record goes into this one's header: 0 + 64 + 500 = 564 for the
        // first, 564 + 64 + 70 = 698 for the second.
        const std::uint32_t end = start + 64 + static_cast<std::uint32_t>(data.size());
        Bytes header(64, 0);
        // Both numbers are stored low byte first, the link at byte 0 and the data length at byte
        // 4; a length of 500 becomes F4 01 00 00.
        for (int b = 0; b < 4; ++b) {
            header[b] = static_cast<std::uint8_t>(end >> (8 * b));
            header[4 + b] = static_cast<std::uint8_t>(data.size() >> (8 * b));
        }
        header[8] = static_cast<std::uint8_t>(i + 1);
        std::copy(name.begin(), name.end(), header.begin() + 10);
        header[62] = header[63] = 0xFF; // being written
        EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, WriteBlock(kDataVoice, start, header))), "ACK");
        // 500 bytes go out as blocks of 240, 240 and 20; 70 bytes fit in one.
        for (std::size_t off = 0; off < data.size(); off += 240) {
            const Bytes part(data.begin() + off, data.begin() + std::min(data.size(), off + 240));
            EXPECT_EQ(simtest::Show(link.Send(
                          '2', DKMD_DAFCT,
                          WriteBlock(kDataVoice, start + 64 + static_cast<std::uint32_t>(off), part))),
                      "ACK");
        }
        if (i == 0) {
            // Read back while its header is still being written.
            const auto during = link.device.Announcements();
            ASSERT_EQ(during.size(), 1u);
            EXPECT_FALSE(during[0].complete);
        }
        // The tag is written last, over the two FF bytes. An upload that breaks off before this
        // point therefore stays marked as incomplete.
        EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, WriteBlock(kDataVoice, start + 62, {0x48, 0x02}))),
                  "ACK");
        start = end;
    }
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(kDataVoice, DKMD_DAFCT_STOP, {0}))), "ACK 1b");
    const auto dir = link.device.Announcements();
    ASSERT_EQ(dir.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dir[i].name, local[i].first);
        EXPECT_EQ(dir[i].data, local[i].second);
        EXPECT_EQ(dir[i].number, i + 1);
        EXPECT_TRUE(dir[i].complete);
    }
}

// ---- extension-module uploads ----

struct ModuleCase {
    const char* name;
    std::uint8_t type;
    std::uint16_t lengthField; ///< as written into the header; the right one is the payload size
    // The two outcomes are BSTAT_ACK for a matching length and a refusal for a wrong one.
    std::string stopAnswer;
};

class SimModuleUpload : public testing::TestWithParam<ModuleCase> {};

TEST_P(SimModuleUpload, TakesTheCodeFromItsHeaderOnAndChecksItsLength) {
    const ModuleCase& c = GetParam();
    ProgramLink link;
    link.Login();
    const Bytes payload = Sample(600, 4);
    // The header is two 16-bit words, low byte first: the address 12, then the length field. A
    // length of 600 is sent as 58 02.
    Bytes sent{12, 0, static_cast<std::uint8_t>(c.lengthField),
               static_cast<std::uint8_t>(c.lengthField >> 8)};
    sent.insert(sent.end(), payload.begin(), payload.end());
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(c.type, DKMD_DAFCT_WR_REQ))), "ACK 1b");
    const auto size = link.Send('2', DKMD_DAFCT, DataFct(c.type, DKMD_DAFCT_GETSIZE));
    ASSERT_EQ(simtest::Show(size), "ACK 2f");
    EXPECT_EQ(size[1].payload[0], c.type);
    EXPECT_EQ(U32(size[1].payload, 2), 0u);
    // Header and code travel as one stream of 604 bytes, in blocks of 240, 240 and 124.
    for (std::size_t off = 0; off < sent.size(); off += 240) {
        const Bytes part(sent.begin() + off, sent.begin() + std::min(sent.size(), off + 240));
        EXPECT_EQ(simtest::Show(
                      link.Send('2', DKMD_DAFCT, WriteBlock(c.type, static_cast<std::uint32_t>(off), part))),
                  "ACK");
    }
    // The length is judged at the stop: until then the blocks of the wrong-length case are
    // acknowledged like the others.
    EXPECT_EQ(simtest::Show(link.Send('2', DKMD_DAFCT, DataFct(c.type, DKMD_DAFCT_STOP, {0}))), c.stopAnswer);
    const auto ups = link.device.ModuleUploads();
    // The upload is recorded even when the stop was refused, and its code is all that followed the
    // header, whatever the length field said.
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].dataType, c.type);
    EXPECT_EQ(ups[0].address, 12);
    EXPECT_EQ(ups[0].code, payload);
}

// The last case claims 612 bytes for a payload of 600.
INSTANTIATE_TEST_SUITE_P(Table, SimModuleUpload,
                         testing::Values(ModuleCase{"Jez", kDataModuleJez, 600, "ACK 1b"},
                                         ModuleCase{"Jeq", kDataModuleJeq, 600, "ACK 1b"},
                                         ModuleCase{"Juq", kDataModuleJuq, 600, "ACK 1b"},
                                         ModuleCase{"WrongLength", kDataModuleJez, 612, "ACK 1c"}),
                         [](const testing::TestParamInfo<ModuleCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
