#pragma once
// What each announcement's .pcm file was last converted from, and the converted bytes, so that
// a save converts again only the announcements whose recording or settings changed since. The
// .pcm files are work files (deleted after a save or a transfer); an unchanged recording's
// file is written again from the kept bytes.
#include "voice/VoiceConvert.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace voice {

class ConvertedAnnouncements {
public:
    /// A digest of a file's content; two files of the same length and digest count as the same.
    struct Digest {
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
        bool operator==(const Digest&) const = default;
    };
    static Digest Of(const std::vector<std::uint8_t>& bytes);

    /// Brings `pcm` to what converting a recording of digest `wav` with `s` wrote before,
    /// without converting: true when it holds that now (unchanged, or written from the kept
    /// bytes); false when the recording or the settings differ from the last conversion, or
    /// its bytes were not kept, or the file could not be written.
    bool Restore(const std::string& pcm, const Digest& wav, const VoiceSettings& s) const;
    /// `pcm` now holds `written`, converted from a recording of digest `wav` with `s`.
    void Converted(const std::string& pcm, const Digest& wav, const VoiceSettings& s,
                   const std::vector<std::uint8_t>& written);

    /// Converted bytes kept at most, over all announcements: beyond it only the digests are
    /// kept (an unchanged .pcm file is then still not written again).
    static constexpr std::size_t kKeptMax = 64u << 20;

private:
    struct Entry {
        Digest wav, pcm;
        VoiceSettings settings;
        std::vector<std::uint8_t> bytes; ///< empty when not kept
    };
    std::map<std::string, Entry> entries_;
    std::size_t kept_ = 0;
};

} // namespace voice
