#include "voice/ConvertedAnnouncements.h"

#include "rtl/Files.h"

#include <cstring>

namespace voice {

ConvertedAnnouncements::Digest ConvertedAnnouncements::Of(const std::vector<std::uint8_t>& bytes) {
    // FNV-1a over 64-bit words: each step is a bijection of the state, so a file that differs
    // in one word always differs in its digest; the final mix spreads the last words' bits.
    constexpr std::uint64_t prime = 0x100000001b3ull;
    std::uint64_t h = 0xcbf29ce484222325ull;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * prime;
    }
    for (; i < n; ++i)
        h = (h ^ bytes[i]) * prime;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return {n, h};
}

bool ConvertedAnnouncements::Restore(const std::string& pcm, const Digest& wav, const VoiceSettings& s) const {
    const auto it = entries_.find(pcm);
    if (it == entries_.end()) return false;
    const Entry& e = it->second;
    if (!(e.wav == wav) || e.settings.rate != s.rate || e.settings.ulaw != s.ulaw || e.settings.quality != s.quality)
        return false;
    // The file may still be there from the last save, or replaced or damaged meanwhile.
    std::vector<std::uint8_t> now;
    if (rtl::ReadFileBytes(pcm, now) && Of(now) == e.pcm) return true;
    return !e.bytes.empty() && rtl::ReplaceWorkFile(pcm, e.bytes);
}

void ConvertedAnnouncements::Converted(const std::string& pcm, const Digest& wav, const VoiceSettings& s,
                                       const std::vector<std::uint8_t>& written) {
    Entry& e = entries_[pcm];
    kept_ -= e.bytes.size();
    e.wav = wav;
    e.pcm = Of(written);
    e.settings = s;
    e.bytes.clear();
    if (kept_ + written.size() <= kKeptMax) {
        e.bytes = written;
        kept_ += written.size();
    }
    e.bytes.shrink_to_fit();
}

} // namespace voice
