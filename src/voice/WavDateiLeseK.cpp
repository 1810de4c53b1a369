/*
 * Reads a WAV file on a worker thread and turns it into one stream of A-law or µ-law bytes, or
 * hands the file out unchanged in raw mode. The constructor opens the file and starts the worker,
 * whose Run calls Parse to list the data chunks and Convert to fill output_. Errors inside the
 * worker travel as a thrown Failure to Run, which stores the status or falls back to raw delivery.
 * The results are shared without a lock: Run writes them before it releases ready_, and the caller
 * must get true from WaitReady before Read delivers anything.
 */
#include "voice/WavDateiLeseK.h"

#include "rtl/ByteCursor.h"
#include "rtl/Files.h"
#include "rtl/Sync.h"
#include "voice/G711.h"
#include "voice/Resampler.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace voice {

// The fields of a format chunk as stored in the file, except that tag holds the sub-format's tag
// when the chunk is of the extensible form.
struct WavDateiLeseK::Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t avgBytes = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// One data chunk with its own copy of the format, since a later format chunk may change the format
// for the data after it.
struct WavDateiLeseK::Segment {
    Format format;
    std::uint64_t offset; ///< of the first sample byte
    std::uint32_t size;
};

struct WavDateiLeseK::Failure {
    int status;
    bool fallback; ///< in mode 1 the file is then delivered as it is
    std::string reason;
};

class WavDateiLeseK::Worker : public rtl::TThread {
public:
    explicit Worker(WavDateiLeseK& reader) : reader_(reader) {}
    // Joins here, while the reader that Run works on still exists.
    ~Worker() override {
        Terminate();
        WaitFor();
    }

protected:
    void Execute() override { reader_.Run(); }

private:
    WavDateiLeseK& reader_;
};

namespace {

constexpr std::uint16_t kTagPcm = 1, kTagALaw = 6, kTagULaw = 7, kTagExtensible = 0xFFFE;

/// Whether the four bytes at `at` are the chunk id `id`.
bool Is(const bytes::TByteCursor& c, std::size_t at, const char* id) {
    std::uint8_t b[4];
    return c.CopyAt(at, b, sizeof b) && std::memcmp(b, id, sizeof b) == 0;
}

} // namespace

// A length of 0 means the file is measured; any other value is taken as the file's length. Every
// failure here still releases ready_, so a caller in WaitReady wakes at once and finds the status
// instead of timing out.
WavDateiLeseK::WavDateiLeseK(const std::string& file, std::uint8_t mode, std::uint32_t length,
                             std::uint16_t quality, std::uint16_t channel, std::uint32_t outRate,
                             std::uint32_t flags)
    : ready_(std::make_unique<rtl::TSemaphore>(0, 1)), fileName_(file), mode_(mode),
      quality_(std::min<std::uint16_t>(quality, 4)), channel_(channel), outRate_(outRate), flags_(flags) {
    file_ = std::fopen(rtl::ResolveCase(file).c_str(), "rb");
    const auto finish = [this](int status, const std::string& reason) {
        status_ = status;
        reason_ = reason;
        isReady_ = true;
        ready_->Release();
    };
    if (file_ == nullptr) {
        finish(kCannotOpen, "the file cannot be opened");
        return;
    }
    if (length == 0) {
        if (std::fseek(file_, 0, SEEK_END) != 0) {
            finish(kNoResources, "no file length");
            return;
        }
        const long end = std::ftell(file_);
        if (end < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
            finish(kNoResources, "no file length");
            return;
        }
        if (static_cast<unsigned long>(end) > 0xFFFFFFFFul) {
            finish(kTooLong, "the file is larger than 4 GB");
            return;
        }
        fileLength_ = static_cast<std::uint32_t>(end);
    } else {
        fileLength_ = length;
    }
    // Raw delivery needs no worker: the file position is still at the start, and Read takes the
    // bytes straight from the file.
    if (mode_ == kRawCopy) {
        outputLength_ = fileLength_;
        isReady_ = true;
        ready_->Release();
        return;
    }
    try {
        worker_ = std::make_unique<Worker>(*this);
        // From here on the worker owns the results and the file position, so the constructor must
        // not touch them again.
        if (worker_->Start()) return;
    } catch (const std::system_error&) {
    }
    worker_.reset();
    finish(kNoResources, "no worker thread");
}

