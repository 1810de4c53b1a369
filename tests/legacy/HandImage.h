#pragma once
// A small hand-made image of the generations 6.80 and 7.00: the common block, the path blocks
// of the device type, the dynamic area with its records and its two text sections, and the
// name table behind the checksummed part. Tests set the bytes a case needs and build it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace legacytest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

class HandImage {
public:
    HandImage(int devTyp, std::uint16_t version) : common(1388, 0) {
        common[1] = static_cast<std::uint8_t>(devTyp);
        common[16] = 1; // a device sub-type every type accepts
        Put16(common, 10, version);
        static const int kFirst[13] = {404, 404, 404, 352, 488, 488, 488, 352, 404, 352, 256, 92, 92};
        static const int kSecond[13] = {44, 256, 352, 256, 256, 352, 0, 92, 92, 0, 0, 256, 92};
        if (devTyp >= 0 && devTyp <= 12) {
            first.assign(static_cast<std::size_t>(kFirst[devTyp]), 0);
            second.assign(static_cast<std::size_t>(kSecond[devTyp]), 0);
        }
        // Offset 0 names no record, and an empty text in either section.
        records.assign(4, 0);
        text0.assign(1, 0);
        text1.assign(1, 0);
    }

    /// A record in the dynamic area; its offset.
    std::uint16_t Record(const Bytes& bytes) {
        while (records.size() % 4 != 0)
            records.push_back(0);
        const auto at = static_cast<std::uint16_t>(records.size());
        records.insert(records.end(), bytes.begin(), bytes.end());
        return at;
    }
    /// A text of the first (0) or second (1) text section; its offset from that section.
    std::uint16_t Text(int base, const std::string& text) {
        Bytes& t = base == 0 ? text0 : text1;
        const auto at = static_cast<std::uint16_t>(t.size());
        t.insert(t.end(), text.begin(), text.end());
        t.push_back(0);
        return at;
    }
    /// A text stored twice (the device's text mode 1): the first copy, then the second.
    std::uint16_t TwiceText(const std::string& firstCopy, const std::string& secondCopy) {
        const std::uint16_t at = Text(1, firstCopy);
        Text(1, secondCopy);
        return at;
    }
    void C16(std::size_t n, std::uint32_t v) { Put16(common, n, v); }

    /// The whole file; `names` announcement names go behind the checksummed part.
    Bytes Build(const std::vector<std::string>& names = {}) const {
        Bytes out(4, 0);
        out.insert(out.end(), common.begin(), common.end());
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        const std::size_t header = out.size();
        out.insert(out.end(), 4, 0);
        Put16(out, header, static_cast<std::uint32_t>(records.size()));
        Put16(out, header + 2, static_cast<std::uint32_t>(records.size() + text0.size()));
        out.insert(out.end(), records.begin(), records.end());
        out.insert(out.end(), text0.begin(), text0.end());
        out.insert(out.end(), text1.begin(), text1.end());
        Put16(out, 2, static_cast<std::uint32_t>(out.size()));
        Seal(out);
        out.insert(out.end(), 2, 0);
        for (const std::string& n : names) {
            Bytes entry(50, 0);
            std::memcpy(entry.data(), n.data(), n.size());
            out.insert(out.end(), entry.begin(), entry.end());
        }
        return out;
    }
    /// The checksum of an image whose bytes were changed.
    static void Seal(Bytes& b) {
        const std::uint32_t length = b[2] | (b[3] << 8);
        std::uint16_t sum = 0;
        for (std::uint32_t i = 2; i < length && i < b.size(); ++i)
            sum = static_cast<std::uint16_t>(sum + b[i]);
        Put16(b, 0, sum);
    }

    Bytes common, first, second, records, text0, text1;
};

} // namespace legacytest
