#pragma once
// What each announcement's .pcm file was last converted from, so that a save converts and
// writes again only the announcements whose recording, settings or .pcm file changed since.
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

    /// True when `pcm` still holds what converting a recording of digest `wav` with `s` wrote.
    bool Current(const std::string& pcm, const Digest& wav, const VoiceSettings& s) const;
    /// `pcm` now holds `written`, converted from a recording of digest `wav` with `s`.
    void Converted(const std::string& pcm, const Digest& wav, const VoiceSettings& s,
                   const std::vector<std::uint8_t>& written);

private:
    struct Entry {
        Digest wav, pcm;
        VoiceSettings settings;
    };
    std::map<std::string, Entry> entries_;
};

} // namespace voice