WavDateiLeseK::~WavDateiLeseK() {
    stop_ = true;    // a worker that still runs ends at its next check
    worker_.reset(); // and is joined here
    // Closed after the join, because the worker reads through file_ until it ends.
    if (file_ != nullptr) std::fclose(file_);
}

bool WavDateiLeseK::WaitReady(DWORD ms) {
    // ready_ is released once, so the success is remembered; a second wait on it would run into
    // its time limit. After a time-out the caller may wait again.
    if (!taken_) taken_ = ready_->WaitFor(ms);
    return taken_;
}

// Hands out the next bytes and returns how many, 0 at the end, after a failure or before WaitReady
// has succeeded. With 10 bytes in all and 8 delivered, a request for 5 gets 2.
int WavDateiLeseK::Read(std::uint8_t* buffer, int count) {
    if (!taken_ || !isReady_ || count <= 0 || delivered_ >= outputLength_) return 0;
    const std::uint32_t n =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(count), outputLength_ - delivered_);
    std::size_t got = n;
    if (mode_ == kRawCopy)
        got = std::fread(buffer, 1, n, file_);
    else
        std::memcpy(buffer, output_.data() + delivered_, n);
    // Counts what really came, since a raw read from the file may fall short of n.
    delivered_ += static_cast<std::uint32_t>(got);
    return static_cast<int>(got);
}

bool WavDateiLeseK::Stopping() const {
    return stop_.load();
}

// Does not return, so the checks that call it need no exit of their own. It may be called only
// below Run, which catches the Failure.
void WavDateiLeseK::Fail(int status, bool fallback, const std::string& reason) {
    throw Failure{status, fallback, reason};
}

void WavDateiLeseK::Run() {
    try {
        std::vector<Segment> segments;
        Parse(segments);
        // Parse has accepted the file, so a failure in Convert must no longer lead to raw
        // delivery. Read also goes by this mode to take its bytes from output_.
        mode_ = kWaveOnly;
        Convert(segments);
        outputLength_ = static_cast<std::uint32_t>(output_.size());
    } catch (const Failure& f) {
        // Drops what was converted so far; a part of a recording is never delivered.
        output_.clear();
        output_.shrink_to_fit();
        // Parse has moved the file position, and Read continues from wherever it stands, so raw
        // delivery has to begin with a rewind. If that fails, the original failure is reported.
        if (f.fallback && mode_ == kWaveOrRaw && std::fseek(file_, 0, SEEK_SET) == 0) {
            mode_ = kRawCopy;
            outputLength_ = fileLength_;
        } else {
            outputLength_ = 0;
            status_ = f.status;
            reason_ = f.reason;
        }
    } catch (const std::bad_alloc&) {
        output_.clear();
        outputLength_ = 0;
        status_ = kTooLong;
        reason_ = "out of memory";
    }
    // Set before the release and after all results: a caller let through earlier could see an
    // unfinished state, and Read would give it 0 bytes.
    isReady_ = true;
    ready_->Release();
}

namespace {

/// Reads exactly `n` bytes at `offset`.
bool ReadAt(std::FILE* f, std::uint64_t offset, void* dst, std::size_t n) {
    if (offset > static_cast<std::uint64_t>(0x7FFFFFFF) * 2 + 1) return false;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
    // A short read counts as a failure. The file position stays where the read ended, so
    // ChunkReader seeks before its first piece.
    return std::fread(dst, 1, n, f) == n;
}

} // namespace

