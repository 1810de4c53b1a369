#pragma once
// The simulated device behind a pseudo-terminal pair: it holds the master side, the program
// opens the slave path as its serial port.
#include "Attachment.h"

#include <string>

namespace sim {

class PtyAttachment : public Attachment {
public:
    /// With paceToLineRate the device reads and writes at the baud rate the program set on the
    /// line (8N1: ten bits a byte), as a real cable would.
    explicit PtyAttachment(SimDevice& device, bool paceToLineRate = false);
    ~PtyAttachment() override;

    /// Creates the pair, sets the line raw at 19,200 baud and starts serving.
    bool Open(std::string* error = nullptr);
    const std::string& SlavePath() const { return slavePath_; }
    /// The baud rate currently set on the line.
    unsigned LineBaud() const;

protected:
    int DataFd() const override { return master_; }
    double ByteTimeMs() const override;

private:
    bool pace_;
    int master_ = -1;
    int slaveHold_ = -1; // keeps the line open so that the program may close and reopen it
    std::string slavePath_;
};

} // namespace sim
