/*
 * Gathers companded bytes in memory and builds the WAVE image only on closing, since both size
 * fields ahead of the samples depend on the final count. The constructor decides once whether the
 * writer opens; a refused one takes no bytes and creates no file. Closing, by call or by the
 * destructor, hands over the image in one write.
 */
#include "voice/WavDateiSchrK.h"

#include "rtl/ByteCursor.h"
#include "rtl/Files.h"

#include <algorithm>

namespace voice {
namespace {

// The file's head in front of the samples.
constexpr std::size_t kHeadBytes = 46;

void PutId(bytes::TByteWriter& w, const char* id) {
    w.Copy(id, 4);
}

} // namespace

WavDateiSchrK::WavDateiSchrK(std::string file, std::uint32_t rate, std::uint16_t formatTag)
    : file_(std::move(file)), rate_(rate), tag_(formatTag) {
    if ((rate != 8000 && rate != 9600) || (formatTag != 6 && formatTag != 7)) {
        status_ = kNotAllowed;
        return;
    }
    open_ = true;
}

WavDateiSchrK::~WavDateiSchrK() {
    Close();
}

std::uint32_t WavDateiSchrK::Write(const std::uint8_t* data, std::uint32_t count) {
    if (!open_ || data == nullptr) return 0;
    // The data size field holds 32 bits, and the RIFF size 46 bytes more.
    const std::uint64_t room = 0xFFFFFFFFull - 47 - data_.size();
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, room));
    data_.insert(data_.end(), data, data + n);
    return n;
}

std::vector<std::uint8_t> WavDateiSchrK::FileBytes() const {
    const auto n = static_cast<std::uint32_t>(data_.size());
    const std::uint32_t pad = n & 1;
    std::vector<std::uint8_t> v(kHeadBytes + n + pad, 0);
    bytes::TByteWriter w(v.data(), v.size());
    PutId(w, "RIFF");
    // Counts what follows this field: the 46-byte head less 8, samples and pad. Three samples give
    // 42 in a 50-byte file, while the data size stays 3.
    w.Put32(38 + n + pad);
    PutId(w, "WAVE");
    PutId(w, "fmt ");
    w.Put32(18);
    w.Put16(tag_);
    w.Put16(1);
    w.Put32(rate_);
    w.Put32(rate_);
    w.Put16(1);
    w.Put16(8);
    w.Put16(0);
    PutId(w, "data");
    w.Put32(n);
    w.Copy(data_.data(), n); // the pad byte stays 0
    return v;
}

bool WavDateiSchrK::Close() {
    if (!open_) return status_ == kOk;
    // Cleared before the write, so that a later call or the destructor returns the stored status
    // and does not write again, even after a failure.
    open_ = false;
    if (!rtl::WriteFileAtomic(file_, FileBytes())) status_ = kNotCreated;
    data_.clear();
    return status_ == kOk;
}

} // namespace voice