// Walks the RIFF blocks from the start of the file and lists the data chunks of those with form
// type WAVE; blocks of another type are skipped. The format in force carries over from one block
// to the next. No sample is converted before the whole walk has succeeded.
void WavDateiLeseK::Parse(std::vector<Segment>& segments) {
    std::uint64_t remaining = fileLength_;
    std::uint64_t block = 0; // offset of the RIFF block being walked
    bool haveFormat = false;
    Format current;
    // A rest of 12 bytes or fewer is ignored. A file that short never enters the loop and ends at
    // the missing format chunk below.
    while (remaining > 12) {
        remaining -= 8;
        std::uint8_t headBytes[12];
        if (!ReadAt(file_, block, headBytes, sizeof headBytes)) Fail(kReadError, false, "read error");
        const bytes::TByteCursor head(headBytes);
        const std::uint32_t size = head.U32At(4);
        if (!Is(head, 0, "RIFF")) Fail(kNotRiff, true, "not a RIFF file");
        if (size > remaining) Fail(kNotRiff, true, "the RIFF size reaches past the end of the file");
        if (size < 4) Fail(kNotRiff, true, "a RIFF block without form type");
        // Keeps remaining equal to the bytes after this block: a file of 144 bytes with a RIFF
        // size of 136 leaves 144 - 8 - 136 = 0.
        remaining -= size;
        std::uint64_t next = block + 8 + size;
        if (Is(head, 8, "WAVE")) {
            std::uint64_t pos = block + 12;
            // The RIFF size includes the four bytes of the form type, which are already read.
            std::uint64_t left = size - 4;
            while (left >= 8) {
                std::uint8_t chBytes[8];
                if (!ReadAt(file_, pos, chBytes, sizeof chBytes)) Fail(kReadError, false, "read error");
                const bytes::TByteCursor ch(chBytes);
                const std::uint32_t csize = ch.U32At(4);
                pos += 8;
                left -= 8;
                if (csize > left) {
                    // A recorder that wrote the RIFF size before its data: the data chunk's
                    // header closes the block and the samples follow it.
                    const bool trailingData = Is(ch, 0, "data") && left == 0 && mode_ == kWaveOnly;
                    if (!trailingData) Fail(kBadFormat, true, "a chunk reaches past its RIFF block");
                    // The RIFF size was checked against the file, so pos is not past the end and
                    // the subtraction cannot wrap.
                    if (csize > fileLength_ - pos)
                        Fail(kBadFormat, true, "the data chunk reaches past the end of the file");
                    // Moves the block's end behind the samples. With a RIFF size of 36 and a
                    // 16-byte format chunk, the data starts at 44; 8000 bytes of it put the next
                    // block at 8044. Without this the samples would be taken for a RIFF header.
                    remaining -= std::min<std::uint64_t>(remaining, csize);
                    left = csize;
                    next = pos + csize;
                }
                if (Is(ch, 0, "fmt ")) {
                    if (csize < 16) Fail(kBadFormat, true, "a format chunk under 16 bytes");
                    std::uint8_t fmtBytes[40] = {};
                    // At most 40 bytes are needed, the length of the extensible form; longer
                    // chunks are read only up to there and skipped by their full size below.
                    const std::size_t take = std::min<std::uint32_t>(csize, sizeof fmtBytes);
                    if (!ReadAt(file_, pos, fmtBytes, take)) Fail(kReadError, false, "read error");
                    const bytes::TByteCursor fmt(fmtBytes, take);
                    Format f;
                    f.tag = fmt.U16At(0);
                    f.channels = fmt.U16At(2);
                    f.rate = fmt.U32At(4);
                    f.avgBytes = fmt.U32At(8);
                    f.blockAlign = fmt.U16At(12);
                    f.bits = fmt.U16At(14);
                    if (f.tag == kTagExtensible) {
                        // The extensible form names the real format in its sub-format GUID.
                        static const std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
                        std::uint8_t guidTail[14] = {};
                        // The tag stands in bytes 24 and 25 and the 14 bytes after it must equal
                        // kGuidTail, hence the minimum of 26 + 14 = 40 bytes.
                        if (take < 40 || fmt.U16At(16) < 22 || !fmt.CopyAt(26, guidTail, sizeof guidTail) ||
                            std::memcmp(guidTail, kGuidTail, sizeof guidTail) != 0)
                            Fail(kBadFormat, true, "an extensible format without a known sub-format");
                        f.tag = fmt.U16At(24);
                    }
                    // Throws on a format that cannot be converted, so no segment ever carries an
                    // unchecked one; Convert and ChunkReader divide by its fields.
                    CheckFormat(f);
                    current = f;
                    haveFormat = true;
                } else if (Is(ch, 0, "data")) {
                    if (!haveFormat) Fail(kBadFormat, true, "data before the format chunk");
                    segments.push_back({current, pos, csize});
                }
                pos += csize;
                left -= csize;
                // Chunks of odd size are followed by a pad byte that their size leaves out: 5
                // bytes take up 6. A block that ends right after the odd chunk, without the pad
                // byte, is accepted.
                if ((csize & 1) != 0 && left > 0) {
                    ++pos;
                    --left;
                }
            }
        }
        // Follows the sizes in the headers and not pos, so up to 7 stray bytes at the end of a
        // block are passed over.
        block = next;
    }
    // A file with a format but no data chunk passes: the segment list stays empty and the output
    // length becomes 0.
    if (!haveFormat) Fail(kBadFormat, true, "no format chunk");
}

