/*
 * Keeps three kinds of storage behind one interface of type and offset. Configuration blocks
 * gather in written_, and CommitImage alone moves them to image_, which is what Size and Read
 * show; SetImage bypasses that step. Announcements go straight into a buffer of fixed size, with
 * voiceEnd_ marking how far it was filled. Module areas grow as they are written and are looked at
 * through Module, since Read returns nothing for them.
 */
#include "DeviceMemory.h"

#include "DeviceCommands.h"

#include <algorithm>

namespace sim {

namespace {

bool IsModule(std::uint8_t type) {
    return type >= kDataModuleJez && type <= kDataModuleJuq;
}

} // namespace

DeviceMemory::DeviceMemory(std::uint32_t imageCapacity, std::uint32_t voiceCapacity,
                           std::uint32_t moduleCapacity)
    : imageCapacity_(imageCapacity), voice_(voiceCapacity, 0xFF), moduleCapacity_(moduleCapacity) {}

bool DeviceMemory::Knows(std::uint8_t type) const {
    // With the default module capacity of 0 the device has no modules, and Write then refuses
    // their types.
    return type == kDataConfig || type == kDataVoice || (IsModule(type) && moduleCapacity_ > 0);
}

std::uint32_t DeviceMemory::Size(std::uint8_t type) const {
    if (type == kDataConfig) return static_cast<std::uint32_t>(image_.size());
    if (type == kDataVoice) return voiceEnd_;
    if (IsModule(type)) return static_cast<std::uint32_t>(Module(type).size());
    return 0;
}

std::uint32_t DeviceMemory::Capacity(std::uint8_t type) const {
    if (type == kDataConfig) return imageCapacity_;
    if (type == kDataVoice) return static_cast<std::uint32_t>(voice_.size());
    if (IsModule(type)) return moduleCapacity_;
    return 0;
}

const std::vector<std::uint8_t>& DeviceMemory::Module(std::uint8_t type) const {
    // A static empty vector, so that the returned reference stays valid for a type that is no
    // module.
    static const std::vector<std::uint8_t> none;
    return IsModule(type) ? modules_[type - kDataModuleJez] : none;
}

void DeviceMemory::ClearModule(std::uint8_t type) {
    if (IsModule(type)) modules_[type - kDataModuleJez].clear();
}

void DeviceMemory::SetVoice(std::span<const std::uint8_t> bytes) {
    std::fill(voice_.begin(), voice_.end(), std::uint8_t{0xFF});
    const std::size_t n = std::min(bytes.size(), voice_.size());
    std::copy_n(bytes.begin(), n, voice_.begin());
    voiceEnd_ = static_cast<std::uint32_t>(n);
}

void DeviceMemory::Erase(std::uint8_t type, std::uint32_t first, std::uint32_t count) {
    // The range is ignored here: only the pending image is dropped, and the stored one stays
    // readable until a commit.
    if (type == kDataConfig) {
        written_.clear();
        return;
    }
    if (type != kDataVoice || first >= voice_.size()) return;
    // Added in 64 bits, since first + count could wrap around in 32 and pass as a small end.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{first} + count, voice_.size());
    std::fill(voice_.begin() + first, voice_.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{0xFF});
    // The end moves back only when the erased range covers it. With the end at 1000, erasing 500
    // to 1100 makes it 500, while erasing 100 to 300 leaves it at 1000.
    if (voiceEnd_ > first && voiceEnd_ <= end) voiceEnd_ = first;
}

bool DeviceMemory::Write(std::uint8_t type, std::uint32_t offset, std::span<const std::uint8_t> data) {
    const std::uint64_t end = std::uint64_t{offset} + data.size();
    // Knows also guards the index into modules_ below, which is valid for module types only.
    if (!Knows(type) || end > Capacity(type)) return false;
    if (type == kDataConfig || IsModule(type)) {
        std::vector<std::uint8_t>& dst = type == kDataConfig ? written_ : modules_[type - kDataModuleJez];
        // Blocks may arrive out of order: a gap before the offset reads as zeros until it is
        // written, and a rewrite of earlier bytes never shortens the data.
        if (dst.size() < end) dst.resize(static_cast<std::size_t>(end), 0);
        std::copy(data.begin(), data.end(), dst.begin() + offset);
        return true;
    }
    std::copy(data.begin(), data.end(), voice_.begin() + offset);
    voiceEnd_ = std::max(voiceEnd_, static_cast<std::uint32_t>(end));
    return true;
}

std::vector<std::uint8_t> DeviceMemory::Read(std::uint8_t type, std::uint32_t offset,
                                             std::uint32_t count) const {
    const std::vector<std::uint8_t>* src = type == kDataConfig  ? &image_
                                           : type == kDataVoice ? &voice_
                                                                : nullptr;
    // Announcements are cut at the capacity, not at voiceEnd_, so reading past the written part
    // gives 0xFF bytes.
    if (!src || offset >= src->size()) return {};
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{offset} + count, src->size());
    return {src->begin() + offset, src->begin() + static_cast<std::ptrdiff_t>(end)};
}

namespace {

std::uint16_t SumAfterTwo(std::span<const std::uint8_t> image) {
    std::uint16_t sum = 0;
    // Skips the two bytes that hold the sum itself; the sum wraps at 16 bits. Content bytes 200
    // and 100 give 300, stored as 2C 01.
    for (std::size_t i = 2; i < image.size(); ++i)
        sum = static_cast<std::uint16_t>(sum + image[i]);
    return sum;
}

} // namespace

bool DeviceMemory::ImageSumRight(std::span<const std::uint8_t> image) {
    if (image.size() < 2) return false;
    return SumAfterTwo(image) == static_cast<std::uint16_t>(image[0] | (image[1] << 8));
}

void DeviceMemory::SetImageSum(std::vector<std::uint8_t>& image) {
    if (image.size() < 2) return;
    const std::uint16_t sum = SumAfterTwo(image);
    image[0] = static_cast<std::uint8_t>(sum & 0xFF);
    image[1] = static_cast<std::uint8_t>(sum >> 8);
}

bool DeviceMemory::CommitImage(ConfigVerdict verdict) {
    bool accepted = verdict == ConfigVerdict::Accept;
    // An image of fewer than two bytes fails this check, so a commit with nothing written keeps
    // the stored image; under Accept it would replace it with an empty one.
    if (verdict == ConfigVerdict::ByChecksum) accepted = ImageSumRight(written_);
    if (accepted) image_ = written_;
    // Cleared on rejection too, so the next upload cannot mix with leftovers.
    written_.clear();
    return accepted;
}

void DeviceMemory::SetImage(std::vector<std::uint8_t> image) {
    if (image.size() > imageCapacity_) image.resize(imageCapacity_);
    image_ = std::move(image);
}

} // namespace sim
