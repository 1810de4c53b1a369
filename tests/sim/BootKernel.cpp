/*
 * Plays the receiving side of a firmware update as a small state machine whose return values tell
 * the caller what to send next. Enter starts a fresh record and asks for the first chunk, PutData
 * gathers blocks and asks again at each 4096-byte boundary, and Exit or an abort ends the session.
 * FirmwareIdentity uses none of that state, only the file's header bytes.
 */
#include "BootKernel.h"

#include "DeviceCommands.h"

#include <algorithm>
#include <string>

namespace sim {

BootKernel::Next BootKernel::Enter(std::size_t blockSize, const BootSettings& settings) {
    settings_ = settings;
    active_ = true;
    blockSize_ = std::max<std::size_t>(blockSize, 1);
    inChunk_ = 0;
    shortSeen_ = false;
    record_ = {};
    record_.chunks = 1;
    return Next::AskChunk;
}

BootKernel::Next BootKernel::Abort(std::uint8_t code) {
    active_ = false;
    record_.aborted = true;
    record_.abortCode = code;
    return Next::Abort;
}

BootKernel::Next BootKernel::PutData(std::span<const std::uint8_t> block) {
    if (!active_) return Next::Nothing;
    // With blocks of 750, five of them make 3750 bytes, so the sixth is expected to hold the
    // remaining 346.
    const std::size_t expected = std::min(blockSize_, kFirmwareChunk - inChunk_);
    record_.blockSizes.push_back(block.size());
    if (settings_.checkPattern && (shortSeen_ || block.empty() || block.size() > expected))
        return Abort(settings_.patternErrorCode);
    // A short block is still stored; with the pattern check on, any block after it aborts.
    if (block.size() < expected) shortSeen_ = true;
    record_.bytes.insert(record_.bytes.end(), block.begin(), block.end());
    inChunk_ += block.size();
    if (inChunk_ < kFirmwareChunk) return Next::Nothing;
    inChunk_ = 0;
    // Enter already counts the first chunk, so limits of 0 and 1 both abort once it is full; a
    // negative limit never does.
    if (settings_.abortAfterChunks >= 0 && record_.chunks >= settings_.abortAfterChunks)
        return Abort(settings_.abortCode);
    ++record_.chunks;
    return Next::AskChunk;
}

void BootKernel::Exit() {
    // An exit after an abort must not mark the record complete.
    if (!active_) return;
    active_ = false;
    record_.complete = true;
}

bool FirmwareIdentity(std::span<const std::uint8_t> file, std::string& typeText, std::uint8_t& major,
                      std::uint8_t& minor) {
    constexpr std::size_t kTextAt = 16;
    constexpr std::size_t kHeaderSize = 72;
    std::string text;
    for (std::size_t i = kTextAt; i < std::min(file.size(), kHeaderSize) && file[i] != 0; ++i)
        text.push_back(static_cast<char>(file[i]));
    if (text.empty()) return false;
    typeText = text;
    const std::size_t v = text.find('V');
    if (v == std::string::npos) return true;
    const std::size_t dot = text.find('.', v);
    if (dot == std::string::npos || dot == v + 1) return true;
    try {
        major = static_cast<std::uint8_t>(std::stoi(text.substr(v + 1, dot - v - 1)));
        minor = static_cast<std::uint8_t>(std::stoi(text.substr(dot + 1, 2)));
    } catch (...) {
        // Not a number: the version stays as it was.
    }
    return true;
}

} // namespace sim