// Accepts the formats that Convert can handle. A known format with unusable values is an error in
// either mode; only an unknown tag allows raw delivery.
void WavDateiLeseK::CheckFormat(const Format& f) {
    const std::string what = "format " + std::to_string(f.tag) + ", " + std::to_string(f.channels) +
                             " channels, " + std::to_string(f.rate) + " Hz, " + std::to_string(f.bits) +
                             " bits";
    if (f.tag == kTagPcm) {
        if (f.bits != 8 && f.bits != 16) Fail(kBadFormat, false, what + ": only 8 or 16 bits");
        if (f.channels == 0) Fail(kBadFormat, false, what + ": no channels");
        // Stereo at 16 bits must give 2 * 2 = 4. As channels and bits are checked first, a
        // matching blockAlign is above 0 and can be divided by.
        if (static_cast<std::uint32_t>(f.channels) * (f.bits / 8) != f.blockAlign)
            Fail(kBadFormat, false,
                 what + ": block alignment " + std::to_string(f.blockAlign) + " does not fit");
        if (f.rate == 0) Fail(kBadFormat, false, what + ": no sample rate");
        // A higher byte rate than needed is accepted: 8000 Hz with 4-byte frames needs at least
        // 32000. The product is formed in 64 bits so that it cannot wrap.
        if (static_cast<std::uint64_t>(f.avgBytes) < static_cast<std::uint64_t>(f.rate) * f.blockAlign)
            Fail(kBadFormat, false, what + ": average byte rate below the format's");
        // Channels count from 1; 0 stands for the average of all of them and passes this test.
        if (channel_ > f.channels)
            Fail(kBadChannel, false, what + ": no channel " + std::to_string(channel_));
        if (f.rate != outRate_ && !CanResample(quality_, f.rate, outRate_))
            Fail(kBadFormat, false,
                 what + ": cannot be resampled to " + std::to_string(outRate_) + " Hz at quality " +
                     std::to_string(quality_));
        return;
    }
    // Companded bytes are copied or recoded one by one and never resampled or mixed, so they must
    // already have the output's rate and a single channel. channel_ plays no part for them.
    if (f.tag == kTagALaw || f.tag == kTagULaw) {
        if (f.channels != 1 || f.blockAlign != 1 || f.bits != 8 || f.rate != outRate_ ||
            f.avgBytes != outRate_)
            Fail(kBadFormat, false,
                 what + ": companded data must be mono, 8 bits, at " + std::to_string(outRate_) + " Hz");
        return;
    }
    Fail(kBadFormat, true, what + ": format not supported");
}

std::uint8_t WavDateiLeseK::Code(int sample) const {
    return Encode(sample, (flags_ & kULaw) != 0);
}

void WavDateiLeseK::Emit(std::uint8_t b) {
    // Checked for each byte as well as in Convert, whose figure for resampled data is an estimate.
    // The exception passes out through ResampleChunk when a sink calls this.
    if (output_.size() >= kMaxOutput) Fail(kTooLong, false, "the result would be too long");
    output_.push_back(b);
}

// Adds up the expected length first, so that an oversized result is refused before memory is
// reserved, then converts the segments in file order into one stream. Two seconds of 16-bit stereo
// at 8000 Hz are 64000 bytes, or 16000 frames and as many output bytes.
void WavDateiLeseK::Convert(const std::vector<Segment>& segments) {
    std::uint64_t estimate = 0;
    for (const Segment& s : segments) {
        const Format& f = s.format;
        if (f.tag != kTagPcm)
            estimate += s.size;
        else if (f.rate == outRate_)
            estimate += s.size / f.blockAlign;
        else
            estimate += OutputEstimate(f.rate, outRate_, s.size / f.blockAlign);
    }
    if (estimate > kMaxOutput) Fail(kTooLong, false, "the result would be too long");
    output_.reserve(static_cast<std::size_t>(estimate));
    for (const Segment& s : segments) {
        if (Stopping()) Fail(kReadError, false, "stopped");
        if (s.format.tag == kTagPcm && s.format.rate != outRate_)
            ConvertResampled(s);
        else
            ConvertDirect(s);
    }
}

