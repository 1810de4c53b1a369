#pragma once
// The device's boot kernel: after CMD_ENTER_BM it asks for the firmware in 4,096-byte chunks,
// takes each chunk in blocks of one size (the last block of a chunk may be the rest of it, the
// last block of the file shorter), and after CMD_EXIT_BM holds what arrived.
#include "SimSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sim {

/// What arrived in one firmware update.
struct FirmwareRecord {
    std::vector<std::uint8_t> bytes;     ///< the file as received
    std::vector<std::size_t> blockSizes; ///< every CMD_PUT_DATA in order
    int chunks = 0;                      ///< chunks asked for (CMD_GET_4KB sent)
    bool complete = false;               ///< CMD_EXIT_BM arrived
    bool aborted = false;                ///< the kernel sent CMD_ABORT
    std::uint8_t abortCode = 0;
};

class BootKernel {
public:
    /// What the device does after the kernel took a frame.
    enum class Next {
        Nothing,  ///< the lone ACK was the answer
        AskChunk, ///< send CMD_GET_4KB (after the programming time)
        Abort,    ///< send CMD_ABORT with AbortCode()
    };

    /// CMD_ENTER_BM: a new update with blocks of `blockSize` bytes.
    Next Enter(std::size_t blockSize, const BootSettings& settings);
    Next PutData(std::span<const std::uint8_t> block);
    /// CMD_EXIT_BM.
    void Exit();

    bool Active() const { return active_; }
    std::uint8_t AbortCode() const { return record_.abortCode; }
    const FirmwareRecord& Record() const { return record_; }

private:
    Next Abort(std::uint8_t code);

    BootSettings settings_;
    bool active_ = false;
    std::size_t blockSize_ = 0;
    std::size_t inChunk_ = 0; // bytes of the current chunk received
    bool shortSeen_ = false;  // a block below the pattern ended the file
    FirmwareRecord record_;
};

/// The firmware a completed update leaves running: type text from header byte 16 on, version
/// from the digits after its "V" ("V7.20" gives 7 and 20). False when the header has no text.
bool FirmwareIdentity(std::span<const std::uint8_t> file, std::string& typeText, std::uint8_t& major,
                      std::uint8_t& minor);

} // namespace sim
