#pragma once
// Everything the simulated device can be told: who it is, how it answers, which faults it injects.
#include "DeviceIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

/// How the device numbers its frames with the block counter.
enum class CounterMode {
    None,            ///< frames carry no counter
    Sequential,      ///< first frame c with bit 6, then c+1, c+2, ... (resends keep theirs)
    FirstValueTwice, ///< first frame c with bit 6, the second again c, then c+1, ...
};

/// Faults on one kind of traffic, each a percentage of the items of that kind.
struct FaultRates {
    double dropPct = 0; ///< the item is lost
    double corruptPct =
        0; ///< one bit of the item is flipped (outgoing), or the item reads as damaged (incoming)
    double delayPct = 0; ///< the item (and what follows it) goes out delayMs later
    std::uint32_t delayMs = 0;
};

/// A refusal the device answers in place of doing a request.
struct RefusalRule {
    std::uint8_t type = '1';
    std::uint8_t cmd = 'B';
    /// For data functions the function (payload byte 1), for helpdesk requests the request code
    /// (payload byte 0), for key requests the key function; -1 for any.
    int sub = -1;
    std::uint8_t answer = 'c'; ///< BSTAT_NAK 'c' or BSTAT_NAK_PWD 'd'
    int times = -1;            ///< how often it applies; -1 always
};

enum class ConfigVerdict {
    ByChecksum, ///< accept a written image when its bytes 0-1 hold the 16-bit sum of the rest
    Accept,
    Reject,
};

struct SimSettings {
    DeviceIdentity identity;
    /// The password in clear; the login carries it scrambled (or in clear when loginInClear).
    std::string password = "1234";
    bool loginInClear = false;
    std::uint8_t wrongPasswordAnswer = 'c';
    /// Requests other than the user request, login, logout and protocol request need a login;
    /// without one they are refused with BSTAT_NAK_PWD.
    bool requireLogin = true;

    /// The program's parser takes the first counted frame's value as the next one expected, so
    /// by default the device sends that value twice.
    CounterMode counterMode = CounterMode::FirstValueTwice;
    std::uint8_t firstCounter = 0; ///< 0-7

    /// The device resends its frame when the program's ACK has not come within this time, and
    /// gives the frame up after this many resends (NAKs count too).
    std::uint32_t ackTimeoutMs = 2000;
    int frameRetries = 3;

    /// Answer to the protocol request: a '0' '%' frame with these flags (bit 5: 750-byte blocks).
    bool answerProtokoll = true;
    std::uint8_t protokollFlags = 0x20;

    /// Data bytes per read block sent to the program (at most 243, so a counted frame still fits
    /// 255 decoded bytes).
    std::size_t readBlockSize = 240;
    /// Sizes of the image area and the announcement memory, taken when the device is made.
    std::uint32_t imageCapacity = 35476;
    std::uint32_t voiceCapacity = 1u << 20;
    ConfigVerdict configVerdict = ConfigVerdict::ByChecksum;

    std::vector<RefusalRule> refusals;

    // Fault injection, all drawn from one generator seeded here.
    std::uint64_t seed = 1;
    FaultRates outFrames; ///< the device's frames (each transmission, resends included)
    /// Corrupt device frames only in ways the 8-bit sum reveals, so that a damaged frame never
    /// reaches the program as a good one; off: any single bit flip.
    bool corruptDetectably = true;
    FaultRates outAcks;      ///< the device's lone ACK and NAK bytes
    FaultRates inFrames;     ///< the program's frames: drop = never seen, corrupt = read as a bad sum
    double inAckDropPct = 0; ///< the program's lone ACK and NAK bytes lost
    /// A lone ACK or NAK that would go out right before a frame goes out between its bytes.
    double ackInsideFramePct = 0;
    double nakPct = 0;          ///< a good frame of the program answered with NAK (and not done)
    bool silent = false;        ///< the device answers nothing at all
    int silentAfterFrames = -1; ///< falls silent after this many good frames of the program
};

} // namespace sim