namespace {

/// The samples of one frame, as signed values of their own width.
int Sample(const bytes::TByteCursor& frame, unsigned index, unsigned bits) {
    // 8-bit samples are stored unsigned around 128, so 0 becomes -128 and 255 becomes 127; 16-bit
    // samples are signed already.
    if (bits == 8) return static_cast<int>(frame.U8At(index)) - 128;
    return static_cast<std::int16_t>(frame.U16At(2 * std::size_t{index}));
}

/// Reads a data chunk in pieces of whole frames.
class ChunkReader {
public:
    // A piece holds about 64 KB: 16384 frames of 4 bytes. frameBytes must not be 0.
    ChunkReader(std::FILE* file, std::uint64_t offset, std::uint64_t frames, unsigned frameBytes)
        : file_(file), offset_(offset), frames_(frames), frameBytes_(frameBytes),
          piece_(std::max<std::size_t>(1, 65536 / frameBytes)) {}

    /// The next piece; empty at the end. `failed` is set on a short read.
    const std::vector<std::uint8_t>& Next(std::size_t& count) {
        count = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, frames_ - done_));
        bytes_.resize(count * frameBytes_);
        if (count == 0) return bytes_;
        // Seeks for the first piece only; later pieces continue from the file position, so nothing
        // else may move it until the chunk is done.
        if (done_ == 0 && std::fseek(file_, static_cast<long>(offset_), SEEK_SET) != 0) failed = true;
        const std::size_t got = failed ? 0 : std::fread(bytes_.data(), 1, bytes_.size(), file_);
        if (got != bytes_.size()) {
            failed = true;
            // Whole frames that arrived are still handed out: 10 bytes of 4-byte frames count as
            // 2. The buffer keeps its full size, so callers have to go by count.
            count = got / frameBytes_;
        }
        done_ += count;
        // Makes the chunk end here, so the next call returns no frames instead of trying to read
        // again.
        if (failed) frames_ = done_;
        // The same buffer serves every piece; the next call overwrites it.
        return bytes_;
    }

    bool failed = false;

private:
    std::FILE* file_;
    std::uint64_t offset_;
    std::uint64_t frames_;
    unsigned frameBytes_;
    std::size_t piece_;
    std::uint64_t done_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace

// Converts a chunk that already has the output's rate, one byte per frame. Companded data in the
// wanted law passes unchanged, which keeps it free of a second rounding; in the other law it is
// recoded.
void WavDateiLeseK::ConvertDirect(const Segment& s) {
    const Format& f = s.format;
    const bool ulaw = (flags_ & kULaw) != 0;
    const unsigned frameBytes = f.tag == kTagPcm ? f.blockAlign : 1;
    ChunkReader in(file_, s.offset, s.size / frameBytes, frameBytes);
    for (;;) {
        if (Stopping()) Fail(kReadError, false, "stopped");
        std::size_t count = 0;
        const std::vector<std::uint8_t>& piece = in.Next(count);
        if (count == 0) break;
        const bytes::TByteCursor frames(piece);
        for (std::size_t k = 0; k < count; ++k) {
            const bytes::TByteCursor frame = frames.SubAt(k * frameBytes, frameBytes);
            if (f.tag == kTagALaw) {
                const std::uint8_t b = frame.U8At(0);
                Emit(ulaw ? ALawToULaw(b) : b);
            } else if (f.tag == kTagULaw) {
                const std::uint8_t b = frame.U8At(0);
                Emit(ulaw ? b : ULawToALaw(b));
            } else {
                // Samples on the 16-bit scale; several channels are averaged, truncating.
                const int scale = f.bits == 8 ? 256 : 1;
                long long v = 0;
                if (channel_ != 0) {
                    v = Sample(frame, channel_ - 1u, f.bits) * scale;
                } else {
                    long long sum = 0;
                    for (unsigned c = 0; c < f.channels; ++c)
                        sum += Sample(frame, c, f.bits);
                    // Scales before dividing, which keeps the fraction of 8-bit averages: a sum of
                    // 3 over two channels gives 3 * 256 / 2 = 384, not 256.
                    v = sum * scale / f.channels;
                }
                Emit(Code(static_cast<int>(v)));
            }
        }
    }
    // The loop also ends on a short read; failing here discards the bytes already emitted.
    if (in.failed) Fail(kReadError, false, "the data chunk could not be read to its end");
}

