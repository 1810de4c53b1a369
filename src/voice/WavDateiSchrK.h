#pragma once
// Writes a companded sample stream (8-bit A-law or µ-law, mono, 8,000 or 9,600 samples per
// second) as a WAVE file. The file appears whole when the writer is closed, or not at all.
#include <cstdint>
#include <string>
#include <vector>

namespace voice {

class WavDateiSchrK {
public:
    enum : int {
        kOk = 0,
        kNotAllowed = -2, ///< a rate other than 8,000 or 9,600, or a tag other than 6 or 7
        kNotCreated = -3, ///< the file could not be written
    };

    /// `formatTag` 6 (A-law) or 7 (µ-law).
    WavDateiSchrK(std::string file, std::uint32_t rate, std::uint16_t formatTag);
    /// Closes the writer when Close was not called.
    ~WavDateiSchrK();
    WavDateiSchrK(const WavDateiSchrK&) = delete;
    WavDateiSchrK& operator=(const WavDateiSchrK&) = delete;

    /// Appends the bytes; returns their number, 0 when the writer was refused or is closed.
    std::uint32_t Write(const std::uint8_t* data, std::uint32_t count);
    /// Writes the file with its completed header; false (status kNotCreated) when it could not
    /// be written, the old file of that name being left as it was.
    bool Close();

    int Status() const { return status_; }
    /// The whole file as it is (or will be) written.
    std::vector<std::uint8_t> FileBytes() const;

private:
    std::string file_;
    std::uint32_t rate_;
    std::uint16_t tag_;
    int status_ = kOk;
    bool open_ = false;
    std::vector<std::uint8_t> data_;
};

} // namespace voice
