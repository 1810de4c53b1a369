#pragma once
// The data the simulated device stores, addressed by data type and offset: the configuration
// image (a written image becomes the stored one only when the device accepts it), the
// announcement memory (flash-like: erased bytes read 0xFF) and the code areas of the
// extension modules (what an upload wrote, from offset 0).
#include "SimSettings.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

class DeviceMemory {
public:
    DeviceMemory(std::uint32_t imageCapacity, std::uint32_t voiceCapacity, std::uint32_t moduleCapacity = 0);

    bool Knows(std::uint8_t type) const;
    /// Configuration: length of the stored image; announcements: end of the written part.
    std::uint32_t Size(std::uint8_t type) const;
    std::uint32_t Capacity(std::uint8_t type) const;

    /// Starts a new written image (configuration) or erases [first, first + count) (announcements).
    void Erase(std::uint8_t type, std::uint32_t first, std::uint32_t count);
    /// False, and nothing written, when the block would end beyond the capacity.
    bool Write(std::uint8_t type, std::uint32_t offset, std::span<const std::uint8_t> data);
    /// The stored bytes of [offset, offset + count), cut at the end of the data; empty when the
    /// offset lies at or beyond it.
    std::vector<std::uint8_t> Read(std::uint8_t type, std::uint32_t offset, std::uint32_t count) const;

    /// Decides on the written image; an accepted image replaces the stored one.
    bool CommitImage(ConfigVerdict verdict);
    const std::vector<std::uint8_t>& Image() const { return image_; }
    const std::vector<std::uint8_t>& WrittenImage() const { return written_; }
    void SetImage(std::vector<std::uint8_t> image);
    const std::vector<std::uint8_t>& Voice() const { return voice_; }
    /// Replaces the announcement memory from offset 0 on; the rest reads erased.
    void SetVoice(std::span<const std::uint8_t> bytes);
    /// What was written to a module's code area since its write request.
    const std::vector<std::uint8_t>& Module(std::uint8_t type) const;
    void ClearModule(std::uint8_t type);

    /// Bytes 0-1 of an image hold, little-endian, the 16-bit sum of all bytes after them.
    static bool ImageSumRight(std::span<const std::uint8_t> image);
    /// Bytes 0-1 made to hold that sum, for an image whose content a test changed.
    static void SetImageSum(std::vector<std::uint8_t>& image);

private:
    std::uint32_t imageCapacity_;
    std::vector<std::uint8_t> image_;
    std::vector<std::uint8_t> written_;
    std::vector<std::uint8_t> voice_;
    std::uint32_t voiceEnd_ = 0;
    std::uint32_t moduleCapacity_;
    std::vector<std::uint8_t> modules_[3];
};

} // namespace sim