namespace {

// Feeds the pieces of a ChunkReader to the resampler as one value per frame. Values keep the scale
// of their own width; ConvertResampled brings them to 16 bits by its gain.
class PcmFrames : public FrameSource {
public:
    PcmFrames(ChunkReader& in, unsigned channels, unsigned bits, unsigned channel)
        : in_(in), channels_(channels), bits_(bits), channel_(channel) {}

    std::size_t Next(double* frames, std::size_t max) override {
        std::size_t given = 0;
        while (given < max) {
            // Fetches a new piece only when the old one is used up, because bytes_ points into the
            // ChunkReader's single buffer. A request may span several pieces, so fewer than max
            // frames come back only when the reader has no more.
            if (at_ == count_) {
                bytes_ = &in_.Next(count_);
                at_ = 0;
                if (count_ == 0) break;
            }
            // Equals the block alignment the ChunkReader was given, as CheckFormat has compared
            // the two.
            const std::size_t frameBytes = channels_ * (bits_ / 8);
            const bytes::TByteCursor piece(*bytes_);
            for (; at_ < count_ && given < max; ++at_) {
                const bytes::TByteCursor frame = piece.SubAt(at_ * frameBytes, frameBytes);
                double v = 0;
                if (channel_ != 0) {
                    v = Sample(frame, channel_ - 1, bits_);
                } else {
                    long long sum = 0;
                    for (unsigned c = 0; c < channels_; ++c)
                        sum += Sample(frame, c, bits_);
                    // Averages in floating point, unlike ConvertDirect: a sum of -3 over two
                    // channels stays -1.5.
                    v = static_cast<double>(sum) / channels_;
                }
                frames[given++] = v;
            }
        }
        return given;
    }

private:
    ChunkReader& in_;
    unsigned channels_, bits_, channel_;
    const std::vector<std::uint8_t>* bytes_ = nullptr;
    std::size_t count_ = 0, at_ = 0;
};

} // namespace

void WavDateiLeseK::ConvertResampled(const Segment& s) {
    const Format& f = s.format;
    const std::uint64_t frames = s.size / f.blockAlign;
    ChunkReader in(file_, s.offset, frames, f.blockAlign);
    PcmFrames source(in, f.channels, f.bits, channel_);
    // To the 16-bit scale, 7/8 of full scale for the overshoot of the filters.
    const double gain = 0.875 * (f.bits == 8 ? 256.0 : 1.0) / RoadGain(quality_, f.rate, outRate_);
    // Looks for a stop request every 4096 outputs, about half a second of sound at 8000 Hz, so
    // destroying the reader does not wait for a long chunk to finish.
    std::size_t sinceCheck = 0;
    bool stopped = false;
    ResampleChunk(quality_, f.rate, outRate_, frames, source, [&](double y) {
        if (++sinceCheck == 4096) {
            sinceCheck = 0;
            if (Stopping()) {
                // ResampleChunk returns nothing, so this flag tells a stop from the normal end of
                // the chunk.
                stopped = true;
                return false;
            }
        }
        // The limits keep the cast within the range of int, outside which it is undefined; the
        // coder then limits to 16 bits. For a steady 8-bit value of 100 the smoothing gives 400,
        // and the gain of 0.875 * 256 / 4 = 56 makes it 22400.
        const double v = std::clamp(y * gain, -1e9, 1e9);
        Emit(Code(static_cast<int>(v)));
        return true;
    });
    if (stopped) Fail(kReadError, false, "stopped");
    // The resampler fills a short read with zeros and carries on, so the reader's flag is the only
    // sign that samples are missing.
    if (in.failed) Fail(kReadError, false, "the data chunk could not be read to its end");
}

} // namespace voice
