#include "voice/WavDateiSchrK.h"

#include "rtl/Files.h"

#include <algorithm>

namespace voice {
namespace {

void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

void PutId(std::vector<std::uint8_t>& v, const char* id) {
    v.insert(v.end(), id, id + 4);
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
    std::vector<std::uint8_t> v;
    v.reserve(46 + n + pad);
    PutId(v, "RIFF");
    Put32(v, 38 + n + pad);
    PutId(v, "WAVE");
    PutId(v, "fmt ");
    Put32(v, 18);
    Put16(v, tag_);
    Put16(v, 1);
    Put32(v, rate_);
    Put32(v, rate_);
    Put16(v, 1);
    Put16(v, 8);
    Put16(v, 0);
    PutId(v, "data");
    Put32(v, n);
    v.insert(v.end(), data_.begin(), data_.end());
    if (pad != 0) v.push_back(0);
    return v;
}

bool WavDateiSchrK::Close() {
    if (!open_) return status_ == kOk;
    open_ = false;
    if (!rtl::WriteFileAtomic(file_, FileBytes())) status_ = kNotCreated;
    data_.clear();
    return status_ == kOk;
}

} // namespace voice
