#pragma once
// The announcement memory as a directory: each announcement is a record (64 bytes from firmware
// 4.24 on, 36 bytes before) followed by its data; a record's NextHeader is where the next record
// starts, and erased memory (NextHeader -1) ends the directory.
#include "SimSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sim {

struct Announcement {
    std::string name;
    std::vector<std::uint8_t> data;
    std::uint16_t number = 0;   ///< 1 for the first; 0 when laid out: its place + 1
    bool complete = true;       ///< the record carries its generation's tag (0xFFFF while written)
    std::uint16_t checksum = 0; ///< as read; laid out as the 16-bit sum of the data
};

/// Record size for a setting and the firmware version (major * 100 + minor).
std::size_t AnnouncementRecordSize(AnnouncementRecords records, int fwVersion);

/// The memory bytes of the announcements from offset 0 on, in records of `recordSize`.
std::vector<std::uint8_t> LayoutAnnouncements(const std::vector<Announcement>& list, std::size_t recordSize);

/// The directory as the device holds it: records up to the first that is neither complete nor
/// being written, at most 1,024.
std::vector<Announcement> ReadAnnouncements(std::span<const std::uint8_t> memory, std::size_t recordSize);

} // namespace sim
