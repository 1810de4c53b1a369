/*
 * Converts between a list of announcements and the bytes of the device's announcement memory. Both
 * directions take their field positions from LayoutOf(), so the two record sizes share one writer
 * and one reader. Each record stores the absolute offset of the next, and the reader follows these
 * offsets from 0 until a record is not valid, points backwards or no longer fits.
 */
#include "Announcements.h"

#include "DeviceCommands.h"

#include <algorithm>

namespace sim {

namespace {

constexpr std::size_t kMaxEntries = 1024;
constexpr std::uint16_t kTagWriting = 0xFFFF;

// In both layouts the name starts at byte 10 and is followed by checksum and tag: 10 + 22 = 32,
// then 34, ending at 36; or 10 + 50 = 60, then 62, ending at 64.
struct Layout {
    std::size_t size, nameLen, checksumAt, tagAt;
    std::uint16_t tag;
};

// Any size other than kAnnRecord36 is treated as the 64-byte layout.
Layout LayoutOf(std::size_t recordSize) {
    if (recordSize == kAnnRecord36) return {kAnnRecord36, 22, 32, 34, kAnnTag36};
    return {kAnnRecord64, 50, 60, 62, kAnnTag64};
}

void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, because shifting it as an int could run into the
    // sign bit.
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                      (static_cast<std::uint32_t>(p[3]) << 24));
}
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::size_t AnnouncementRecordSize(AnnouncementRecords records, int fwVersion) {
    switch (records) {
    case AnnouncementRecords::Bytes64:
        return kAnnRecord64;
    case AnnouncementRecords::Bytes36:
        return kAnnRecord36;
    case AnnouncementRecords::ByFirmware:
        break;
    }
    return fwVersion >= kAnnRecord64FromVersion ? kAnnRecord64 : kAnnRecord36;
}

std::vector<std::uint8_t> LayoutAnnouncements(const std::vector<Announcement>& list, std::size_t recordSize) {
    const Layout l = LayoutOf(recordSize);
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Announcement& a = list[i];
        const std::size_t at = out.size();
        out.resize(at + l.size + a.data.size(), 0);
        // Taken after the resize, which may have moved the buffer.
        std::uint8_t* r = out.data() + at;
        // The buffer now ends where the next record will start. With 36-byte records and data of
        // 10 and 4 bytes, the first points to 46 and the second to 46 + 36 + 4 = 86, the end of
        // the memory.
        Put32(r, static_cast<std::uint32_t>(out.size()));
        Put32(r + 4, static_cast<std::uint32_t>(a.data.size()));
        Put16(r + 8, a.number != 0 ? a.number : static_cast<std::uint16_t>(i + 1));
        // Cuts a long name one byte short of its field; the zero fill then leaves a terminator.
        std::copy_n(a.name.begin(), std::min(a.name.size(), l.nameLen - 1), r + 10);
        std::uint16_t sum = 0;
        for (std::uint8_t b : a.data)
            sum = static_cast<std::uint16_t>(sum + b);
        Put16(r + l.checksumAt, sum);
        Put16(r + l.tagAt, a.complete ? l.tag : kTagWriting);
        std::copy(a.data.begin(), a.data.end(), r + l.size);
    }
    return out;
}

std::vector<Announcement> ReadAnnouncements(std::span<const std::uint8_t> memory, std::size_t recordSize) {
    const Layout l = LayoutOf(recordSize);
    std::vector<Announcement> list;
    std::size_t at = 0;
    while (list.size() < kMaxEntries && at + l.size <= memory.size()) {
        const std::uint8_t* r = memory.data() + at;
        const auto next = static_cast<std::int32_t>(Get32(r));
        const std::uint16_t tag = Get16(r + l.tagAt);
        // Erased memory also reads as 0xFFFF in the tag, the same as a record being written, so
        // the negative offset is what ends the directory there.
        if (next < 0 || (tag != l.tag && tag != kTagWriting)) break;
        Announcement a;
        a.number = Get16(r + 8);
        const auto* name = reinterpret_cast<const char*>(r + 10);
        // A name that fills its field without a zero byte is taken at full length.
        a.name.assign(name, std::find(name, name + l.nameLen, '\0'));
        a.checksum = Get16(r + l.checksumAt);
        a.complete = tag == l.tag;
        const std::size_t dataAt = at + l.size;
        // A stored size beyond the memory is cut to what is there. The loop condition guarantees
        // that dataAt is within the memory, so the subtraction cannot wrap.
        const std::size_t size = std::min<std::size_t>(Get32(r + 4), memory.size() - dataAt);
        a.data.assign(memory.begin() + static_cast<std::ptrdiff_t>(dataAt),
                      memory.begin() + static_cast<std::ptrdiff_t>(dataAt + size));
        list.push_back(std::move(a));
        // The record itself is already in the list; only the walk ends here.
        if (static_cast<std::size_t>(next) <= at) break; // a record pointing back would loop
        at = static_cast<std::size_t>(next);
    }
    return list;
}

} // namespace sim
